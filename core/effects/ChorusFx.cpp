/*
 * Stores the settings of a chorus effect and announces their changes. Setters hand the field, the
 * new value, its limits and the forced flag to the EffectParameter helpers. Modulation rate and
 * depth take a longer path, since one stored number is announced as a left and a right value. Both
 * reset() and copyFrom() go through these same setters, so limits and signals apply there too.
 */
#include "core/effects/ChorusFx.h"

#include "core/effects/EffectParameter.h"

#include <QtDebug>

#include <algorithm>

namespace KestruneCore {

namespace ChorusLimits = Kestrune::Core::Limits::Effect::Chorus;
using EffectParameter::apply;

namespace {

using ChannelSignal = void (IChorusFx::*)(float);

// One stored value, announced per channel: the left channel capped at Range::LeftMax,
// the right one Range::RightOffset above the left.
template <typename Range>
void applyPerChannel(ChorusFx* kind, float& field, float value, bool forced, ChannelSignal left,
                     ChannelSignal right)
{
    // Needed by assign for the previous value; the per-channel signals carry only new ones, so it
    // goes unused afterwards.
    float old = 0.0f;
    // When assign declines, neither channel is announced, so the pair stays in step.
    if (!EffectParameter::assign(field, value, Range::Min, Range::Max, forced, old))
        return;
    // Starts from the stored field rather than the argument, so limits are already applied. With
    // the rate's figures, a stored 2.0 is announced as 2.0 and 2.1, and anything stored above 4.9
    // as 4.9 and 5.0.
    const float leftValue = std::min(field, Range::LeftMax);
    emit(kind->*left)(leftValue);
    emit(kind->*right)(leftValue + Range::RightOffset);
}

} // namespace

ChorusFx::ChorusFx(QObject* parent)
    : IChorusFx(parent)
{
}

float ChorusFx::dryWetMix() const
{
    return m_dryWetMix;
}

void ChorusFx::setDryWetMix(float dryWetMix)
{
    apply(this, &IChorusFx::dryWetMixChanged, m_dryWetMix, dryWetMix, ChorusLimits::DryWetMix::Min,
          ChorusLimits::DryWetMix::Max, m_forced);
}

float ChorusFx::leftDelay() const
{
    return m_leftDelay;
}

void ChorusFx::setLeftDelay(float delay)
{
    // Left and right delay share one set of limits but are separate fields, unlike the modulation
    // values.
    apply(this, &IChorusFx::leftDelayChanged, m_leftDelay, delay, ChorusLimits::Delay::Min,
          ChorusLimits::Delay::Max, m_forced);
}

float ChorusFx::rightDelay() const
{
    return m_rightDelay;
}

void ChorusFx::setRightDelay(float delay)
{
    apply(this, &IChorusFx::rightDelayChanged, m_rightDelay, delay, ChorusLimits::Delay::Min,
          ChorusLimits::Delay::Max, m_forced);
}

float ChorusFx::feedback() const
{
    return m_feedback;
}

void ChorusFx::setFeedback(float feedback)
{
    apply(this, &IChorusFx::feedbackChanged, m_feedback, feedback, ChorusLimits::Feedback::Min,
          ChorusLimits::Feedback::Max, m_forced);
}

float ChorusFx::leftModulationRate() const
{
    // This is the uncapped stored value: after storing 4.95 it reads 4.95, although the left
    // signal said 4.9.
    return m_leftModulationRate;
}

void ChorusFx::setLeftModulationRate(float rate)
{
    applyPerChannel<ChorusLimits::ModulationRate>(this, m_leftModulationRate, rate, m_forced,
                                                  &IChorusFx::leftModulationRateChanged,
                                                  &IChorusFx::rightModulationRateChanged);
}

float ChorusFx::leftModulationDepth() const
{
    return m_leftModulationDepth;
}

void ChorusFx::setLeftModulationDepth(float depth)
{
    // A stored depth of 0.5 is announced as 0.5 and 0.51; above 0.9 the pair stays at 0.9 and
    // 0.91.
    applyPerChannel<ChorusLimits::ModulationDepth>(this, m_leftModulationDepth, depth, m_forced,
                                                   &IChorusFx::leftModulationDepthChanged,
                                                   &IChorusFx::rightModulationDepthChanged);
}

float ChorusFx::modulationShape() const
{
    return m_modulationShape;
}

void ChorusFx::setModulationShape(float shape)
{
    apply(this, &IChorusFx::modulationShapeChanged, m_modulationShape, shape, ChorusLimits::ModulationShape::Min,
          ChorusLimits::ModulationShape::Max, m_forced);
}

float ChorusFx::width() const
{
    return m_width;
}

void ChorusFx::setWidth(float width)
{
    apply(this, &IChorusFx::widthChanged, m_width, width, ChorusLimits::Width::Min, ChorusLimits::Width::Max,
          m_forced);
}

void ChorusFx::reset()
{
    using namespace EffectParameter;
    // The defaults are looked up by the type of the parent slot. The column numbers below are
    // positions in that row and must match its order.
    const EffectTypeDefaults defaults = effectTypeDefaults(slotType(this));
    // Values equal to the present ones are announced as well while this is on. Slots called
    // directly from these signals run in that time, so setters they call are forced too. It must
    // be cleared at the end, or later calls would stay forced.
    m_forced = true;
    setLeftDelay(floatColumn(defaults, 0));
    setRightDelay(floatColumn(defaults, 1));
    setFeedback(floatColumn(defaults, 2));
    setDryWetMix(floatColumn(defaults, 3));
    setLeftModulationRate(floatColumn(defaults, 4));
    setLeftModulationDepth(floatColumn(defaults, 5));
    setModulationShape(floatColumn(defaults, 6));
    setWidth(floatColumn(defaults, 7));
    m_forced = false;
}

void ChorusFx::copyFrom(IChorusFx* source)
{
    // Without a source all settings stay as they are.
    if (!source) {
        qWarning() << "ChorusFx: no source to copy from";
        return;
    }
    setDryWetMix(source->dryWetMix());
    setLeftDelay(source->leftDelay());
    setRightDelay(source->rightDelay());
    setFeedback(source->feedback());
    // Reads the stored depth, not the capped left value, so the same left and right pair is
    // derived again here.
    setLeftModulationDepth(source->leftModulationDepth());
    setLeftModulationRate(source->leftModulationRate());
    setModulationShape(source->modulationShape());
    setWidth(source->width());
}

} // namespace KestruneCore
