/*
 * Keeps the settings of a delay effect and reports their changes through the signals of
 * ITenTapDelayFx. The parameter setters hand their field, its limits and m_forced to one shared
 * helper, and reset, copyFrom and the tempo follow go through those setters instead of writing
 * fields themselves. The delay has two sources: a direct setDelay, or one beat of the global tempo
 * while the tap-tempo switch is on. The tempo is not stored here but read from the attached
 * control.
 */
#include "core/effects/TenTapDelayFx.h"

#include "core/effects/EffectParameter.h"
#include "core/effects/GlobalTapTempoFollow.h"

#include <QtDebug>

namespace KestruneCore {

namespace EffectLimits = Kestrune::Core::Limits::Effect;
using EffectParameter::apply;

TenTapDelayFx::TenTapDelayFx(QObject* parent)
    : ITenTapDelayFx(parent)
{
}

float TenTapDelayFx::dryWetMix() const
{
    return m_dryWetMix;
}

void TenTapDelayFx::setDryWetMix(float dryWetMix)
{
    apply(this, &ITenTapDelayFx::dryWetMixChanged, m_dryWetMix, dryWetMix, EffectLimits::TenTapDelay::DryWetMix::Min,
          EffectLimits::TenTapDelay::DryWetMix::Max, m_forced);
}

float TenTapDelayFx::delay() const
{
    return m_delay;
}

void TenTapDelayFx::setDelay(float delay)
{
    apply(this, &ITenTapDelayFx::delayChanged, m_delay, delay, EffectLimits::TenTapDelay::Delay::Min,
          EffectLimits::TenTapDelay::Delay::Max, m_forced);
}

int TenTapDelayFx::echoes() const
{
    return m_echoes;
}

void TenTapDelayFx::setEchoes(int echoes)
{
    apply(this, &ITenTapDelayFx::echoesChanged, m_echoes, echoes, EffectLimits::TenTapDelay::Echoes::Min,
          EffectLimits::TenTapDelay::Echoes::Max, m_forced);
}

float TenTapDelayFx::ramp() const
{
    return m_ramp;
}

void TenTapDelayFx::setRamp(float ramp)
{
    apply(this, &ITenTapDelayFx::rampChanged, m_ramp, ramp, EffectLimits::TenTapDelay::Ramp::Min,
          EffectLimits::TenTapDelay::Ramp::Max, m_forced);
}

float TenTapDelayFx::spread() const
{
    return m_spread;
}

void TenTapDelayFx::setSpread(float spread)
{
    apply(this, &ITenTapDelayFx::spreadChanged, m_spread, spread, EffectLimits::TenTapDelay::Spread::Min,
          EffectLimits::TenTapDelay::Spread::Max, m_forced);
}

int TenTapDelayFx::highPassFrequency() const
{
    return m_highPassFrequency;
}

void TenTapDelayFx::setHighPassFrequency(int frequency)
{
    // Both filters use the same frequency range, and the two values are not compared with each
    // other, so reset and copyFrom may set them in either order.
    apply(this, &ITenTapDelayFx::highPassFrequencyChanged, m_highPassFrequency, frequency,
          EffectLimits::Frequency::Min, EffectLimits::Frequency::Max, m_forced);
}

int TenTapDelayFx::lowPassFrequency() const
{
    return m_lowPassFrequency;
}

void TenTapDelayFx::setLowPassFrequency(int frequency)
{
    apply(this, &ITenTapDelayFx::lowPassFrequencyChanged, m_lowPassFrequency, frequency,
          EffectLimits::Frequency::Min, EffectLimits::Frequency::Max, m_forced);
}

void TenTapDelayFx::reset()
{
    using namespace EffectParameter;
    // The numbers below are column positions in the defaults of the slot's effect type, so a
    // change in that column order must be matched here, along with the float or int reading of
    // each column.
    const EffectTypeDefaults defaults = effectTypeDefaults(slotType(this));
    // The setters read the flag when they are called, so it has to go up before the first one and
    // down after the last; left on, later ordinary edits would be forced too.
    m_forced = true;
    setDryWetMix(floatColumn(defaults, 0));
    setDelay(floatColumn(defaults, 1));
    setEchoes(intColumn(defaults, 2));
    setRamp(floatColumn(defaults, 3));
    setSpread(floatColumn(defaults, 4));
    setHighPassFrequency(intColumn(defaults, 5));
    setLowPassFrequency(intColumn(defaults, 6));
    m_forced = false;
}

void TenTapDelayFx::copyFrom(ITenTapDelayFx* source)
{
    if (!source) {
        qWarning() << "TenTapDelayFx: no source to copy from";
        return;
    }
    // Unlike in reset, m_forced stays off here, so the copied values are handled like ordinary
    // edits.
    setDryWetMix(source->dryWetMix());
    setDelay(source->delay());
    setEchoes(source->echoes());
    setRamp(source->ramp());
    setSpread(source->spread());
    setHighPassFrequency(source->highPassFrequency());
    setLowPassFrequency(source->lowPassFrequency());
    enableGlobalTapTempo(source->globalTapTempoEnabled());
}

bool TenTapDelayFx::globalTapTempoEnabled() const
{
    return m_globalTapTempoEnabled;
}

void TenTapDelayFx::enableGlobalTapTempo(bool enabled)
{
    EffectParameter::applySwitch(this, &ITenTapDelayFx::globalTapTempoEnabledChanged, m_globalTapTempoEnabled,
                                 enabled, m_forced);
}

int TenTapDelayFx::globalTapTempo() const
{
    // The control is held in a QPointer, which turns null when the control is destroyed, so the
    // helper may be handed a null control.
    return GlobalTapTempoFollow::tempo(m_globalTapTempoControl);
}

void TenTapDelayFx::setGlobalTapTempo(int tempo)
{
    GlobalTapTempoFollow::request(m_globalTapTempoControl, tempo, m_forced);
}

void TenTapDelayFx::setGlobalTapTempoControl(IGlobalTapTempoControl* control)
{
    GlobalTapTempoFollow::attach(this, m_globalTapTempoControl, control);
}

void TenTapDelayFx::updateDelayFromGlobalTapTempo()
{
    if (!m_globalTapTempoEnabled)
        return;
    // Going through setDelay puts the beat length under the same limits as a delay set by hand.
    setDelay(GlobalTapTempoFollow::beatLength(globalTapTempo()));
}

} // namespace KestruneCore
