#pragma once

#include "app/DependencyResolverOptions.h"

#include <QString>
#include <QStringList>

#include <memory>

class QObject;
class QMutex;
class QThread;
class QWaitCondition;

namespace Common {
class ILogger;
}

namespace EMS {
class ConsoleMessage;
}

namespace Kestrune {
class IServerConnectionManager;
namespace Engine {
class ConsoleMessageRelay;
} // namespace Engine
namespace Core {
class ConsoleSettings;
class DependencyResolver;
class ExoCardFactory;
class ExoController;
class ExoIODeviceFactory;
class ExoPortFactory;
class IAutomixer;
class IConsoleSettings;
class IEngine;
class IGpioController;
class IInternalPort;
class ILocalCardFactory;
class ILocalIODeviceFactory;
class ILocalSocketFactory;
class IMeterStore;
class IPluginManager;
class IPortDataLoader;
class IPortScannerFactory;
class IPresetManager;
class ISnapshotDataPreLoader;
class ISocketInfoRepository;
class ISocketRegistry;
class LocalAudioSocketController;
class PluginManager;
class ReceiverSocketDataLoader;
class SampleRateObserver;
class SamplerateSource;
class SenderSocketDataLoader;
} // namespace Core
namespace Database {
class ISessionDatabase;
class SqlWorker;
} // namespace Database
namespace UI {
class ConsoleSettingsBase;
class ConsoleStatus;
class ExoController;
class ExoEmulation;
class GpioController;
class IConsoleSettings;
class IPluginManager;
class OrderedPresetGroupModel;
class PluginManager;
class PresetGroupsModel;
class PresetManager;
class RoutingManager;
class UiSharedViewState;
class UserActions;
} // namespace UI
} // namespace Kestrune

namespace KestruneCore {
class ConsoleFactory;
class IChannelScopeRepository;
class IConsole;
class IConsoleState;
class IGangManager;
class IHeadphoneController;
class IMeterFactory;
class IScopeManager;
class IScopeRepository;
class ISessionScopeDataLoader;
class ISoloController;
class SnapshotManager;
class SnapshotState;
} // namespace KestruneCore

namespace KestruneDatabase {
class SqlReceiverSocketRepository;
class SqlSenderSocketRepository;
} // namespace KestruneDatabase

namespace UserInterface {
class BankManager;
class Console;
class ConsoleFactory;
class CoreEngineConnector;
class GangManager;
class IIOModelFactory;
class IMeterFactory;
class IOModel;
class ISocketFactory;
class ISocketStore;
class SessionManager;
} // namespace UserInterface

// The composition root of the program. There is one, made by main right after the
// application object and destroyed when main returns. It owns the worker threads, builds
// in initialize what must exist before anything else (the engine stack in its own thread
// among it), hands out every other long-lived service through resolve (built on first
// request, then cached) and stops the threads in order at the end.
//
// Every resolve and wiring member is called from the GUI thread only; no slot is locked.
class DependencyResolver
{
public:
    // Registers the root and the parent with the process-wide access point.
    DependencyResolver(const QStringList& arguments, QObject* parent);
    // Stops the threads again, waits for each within a bound, releases the services.
    ~DependencyResolver();

    DependencyResolver(const DependencyResolver&) = delete;
    DependencyResolver& operator=(const DependencyResolver&) = delete;
    DependencyResolver(DependencyResolver&&) = delete;
    DependencyResolver& operator=(DependencyResolver&&) = delete;

    // Builds the console status, the core-to-engine route, the threads, the database worker,
    // the card factories and the engine stack, and at last the core console. False when the
    // engine stack could not be started or the core thread made no crossfade manager; the
    // program then shuts down.
    bool initialize(QObject* parent, bool developerMode, bool cleanStart);

    // Asks every worker thread to stop; returns at once.
    void shutdown();
    // Asks every worker thread to stop and waits for each within a bound, for the database
    // thread until every queued statement is in the file (or kept); once only.
    void waitForThreads();

