#include "engine/manager/Engine.h"
#include "engine/manager/EngineInfo.h"

#include "common/NullLogger.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/Meter.h"
#include "engine/manager/EngineManager.h"
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineMessenger.h"
#include "tests/support/RecordingEngineConnection.h"
#include "core/console/MeterStore.h"
#include "tests/support/FakeSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingEngineManager.h"
#include "tests/support/RecordingExoController.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

using Kestrune::Core::Engine;
using Kestrune::Core::EngineInfo;
using Kestrune::SyncSourceOption;

namespace {

// The fixture shares ownership of the collaborators, so a test can still read their records after
// the engine has let them go.
class EngineTest : public ::testing::Test
{
protected:
    // The engine must belong to a shared_ptr, because start needs a weak pointer to it.
    std::shared_ptr<Engine> makeEngine()
    {
        return std::make_shared<Engine>(manager, store, exo, sockets);
    }

    // The engine, started, with what start itself said cleared away.
    std::shared_ptr<Engine> started()
    {
        auto engine = makeEngine();
        engine->start();
        manager->calls.clear();
        manager->syncSources.clear();
        exo->syncSources.clear();
        return engine;
    }

    std::shared_ptr<RecordingEngineManager> manager = std::make_shared<RecordingEngineManager>();
    std::shared_ptr<Kestrune::Core::MeterStore> store = std::make_shared<Kestrune::Core::MeterStore>();
    std::shared_ptr<RecordingExoController> exo = std::make_shared<RecordingExoController>();
    std::shared_ptr<RecordingAudioSocketController> sockets = std::make_shared<RecordingAudioSocketController>();
};

} // namespace

TEST_F(EngineTest, StartConnectsRegistersOpensAndSendsTheSyncSource)
{
    LogCapture log;
    auto engine = makeEngine();
    EXPECT_EQ(engine->engineManager(), manager.get());
    EXPECT_EQ(engine->localSocketController(), sockets);
    ASSERT_NE(engine->engineInfo(), nullptr);
    // The information object is a Qt child of the engine and is destroyed with it, so its pointer
    // must not outlive the engine.
    EXPECT_EQ(engine->engineInfo()->parent(), engine.get());

    engine->start();
    EXPECT_TRUE(log.contains(QtDebugMsg, "Engine start..."));
    EXPECT_TRUE(log.contains(QtDebugMsg, "Switch sync source to: Internal"));
    EXPECT_EQ(exo->opens, 1);
    ASSERT_EQ(exo->listeners.size(), 1u);
    // The listener is held weakly, so the registration does not keep the engine alive. The cast
    // makes both sides pointers to the same base, whose address may differ from that of the
    // engine.
    EXPECT_EQ(exo->listeners.front().lock().get(), static_cast<Kestrune::IExoStatusListener*>(engine.get()));
    // The manager and the card controller each get the source exactly once, and both get the same
    // one.
    EXPECT_EQ(manager->syncSources, QList<SyncSourceOption>{SyncSourceOption::SyncSourceInternal});
    EXPECT_EQ(exo->syncSources, QList<SyncSourceOption>{SyncSourceOption::SyncSourceInternal});

    // The manager's reply signals now reach the engine information.
    emit manager->sampleRateChanged(EMS::ConsoleMessage::MasterPort, 48000.0f);
    EXPECT_FLOAT_EQ(engine->engineInfo()->masterSampleRate(), 48000.0f);
}

TEST_F(EngineTest, StartWithoutAnOwnerChangesNothing)
{
    // Lives on the stack, so no shared_ptr owns it and start cannot get a weak pointer to itself.
    Engine engine(manager, store, exo, sockets);
    EXPECT_THROW(engine.start(), std::bad_weak_ptr);
    // The exception has to come before any other effect. If start connected or opened the cards
    // first, a failed start would leave them half set up.
    EXPECT_EQ(exo->opens, 0);
    EXPECT_TRUE(exo->listeners.empty());
    EXPECT_TRUE(manager->syncSources.isEmpty());
    emit manager->sampleRateChanged(EMS::ConsoleMessage::MasterPort, 48000.0f);
    EXPECT_EQ(engine.engineInfo()->masterSampleRate(), 0.0f) << "nothing was connected";
}

