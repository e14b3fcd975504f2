/*
 * Passes console messages and meter settings down to the engine manager and carries the manager's
 * signals up to the console's meters and to EngineInfo. The manager's signals are connected in
 * start, which then opens the EXO controller and sends the first sync source; stopEngine undoes
 * this and drops the manager, after which the forwarding methods do nothing. The sync-source
 * triggers meet in sendCurrentSyncSourceToEngine, which works on the remembered request while its
 * caller holds m_syncSourceMutex. Session loads travel through the class's own queued signals and
 * switch engine messaging off and on again.
 */
#include "engine/manager/Engine.h"

#include "core/console/IMeter.h"
#include "core/console/IMeterStore.h"
#include "core/io/IAudioSocketController.h"
#include "core/io/IExoController.h"
#include "core/session/ISession.h"
#include "engine/manager/EngineInfo.h"
#include "engine/manager/IEngineManager.h"

#include <QDebug>
#include <QMutexLocker>

namespace Kestrune::Core {

Engine::Engine(std::shared_ptr<EMS::IEngineManager> engineManager, std::shared_ptr<IMeterStore> meterStore,
               std::shared_ptr<Kestrune::IExoController> exoController,
               std::shared_ptr<Kestrune::IAudioSocketController> localSocketController)
    : m_engineManager(std::move(engineManager))
    , m_exoController(std::move(exoController))
    , m_localSocketController(std::move(localSocketController))
    , m_meterStore(std::move(meterStore))
    , m_engineInfo(new EngineInfo(this))
{
    // Console messages, meter settings and sync sources reach the engine queued.
    qRegisterMetaType<EMS::ConsoleMessage>("EMS::ConsoleMessage");
    qRegisterMetaType<EMS::ConsoleMessage::AudioPort>("EMS::ConsoleMessage::AudioPort");
    qRegisterMetaType<EMS::MeterMessageType>("EMS::MeterMessageType");
    qRegisterMetaType<Kestrune::SyncSourceOption>("Kestrune::SyncSourceOption");
    // Queued, so both load handlers run later from this object's event loop, whichever thread
    // announces the load. A start and an end announced by one thread are handled in that order.
    connect(this, &Engine::signalDataLoadStart, this, &Engine::onDataLoadStart, Qt::QueuedConnection);
    connect(this, &Engine::signalDataLoadEnd, this, &Engine::onDataLoadEnd, Qt::QueuedConnection);
}

// Covers an engine that nobody stopped. After an earlier stopEngine the manager is already gone
// and just the EXO controller's close runs again.
Engine::~Engine()
{
    stopEngine();
}

void Engine::start()
{
    qDebug() << "Engine start...";
    // Taken first: without an owner, start fails before it has changed anything.
    const std::shared_ptr<Engine> self = shared_from_this();
    {
        QMutexLocker locker(&m_connectionMutex);
        if (m_engineManager) {
            EMS::IEngineManager* manager = m_engineManager.get();
            connect(manager, &EMS::IEngineManager::meterDataAvailable, this, &Engine::receiveEngineMeterMessage);
            connect(manager, &EMS::IEngineManager::resetMeter, this, &Engine::receiveResetEngineMeter);
            connect(manager, &EMS::IEngineManager::resetAllMeters, this, &Engine::receiveResetAllMeters);
            connect(manager, &EMS::IEngineManager::codeDatesAvailable, this, &Engine::receiveEngineCodeDates);
            connect(manager, &EMS::IEngineManager::sampleRateChanged, this, &Engine::receiveSampleRateChange);
        }
    }
    // Registered before open, so a status change during opening already has a listener. The weak
    // pointer keeps the controller from owning the engine.
    m_exoController->registerStatusListener(
        std::weak_ptr<Kestrune::IExoStatusListener>(std::static_pointer_cast<Kestrune::IExoStatusListener>(self)));
    m_exoController->open();
    // Taken after open has returned: exoPortCardTypeChanged locks the same non-recursive mutex, so
    // a status callback made from within open can still get through.
    QMutexLocker locker(&m_syncSourceMutex);
    sendCurrentSyncSourceToEngine();
}

void Engine::informSessionDataLoadStart(bool first_load)
{
    emit signalDataLoadStart(first_load);
}

void Engine::informSessionDataLoadEnd()
{
    emit signalDataLoadEnd();
}

std::shared_ptr<Kestrune::IAudioSocketController> Engine::localSocketController() const
{
    return m_localSocketController;
}

// The local copy keeps the manager alive through the call even if m_engineManager is reset
// meanwhile. Once the engine is stopped, messages are dropped silently.
void Engine::processConsoleMessage(const EMS::ConsoleMessage& message)
{
    if (const std::shared_ptr<EMS::IEngineManager> manager = m_engineManager)
        manager->processConsoleMessage(message);
}

void Engine::processMeterMessage(EMS::MeterMessageType message_type, float value)
{
    if (const std::shared_ptr<EMS::IEngineManager> manager = m_engineManager)
        manager->processMeterMessage(message_type, value);
}

// Register a session once: a second connect would run switchToSyncSource twice for one change. Qt
// drops the connection when the session is destroyed.
void Engine::registerSession(KestruneCore::ISession* session)
{
    if (session)
        connect(session, &KestruneCore::ISession::syncSourceChanged, this, &Engine::switchToSyncSource);
}

// The manager's signals are cut before its communication closes, so closing cannot feed late meter
// data into the console. A repeated call skips the manager part.
void Engine::stopEngine()
{
    m_exoController->close();
    if (m_engineManager) {
        // Null arguments match every signal and receiver, so this also cuts connections that other
        // objects made to the manager's signals.
        disconnect(m_engineManager.get(), nullptr, nullptr, nullptr);
        m_engineManager->closeEngineComms();
    }
    // The owner's deleter hands the manager to its thread's event loop; deleting it here
    // as well would delete it twice when another holder still has it.
    m_engineManager.reset();
}

// The port number is not needed, because the check is made again for the requested source
// whichever port changed.
void Engine::exoPortCardTypeChanged(quint8)
{
    QMutexLocker locker(&m_syncSourceMutex);
    sendCurrentSyncSourceToEngine();
}

// The manager signals after each status block, with an invalid date for a part it does not know
// yet. EngineInfo filters out the repeats.
void Engine::receiveEngineCodeDates(QDate sharcDate, QDate fpgaDate)
{
    m_engineInfo->setFpgaCodeDate(fpgaDate);
    m_engineInfo->setSharcCodeDate(sharcDate);
}

// The store hands out a weak pointer, so a level for a meter that no longer exists is dropped
// here.
void Engine::receiveEngineMeterMessage(quint32 meter_hash_id, quint8 value, quint8 peak)
{
    if (const std::shared_ptr<KestruneCore::IMeter> meter = m_meterStore->findMeterFor(meter_hash_id).lock())
        meter->setValueAndPeak(value, peak);
}

void Engine::receiveResetEngineMeter(quint32 meter_hash_id)
{
    if (const std::shared_ptr<KestruneCore::IMeter> meter = m_meterStore->findMeterFor(meter_hash_id).lock())
        meter->reset();
}

void Engine::receiveResetAllMeters()
{
    m_meterStore->resetAllMeters();
}

// Ports that have no field in EngineInfo fall to the default and are ignored.
void Engine::receiveSampleRateChange(EMS::ConsoleMessage::AudioPort audioPort, float sampleRate)
{
    switch (audioPort) {
    case EMS::ConsoleMessage::MasterPort:
        m_engineInfo->setMasterSampleRate(sampleRate);
        break;
    case EMS::ConsoleMessage::WordClockPort:
        m_engineInfo->setWordClockSampleRate(sampleRate);
        break;
    case EMS::ConsoleMessage::LocalAesPort:
        m_engineInfo->setLocalAesSampleRate(sampleRate);
        break;
    case EMS::ConsoleMessage::HostPort:
        m_engineInfo->setHostSampleRate(sampleRate);
        break;
    case EMS::ConsoleMessage::Exo1Port:
        m_engineInfo->setExo1SampleRate(sampleRate);
        break;
    case EMS::ConsoleMessage::Exo2Port:
        m_engineInfo->setExo2SampleRate(sampleRate);
        break;
    default:
        break;
    }
}

void Engine::switchToSyncSource(Kestrune::SyncSourceOption new_sync_source)
{
    QMutexLocker locker(&m_syncSourceMutex);
    // Remembered even when it cannot take effect now, so that a later card change can bring it in
    // without the session asking again.
    m_requestedSyncSource = new_sync_source;
    sendCurrentSyncSourceToEngine();
}

void Engine::updateExoPortConnectedState()
{
    QMutexLocker locker(&m_syncSourceMutex);
    sendCurrentSyncSourceToEngine();
}

void Engine::sendCurrentSyncSourceToEngine()
{
    const std::shared_ptr<EMS::IEngineManager> manager = m_engineManager;
    if (!manager)
        return;
    // With EXO 1 requested and no usable card, the internal clock goes out and the request stays.
    // When the card arrives, the next call finds that EXO 1 can be set and sends it.
    const Kestrune::SyncSourceOption inEffect = m_exoController->syncSourceCanBeSet(m_requestedSyncSource)
        ? m_requestedSyncSource
        : Kestrune::SyncSourceOption::SyncSourceInternal;
    qDebug().noquote() << "Switch sync source to:" << syncSourceName(inEffect);
    // The engine, the EXO controller and EngineInfo get the same value, the source in effect and
    // not the requested one.
    manager->setSyncSource(inEffect);
    m_exoController->setSyncSource(inEffect);
    m_engineInfo->setSyncSourceOption(inEffect);
}

// Messaging stays off until onDataLoadEnd, so each announced start needs its matching end.
void Engine::onDataLoadStart(bool first_load)
{
    const std::shared_ptr<EMS::IEngineManager> manager = m_engineManager;
    if (!manager)
        return;
    manager->stopEngineMessaging();
    if (!first_load)
        manager->resetEngine();
}

void Engine::onDataLoadEnd()
{
    if (const std::shared_ptr<EMS::IEngineManager> manager = m_engineManager)
        manager->startEngineMessaging();
}

QString Engine::syncSourceName(Kestrune::SyncSourceOption option)
{
    switch (option) {
    case Kestrune::SyncSourceOption::SyncSourceInternal: return QStringLiteral("Internal");
    case Kestrune::SyncSourceOption::SyncSourceWordClock: return QStringLiteral("Word Clock");
    case Kestrune::SyncSourceOption::SyncSourceLocalAes: return QStringLiteral("Local AES");
    case Kestrune::SyncSourceOption::SyncSourceExo1: return QStringLiteral("EXO 1");
    case Kestrune::SyncSourceOption::SyncSourceExo2: return QStringLiteral("EXO 2");
    default: return QStringLiteral("Unknown");
    }
}

} // namespace Kestrune::Core
