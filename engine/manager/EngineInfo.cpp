/*
 * Keeps the last known engine state behind one read-write lock and signals changes. Setters go
 * through store, which compares and writes under the lock, and the signal follows once the lock is
 * free; getters copy the value out under the read lock.
 */
#include "engine/manager/EngineInfo.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace Kestrune::Core {

EngineInfo::EngineInfo(QObject* parent)
    : QObject(parent)
{
}

// The copy is made before the locker goes out of scope. Each getter locks for itself, so two calls
// in a row may see the states before and after a write.
template <typename T>
T EngineInfo::read(const T& field) const
{
    QReadLocker locker(&m_lock);
    return field;
}

template <typename T>
bool EngineInfo::store(T& field, const T& value)
{
    QWriteLocker locker(&m_lock);
    // Plain comparison: a NaN rate never equals the stored one.
    if (field == value)
        return false;
    field = value;
    return true;
}

QDate EngineInfo::fpgaCodeDate() const { return read(m_fpgaCodeDate); }
QDate EngineInfo::sharcCodeDate() const { return read(m_sharcCodeDate); }
float EngineInfo::masterSampleRate() const { return read(m_masterSampleRate); }
float EngineInfo::wordClockSampleRate() const { return read(m_wordClockSampleRate); }
float EngineInfo::localAesSampleRate() const { return read(m_localAesSampleRate); }
float EngineInfo::hostSampleRate() const { return read(m_hostSampleRate); }
float EngineInfo::exo1SampleRate() const { return read(m_exo1SampleRate); }
float EngineInfo::exo2SampleRate() const { return read(m_exo2SampleRate); }
Kestrune::SyncSourceOption EngineInfo::syncSourceOption() const { return read(m_syncSourceOption); }

// A slot called directly by the signal may use the getters, which would block if the write lock
// were still held. Setting 48000 twice signals once.
template <typename T>
void EngineInfo::assign(T& field, const T& value, void (EngineInfo::*changed)(T))
{
    if (store(field, value))
        emit (this->*changed)(value);
}

void EngineInfo::setFpgaCodeDate(const QDate& date) { assign(m_fpgaCodeDate, date, &EngineInfo::fpgaCodeDateChanged); }
void EngineInfo::setSharcCodeDate(const QDate& date) { assign(m_sharcCodeDate, date, &EngineInfo::sharcCodeDateChanged); }
void EngineInfo::setMasterSampleRate(float rate) { assign(m_masterSampleRate, rate, &EngineInfo::masterSampleRateChanged); }
void EngineInfo::setWordClockSampleRate(float rate)
{
    assign(m_wordClockSampleRate, rate, &EngineInfo::wordClockSampleRateChanged);
}
void EngineInfo::setLocalAesSampleRate(float rate)
{
    assign(m_localAesSampleRate, rate, &EngineInfo::localAesSampleRateChanged);
}
void EngineInfo::setHostSampleRate(float rate) { assign(m_hostSampleRate, rate, &EngineInfo::hostSampleRateChanged); }
void EngineInfo::setExo1SampleRate(float rate) { assign(m_exo1SampleRate, rate, &EngineInfo::exo1SampleRateChanged); }
void EngineInfo::setExo2SampleRate(float rate) { assign(m_exo2SampleRate, rate, &EngineInfo::exo2SampleRateChanged); }

// Goes through store directly, because this signal carries no value and so does not fit the member
// pointer that assign takes.
void EngineInfo::setSyncSourceOption(Kestrune::SyncSourceOption option)
{
    if (store(m_syncSourceOption, option))
        emit syncSourceOptionChanged();
}

} // namespace Kestrune::Core
