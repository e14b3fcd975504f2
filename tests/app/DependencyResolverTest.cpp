/*
 * Brings up the application's real object graph through DependencyResolver and checks which
 * objects are shared, which thread they live in, how their signals are wired and how it all comes
 * down again. InitialisedRoot pairs one root with the parent object it fills; the main suite
 * shares a single pair, so a test there puts back a connection it takes down, while tests that
 * leave lasting changes or shut down build their own. Wiring is probed through the return value of
 * QObject::disconnect, and work in other threads through bounded waits. Captured log lines serve
 * as evidence for start-up and shutdown steps.
 */
#include "app/DependencyResolver.h"

#include "app/ConsoleStatus.h"
#include "common/SimpleLogger.h"
#include "core/console/ConsoleFactory.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelFactory.h"
#include "core/console/IConsole.h"
#include "core/console/IConsoleState.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixInput.h"
#include "core/console/IMatrixInputFactory.h"
#include "core/console/ISoloChannel.h"
#include "core/console/ISoloController.h"
#include "core/console/IHeadphoneController.h"
#include "core/console/IMeterFactory.h"
#include "core/console/IMeterStore.h"
#include "core/effects/IEffect.h"
#include "core/effects/IEffectFactory.h"
#include "core/exo/ExoController.h"
#include "core/io/IInternalPort.h"
#include "core/io/ExoCard.h"
#include "core/io/IExoPort.h"
#include "core/io/IPort.h"
#include "core/io/IPortDataLoader.h"
#include "core/io/IPortScanner.h"
#include "core/io/IPortScannerFactory.h"
#include "core/io/ISamplerateSource.h"
#include "core/io/ISocketRegistry.h"
#include "core/io/LocalAudioSocketController.h"
#include "core/io/PortConfiguration.h"
#include "core/io/SampleRateObserver.h"
#include "core/processing/IAutomixer.h"
#include "core/processing/IDynamicsFactory.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IDynamicsProcessorFactory.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IEqualiserBandFactory.h"
#include "core/processing/IEqualiserFactory.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IGraphicEqualiserFactory.h"
#include "core/processing/IInput.h"
#include "core/processing/IInputFactory.h"
#include "core/processing/IInsert.h"
#include "core/processing/IInsertFactory.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IOutputFactory.h"
#include "core/processing/IValvora.h"
#include "core/processing/IValvoraFactory.h"
#include "core/console/IChannelBusSendFactory.h"
#include "core/session/CrossfadeManager.h"
#include "core/session/DependencyResolver.h"
#include "core/session/ICrossfadeManager.h"
#include "core/session/ISession.h"
#include "core/session/ISessionFactory.h"
#include "core/session/IScopeManager.h"
#include "core/session/SnapshotState.h"
#include "database/sqlite/ISessionDatabase.h"
#include "database/sqlite/SqlWorker.h"
#include "engine/connector/CoreEngineConnector.h"
#include "engine/protocol/ConsoleMessageRelay.h"
#include "engine/manager/Engine.h"
#include "engine/manager/EngineInfo.h"
#include "engine/manager/IEngine.h"
#include "engine/manager/IEngineManager.h"
#include "tests/support/LogCapture.h"
#include "ui/SingletonResolver.h"
#include "ui/settings/ConsoleSettingsBase.h"
#include "ui/exo/ExoEmulation.h"
#include "exo/ExoCardType.h"
#include "exo/emulation/ExoEmulator.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QPointer>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using Kestrune::Core::IEngine;

namespace {

// Upper bound in milliseconds, used both for QThread::wait and for polling with qWaitFor. A
// condition that holds sooner ends the wait at once, so a passing run does not pay for the full
// time.
constexpr int ThreadEndMs = 5000;

// The program name takes the first place, as in argv, and the options follow it: {"--warm-boot"}
// gives {"mixdesk", "--warm-boot"}, and no options give {"mixdesk"} alone.
QStringList programArguments(const QStringList& options = {})
{
    return QStringList{QStringLiteral("mixdesk")} + options;
}

// A root initialised over its own parent object, torn down like main does: the root first,
// then what it parented.
struct InitialisedRoot
{
    // The initialiser may use owner because owner is declared before root and so already exists.
    // The result of initialize() is stored instead of asserted, since GoogleTest's ASSERT macros
    // return from the function and cannot be used in a constructor.
    explicit InitialisedRoot(const QStringList& options = {})
        : root(std::make_unique<DependencyResolver>(programArguments(options), owner.get()))
    {
        initialised = root->initialize(owner.get(), false, false);
    }

    ~InitialisedRoot()
    {
        // The lifecycle tests reset root themselves to look at what follows; the destructor then
        // has only the posted deletions and the owner left to handle.
        if (root) {
            root->shutdown();
            // Member order alone would also destroy root before owner, but the explicit reset puts
            // it ahead of the flush below, so deletions posted by the root's destructor are
            // carried out too.
            root.reset();
        }
        // Objects given to deleteLater() normally wait for an event loop. The null receiver covers
        // objects of the calling thread, and flushing here removes them while owner is still
        // alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives null for no match as well as for two or more, so a non-null result proves that exactly
    // one T exists below owner. findChildren searches the whole tree, not just direct children.
    template<typename T>
    T* child() const
    {
        const auto children = owner->findChildren<T*>();
        return children.size() == 1 ? children.front() : nullptr;
    }

    // Must stay the first member: it is then built before the root that takes it as parent and
    // destroyed after it.
    std::unique_ptr<QObject> owner = std::make_unique<QObject>();
    std::unique_ptr<DependencyResolver> root;
    // Tests assert this before they use the graph; root itself is non-null even when
    // initialisation failed.
    bool initialised = false;
};

// One root serves all TEST_F tests of this suite, so start-up is paid for once. The price is
// shared state: a test that changed the wiring for good would affect whichever test runs after it.
class DependencyResolverTest : public ::testing::Test
{
protected:
    // Paired with the delete in TearDownTestSuite, this ends the root when the suite ends. A
    // static object would be torn down during static destruction instead, with threads still to be
    // stopped.
    static void SetUpTestSuite() { shared = new InitialisedRoot; }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
    }

