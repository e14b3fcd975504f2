/*
 * Builds the objects of the running program, connects them and takes them down again. initialize
 * starts the core, session and engine threads and waits until the engine is up; after that the
 * resolve specialisations hand out services on request, asking each other for what they need and
 * mostly keeping the result in a member slot. The slots are filled without a lock, so requests
 * belong in the GUI thread; the engine and plug-in start-up routines get a prepared struct and
 * publish their results under a mutex. createSnapshotAndSessionManagers fills several slots in one
 * pass. waitForThreads must end the threads before the slots go.
 */
#include "app/DependencyResolver.h"

#include "app/ConsoleStatus.h"
#include "app/SessionStorageRepositories.h"
#include "common/NullLogger.h"
#include "common/SimpleLogger.h"
#include "core/console/BusFactory.h"
#include "core/console/BusMemberFactory.h"
#include "core/console/BusRepository.h"
#include "core/console/ChannelBusSendFactory.h"
#include "core/console/ChannelBusSendsAndMembersFactory.h"
#include "core/console/ChannelFactory.h"
#include "core/console/ChannelListFactory.h"
#include "core/console/ConsoleFactory.h"
#include "core/console/ConsoleLimitMonitor.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/ConsoleState.h"
#include "core/console/HeadphoneController.h"
#include "core/console/HardwarePlatform.h"
#include "core/console/IConsole.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/IMatrixInput.h"
#include "core/console/ISoloChannel.h"
#include "core/effects/IEffect.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiser.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IValvora.h"
#include "core/console/MatrixBusSendFactory.h"
#include "core/console/MatrixInputFactory.h"
#include "core/console/MatrixInputListFactory.h"
#include "core/console/MeterFactory.h"
#include "core/console/MeterStore.h"
#include "core/console/OscAddressBuilderFactory.h"
#include "core/console/SoloController.h"
#include "core/console/SpectrumAnalyzerFactory.h"
#include "core/effects/EffectFactory.h"
#include "core/effects/EffectListFactory.h"
#include "core/exo/ExoCardFactory.h"
#include "core/exo/ExoController.h"
#include "core/exo/ExoIODeviceFactory.h"
#include "core/exo/ExoLogger.h"
#include "core/exo/ExoPortFactory.h"
#include "core/exo/ExoSettings.h"
#include "core/gangs/GangControllerFactory.h"
#include "core/gangs/GangManager.h"
#include "core/io/AudioReceiverFactory.h"
#include "core/io/AudioSourceFactory.h"
#include "core/io/CardConfigurationFactory.h"
#include "core/io/CardFactory.h"
#include "core/io/CardStructureConformer.h"
#include "core/io/DeviceStructureConformer.h"
#include "core/io/ExoSocketFactory.h"
#include "core/io/IODeviceFactory.h"
#include "core/io/IOHardwareFactory.h"
#include "core/io/InternalPort.h"
#include "core/io/LocalAudioSocketController.h"
#include "core/io/LocalPortFactory.h"
#include "core/io/LocalSocketFactory.h"
#include "core/io/PortConfigurationFactory.h"
#include "core/io/PortDataLoader.h"
#include "core/io/PortScannerFactory.h"
#include "core/io/PortStructureConformer.h"
#include "core/io/SampleRateObserver.h"
#include "core/io/SamplerateSource.h"
#include "core/io/SignalGeneratorFactory.h"
#include "core/io/SocketConfigurationFactory.h"
#include "core/io/SocketInfoLoader.h"
#include "core/io/SocketRegistry.h"
#include "core/loading/DataLoaderGraph.h"
#include "core/loading/DataLoaderRepositories.h"
#include "core/loading/ISnapshotLoadObserver.h"
#include "core/session/ConsoleDataLoader.h"
#include "core/session/DefaultSessionDataProvider.h"
#include "core/session/DefaultSnapshotDataProvider.h"
#include "core/session/GpioController.h"
#include "core/session/MacroDataLoader.h"
#include "core/session/MacroManager.h"
#include "core/session/SessionDataLoader.h"
#include "core/session/SnapshotContextFactory.h"
#include "core/session/SnapshotCreator.h"
#include "core/session/SnapshotDataLoader.h"
#include "core/session/SnapshotDataProviderFactory.h"
#include "core/session/SnapshotManager.h"
#include "database/session/SqlMacroRepository.h"
#include "database/session/SqlSessionRepository.h"
#include "database/session/SqlSnapshotRepository.h"
#include "core/loading/ReceiverSocketDataLoader.h"
#include "core/loading/SenderSocketDataLoader.h"
#include "core/processing/Automixer.h"
#include "core/processing/DynamicsFactory.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "core/processing/EqualiserBandFactory.h"
#include "core/processing/EqualiserBandsFactory.h"
#include "core/processing/EqualiserFactory.h"
#include "core/processing/GraphicEqualiserFactory.h"
#include "core/processing/GraphicEqualiserModelFactory.h"
#include "core/processing/InputFactory.h"
#include "core/processing/InsertFactory.h"
#include "core/processing/OutputFactory.h"
#include "core/processing/PannerFactory.h"
#include "core/processing/PassbandFactory.h"
#include "core/processing/ValvoraFactory.h"
#include "core/session/DependencyResolver.h"
#include "core/session/ICrossfadeManager.h"
#include "core/session/ISession.h"
#include "core/session/MacroListFactory.h"
#include "core/session/PresetManager.h"
#include "core/session/ScopeFactory.h"
#include "core/session/ScopeManager.h"
#include "core/session/SessionFactory.h"
#include "core/session/SessionScopeDataLoader.h"
#include "core/session/SnapshotDataListFactory.h"
#include "core/session/SnapshotDataPreLoader.h"
#include "core/session/SnapshotFactory.h"
#include "core/session/SnapshotState.h"
#include "database/session/SqlChannelScopeRepository.h"
#include "database/session/SqlGangRepository.h"
#include "database/session/SqlPresetRepository.h"
#include "database/session/SqlScopeRepository.h"
#include "database/session/SqlSocketInfoRepository.h"
#include "database/snapshot/SqlReceiverSocketRepository.h"
#include "database/snapshot/SqlSenderSocketRepository.h"
#include "database/sqlite/ISessionFileManager.h"
#include "database/sqlite/IdentityProvider.h"
#include "database/sqlite/ReadOnlySessionFile.h"
#include "database/sqlite/SqlWorker.h"
#include "engine/connector/CoreEngineConnector.h"
#include "engine/connector/CoreEngineTypeConvertor.h"
#include "engine/manager/Engine.h"
#include "engine/manager/EngineInfo.h"
#include "engine/manager/EngineManager.h"
#include "engine/protocol/ConsoleMessageRelay.h"
#include "engine/protocol/EngineMessenger.h"
#include "ui/session/SessionManager.h"
#include "ui/SingletonResolver.h"
#include "ui/exo/ExoConnectionFactory.h"
#include "ui/exo/ExoEmulation.h"
#include "core/io/IExoPort.h"
#include "core/io/IPortScanner.h"
#include "core/session/ISnapshotManager.h"
#include "database/session/SqlBankRepository.h"
#include "database/session/SqlPluginDataRepository.h"
#include "database/session/SqlUiChannelRepository.h"
#include "plugins/ChannelController.h"
#include "plugins/ConsolePropertyController.h"
#include "plugins/GraphicEQController.h"
#include "plugins/MatrixController.h"
#include "plugins/MeterController.h"
#include "plugins/PluginManager.h"
#include "plugins/SnapshotController.h"
#include "plugins/ui/PluginManager.h"
#include "ui/exo/ExoCard.h"
#include "ui/exo/ExoController.h"
#include "ui/io/AudioReceiver.h"
#include "ui/io/AudioReceiverFactory.h"
#include "ui/io/AudioSourceFactory.h"
#include "ui/io/CardFactory.h"
#include "ui/io/CardModelFactory.h"
#include "ui/io/HeadphonesFactory.h"
#include "ui/io/IODeviceFactory.h"
#include "ui/io/IODeviceModelFactory.h"
#include "ui/io/IOModel.h"
#include "ui/io/IOModelFactory.h"
#include "ui/io/Port.h"
#include "ui/io/PortFactory.h"
#include "ui/io/PortModel.h"
#include "ui/io/PortModelFactory.h"
#include "ui/io/SocketFactory.h"
#include "ui/io/SocketStore.h"
#include "ui/layout/BankManager.h"
#include "ui/layout/ChannelAssigner.h"
#include "ui/layout/ChannelBankFactory.h"
#include "ui/layout/Console.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/layout/ConsoleBanksFactory.h"
#include "ui/layout/ConsoleFactory.h"
#include "ui/layout/LayoutController.h"
#include "ui/layout/UiChannelDataProvider.h"
#include "ui/layout/UiSharedViewState.h"
#include "ui/presets/OrderedPresetGroupModel.h"
#include "ui/presets/PresetGroupsModel.h"
#include "ui/presets/PresetManager.h"
#include "ui/routing/RoutingManager.h"
#include "ui/scopes/ChannelScopeFactory.h"
#include "ui/scopes/GlobalScopeFactory.h"
#include "ui/session/MacroModelFactory.h"
#include "ui/session/Session.h"
#include "ui/session/SessionFactory.h"
#include "ui/session/SnapshotDetailFactory.h"
#include "ui/session/SnapshotFactory.h"
#include "ui/session/SnapshotModelFactory.h"
#include "ui/settings/DesktopSettings.h"
#include "ui/strip/ChannelBusSendFactory.h"
#include "ui/strip/ChannelBusSendsFactory.h"
#include "ui/strip/ChannelFactory.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/ChannelListFactory.h"
#include "ui/strip/DynamicsFactory.h"
#include "ui/strip/DynamicsProcessorFactory.h"
#include "ui/strip/EffectFactory.h"
#include "ui/strip/EffectModelFactory.h"
#include "ui/strip/EqualiserBandFactory.h"
#include "ui/strip/EqualiserBandsFactory.h"
#include "ui/strip/EqualiserFactory.h"
#include "ui/strip/GangManager.h"
#include "ui/strip/GpioController.h"
#include "ui/session/UserActions.h"
#include "ui/strip/GraphicEqItemFactory.h"
#include "ui/strip/GraphicEqModelFactory.h"
#include "ui/strip/GroupMemberFactory.h"
#include "ui/strip/GroupMembersModelFactory.h"
#include "ui/strip/InputFactory.h"
#include "ui/strip/InsertFactory.h"
#include "ui/strip/MatrixBusSendFactory.h"
#include "ui/strip/MatrixBusSendModelFactory.h"
#include "ui/strip/MatrixInputFactory.h"
#include "ui/strip/MatrixInputModelFactory.h"
#include "ui/strip/MeterFactory.h"
#include "ui/strip/OutputFactory.h"
#include "ui/strip/PanFactory.h"
#include "ui/strip/PassbandFactory.h"
#include "ui/strip/SoloChannel.h"
#include "ui/strip/SpectrumAnalyzerFactory.h"
#include "ui/strip/UiChannelResolver.h"
#include "ui/strip/ValvoraFactory.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QWaitCondition>

#include <exception>
#include <type_traits>
#include <utility>

namespace {

using Kestrune::Core::IEngine;

// Objects that must be deleted in their own thread's event loop.
void deleteLater(QObject* object)
{
    // QObject::deleteLater may be called from any thread; the deletion itself runs when control
    // returns to the event loop of the thread the object lives in.
    object->deleteLater();
}

// Passed as the deleter of a shared_ptr, as &deleteObjectLater<T>. Whichever thread drops the last
// reference, the object is handed to its own event loop instead of being deleted on the spot.
template<typename T>
void deleteObjectLater(T* object)
{
    deleteLater(object);
}

// Keeps an object that is no QObject alive for as long as its Qt parent, so that every
// factory the core wiring makes as a child goes with the application object.
template<typename T>
class ChildHolder : public QObject
{
public:
    // Takes over the object and hangs the holder under the parent. When Qt deletes the parent's
    // children the holder goes, and its unique_ptr deletes the object with it.
    ChildHolder(std::unique_ptr<T> object, QObject* parent)
        : QObject(parent)
        , m_object(std::move(object))
    {
    }

private:
    std::unique_ptr<T> m_object;
};

// A factory of the core wiring that belongs to the parent.
template<typename T, typename... Args>
T* makeChild(QObject* parent, Args&&... args)
{
    // Types derived from QObject take the parent as their last constructor argument, so
    // makeChild<InputFactory>(parent, meterFactory) runs new InputFactory(meterFactory, parent). A
    // new QObject type made this way must keep that argument order. Other types get their
    // arguments alone and are tied to the parent through a holder.
    if constexpr (std::is_base_of_v<QObject, T>) {
        return new T(std::forward<Args>(args)..., parent);
    } else {
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        // Moving the unique_ptr leaves the object where it is, so the pointer taken here stays
        // good for as long as the holder lives. With a null parent nothing would delete the
        // holder.
        T* plain = object.get();
        new ChildHolder<T>(std::move(object), parent);
        return plain;
    }
}

QObject* applicationObject()
{
    // Parent for services whose resolve takes no parent of its own. It is null until a
    // QCoreApplication exists, and an object made under a null parent would have no owner.
    return QCoreApplication::instance();
}

} // namespace

