#pragma once

#include "core/effects/IFlangerFx.h"

#include "common/Limits.h"

namespace KestruneCore {

class FlangerFx : public IFlangerFx
{
    Q_OBJECT

public:
    // parent: the effect slot, whose type a reset reads.
    explicit FlangerFx(QObject* parent = nullptr);

    float delay() const override;
    void setDelay(float delay) override;
    float feedback() const override;
    void setFeedback(float feedback) override;
    float modulationRate() const override;
    void setModulationRate(float rate) override;
    float modulationDepth() const override;
    void setModulationDepth(float depth) override;
    float dryWetMix() const override;
    void setDryWetMix(float dryWetMix) override;
    void reset() override;
    void copyFrom(IFlangerFx* source) override;

private:
    float m_delay = Kestrune::Core::Limits::Effect::Flanger::Delay::Default;
    float m_feedback = Kestrune::Core::Limits::Effect::Flanger::Feedback::Default;
    float m_modulationRate = Kestrune::Core::Limits::Effect::Flanger::ModulationRate::Default;
    float m_modulationDepth = Kestrune::Core::Limits::Effect::Flanger::ModulationDepth::Default;
    float m_dryWetMix = Kestrune::Core::Limits::Effect::Flanger::DryWetMix::Default;
    // On only while a reset applies its values, so that each one is announced.
    bool m_forced = false;
};

} // namespace KestruneCore
