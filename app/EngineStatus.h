#pragma once

#include <QObject>

#include <memory>

namespace Kestrune::Core {
class EngineInfo;
class IEngine;
} // namespace Kestrune::Core

// The engine state shown to the user: the sync source in effect and the sample rates of
// the console and its clock inputs. The engine writes them in its own thread; each
// change arrives here queued and is read again in the GUI thread.
class EngineStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int currentSyncSource READ currentSyncSource NOTIFY currentSyncSourceChanged)
    Q_PROPERTY(float masterSampleRate READ masterSampleRate NOTIFY masterSampleRateChanged)
    Q_PROPERTY(float wordClockSampleRate READ wordClockSampleRate NOTIFY wordClockSampleRateChanged)
    Q_PROPERTY(float localAesSampleRate READ localAesSampleRate NOTIFY localAesSampleRateChanged)
    Q_PROPERTY(float exo1SampleRate READ exo1SampleRate NOTIFY exo1SampleRateChanged)
    Q_PROPERTY(float exo2SampleRate READ exo2SampleRate NOTIFY exo2SampleRateChanged)

public:
    explicit EngineStatus(std::shared_ptr<Kestrune::Core::IEngine> engine, QObject* parent = nullptr);
    ~EngineStatus() override;

    int currentSyncSource() const;
    float masterSampleRate() const;
    float wordClockSampleRate() const;
    float localAesSampleRate() const;
    float exo1SampleRate() const;
    float exo2SampleRate() const;

signals:
    void currentSyncSourceChanged();
    void masterSampleRateChanged();
    void wordClockSampleRateChanged();
    void localAesSampleRateChanged();
    void exo1SampleRateChanged();
    void exo2SampleRateChanged();

private:
    // Reads one value from the engine information; signals only a real change.
    template <typename T>
    void update(T& shown, T (Kestrune::Core::EngineInfo::*read)() const, void (EngineStatus::*changed)());
    void updateSyncSource();

    std::shared_ptr<Kestrune::Core::IEngine> m_engine;
    Kestrune::Core::EngineInfo* m_info = nullptr;
    int m_currentSyncSource = 0;
    float m_masterSampleRate = 0.0f;
    float m_wordClockSampleRate = 0.0f;
    float m_localAesSampleRate = 0.0f;
    float m_exo1SampleRate = 0.0f;
    float m_exo2SampleRate = 0.0f;
};