// Creates the three thread objects without starting them; initialize and the plug-in host's
// resolve do that. The functions given to provide capture this, so they may be called only while
// the resolver is alive.
DependencyResolver::DependencyResolver(const QStringList& arguments, QObject* parent)
    : m_coreResolver(std::make_unique<Kestrune::Core::DependencyResolver>())
    , m_engineThread(std::make_unique<QThread>())
    , m_pluginThread(std::make_unique<QThread>())
    , m_coreThread(std::make_unique<QThread>())
    , m_options(arguments)
{
    auto& access = Kestrune::UI::SingletonResolver::instance();
    access.registerResolver(this, parent);
    access.provide<Kestrune::UI::ConsoleStatus>(
        [this](QObject* owner) { return resolve<Kestrune::UI::ConsoleStatus>(owner); });
    // The notifications list of the scene reads the layout settings this way.
    access.provide<Kestrune::UI::IConsoleSettings>(
        [this](QObject* owner) { return resolve<Kestrune::UI::IConsoleSettings>(owner); });
    access.provide<Kestrune::UI::ConsoleSettingsBase>(
        [this](QObject* owner) { return resolve<Kestrune::UI::ConsoleSettingsBase>(owner); });
    // The scene's plug-in list lives below this layer and reaches the host only this way.
    access.provide<Kestrune::UI::IPluginManager>(
        [this](QObject* owner) { return resolve<Kestrune::UI::IPluginManager>(owner); });
}

// Order matters: the public access point is emptied, the threads are ended, and only then may the
// members go. What belongs to an engine or core thread that could not be ended is kept alive,
// since it may still be in use there.
DependencyResolver::~DependencyResolver()
{
    // Objects that outlive the root find none from here on.
    Kestrune::UI::SingletonResolver::instance().registerResolver(nullptr, nullptr);

    waitForThreads();

    // The objects of a thread that still runs are its own to destroy; they stay alive.
    if (!m_engineFinished) {
        // Moving the slot into a shared_ptr on the heap that nothing deletes keeps the reference
        // count above zero, so the object's destructor does not run while its thread may be inside
        // it. The slots themselves are null afterwards.
        new std::shared_ptr<Kestrune::Core::IEngine>(std::move(m_engine));
        new std::shared_ptr<Kestrune::Engine::ConsoleMessageRelay>(std::move(m_consoleMessageRelay));
        new std::shared_ptr<Kestrune::Core::ExoController>(std::move(m_exoController));
        new std::shared_ptr<Kestrune::UI::ExoEmulation>(std::move(m_exoEmulation));
    }
    // The unique_ptr lets go without deleting: the core resolver lives in the core thread, which
    // is still running in this case.
    if (!m_coreFinished)
        m_coreResolver.release();
    // The slots go now, backwards, then the thread objects, then the core resolver.
}

// Ends the threads in two steps: all are asked to stop first, so they wind down side by side, and
// then each is waited for in turn. The results for the core and engine threads are kept, because
// the destructor decides by them which objects may be destroyed.
void DependencyResolver::waitForThreads()
{
    if (m_threadsWaitedFor)
        return;
    // Set before the waiting, so that the destructor passes straight through when the wait was
    // already done by an earlier call.
    m_threadsWaitedFor = true;
    requestStop();
    m_coreFinished = waitForThread(m_coreThread, "Waiting core thread to finish...", CoreThreadWaitMs);
    m_engineFinished = waitForThread(m_engineThread, "Waiting engine thread to finish...", EngineThreadWaitMs);
    waitForThread(m_pluginThread, "Waiting plugin thread to finish...", PluginThreadWaitMs);

    // Asked as in waitForThread: a worker in its finishing steps is still waited for.
    if (m_sqlWorker && !m_sqlWorker->wait(0)) {
        qDebug("Waiting session thread to finish...");
        // Statements still queued must reach the file: the worker is never cut off.
        unsigned long waitMs = Kestrune::Database::SqlWorker::QuitLockWaitMs + SessionThreadWaitMs;
        // There is no last attempt: the loop ends only when the worker has finished. The first
        // round allows QuitLockWaitMs on top of SessionThreadWaitMs, the later ones
        // SessionThreadWaitMs alone, each with one warning before it.
        while (!m_sqlWorker->wait(waitMs)) {
            waitMs = SessionThreadWaitMs;
            qWarning("DependencyResolver: the session thread is still writing, waiting on");
        }
    }
}

// Returns true when the thread has ended or was never started, since QThread::wait answers true
// for both. Otherwise it waits up to twice waitMs, so a limit of 3000 would allow 6000 ms in all,
// and on failure it gives the thread object up: the caller's unique_ptr is then null.
bool DependencyResolver::waitForThread(std::unique_ptr<QThread>& thread, const char* waitingLine,
                                       unsigned long waitMs)
{
    // A thread in its finishing steps (its finished() handlers still running) reports itself as
    // not running, though its objects are still in use: only wait() tells that it has ended.
    if (thread->wait(0))
        return true;
    qDebug("%s", waitingLine);
    if (thread->wait(waitMs) || thread->wait(waitMs))
        return true;
    // Destroying a running thread aborts the program; leaving it alive lets it end on its own.
    qWarning("DependencyResolver: thread \"%s\" did not finish and is left running",
             qPrintable(thread->objectName()));
    // A unique_ptr that still held the thread would destroy a running QThread when it goes.
    // requestStop tests for the null pointer left here.
    thread.release();
    return false;
}

// Only asks and does not wait for the threads. quit ends a thread's event loop when control next
// returns to it, so a thread busy in a long call goes on until that call is done. The session
// worker has its own stop and is asked only while it runs.
void DependencyResolver::requestStop()
{
    // A thread left running after its waits is no longer the resolver's to ask.
    for (QThread* thread : {m_coreThread.get(), m_engineThread.get(), m_pluginThread.get()}) {
        if (thread)
            thread->quit();
    }
    if (m_sqlWorker && m_sqlWorker->isRunning())
        m_sqlWorker->stop();
}

// Lets the owner start the ending early, without waiting; waitForThreads repeats the request and
// then does the waiting.
void DependencyResolver::shutdown()
{
    requestStop();
}

// Brings the program's services up in dependency order and blocks until the engine has started or
// failed. False means the engine or the crossfade manager is missing; threads already started keep
// running then and are ended by waitForThreads. On success the core console exists too, made by
// the last resolve.
bool DependencyResolver::initialize(QObject* parent, bool developerMode, bool cleanStart)
{
    // Comes first, because the settings are built on the console status, and the console state and
    // engine start-up below need the settings.
    m_consoleStatus = new Kestrune::UI::ConsoleStatus(developerMode, parent);

    m_samplerateSource = std::make_shared<Kestrune::Core::SamplerateSource>();

    // Must stand before the first request for the core console: createCoreConsoleFactory connects
    // the connector to the signals of the new factories.
    auto* convertor = new UserInterface::CoreEngineTypeConvertor(parent);
    m_coreEngineConnector = new UserInterface::CoreEngineConnector(convertor, parent);

    m_coreThread->setObjectName(QStringLiteral("CoreThread"));
    // Moved before the thread starts. started and finished are emitted in the core thread itself,
    // so with the receiver living there the automatic connections run start and shutdown directly
    // in that thread. moveToThread demands an object without a parent.
    m_coreResolver->moveToThread(m_coreThread.get());
    QObject::connect(m_coreThread.get(), &QThread::started, m_coreResolver.get(), &Kestrune::DependencyResolver::start,
                     Qt::AutoConnection);
    QObject::connect(m_coreThread.get(), &QThread::finished, m_coreResolver.get(),
                     &Kestrune::DependencyResolver::shutdown, Qt::AutoConnection);
    m_coreThread->start(QThread::InheritPriority);

    // Before any chosen session file is read into a private copy again.
    Kestrune::Database::ReadOnlySessionFile::removeLeftoverCopies();
    // The worker is a thread object owned through a shared_ptr, which is also given to others
    // through setActionTransactions. It has to be in its slot before the resolves below, as the
    // scope manager asks for two repositories and those take m_sqlWorker through ISessionDatabase.
    m_sqlWorker = std::shared_ptr<Kestrune::Database::SqlWorker>(new Kestrune::Database::SqlWorker(cleanStart),
                                                                 &deleteObjectLater<Kestrune::Database::SqlWorker>);
    m_sqlWorker->setObjectName(QStringLiteral("DatabaseThread"));
    m_sqlWorker->start(QThread::InheritPriority);
    // A show of hundreds of snapshots takes a while to check: it is checked while the rest
    // of the program and its window start, and opened as soon as the session load asks.
    m_sqlWorker->checkWorkingFileAhead();

    // Made before everything that is handed it: the exo socket factory below, the engine and,
    // later, the local socket factory all use this one object.
    m_localAudioSocketController = std::shared_ptr<Kestrune::Core::LocalAudioSocketController>(
        new Kestrune::Core::LocalAudioSocketController, &deleteObjectLater<Kestrune::Core::LocalAudioSocketController>);

    // The card factories and what they need; the engine-thread bring-up keeps them alive.
    auto* consoleState = resolve<KestruneCore::IConsoleState>(parent);
    auto meterFactory = resolve<KestruneCore::IMeterFactory>();
    auto socketRegistry = resolve<Kestrune::Core::ISocketRegistry>();
    auto scopeManager = resolve<KestruneCore::IScopeManager>();
    auto exoSocketFactory = std::make_shared<Kestrune::Core::ExoSocketFactory>(
        consoleState, m_localAudioSocketController, meterFactory, socketRegistry, scopeManager);

    // Everything taken from the catalogue for the engine thread is resolved here, in the calling
    // thread, because resolve fills its slots without a lock. startEngineStack itself calls no
    // resolve.
    EngineStartup startup;
    startup.meterStore = resolve<Kestrune::Core::IMeterStore>();
    startup.consoleSettings = resolve<Kestrune::Core::IConsoleSettings>();
    startup.portFactory = std::make_shared<Kestrune::Core::ExoPortFactory>(startup.consoleSettings, exoSocketFactory);
    startup.automixer = resolve<Kestrune::Core::IAutomixer>();
    startup.portDataLoader = resolve<Kestrune::Core::IPortDataLoader>();
    startup.socketInfoRepository = resolve<Kestrune::Core::ISocketInfoRepository>();
    startup.cardFactory = std::make_shared<Kestrune::Core::ExoCardFactory>();
    startup.ioDeviceFactory = std::make_shared<Kestrune::Core::ExoIODeviceFactory>();

    // Both live on this stack frame and are lent to the engine thread by pointer. The frame may go
    // only after the bring-up has published a result or its thread has stopped, which is what the
    // loop below waits for.
    QWaitCondition engineStarted;
    QMutex engineMutex;
    startup.started = &engineStarted;
    startup.mutex = &engineMutex;
    // The thread object lives in the calling thread, so an automatic connection would queue the
    // lambda back here; a direct one runs it in the new thread. The lambda copies startup and so
    // holds references to its services.
    QObject::connect(
        m_engineThread.get(), &QThread::started, m_engineThread.get(),
        [this, startup]() { startEngineStack(startup); }, Qt::DirectConnection);
    m_engineThread->setObjectName(QStringLiteral("EngineThread"));
    m_engineThread->start(QThread::InheritPriority);

    // The bring-up stores the engine, starts it and wakes us while holding this mutex, so the
    // slot is read here only once the engine is complete, and the wait condition is not
    // touched again after the bring-up lets go of the mutex.
    QMutexLocker locker(&engineMutex);
    // The slots are tested with the mutex held, and again after every wake, as a wait may return
    // without cause or at the end of a slice. The slices also give the check below its turn: a
    // thread that died silently would otherwise be waited for without end.
    while (!m_engine && !m_engineStartFailed) {
        // A thread that could not be created, or that ended without an engine, never wakes us.
        if (!m_engineThread->isRunning()) {
            m_engineStartFailed = true;
            m_engineStartError = QStringLiteral("the engine thread is not running");
            qCritical("DependencyResolver: the engine could not be started: %s", qPrintable(m_engineStartError));
            break;
        }
        engineStarted.wait(&engineMutex, EngineWaitSliceMs);
    }
    if (m_engineStartFailed)
        return false;

    // Recalls cannot run without the crossfade manager of the core thread.
    if (!m_coreResolver->resolve<Kestrune::Core::ICrossfadeManager>()) {
        qCritical("DependencyResolver: the crossfade manager could not be created");
        return false;
    }

    // Console and meter messages cross into the engine thread by value.
    qRegisterMetaType<EMS::ConsoleMessage>("EMS::ConsoleMessage");
    qRegisterMetaType<EMS::MeterMessageType>("EMS::MeterMessageType");
    IEngine* engine = m_engine.get();
    // finished is emitted by the ending thread before its objects are gone, and the engine was
    // made in that thread, so stopEngine runs there.
    QObject::connect(m_engineThread.get(), &QThread::finished, engine, &IEngine::stopEngine, Qt::AutoConnection);
    // Both senders feed one relay, which crosses into the engine thread once per batch
    // rather than once per message and keeps the order in which the messages were emitted.
    const std::weak_ptr<IEngine> target = m_engine;
    // The relay holds the engine weakly, so it does not keep it alive, and a message that arrives
    // after the engine has gone is dropped.
    m_consoleMessageRelay = std::make_shared<Kestrune::Engine::ConsoleMessageRelay>(
        [target](const EMS::ConsoleMessage& message) {
            // The locked pointer keeps the engine alive for the length of the call, even if the
            // slot is cleared meanwhile.
            if (const std::shared_ptr<IEngine> receiver = target.lock())
                receiver->processConsoleMessage(message);
        },
        [target](EMS::MeterMessageType type, float value) {
            if (const std::shared_ptr<IEngine> receiver = target.lock())
                receiver->processMeterMessage(type, value);
        });
    m_consoleMessageRelay->moveToThread(m_engineThread.get());
    using Kestrune::Engine::ConsoleMessageRelay;
    ConsoleMessageRelay* relay = m_consoleMessageRelay.get();
    // Direct, although the relay lives in another thread: the relay slot runs in the sender's
    // thread and does the crossing itself. An automatic connection would queue every message on
    // its own and undo the batching.
    QObject::connect(m_localAudioSocketController.get(), &Kestrune::Core::LocalAudioSocketController::consoleMessagePending,
                     relay, &ConsoleMessageRelay::relayConsoleMessage, Qt::DirectConnection);
    QObject::connect(m_coreEngineConnector, &UserInterface::CoreEngineConnector::consoleMessagePending, relay,
                     &ConsoleMessageRelay::relayConsoleMessage, Qt::DirectConnection);
    QObject::connect(m_coreEngineConnector, &UserInterface::CoreEngineConnector::meterMessagePending, relay,
                     &ConsoleMessageRelay::relayMeterMessage, Qt::DirectConnection);

    // Holds the calling thread for EngineSettleMs before the observer below builds the core
    // console and, with it, the connections to the engine.
    QThread::msleep(EngineSettleMs);

    // Asked for its effects: the observer needs the session, so this builds the core console
    // factory and the core console. After a successful initialize m_console is therefore set.
    resolve<Kestrune::Core::SampleRateObserver>(parent);
    return true;
}

