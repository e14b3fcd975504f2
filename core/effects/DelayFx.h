#pragma once

#include "core/effects/IDelayFx.h"

#include "common/Limits.h"
#include "core/console/IGlobalTapTempoControl.h"

#include <QPointer>

namespace KestruneCore {

class DelayFx : public IDelayFx
{
    Q_OBJECT

public:
    // parent: the effect slot, whose type a reset reads.
    explicit DelayFx(QObject* parent = nullptr);

    float dryWetMix() const override;
    void setDryWetMix(float dryWetMix) override;
    float delay() const override;
    void setDelay(float delay) override;
    float feedback() const override;
    void setFeedback(float feedback) override;
    int highPassFrequency() const override;
    void setHighPassFrequency(int frequency) override;
    int lowPassFrequency() const override;
    void setLowPassFrequency(int frequency) override;
    float modulationRate() const override;
    void setModulationRate(float rate) override;
    float modulationDepth() const override;
    void setModulationDepth(float depth) override;
    DelayUnit unit() const override;
    void setUnit(DelayUnit unit) override;
    bool globalTapTempoEnabled() const override;
    void enableGlobalTapTempo(bool enabled) override;
    int globalTapTempo() const override;
    void setGlobalTapTempo(int tempo) override;
    void setGlobalTapTempoControl(IGlobalTapTempoControl* control) override;
    // Leaves the tap-tempo switch and control alone.
    void reset() override;
    // Takes the source's tap-tempo switch but keeps this kind's control.
    void copyFrom(IDelayFx* source) override;

public slots:
    // One beat of the global tempo becomes the delay, while the switch is on.
    void updateDelayFromGlobalTapTempo();

private:
    float m_dryWetMix = Kestrune::Core::Limits::Effect::Delay::DryWetMix::Default;
    float m_delay = Kestrune::Core::Limits::Effect::Delay::Time::Default;
    float m_feedback = Kestrune::Core::Limits::Effect::Delay::Feedback::Default;
    int m_highPassFrequency = Kestrune::Core::Limits::Effect::HighPassFrequency::Default;
    int m_lowPassFrequency = Kestrune::Core::Limits::Effect::LowPassFrequency::Default;
    float m_modulationRate = Kestrune::Core::Limits::Effect::Delay::ModulationRate::Default;
    float m_modulationDepth = Kestrune::Core::Limits::Effect::Delay::ModulationDepth::Default;
    DelayUnit m_unit = DelayUnit::Unit_Ms;
    bool m_globalTapTempoEnabled = false;
    QPointer<IGlobalTapTempoControl> m_globalTapTempoControl;
    // On only while a reset applies its values, so that each one is announced.
    bool m_forced = false;
};

} // namespace KestruneCore
