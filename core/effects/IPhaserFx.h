#pragma once

#include <QObject>

namespace KestruneCore {

// The parameters of the phaser. The offset is announced with its new value only; other
// change signals carry the old value, then the new one.
class IPhaserFx : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~IPhaserFx() override = default;

    virtual float dryWetMix() const = 0;
    virtual void setDryWetMix(float dryWetMix) = 0;
    virtual float modulationRate() const = 0;
    virtual void setModulationRate(float rate) = 0;
    virtual float modulationDepth() const = 0;
    virtual void setModulationDepth(float depth) = 0;
    virtual float offset() const = 0;
    virtual void setOffset(float offset) = 0;
    virtual float feedback() const = 0;
    virtual void setFeedback(float feedback) = 0;
    virtual float stages() const = 0;
    virtual void setStages(float stages) = 0;
    // Feedback and stages are neither reset nor copied.
    virtual void reset() = 0;
    virtual void copyFrom(IPhaserFx* source) = 0;

signals:
    void dryWetMixChanged(float oldValue, float newValue);
    void modulationRateChanged(float oldValue, float newValue);
    void modulationDepthChanged(float oldValue, float newValue);
    void offsetChanged(float offset);
    void feedbackChanged(float oldValue, float newValue);
    void stagesChanged(float oldValue, float newValue);
};

} // namespace KestruneCore
