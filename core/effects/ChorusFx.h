#pragma once

#include "core/effects/IChorusFx.h"

#include "common/Limits.h"

namespace KestruneCore {

class ChorusFx : public IChorusFx
{
    Q_OBJECT

public:
    // parent: the effect slot, whose type a reset reads.
    explicit ChorusFx(QObject* parent = nullptr);

    float dryWetMix() const override;
    void setDryWetMix(float dryWetMix) override;
    float leftDelay() const override;
    void setLeftDelay(float delay) override;
    float rightDelay() const override;
    void setRightDelay(float delay) override;
    float feedback() const override;
    void setFeedback(float feedback) override;
    float leftModulationRate() const override;
    // Stored as given (clamped); the left channel runs at most at 4.9 Hz and the right
    // one 0.1 Hz above it. The right rate is announced, never stored.
    void setLeftModulationRate(float rate) override;
    float leftModulationDepth() const override;
    // As the rate: left at most 0.9, right 0.01 above it.
    void setLeftModulationDepth(float depth) override;
    float modulationShape() const override;
    void setModulationShape(float shape) override;
    float width() const override;
    void setWidth(float width) override;
    void reset() override;
    void copyFrom(IChorusFx* source) override;

private:
    float m_dryWetMix = Kestrune::Core::Limits::Effect::Chorus::DryWetMix::Default;
    float m_leftDelay = Kestrune::Core::Limits::Effect::Chorus::Delay::Default;
    float m_rightDelay = Kestrune::Core::Limits::Effect::Chorus::Delay::Default;
    float m_feedback = Kestrune::Core::Limits::Effect::Chorus::Feedback::Default;
    float m_leftModulationRate = Kestrune::Core::Limits::Effect::Chorus::ModulationRate::Default;
    float m_leftModulationDepth = Kestrune::Core::Limits::Effect::Chorus::ModulationDepth::Default;
    float m_modulationShape = Kestrune::Core::Limits::Effect::Chorus::ModulationShape::Default;
    float m_width = Kestrune::Core::Limits::Effect::Chorus::Width::Default;
    // On only while a reset applies its values, so that each one is announced.
    bool m_forced = false;
};

} // namespace KestruneCore