// Runs in the engine thread, so the QObjects made here live there. It builds from the inside out,
// logger and messenger first, the engine last, and reports either a started engine or a failure;
// the caller waits for one of the two.
void DependencyResolver::startEngineStack(const EngineStartup& startup)
{
    try {
        auto engineLogger = std::make_shared<Common::NullLogger>();
        auto messenger = std::make_shared<EMS::EngineMessenger>(m_options.warmBoot(), engineLogger);
        auto exoLogger = std::make_shared<Kestrune::Core::ExoLogger>(startup.consoleSettings);
        auto exoSettings = std::make_shared<Kestrune::Core::ExoSettings>(startup.consoleSettings);
        auto ioHardwareFactory = std::make_shared<Kestrune::Core::IOHardwareFactory>();
        // Three conformers nest: the port conformer holds the device conformer, which holds the
        // card conformer. The card and port levels share the socket info repository.
        auto cardConformer =
            std::make_shared<Kestrune::Core::CardStructureConformer>(startup.socketInfoRepository, startup.cardFactory);
        auto deviceConformer =
            std::make_shared<Kestrune::Core::DeviceStructureConformer>(cardConformer, startup.ioDeviceFactory);
        auto portConformer =
            std::make_shared<Kestrune::Core::PortStructureConformer>(startup.socketInfoRepository, deviceConformer);

        auto emulation = std::make_shared<Kestrune::UI::ExoEmulation>(exoLogger);
        {
            // The slot belongs to the resolver and is read by another thread, so it is written
            // under the mutex; the lock covers the assignment alone.
            QMutexLocker locker(startup.mutex);
            m_exoEmulation = emulation;
        }
        auto connectionFactory = std::make_shared<Kestrune::UI::ExoConnectionFactory>(messenger, emulation);
        auto controller = std::make_shared<Kestrune::Core::ExoController>(
            exoSettings, exoLogger, connectionFactory, startup.automixer, startup.portFactory, ioHardwareFactory,
            m_samplerateSource, startup.portDataLoader, portConformer, startup.meterStore);
        {
            QMutexLocker locker(startup.mutex);
            m_exoController = controller;
        }

        // Deleted by the engine thread's own event loop.
        std::shared_ptr<EMS::EngineManager> engineManager(
            new EMS::EngineManager(m_options.warmBoot(), engineLogger, startup.consoleSettings, controller, messenger),
            &deleteObjectLater<EMS::EngineManager>);
        auto engine = std::make_shared<Kestrune::Core::Engine>(engineManager, startup.meterStore, controller,
                                                               m_localAudioSocketController);

        // If start() throws, unwinding releases this lock before a handler runs.
        // publishEngineFailure can then lock the same mutex, which is not recursive.
        QMutexLocker locker(startup.mutex);
        m_engine = engine;
        engine->start();
        startup.started->wakeAll();
    } catch (const std::exception& failure) {
        // No exception may leave the thread's start routine, as nothing above it would catch it
        // and the program would end. Each handler turns the failure into a published result, so
        // the waiting caller is woken in this case too.
        publishEngineFailure(startup, QString::fromLocal8Bit(failure.what()));
    } catch (...) {
        publishEngineFailure(startup, QStringLiteral("unknown failure"));
    }
}

// Counterpart of the success path: the state is changed and the waiter woken while the mutex is
// held, so the wake cannot fall between the caller's test and its wait.
void DependencyResolver::publishEngineFailure(const EngineStartup& startup, const QString& reason)
{
    QMutexLocker locker(startup.mutex);
    // start() may have thrown after the engine was put into its slot; clearing it leaves no
    // half-started engine for resolve to hand out.
    m_engine.reset();
    m_engineStartFailed = true;
    m_engineStartError = reason;
    qCritical("DependencyResolver: the engine could not be started: %s", qPrintable(reason));
    startup.started->wakeAll();
}

template<>
Kestrune::Core::SampleRateObserver* DependencyResolver::resolve<Kestrune::Core::SampleRateObserver>(QObject* parent)
{
    if (m_sampleRateObserver)
        return m_sampleRateObserver;

    using Kestrune::Core::SampleRateObserver;
    m_sampleRateObserver =
        new SampleRateObserver(SampleRateObserverStartDelayMs, SampleRateObserverIntervalMs, parent);
    // Needs a started engine, whose engineInfo() is used below; initialize therefore asks for the
    // observer last.
    const std::shared_ptr<IEngine> engine = m_engine;
    resolve<KestruneCore::IConsole>(parent);

    KestruneCore::ISession* session = m_console->session();
    // One signal feeds the observer, the engine's master sample rate. The other three clear its
    // warning: a changed source rate, a changed sync source and a finished session load.
    QObject::connect(engine->engineInfo(), &Kestrune::Core::EngineInfo::masterSampleRateChanged, m_sampleRateObserver,
                     &SampleRateObserver::onSampleRateChanged);
    QObject::connect(session->samplerateSource(), &Kestrune::Core::ISamplerateSource::sampleRateChanged,
                     m_sampleRateObserver, &SampleRateObserver::clearWarningStatus);
    QObject::connect(session, &KestruneCore::ISession::syncSourceChanged, m_sampleRateObserver,
                     &SampleRateObserver::clearWarningStatus);
    // The slot is filled once; the session may outlive the root at exit, so the handler
    // holds the observer itself, guarded.
    QObject::connect(
        session, &KestruneCore::ISession::sessionLoadingStateChanged, session,
        [observer = QPointer<SampleRateObserver>(m_sampleRateObserver)](bool loading) {
            // loading is false when a load has ended. The guarded pointer is null once the
            // observer has been deleted, and the call is then skipped.
            if (!loading && observer)
                observer->clearWarningStatus();
        },
        Qt::DirectConnection);
    return m_sampleRateObserver;
}

