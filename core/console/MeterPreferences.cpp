/*
 * Serves the meter timing values, clamps what is written and signals real changes only. The update
 * interval is handled on the spot, while attack, release, peak hold and overs timeout pass member
 * pointers to two shared helpers that reach the session record. Replacing that record through
 * setData announces its four values afresh.
 */
#include "core/console/MeterPreferences.h"

#include "common/ClampToRange.h"
#include "core/session/ISessionData.h"

namespace Kestrune::Core {

MeterPreferences::MeterPreferences()
    : IMeterPreferences(nullptr)
{
}

float MeterPreferences::updateInterval() const
{
    return m_updateInterval;
}

void MeterPreferences::setUpdateInterval(float interval)
{
    const float clamped = Kestrune::Common::clampToRange(interval, MinUpdateInterval, MaxUpdateInterval);
    // Compared after clamping, so a request beyond the limit stays silent once the limit is
    // reached: 0.5 and then 0.7 both become 0.1, and the second emits nothing.
    if (clamped == m_updateInterval)
        return;
    m_updateInterval = clamped;
    emit updateIntervalChanged(clamped);
}

float MeterPreferences::attack() const
{
    return readSessionValue(&ISessionData::attack, DefaultAttack);
}

void MeterPreferences::setAttack(float attack)
{
    writeSessionValue(attack, MinAttack, MaxAttack, &ISessionData::attack, &ISessionData::setAttack,
                      &IMeterPreferences::attackChanged);
}

float MeterPreferences::release() const
{
    return readSessionValue(&ISessionData::release, DefaultRelease);
}

void MeterPreferences::setRelease(float release)
{
    writeSessionValue(release, MinRelease, MaxRelease, &ISessionData::release, &ISessionData::setRelease,
                      &IMeterPreferences::releaseChanged);
}

float MeterPreferences::peakHold() const
{
    return readSessionValue(&ISessionData::peakHold, DefaultPeakHold);
}

void MeterPreferences::setPeakHold(float peakHold)
{
    writeSessionValue(peakHold, MinPeakHold, MaxPeakHold, &ISessionData::peakHold, &ISessionData::setPeakHold,
                      &IMeterPreferences::peakHoldChanged);
}

float MeterPreferences::oversTimeout() const
{
    return readSessionValue(&ISessionData::oversTimeout, DefaultOversTimeout);
}

void MeterPreferences::setOversTimeout(float timeout)
{
    writeSessionValue(timeout, MinOversTimeout, MaxOversTimeout, &ISessionData::oversTimeout,
                      &ISessionData::setOversTimeout, &IMeterPreferences::oversTimeoutChanged);
}

// Without a session record just the update interval is reset, since the other four writes are
// dropped.
void MeterPreferences::setDefaults()
{
    setUpdateInterval(DefaultUpdateInterval);
    setAttack(DefaultAttack);
    setRelease(DefaultRelease);
    setPeakHold(DefaultPeakHold);
    setOversTimeout(DefaultOversTimeout);
}

void MeterPreferences::setData(const std::weak_ptr<ISessionData>& data)
{
    // Ownership is compared without locking, so expired pointers can be compared too, and two
    // empty ones count as the same record.
    const bool sameRecord = !m_data.owner_before(data) && !data.owner_before(m_data);
    if (sameRecord)
        return;
    // Must come before the signals, because the getters below read through m_data. If the new
    // record is empty or expired, they announce the fallbacks, such as 0.6 for release.
    m_data = data;
    emit attackChanged(attack());
    emit releaseChanged(release());
    emit peakHoldChanged(peakHold());
    emit oversTimeoutChanged(oversTimeout());
}

float MeterPreferences::readSessionValue(Getter get, float fallback) const
{
    // The locked pointer keeps the record alive during the call.
    const auto data = m_data.lock();
    return data ? ((*data).*get)() : fallback;
}

void MeterPreferences::writeSessionValue(float value, float min, float max, Getter get, Setter set, Signal changed)
{
    const auto data = m_data.lock();
    if (!data)
        return;
    const float clamped = Kestrune::Common::clampToRange(value, min, max);
    if (clamped == ((*data).*get)())
        return;
    ((*data).*set)(clamped);
    emit(this->*changed)(clamped);
}

} // namespace Kestrune::Core
