/*
 * Abstract interface to one set of reverb values that serves several reverb types. It stores
 * nothing: the implementing class holds and limits the values, and listeners follow them through
 * the signals. A reset depends on the type of the slot that owns the object, while a copy depends
 * only on the source handed in.
 */
#pragma once

#include <QObject>

namespace KestruneCore {

// The parameters of the reverb types. Change signals carry the old value, then the new one.
class IReverbFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IReverbFx() override = default;

    virtual float dryWetMix() const = 0;
    virtual void setDryWetMix(float dryWetMix) = 0;
    virtual float decay() const = 0;
    virtual void setDecay(float decay) = 0;
    virtual float preDelay() const = 0;
    virtual void setPreDelay(float preDelay) = 0;
    virtual int highPassFrequency() const = 0;
    // Whole numbers, and the matching signals carry integers too, unlike those of the stereo
    // thicken, which carry floats.
    virtual void setHighPassFrequency(int frequency) = 0;
    virtual int lowPassFrequency() const = 0;
    virtual void setLowPassFrequency(int frequency) = 0;
    virtual float modulationRate() const = 0;
    virtual void setModulationRate(float rate) = 0;
    virtual float modulationDepth() const = 0;
    virtual void setModulationDepth(float depth) = 0;
    virtual float earlyReflections() const = 0;
    virtual void setEarlyReflections(float level) = 0;
    virtual float damping() const = 0;
    virtual void setDamping(float damping) = 0;
    // Applies the default parameters of the owning slot's type.
    virtual void reset() = 0;
    // The source may belong to a slot of another reverb type: values are taken over, the type is
    // not.
    virtual void copyFrom(IReverbFx* source) = 0;

signals:
    void dryWetMixChanged(float oldValue, float newValue);
    void decayChanged(float oldValue, float newValue);
    void preDelayChanged(float oldValue, float newValue);
    void highPassFrequencyChanged(int oldValue, int newValue);
    void lowPassFrequencyChanged(int oldValue, int newValue);
    void modulationRateChanged(float oldValue, float newValue);
    void modulationDepthChanged(float oldValue, float newValue);
    void earlyReflectionsChanged(float oldValue, float newValue);
    void dampingChanged(float oldValue, float newValue);
};

} // namespace KestruneCore