// Builds the core factories from the leaves up, each handed the ones it calls, and connects their
// creation signals before returning, so no console has been made yet and no object is missed. None
// of the services resolved here asks for IConsole; one that did would recurse, as m_console is
// still empty at this point.
KestruneCore::ConsoleFactory* DependencyResolver::createCoreConsoleFactory(QObject* parent)
{
    using namespace KestruneCore;
    namespace Core = Kestrune::Core;

    // Resolved services.
    const std::shared_ptr<IMeterFactory> meterFactory = resolve<IMeterFactory>();
    const std::shared_ptr<Core::IConsoleSettings> settings = resolve<Core::IConsoleSettings>();
    // This request reaches far: port scanner factory, local device factory, card factory, local
    // socket factory, and that last one asks the engine for its socket controller. The engine must
    // therefore be in its slot before a console is requested.
    const std::shared_ptr<Core::IPortScannerFactory> portScannerFactory = resolve<Core::IPortScannerFactory>();
    ISoloController* soloController = resolve<ISoloController>(parent);
    const std::shared_ptr<IScopeManager> scopeManager = resolve<IScopeManager>();
    IConsoleState* consoleState = resolve<IConsoleState>(parent);
    const std::shared_ptr<Core::ILocalSocketFactory> localSocketFactory = resolve<Core::ILocalSocketFactory>();

    // The factory graph.
    const std::shared_ptr<IScopeFactory> scopeFactory = std::make_shared<ScopeFactory>();
    const std::shared_ptr<IGangControllerFactory> gangControllerFactory = std::make_shared<GangControllerFactory>();
    // One bus repository for the whole graph. The factories for buses, channel lists, bus sends
    // and matrix inputs all receive it and so work on the same set of buses.
    const std::shared_ptr<IBusRepository> busRepository = std::make_shared<BusRepository>();
    IOscAddressBuilderFactory* oscAddressBuilderFactory = makeChild<OscAddressBuilderFactory>(parent, settings);
    const std::shared_ptr<ISocketConfigurationFactory> socketConfigurationFactory =
        std::make_shared<SocketConfigurationFactory>();
    const std::shared_ptr<Core::ICardConfigurationFactory> cardConfigurationFactory =
        std::make_shared<Core::CardConfigurationFactory>(socketConfigurationFactory);
    const std::shared_ptr<Core::IPortConfigurationFactory> portConfigurationFactory =
        std::make_shared<Core::PortConfigurationFactory>(cardConfigurationFactory);
    IAudioReceiverFactory* audioReceiverFactory = makeChild<AudioReceiverFactory>(parent, localSocketFactory);
    const std::shared_ptr<Core::IAudioSourceFactory> audioSourceFactory =
        std::make_shared<Core::AudioSourceFactory>(localSocketFactory);
    IInputFactory* inputFactory = makeChild<InputFactory>(parent, meterFactory);
    IOutputFactory* outputFactory = makeChild<OutputFactory>(parent, audioSourceFactory, meterFactory);
    IInsertFactory* insertFactory =
        makeChild<InsertFactory>(parent, audioReceiverFactory, audioSourceFactory, meterFactory);
    IEqualiserBandFactory* equaliserBandFactory = makeChild<EqualiserBandFactory>(parent, meterFactory);
    IEqualiserBandsFactory* equaliserBandsFactory =
        makeChild<EqualiserBandsFactory>(parent, settings, equaliserBandFactory);
    IPassbandFactory* passbandFactory = makeChild<PassbandFactory>(parent);
    Core::IEqualiserFactory* equaliserFactory = makeChild<Core::EqualiserFactory>(
        parent, equaliserBandsFactory, passbandFactory, meterFactory, audioSourceFactory);
    IDynamicsProcessorFactory* dynamicsProcessorFactory = makeChild<DynamicsProcessorFactory>(parent, meterFactory);
    IDynamicsFactory* dynamicsFactory = makeChild<DynamicsFactory>(parent, dynamicsProcessorFactory, passbandFactory,
                                                                   meterFactory, localSocketFactory);
    const std::shared_ptr<Core::IPannerFactory> pannerFactory = std::make_shared<Core::PannerFactory>();
    const std::shared_ptr<IBusMemberFactory> busMemberFactory = std::make_shared<BusMemberFactory>();
    IChannelBusSendFactory* channelBusSendFactory = makeChild<ChannelBusSendFactory>(parent, pannerFactory);
    const std::shared_ptr<IChannelBusSendsAndMembersFactory> busSendsAndMembersFactory =
        std::make_shared<ChannelBusSendsAndMembersFactory>(channelBusSendFactory, busRepository, busMemberFactory);
    IValvoraFactory* valvoraFactory = makeChild<ValvoraFactory>(parent, meterFactory);
    IChannelFactory* channelFactory = makeChild<ChannelFactory>(
        parent, inputFactory, valvoraFactory, outputFactory, insertFactory, equaliserFactory, dynamicsFactory,
        pannerFactory, audioSourceFactory, audioReceiverFactory, busSendsAndMembersFactory, scopeFactory,
        soloController, scopeManager, gangControllerFactory, meterFactory, settings);
    const std::shared_ptr<IBusFactory> busFactory = std::make_shared<BusFactory>(settings, busRepository);
    const std::shared_ptr<IChannelListFactory> channelListFactory = std::make_shared<ChannelListFactory>(
        oscAddressBuilderFactory, settings, channelFactory, busRepository, busSendsAndMembersFactory);
    const std::shared_ptr<ISnapshotFactory> snapshotFactory = std::make_shared<SnapshotFactory>();
    ISnapshotDataListFactory* snapshotDataListFactory = makeChild<SnapshotDataListFactory>(parent);
    IGraphicEqualiserFactory* graphicEqualiserFactory = makeChild<GraphicEqualiserFactory>(
        parent, meterFactory, localSocketFactory, gangControllerFactory, scopeManager);
    IGraphicEqualiserModelFactory* graphicEqualiserModelFactory =
        makeChild<GraphicEqualiserModelFactory>(parent, graphicEqualiserFactory, settings, oscAddressBuilderFactory);
    IEffectFactory* effectFactory =
        makeChild<EffectFactory>(parent, audioReceiverFactory, audioSourceFactory, meterFactory, scopeManager);
    IEffectListFactory* effectListFactory = makeChild<EffectListFactory>(parent, effectFactory, settings);
    IMatrixBusSendFactory* matrixBusSendFactory = makeChild<MatrixBusSendFactory>(parent);
    IMatrixInputFactory* matrixInputFactory =
        makeChild<MatrixInputFactory>(parent, busRepository, matrixBusSendFactory, localSocketFactory, meterFactory,
                                      busMemberFactory, scopeManager);
    IMatrixInputListFactory* matrixInputListFactory =
        makeChild<MatrixInputListFactory>(parent, matrixInputFactory, settings);
    const std::shared_ptr<IMacroListFactory> macroListFactory = std::make_shared<MacroListFactory>();

    const std::shared_ptr<Core::IAutomixer> automixer = resolve<Core::IAutomixer>();
    ISessionFactory* sessionFactory = makeChild<SessionFactory>(
        parent, snapshotFactory, busFactory, channelListFactory, snapshotDataListFactory, graphicEqualiserModelFactory,
        effectListFactory, matrixInputListFactory, macroListFactory, scopeFactory, automixer);
    const std::shared_ptr<Core::ISignalGeneratorFactory> signalGeneratorFactory =
        std::make_shared<Core::SignalGeneratorFactory>(localSocketFactory);
    const std::shared_ptr<ISpectrumAnalyzerFactory> spectrumAnalyzerFactory =
        std::make_shared<SpectrumAnalyzerFactory>(meterFactory, localSocketFactory, scopeManager);
    auto* consoleFactory =
        makeChild<ConsoleFactory>(parent, consoleState, sessionFactory, portConfigurationFactory, portScannerFactory,
                                  spectrumAnalyzerFactory, signalGeneratorFactory, m_samplerateSource);

    // Every new object reaches its observers before its factory hands it back.
    using UserInterface::CoreEngineConnector;
    IScopeManager* scopes = scopeManager.get();
    CoreEngineConnector* connector = m_coreEngineConnector;
    IEngine* engine = m_engine.get();
    // Qt runs the slots of one signal in the order they were connected. With these lines before
    // the connector's, an input channel, bus channel, graphic equaliser, matrix input or effect is
    // known to the scope manager before the connector connects its signals.
    QObject::connect(channelFactory, &IChannelFactory::inputChannelCreated, scopes, &IScopeManager::registerInputChannel);
    QObject::connect(channelFactory, &IChannelFactory::busChannelCreated, scopes, &IScopeManager::registerBusChannel);
    QObject::connect(channelFactory, &IChannelFactory::controlGroupChannelCreated, scopes,
                     &IScopeManager::registerControlGroupChannel);
    QObject::connect(graphicEqualiserFactory, &IGraphicEqualiserFactory::graphicEqualiserCreated, scopes,
                     &IScopeManager::registerGraphicEqualiser);
    QObject::connect(matrixInputFactory, &IMatrixInputFactory::matrixInputCreated, scopes,
                     &IScopeManager::registerMatrixInput);
    QObject::connect(effectFactory, &IEffectFactory::effectCreated, scopes, &IScopeManager::registerEffect);
    QObject::connect(equaliserFactory, &Core::IEqualiserFactory::equaliserCreated, connector,
                     &CoreEngineConnector::connectEqualiserSignals);
    QObject::connect(dynamicsFactory, &IDynamicsFactory::multibandDynamicsCreated, connector,
                     &CoreEngineConnector::connectMultiBandDynamicsSignals);
    QObject::connect(dynamicsFactory, &IDynamicsFactory::keyedDynamicsCreated, connector,
                     &CoreEngineConnector::connectKeyedDynamicsSignals);
    QObject::connect(equaliserBandFactory, &IEqualiserBandFactory::equaliserBandCreated, connector,
                     &CoreEngineConnector::connectEqualiserBandSignals);
    QObject::connect(channelBusSendFactory, &IChannelBusSendFactory::channelBusSendCreated, connector,
                     &CoreEngineConnector::connectChannelBusSendSignals);
    QObject::connect(insertFactory, &IInsertFactory::insertCreated, connector, &CoreEngineConnector::connectInsertSignals);
    QObject::connect(graphicEqualiserFactory, &IGraphicEqualiserFactory::graphicEqualiserCreated, connector,
                     &CoreEngineConnector::connectGraphicEqualiserSignals);
    QObject::connect(channelFactory, &IChannelFactory::inputChannelCreated, connector,
                     &CoreEngineConnector::connectInputChannelSignals);
    // Solo channels go to the connector alone and control group channels to the scope manager
    // alone; input and bus channels go to both.
    QObject::connect(channelFactory, &IChannelFactory::soloChannelCreated, connector,
                     &CoreEngineConnector::connectSoloChannelSignals);
    QObject::connect(channelFactory, &IChannelFactory::busChannelCreated, connector,
                     &CoreEngineConnector::connectBusChannelSignals);
    QObject::connect(inputFactory, &IInputFactory::inputCreated, connector, &CoreEngineConnector::connectInputSignals);
    QObject::connect(outputFactory, &IOutputFactory::outputCreated, connector, &CoreEngineConnector::connectOutputSignals);
    QObject::connect(valvoraFactory, &IValvoraFactory::valvoraCreated, connector,
                     &CoreEngineConnector::connectValvoraSignals);
    // The connector sees a new session before the engine registers it, by the order of these two
    // connections.
    QObject::connect(sessionFactory, &ISessionFactory::sessionCreated, connector,
                     &CoreEngineConnector::connectSessionSignals);
    QObject::connect(sessionFactory, &ISessionFactory::sessionCreated, engine, &IEngine::registerSession);
    QObject::connect(effectFactory, &IEffectFactory::effectCreated, connector, &CoreEngineConnector::connectEffectSignals);
    QObject::connect(matrixInputFactory, &IMatrixInputFactory::matrixInputCreated, connector,
                     &CoreEngineConnector::connectMatrixInputSignals);
    QObject::connect(dynamicsProcessorFactory, &IDynamicsProcessorFactory::dynamicsProcessorCreated, connector,
                     &CoreEngineConnector::connectDynamicsProcessorSignals);

    return consoleFactory;
}

// The catalogue: each service is built on its first request, from its dependencies in the
// order listed, and cached; later requests return it whatever parent they pass.

std::shared_ptr<Common::ILogger> DependencyResolver::defaultLogger()
{
    // Made on first use and then shared: resolve<ILogger> and worksurfaceLogger both hand out this
    // one object.
    if (!m_defaultLogger)
        m_defaultLogger = std::make_shared<Common::SimpleLogger>();
    return m_defaultLogger;
}

std::shared_ptr<Common::ILogger> DependencyResolver::worksurfaceLogger()
{
    return defaultLogger();
}

template<>
Common::ILogger* DependencyResolver::resolve<Common::ILogger>(QObject*)
{
    return defaultLogger().get();
}

template<>
std::shared_ptr<Kestrune::Core::IConsoleSettings> DependencyResolver::resolve<Kestrune::Core::IConsoleSettings>()
{
    // The settings are loaded before the first caller sees them, and only this once. They are
    // built on m_consoleStatus, so a request before initialize would pass a null status.
    if (!m_consoleSettings) {
        m_consoleSettings = std::make_shared<Kestrune::Core::ConsoleSettings>(m_consoleStatus);
        m_consoleSettings->loadSettings();
    }
    return m_consoleSettings;
}

template<>
std::shared_ptr<Kestrune::IServerConnectionManager> DependencyResolver::resolve<Kestrune::IServerConnectionManager>()
{
    // The settings object is also the connection manager. The call makes sure the slot is filled;
    // the return converts the concrete pointer, so both interfaces share one object and one
    // reference count.
    resolve<Kestrune::Core::IConsoleSettings>();
    return m_consoleSettings;
}

template<>
KestruneCore::IConsoleState* DependencyResolver::resolve<KestruneCore::IConsoleState>(QObject* parent)
{
    // Two objects are made at once: the limit monitor is built from the settings and handed to the
    // state, and both get the parent of the first request.
    if (!m_consoleState) {
        auto* limits = new Kestrune::Core::ConsoleLimitMonitor(resolve<Kestrune::Core::IConsoleSettings>(), parent);
        m_consoleState = new KestruneCore::ConsoleState(limits, parent);
    }
    return m_consoleState;
}

template<>
std::shared_ptr<Kestrune::Core::IMeterStore> DependencyResolver::resolve<Kestrune::Core::IMeterStore>()
{
    // One store for everybody: the meter factory, the engine, the exo controller, the session
    // loader and the plug-in host's meter controller receive the same object.
    if (!m_meterStore)
        m_meterStore = std::make_shared<Kestrune::Core::MeterStore>();
    return m_meterStore;
}

template<>
std::shared_ptr<KestruneCore::IMeterFactory> DependencyResolver::resolve<KestruneCore::IMeterFactory>()
{
    if (!m_meterFactory) {
        auto meterStore = resolve<Kestrune::Core::IMeterStore>();
        // ConsoleStatus::platform() itself returns RunningPlatform, so the fallback for a missing
        // status gives the same value.
        const auto platform = m_consoleStatus ? m_consoleStatus->platform() : Kestrune::Core::RunningPlatform;
        m_meterFactory = std::make_shared<KestruneCore::MeterFactory>(meterStore, platform);
    }
    return m_meterFactory;
}

template<>
std::shared_ptr<Kestrune::Core::IAutomixer> DependencyResolver::resolve<Kestrune::Core::IAutomixer>()
{
    if (!m_automixer)
        m_automixer = std::make_shared<Kestrune::Core::Automixer>(resolve<KestruneCore::IConsoleState>(applicationObject()));
    return m_automixer;
}

