/*
 * Abstract interface to the flanger's values: callers read and write them through it, and the
 * change signals report each old and new value. No values are stored here, so limits and starting
 * values are up to the implementing class.
 */
#pragma once

#include <QObject>

namespace KestruneCore {

// The parameters of the flanger. Change signals carry the old value, then the new one.
class IFlangerFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IFlangerFx() override = default;

    virtual float delay() const = 0;
    // Also reached through the slot's shared delay setter, which writes it even while another kind
    // is current.
    virtual void setDelay(float delay) = 0;
    virtual float feedback() const = 0;
    virtual void setFeedback(float feedback) = 0;
    virtual float modulationRate() const = 0;
    virtual void setModulationRate(float rate) = 0;
    virtual float modulationDepth() const = 0;
    virtual void setModulationDepth(float depth) = 0;
    virtual float dryWetMix() const = 0;
    virtual void setDryWetMix(float dryWetMix) = 0;
    virtual void reset() = 0;
    // Takes the interface, so the values can only be read through the public getters.
    virtual void copyFrom(IFlangerFx* source) = 0;

signals:
    void delayChanged(float oldValue, float newValue);
    void feedbackChanged(float oldValue, float newValue);
    void modulationRateChanged(float oldValue, float newValue);
    void modulationDepthChanged(float oldValue, float newValue);
    void dryWetMixChanged(float oldValue, float newValue);
};

} // namespace KestruneCore
