/*
 * Holds the values shared by the reverb types, with each write clamped and announced by the shared
 * parameter helper. A reset looks up the default record of the owning slot's type and spreads its
 * columns over the setters, then clears the modulation. A copy feeds another reverb's getters into
 * the same setters. The force flag is raised during a reset only, so a copy announces just the
 * values that differ.
 */
#include "core/effects/ReverbFx.h"

#include "core/effects/EffectParameter.h"

#include <QtDebug>

namespace KestruneCore {

namespace EffectLimits = Kestrune::Core::Limits::Effect;
using EffectParameter::apply;

ReverbFx::ReverbFx(QObject* parent)
    : IReverbFx(parent)
{
}

float ReverbFx::dryWetMix() const
{
    return m_dryWetMix;
}

void ReverbFx::setDryWetMix(float dryWetMix)
{
    apply(this, &IReverbFx::dryWetMixChanged, m_dryWetMix, dryWetMix, EffectLimits::Reverb::DryWetMix::Min,
          EffectLimits::Reverb::DryWetMix::Max, m_forced);
}

float ReverbFx::decay() const
{
    return m_decay;
}

void ReverbFx::setDecay(float decay)
{
    apply(this, &IReverbFx::decayChanged, m_decay, decay, EffectLimits::Reverb::Decay::Min,
          EffectLimits::Reverb::Decay::Max, m_forced);
}

float ReverbFx::preDelay() const
{
    return m_preDelay;
}

void ReverbFx::setPreDelay(float preDelay)
{
    apply(this, &IReverbFx::preDelayChanged, m_preDelay, preDelay, EffectLimits::Reverb::PreDelay::Min,
          EffectLimits::Reverb::PreDelay::Max, m_forced);
}

int ReverbFx::highPassFrequency() const
{
    return m_highPassFrequency;
}

// Both pass filters share one frequency range, and neither setter compares its value with the
// other filter.
void ReverbFx::setHighPassFrequency(int frequency)
{
    apply(this, &IReverbFx::highPassFrequencyChanged, m_highPassFrequency, frequency, EffectLimits::Frequency::Min,
          EffectLimits::Frequency::Max, m_forced);
}

int ReverbFx::lowPassFrequency() const
{
    return m_lowPassFrequency;
}

void ReverbFx::setLowPassFrequency(int frequency)
{
    apply(this, &IReverbFx::lowPassFrequencyChanged, m_lowPassFrequency, frequency, EffectLimits::Frequency::Min,
          EffectLimits::Frequency::Max, m_forced);
}

float ReverbFx::modulationRate() const
{
    return m_modulationRate;
}

void ReverbFx::setModulationRate(float rate)
{
    apply(this, &IReverbFx::modulationRateChanged, m_modulationRate, rate, EffectLimits::Reverb::ModulationRate::Min,
          EffectLimits::Reverb::ModulationRate::Max, m_forced);
}

float ReverbFx::modulationDepth() const
{
    return m_modulationDepth;
}

void ReverbFx::setModulationDepth(float depth)
{
    apply(this, &IReverbFx::modulationDepthChanged, m_modulationDepth, depth,
          EffectLimits::Reverb::ModulationDepth::Min, EffectLimits::Reverb::ModulationDepth::Max, m_forced);
}

float ReverbFx::earlyReflections() const
{
    return m_earlyReflections;
}

void ReverbFx::setEarlyReflections(float level)
{
    apply(this, &IReverbFx::earlyReflectionsChanged, m_earlyReflections, level,
          EffectLimits::Reverb::EarlyReflections::Min, EffectLimits::Reverb::EarlyReflections::Max, m_forced);
}

float ReverbFx::damping() const
{
    return m_damping;
}

void ReverbFx::setDamping(float damping)
{
    apply(this, &IReverbFx::dampingChanged, m_damping, damping, EffectLimits::Reverb::Damping::Min,
          EffectLimits::Reverb::Damping::Max, m_forced);
}

void ReverbFx::reset()
{
    using namespace EffectParameter;
    // One class serves several reverb types, so the record is chosen by the slot's type at the
    // time of the call. The slot must therefore switch its type before it resets the reverb.
    const EffectTypeDefaults defaults = effectTypeDefaults(slotType(this));
    // With the flag up, a parameter already at its default is announced as well. The record is
    // fetched first, so only the writes below run forced.
    m_forced = true;
    // Columns are matched by position: early reflections come first and the mix last, whereas the
    // phaser's record starts with the mix. A change to the record's layout must be repeated here.
    setEarlyReflections(floatColumn(defaults, 0));
    setPreDelay(floatColumn(defaults, 1));
    // The two frequencies are read as integers, to match their fields and signals; the other
    // columns are read as floats.
    setHighPassFrequency(intColumn(defaults, 2));
    setLowPassFrequency(intColumn(defaults, 3));
    setDamping(floatColumn(defaults, 4));
    setDecay(floatColumn(defaults, 5));
    setDryWetMix(floatColumn(defaults, 6));
    // The reverb records keep no modulation.
    setModulationRate(0.0f);
    // Written explicitly, since otherwise the depth set under an earlier type would survive the
    // reset.
    setModulationDepth(0.0f);
    // Ends the forced phase; from here on an unchanged value is silent again.
    m_forced = false;
}

void ReverbFx::copyFrom(IReverbFx* source)
{
    // Without a source nothing is written and no signal is sent, only a warning is logged.
    if (!source) {
        qWarning() << "ReverbFx: no source to copy from";
        return;
    }
    // Each setter finishes, signal included, before the next one starts. A directly connected
    // listener that reads another parameter during the copy may therefore still see its old value.
    setDryWetMix(source->dryWetMix());
    setDecay(source->decay());
    setPreDelay(source->preDelay());
    setHighPassFrequency(source->highPassFrequency());
    setLowPassFrequency(source->lowPassFrequency());
    // Modulation is copied although a reset zeroes it, so a copy keeps what was set by hand on the
    // source.
    setModulationRate(source->modulationRate());
    setModulationDepth(source->modulationDepth());
    setEarlyReflections(source->earlyReflections());
    setDamping(source->damping());
}

} // namespace KestruneCore