template<>
KestruneCore::ISoloController* DependencyResolver::resolve<KestruneCore::ISoloController>(QObject* parent)
{
    if (!m_soloController)
        m_soloController = new KestruneCore::SoloController(parent);
    return m_soloController;
}

template<>
KestruneCore::IHeadphoneController* DependencyResolver::resolve<KestruneCore::IHeadphoneController>(QObject* parent)
{
    if (!m_headphoneController)
        m_headphoneController = new KestruneCore::HeadphoneController(parent);
    return m_headphoneController;
}

template<>
KestruneCore::IConsole* DependencyResolver::resolve<KestruneCore::IConsole>(QObject* parent)
{
    // The factory graph is built only when the slot is empty, so the creation signals are
    // connected once. It needs the engine and the connector, both set by initialize.
    if (!m_console)
        m_console = createCoreConsoleFactory(parent)->createConsole(parent);
    return m_console;
}

template<>
Kestrune::UI::ConsoleStatus* DependencyResolver::resolve<Kestrune::UI::ConsoleStatus>(QObject*)
{
    return m_consoleStatus;
}

template<>
std::shared_ptr<Kestrune::Core::IEngine> DependencyResolver::resolve<Kestrune::Core::IEngine>()
{
    return m_engine;
}

template<>
Kestrune::Database::ISessionDatabase* DependencyResolver::resolve<Kestrune::Database::ISessionDatabase>(QObject*)
{
    // The session worker is the database interface handed to the repositories. The pointer is
    // borrowed: the slot owns the worker, and it is null until initialize has made it.
    return m_sqlWorker.get();
}

template<>
std::shared_ptr<Kestrune::Core::ISocketRegistry> DependencyResolver::resolve<Kestrune::Core::ISocketRegistry>()
{
    // One registry serves the exo sockets, the local sockets, the receiver socket loader and the
    // preset manager, so they all look for sockets in the same place.
    if (!m_socketRegistry)
        m_socketRegistry = std::make_shared<Kestrune::Core::SocketRegistry>();
    return m_socketRegistry;
}

template<>
std::shared_ptr<Kestrune::Core::IInternalPort> DependencyResolver::resolve<Kestrune::Core::IInternalPort>()
{
    if (!m_internalPort)
        m_internalPort = std::make_shared<Kestrune::Core::InternalPort>();
    return m_internalPort;
}

template<>
std::shared_ptr<KestruneDatabase::SqlReceiverSocketRepository>
DependencyResolver::resolve<KestruneDatabase::SqlReceiverSocketRepository>()
{
    // One instance, asked for by its concrete type because it serves three users: the socket info
    // repository as a listener, the receiver socket loader, and the storage pass, which takes it
    // into the session repositories.
    if (!m_receiverSocketRepository)
        m_receiverSocketRepository = std::make_shared<KestruneDatabase::SqlReceiverSocketRepository>(
            resolve<Kestrune::Database::ISessionDatabase>(applicationObject()));
    return m_receiverSocketRepository;
}

template<>
std::shared_ptr<KestruneDatabase::SqlSenderSocketRepository>
DependencyResolver::resolve<KestruneDatabase::SqlSenderSocketRepository>()
{
    if (!m_senderSocketRepository)
        m_senderSocketRepository = std::make_shared<KestruneDatabase::SqlSenderSocketRepository>(
            resolve<Kestrune::Database::ISessionDatabase>(applicationObject()));
    return m_senderSocketRepository;
}

template<>
std::shared_ptr<Kestrune::Core::ISocketInfoRepository> DependencyResolver::resolve<Kestrune::Core::ISocketInfoRepository>()
{
    if (!m_socketInfoRepository) {
        auto* database = resolve<Kestrune::Database::ISessionDatabase>(applicationObject());
        // Row ids of this table come from an IdentityProvider bound to the name "SocketInfo"; the
        // other repositories name their own, so each table counts for itself.
        auto repository = std::make_shared<KestruneDatabase::SqlSocketInfoRepository>(
            database, std::make_unique<Kestrune::Database::IdentityProvider>("SocketInfo", database));
        // In its slot before the socket repositories are resolved, so a request for it made on the
        // way would find it instead of starting a second one.
        m_socketInfoRepository = repository;
        // Sender sockets hear of a deleted socket first, then receiver sockets.
        repository->registerListener(resolve<KestruneDatabase::SqlSenderSocketRepository>().get());
        // The listeners are registered by plain pointer; m_senderSocketRepository and
        // m_receiverSocketRepository hold them for the life of the resolver.
        repository->registerListener(resolve<KestruneDatabase::SqlReceiverSocketRepository>().get());
    }
    return m_socketInfoRepository;
}

template<>
std::shared_ptr<Kestrune::Core::IPortDataLoader> DependencyResolver::resolve<Kestrune::Core::IPortDataLoader>()
{
    // Layers from the top down: port data loader, socket info loader, socket info repository,
    // database. The same repository goes to the engine's conformers, so loading and conforming
    // draw on one place.
    if (!m_portDataLoader)
        m_portDataLoader = std::make_shared<Kestrune::Core::PortDataLoader>(
            std::make_shared<Kestrune::Core::SocketInfoLoader>(resolve<Kestrune::Core::ISocketInfoRepository>()));
    return m_portDataLoader;
}

template<>
std::shared_ptr<Kestrune::Core::ILocalSocketFactory> DependencyResolver::resolve<Kestrune::Core::ILocalSocketFactory>()
{
    if (!m_localSocketFactory) {
        auto* consoleState = resolve<KestruneCore::IConsoleState>(applicationObject());
        auto internalPort = resolve<Kestrune::Core::IInternalPort>();
        auto meterFactory = resolve<KestruneCore::IMeterFactory>();
        auto socketRegistry = resolve<Kestrune::Core::ISocketRegistry>();
        auto scopeManager = resolve<KestruneCore::IScopeManager>();
        // Must not be empty: engine->localSocketController() is called on it a few lines below.
        // The first request for a local socket factory therefore has to come after the engine
        // start, as it does when initialize asks for the console.
        auto engine = resolve<Kestrune::Core::IEngine>();
        // Both controllers are the one local audio socket controller.
        m_localSocketFactory = std::make_shared<Kestrune::Core::LocalSocketFactory>(
            consoleState, meterFactory, internalPort, socketRegistry, engine->localSocketController(),
            m_localAudioSocketController, scopeManager);
    }
    return m_localSocketFactory;
}

template<>
std::shared_ptr<Kestrune::Core::ILocalCardFactory> DependencyResolver::resolve<Kestrune::Core::ILocalCardFactory>()
{
    // The card factory sits between the device factory, which asks for it, and the socket factory
    // below it. All three are cached, so later port scanner factories reuse them.
    if (!m_localCardFactory) {
        auto* headphoneController = resolve<KestruneCore::IHeadphoneController>(applicationObject());
        auto localSocketFactory = resolve<Kestrune::Core::ILocalSocketFactory>();
        m_localCardFactory = std::make_shared<Kestrune::Core::CardFactory>(localSocketFactory, headphoneController);
    }
    return m_localCardFactory;
}

template<>
std::shared_ptr<Kestrune::Core::ILocalIODeviceFactory> DependencyResolver::resolve<Kestrune::Core::ILocalIODeviceFactory>()
{
    if (!m_localIODeviceFactory)
        m_localIODeviceFactory =
            std::make_shared<Kestrune::Core::IODeviceFactory>(resolve<Kestrune::Core::ILocalCardFactory>());
    return m_localIODeviceFactory;
}

template<>
std::shared_ptr<Kestrune::Core::IPortScannerFactory> DependencyResolver::resolve<Kestrune::Core::IPortScannerFactory>()
{
    // A new factory on every request, each with its own local port factory.
    auto internalPort = resolve<Kestrune::Core::IInternalPort>();
    auto portDataLoader = resolve<Kestrune::Core::IPortDataLoader>();
    auto deviceFactory = resolve<Kestrune::Core::ILocalIODeviceFactory>();
    // The exo controller is read from its slot, which the engine thread filled during the
    // bring-up; a request made earlier would pass null on to the factory.
    return std::make_shared<Kestrune::Core::PortScannerFactory>(
        std::make_shared<Kestrune::Core::LocalPortFactory>(deviceFactory), internalPort, portDataLoader, m_exoController);
}

template<>
std::shared_ptr<KestruneCore::IChannelScopeRepository> DependencyResolver::resolve<KestruneCore::IChannelScopeRepository>()
{
    // Shared by the scope manager and the session scope loader, so what one changes and the other
    // loads goes through the same repository.
    if (!m_channelScopeRepository) {
        auto* database = resolve<Kestrune::Database::ISessionDatabase>(applicationObject());
        m_channelScopeRepository = std::make_shared<KestruneDatabase::SqlChannelScopeRepository>(
            database, std::make_unique<Kestrune::Database::IdentityProvider>("ChannelLoadScope", database));
    }
    return m_channelScopeRepository;
}

template<>
std::shared_ptr<KestruneCore::IScopeRepository> DependencyResolver::resolve<KestruneCore::IScopeRepository>()
{
    if (!m_scopeRepository) {
        auto* database = resolve<Kestrune::Database::ISessionDatabase>(applicationObject());
        m_scopeRepository = std::make_shared<KestruneDatabase::SqlScopeRepository>(
            database, std::make_unique<Kestrune::Database::IdentityProvider>("Scope", database));
    }
    return m_scopeRepository;
}

template<>
std::shared_ptr<KestruneCore::IScopeManager> DependencyResolver::resolve<KestruneCore::IScopeManager>()
{
    // initialize already asks for the manager, before any console exists. It has to be complete by
    // the time createCoreConsoleFactory connects it, because the creation signals register
    // channels, equalisers, matrix inputs and effects with it as they are made.
    if (!m_scopeManager) {
        auto channelScopes = resolve<KestruneCore::IChannelScopeRepository>();
        auto scopes = resolve<KestruneCore::IScopeRepository>();
        m_scopeManager = std::make_shared<KestruneCore::ScopeManager>(channelScopes, scopes);
    }
    return m_scopeManager;
}

template<>
std::shared_ptr<KestruneCore::ISessionScopeDataLoader> DependencyResolver::resolve<KestruneCore::ISessionScopeDataLoader>()
{
    if (!m_sessionScopeDataLoader) {
        auto channelScopes = resolve<KestruneCore::IChannelScopeRepository>();
        auto scopes = resolve<KestruneCore::IScopeRepository>();
        m_sessionScopeDataLoader = std::make_shared<KestruneCore::SessionScopeDataLoader>(channelScopes, scopes);
    }
    return m_sessionScopeDataLoader;
}

template<>
std::shared_ptr<Kestrune::Core::ReceiverSocketDataLoader> DependencyResolver::resolve<Kestrune::Core::ReceiverSocketDataLoader>()
{
    // Built here only if nobody has filled the slot: createSnapshotAndSessionManagers puts the
    // loader of its own graph there, and whichever comes first stays.
    if (!m_receiverSocketDataLoader) {
        auto crossfadeManager = m_coreResolver->resolve<Kestrune::Core::ICrossfadeManager>();
        if (!crossfadeManager) {
            // A loader without it would fail at the first recall.
            qCritical("DependencyResolver: the crossfade manager could not be created");
            // The slot stays empty, so the next request tries again; the caller has to be ready
            // for a null loader.
            return {};
        }
        auto scopeManager = resolve<KestruneCore::IScopeManager>();
        auto socketRegistry = resolve<Kestrune::Core::ISocketRegistry>();
        auto repository = resolve<KestruneDatabase::SqlReceiverSocketRepository>();
        m_receiverSocketDataLoader = std::make_shared<Kestrune::Core::ReceiverSocketDataLoader>(
            repository, scopeManager, crossfadeManager, socketRegistry);
    }
    return m_receiverSocketDataLoader;
}

template<>
std::shared_ptr<Kestrune::Core::SenderSocketDataLoader> DependencyResolver::resolve<Kestrune::Core::SenderSocketDataLoader>()
{
    if (!m_senderSocketDataLoader) {
        // The crossfade manager comes from the core resolver in the core thread, not from this
        // catalogue. Without it the answer is null and the slot stays empty, as for receivers.
        // Unlike the receiver loader, this one takes no socket registry.
        auto crossfadeManager = m_coreResolver->resolve<Kestrune::Core::ICrossfadeManager>();
        if (!crossfadeManager) {
            qCritical("DependencyResolver: the crossfade manager could not be created");
            return {};
        }
        auto scopeManager = resolve<KestruneCore::IScopeManager>();
        auto repository = resolve<KestruneDatabase::SqlSenderSocketRepository>();
        m_senderSocketDataLoader =
            std::make_shared<Kestrune::Core::SenderSocketDataLoader>(repository, scopeManager, crossfadeManager);
    }
    return m_senderSocketDataLoader;
}

