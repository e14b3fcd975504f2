#pragma once

#include "core/effects/ITenTapDelayFx.h"

#include "common/Limits.h"
#include "core/console/IGlobalTapTempoControl.h"

#include <QPointer>

namespace KestruneCore {

class TenTapDelayFx : public ITenTapDelayFx
{
    Q_OBJECT

public:
    // parent: the effect slot, whose type a reset reads.
    explicit TenTapDelayFx(QObject* parent = nullptr);

    float dryWetMix() const override;
    void setDryWetMix(float dryWetMix) override;
    float delay() const override;
    void setDelay(float delay) override;
    int echoes() const override;
    void setEchoes(int echoes) override;
    float ramp() const override;
    void setRamp(float ramp) override;
    float spread() const override;
    void setSpread(float spread) override;
    int highPassFrequency() const override;
    void setHighPassFrequency(int frequency) override;
    int lowPassFrequency() const override;
    void setLowPassFrequency(int frequency) override;
    // Leaves the tap-tempo switch and control alone.
    void reset() override;
    // Takes the source's tap-tempo switch but keeps this kind's control.
    void copyFrom(ITenTapDelayFx* source) override;
    bool globalTapTempoEnabled() const override;
    void enableGlobalTapTempo(bool enabled) override;
    int globalTapTempo() const override;
    void setGlobalTapTempo(int tempo) override;
    void setGlobalTapTempoControl(IGlobalTapTempoControl* control) override;

public slots:
    // One beat of the global tempo becomes the delay, while the switch is on.
    void updateDelayFromGlobalTapTempo();

private:
    float m_dryWetMix = Kestrune::Core::Limits::Effect::TenTapDelay::DryWetMix::Default;
    float m_delay = Kestrune::Core::Limits::Effect::TenTapDelay::Delay::Default;
    int m_echoes = Kestrune::Core::Limits::Effect::TenTapDelay::Echoes::Default;
    float m_ramp = Kestrune::Core::Limits::Effect::TenTapDelay::Ramp::Default;
    float m_spread = Kestrune::Core::Limits::Effect::TenTapDelay::Spread::Default;
    int m_highPassFrequency = Kestrune::Core::Limits::Effect::HighPassFrequency::Default;
    int m_lowPassFrequency = Kestrune::Core::Limits::Effect::LowPassFrequency::Default;
    bool m_globalTapTempoEnabled = false;
    QPointer<IGlobalTapTempoControl> m_globalTapTempoControl;
    // On only while a reset applies its values, so that each one is announced.
    bool m_forced = false;
};

} // namespace KestruneCore
