/*
 * Holds the enhancer's parameters and sends each change through apply or applySwitch, together
 * with the field, its change signal and the forced flag. reset and copyFrom use these same setters
 * instead of writing the fields, so limits and signals are handled in one place. m_forced is the
 * state they share: reset raises it around its writes, and the setters pass it on.
 */
#include "core/effects/EnhancerFx.h"

#include "core/effects/EffectParameter.h"

#include <QtDebug>

namespace KestruneCore {

namespace EnhancerLimits = Kestrune::Core::Limits::Effect::Enhancer;
using EffectParameter::apply;
using EffectParameter::applySwitch;

EnhancerFx::EnhancerFx(QObject* parent)
    : IEnhancerFx(parent)
{
}

float EnhancerFx::lowFrequency() const
{
    return m_lowFrequency;
}

// The pattern of the numeric setters: apply gets the field by name along with its signal and
// limits, so these three must belong to the same parameter.
void EnhancerFx::setLowFrequency(float frequency)
{
    apply(this, &IEnhancerFx::lowFrequencyChanged, m_lowFrequency, frequency, EnhancerLimits::LowFrequency::Min,
          EnhancerLimits::LowFrequency::Max, m_forced);
}

float EnhancerFx::lowDrive() const
{
    return m_lowDrive;
}

void EnhancerFx::setLowDrive(float drive)
{
    apply(this, &IEnhancerFx::lowDriveChanged, m_lowDrive, drive, EnhancerLimits::LowDrive::Min,
          EnhancerLimits::LowDrive::Max, m_forced);
}

bool EnhancerFx::lowListenEnabled() const
{
    return m_lowListenEnabled;
}

// A switch has no range, so applySwitch takes no limits.
void EnhancerFx::enableLowListen(bool enabled)
{
    applySwitch(this, &IEnhancerFx::lowListenEnabledChanged, m_lowListenEnabled, enabled, m_forced);
}

float EnhancerFx::midFrequency() const
{
    return m_midFrequency;
}

void EnhancerFx::setMidFrequency(float frequency)
{
    apply(this, &IEnhancerFx::midFrequencyChanged, m_midFrequency, frequency, EnhancerLimits::MidFrequency::Min,
          EnhancerLimits::MidFrequency::Max, m_forced);
}

float EnhancerFx::midDrive() const
{
    return m_midDrive;
}

void EnhancerFx::setMidDrive(float drive)
{
    apply(this, &IEnhancerFx::midDriveChanged, m_midDrive, drive, EnhancerLimits::MidDrive::Min,
          EnhancerLimits::MidDrive::Max, m_forced);
}

bool EnhancerFx::midListenEnabled() const
{
    return m_midListenEnabled;
}

void EnhancerFx::enableMidListen(bool enabled)
{
    applySwitch(this, &IEnhancerFx::midListenEnabledChanged, m_midListenEnabled, enabled, m_forced);
}

float EnhancerFx::highBoost() const
{
    return m_highBoost;
}

void EnhancerFx::setHighBoost(float boost)
{
    apply(this, &IEnhancerFx::highBoostChanged, m_highBoost, boost, EnhancerLimits::HighBoost::Min,
          EnhancerLimits::HighBoost::Max, m_forced);
}

float EnhancerFx::highDrive() const
{
    return m_highDrive;
}

void EnhancerFx::setHighDrive(float drive)
{
    apply(this, &IEnhancerFx::highDriveChanged, m_highDrive, drive, EnhancerLimits::HighDrive::Min,
          EnhancerLimits::HighDrive::Max, m_forced);
}

bool EnhancerFx::highListenEnabled() const
{
    return m_highListenEnabled;
}

void EnhancerFx::enableHighListen(bool enabled)
{
    applySwitch(this, &IEnhancerFx::highListenEnabledChanged, m_highListenEnabled, enabled, m_forced);
}

float EnhancerFx::crossFrequency() const
{
    return m_crossFrequency;
}

void EnhancerFx::setCrossFrequency(float frequency)
{
    apply(this, &IEnhancerFx::crossFrequencyChanged, m_crossFrequency, frequency,
          EnhancerLimits::CrossFrequency::Min, EnhancerLimits::CrossFrequency::Max, m_forced);
}

// Loads the record of the fixed type Enhancer, so the slot's current type plays no part. The
// column numbers must follow the order of EnhancerDefaults.
void EnhancerFx::reset()
{
    using namespace EffectParameter;
    const EffectTypeDefaults defaults = effectTypeDefaults(EffectType::Enhancer);
    // Raised before the first setter and lowered after the last. A return in between would leave
    // later ordinary changes forced.
    m_forced = true;
    setLowFrequency(floatColumn(defaults, 0));
    setLowDrive(floatColumn(defaults, 1));
    // Columns 2, 5 and 8 are the listen switches. They are false in the record, so a reset also
    // ends listening.
    enableLowListen(boolColumn(defaults, 2));
    setMidFrequency(floatColumn(defaults, 3));
    setMidDrive(floatColumn(defaults, 4));
    enableMidListen(boolColumn(defaults, 5));
    setHighBoost(floatColumn(defaults, 6));
    setHighDrive(floatColumn(defaults, 7));
    enableHighListen(boolColumn(defaults, 8));
    setCrossFrequency(floatColumn(defaults, 9));
    m_forced = false;
}

// Reads the source through its interface, so another implementation of IEnhancerFx works as well.
// The forced flag stays as it is, which outside a reset means off.
void EnhancerFx::copyFrom(IEnhancerFx* source)
{
    // A null source leaves the current values untouched.
    if (!source) {
        qWarning() << "EnhancerFx: no source to copy from";
        return;
    }
    setLowFrequency(source->lowFrequency());
    setLowDrive(source->lowDrive());
    // Set to false whatever the source holds, as are the mid and high switches below.
    enableLowListen(false);
    setMidFrequency(source->midFrequency());
    setMidDrive(source->midDrive());
    enableMidListen(false);
    setHighBoost(source->highBoost());
    setHighDrive(source->highDrive());
    enableHighListen(false);
    setCrossFrequency(source->crossFrequency());
}

} // namespace KestruneCore