    // The parent form: a plain pointer to a service with a Qt parent.
    template<typename T>
    T* resolve(QObject* parent);

    // The shared form: a new reference to the one shared instance.
    template<typename T>
    std::shared_ptr<T> resolve();

    std::shared_ptr<Common::ILogger> defaultLogger();
    std::shared_ptr<Common::ILogger> worksurfaceLogger();

    // The core factory graph, wired to the scope manager, the core-to-engine connector and
    // the engine; needs the engine, the connector and the sample-rate source.
    KestruneCore::ConsoleFactory* createCoreConsoleFactory(QObject* parent);
    // The storage side: repositories, data loaders, the snapshot manager and the session
    // loaders. Runs once, for the first of its resolves.
    void createSnapshotAndSessionManagers(QObject* parent);
    // The interface side: a new tree of facade factories over the cached interface meter
    // factory, topped by the interface console factory. Not cached.
    UserInterface::ConsoleFactory* createUiConsoleFactory(QObject* parent);

    const UserInterface::DependencyResolverOptions& options() const { return m_options; }
    QThread* coreThread() const { return m_coreThread.get(); }
    QThread* engineThread() const { return m_engineThread.get(); }
    QThread* pluginThread() const { return m_pluginThread.get(); }
    Kestrune::Core::DependencyResolver* coreResolver() const { return m_coreResolver.get(); }
    std::shared_ptr<Kestrune::Core::ExoController> exoController() const { return m_exoController; }
    std::shared_ptr<Kestrune::UI::ExoEmulation> exoEmulation() const { return m_exoEmulation; }
    // The one controller of the engine-served sockets, whose messages go queued to the engine.
    std::shared_ptr<Kestrune::Core::LocalAudioSocketController> localAudioSocketController() const
    {
        return m_localAudioSocketController;
    }
    // Carries the console messages of the connector and the local sockets into "EngineThread".
    Kestrune::Engine::ConsoleMessageRelay* consoleMessageRelay() const { return m_consoleMessageRelay.get(); }

    // How long the destructor waits for each thread before it warns.
    static constexpr unsigned long CoreThreadWaitMs = 1000;
    static constexpr unsigned long EngineThreadWaitMs = 1000;
    static constexpr unsigned long PluginThreadWaitMs = 1000;
    // Beyond the time the database thread may wait for another program's lock on the session
    // file before it ends (SqlWorker::QuitLockWaitMs), which is no cause for a warning.
    static constexpr unsigned long SessionThreadWaitMs = 5000;
    // The poll of the engine hand-over and the pause before the core console is built.
    static constexpr unsigned long EngineWaitSliceMs = 10;
    static constexpr unsigned long EngineSettleMs = 300;
    // The poll of the plug-in thread hand-over.
    static constexpr unsigned long PluginWaitSliceMs = 10;
    static constexpr int SampleRateObserverStartDelayMs = 20000;
    static constexpr int SampleRateObserverIntervalMs = 5000;

private:
    // What initialize hands to the engine-thread bring-up.
    struct EngineStartup
    {
        QWaitCondition* started = nullptr;
        QMutex* mutex = nullptr;
        std::shared_ptr<Kestrune::Core::IConsoleSettings> consoleSettings;
        std::shared_ptr<Kestrune::Core::ISocketInfoRepository> socketInfoRepository;
        std::shared_ptr<Kestrune::Core::ExoCardFactory> cardFactory;
        std::shared_ptr<Kestrune::Core::ExoIODeviceFactory> ioDeviceFactory;
        std::shared_ptr<Kestrune::Core::IAutomixer> automixer;
        std::shared_ptr<Kestrune::Core::ExoPortFactory> portFactory;
        std::shared_ptr<Kestrune::Core::IPortDataLoader> portDataLoader;
        std::shared_ptr<Kestrune::Core::IMeterStore> meterStore;
    };