TEST_F(EngineTest, SessionLoadsSwitchSendingInTheEngineThread)
{
    auto engine = started();
    // The flag decides whether a load resets the engine: true only stops messaging, while false
    // also calls resetEngine after the stop.
    engine->informSessionDataLoadStart(true);
    EXPECT_TRUE(manager->calls.isEmpty()) << "carried out through the event loop";
    engine->informSessionDataLoadEnd();
    engine->informSessionDataLoadStart(false);
    engine->informSessionDataLoadEnd();
    // Runs the queued calls in the order they were made, so the two loads appear one after the
    // other in the record.
    QCoreApplication::processEvents();
    EXPECT_EQ(manager->calls, (QStringList{"stopEngineMessaging", "startEngineMessaging", "stopEngineMessaging",
                                           "resetEngine", "startEngineMessaging"}));
}

TEST_F(EngineTest, MessagesAreForwardedWhileThereIsAManager)
{
    auto engine = started();
    const EMS::ConsoleMessage message(EMS::ConsoleMessage::ChannelMessage, 4, EMS::ConsoleMessage::FaderModule, 0,
                                      EMS::ConsoleMessage::FaderGain, QVariant(-10.0f));
    // Unlike the load notices, these are passed on at once; no event processing is needed before
    // the checks.
    engine->processConsoleMessage(message);
    engine->processMeterMessage(EMS::MeterAttack, 0.3f);
    ASSERT_EQ(manager->consoleMessages.size(), 1);
    EXPECT_EQ(manager->consoleMessages.first().channel(), 4);
    ASSERT_EQ(manager->meterMessages.size(), 1);
    EXPECT_EQ(manager->meterMessages.first().first, EMS::MeterAttack);
    EXPECT_FLOAT_EQ(manager->meterMessages.first().second, 0.3f);

    engine->stopEngine();
    // Removes the closeEngineComms entry that stopping has left, so the list must stay empty from
    // here on.
    manager->calls.clear();
    engine->processConsoleMessage(message);
    engine->processMeterMessage(EMS::MeterAttack, 0.3f);
    engine->informSessionDataLoadStart(false);
    // Gives a call queued by informSessionDataLoadStart its chance to run; without this the check
    // would pass too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(manager->calls.isEmpty());
}

TEST_F(EngineTest, SyncSourceFallsBackToInternalUntilACardCanSupplyIt)
{
    // The source sent by start is already cleared from the records, so the first entries below
    // come from the first switch.
    auto engine = started();
    QSignalSpy infoChanged(engine->engineInfo(), &EngineInfo::syncSourceOptionChanged);
    LogCapture log;

    // No card can supply this source yet. The engine sends Internal to both sides instead but
    // remembers the request.
    engine->switchToSyncSource(SyncSourceOption::SyncSourceExo1);
    EXPECT_EQ(log.messages(QtDebugMsg), QStringList{"Switch sync source to: Internal"});
    EXPECT_EQ(manager->syncSources, QList<SyncSourceOption>{SyncSourceOption::SyncSourceInternal});
    EXPECT_EQ(exo->syncSources, QList<SyncSourceOption>{SyncSourceOption::SyncSourceInternal});
    EXPECT_EQ(engine->engineInfo()->syncSourceOption(), SyncSourceOption::SyncSourceInternal);
    // Internal was in effect before as well, so the fallback is no visible change.
    EXPECT_EQ(infoChanged.count(), 0);

    // A capable card (type 27) arrives in slot 1: the card change alone switches.
    exo->capableSources.insert(SyncSourceOption::SyncSourceExo1);
    // The test does not ask for the source again: the report makes the engine try the remembered
    // request, which now succeeds.
    exo->reportCardChange(32);
    EXPECT_TRUE(log.contains(QtDebugMsg, "Switch sync source to: EXO 1"));
    EXPECT_EQ(manager->syncSources.last(), SyncSourceOption::SyncSourceExo1);
    EXPECT_EQ(exo->syncSources.last(), SyncSourceOption::SyncSourceExo1);
    EXPECT_EQ(engine->engineInfo()->syncSourceOption(), SyncSourceOption::SyncSourceExo1);
    EXPECT_EQ(infoChanged.count(), 1);

    // The source in effect again: re-sent, but no change to show.
    engine->switchToSyncSource(SyncSourceOption::SyncSourceExo1);
    // The three sends are the fallback, the switch after the card change and this repeat. The
    // information signal stays at one, because the value did not change.
    EXPECT_EQ(manager->syncSources.size(), 3);
    EXPECT_EQ(exo->syncSources.size(), 3);
    EXPECT_EQ(infoChanged.count(), 1);

    // Works out the source again and sends it, even though nothing has changed: the fourth send.
    engine->updateExoPortConnectedState();
    EXPECT_EQ(manager->syncSources.size(), 4);

    log.clear();
    // A value outside the enumeration must still be given a name for the log.
    engine->switchToSyncSource(SyncSourceOption(9));
    EXPECT_TRUE(log.contains(QtDebugMsg, "Switch sync source to: Unknown"));
}

