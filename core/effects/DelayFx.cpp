/*
 * Holds the settings of a delay effect and can let a shared tap tempo drive the delay time.
 * Ordinary setters pass value, limits and forced flag to the EffectParameter helpers, while the
 * tempo itself lives in an attached control and is reached through GlobalTapTempoFollow. When the
 * switch is on, updateDelayFromGlobalTapTempo() turns the tempo into a delay and stores it through
 * setDelay(). Reset and copy reuse the public setters.
 */
#include "core/effects/DelayFx.h"

#include "core/effects/EffectParameter.h"
#include "core/effects/GlobalTapTempoFollow.h"

#include <QtDebug>

#include <cstdint>

namespace KestruneCore {

namespace EffectLimits = Kestrune::Core::Limits::Effect;
using EffectParameter::apply;

namespace {
// Upper bound for setUnit(); a unit numbered above Unit_Samples is refused until this is raised.
constexpr auto HighestUnit = static_cast<std::uint32_t>(DelayUnit::Unit_Samples);
}

DelayFx::DelayFx(QObject* parent)
    : IDelayFx(parent)
{
    // unitChanged carries this enum, and Qt needs the type registered to deliver it over queued
    // connections.
    qRegisterMetaType<DelayUnit>("KestruneCore::DelayUnit");
}

float DelayFx::dryWetMix() const
{
    return m_dryWetMix;
}

void DelayFx::setDryWetMix(float dryWetMix)
{
    apply(this, &IDelayFx::dryWetMixChanged, m_dryWetMix, dryWetMix, EffectLimits::Delay::DryWetMix::Min,
          EffectLimits::Delay::DryWetMix::Max, m_forced);
}

float DelayFx::delay() const
{
    return m_delay;
}

void DelayFx::setDelay(float delay)
{
    // Manual changes, resets, copies and tempo updates all arrive here, so they share the same
    // limits and signal.
    apply(this, &IDelayFx::delayChanged, m_delay, delay, EffectLimits::Delay::Time::Min,
          EffectLimits::Delay::Time::Max, m_forced);
}

float DelayFx::feedback() const
{
    return m_feedback;
}

void DelayFx::setFeedback(float feedback)
{
    apply(this, &IDelayFx::feedbackChanged, m_feedback, feedback, EffectLimits::Delay::Feedback::Min,
          EffectLimits::Delay::Feedback::Max, m_forced);
}

int DelayFx::highPassFrequency() const
{
    return m_highPassFrequency;
}

void DelayFx::setHighPassFrequency(int frequency)
{
    // Both filter frequencies use the common Frequency limits, and each is set without regard to
    // the other.
    apply(this, &IDelayFx::highPassFrequencyChanged, m_highPassFrequency, frequency, EffectLimits::Frequency::Min,
          EffectLimits::Frequency::Max, m_forced);
}

int DelayFx::lowPassFrequency() const
{
    return m_lowPassFrequency;
}

void DelayFx::setLowPassFrequency(int frequency)
{
    apply(this, &IDelayFx::lowPassFrequencyChanged, m_lowPassFrequency, frequency, EffectLimits::Frequency::Min,
          EffectLimits::Frequency::Max, m_forced);
}

float DelayFx::modulationRate() const
{
    return m_modulationRate;
}

void DelayFx::setModulationRate(float rate)
{
    apply(this, &IDelayFx::modulationRateChanged, m_modulationRate, rate, EffectLimits::Delay::ModulationRate::Min,
          EffectLimits::Delay::ModulationRate::Max, m_forced);
}

float DelayFx::modulationDepth() const
{
    return m_modulationDepth;
}

void DelayFx::setModulationDepth(float depth)
{
    apply(this, &IDelayFx::modulationDepthChanged, m_modulationDepth, depth,
          EffectLimits::Delay::ModulationDepth::Min, EffectLimits::Delay::ModulationDepth::Max, m_forced);
}

DelayUnit DelayFx::unit() const
{
    return m_unit;
}

void DelayFx::setUnit(DelayUnit unit)
{
    // Taken as unsigned, so that negative values are refused as well.
    if (static_cast<std::uint32_t>(unit) > HighestUnit)
        return;
    // An unchanged unit is silent, except during a reset.
    if (unit == m_unit && !m_forced)
        return;
    // Saved before the field is overwritten, because the signal reports both the old and the new
    // unit.
    const DelayUnit old = m_unit;
    m_unit = unit;
    emit unitChanged(old, m_unit);
}

bool DelayFx::globalTapTempoEnabled() const
{
    return m_globalTapTempoEnabled;
}

void DelayFx::enableGlobalTapTempo(bool enabled)
{
    // The delay is not recalculated in this method; that is the work of
    // updateDelayFromGlobalTapTempo().
    EffectParameter::applySwitch(this, &IDelayFx::globalTapTempoEnabledChanged, m_globalTapTempoEnabled, enabled,
                                 m_forced);
}

int DelayFx::globalTapTempo() const
{
    // No tempo is kept in this object. The control is held by a QPointer, which turns null by
    // itself if the control is destroyed.
    return GlobalTapTempoFollow::tempo(m_globalTapTempoControl);
}

void DelayFx::setGlobalTapTempo(int tempo)
{
    // The tempo goes to the control as a request, so no field of this effect is written here.
    GlobalTapTempoFollow::request(m_globalTapTempoControl, tempo, m_forced);
}

void DelayFx::setGlobalTapTempoControl(IGlobalTapTempoControl* control)
{
    // The helper receives the held pointer along with the new control, and this object as the
    // follower.
    GlobalTapTempoFollow::attach(this, m_globalTapTempoControl, control);
}

void DelayFx::updateDelayFromGlobalTapTempo()
{
    // With the switch off, the delay stays at whatever was set last.
    if (!m_globalTapTempoEnabled)
        return;
    setDelay(GlobalTapTempoFollow::beatLength(globalTapTempo()));
}

void DelayFx::reset()
{
    using namespace EffectParameter;
    // The row belongs to the parent slot's type, and the column numbers must follow its order; the
    // two frequencies are read as integers to suit their fields.
    const EffectTypeDefaults defaults = effectTypeDefaults(slotType(this));
    m_forced = true;
    setDelay(floatColumn(defaults, 0));
    setFeedback(floatColumn(defaults, 1));
    setHighPassFrequency(intColumn(defaults, 2));
    setLowPassFrequency(intColumn(defaults, 3));
    setDryWetMix(floatColumn(defaults, 4));
    setModulationRate(floatColumn(defaults, 5));
    setModulationDepth(floatColumn(defaults, 6));
    // The unit has no column in use here, so it returns to the same constant the field starts
    // with.
    setUnit(DelayUnit::Unit_Ms);
    // Ends the forced phase; left on, later setters would announce unchanged values too.
    m_forced = false;
}

void DelayFx::copyFrom(IDelayFx* source)
{
    // A null source leaves every setting untouched.
    if (!source) {
        qWarning() << "DelayFx: no source to copy from";
        return;
    }
    setDryWetMix(source->dryWetMix());
    setDelay(source->delay());
    setFeedback(source->feedback());
    setHighPassFrequency(source->highPassFrequency());
    setLowPassFrequency(source->lowPassFrequency());
    setModulationDepth(source->modulationDepth());
    setModulationRate(source->modulationRate());
    setUnit(source->unit());
    // The switch follows last, so the source's delay and other settings are already in place when
    // its change is announced.
    enableGlobalTapTempo(source->globalTapTempoEnabled());
}

} // namespace KestruneCore
