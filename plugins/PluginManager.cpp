/*
 * Loads the core plug-in libraries, keeps a record of each and passes calls between them and the
 * rest of the console. loadPlugins connects the bridge, then runs loadPlugin on each path found;
 * only a library that gets through every step there is added to the list. Starting, stopping and
 * the calls by id work on that list and run plug-in code through guarded, so one throwing plug-in
 * does not keep the others from their turn. In the other direction, plug-ins use the manager as
 * their console interface to reach the controllers, register listeners with the bridge and post
 * data.
 */
#include "plugins/PluginManager.h"

#include "common/PluginFinder.h"
#include "core/console/IConsoleSettings.h"
#include "core/console/IServerConnectionManager.h"
#include "plugins/CommunicationBridge.h"
#include "plugins/ICoreChannelController.h"
#include "plugins/api/IConsolePlugin.h"
#include "plugins/api/IConsolePluginFactory.h"
#include "plugins/api/IConsolePropertyController.h"
#include "plugins/api/IGraphicEQController.h"
#include "plugins/api/IMatrixController.h"
#include "plugins/api/IMeterController.h"
#include "plugins/api/ISnapshotController.h"

#include <QDebug>
#include <QLibrary>
#include <QPluginLoader>

#include <exception>

namespace Kestrune::Core {

namespace {

constexpr int ReportSeparatorLength = 84;
const QLatin1String FailedToLoad("Failed to load Core plugin: ");
const QLatin1String NoPluginMade("The plugin factory made no plugin object");

// Runs a call into a plug-in's code; what it throws is logged and goes no further.
template <typename Call>
void guarded(const QString& path, const char* operation, const Call& call)
{
    // The call runs at once in the caller's thread. Callers take results out through captured
    // references, so a variable keeps its earlier value when the plug-in throws.
    try {
        call();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Core plugin %1 threw from %2: %3")
                                    .arg(path, QLatin1String(operation), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        qWarning().noquote() << QStringLiteral("Core plugin %1 threw from %2").arg(path, QLatin1String(operation));
    }
}

} // namespace

// The manager takes over the six controllers and shares the settings and the connection manager.
// The session and the snapshot manager are plain pointers it does not own; they are used in
// loadPlugins and must still exist then.
PluginManager::PluginManager(std::unique_ptr<Kestrune::ISnapshotController>&& snapshotController,
                             std::unique_ptr<Kestrune::IMeterController>&& meterController,
                             std::unique_ptr<Kestrune::IGraphicEQController>&& graphicEQController,
                             std::unique_ptr<Kestrune::IMatrixController>&& matrixController,
                             std::unique_ptr<Kestrune::IConsolePropertyController>&& consoleController,
                             std::unique_ptr<ICoreChannelController>&& channelController,
                             const std::shared_ptr<IConsoleSettings>& consoleSettings,
                             const std::shared_ptr<Kestrune::IServerConnectionManager>& connectionManager,
                             KestruneCore::ISession* session, KestruneCore::ISnapshotManager* snapshotManager)
    : m_bridge(new CommunicationBridge(this)),
      m_consoleSettings(consoleSettings),
      m_connectionManager(connectionManager),
      m_session(session),
      m_snapshotManager(snapshotManager),
      m_snapshotController(std::move(snapshotController)),
      m_meterController(std::move(meterController)),
      m_graphicEQController(std::move(graphicEQController)),
      m_matrixController(std::move(matrixController)),
      m_consoleController(std::move(consoleController)),
      m_channelController(std::move(channelController))
{
}

PluginManager::~PluginManager()
{
    // The bridge's listeners and the plug-ins go while the controllers they may use still exist.
    delete m_bridge;
    m_bridge = nullptr;
    // Members are destroyed in reverse order of declaration, which would release the controllers
    // before the plug-in list. Clearing the list here turns that order round.
    m_plugins.clear();
}

bool PluginManager::pluginsLoaded() const
{
    return m_pluginsLoaded.load();
}

quint16 PluginManager::plugins() const
{
    return static_cast<quint16>(m_plugins.size());
}

CorePluginInfo PluginManager::plugin(quint16 index)
{
    // The id comes from the record, but the texts are asked of the plug-in on each call. They are
    // guarded separately, so if name throws, the name stays empty and the description can still be
    // filled in.
    CorePluginInfo info;
    if (index >= m_plugins.size())
        return info;
    const PluginRecord& record = m_plugins[index];
    info.id = record.id;
    guarded(record.path, "name", [&] { info.name = record.plugin->name(); });
    guarded(record.path, "description", [&] { info.description = record.plugin->description(); });
    return info;
}

// Ids are not checked for duplicates when loading. If two plug-ins share an id, the later one is
// still listed, started and stopped, but calls by id reach only the earlier. The pointer refers
// into m_plugins and is valid only while that list is unchanged.
const PluginManager::PluginRecord* PluginManager::firstWithId(quint16 id) const
{
    for (const PluginRecord& record : m_plugins) {
        if (record.id == id)
            return &record;
    }
    return nullptr;
}

bool PluginManager::pluginIsEnabled(quint16 id) const
{
    const PluginRecord* record = firstWithId(id);
    // Stays false for an unknown id and also when the plug-in throws.
    bool enabled = false;
    if (record)
        guarded(record->path, "isEnabled", [&] { enabled = record->plugin->isEnabled(); });
    return enabled;
}

void PluginManager::setPluginEnabled(quint16 id, bool enabled)
{
    if (const PluginRecord* record = firstWithId(id))
        guarded(record->path, "setEnabled", [&] { record->plugin->setEnabled(enabled); });
}

// The data is handed over by a direct call, so the plug-in's receiveData runs in whichever thread
// calls this.
void PluginManager::receivePluginData(quint16 id, const QByteArray& data)
{
    if (const PluginRecord* record = firstWithId(id))
        guarded(record->path, "receiveData", [&] { record->plugin->receiveData(data); });
}

void PluginManager::loadPlugins()
{
    // The test is on the list, not on m_pluginsLoaded: once a plug-in is loaded, further calls do
    // nothing, even after unloadPlugins.
    if (!m_plugins.empty())
        return;
    // The bridge's connections exist even when no plug-in is found.
    m_bridge->registerSession(m_session);
    m_bridge->registerSnapshotManager(m_snapshotManager);

    const QString pattern = Kestrune::Common::PluginFinder::addPluginExtension(QStringLiteral("core_*"));
    const std::vector<QString> paths =
        Kestrune::Common::PluginFinder::findAllPlugins(m_consoleSettings->pluginDirectory(), pattern);
    if (paths.empty()) {
        qDebug() << "No plugins found from:" << m_consoleSettings->pluginDirectory();
    } else {
        const QString separator = QLatin1Char('\n') + QString(ReportSeparatorLength, QLatin1Char('='));
        QString report = separator;
        // A library that fails only adds its reason to the report; the loop goes on with the next
        // path.
        for (const QString& path : paths) {
            loadPlugin(path, report);
            report += separator;
        }
        // Passed as a C string because QDebug would put a QString in quotes and escape its line
        // breaks.
        qDebug() << report.toLocal8Bit().constData();
    }
    // Set after the last record is added, so a thread that reads true also sees the finished list.
    // It becomes true even when nothing was found or every library failed.
    m_pluginsLoaded.store(true);
}

// The steps go from checks on the library to running its code: readable, right interface, factory
// obtained, plug-in made. Each failure writes one entry to the report and returns, and the record
// joins the list only at the end, so m_plugins never holds a half-made plug-in.
void PluginManager::loadPlugin(const QString& path, QString& report)
{
    const QString unreadable = Kestrune::Common::PluginFinder::unreadableLibrary(path);
    if (!unreadable.isEmpty()) {
        report += FailedToLoad + path + QLatin1String("Error: ") + unreadable;
        return;
    }
    // The loader goes at the end; the library stays loaded for the rest of the run.
    QPluginLoader loader(path);
    // The hints must be in place before the library is loaded. Resolving all symbols at load time
    // makes a missing one show up as a load failure here rather than later in the middle of a
    // call, on platforms that support it.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::ExportExternalSymbolsHint);
    const auto failed = [&](const QString& error) {
        report += FailedToLoad + loader.fileName() + QLatin1String("Error: ") + error;
    };
    // Nothing of a library of another kind may run, not even its root object.
    const QString mismatch =
        Kestrune::Common::PluginFinder::interfaceMismatch(loader, KESTRUNE_CONSOLE_PLUGIN_FACTORY_IID);
    if (!mismatch.isEmpty()) {
        failed(mismatch);
        return;
    }
    QString failure;
    // The static_cast checks nothing at run time; it relies on the interface id given to
    // loadInterface. When the result is null, failure is the text that goes into the report.
    auto* factory = static_cast<Kestrune::IConsolePluginFactory*>(
        Kestrune::Common::PluginFinder::loadInterface(loader, KESTRUNE_CONSOLE_PLUGIN_FACTORY_IID, failure));
    if (!factory) {
        failed(failure);
        return;
    }

    // weak_from_this gives an empty pointer when no std::shared_ptr owns the manager, where
    // shared_from_this would throw. The test comes before create, so no plug-in is made without a
    // host to give it.
    const std::shared_ptr<PluginManager> self = weak_from_this().lock();
    if (!self) {
        failed(QStringLiteral("The plugin host is not shared, so it cannot be handed to the plugin"));
        return;
    }

    PluginRecord record;
    record.path = path;
    record.factory = factory;
    QString name;
    QString description;
    // The plug-in's code may throw; such a library gets no record.
    try {
        // The plug-in may use the console interface from inside create, since the bridge and the
        // controllers already exist, but calls by id cannot reach it until its record is added
        // below.
        record.plugin = factory->create(std::static_pointer_cast<Kestrune::IConsoleInterface>(self));
        if (!record.plugin) {
            failed(NoPluginMade);
            return;
        }
        // The id is read from the factory once and kept; later look-ups compare this copy. Name
        // and description are fetched inside the try as well, so a plug-in that throws from either
        // is rejected.
        record.id = factory->id();
        name = record.plugin->name();
        description = record.plugin->description();
    } catch (const std::exception& error) {
        failed(QLatin1String("The plugin threw while it was made: ") + QString::fromLocal8Bit(error.what()));
        return;
    } catch (...) {
        failed(QStringLiteral("The plugin threw while it was made"));
        return;
    }
    m_plugins.push_back(record);
    report += QLatin1String("\nCORE PLUGIN") + QLatin1String("\nPlugin name: \t") + name +
              QLatin1String("\nDescription: \t") + description + QLatin1String("\nPlugin path: \t") + path;
}

// Plug-ins start in load order, whether or not they are enabled. No started state is kept, so a
// second call would call start on each of them again.
void PluginManager::startPlugins()
{
    for (const PluginRecord& record : m_plugins)
        guarded(record.path, "start", [&] { record.plugin->start(); });
}

void PluginManager::unloadPlugins()
{
    // Stops in load order, not in reverse. The records stay, so the calls by id still reach
    // stopped plug-ins; the manager lets go of them in its destructor.
    for (const PluginRecord& record : m_plugins)
        guarded(record.path, "stop", [&] { record.plugin->stop(); });
}

void PluginManager::pluginSuspendedChanged() {}

// The counterpart of receivePluginData. The id is passed on as the plug-in gives it, without a
// look-up in the list.
void PluginManager::postDataFromPlugin(quint16 id, const QByteArray& data)
{
    emit dataSentFromPlugin(id, data);
}

std::shared_ptr<Kestrune::IServerConnectionManager> PluginManager::connectionManager() const
{
    return m_connectionManager;
}

// This and the other controller getters lend a plain pointer: the manager keeps ownership, so a
// plug-in must not delete it or use it after the manager is gone.
Kestrune::ISnapshotController* PluginManager::snapshotController() const
{
    return m_snapshotController.get();
}

Kestrune::IMeterController* PluginManager::meterController() const
{
    return m_meterController.get();
}

Kestrune::IGraphicEQController* PluginManager::graphicEQController() const
{
    return m_graphicEQController.get();
}

Kestrune::IMatrixController* PluginManager::matrixController() const
{
    return m_matrixController.get();
}

Kestrune::IConsolePropertyController* PluginManager::consoleController() const
{
    return m_consoleController.get();
}

// The six channel getters return the same object, each converted to a different base class. The
// addresses may differ, so they should not be compared or cast into one another as raw addresses.
Kestrune::IChannelController* PluginManager::channelController() const
{
    return m_channelController.get();
}

Kestrune::IChannelInputController* PluginManager::channelInputController() const
{
    return m_channelController.get();
}

Kestrune::IChannelInsertController* PluginManager::channelInsertController() const
{
    return m_channelController.get();
}

Kestrune::IChannelEqualiserController* PluginManager::channelEqualiserController() const
{
    return m_channelController.get();
}

Kestrune::IChannelBusSendController* PluginManager::channelBusSendController() const
{
    return m_channelController.get();
}

Kestrune::IChannelDynamicsController* PluginManager::channelDynamicsController() const
{
    return m_channelController.get();
}

// The listener's static type picks the overload. An object that implements several listener
// interfaces has to be registered once for each, through a pointer of that interface type, as a
// pointer to the combined class would be ambiguous.
void PluginManager::registerListener(const std::shared_ptr<Kestrune::IConsolePropertyChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::ISnapshotChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::IGraphicsEqualiserChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::IMatrixChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::IChannelChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::IChannelInputChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::IChannelInsertChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::IChannelEqualiserChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::IChannelBusSendChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

void PluginManager::registerListener(const std::shared_ptr<Kestrune::IChannelDynamicsChangeListener>& listener)
{
    m_bridge->registerListener(listener);
}

} // namespace Kestrune::Core
