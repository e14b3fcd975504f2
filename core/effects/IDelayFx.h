#pragma once

#include "core/effects/DelayUnit.h"

#include <QObject>

namespace KestruneCore {

class IGlobalTapTempoControl;

// The parameters of the delay types, and the delay's link to the session's tap tempo.
// Change signals with arguments carry the old value, then the new one.
class IDelayFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IDelayFx() override = default;

    virtual float dryWetMix() const = 0;
    virtual void setDryWetMix(float dryWetMix) = 0;
    virtual float delay() const = 0;
    virtual void setDelay(float delay) = 0;
    virtual float feedback() const = 0;
    virtual void setFeedback(float feedback) = 0;
    virtual int highPassFrequency() const = 0;
    virtual void setHighPassFrequency(int frequency) = 0;
    virtual int lowPassFrequency() const = 0;
    virtual void setLowPassFrequency(int frequency) = 0;
    virtual float modulationRate() const = 0;
    virtual void setModulationRate(float rate) = 0;
    virtual float modulationDepth() const = 0;
    virtual void setModulationDepth(float depth) = 0;
    virtual DelayUnit unit() const = 0;
    virtual void setUnit(DelayUnit unit) = 0;
    // While on, every change of the global tempo sets the delay to one beat.
    virtual bool globalTapTempoEnabled() const = 0;
    virtual void enableGlobalTapTempo(bool enabled) = 0;
    // Milliseconds per beat; 0 while no control is attached.
    virtual int globalTapTempo() const = 0;
    virtual void setGlobalTapTempo(int tempo) = 0;
    // Not owned; null detaches.
    virtual void setGlobalTapTempoControl(IGlobalTapTempoControl* control) = 0;
    virtual void reset() = 0;
    virtual void copyFrom(IDelayFx* source) = 0;

signals:
    void dryWetMixChanged(float oldValue, float newValue);
    void delayChanged(float oldValue, float newValue);
    void feedbackChanged(float oldValue, float newValue);
    void highPassFrequencyChanged(int oldValue, int newValue);
    void lowPassFrequencyChanged(int oldValue, int newValue);
    void modulationRateChanged(float oldValue, float newValue);
    void modulationDepthChanged(float oldValue, float newValue);
    void unitChanged(KestruneCore::DelayUnit oldValue, KestruneCore::DelayUnit newValue);
    void globalTapTempoEnabledChanged();
    void globalTapTempoChanged();
};

} // namespace KestruneCore