TEST_F(EngineTest, SessionsDriveTheSyncSource)
{
    auto engine = started();
    FakeSession session;
    engine->registerSession(&session);
    emit session.syncSourceChanged(SyncSourceOption::SyncSourceWordClock);
    // The list holds one entry only, so registering the session sends nothing by itself; the
    // session's signal does.
    EXPECT_EQ(manager->syncSources, QList<SyncSourceOption>{SyncSourceOption::SyncSourceWordClock});
    EXPECT_EQ(engine->engineInfo()->syncSourceOption(), SyncSourceOption::SyncSourceWordClock);
}

TEST_F(EngineTest, StoppingTwiceIsSafeAndLeavesOnlyTheRequest)
{
    auto engine = started();
    QSignalSpy infoChanged(engine->engineInfo(), &EngineInfo::syncSourceOptionChanged);
    engine->stopEngine();
    EXPECT_EQ(exo->closes, 1);
    EXPECT_EQ(manager->calls, QStringList{"closeEngineComms"});
    // The engine gives up its manager when it stops. Later calls find none, and the fixture's own
    // pointer keeps the recorder alive.
    EXPECT_EQ(engine->engineManager(), nullptr);

    // Disconnected: reports no longer arrive.
    emit manager->sampleRateChanged(EMS::ConsoleMessage::MasterPort, 48000.0f);
    EXPECT_EQ(engine->engineInfo()->masterSampleRate(), 0.0f);

    // A second stop closes the cards again, but without a manager there are no engine
    // communications left to close.
    engine->stopEngine();
    EXPECT_EQ(exo->closes, 2);
    EXPECT_EQ(manager->calls, QStringList{"closeEngineComms"});

    // Only stored: it is what a later card change would try.
    engine->switchToSyncSource(SyncSourceOption::SyncSourceLocalAes);
    // With no manager the choice reaches neither side, and the card controller is left alone too,
    // although the engine still has it.
    EXPECT_TRUE(manager->syncSources.isEmpty());
    EXPECT_TRUE(exo->syncSources.isEmpty());
    EXPECT_EQ(infoChanged.count(), 0);

    // Drops the only owner, so the destructor runs here and closes the cards a third time.
    engine.reset();
    EXPECT_EQ(exo->closes, 3) << "the destructor stops again";
}