    static InitialisedRoot* shared;
    // Dereferences without a check, which holds between suite set-up and tear-down because no test
    // of this suite resets the shared root.
    DependencyResolver& root() { return *shared->root; }
    QObject* owner() { return shared->owner.get(); }
};

InitialisedRoot* DependencyResolverTest::shared = nullptr;

// Walks through the state that initialize() must leave behind, from threads to database, engine
// and console, using nothing but accessors and resolve().
TEST_F(DependencyResolverTest, InitialiseStartsTheThreadsAndTheEngineStack)
{
    ASSERT_TRUE(shared->initialised);

    EXPECT_EQ(root().coreThread()->objectName(), QStringLiteral("CoreThread"));
    EXPECT_EQ(root().engineThread()->objectName(), QStringLiteral("EngineThread"));
    EXPECT_TRUE(root().coreThread()->isRunning());
    EXPECT_TRUE(root().engineThread()->isRunning());
    // With both flags of initialize() false the plug-in thread exists but is not started, which
    // the shutdown tests rely on when they expect no waiting line for it.
    EXPECT_FALSE(root().pluginThread()->isRunning());
    // A QObject's thread decides where its queued slots run, so this shows that work queued to the
    // core resolver is handled in the core thread.
    EXPECT_EQ(root().coreResolver()->thread(), root().coreThread());

    auto* database = root().resolve<Kestrune::Database::ISessionDatabase>(owner());
    // The interface says nothing about threads; the concrete SqlWorker can be asked for its name
    // and whether it runs, so it is the database thread object itself.
    auto* worker = dynamic_cast<Kestrune::Database::SqlWorker*>(database);
    ASSERT_NE(worker, nullptr);
    EXPECT_EQ(worker->objectName(), QStringLiteral("DatabaseThread"));
    EXPECT_TRUE(worker->isRunning());

    // A null parent is passed on purpose. The parent found below can then not have come from this
    // call, so it shows that the object belongs under the root's owner.
    auto* status = root().resolve<Kestrune::UI::ConsoleStatus>(nullptr);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->parent(), owner());
    EXPECT_FALSE(status->inDeveloperMode());
    // Non-null also means that there is just one connector, by the rule of child().
    EXPECT_NE(shared->child<UserInterface::CoreEngineConnector>(), nullptr);

    // The engine stack lives in "EngineThread" and exists once initialise has returned.
    const std::shared_ptr<IEngine> engine = root().resolve<IEngine>();
    ASSERT_NE(engine, nullptr);
    // EveryCreatedSignalReachesItsObservers casts the engine to this class with static_cast, which
    // is valid only while this check holds.
    ASSERT_NE(dynamic_cast<Kestrune::Core::Engine*>(engine.get()), nullptr);
    EXPECT_EQ(engine->thread(), root().engineThread());
    ASSERT_NE(engine->engineInfo(), nullptr);
    // The manager is handed out as an interface, so a cast to QObject is needed to ask for its
    // thread.
    auto* manager = dynamic_cast<QObject*>(engine->engineManager());
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->thread(), root().engineThread());
    ASSERT_NE(root().exoController(), nullptr);
    EXPECT_EQ(root().exoController()->thread(), root().engineThread());
    EXPECT_NE(root().exoEmulation(), nullptr);

    // The core console is built last, with the observer that triggers it.
    auto* observer = root().resolve<Kestrune::Core::SampleRateObserver>(owner());
    // If a second observer had been made, child() would give null and the comparison would fail,
    // so this line checks identity and uniqueness together.
    EXPECT_EQ(observer, shared->child<Kestrune::Core::SampleRateObserver>());
    EXPECT_NE(root().resolve<KestruneCore::IConsole>(nullptr), nullptr);

    // Qt can carry an argument through a queued connection only if its type is registered. A name
    // that was never registered gives UnknownType, and such a call between threads would be
    // dropped at run time.
    EXPECT_NE(QMetaType::type("EMS::ConsoleMessage"), QMetaType::UnknownType);
    EXPECT_NE(QMetaType::type("EMS::MeterMessageType"), QMetaType::UnknownType);
}

// Code without a reference to the root gets at its services through SingletonResolver; the access
// must lead to the same root, the same parent and the same objects.
TEST_F(DependencyResolverTest, TheRootIsRegisteredWithItsParent)
{
    auto& access = Kestrune::UI::SingletonResolver::instance();
    EXPECT_EQ(access.resolver(), &root());
    EXPECT_EQ(access.parent(), owner());
    EXPECT_EQ(access.resolve<Kestrune::UI::ConsoleStatus>(), root().resolve<Kestrune::UI::ConsoleStatus>(nullptr));
    // The scene's notifications list reads the layout settings this way; both faces are the
    // one settings object, made under the registered parent.
    Kestrune::UI::IConsoleSettings* settings = access.resolve<Kestrune::UI::IConsoleSettings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->parent(), owner());
    // The two static types differ and one pointer is converted to the other for the comparison, so
    // equality means one object rather than two with like contents.
    EXPECT_EQ(access.resolve<Kestrune::UI::ConsoleSettingsBase>(), settings);
}