    // Runs in "EngineThread" when it starts; fills the emulation, controller and engine
    // slots, starts the engine and wakes initialize, or publishes why it failed.
    void startEngineStack(const EngineStartup& startup);
    // Tells initialize, under its mutex, that the engine stack could not be built.
    void publishEngineFailure(const EngineStartup& startup, const QString& reason);
    // Runs in "PluginThread" when it starts: builds the controllers and the core plug-in host
    // there, publishes the host under the hand-over mutex, wakes the GUI thread, then loads.
    struct PluginStartup;
    void startPluginHost(const PluginStartup& startup);
    // Quits the threads and stops a running database worker.
    void requestStop();
    // After a first bounded wait, a second one; a thread still running then is left alive.
    bool waitForThread(std::unique_ptr<QThread>& thread, const char* waitingLine, unsigned long waitMs);

    std::unique_ptr<Kestrune::Core::DependencyResolver> m_coreResolver;
    bool m_threadsWaitedFor = false;
    bool m_coreFinished = true;
    bool m_engineFinished = true;
    // Held on the heap so that a thread that will not stop can be left alive at exit.
    std::unique_ptr<QThread> m_engineThread;
    std::unique_ptr<QThread> m_pluginThread;
    std::unique_ptr<QThread> m_coreThread;
    UserInterface::DependencyResolverOptions m_options;

