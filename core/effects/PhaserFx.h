#pragma once

#include "core/effects/IPhaserFx.h"

#include "common/Limits.h"

namespace KestruneCore {

class PhaserFx : public IPhaserFx
{
    Q_OBJECT

public:
    // parent: the effect slot, whose type a reset reads.
    explicit PhaserFx(QObject* parent = nullptr);

    float dryWetMix() const override;
    void setDryWetMix(float dryWetMix) override;
    float modulationRate() const override;
    void setModulationRate(float rate) override;
    float modulationDepth() const override;
    void setModulationDepth(float depth) override;
    float offset() const override;
    void setOffset(float offset) override;
    float feedback() const override;
    void setFeedback(float feedback) override;
    float stages() const override;
    void setStages(float stages) override;
    void reset() override;
    void copyFrom(IPhaserFx* source) override;

private:
    float m_dryWetMix = Kestrune::Core::Limits::Effect::Phaser::DryWetMix::Default;
    float m_modulationRate = Kestrune::Core::Limits::Effect::Phaser::ModulationRate::Default;
    float m_modulationDepth = Kestrune::Core::Limits::Effect::Phaser::ModulationDepth::Default;
    // The lowest centre, as a reset and a load of any lower stored value leave it, so that a
    // new session stores what its next load gives back.
    float m_offset = Kestrune::Core::Limits::Effect::Phaser::Offset::Min;
    // Set only by their setters: neither a reset nor a copy touches them.
    float m_feedback = Kestrune::Core::Limits::Effect::Phaser::Feedback::Default;
    float m_stages = Kestrune::Core::Limits::Effect::Phaser::Stages::Default;
    // On only while a reset applies its values, so that each one is announced.
    bool m_forced = false;
};

} // namespace KestruneCore