// Both senders must end at the same relay object, since it is the receiver named in all the
// disconnect calls below.
TEST_F(DependencyResolverTest, MessagesOfTheConnectorAndTheLocalSocketsGoToTheEngineThroughOneRelay)
{
    auto* connector = shared->child<UserInterface::CoreEngineConnector>();
    ASSERT_NE(connector, nullptr);
    using Kestrune::Engine::ConsoleMessageRelay;
    ConsoleMessageRelay* relay = root().consoleMessageRelay();
    ASSERT_NE(relay, nullptr);
    // The relay belongs to the engine thread, which is why the connection type matters when the
    // routes are put back.
    EXPECT_EQ(relay->thread(), root().engineThread());

    // Probed by taking each route down and putting it back as it was.
    using UserInterface::CoreEngineConnector;
    // disconnect() returns true only if a matching connection existed, and sender, signal,
    // receiver and slot must all match. It tests the route without sending a message to the
    // engine.
    EXPECT_TRUE(QObject::disconnect(connector, &CoreEngineConnector::consoleMessagePending, relay,
                                    &ConsoleMessageRelay::relayConsoleMessage));
    // The direct type has to be given. An automatic connection would queue the message to the
    // relay's thread if it was emitted in another one, and later tests of the suite would run with
    // different wiring.
    QObject::connect(connector, &CoreEngineConnector::consoleMessagePending, relay,
                     &ConsoleMessageRelay::relayConsoleMessage, Qt::DirectConnection);
    EXPECT_TRUE(QObject::disconnect(connector, &CoreEngineConnector::meterMessagePending, relay,
                                    &ConsoleMessageRelay::relayMeterMessage));
    QObject::connect(connector, &CoreEngineConnector::meterMessagePending, relay,
                     &ConsoleMessageRelay::relayMeterMessage, Qt::DirectConnection);
    using Kestrune::Core::LocalAudioSocketController;
    // The raw pointer does not keep the controller alive; it stays usable because the shared root
    // outlasts the test.
    LocalAudioSocketController* sockets = root().localAudioSocketController().get();
    EXPECT_TRUE(QObject::disconnect(sockets, &LocalAudioSocketController::consoleMessagePending, relay,
                                    &ConsoleMessageRelay::relayConsoleMessage));
    QObject::connect(sockets, &LocalAudioSocketController::consoleMessagePending, relay,
                     &ConsoleMessageRelay::relayConsoleMessage, Qt::DirectConnection);
}

// The observer must be one object however it is requested, and it must listen to three signals:
// one of the engine's information object and two that belong to the session.
TEST_F(DependencyResolverTest, TheSampleRateObserverIsWiredOnceToEngineAndSession)
{
    using Kestrune::Core::SampleRateObserver;
    auto* observer = root().resolve<SampleRateObserver>(owner());
    QObject otherParent;
    // The parent counts only when the object is first made. A later request under another parent
    // has to give the existing observer and leave its ownership alone.
    EXPECT_EQ(root().resolve<SampleRateObserver>(&otherParent), observer);
    EXPECT_EQ(owner()->findChildren<SampleRateObserver*>().size(), 1);
    // If the shared observer had been moved to this local object, it would be deleted at the end
    // of the test and the root would be left with a dangling pointer.
    EXPECT_TRUE(otherParent.children().isEmpty());

    KestruneCore::ISession* session = root().resolve<KestruneCore::IConsole>(nullptr)->session();
    IEngine* engine = root().resolve<IEngine>().get();
    EXPECT_TRUE(QObject::disconnect(engine->engineInfo(), &Kestrune::Core::EngineInfo::masterSampleRateChanged,
                                    observer, &SampleRateObserver::onSampleRateChanged));
    // No connection type is given, so Qt chooses at emission time: a direct call if the emitting
    // thread is the observer's own, otherwise a queued one.
    QObject::connect(engine->engineInfo(), &Kestrune::Core::EngineInfo::masterSampleRateChanged, observer,
                     &SampleRateObserver::onSampleRateChanged);
    EXPECT_TRUE(QObject::disconnect(session->samplerateSource(), &Kestrune::Core::ISamplerateSource::sampleRateChanged,
                                    observer, &SampleRateObserver::clearWarningStatus));
    QObject::connect(session->samplerateSource(), &Kestrune::Core::ISamplerateSource::sampleRateChanged, observer,
                     &SampleRateObserver::clearWarningStatus);
    EXPECT_TRUE(QObject::disconnect(session, &KestruneCore::ISession::syncSourceChanged, observer,
                                    &SampleRateObserver::clearWarningStatus));
    QObject::connect(session, &KestruneCore::ISession::syncSourceChanged, observer,
                     &SampleRateObserver::clearWarningStatus);

    // The end of a load clears the warning, its start leaves it; neither may fail.
    emit session->sessionLoadingStateChanged(true);
    // No expectation follows the two emissions; this part passes if the connected slots run
    // without crashing.
    emit session->sessionLoadingStateChanged(false);
}