    // The service slots, in the order the destructor releases them backwards.
    Kestrune::UI::ConsoleSettingsBase* m_uiSettings = nullptr;
    std::shared_ptr<Kestrune::Core::IEngine> m_engine;
    std::shared_ptr<Kestrune::Core::ExoController> m_exoController;
    std::shared_ptr<Common::ILogger> m_defaultLogger;
    std::shared_ptr<Kestrune::Core::SamplerateSource> m_samplerateSource;
    KestruneCore::IConsole* m_console = nullptr;
    UserInterface::Console* m_uiConsole = nullptr;
    std::shared_ptr<KestruneCore::IMeterFactory> m_meterFactory;
    UserInterface::IMeterFactory* m_uiMeterFactory = nullptr;
    UserInterface::ISocketFactory* m_uiSocketFactory = nullptr;
    std::shared_ptr<Kestrune::Core::ILocalSocketFactory> m_localSocketFactory;
    KestruneCore::IHeadphoneController* m_headphoneController = nullptr;
    std::shared_ptr<Kestrune::Core::IMeterStore> m_meterStore;
    UserInterface::CoreEngineConnector* m_coreEngineConnector = nullptr;
    // Lives in "EngineThread"; released once that thread has finished.
    std::shared_ptr<Kestrune::Engine::ConsoleMessageRelay> m_consoleMessageRelay;
    std::shared_ptr<Kestrune::Core::ConsoleSettings> m_consoleSettings;
    std::shared_ptr<Kestrune::Core::IInternalPort> m_internalPort;
    UserInterface::ISocketStore* m_socketStore = nullptr;
    std::shared_ptr<Kestrune::Core::ISocketRegistry> m_socketRegistry;
    KestruneCore::ISoloController* m_soloController = nullptr;
    std::shared_ptr<Kestrune::Database::SqlWorker> m_sqlWorker;
    std::shared_ptr<Kestrune::Core::IPortDataLoader> m_portDataLoader;
    std::shared_ptr<Kestrune::Core::ISocketInfoRepository> m_socketInfoRepository;
    std::shared_ptr<Kestrune::Core::ReceiverSocketDataLoader> m_receiverSocketDataLoader;
    std::shared_ptr<Kestrune::Core::SenderSocketDataLoader> m_senderSocketDataLoader;
    std::shared_ptr<Kestrune::Core::ISnapshotDataPreLoader> m_snapshotDataPreLoader;
    UserInterface::SessionManager* m_uiSessionManager = nullptr;
    KestruneCore::SnapshotManager* m_snapshotManager = nullptr;
    KestruneCore::SnapshotState* m_snapshotState = nullptr;
    std::shared_ptr<KestruneCore::IScopeManager> m_scopeManager;
    std::shared_ptr<KestruneDatabase::SqlSenderSocketRepository> m_senderSocketRepository;
    std::shared_ptr<KestruneDatabase::SqlReceiverSocketRepository> m_receiverSocketRepository;
    KestruneCore::IConsoleState* m_consoleState = nullptr;
    std::shared_ptr<KestruneCore::IScopeRepository> m_scopeRepository;
    std::shared_ptr<KestruneCore::IChannelScopeRepository> m_channelScopeRepository;
    std::shared_ptr<KestruneCore::ISessionScopeDataLoader> m_sessionScopeDataLoader;
    UserInterface::GangManager* m_uiGangManager = nullptr;
    std::shared_ptr<KestruneCore::IGangManager> m_gangManager;
    UserInterface::BankManager* m_bankManager = nullptr;
    std::shared_ptr<Kestrune::Core::PluginManager> m_corePluginManager;
    std::shared_ptr<Kestrune::UI::PluginManager> m_uiPluginManager;
    Kestrune::UI::UiSharedViewState* m_sharedViewState = nullptr;
    Kestrune::UI::ConsoleStatus* m_consoleStatus = nullptr;
    Kestrune::UI::ExoController* m_uiExoController = nullptr;
    std::shared_ptr<Kestrune::UI::ExoEmulation> m_exoEmulation;
    Kestrune::UI::PresetGroupsModel* m_presetGroupsModel = nullptr;
    Kestrune::UI::OrderedPresetGroupModel* m_orderedPresetGroupModel = nullptr;
    Kestrune::UI::PresetManager* m_uiPresetManager = nullptr;
    std::shared_ptr<Kestrune::Core::IPresetManager> m_presetManager;
    Kestrune::Core::SampleRateObserver* m_sampleRateObserver = nullptr;
    UserInterface::IOModel* m_ioModel = nullptr;
    std::shared_ptr<Kestrune::Core::IAutomixer> m_automixer;
    std::shared_ptr<Kestrune::Core::ILocalCardFactory> m_localCardFactory;
    std::shared_ptr<Kestrune::Core::ILocalIODeviceFactory> m_localIODeviceFactory;
    std::shared_ptr<Kestrune::Core::LocalAudioSocketController> m_localAudioSocketController;
    Kestrune::UI::GpioController* m_uiGpioController = nullptr;
    Kestrune::UI::UserActions* m_userActions = nullptr;
    std::shared_ptr<Kestrune::Core::IGpioController> m_gpioController;
    Kestrune::UI::RoutingManager* m_routingManager = nullptr;

    // Written by the engine-thread bring-up under initialize's mutex when it fails.
    bool m_engineStartFailed = false;
    QString m_engineStartError;
};

