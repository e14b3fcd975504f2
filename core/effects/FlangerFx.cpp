/*
 * Holds the flanger's five parameters and sends each change through apply with its signal, its
 * limits and the forced flag. reset and copyFrom go through the same setters. The defaults depend
 * on the slot that owns this object, because reset asks it for the effect type.
 */
#include "core/effects/FlangerFx.h"

#include "core/effects/EffectParameter.h"

#include <QtDebug>

namespace KestruneCore {

namespace FlangerLimits = Kestrune::Core::Limits::Effect::Flanger;
using EffectParameter::apply;

FlangerFx::FlangerFx(QObject* parent)
    : IFlangerFx(parent)
{
}

float FlangerFx::delay() const
{
    return m_delay;
}

// Like the other setters here, it leaves the comparison and the signal to apply and passes
// m_forced, which is off outside a reset.
void FlangerFx::setDelay(float delay)
{
    apply(this, &IFlangerFx::delayChanged, m_delay, delay, FlangerLimits::Delay::Min, FlangerLimits::Delay::Max,
          m_forced);
}

float FlangerFx::feedback() const
{
    return m_feedback;
}

void FlangerFx::setFeedback(float feedback)
{
    apply(this, &IFlangerFx::feedbackChanged, m_feedback, feedback, FlangerLimits::Feedback::Min,
          FlangerLimits::Feedback::Max, m_forced);
}

float FlangerFx::modulationRate() const
{
    return m_modulationRate;
}

void FlangerFx::setModulationRate(float rate)
{
    apply(this, &IFlangerFx::modulationRateChanged, m_modulationRate, rate, FlangerLimits::ModulationRate::Min,
          FlangerLimits::ModulationRate::Max, m_forced);
}

float FlangerFx::modulationDepth() const
{
    return m_modulationDepth;
}

void FlangerFx::setModulationDepth(float depth)
{
    apply(this, &IFlangerFx::modulationDepthChanged, m_modulationDepth, depth, FlangerLimits::ModulationDepth::Min,
          FlangerLimits::ModulationDepth::Max, m_forced);
}

float FlangerFx::dryWetMix() const
{
    return m_dryWetMix;
}

void FlangerFx::setDryWetMix(float dryWetMix)
{
    apply(this, &IFlangerFx::dryWetMixChanged, m_dryWetMix, dryWetMix, FlangerLimits::DryWetMix::Min,
          FlangerLimits::DryWetMix::Max, m_forced);
}

void FlangerFx::reset()
{
    using namespace EffectParameter;
    // The type comes from the slot, so the columns below fit only while that type uses the
    // flanger's column order. For Flanger they give 0.0001, 0, 1, 0.1 and 0.5.
    const EffectTypeDefaults defaults = effectTypeDefaults(slotType(this));
    m_forced = true;
    setDelay(floatColumn(defaults, 0));
    setFeedback(floatColumn(defaults, 1));
    setModulationRate(floatColumn(defaults, 2));
    setModulationDepth(floatColumn(defaults, 3));
    setDryWetMix(floatColumn(defaults, 4));
    m_forced = false;
}

void FlangerFx::copyFrom(IFlangerFx* source)
{
    // Without a source, nothing is changed or announced.
    if (!source) {
        qWarning() << "FlangerFx: no source to copy from";
        return;
    }
    setDelay(source->delay());
    setFeedback(source->feedback());
    // Depth goes before rate here and after it in reset. Each setter writes its own field, so only
    // the order of the signals differs.
    setModulationDepth(source->modulationDepth());
    setModulationRate(source->modulationRate());
    setDryWetMix(source->dryWetMix());
}

} // namespace KestruneCore