// Covers two kinds of services: those requested with a parent, which must ignore a second parent,
// and those requested without one, which must give the same object twice.
TEST_F(DependencyResolverTest, CachedServicesAreBuiltOnceWhateverTheParent)
{
    QObject otherParent;
    // The order in which the two arguments are evaluated is not fixed, so either parent may be
    // asked first, and the result must be the same both ways.
    EXPECT_EQ(root().resolve<KestruneCore::IConsoleState>(&otherParent),
              root().resolve<KestruneCore::IConsoleState>(owner()));
    auto* solo = root().resolve<KestruneCore::ISoloController>(owner());
    EXPECT_EQ(root().resolve<KestruneCore::ISoloController>(&otherParent), solo);
    auto* headphones = root().resolve<KestruneCore::IHeadphoneController>(owner());
    EXPECT_EQ(root().resolve<KestruneCore::IHeadphoneController>(&otherParent), headphones);
    auto* console = root().resolve<KestruneCore::IConsole>(&otherParent);
    EXPECT_EQ(root().resolve<KestruneCore::IConsole>(owner()), console);
    auto* snapshotState = root().resolve<KestruneCore::SnapshotState>(owner());
    EXPECT_EQ(root().resolve<KestruneCore::SnapshotState>(&otherParent), snapshotState);
    EXPECT_EQ(snapshotState->parent(), owner());
    // Collects the outcome of all the requests above: had one of them built something under
    // otherParent, it would show up here as a child.
    EXPECT_TRUE(otherParent.children().isEmpty());

    // Both returned handles live until the comparison is over. Two separately built objects would
    // thus exist at the same time and could not share an address by chance.
    EXPECT_EQ(root().resolve<Kestrune::Core::IMeterStore>(), root().resolve<Kestrune::Core::IMeterStore>());
    EXPECT_EQ(root().resolve<KestruneCore::IMeterFactory>(), root().resolve<KestruneCore::IMeterFactory>());
    EXPECT_EQ(root().resolve<Kestrune::Core::IAutomixer>(), root().resolve<Kestrune::Core::IAutomixer>());
    EXPECT_EQ(root().resolve<Kestrune::Core::ISocketRegistry>(), root().resolve<Kestrune::Core::ISocketRegistry>());
    EXPECT_EQ(root().resolve<KestruneCore::IScopeManager>(), root().resolve<KestruneCore::IScopeManager>());
    EXPECT_EQ(root().resolve<KestruneCore::IGangManager>(), root().resolve<KestruneCore::IGangManager>());
    EXPECT_EQ(root().resolve<Kestrune::Core::IPresetManager>(), root().resolve<Kestrune::Core::IPresetManager>());
    EXPECT_EQ(root().resolve<Kestrune::Core::ISnapshotDataPreLoader>(),
              root().resolve<Kestrune::Core::ISnapshotDataPreLoader>());
}

// Three ways to a logger, by type, as default and as worksurface logger, must end at one object.
TEST_F(DependencyResolverTest, OneLoggerForEveryLoggerRequest)
{
    QObject otherParent;
    Common::ILogger* logger = root().resolve<Common::ILogger>(&otherParent);
    ASSERT_NE(logger, nullptr);
    EXPECT_NE(dynamic_cast<Common::SimpleLogger*>(logger), nullptr);
    EXPECT_EQ(root().defaultLogger().get(), logger);
    EXPECT_EQ(root().worksurfaceLogger().get(), logger);
    // The logger is also handed out through smart pointers. A QObject parent would be a second
    // owner that deletes it without regard to them.
    EXPECT_EQ(dynamic_cast<QObject*>(logger)->parent(), nullptr);
}

TEST_F(DependencyResolverTest, ConsoleSettingsAndServerConnectionManagerShareOneCount)
{
    const auto settings = root().resolve<Kestrune::Core::IConsoleSettings>();
    const auto connections = root().resolve<Kestrune::IServerConnectionManager>();
    ASSERT_NE(settings, nullptr);
    // The two interfaces may lie at different addresses within the object, so the settings pointer
    // is cast across before it is compared.
    EXPECT_EQ(dynamic_cast<Kestrune::IServerConnectionManager*>(settings.get()), connections.get());
    // owner_before is false in both directions only if the two pointers share a control block.
    // Equal addresses would not prove that: two separate counts over one object would delete it
    // twice.
    EXPECT_FALSE(settings.owner_before(connections) || connections.owner_before(settings));
}

TEST_F(DependencyResolverTest, EachPortScannerFactoryIsNewOverTheSamePorts)
{
    const auto first = root().resolve<Kestrune::Core::IPortScannerFactory>();
    const auto second = root().resolve<Kestrune::Core::IPortScannerFactory>();
    ASSERT_NE(first, nullptr);
    // Both factories are alive here, so different addresses mean two objects.
    EXPECT_NE(first, second);

    // Without local port configurations: the internal port's scanner, then the card slots'.
    const auto firstScanners = first->createPortScanners({});
    const auto secondScanners = second->createPortScanners({});
    // Ends the test before front() is called on an empty list, which would be undefined behaviour.
    ASSERT_FALSE(firstScanners.empty());
    ASSERT_EQ(firstScanners.size(), secondScanners.size());
    // Scanners report their port as IPort, so the internal port is cast to that interface to make
    // the pointers comparable.
    auto* internalPort = dynamic_cast<Kestrune::Core::IPort*>(root().resolve<Kestrune::Core::IInternalPort>().get());
    EXPECT_EQ(firstScanners.front()->portToScan(), internalPort);
    EXPECT_EQ(secondScanners.front()->portToScan(), internalPort);
}

// The card controller is the engine's, and the console scans both card slots.
TEST_F(DependencyResolverTest, TheConsoleScansTheCardSlotsOfTheEngineController)
{
    const auto controller = root().exoController();
    ASSERT_NE(controller, nullptr);
    // The controller starts up in the engine thread, and initialize() may return before that is
    // done. qWaitFor keeps this thread's events going while it polls.
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller->running(); }, ThreadEndMs));

    QStringList names;
    for (const auto& scanner : root().resolve<KestruneCore::IConsole>(nullptr)->consolePortScanners())
        names << scanner->portToScan()->name();
    // The collected names are printed on failure, which shows whether a slot is missing or just
    // named differently.
    EXPECT_TRUE(names.contains(QStringLiteral("EXO 1"))) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains(QStringLiteral("EXO 2"))) << names.join(", ").toStdString();
}