template<>
std::shared_ptr<Kestrune::Core::ISnapshotDataPreLoader> DependencyResolver::resolve<Kestrune::Core::ISnapshotDataPreLoader>()
{
    // Empty when made. The repositories it reads ahead are added by the storage pass, which also
    // hands it to the session loader.
    if (!m_snapshotDataPreLoader)
        m_snapshotDataPreLoader = std::make_shared<Kestrune::Core::SnapshotDataPreLoader>();
    return m_snapshotDataPreLoader;
}

template<>
KestruneCore::SnapshotState* DependencyResolver::resolve<KestruneCore::SnapshotState>(QObject* parent)
{
    if (!m_snapshotState)
        m_snapshotState = new KestruneCore::SnapshotState(parent);
    return m_snapshotState;
}

template<>
std::shared_ptr<KestruneCore::IGangManager> DependencyResolver::resolve<KestruneCore::IGangManager>()
{
    // The core side of the gangs. The interface's GangManager is built on this object, and the
    // loader graph and the session loader receive it too.
    if (!m_gangManager) {
        auto* consoleState = resolve<KestruneCore::IConsoleState>(applicationObject());
        auto* database = resolve<Kestrune::Database::ISessionDatabase>(applicationObject());
        auto repository = std::make_shared<KestruneDatabase::SqlGangRepository>(
            database, std::make_unique<Kestrune::Database::IdentityProvider>("Gang", database));
        m_gangManager = std::make_shared<KestruneCore::GangManager>(repository, consoleState);
    }
    return m_gangManager;
}

template<>
std::shared_ptr<Kestrune::Core::IPresetManager> DependencyResolver::resolve<Kestrune::Core::IPresetManager>()
{
    if (!m_presetManager) {
        auto* console = resolve<KestruneCore::IConsole>(applicationObject());
        auto settings = resolve<Kestrune::Core::IConsoleSettings>();
        auto socketRegistry = resolve<Kestrune::Core::ISocketRegistry>();
        auto* database = resolve<Kestrune::Database::ISessionDatabase>(applicationObject());
        auto repository = std::make_shared<Kestrune::Database::SqlPresetRepository>(
            database, std::make_unique<Kestrune::Database::IdentityProvider>("Preset", database));
        // Its constructor does not register it, so it would never hear of an opened file.
        database->registerObserver(repository.get());
        // The interface's preset groups hear of every change to the stored presets.
        auto* presetGroups = resolve<Kestrune::UI::PresetGroupsModel>(applicationObject());
        // The groups model is made under the application object and cached, so the interface's
        // later requests get the very model that the core manager reports to.
        auto presetManager = std::make_shared<Kestrune::Core::PresetManager>(presetGroups, repository, settings,
                                                                             console->session(), socketRegistry);
        // The session worker supplies the transactions; the snapshot manager and UserActions are
        // given the same worker.
        presetManager->setActionTransactions(m_sqlWorker);
        m_presetManager = std::move(presetManager);
    }
    return m_presetManager;
}

// The storage side, in one pass: the stores of the session file, one data loader per kind
// of record, the snapshot manager with its helpers, macro storage and the session loaders.
// Everything it makes is held by the objects given it; only the slots remain.
void DependencyResolver::createSnapshotAndSessionManagers(QObject* parent)
{
    // The core console and its session, then the interface console over it.
    KestruneCore::IConsole* console = resolve<KestruneCore::IConsole>(parent);
    KestruneCore::ISession* session = console->session();
    UserInterface::Console* uiConsole = resolve<UserInterface::Console>(parent);

    auto* database = resolve<Kestrune::Database::ISessionDatabase>(parent);
    Kestrune::UI::ConsoleSettingsBase* uiSettings = resolve<Kestrune::UI::ConsoleSettingsBase>(parent);
    auto* soloController = resolve<KestruneCore::ISoloController>(parent);
    auto scopeManager = resolve<KestruneCore::IScopeManager>();
    auto sessionScopeDataLoader = resolve<KestruneCore::ISessionScopeDataLoader>();
    auto gangManager = resolve<KestruneCore::IGangManager>();
    auto socketRegistry = resolve<Kestrune::Core::ISocketRegistry>();
    auto meterStore = resolve<Kestrune::Core::IMeterStore>();
    auto crossfadeManager = m_coreResolver->resolve<Kestrune::Core::ICrossfadeManager>();
    // Returning here leaves the snapshot manager, bank manager and session manager slots empty,
    // and their resolves then answer null. initialize has already refused to go on without the
    // crossfade manager.
    if (!crossfadeManager) {
        // Every recall would fail without it: nothing of the storage side is built.
        qCritical("DependencyResolver: the crossfade manager could not be created; no session can be loaded");
        return;
    }
    auto defaultSnapshotDataProvider = std::make_shared<KestruneCore::DefaultSnapshotDataProvider>();
    auto* defaultSessionDataProvider = new KestruneCore::DefaultSessionDataProvider(parent);

    // Gets the catalogue's own receiver and sender repositories, which already listen for deleted
    // sockets, so that there is one of each.
    const SessionStorageRepositories repositories(database,
                                                  resolve<KestruneDatabase::SqlReceiverSocketRepository>(),
                                                  resolve<KestruneDatabase::SqlSenderSocketRepository>());

    // The loaders come from the one loader graph; the load observers are registered below,
    // in the snapshot manager's order.
    const Kestrune::Core::DataLoaderGraph loaders = Kestrune::Core::DataLoaderGraph::build(
        repositories.loaderRepositories(), scopeManager, crossfadeManager, gangManager, session, socketRegistry, {});
    // The socket loaders of the graph are the ones the catalogue hands out, so there is
    // one of each.
    if (!m_receiverSocketDataLoader)
        m_receiverSocketDataLoader =
            std::dynamic_pointer_cast<Kestrune::Core::ReceiverSocketDataLoader>(loaders.receiverSocketLoader);
    // The cast shares ownership with the graph's loader. It gives null if the graph holds another
    // type, and the slot would then be filled by the catalogue on demand. A slot that is already
    // filled is left alone.
    if (!m_senderSocketDataLoader)
        m_senderSocketDataLoader =
            std::dynamic_pointer_cast<Kestrune::Core::SenderSocketDataLoader>(loaders.senderSocketLoader);
    // This one loader is given to both the snapshot creator and the snapshot manager, so the two
    // do not work with separate loaders.
    const auto snapshotDataLoader = loaders.createSnapshotDataLoader(soloController, socketRegistry);

    auto* providerFactory = new KestruneCore::SnapshotDataProviderFactory(defaultSnapshotDataProvider, parent);
    auto* contextFactory = new KestruneCore::SnapshotContextFactory(parent);
    auto snapshotCreator = std::make_shared<KestruneCore::SnapshotCreator>(session, repositories.snapshots,
                                                                           contextFactory, snapshotDataLoader);
    auto* snapshotState = resolve<KestruneCore::SnapshotState>(parent);

    // In its slot at once: the general-purpose I/O controller below reads it from there.
    m_snapshotManager =
        new KestruneCore::SnapshotManager(session, repositories.snapshots, snapshotDataLoader, providerFactory,
                                          snapshotCreator, snapshotState, crossfadeManager, parent);

    m_snapshotManager->setActionTransactions(m_sqlWorker);

    const auto preLoader = resolve<Kestrune::Core::ISnapshotDataPreLoader>();
    // The preloader and the snapshot manager get the same repositories in the same order; the list
    // is fetched once for both.
    const auto snapshotAware = repositories.snapshotAwareRepositories();
    for (const auto& repository : snapshotAware)
        preLoader->addRepository(repository);
    for (const auto& repository : snapshotAware)
        m_snapshotManager->addRepository(repository);
    for (const auto& observer : SessionStorageRepositories::loadObservers(loaders))
        m_snapshotManager->registerLoadObserver(observer);

    // The macro bar's manager is process-wide; it keeps the first repository and session it
    // is given.
    auto* macroRepository = new KestruneDatabase::SqlMacroRepository(database, parent);
    KestruneCore::MacroManager* macroManager = KestruneCore::MacroManager::instance();
    // The manager is not made by this resolver, so the repository and session are set on it rather
    // than passed to a constructor. The same repository goes to the macro loader, so both work on
    // one store.
    macroManager->setMacroRepository(macroRepository);
    macroManager->setSession(session);
    auto macroDataLoader = std::make_shared<Kestrune::Core::MacroDataLoader>(macroRepository);

    auto presetManager = resolve<Kestrune::Core::IPresetManager>();
    // Works only because m_snapshotManager is already set. With the slot empty, the controller's
    // resolve would call this method again and never come to an end.
    auto gpioController = resolve<Kestrune::Core::IGpioController>();

    // Everything a session load touches comes together here: its stores, snapshots, preloader,
    // solo and macro loaders, scopes, gangs, presets and general-purpose I/O. These must all exist
    // before the session manager can be made.
    auto sessionDataLoader = std::make_shared<Kestrune::Core::SessionDataLoader>(
        repositories.sessions, defaultSessionDataProvider, repositories.snapshots, m_snapshotManager, contextFactory,
        preLoader, loaders.soloChannelLoader, macroDataLoader, meterStore, sessionScopeDataLoader, gangManager,
        presetManager, gpioController);
    auto consoleDataLoader = std::make_shared<Kestrune::Core::ConsoleDataLoader>(sessionDataLoader);

    // The layout of the interface console: banks and channel placement, each table with its
    // own row ids.
    auto bankRepository = std::make_shared<KestruneDatabase::SqlBankRepository>(
        database, std::make_unique<Kestrune::Database::IdentityProvider>("UiBanks", database));
    auto uiChannelRepository = std::make_shared<KestruneDatabase::SqlUiChannelRepository>(
        database, std::make_unique<Kestrune::Database::IdentityProvider>("UiChannels", database));
    auto uiChannelDataProvider = std::make_shared<UserInterface::UiChannelDataProvider>(uiSettings);
    auto channelBankFactory = std::make_shared<UserInterface::ChannelBankFactory>(uiSettings);
    // The channel list of the interface session. The assigner and the bank manager must work on
    // the same list, and on the same banks, unused channels, bank repository and bank factory, so
    // that each sees the other's changes.
    UserInterface::ChannelList* uiChannels = uiConsole->session()->channels();
    auto* channelAssigner = new UserInterface::ChannelAssigner(
        channelBankFactory, uiConsole, uiChannels, uiConsole->banks(), uiConsole->unusedChannels(),
        uiConsole->pinnedChannels(), bankRepository, uiChannelRepository, uiChannelDataProvider, uiSettings, parent);
    m_bankManager = new UserInterface::BankManager(uiConsole->banks(), uiChannels, uiConsole->unusedChannels(),
                                                   bankRepository, channelBankFactory, uiSettings, parent);

    // The database worker is also the session-file manager.
    auto* sessionFileManager = dynamic_cast<Kestrune::Database::ISessionFileManager*>(database);
    // This slot marks the pass as done: resolve<SessionManager> calls this method only while it is
    // empty. The snapshot and bank managers have their own slots and are set before it.
    m_uiSessionManager = new UserInterface::SessionManager(console, sessionFileManager, consoleDataLoader,
                                                           channelAssigner, m_engine, parent);
    if (m_sqlWorker) {
        // The worker may have learnt these facts before the signals below had a receiver, so they
        // are read once by direct call. Later events arrive through the queued connections.
        m_uiSessionManager->setCleanStartKeptFile(m_sqlWorker->keptWorkingFile());
        m_uiSessionManager->setStoppedLoadKeptFiles(m_sqlWorker->sessionsKeptFromStoppedLoads());
        if (const auto lost = m_sqlWorker->lostChanges())
            m_uiSessionManager->setLostChanges(lost->count, lost->time, lost->reason);
        // Told on the database thread, shown in the scene's thread.
        QObject::connect(m_sqlWorker.get(), &Kestrune::Database::SqlWorker::writesNotStored, m_uiSessionManager,
                         &UserInterface::SessionManager::sessionWritesNotStored, Qt::QueuedConnection);
        QObject::connect(m_sqlWorker.get(), &Kestrune::Database::SqlWorker::workingFileWrittenAnew, m_uiSessionManager,
                         &UserInterface::SessionManager::sessionFileWrittenAnew, Qt::QueuedConnection);
        QObject::connect(m_sqlWorker.get(), &Kestrune::Database::SqlWorker::workingFileReplaced, m_uiSessionManager,
                         &UserInterface::SessionManager::sessionFileReplaced, Qt::QueuedConnection);
        QObject::connect(m_sqlWorker.get(), &Kestrune::Database::SqlWorker::changedByOther, m_uiSessionManager,
                         &UserInterface::SessionManager::sessionFileChangedByOther, Qt::QueuedConnection);
        QObject::connect(m_sqlWorker.get(), &Kestrune::Database::SqlWorker::heldByOtherChanged, m_uiSessionManager,
                         &UserInterface::SessionManager::setHeldSessionFile, Qt::QueuedConnection);
        // The same slot as the direct call above, with count, time and reason as its arguments; a
        // queued connection copies them, so their types must be known to the meta-type system.
        QObject::connect(m_sqlWorker.get(), &Kestrune::Database::SqlWorker::changesLost, m_uiSessionManager,
                         &UserInterface::SessionManager::setLostChanges, Qt::QueuedConnection);
    }
}

