/*
 * Declares the scene's view of the core flanger as five float properties, each with a getter, a
 * setter and a change signal. The values live in the core effect, so the properties are only a
 * window on it.
 */
#pragma once

#include "ui/strip/AbstractFx.h"

namespace KestruneCore {
class IFlangerFx;
}

namespace UserInterface {

// The parameters of the flanger.
class FlangerFx : public AbstractFx
{
    Q_OBJECT
    Q_PROPERTY(float delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(float feedback READ feedback WRITE setFeedback NOTIFY feedbackChanged)
    Q_PROPERTY(float modulationRate READ modulationRate WRITE setModulationRate NOTIFY modulationRateChanged)
    Q_PROPERTY(float modulationDepth READ modulationDepth WRITE setModulationDepth NOTIFY modulationDepthChanged)
    Q_PROPERTY(float dryWetMix READ dryWetMix WRITE setDryWetMix NOTIFY dryWetMixChanged)

public:
    // The effect must not be null and must outlive this object, since the accessors use it
    // unchecked.
    FlangerFx(KestruneCore::IFlangerFx* fx, QObject* parent = nullptr);

    float delay() const;
    void setDelay(float delay);
    float feedback() const;
    void setFeedback(float feedback);
    float modulationRate() const;
    void setModulationRate(float modulationRate);
    float modulationDepth() const;
    void setModulationDepth(float modulationDepth);
    float dryWetMix() const;
    void setDryWetMix(float dryWetMix);

    void reset() override;

signals:
    // Relayed from the core, so changes made elsewhere are announced too.
    void delayChanged();
    void feedbackChanged();
    void modulationRateChanged();
    void modulationDepthChanged();
    void dryWetMixChanged();

private:
    // The pointer is fixed but the effect behind it is not const, so setters can change it.
    KestruneCore::IFlangerFx* const m_fx;
};

} // namespace UserInterface