// A card plugged into the emulator of slot 1 reaches the controller in "EngineThread", which
// tells the engine: the engine sends its sync source again.
TEST(DependencyResolverCardTest, AnEmulatedCardReachesTheEngine)
{
    // A private root, because the plugged-in card stays connected and would change what tests on
    // the shared root find.
    InitialisedRoot root;
    ASSERT_TRUE(root.initialised);
    const auto emulation = root.root->exoEmulation();
    const auto controller = root.root->exoController();
    // The card is plugged in only once the controller runs, so the reaction below is that of a
    // running engine rather than a part of start-up.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->running(); }, ThreadEndMs));

    // Created after start-up, unlike in the boot test: the sync line is wanted as an answer to the
    // card, not as a leftover of initialisation.
    LogCapture log;
    const QString syncLine = QStringLiteral("Switch sync source to: Internal");
    // The emulator is driven in its own thread, not from the test's. The handle is captured by
    // value, so the closure does not depend on this stack frame. Index 0 is the slot named "EXO 1"
    // below.
    emulation->runInEmulationThread([emulation] {
        emulation->emulator(0)->connectExoCard(Quorvel::EXO::ExoCardType::LineIn);
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return log.messages().contains(syncLine); }, 20000))
        << log.messages().join("\n").toStdString();

    // The console's port of slot 1 shows the card.
    Kestrune::Core::IExoPort* slotOne = nullptr;
    // Picks the port by its name, so the test does not depend on the position of the card slots in
    // the scanner list.
    for (const auto& scanner : root.root->resolve<KestruneCore::IConsole>(nullptr)->consolePortScanners()) {
        if (scanner->portToScan()->name() == QStringLiteral("EXO 1"))
            slotOne = dynamic_cast<Kestrune::Core::IExoPort*>(scanner->portToScan());
    }
    ASSERT_NE(slotOne, nullptr);
    ASSERT_NE(slotOne->card(), nullptr);
    // The card object is there from the start, as asserted above, but its connected type may still
    // be on its way from the engine thread, hence the polling.
    EXPECT_TRUE(QTest::qWaitFor([&] { return slotOne->card()->connectedCard() == 21; }, 20000));
}

// The manager's thread decides where its timer fires, so a crossfade must step in the core thread
// even though it is requested from here.
TEST_F(DependencyResolverTest, TheCoreThreadHandsOutItsCrossfadeManager)
{
    const auto manager = root().coreResolver()->resolve<Kestrune::Core::ICrossfadeManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->thread(), root().coreThread());
}