template<>
UserInterface::SessionManager* DependencyResolver::resolve<UserInterface::SessionManager>(QObject* parent)
{
    // One pass fills three slots: snapshot manager, bank manager and session manager. Which of
    // them is asked for first decides only the parent that the objects of the pass get.
    if (!m_uiSessionManager)
        createSnapshotAndSessionManagers(parent);
    return m_uiSessionManager;
}

template<>
KestruneCore::SnapshotManager* DependencyResolver::resolve<KestruneCore::SnapshotManager>(QObject* parent)
{
    if (!m_snapshotManager)
        createSnapshotAndSessionManagers(parent);
    return m_snapshotManager;
}

template<>
std::shared_ptr<Kestrune::Core::IGpioController> DependencyResolver::resolve<Kestrune::Core::IGpioController>()
{
    if (!m_gpioController) {
        KestruneCore::IConsole* console = resolve<KestruneCore::IConsole>(applicationObject());
        if (!m_snapshotManager) {
            // The storage pass asks for this controller itself, once the snapshot manager is
            // in its slot; the controller it builds then is the one and only.
            createSnapshotAndSessionManagers(applicationObject());
            // The nested pass has stored the controller by way of a second call to this method. If
            // the pass stopped for want of a crossfade manager, the slot is still empty and the
            // answer is null.
            return m_gpioController;
        }
        m_gpioController = std::make_shared<Kestrune::Core::GpioController>(console->session(), m_snapshotManager);
    }
    return m_gpioController;
}

template<>
UserInterface::BankManager* DependencyResolver::resolve<UserInterface::BankManager>(QObject* parent)
{
    if (!m_bankManager)
        createSnapshotAndSessionManagers(parent);
    return m_bankManager;
}

// The interface models.

template<>
Kestrune::UI::ConsoleSettingsBase* DependencyResolver::resolve<Kestrune::UI::ConsoleSettingsBase>(QObject* parent)
{
    if (!m_uiSettings)
        m_uiSettings = new Kestrune::UI::DesktopSettings(resolve<Kestrune::Core::IConsoleSettings>(), parent);
    return m_uiSettings;
}

template<>
Kestrune::UI::IConsoleSettings* DependencyResolver::resolve<Kestrune::UI::IConsoleSettings>(QObject* parent)
{
    // The same object under its narrower interface; there is no second slot.
    return resolve<Kestrune::UI::ConsoleSettingsBase>(parent);
}

template<>
UserInterface::IMeterFactory* DependencyResolver::resolve<UserInterface::IMeterFactory>(QObject* parent)
{
    if (!m_uiMeterFactory)
        m_uiMeterFactory = new UserInterface::MeterFactory(parent);
    return m_uiMeterFactory;
}

template<>
UserInterface::ISocketStore* DependencyResolver::resolve<UserInterface::ISocketStore>(QObject* parent)
{
    if (!m_socketStore)
        m_socketStore = new UserInterface::SocketStore(parent);
    return m_socketStore;
}

template<>
UserInterface::ISocketFactory* DependencyResolver::resolve<UserInterface::ISocketFactory>(QObject* parent)
{
    // The socket factory is cached together with its store, so interface sockets made through it
    // share one store.
    if (!m_uiSocketFactory) {
        auto* meterFactory = resolve<UserInterface::IMeterFactory>(parent);
        auto* socketStore = resolve<UserInterface::ISocketStore>(parent);
        m_uiSocketFactory = new UserInterface::SocketFactory(meterFactory, socketStore, parent);
    }
    return m_uiSocketFactory;
}

// The interface counterpart of createCoreConsoleFactory: again leaves first and containers later,
// but without signal connections. None of the services resolved here asks for the interface
// console; one that did would recurse, as m_uiConsole is still empty.
UserInterface::ConsoleFactory* DependencyResolver::createUiConsoleFactory(QObject* parent)
{
    using namespace UserInterface;

    IMeterFactory* meterFactory = resolve<IMeterFactory>(parent);
    ISocketFactory* socketFactory = resolve<ISocketFactory>(parent);
    KestruneCore::IConsoleState* consoleState = resolve<KestruneCore::IConsoleState>(parent);
    Kestrune::UI::ConsoleSettingsBase* settings = resolve<Kestrune::UI::ConsoleSettingsBase>(parent);

    const auto channelScopeFactory = std::make_shared<ChannelScopeFactory>();
    const auto globalScopeFactory = std::make_shared<GlobalScopeFactory>(channelScopeFactory);
    const auto channelResolver = std::make_shared<UiChannelResolver>();

    auto* audioReceiverFactory = new AudioReceiverFactory(socketFactory, parent);
    auto* audioSourceFactory = new AudioSourceFactory(socketFactory, parent);
    auto* inputFactory = new InputFactory(audioReceiverFactory, meterFactory, parent);
    auto* valvoraFactory = new ValvoraFactory(meterFactory, parent);
    // Serves the outputs and the bus sends, just as the passband factory below serves both
    // equaliser and dynamics.
    auto* panFactory = new PanFactory(parent);
    auto* outputFactory = new OutputFactory(panFactory, audioSourceFactory, meterFactory, parent);
    auto* insertFactory = new InsertFactory(audioReceiverFactory, audioSourceFactory, parent);
    auto* passbandFactory = new PassbandFactory(parent);
    auto* equaliserBandFactory = new EqualiserBandFactory(meterFactory, parent);
    auto* equaliserBandsFactory = new EqualiserBandsFactory(equaliserBandFactory, parent);
    auto* equaliserFactory = new EqualiserFactory(passbandFactory, equaliserBandsFactory, audioSourceFactory, parent);
    auto* dynamicsProcessorFactory = new DynamicsProcessorFactory(meterFactory, parent);
    auto* dynamicsFactory =
        new DynamicsFactory(dynamicsProcessorFactory, passbandFactory, socketFactory, meterFactory, parent);
    auto* channelBusSendFactory = new ChannelBusSendFactory(panFactory, parent);
    auto* channelBusSendsFactory = new ChannelBusSendsFactory(channelBusSendFactory, consoleState, parent);
    auto* groupMemberFactory = new GroupMemberFactory(parent);
    auto* groupMembersModelFactory = new GroupMembersModelFactory(groupMemberFactory, parent);
    auto* channelFactory = new ChannelFactory(inputFactory, valvoraFactory, outputFactory, insertFactory,
                                              equaliserFactory, dynamicsFactory, channelBusSendsFactory,
                                              groupMembersModelFactory, channelResolver, channelScopeFactory,
                                              audioReceiverFactory, meterFactory, parent);
    auto* channelListFactory = new ChannelListFactory(channelFactory, parent);
    auto* consoleBanksFactory = new ConsoleBanksFactory(parent);
    auto* snapshotFactory = new SnapshotFactory(parent);
    auto* snapshotDetailFactory = new SnapshotDetailFactory(parent);
    auto* snapshotModelFactory = new SnapshotModelFactory(snapshotDetailFactory, parent);
    // From here the factories come in pairs, one for the single element and one for the model over
    // them; the session factory is given the model side of the equalisers, effects and matrix
    // inputs.
    auto* graphicEqItemFactory = new GraphicEqItemFactory(socketFactory, meterFactory, parent);
    auto* graphicEqModelFactory = new GraphicEqModelFactory(graphicEqItemFactory, parent);
    auto* effectFactory = new EffectFactory(audioReceiverFactory, audioSourceFactory, parent);
    auto* effectModelFactory = new EffectModelFactory(effectFactory, parent);
    auto* matrixBusSendFactory = new MatrixBusSendFactory(parent);
    auto* matrixBusSendModelFactory = new MatrixBusSendModelFactory(matrixBusSendFactory, parent);
    auto* matrixInputFactory = new MatrixInputFactory(socketFactory, matrixBusSendModelFactory, parent);
    auto* matrixInputModelFactory = new MatrixInputModelFactory(matrixInputFactory, parent);
    auto* macroModelFactory = new MacroModelFactory(parent);
    auto* sessionFactory = new SessionFactory(channelListFactory, snapshotModelFactory, snapshotFactory,
                                              graphicEqModelFactory, effectModelFactory, matrixInputModelFactory,
                                              macroModelFactory, globalScopeFactory, channelResolver, parent);
    // Without a parent: it lives for the rest of the run.
    auto* spectrumAnalyzerFactory = new SpectrumAnalyzerFactory(meterFactory);
    return new ConsoleFactory(sessionFactory, consoleBanksFactory, spectrumAnalyzerFactory, settings, parent);
}

template<>
UserInterface::Console* DependencyResolver::resolve<UserInterface::Console>(QObject* parent)
{
    if (!m_uiConsole) {
        UserInterface::ConsoleFactory* factory = createUiConsoleFactory(parent);
        // The interface console is made for a given core console, so that one has to be complete
        // before createConsoleFor sees it.
        KestruneCore::IConsole* console = resolve<KestruneCore::IConsole>(parent);
        m_uiConsole = factory->createConsoleFor(console, parent);
    }
    return m_uiConsole;
}

template<>
UserInterface::IIOModelFactory* DependencyResolver::resolve<UserInterface::IIOModelFactory>(QObject* parent)
{
    using namespace UserInterface;
    // Every call builds a new chain of factories and keeps none of it in a slot. The IOModel
    // resolve below calls it only while its own slot is empty, so other code should ask for the
    // model.
    ISocketFactory* socketFactory = resolve<ISocketFactory>(parent);
    KestruneCore::IHeadphoneController* headphoneController = resolve<KestruneCore::IHeadphoneController>(parent);

    // From the inside out: cards, devices, ports, model. The device factory is used twice, by the
    // device models and directly by the model factory.
    auto* cardFactory = new CardFactory(socketFactory, parent);
    auto* cardModelFactory = new CardModelFactory(cardFactory, parent);
    auto* deviceFactory = new IODeviceFactory(cardModelFactory, parent);
    auto* deviceModelFactory = new IODeviceModelFactory(deviceFactory, parent);
    auto* portFactory = new PortFactory(deviceModelFactory, parent);
    auto* portModelFactory = new PortModelFactory(portFactory, parent);
    auto* headphonesFactory = new HeadphonesFactory(headphoneController, parent);
    return new IOModelFactory(portModelFactory, headphonesFactory, deviceFactory, parent);
}

template<>
UserInterface::IOModel* DependencyResolver::resolve<UserInterface::IOModel>(QObject* parent)
{
    if (!m_ioModel) {
        UserInterface::IIOModelFactory* factory = resolve<UserInterface::IIOModelFactory>(parent);
        KestruneCore::IConsole* console = resolve<KestruneCore::IConsole>(parent);
        m_ioModel = factory->createIOModel(console->consolePortScanners(), parent);
    }
    return m_ioModel;
}

template<>
Kestrune::UI::ExoController* DependencyResolver::resolve<Kestrune::UI::ExoController>(QObject* parent)
{
    if (!m_uiExoController) {
        UserInterface::PortModel* portModel = resolve<UserInterface::IOModel>(parent)->ports();
        // Only the expansion slots have cards to show.
        std::vector<UserInterface::Port*> ports;
        // The two lists run in step: entry i of cards was made for entry i of ports. With four
        // rows of which 1 and 3 are expansion ports, ports holds rows 1 and 3 and cards their two
        // cards.
        std::vector<Kestrune::UI::ExoCard*> cards;
        for (int row = 0; row < portModel->rowCount(); ++row) {
            UserInterface::Port* port = portModel->portAt(row);
            // A null port, or a core port of another kind, ends up as a null exoPort and the row
            // is passed over. A null corePort() is covered as well, since dynamic_cast of null
            // gives null.
            auto* exoPort = port ? dynamic_cast<Kestrune::Core::IExoPort*>(port->corePort()) : nullptr;
            if (!exoPort)
                continue;
            ports.push_back(port);
            cards.push_back(new Kestrune::UI::ExoCard(exoPort, port));
        }
        // Needs the emulation and the core exo controller, both put into their slots by the engine
        // thread before it published the engine.
        m_uiExoController = new Kestrune::UI::ExoController(m_exoEmulation, std::move(ports), std::move(cards),
                                                            m_exoController, parent);
    }
    return m_uiExoController;
}

