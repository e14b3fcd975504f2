#pragma once

#include "core/io/IExoStatusListener.h"
#include "core/io/SyncSourceOption.h"
#include "engine/manager/IEngine.h"

#include <QDate>
#include <QMutex>

#include <memory>

namespace Kestrune {
class IExoController;
}

namespace Kestrune::Core {

class IMeterStore;

// The engine facade: forwards console messages and meter settings to the engine manager,
// holds engine sending off while a session loads, hands the engine's meter levels to the
// console's meters, keeps the engine information and decides the sync source in effect:
// the one the session asks for, or the internal clock while no card can supply it. Must be
// owned by a shared pointer before start.
class Engine : public IEngine, public std::enable_shared_from_this<Engine>, public Kestrune::IExoStatusListener
{
    Q_OBJECT

public:
    Engine(std::shared_ptr<EMS::IEngineManager> engineManager, std::shared_ptr<IMeterStore> meterStore,
           std::shared_ptr<Kestrune::IExoController> exoController,
           std::shared_ptr<Kestrune::IAudioSocketController> localSocketController);
    ~Engine() override;

    void start() override;
    EngineInfo* engineInfo() const override { return m_engineInfo; }
    EMS::IEngineManager* engineManager() const override { return m_engineManager.get(); }
    void informSessionDataLoadStart(bool first_load) override;
    void informSessionDataLoadEnd() override;
    std::shared_ptr<Kestrune::IAudioSocketController> localSocketController() const override;

    void processConsoleMessage(const EMS::ConsoleMessage& message) override;
    void processMeterMessage(EMS::MeterMessageType message_type, float value) override;
    void registerSession(KestruneCore::ISession* session) override;
    void stopEngine() override;

    void exoPortCardTypeChanged(quint8 port) override;

    // The name the log gives a sync source.
    static QString syncSourceName(Kestrune::SyncSourceOption option);

signals:
    void signalDataLoadStart(bool first_load);
    void signalDataLoadEnd();

public slots:
    void receiveEngineCodeDates(QDate sharcDate, QDate fpgaDate);
    void receiveEngineMeterMessage(quint32 meter_hash_id, quint8 value, quint8 peak);
    void receiveResetEngineMeter(quint32 meter_hash_id);
    void receiveResetAllMeters();
    void receiveSampleRateChange(EMS::ConsoleMessage::AudioPort audioPort, float sampleRate);
    void switchToSyncSource(Kestrune::SyncSourceOption new_sync_source);
    void updateExoPortConnectedState();
    // The caller holds the sync-source mutex.
    void sendCurrentSyncSourceToEngine();
    void onDataLoadStart(bool first_load);
    void onDataLoadEnd();

private:
    std::shared_ptr<EMS::IEngineManager> m_engineManager;
    std::shared_ptr<Kestrune::IExoController> m_exoController;
    std::shared_ptr<Kestrune::IAudioSocketController> m_localSocketController;
    std::shared_ptr<IMeterStore> m_meterStore;
    EngineInfo* m_engineInfo;
    Kestrune::SyncSourceOption m_requestedSyncSource = Kestrune::SyncSourceOption::SyncSourceInternal;
    QMutex m_syncSourceMutex;
    QMutex m_connectionMutex;
};

} // namespace Kestrune::Core