// The created signal of every core factory reaches its observers, the scope manager first.
TEST_F(DependencyResolverTest, EveryCreatedSignalReachesItsObservers)
{
    using namespace KestruneCore;
    using UserInterface::CoreEngineConnector;
    // A private root, because the routes taken down in this test are not restored.
    InitialisedRoot fresh;
    ASSERT_TRUE(fresh.initialised);
    auto* connector = fresh.child<CoreEngineConnector>();
    auto* scopes = fresh.root->resolve<IScopeManager>().get();
    IEngine* engine = fresh.root->resolve<IEngine>().get();
    auto* channels = fresh.child<IChannelFactory>();
    auto* graphicEqualisers = fresh.child<IGraphicEqualiserFactory>();
    auto* matrixInputs = fresh.child<IMatrixInputFactory>();
    auto* effects = fresh.child<IEffectFactory>();
    auto* equalisers = fresh.child<Kestrune::Core::IEqualiserFactory>();
    auto* dynamics = fresh.child<IDynamicsFactory>();
    auto* bands = fresh.child<IEqualiserBandFactory>();
    auto* sends = fresh.child<IChannelBusSendFactory>();
    auto* inserts = fresh.child<IInsertFactory>();
    auto* inputs = fresh.child<IInputFactory>();
    auto* outputs = fresh.child<IOutputFactory>();
    auto* valvoras = fresh.child<IValvoraFactory>();
    auto* sessions = fresh.child<ISessionFactory>();
    auto* processors = fresh.child<IDynamicsProcessorFactory>();
    // child() is null for none and for several, so this loop proves that there is exactly one of
    // each listed object. It also ends the test before a null sender or receiver reaches
    // disconnect().
    for (QObject* made : std::initializer_list<QObject*>{connector, channels, graphicEqualisers, matrixInputs, effects,
                                                          equalisers, dynamics, bands, sends, inserts, inputs, outputs,
                                                          valvoras, sessions, processors})
        ASSERT_NE(made, nullptr);

    // A second console request builds no second graph.
    fresh.root->resolve<IConsole>(fresh.owner.get());
    // The check is made on the channel factory as a sample: a second graph under the same owner
    // would have brought a second one.
    EXPECT_EQ(fresh.owner->findChildren<IChannelFactory*>().size(), 1);

    // The session reaches the engine in "EngineThread", after the connector had it.
    ISession* session = fresh.root->resolve<IConsole>(nullptr)->session();
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The predicate has a side effect: it fails until the engine has connected the
            // session, and the first success removes that connection. It can therefore succeed
            // just once and must not be evaluated again afterwards.
            return QObject::disconnect(session, &ISession::syncSourceChanged,
                                       static_cast<Kestrune::Core::Engine*>(engine),
                                       &Kestrune::Core::Engine::switchToSyncSource);
        },
        ThreadEndMs));

    // Each route is probed by taking it down; the root is torn down right after.
    EXPECT_TRUE(QObject::disconnect(channels, &IChannelFactory::inputChannelCreated, scopes,
                                    &IScopeManager::registerInputChannel));
    EXPECT_TRUE(QObject::disconnect(channels, &IChannelFactory::busChannelCreated, scopes,
                                    &IScopeManager::registerBusChannel));
    EXPECT_TRUE(QObject::disconnect(channels, &IChannelFactory::controlGroupChannelCreated, scopes,
                                    &IScopeManager::registerControlGroupChannel));
    // This signal has a second receiver, the connector, checked further down. Naming the receiver
    // takes down this route only and leaves the other for its own check.
    EXPECT_TRUE(QObject::disconnect(graphicEqualisers, &IGraphicEqualiserFactory::graphicEqualiserCreated, scopes,
                                    &IScopeManager::registerGraphicEqualiser));
    EXPECT_TRUE(QObject::disconnect(matrixInputs, &IMatrixInputFactory::matrixInputCreated, scopes,
                                    &IScopeManager::registerMatrixInput));
    EXPECT_TRUE(QObject::disconnect(effects, &IEffectFactory::effectCreated, scopes, &IScopeManager::registerEffect));
    EXPECT_TRUE(QObject::disconnect(equalisers, &Kestrune::Core::IEqualiserFactory::equaliserCreated, connector,
                                    &CoreEngineConnector::connectEqualiserSignals));
    EXPECT_TRUE(QObject::disconnect(dynamics, &IDynamicsFactory::multibandDynamicsCreated, connector,
                                    &CoreEngineConnector::connectMultiBandDynamicsSignals));
    EXPECT_TRUE(QObject::disconnect(dynamics, &IDynamicsFactory::keyedDynamicsCreated, connector,
                                    &CoreEngineConnector::connectKeyedDynamicsSignals));
    EXPECT_TRUE(QObject::disconnect(bands, &IEqualiserBandFactory::equaliserBandCreated, connector,
                                    &CoreEngineConnector::connectEqualiserBandSignals));
    EXPECT_TRUE(QObject::disconnect(sends, &IChannelBusSendFactory::channelBusSendCreated, connector,
                                    &CoreEngineConnector::connectChannelBusSendSignals));
    EXPECT_TRUE(QObject::disconnect(inserts, &IInsertFactory::insertCreated, connector,
                                    &CoreEngineConnector::connectInsertSignals));
    EXPECT_TRUE(QObject::disconnect(graphicEqualisers, &IGraphicEqualiserFactory::graphicEqualiserCreated, connector,
                                    &CoreEngineConnector::connectGraphicEqualiserSignals));
    EXPECT_TRUE(QObject::disconnect(channels, &IChannelFactory::inputChannelCreated, connector,
                                    &CoreEngineConnector::connectInputChannelSignals));
    EXPECT_TRUE(QObject::disconnect(channels, &IChannelFactory::soloChannelCreated, connector,
                                    &CoreEngineConnector::connectSoloChannelSignals));
    // The last of six routes on the channel factory: input and bus channels go to two receivers
    // each, control groups and solo channels to one each, 2 + 2 + 1 + 1. After it the catch-all
    // disconnect at the end must find nothing.
    EXPECT_TRUE(QObject::disconnect(channels, &IChannelFactory::busChannelCreated, connector,
                                    &CoreEngineConnector::connectBusChannelSignals));
    EXPECT_TRUE(QObject::disconnect(inputs, &IInputFactory::inputCreated, connector,
                                    &CoreEngineConnector::connectInputSignals));
    EXPECT_TRUE(QObject::disconnect(outputs, &IOutputFactory::outputCreated, connector,
                                    &CoreEngineConnector::connectOutputSignals));
    EXPECT_TRUE(QObject::disconnect(valvoras, &IValvoraFactory::valvoraCreated, connector,
                                    &CoreEngineConnector::connectValvoraSignals));
    EXPECT_TRUE(QObject::disconnect(sessions, &ISessionFactory::sessionCreated, connector,
                                    &CoreEngineConnector::connectSessionSignals));
    // A created session goes to two places, the connector above and the engine here, and both
    // routes must exist.
    EXPECT_TRUE(QObject::disconnect(sessions, &ISessionFactory::sessionCreated, engine, &IEngine::registerSession));
    EXPECT_TRUE(QObject::disconnect(effects, &IEffectFactory::effectCreated, connector,
                                    &CoreEngineConnector::connectEffectSignals));
    EXPECT_TRUE(QObject::disconnect(matrixInputs, &IMatrixInputFactory::matrixInputCreated, connector,
                                    &CoreEngineConnector::connectMatrixInputSignals));
    EXPECT_TRUE(QObject::disconnect(processors, &IDynamicsProcessorFactory::dynamicsProcessorCreated, connector,
                                    &CoreEngineConnector::connectDynamicsProcessorSignals));

    // Control groups go to the scope manager only, solo channels to the connector only:
    // nothing else is left on the channel factory.
    EXPECT_FALSE(QObject::disconnect(channels, nullptr, nullptr, nullptr));
}

TEST(DependencyResolverBootTest, TheWarmBootFlagReachesTheEngineManager)
{
    // Both values run against a fresh root, so the second round shows that nothing of the first
    // one's choice is kept.
    for (bool warm : {false, true}) {
        SCOPED_TRACE(warm);
        // Has to exist before the root, since the boot lines are written while the root
        // initialises.
        LogCapture log;
        // A round with warm false passes {"mixdesk"}, one with warm true passes {"mixdesk",
        // "--warm-boot"}.
        InitialisedRoot root(warm ? QStringList{QStringLiteral("--warm-boot")} : QStringList{});
        ASSERT_TRUE(root.initialised);
        EXPECT_EQ(root.root->options().warmBoot(), warm);
        // Together with the next line this demands exactly one of the two messages: for warm true
        // the first is present and the second absent, for warm false the reverse.
        EXPECT_EQ(log.contains(QStringLiteral("EMS: Warm boot. Not initialising channels")), warm);
        EXPECT_EQ(log.contains(QStringLiteral("EMS: Cold boot. Initialising all channels")), !warm);
        EXPECT_TRUE(log.contains(QStringLiteral("Engine start...")));
    }
}

