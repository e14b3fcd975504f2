/*
 * Holds a dry/wet mix and two filter frequencies behind the IStereoThickenFx interface, starting
 * from the shared limits so that the getters have defined values before any setter or reset runs.
 */
#pragma once

#include "core/effects/IStereoThickenFx.h"

#include "common/Limits.h"

namespace KestruneCore {

class StereoThickenFx : public IStereoThickenFx
{
    Q_OBJECT

public:
    explicit StereoThickenFx(QObject* parent = nullptr);

    float dryWetMix() const override;
    void setDryWetMix(float dryWetMix) override;
    int highPassFrequency() const override;
    void setHighPassFrequency(int frequency) override;
    int lowPassFrequency() const override;
    void setLowPassFrequency(int frequency) override;
    void reset() override;
    void copyFrom(IStereoThickenFx* source) override;

private:
    float m_dryWetMix = Kestrune::Core::Limits::Effect::StereoThicken::DryWetMix::Default;
    // Both filter defaults are shared with TenTapDelayFx, so changing either limit also changes
    // where that effect starts.
    int m_highPassFrequency = Kestrune::Core::Limits::Effect::HighPassFrequency::Default;
    int m_lowPassFrequency = Kestrune::Core::Limits::Effect::LowPassFrequency::Default;
    // On only while a reset applies its values, so that each one is announced.
    bool m_forced = false;
};

} // namespace KestruneCore
