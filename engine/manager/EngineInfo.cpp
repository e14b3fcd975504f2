#include "engine/manager/EngineInfo.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace Kestrune::Core {

EngineInfo::EngineInfo(QObject* parent)
    : QObject(parent)
{
}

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

void EngineInfo::setFpgaCodeDate(const QDate& date)
{
    if (store(m_fpgaCodeDate, date))
        emit fpgaCodeDateChanged(date);
}

void EngineInfo::setSharcCodeDate(const QDate& date)
{
    if (store(m_sharcCodeDate, date))
        emit sharcCodeDateChanged(date);
}

void EngineInfo::setMasterSampleRate(float rate)
{
    if (store(m_masterSampleRate, rate))
        emit masterSampleRateChanged(rate);
}

void EngineInfo::setWordClockSampleRate(float rate)
{
    if (store(m_wordClockSampleRate, rate))
        emit wordClockSampleRateChanged(rate);
}

void EngineInfo::setLocalAesSampleRate(float rate)
{
    if (store(m_localAesSampleRate, rate))
        emit localAesSampleRateChanged(rate);
}

void EngineInfo::setHostSampleRate(float rate)
{
    if (store(m_hostSampleRate, rate))
        emit hostSampleRateChanged(rate);
}

void EngineInfo::setExo1SampleRate(float rate)
{
    if (store(m_exo1SampleRate, rate))
        emit exo1SampleRateChanged(rate);
}

void EngineInfo::setExo2SampleRate(float rate)
{
    if (store(m_exo2SampleRate, rate))
        emit exo2SampleRateChanged(rate);
}

void EngineInfo::setSyncSourceOption(Kestrune::SyncSourceOption option)
{
    if (store(m_syncSourceOption, option))
        emit syncSourceOptionChanged();
}

} // namespace Kestrune::Core
