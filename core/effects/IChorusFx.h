#pragma once

#include <QObject>

namespace KestruneCore {

// The parameters of the chorus types. The modulation rate and depth are one stored value
// each, announced per channel; other change signals carry the old value, then the new one.
class IChorusFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IChorusFx() override = default;

    virtual float dryWetMix() const = 0;
    virtual void setDryWetMix(float dryWetMix) = 0;
    virtual float leftDelay() const = 0;
    virtual void setLeftDelay(float delay) = 0;
    virtual float rightDelay() const = 0;
    virtual void setRightDelay(float delay) = 0;
    virtual float feedback() const = 0;
    virtual void setFeedback(float feedback) = 0;
    virtual float leftModulationRate() const = 0;
    virtual void setLeftModulationRate(float rate) = 0;
    virtual float leftModulationDepth() const = 0;
    virtual void setLeftModulationDepth(float depth) = 0;
    virtual float modulationShape() const = 0;
    virtual void setModulationShape(float shape) = 0;
    virtual float width() const = 0;
    virtual void setWidth(float width) = 0;
    virtual void reset() = 0;
    virtual void copyFrom(IChorusFx* source) = 0;

signals:
    void dryWetMixChanged(float oldValue, float newValue);
    void leftDelayChanged(float oldValue, float newValue);
    void rightDelayChanged(float oldValue, float newValue);
    void feedbackChanged(float oldValue, float newValue);
    void leftModulationRateChanged(float rate);
    void rightModulationRateChanged(float rate);
    void leftModulationDepthChanged(float depth);
    void rightModulationDepthChanged(float depth);
    void modulationShapeChanged(float oldValue, float newValue);
    void widthChanged(float oldValue, float newValue);
};

} // namespace KestruneCore
