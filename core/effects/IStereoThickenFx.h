#pragma once

#include <QObject>

namespace KestruneCore {

// The parameters of the stereo thicken. The integer frequencies are announced as floats;
// change signals carry the old value, then the new one.
class IStereoThickenFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IStereoThickenFx() override = default;

    virtual float dryWetMix() const = 0;
    virtual void setDryWetMix(float dryWetMix) = 0;
    virtual int highPassFrequency() const = 0;
    virtual void setHighPassFrequency(int frequency) = 0;
    virtual int lowPassFrequency() const = 0;
    virtual void setLowPassFrequency(int frequency) = 0;
    // Always the stereo thicken's own defaults, whatever the slot runs.
    virtual void reset() = 0;
    virtual void copyFrom(IStereoThickenFx* source) = 0;

signals:
    void dryWetMixChanged(float oldValue, float newValue);
    void highPassFrequencyChanged(float oldValue, float newValue);
    void lowPassFrequencyChanged(float oldValue, float newValue);
};

} // namespace KestruneCore
