/*
 * Declares the phaser's parameters as bindable properties over a core effect. Each property has a
 * getter, a setter and a change signal of its own, so a change to one does not make bindings on
 * the others run again. No parameter value is stored here.
 */
#pragma once

#include "ui/strip/AbstractFx.h"

namespace KestruneCore {
class IPhaserFx;
}

namespace UserInterface {

// The parameters of the phaser.
class PhaserFx : public AbstractFx
{
    Q_OBJECT
    Q_PROPERTY(float dryWetMix READ dryWetMix WRITE setDryWetMix NOTIFY dryWetMixChanged)
    Q_PROPERTY(float modulationRate READ modulationRate WRITE setModulationRate NOTIFY modulationRateChanged)
    Q_PROPERTY(float modulationDepth READ modulationDepth WRITE setModulationDepth NOTIFY modulationDepthChanged)
    Q_PROPERTY(float offset READ offset WRITE setOffset NOTIFY offsetChanged)
    Q_PROPERTY(float feedback READ feedback WRITE setFeedback NOTIFY feedbackChanged)
    Q_PROPERTY(float stages READ stages WRITE setStages NOTIFY stagesChanged)

public:
    PhaserFx(KestruneCore::IPhaserFx* fx, QObject* parent = nullptr);

    float dryWetMix() const;
    void setDryWetMix(float dryWetMix);
    float modulationRate() const;
    void setModulationRate(float modulationRate);
    float modulationDepth() const;
    void setModulationDepth(float modulationDepth);
    float offset() const;
    void setOffset(float offset);
    float feedback() const;
    void setFeedback(float feedback);
    float stages() const;
    void setStages(float stages);

    // Overrides the AbstractFx method, so code that holds only the base type can reset a phaser.
    void reset() override;

signals:
    void dryWetMixChanged();
    void modulationRateChanged();
    void modulationDepthChanged();
    void offsetChanged();
    void feedbackChanged();
    void stagesChanged();

private:
    // The pointer is const, so the object serves one core effect for life; another effect needs a
    // new PhaserFx. The effect is not owned here.
    KestruneCore::IPhaserFx* const m_fx;
};

} // namespace UserInterface
