/*
 * Holds the mix and the two pass filter frequencies of the stereo thicken. The mix goes through
 * the shared apply helper, while the frequencies take a local one that converts them for their
 * float signals. Reset and copy both work through the public setters, so clamping and announcing
 * happen in one place.
 */
#include "core/effects/StereoThickenFx.h"

#include "core/effects/EffectParameter.h"

#include <QtDebug>

namespace KestruneCore {

namespace EffectLimits = Kestrune::Core::Limits::Effect;

namespace {

// The frequencies are kept as integers but announced as floats.
template <typename Signal>
void applyFrequency(StereoThickenFx* kind, Signal signal, int& field, int frequency, bool forced)
{
    // Receives the value the field had before the write, for the signal's first argument.
    int old = 0;
    // The field is already updated when the signal goes out. With 100 stored and 250 requested,
    // both within the limits, the signal carries 100.0 and 250.0 and the getter already returns
    // 250.
    if (EffectParameter::assign(field, frequency, EffectLimits::Frequency::Min, EffectLimits::Frequency::Max, forced,
                                old))
        emit(kind->*signal)(static_cast<float>(old), static_cast<float>(field));
}

} // namespace

StereoThickenFx::StereoThickenFx(QObject* parent)
    : IStereoThickenFx(parent)
{
}

float StereoThickenFx::dryWetMix() const
{
    return m_dryWetMix;
}

void StereoThickenFx::setDryWetMix(float dryWetMix)
{
    EffectParameter::apply(this, &IStereoThickenFx::dryWetMixChanged, m_dryWetMix, dryWetMix,
                           EffectLimits::StereoThicken::DryWetMix::Min, EffectLimits::StereoThicken::DryWetMix::Max,
                           m_forced);
}

int StereoThickenFx::highPassFrequency() const
{
    return m_highPassFrequency;
}

void StereoThickenFx::setHighPassFrequency(int frequency)
{
    applyFrequency(this, &IStereoThickenFx::highPassFrequencyChanged, m_highPassFrequency, frequency, m_forced);
}

int StereoThickenFx::lowPassFrequency() const
{
    return m_lowPassFrequency;
}

void StereoThickenFx::setLowPassFrequency(int frequency)
{
    applyFrequency(this, &IStereoThickenFx::lowPassFrequencyChanged, m_lowPassFrequency, frequency, m_forced);
}

void StereoThickenFx::reset()
{
    using namespace EffectParameter;
    // The type is fixed, so unlike the phaser and reverb this reset does not consult the owning
    // slot.
    const EffectTypeDefaults defaults = effectTypeDefaults(EffectType::StereoThicken);
    // Raised so that all three values are announced, even those already at their default.
    m_forced = true;
    setDryWetMix(floatColumn(defaults, 0));
    // This record lists the low pass before the high pass, the reverse of the reverb's record.
    setLowPassFrequency(intColumn(defaults, 1));
    setHighPassFrequency(intColumn(defaults, 2));
    m_forced = false;
}

void StereoThickenFx::copyFrom(IStereoThickenFx* source)
{
    // A missing source only logs a warning; the values stay.
    if (!source) {
        qWarning() << "StereoThickenFx: no source to copy from";
        return;
    }
    // Runs unforced, so a value equal to the source's is not announced.
    setDryWetMix(source->dryWetMix());
    setHighPassFrequency(source->highPassFrequency());
    setLowPassFrequency(source->lowPassFrequency());
}

} // namespace KestruneCore