// The parent form.
template<>
KestruneCore::IConsoleState* DependencyResolver::resolve<KestruneCore::IConsoleState>(QObject* parent);
template<>
KestruneCore::ISoloController* DependencyResolver::resolve<KestruneCore::ISoloController>(QObject* parent);
template<>
KestruneCore::IHeadphoneController* DependencyResolver::resolve<KestruneCore::IHeadphoneController>(QObject* parent);
template<>
KestruneCore::IConsole* DependencyResolver::resolve<KestruneCore::IConsole>(QObject* parent);
template<>
Kestrune::UI::ConsoleStatus* DependencyResolver::resolve<Kestrune::UI::ConsoleStatus>(QObject* parent);
template<>
Kestrune::Database::ISessionDatabase* DependencyResolver::resolve<Kestrune::Database::ISessionDatabase>(QObject* parent);
template<>
Common::ILogger* DependencyResolver::resolve<Common::ILogger>(QObject* parent);
template<>
Kestrune::Core::SampleRateObserver* DependencyResolver::resolve<Kestrune::Core::SampleRateObserver>(QObject* parent);
template<>
KestruneCore::SnapshotState* DependencyResolver::resolve<KestruneCore::SnapshotState>(QObject* parent);
// These run the storage pass when its slot is empty.
template<>
KestruneCore::SnapshotManager* DependencyResolver::resolve<KestruneCore::SnapshotManager>(QObject* parent);
template<>
UserInterface::SessionManager* DependencyResolver::resolve<UserInterface::SessionManager>(QObject* parent);
template<>
UserInterface::BankManager* DependencyResolver::resolve<UserInterface::BankManager>(QObject* parent);
// The interface models.
template<>
Kestrune::UI::ConsoleSettingsBase* DependencyResolver::resolve<Kestrune::UI::ConsoleSettingsBase>(QObject* parent);
template<>
Kestrune::UI::IConsoleSettings* DependencyResolver::resolve<Kestrune::UI::IConsoleSettings>(QObject* parent);
template<>
UserInterface::Console* DependencyResolver::resolve<UserInterface::Console>(QObject* parent);
template<>
UserInterface::IMeterFactory* DependencyResolver::resolve<UserInterface::IMeterFactory>(QObject* parent);
template<>
UserInterface::ISocketStore* DependencyResolver::resolve<UserInterface::ISocketStore>(QObject* parent);
template<>
UserInterface::ISocketFactory* DependencyResolver::resolve<UserInterface::ISocketFactory>(QObject* parent);
// A new chain of factories on every request.
template<>
UserInterface::IIOModelFactory* DependencyResolver::resolve<UserInterface::IIOModelFactory>(QObject* parent);
template<>
UserInterface::IOModel* DependencyResolver::resolve<UserInterface::IOModel>(QObject* parent);
template<>
Kestrune::UI::ExoController* DependencyResolver::resolve<Kestrune::UI::ExoController>(QObject* parent);
template<>
Kestrune::UI::RoutingManager* DependencyResolver::resolve<Kestrune::UI::RoutingManager>(QObject* parent);
template<>
UserInterface::GangManager* DependencyResolver::resolve<UserInterface::GangManager>(QObject* parent);
template<>
Kestrune::UI::UiSharedViewState* DependencyResolver::resolve<Kestrune::UI::UiSharedViewState>(QObject* parent);
template<>
Kestrune::UI::PresetGroupsModel* DependencyResolver::resolve<Kestrune::UI::PresetGroupsModel>(QObject* parent);
template<>
Kestrune::UI::OrderedPresetGroupModel* DependencyResolver::resolve<Kestrune::UI::OrderedPresetGroupModel>(QObject* parent);
template<>
Kestrune::UI::PresetManager* DependencyResolver::resolve<Kestrune::UI::PresetManager>(QObject* parent);
template<>
Kestrune::UI::GpioController* DependencyResolver::resolve<Kestrune::UI::GpioController>(QObject* parent);
template<>
Kestrune::UI::UserActions* DependencyResolver::resolve<Kestrune::UI::UserActions>(QObject* parent);
// The plug-in hosts: the core one lives in "PluginThread", the interface one in the GUI thread.
template<>
Kestrune::Core::IPluginManager* DependencyResolver::resolve<Kestrune::Core::IPluginManager>(QObject* parent);
template<>
Kestrune::UI::IPluginManager* DependencyResolver::resolve<Kestrune::UI::IPluginManager>(QObject* parent);