// Stops the graph by hand, looks at what is left and then lets the destructor run over it, which
// must find nothing more to stop.
TEST(DependencyResolverLifecycleTest, ShutdownTwiceThenTheDestructorStopsEveryThreadOnce)
{
    LogCapture log;
    auto root = std::make_unique<InitialisedRoot>();
    ASSERT_TRUE(root->initialised);
    DependencyResolver& resolver = *root->root;
    // These shared pointers keep the engine and the crossfade manager alive after the root lets go
    // of them, so their state can still be examined below.
    const std::shared_ptr<IEngine> engine = resolver.resolve<IEngine>();
    const auto crossfades = resolver.coreResolver()->resolve<Kestrune::Core::ICrossfadeManager>();
    auto* worker = dynamic_cast<QThread*>(resolver.resolve<Kestrune::Database::ISessionDatabase>(nullptr));
    ASSERT_NE(worker, nullptr);
    // Plain pointers, valid only until root->root.reset(), because the thread objects go with the
    // root.
    QThread* core = resolver.coreThread();
    QThread* engineThread = resolver.engineThread();

    // A recall in progress keeps the crossfade timer running in "CoreThread" until shut down.
    QMetaObject::invokeMethod(crossfades.get(), [&] { crossfades->snapshotLoadStarted(); }, Qt::BlockingQueuedConnection);

    resolver.shutdown();
    // The second call must cope with threads that are already stopping or have stopped.
    resolver.shutdown();
    // The test waits for the three threads itself. The destructor then finds them ended, which is
    // why none of the waiting lines may appear in the log.
    EXPECT_TRUE(core->wait(ThreadEndMs));
    EXPECT_TRUE(engineThread->wait(ThreadEndMs));
    EXPECT_TRUE(worker->wait(ThreadEndMs));
    // The engine stopped in its thread as that thread finished; the crossfades stopped there.
    EXPECT_EQ(engine->engineManager(), nullptr);
    // After shutdown the core resolver gives out null instead of a manager whose thread is gone.
    EXPECT_EQ(resolver.coreResolver()->resolve<Kestrune::Core::ICrossfadeManager>(), nullptr);
    // A timer can be stopped only in its own thread, so this shows that the manager was halted
    // before the core thread ended, with the recall still open.
    EXPECT_FALSE(dynamic_cast<Kestrune::Core::CrossfadeManager*>(crossfades.get())->isStepping());

    // Destroys the resolver alone; the parent object lives on until the last line of the test.
    root->root.reset();
    EXPECT_EQ(Kestrune::UI::SingletonResolver::instance().resolver(), nullptr);
    EXPECT_EQ(Kestrune::UI::SingletonResolver::instance().parent(), nullptr);
    // Threads that had ended get no waiting line; a plug-in thread never started gets none.
    for (const char* line : {"Waiting core thread to finish...", "Waiting engine thread to finish...",
                             "Waiting plugin thread to finish...", "Waiting session thread to finish..."})
        EXPECT_FALSE(log.contains(QString::fromLatin1(line))) << line;
    EXPECT_TRUE(log.contains(QStringLiteral("EMS: Desktop engine connection closed")));
    // The inner root is already null, so this skips shutdown(), flushes posted deletions and
    // deletes the owner.
    root.reset();
}

TEST(DependencyResolverLifecycleTest, TheDestructorWaitsForThreadsStillRunningInOrder)
{
    LogCapture log;
    auto root = std::make_unique<InitialisedRoot>();
    ASSERT_TRUE(root->initialised);
    // QPointer turns null when the object it watches is destroyed, so it can be read after the
    // root is gone, unlike a plain pointer.
    QPointer<QThread> core = root->root->coreThread();
    // shutdown() is not called first, so the destructor itself has to request the stop and wait.
    root->root.reset();

    // A thread may end between the stop request and the check; each line comes at most once,
    // core before engine before session, and never for the plug-in thread that never ran.
    const QStringList lines = log.messages(QtDebugMsg);
    const QStringList expected{QStringLiteral("Waiting core thread to finish..."),
                               QStringLiteral("Waiting engine thread to finish..."),
                               QStringLiteral("Waiting session thread to finish...")};
    // Starts below the first valid index, so that a line at position 0 still counts as coming
    // later.
    int previous = -1;
    for (const QString& line : expected) {
        EXPECT_LE(lines.count(line), 1) << line.toStdString();
        // A missing line gives -1 and leaves previous alone. With core missing, engine at 3 and
        // session at 5, the checks are 3 > -1 and 5 > 3; session at 2 would fail against 3.
        const int at = lines.indexOf(line);
        if (at >= 0) {
            EXPECT_GT(at, previous) << line.toStdString();
            previous = at;
        }
    }
    EXPECT_FALSE(lines.contains(QStringLiteral("Waiting plugin thread to finish...")));
    EXPECT_FALSE(log.contains(QStringLiteral("QThread: Destroyed while thread is still running")));
    // Every thread object went with the root.
    EXPECT_TRUE(core.isNull());
}

