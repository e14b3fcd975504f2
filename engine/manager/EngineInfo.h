#pragma once

#include "core/io/SyncSourceOption.h"

#include <QDate>
#include <QObject>
#include <QReadWriteLock>

namespace Kestrune::Core {

// The engine state the user sees: the code dates of the engine's firmware, the sample rates
// of its clock inputs and the sync source in effect. Written in the engine thread by the
// engine facade, read from any thread; each setter signals only a real change.
class EngineInfo : public QObject
{
    Q_OBJECT

public:
    explicit EngineInfo(QObject* parent = nullptr);

    QDate fpgaCodeDate() const;
    QDate sharcCodeDate() const;
    float masterSampleRate() const;
    float wordClockSampleRate() const;
    float localAesSampleRate() const;
    float hostSampleRate() const;
    float exo1SampleRate() const;
    float exo2SampleRate() const;
    Kestrune::SyncSourceOption syncSourceOption() const;

    void setFpgaCodeDate(const QDate& date);
    void setSharcCodeDate(const QDate& date);
    void setMasterSampleRate(float rate);
    void setWordClockSampleRate(float rate);
    void setLocalAesSampleRate(float rate);
    void setHostSampleRate(float rate);
    void setExo1SampleRate(float rate);
    void setExo2SampleRate(float rate);
    void setSyncSourceOption(Kestrune::SyncSourceOption option);

signals:
    void fpgaCodeDateChanged(QDate date);
    void sharcCodeDateChanged(QDate date);
    void masterSampleRateChanged(float rate);
    void wordClockSampleRateChanged(float rate);
    void localAesSampleRateChanged(float rate);
    void hostSampleRateChanged(float rate);
    void exo1SampleRateChanged(float rate);
    void exo2SampleRateChanged(float rate);
    void syncSourceOptionChanged();

private:
    template <typename T>
    T read(const T& field) const;
    // Stores the value when it differs; the caller signals after the lock is gone.
    template <typename T>
    bool store(T& field, const T& value);
    // Stores and, after unlocking, signals the new value.
    template <typename T>
    void assign(T& field, const T& value, void (EngineInfo::*changed)(T));

    mutable QReadWriteLock m_lock;
    QDate m_fpgaCodeDate;
    QDate m_sharcCodeDate;
    float m_masterSampleRate = 0.0f;
    float m_wordClockSampleRate = 0.0f;
    float m_localAesSampleRate = 0.0f;
    float m_hostSampleRate = 0.0f;
    float m_exo1SampleRate = 0.0f;
    float m_exo2SampleRate = 0.0f;
    Kestrune::SyncSourceOption m_syncSourceOption = Kestrune::SyncSourceOption::SyncSourceInternal;
};

} // namespace Kestrune::Core
