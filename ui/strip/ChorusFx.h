/*
 * Declares the chorus parameters as float properties, each with a getter, a setter and a change
 * signal. The values live in the core effect behind m_fx, so this class is a thin layer between
 * the property system and the core.
 */
#pragma once

#include "ui/strip/AbstractFx.h"

namespace KestruneCore {
// A forward declaration is enough for a pointer member and keeps the core header out of the files
// that include this one.
class IChorusFx;
}

namespace UserInterface {

// The parameters of the chorus types. Only the left modulation is set; the core derives
// the right one.
class ChorusFx : public AbstractFx
{
    Q_OBJECT
    Q_PROPERTY(float dryWetMix READ dryWetMix WRITE setDryWetMix NOTIFY dryWetMixChanged)
    Q_PROPERTY(float leftDelay READ leftDelay WRITE setLeftDelay NOTIFY leftDelayChanged)
    Q_PROPERTY(float rightDelay READ rightDelay WRITE setRightDelay NOTIFY rightDelayChanged)
    Q_PROPERTY(float feedback READ feedback WRITE setFeedback NOTIFY feedbackChanged)
    Q_PROPERTY(float leftModulationRate READ leftModulationRate WRITE setLeftModulationRate NOTIFY leftModulationRateChanged)
    Q_PROPERTY(float leftModulationDepth READ leftModulationDepth WRITE setLeftModulationDepth NOTIFY leftModulationDepthChanged)
    Q_PROPERTY(float modulationShape READ modulationShape WRITE setModulationShape NOTIFY modulationShapeChanged)
    Q_PROPERTY(float width READ width WRITE setWidth NOTIFY widthChanged)

public:
    // The parent concerns this object only; fx is kept as a plain pointer and is not deleted here.
    ChorusFx(KestruneCore::IChorusFx* fx, QObject* parent = nullptr);

    float dryWetMix() const;
    void setDryWetMix(float dryWetMix);
    float leftDelay() const;
    void setLeftDelay(float leftDelay);
    float rightDelay() const;
    void setRightDelay(float rightDelay);
    float feedback() const;
    void setFeedback(float feedback);
    float leftModulationRate() const;
    void setLeftModulationRate(float leftModulationRate);
    float leftModulationDepth() const;
    void setLeftModulationDepth(float leftModulationDepth);
    float modulationShape() const;
    void setModulationShape(float modulationShape);
    float width() const;
    void setWidth(float width);

    // Lets a caller that holds only an AbstractFx reset the effect.
    void reset() override;

signals:
    // The signals carry no value, so a receiver calls the getter to learn the new one.
    void dryWetMixChanged();
    void leftDelayChanged();
    void rightDelayChanged();
    void feedbackChanged();
    void leftModulationRateChanged();
    void leftModulationDepthChanged();
    void modulationShapeChanged();
    void widthChanged();

private:
    // The pointer is const, so the object stays with one effect for life; the effect itself can
    // still be changed.
    KestruneCore::IChorusFx* const m_fx;
};

} // namespace UserInterface
