#pragma once

#include <QObject>

namespace KestruneCore {

class IGlobalTapTempoControl;

// The parameters of the ten tap delay, and its link to the session's tap tempo.
// Change signals with arguments carry the old value, then the new one.
class ITenTapDelayFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ITenTapDelayFx() override = default;

    virtual float dryWetMix() const = 0;
    virtual void setDryWetMix(float dryWetMix) = 0;
    virtual float delay() const = 0;
    virtual void setDelay(float delay) = 0;
    virtual int echoes() const = 0;
    virtual void setEchoes(int echoes) = 0;
    virtual float ramp() const = 0;
    virtual void setRamp(float ramp) = 0;
    virtual float spread() const = 0;
    virtual void setSpread(float spread) = 0;
    virtual int highPassFrequency() const = 0;
    virtual void setHighPassFrequency(int frequency) = 0;
    virtual int lowPassFrequency() const = 0;
    virtual void setLowPassFrequency(int frequency) = 0;
    virtual void reset() = 0;
    virtual void copyFrom(ITenTapDelayFx* source) = 0;
    // While on, every change of the global tempo sets the delay to one beat.
    virtual bool globalTapTempoEnabled() const = 0;
    virtual void enableGlobalTapTempo(bool enabled) = 0;
    // Milliseconds per beat; 0 while no control is attached.
    virtual int globalTapTempo() const = 0;
    virtual void setGlobalTapTempo(int tempo) = 0;
    // Not owned; null detaches.
    virtual void setGlobalTapTempoControl(IGlobalTapTempoControl* control) = 0;

signals:
    void dryWetMixChanged(float oldValue, float newValue);
    void delayChanged(float oldValue, float newValue);
    void echoesChanged(int oldValue, int newValue);
    void rampChanged(float oldValue, float newValue);
    void spreadChanged(float oldValue, float newValue);
    void highPassFrequencyChanged(int oldValue, int newValue);
    void lowPassFrequencyChanged(int oldValue, int newValue);
    void globalTapTempoEnabledChanged();
    void globalTapTempoChanged();
};

} // namespace KestruneCore