template<>
Kestrune::UI::RoutingManager* DependencyResolver::resolve<Kestrune::UI::RoutingManager>(QObject* parent)
{
    if (!m_routingManager) {
        UserInterface::ChannelList* channels = resolve<UserInterface::Console>(parent)->session()->channels();
        // The alternative sources of both solo buses are never cleared by an unroute-all.
        QList<UserInterface::ReceiverSocket*> protectedSockets;
        for (UserInterface::Channel* channel : {channels->soloChannel1(), channels->soloChannel2()}) {
            auto* solo = qobject_cast<UserInterface::SoloChannel*>(channel);
            // qobject_cast gives null for a null or non-solo channel, and the missing source is
            // carried through as null.
            UserInterface::AudioReceiver* source = solo ? solo->altSource() : nullptr;
            // Each channel adds two entries, left then right, so the list has four in all. If the
            // second channel has no alternative source it reads left 1, right 1, null, null; users
            // of the list meet null entries.
            protectedSockets << (source ? source->leftSocket() : nullptr) << (source ? source->rightSocket() : nullptr);
        }
        m_routingManager = new Kestrune::UI::RoutingManager(protectedSockets, parent);
    }
    return m_routingManager;
}

template<>
UserInterface::GangManager* DependencyResolver::resolve<UserInterface::GangManager>(QObject* parent)
{
    if (!m_uiGangManager)
        m_uiGangManager = new UserInterface::GangManager(resolve<KestruneCore::IGangManager>(), parent);
    return m_uiGangManager;
}

template<>
Kestrune::UI::UiSharedViewState* DependencyResolver::resolve<Kestrune::UI::UiSharedViewState>(QObject* parent)
{
    // The layout controller and the plug-in manager of the interface are given this one object, so
    // both see the same view state.
    if (!m_sharedViewState)
        m_sharedViewState = new Kestrune::UI::UiSharedViewState(parent);
    return m_sharedViewState;
}

template<>
Kestrune::UI::PresetGroupsModel* DependencyResolver::resolve<Kestrune::UI::PresetGroupsModel>(QObject* parent)
{
    // May have been made earlier, by the core preset manager, under the application object; the
    // parent passed here then has no effect.
    if (!m_presetGroupsModel)
        m_presetGroupsModel = new Kestrune::UI::PresetGroupsModel(parent);
    return m_presetGroupsModel;
}

template<>
Kestrune::UI::OrderedPresetGroupModel*
DependencyResolver::resolve<Kestrune::UI::OrderedPresetGroupModel>(QObject* parent)
{
    if (!m_orderedPresetGroupModel)
        m_orderedPresetGroupModel =
            new Kestrune::UI::OrderedPresetGroupModel(resolve<Kestrune::UI::PresetGroupsModel>(parent), parent);
    return m_orderedPresetGroupModel;
}

template<>
Kestrune::UI::PresetManager* DependencyResolver::resolve<Kestrune::UI::PresetManager>(QObject* parent)
{
    // The core manager comes first; its resolve also makes the groups model and registers the
    // preset repository as an observer of the database.
    if (!m_uiPresetManager)
        m_uiPresetManager = new Kestrune::UI::PresetManager(resolve<Kestrune::Core::IPresetManager>(), parent);
    return m_uiPresetManager;
}

template<>
Kestrune::UI::GpioController* DependencyResolver::resolve<Kestrune::UI::GpioController>(QObject* parent)
{
    // Asking for the core controller can set off the whole storage pass, since that controller
    // needs the snapshot manager.
    if (!m_uiGpioController)
        m_uiGpioController = new Kestrune::UI::GpioController(resolve<Kestrune::Core::IGpioController>(), parent);
    return m_uiGpioController;
}

template<>
Kestrune::UI::UserActions* DependencyResolver::resolve<Kestrune::UI::UserActions>(QObject* parent)
{
    // Takes the session worker itself, so it has to be made after initialize; before that it would
    // be given null.
    if (!m_userActions)
        m_userActions = new Kestrune::UI::UserActions(m_sqlWorker, parent);
    return m_userActions;
}

// The plug-in hosts.

// What the start-up routine of "PluginThread" takes with it, copied in the GUI thread.
struct DependencyResolver::PluginStartup
{
    // These two point to locals of the waiting resolve call and may be used only until the host
    // has been published.
    QWaitCondition* published = nullptr;
    QMutex* mutex = nullptr;
    std::shared_ptr<KestruneCore::ISnapshotManager> snapshotManager;
    std::shared_ptr<Kestrune::Core::IMeterStore> meterStore;
    // A plain pointer, like the session manager below: the struct keeps neither alive, so both
    // must outlast the start-up routine.
    KestruneCore::IConsole* console = nullptr;
    std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings;
    UserInterface::SessionManager* sessionManager = nullptr;
    std::shared_ptr<Kestrune::Database::SqlPluginDataRepository> pluginData;
    std::shared_ptr<Kestrune::IServerConnectionManager> connectionManager;
};

template<>
Kestrune::Core::IPluginManager* DependencyResolver::resolve<Kestrune::Core::IPluginManager>(QObject* parent)
{
    if (m_corePluginManager)
        return m_corePluginManager.get();

    QWaitCondition published;
    QMutex mutex;
    PluginStartup startup;
    startup.published = &published;
    startup.mutex = &mutex;
    // All resolves are done before the thread starts, in the calling thread, because the slots
    // have no lock. Asking for the snapshot manager first also fills the session manager's slot,
    // used a few lines below.
    KestruneCore::SnapshotManager* snapshotManager = resolve<KestruneCore::SnapshotManager>(parent);
    // The resolver keeps the snapshot manager; the routine only borrows it.
    startup.snapshotManager = std::shared_ptr<KestruneCore::ISnapshotManager>(snapshotManager, [](auto*) {});
    startup.console = resolve<KestruneCore::IConsole>(parent);
    startup.consoleSettings = resolve<Kestrune::Core::IConsoleSettings>();
    startup.meterStore = resolve<Kestrune::Core::IMeterStore>();
    startup.sessionManager = resolve<UserInterface::SessionManager>(parent);
    startup.connectionManager = resolve<Kestrune::IServerConnectionManager>();
    startup.pluginData = std::make_shared<Kestrune::Database::SqlPluginDataRepository>(
        resolve<Kestrune::Database::ISessionDatabase>(parent));

    QThread* thread = m_pluginThread.get();
    // Direct, so that the lambda runs in the new thread; the thread object itself lives in the
    // calling one. startup is copied into the connection and its references last as long as that
    // does.
    QObject::connect(
        thread, &QThread::started, thread, [this, startup]() { startPluginHost(startup); }, Qt::DirectConnection);
    thread->setObjectName(QStringLiteral("PluginThread"));
    thread->start(QThread::InheritPriority);

    // The routine publishes the host and wakes us with this mutex held, so a wake between two
    // slices is seen by the next test, and the pair outlives the routine's use of it.
    QMutexLocker locker(&mutex);
    // The slot is tested under the mutex before each wait, so a host published before the first
    // test is not missed, and a wait that returns early only leads to another test.
    while (!m_corePluginManager)
        published.wait(&mutex, PluginWaitSliceMs);
    // The plug-ins stop in their own thread as it ends.
    QObject::connect(thread, &QThread::finished, m_corePluginManager.get(),
                     &Kestrune::Core::IPluginManager::unloadPlugins, Qt::AutoConnection);
    return m_corePluginManager.get();
}

// Runs in the plug-in thread. It wraps the core services in controllers, hands them all to the
// host, publishes the host and then loads the plug-ins. The services come from startup, so no
// resolve runs in this thread.
void DependencyResolver::startPluginHost(const PluginStartup& startup)
{
    KestruneCore::ISession* session = startup.console->session();
    std::unique_ptr<Kestrune::ISnapshotController> snapshotController =
        std::make_unique<Kestrune::Core::SnapshotController>(startup.snapshotManager);
    std::unique_ptr<Kestrune::IMeterController> meterController =
        std::make_unique<Kestrune::Core::MeterController>(startup.meterStore);
    std::unique_ptr<Kestrune::IGraphicEQController> graphicEQController =
        std::make_unique<Kestrune::Core::GraphicEQController>(startup.console->session()->graphicEqualisers());
    std::unique_ptr<Kestrune::IMatrixController> matrixController =
        std::make_unique<Kestrune::Core::MatrixController>(startup.console->session()->matrixInputs());
    // The property controller has the widest reach: settings, session, session manager and the
    // plug-ins' stored data. The others each get a single service.
    std::unique_ptr<Kestrune::IConsolePropertyController> consoleController =
        std::make_unique<Kestrune::Core::ConsolePropertyController>(startup.consoleSettings, session,
                                                                    startup.sessionManager, startup.pluginData);
    std::unique_ptr<Kestrune::Core::ICoreChannelController> channelController =
        std::make_unique<Kestrune::Core::ChannelController>(startup.console->session());

    // Made in this thread, so its events and its deferred deletion are handled here. The six
    // controllers are moved in and belong to the host.
    auto* host = new Kestrune::Core::PluginManager(
        std::move(snapshotController), std::move(meterController), std::move(graphicEQController),
        std::move(matrixController), std::move(consoleController), std::move(channelController),
        startup.consoleSettings, startup.connectionManager, session, startup.snapshotManager.get());
    // Its connections go with the last reference; the object itself goes in its own thread.
    std::shared_ptr<Kestrune::Core::PluginManager> shared(host, [](Kestrune::Core::PluginManager* manager) {
        // Cuts the host's outgoing signals at once, as the deletion may come later. Incoming
        // connections end with the object.
        QObject::disconnect(manager, nullptr, nullptr, nullptr);
        manager->deleteLater();
    });
    {
        // The lock ends with this block, before the plug-ins load. The waiting thread needs the
        // mutex to leave its wait, and after that the condition and the mutex may be gone, so
        // neither is touched again.
        QMutexLocker locker(startup.mutex);
        m_corePluginManager = shared;
        startup.published->wakeAll();
    }
    // The GUI thread carries on while the plug-ins load.
    shared->loadPlugins();
}

template<>
Kestrune::UI::IPluginManager* DependencyResolver::resolve<Kestrune::UI::IPluginManager>(QObject* parent)
{
    if (m_uiPluginManager)
        return m_uiPluginManager.get();

    auto coreSettings = resolve<Kestrune::Core::IConsoleSettings>();
    Kestrune::UI::ConsoleSettingsBase* uiSettings = resolve<Kestrune::UI::ConsoleSettingsBase>(parent);
    // Starts the plug-in thread on the first request and returns once the core host is there; its
    // plug-ins may still be loading while the interface manager is built.
    Kestrune::Core::IPluginManager* coreHost = resolve<Kestrune::Core::IPluginManager>(parent);
    UserInterface::Console* uiConsole = resolve<UserInterface::Console>(parent);
    Kestrune::UI::UiSharedViewState* viewState = resolve<Kestrune::UI::UiSharedViewState>(parent);
    // Moved into the manager, which thus owns it; the controller works on the same view state the
    // manager is given.
    auto layoutController = std::unique_ptr<Kestrune::UI::ILayoutController>(
        std::make_unique<Kestrune::UI::LayoutController>(uiSettings, uiConsole, viewState));
    // Gets the present address as a start value; the connection that follows delivers changes.
    // ipAddressChanged comes only when the current address differs, so without this value the
    // manager would have to wait for the first change.
    m_uiPluginManager = std::make_shared<Kestrune::UI::PluginManager>(
        coreSettings, coreHost, viewState, std::move(layoutController), m_engine, m_consoleStatus->currentIpAddress());
    QObject::connect(m_consoleStatus, &Kestrune::UI::ConsoleStatus::ipAddressChanged, m_uiPluginManager.get(),
                     &Kestrune::UI::PluginManager::updateCurrentIpAddress, Qt::AutoConnection);
    return m_uiPluginManager.get();
}