TEST_F(EngineTest, ReportsReachTheEngineInformationAndTheMeters)
{
    auto engine = started();
    EngineInfo* info = engine->engineInfo();

    // Records the order of the two change signals: the FPGA date is set first, although the
    // manager's signal carries the SHARC date first.
    QStringList order;
    QObject::connect(info, &EngineInfo::fpgaCodeDateChanged, [&] { order << "fpga"; });
    QObject::connect(info, &EngineInfo::sharcCodeDateChanged, [&] { order << "sharc"; });
    emit manager->codeDatesAvailable(QDate(2021, 3, 15), QDate(2022, 6, 30));
    EXPECT_EQ(order, (QStringList{"fpga", "sharc"}));
    EXPECT_EQ(info->sharcCodeDate(), QDate(2021, 3, 15));
    EXPECT_EQ(info->fpgaCodeDate(), QDate(2022, 6, 30));

    // Pairs each port with the getter that must show its rate, so that one loop can check all the
    // routes.
    const QList<QPair<EMS::ConsoleMessage::AudioPort, float (EngineInfo::*)() const>> ports{
        {EMS::ConsoleMessage::MasterPort, &EngineInfo::masterSampleRate},
        {EMS::ConsoleMessage::WordClockPort, &EngineInfo::wordClockSampleRate},
        {EMS::ConsoleMessage::LocalAesPort, &EngineInfo::localAesSampleRate},
        {EMS::ConsoleMessage::HostPort, &EngineInfo::hostSampleRate},
        {EMS::ConsoleMessage::Exo1Port, &EngineInfo::exo1SampleRate},
        {EMS::ConsoleMessage::Exo2Port, &EngineInfo::exo2SampleRate}};
    // Each port gets a rate of its own, from 1000 up to 6000, so a value left by another port
    // cannot pass for the right one.
    float rate = 1000.0f;
    for (const auto& port : ports) {
        SCOPED_TRACE(port.first);
        emit manager->sampleRateChanged(port.first, rate);
        EXPECT_FLOAT_EQ((info->*port.second)(), rate);
        rate += 1000.0f;
    }
    QSignalSpy anyRate(info, &EngineInfo::masterSampleRateChanged);
    // This port has no field in the information object; its rate must not turn up in any of the
    // others.
    emit manager->sampleRateChanged(EMS::ConsoleMessage::PortixMadiPort, 96000.0f);
    for (const auto& port : ports)
        EXPECT_NE((info->*port.second)(), 96000.0f);

    // Meters: found by hash, unknown hashes ignored, reset-all reaches every live meter.
    auto a = std::make_shared<KestruneCore::Meter>(11);
    auto b = std::make_shared<KestruneCore::Meter>(12);
    store->registerMeter(11, a);
    store->registerMeter(12, b);
    emit manager->meterDataAvailable(11, 90, 100);
    // No meter is registered under 99. The report must be ignored and must leave the known meters
    // alone.
    emit manager->meterDataAvailable(99, 1, 2);
    EXPECT_EQ(a->value(), 90);
    EXPECT_EQ(a->peak(), 100);
    emit manager->meterDataAvailable(12, 50, 60);
    emit manager->resetMeter(11);
    // The reset is aimed at one meter: a loses its 90 while b keeps its 50. The value after a
    // reset is not spelled out, only that it differs.
    EXPECT_NE(a->value(), 90);
    EXPECT_EQ(b->value(), 50);
    emit manager->resetMeter(99);
    emit manager->resetAllMeters();
    EXPECT_NE(b->value(), 50);
    // Both meters end at the same value, so resetting one meter and resetting all of them leave it
    // in the same state.
    EXPECT_EQ(b->value(), a->value());
}

// With the real manager: nothing reaches the engine before the first session load ends.
TEST(EngineWithManagerTest, TrafficWaitsForTheEndOfTheFirstLoad)
{
    // The traffic is read here at the far end, where a batch shows up only if the messenger really
    // sent it.
    auto connection = std::make_shared<RecordingEngineConnection>();
    auto messenger = std::make_shared<EMS::EngineMessenger>(true, std::make_shared<Common::NullLogger>());
    messenger->installSendBuffer([connection](const std::shared_ptr<Kestrune::Engine::IEngineConnection>&) {
        return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(connection);
    });
    auto exo = std::make_shared<RecordingExoController>();
    // The custom deleter hands destruction to the event loop, so dropping the last pointer does
    // not destroy the manager on the spot.
    auto manager = std::shared_ptr<EMS::EngineManager>(
        new EMS::EngineManager(true, std::make_shared<Common::NullLogger>(),
                               std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr), exo, messenger),
        [](EMS::EngineManager* m) { m->deleteLater(); });
    auto engine = std::make_shared<Engine>(manager, std::make_shared<Kestrune::Core::MeterStore>(), exo,
                                           std::make_shared<RecordingAudioSocketController>());
    engine->start();

    engine->informSessionDataLoadStart(true);
    QCoreApplication::processEvents();
    // The build and start have left messages waiting, but sending is still off, so this cycle
    // moves nothing.
    messenger->sendMessagesToEngine();
    EXPECT_TRUE(connection->batches.isEmpty());

    engine->informSessionDataLoadEnd();
    // The end of the load switches sending on through a queued call; without this line the next
    // cycle would still send nothing.
    QCoreApplication::processEvents();
    messenger->sendMessagesToEngine();
    EXPECT_FALSE(connection->batches.isEmpty());

    engine->stopEngine();
    // Stopping comes first, so that the engine no longer holds the manager and this pointer can be
    // the last one.
    manager.reset();
    // Carries out the deferred deletion by hand, since no event loop will run after the test to do
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
