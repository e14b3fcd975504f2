/*
 * Declares a QObject facade that gives the UI readable, writable and observable properties for two
 * filter frequencies and a dry/wet mix, backed by a core effect.
 */
#pragma once

#include "ui/strip/AbstractFx.h"

namespace KestruneCore {
class IStereoThickenFx;
}

namespace UserInterface {

// The parameters of the stereo thicken.
class StereoThickenFx : public AbstractFx
{
    Q_OBJECT
    Q_PROPERTY(int highPassFrequency READ highPassFrequency WRITE setHighPassFrequency NOTIFY highPassFrequencyChanged)
    Q_PROPERTY(int lowPassFrequency READ lowPassFrequency WRITE setLowPassFrequency NOTIFY lowPassFrequencyChanged)
    Q_PROPERTY(float dryWetMix READ dryWetMix WRITE setDryWetMix NOTIFY dryWetMixChanged)

public:
    StereoThickenFx(KestruneCore::IStereoThickenFx* fx, QObject* parent = nullptr);

    int highPassFrequency() const;
    void setHighPassFrequency(int highPassFrequency);
    int lowPassFrequency() const;
    void setLowPassFrequency(int lowPassFrequency);
    float dryWetMix() const;
    void setDryWetMix(float dryWetMix);

    void reset() override;

signals:
    void highPassFrequencyChanged();
    void lowPassFrequencyChanged();
    void dryWetMixChanged();

private:
    // Borrowed, not deleted here: the core effect must be non-null and outlive this facade. The
    // const pins the pointer, not the effect, so the setters can still change it.
    KestruneCore::IStereoThickenFx* const m_fx;
};

} // namespace UserInterface
