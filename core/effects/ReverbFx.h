/*
 * Declares the concrete reverb, which stores the values behind the reverb interface. One instance
 * serves whichever reverb type its slot runs: the class does not keep the type but asks the parent
 * slot for it on a reset. The setters share one private flag that makes a reset announce every
 * value.
 */
#pragma once

#include "core/effects/IReverbFx.h"

#include "common/Limits.h"

namespace KestruneCore {

class ReverbFx : public IReverbFx
{
    Q_OBJECT

public:
    // parent: the effect slot, whose type a reset reads.
    explicit ReverbFx(QObject* parent = nullptr);

    float dryWetMix() const override;
    void setDryWetMix(float dryWetMix) override;
    float decay() const override;
    void setDecay(float decay) override;
    float preDelay() const override;
    void setPreDelay(float preDelay) override;
    int highPassFrequency() const override;
    void setHighPassFrequency(int frequency) override;
    int lowPassFrequency() const override;
    void setLowPassFrequency(int frequency) override;
    float modulationRate() const override;
    void setModulationRate(float rate) override;
    float modulationDepth() const override;
    void setModulationDepth(float depth) override;
    float earlyReflections() const override;
    void setEarlyReflections(float level) override;
    float damping() const override;
    void setDamping(float damping) override;
    // Relies on the parent being an effect slot, since the defaults are looked up by that slot's
    // type.
    void reset() override;
    void copyFrom(IReverbFx* source) override;

private:
    // These starting values apply until the first write or reset. They come from the limits and
    // not from a type's record, and no signal is sent for them.
    float m_dryWetMix = Kestrune::Core::Limits::Effect::Reverb::DryWetMix::Default;
    float m_decay = Kestrune::Core::Limits::Effect::Reverb::Decay::Default;
    float m_preDelay = Kestrune::Core::Limits::Effect::Reverb::PreDelay::Default;
    // The frequency defaults are taken from the general effect limits, not from the reverb's own
    // group.
    int m_highPassFrequency = Kestrune::Core::Limits::Effect::HighPassFrequency::Default;
    int m_lowPassFrequency = Kestrune::Core::Limits::Effect::LowPassFrequency::Default;
    // A new object starts from the limit's default, whereas a reset writes zero to the modulation.
    float m_modulationRate = Kestrune::Core::Limits::Effect::Reverb::ModulationRate::Default;
    float m_modulationDepth = Kestrune::Core::Limits::Effect::Reverb::ModulationDepth::Default;
    float m_earlyReflections = Kestrune::Core::Limits::Effect::Reverb::EarlyReflections::Default;
    float m_damping = Kestrune::Core::Limits::Effect::Reverb::Damping::Default;
    // On only while a reset applies its values, so that each one is announced.
    bool m_forced = false;
};

} // namespace KestruneCore
