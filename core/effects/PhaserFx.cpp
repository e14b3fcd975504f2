/*
 * Holds the phaser's values and passes each write through the shared parameter helper, which
 * clamps it to its limits and decides whether to announce it. A reset and a copy go through the
 * same public setters, so they obey the same limits and signals. The force flag is the one piece
 * of state that links them: a reset raises it around its writes, and each setter hands it on to
 * the helper.
 */
#include "core/effects/PhaserFx.h"

#include "core/effects/EffectParameter.h"

#include <QtDebug>

namespace KestruneCore {

namespace PhaserLimits = Kestrune::Core::Limits::Effect::Phaser;
using EffectParameter::apply;

PhaserFx::PhaserFx(QObject* parent)
    : IPhaserFx(parent)
{
}

float PhaserFx::dryWetMix() const
{
    return m_dryWetMix;
}

void PhaserFx::setDryWetMix(float dryWetMix)
{
    apply(this, &IPhaserFx::dryWetMixChanged, m_dryWetMix, dryWetMix, PhaserLimits::DryWetMix::Min,
          PhaserLimits::DryWetMix::Max, m_forced);
}

float PhaserFx::modulationRate() const
{
    return m_modulationRate;
}

void PhaserFx::setModulationRate(float rate)
{
    apply(this, &IPhaserFx::modulationRateChanged, m_modulationRate, rate, PhaserLimits::ModulationRate::Min,
          PhaserLimits::ModulationRate::Max, m_forced);
}

float PhaserFx::modulationDepth() const
{
    return m_modulationDepth;
}

void PhaserFx::setModulationDepth(float depth)
{
    apply(this, &IPhaserFx::modulationDepthChanged, m_modulationDepth, depth, PhaserLimits::ModulationDepth::Min,
          PhaserLimits::ModulationDepth::Max, m_forced);
}

float PhaserFx::offset() const
{
    return m_offset;
}

// Calls the assign step directly because this signal takes one argument, while the apply helper
// emits an old and a new value.
void PhaserFx::setOffset(float offset)
{
    // Filled by the helper because its signature asks for it; the signal does not pass it on.
    float old = 0.0f;
    if (EffectParameter::assign(m_offset, offset, PhaserLimits::Offset::Min, PhaserLimits::Offset::Max, m_forced, old))
        emit offsetChanged(m_offset);
}

float PhaserFx::feedback() const
{
    return m_feedback;
}

void PhaserFx::setFeedback(float feedback)
{
    apply(this, &IPhaserFx::feedbackChanged, m_feedback, feedback, PhaserLimits::Feedback::Min,
          PhaserLimits::Feedback::Max, m_forced);
}

float PhaserFx::stages() const
{
    return m_stages;
}

void PhaserFx::setStages(float stages)
{
    apply(this, &IPhaserFx::stagesChanged, m_stages, stages, PhaserLimits::Stages::Min, PhaserLimits::Stages::Max,
          m_forced);
}

void PhaserFx::reset()
{
    using namespace EffectParameter;
    // The type comes from the owning slot, so the slot must already have its new type when a reset
    // runs.
    const EffectTypeDefaults defaults = effectTypeDefaults(slotType(this));
    // Forces a signal even for a value that already equals its default, so that listeners are
    // brought fully up to date.
    m_forced = true;
    setDryWetMix(floatColumn(defaults, 0));
    setModulationRate(floatColumn(defaults, 1));
    setModulationDepth(floatColumn(defaults, 2));
    // The record holds no offset: the default, which the clamp raises to the lowest offset.
    setOffset(PhaserLimits::Offset::Default);
    // Must be cleared again, or later setter calls would announce values that did not change.
    m_forced = false;
}

void PhaserFx::copyFrom(IPhaserFx* source)
{
    // A null source is logged and leaves the current values as they are.
    if (!source) {
        qWarning() << "PhaserFx: no source to copy from";
        return;
    }
    // The force flag is off here, so values that already match the source stay silent.
    setDryWetMix(source->dryWetMix());
    setModulationDepth(source->modulationDepth());
    setModulationRate(source->modulationRate());
    setOffset(source->offset());
}

} // namespace KestruneCore