TEST(DependencyResolverLifecycleTest, AThreadStillInItsFinishingStepsIsWaitedFor)
{
    LogCapture log;
    // The root is only constructed, not initialised: its thread objects exist from then on, and
    // the test runs the plug-in thread by hand.
    auto root = std::make_unique<DependencyResolver>(programArguments(), nullptr);
    QThread* plugins = root->pluginThread();
    // The finished() handlers run in the ending thread, as the engine's stop does.
    const auto handled = std::make_shared<std::atomic<bool>>(false);
    // Tells the test that the finished() handler has begun, which makes the moment of destruction
    // repeatable instead of a matter of timing.
    QSemaphore finishing;
    // The thread object lives in the test's thread, so an automatic connection would queue the
    // handler there. The direct type runs it in the ending thread and so holds that thread up.
    QObject::connect(
        plugins, &QThread::finished, plugins,
        [handled, &finishing] {
            finishing.release();
            QThread::msleep(300);
            handled->store(true);
        },
        Qt::DirectConnection);
    plugins->start();
    plugins->quit();
    // From here on about 300 ms remain in which the handler sleeps and the flag is still false.
    finishing.acquire();
    // Qt already reports the thread as not running here.
    EXPECT_FALSE(plugins->isRunning());

    // Must block until the thread has really ended. A destructor that trusted isRunning() alone
    // would skip the wait and destroy the object during those 300 ms.
    root.reset();
    // The flag is set after the sleep, so it is true here only if the destructor waited for the
    // handler to end.
    EXPECT_TRUE(handled->load()) << "the root went while the thread still ran its finishing steps";
    EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Waiting plugin thread to finish...")));
    EXPECT_FALSE(log.contains(QStringLiteral("QThread: Destroyed while thread is still running")));
}

TEST(DependencyResolverLifecycleTest, AThreadThatWillNotStopIsLeftAlive)
{
    LogCapture log;
    auto root = std::make_unique<DependencyResolver>(programArguments(), nullptr);
    QThread* plugins = root->pluginThread();
    // The warning expected below quotes the object name, so the thread needs a known one.
    plugins->setObjectName(QStringLiteral("PluginThread"));
    QSemaphore release;
    QSemaphore busy;
    QObject worker;
    // Gives the thread an object to run work for. The object must have no parent, or Qt refuses to
    // move it.
    worker.moveToThread(plugins);
    plugins->start();
    // The worker belongs to another thread, so the call is queued to it. The function then blocks
    // on release and keeps the event loop from handling a request to quit.
    QMetaObject::invokeMethod(&worker, [&] {
        busy.release();
        release.acquire();
    });
    // Without this the root could go before the function has started, and the thread might still
    // end normally.
    busy.acquire();

    // The thread cannot end during this call, since only the test can release it. The destructor
    // therefore has to give up after a while and let go of the thread object instead of deleting
    // it.
    root.reset();
    EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Waiting plugin thread to finish...")));
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             QStringLiteral("DependencyResolver: thread \"PluginThread\" did not finish and is left running")));
    EXPECT_FALSE(log.contains(QStringLiteral("QThread: Destroyed while thread is still running")));

    // The thread object outlived the root; it ends once its work is done.
    release.release();
    // No quit() is sent here: the thread ends because the root's earlier request takes effect once
    // the blocked function returns.
    EXPECT_TRUE(plugins->wait(ThreadEndMs));
    // The root no longer owns the thread object, so the test deletes it, and only after the wait,
    // because a running QThread must not be destroyed.
    delete plugins;
}

// A failed engine start has to surface as false from initialize(), with no half-built console left
// and a root that can still be shut down.
TEST(DependencyResolverLifecycleTest, AnEngineThreadThatCannotStartFailsInitialisation)
{
    LogCapture log;
    // Declared outside the inner block so that it outlives the root and can be searched while the
    // root exists.
    QObject owner;
    {
        DependencyResolver root(programArguments(), &owner);
        // Below any stack the system allows: the thread is never created.
        root.engineThread()->setStackSize(1);
        EXPECT_FALSE(root.initialize(&owner, false, false));
        EXPECT_EQ(root.resolve<IEngine>(), nullptr);
        // The observer triggers the building of the console, so its absence shows that
        // initialisation stopped before that step.
        EXPECT_EQ(owner.findChildren<Kestrune::Core::SampleRateObserver*>().size(), 0);
        // Shutting down must also work when the engine thread never ran.
        root.shutdown();
    }
    bool critical = false;
    // Only the start of the message is compared, because the reason after the colon varies.
    for (const auto& entry : log.entries())
        critical = critical
            || (entry.type == QtCriticalMsg
                && entry.message.startsWith(QStringLiteral("DependencyResolver: the engine could not be started: ")));
    EXPECT_TRUE(critical);
    // Carries out deletions posted during the root's teardown while owner still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Without a core thread there is no crossfade manager: after the bounded wait for it (20 s)
// initialisation fails instead of handing an empty manager to the recalls.
TEST(DependencyResolverLifecycleTest, NoCrossfadeManagerFailsInitialisation)
{
    LogCapture log;
    QObject owner;
    {
        DependencyResolver root(programArguments(), &owner);
        // The same means as for the engine thread: a stack this small keeps the thread from being
        // created, so nothing can answer from the core thread.
        root.coreThread()->setStackSize(1);
        EXPECT_FALSE(root.initialize(&owner, false, false));
        // As with a failed engine start, the console's observer must not have been made.
        EXPECT_EQ(owner.findChildren<Kestrune::Core::SampleRateObserver*>().size(), 0);
        root.shutdown();
    }
    EXPECT_TRUE(log.contains(QtCriticalMsg, QStringLiteral("DependencyResolver: the crossfade manager could not be created")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DependencyResolverLifecycleTest, TheRootRegistersItselfWithTheApplicationObject)
{
    {
        // initialize() is not called, so the registration must already happen in the constructor.
        // The parent here is the application object rather than a local one.
        DependencyResolver root(programArguments(), QCoreApplication::instance());
        EXPECT_EQ(Kestrune::UI::SingletonResolver::instance().resolver(), &root);
        EXPECT_EQ(Kestrune::UI::SingletonResolver::instance().parent(), QCoreApplication::instance());
    }
    // The destructor must clear the entry, or later users of the singleton would reach a destroyed
    // root.
    EXPECT_EQ(Kestrune::UI::SingletonResolver::instance().resolver(), nullptr);
}

} // namespace