// The shared form.
template<>
std::shared_ptr<Kestrune::Core::IConsoleSettings> DependencyResolver::resolve<Kestrune::Core::IConsoleSettings>();
template<>
std::shared_ptr<Kestrune::IServerConnectionManager> DependencyResolver::resolve<Kestrune::IServerConnectionManager>();
template<>
std::shared_ptr<KestruneCore::IMeterFactory> DependencyResolver::resolve<KestruneCore::IMeterFactory>();
template<>
std::shared_ptr<Kestrune::Core::IMeterStore> DependencyResolver::resolve<Kestrune::Core::IMeterStore>();
template<>
std::shared_ptr<Kestrune::Core::IAutomixer> DependencyResolver::resolve<Kestrune::Core::IAutomixer>();
template<>
std::shared_ptr<Kestrune::Core::IEngine> DependencyResolver::resolve<Kestrune::Core::IEngine>();
template<>
std::shared_ptr<Kestrune::Core::ISocketRegistry> DependencyResolver::resolve<Kestrune::Core::ISocketRegistry>();
template<>
std::shared_ptr<Kestrune::Core::IInternalPort> DependencyResolver::resolve<Kestrune::Core::IInternalPort>();
template<>
std::shared_ptr<Kestrune::Core::ISocketInfoRepository> DependencyResolver::resolve<Kestrune::Core::ISocketInfoRepository>();
template<>
std::shared_ptr<Kestrune::Core::IPortDataLoader> DependencyResolver::resolve<Kestrune::Core::IPortDataLoader>();
template<>
std::shared_ptr<Kestrune::Core::ILocalSocketFactory> DependencyResolver::resolve<Kestrune::Core::ILocalSocketFactory>();
template<>
std::shared_ptr<Kestrune::Core::ILocalCardFactory> DependencyResolver::resolve<Kestrune::Core::ILocalCardFactory>();
template<>
std::shared_ptr<Kestrune::Core::ILocalIODeviceFactory> DependencyResolver::resolve<Kestrune::Core::ILocalIODeviceFactory>();
template<>
std::shared_ptr<Kestrune::Core::IPortScannerFactory> DependencyResolver::resolve<Kestrune::Core::IPortScannerFactory>();
template<>
std::shared_ptr<KestruneCore::IChannelScopeRepository> DependencyResolver::resolve<KestruneCore::IChannelScopeRepository>();
template<>
std::shared_ptr<KestruneCore::IScopeRepository> DependencyResolver::resolve<KestruneCore::IScopeRepository>();
template<>
std::shared_ptr<KestruneCore::IScopeManager> DependencyResolver::resolve<KestruneCore::IScopeManager>();
template<>
std::shared_ptr<KestruneCore::ISessionScopeDataLoader> DependencyResolver::resolve<KestruneCore::ISessionScopeDataLoader>();
template<>
std::shared_ptr<KestruneDatabase::SqlReceiverSocketRepository>
DependencyResolver::resolve<KestruneDatabase::SqlReceiverSocketRepository>();
template<>
std::shared_ptr<KestruneDatabase::SqlSenderSocketRepository>
DependencyResolver::resolve<KestruneDatabase::SqlSenderSocketRepository>();
template<>
std::shared_ptr<Kestrune::Core::ReceiverSocketDataLoader> DependencyResolver::resolve<Kestrune::Core::ReceiverSocketDataLoader>();
template<>
std::shared_ptr<Kestrune::Core::SenderSocketDataLoader> DependencyResolver::resolve<Kestrune::Core::SenderSocketDataLoader>();
template<>
std::shared_ptr<Kestrune::Core::ISnapshotDataPreLoader> DependencyResolver::resolve<Kestrune::Core::ISnapshotDataPreLoader>();
template<>
std::shared_ptr<KestruneCore::IGangManager> DependencyResolver::resolve<KestruneCore::IGangManager>();
template<>
std::shared_ptr<Kestrune::Core::IPresetManager> DependencyResolver::resolve<Kestrune::Core::IPresetManager>();
// Runs the storage pass first when the snapshot manager does not exist yet, and returns the
// controller that pass built.
template<>
std::shared_ptr<Kestrune::Core::IGpioController> DependencyResolver::resolve<Kestrune::Core::IGpioController>();
