/*
 * Fills one list, m_plugins, and serves the rest of the class from it. The constructor starts a
 * timer that runs tryLoadPlugins until the core manager reports its plug-ins loaded; loadPlugins
 * then turns each library found into a record, adds wrappers for the core plug-ins left over and
 * connects the layout signals. Afterwards data from the core plug-ins is handed out by record id,
 * and layout changes go to every record that has a listener. Calls into plug-in code on these two
 * paths pass through guarded, so a throwing plug-in does not keep the others from being served.
 */
#include "plugins/ui/PluginManager.h"

#include "common/PluginFinder.h"
#include "core/console/IConsoleSettings.h"
#include "engine/manager/IEngine.h"
#include "plugins/IPluginManager.h"
#include "plugins/api/IConsoleUIPluginFactory.h"
#include "plugins/api/IConsoleUiPlugin.h"
#include "plugins/api/IEngineUiPlugin.h"
#include "plugins/api/IEngineUiPluginFactory.h"
#include "plugins/api/IPluginLayoutListener.h"
#include "plugins/ui/SimpleCorePluginUiWrapper.h"
#include "ui/layout/ILayoutController.h"
#include "ui/layout/UiSharedViewState.h"

#include <QDebug>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

#include <exception>

namespace Kestrune::UI {

namespace {

// In milliseconds, as QTimer counts: the core manager is asked once a second.
constexpr int PollInterval = 1000;
constexpr int ReportSeparatorLength = 84;
const QLatin1String FailedToLoad("Failed to load UI plugin: ");

// Runs a call into a plug-in's code after loading; what it throws is logged with the
// plug-in's id and folder and goes no further.
template <typename Call>
void guarded(quint16 id, const QString& folder, const char* operation, const Call& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        // The texts go into one arg call, which fills its places in a single pass: a folder name
        // that contains "%4" is printed as it is and not replaced by the error text.
        qWarning().noquote() << QStringLiteral("UI plugin %1 (%2) threw from %3: %4")
                                    .arg(id)
                                    .arg(folder, QLatin1String(operation), QString::fromLocal8Bit(error.what()));
    } catch (...) {
        qWarning().noquote()
            << QStringLiteral("UI plugin %1 (%2) threw from %3").arg(id).arg(folder, QLatin1String(operation));
    }
}

} // namespace

PluginManager::PluginManager(const std::shared_ptr<Kestrune::Core::IConsoleSettings>& consoleSettings,
                             Kestrune::Core::IPluginManager* corePluginManager, UiSharedViewState* viewState,
                             std::unique_ptr<ILayoutController>&& layoutController,
                             const std::shared_ptr<Kestrune::Core::IEngine>& engine,
                             const QHostAddress& currentIpAddress)
    : m_pollTimer(this),
      m_currentIpAddress(currentIpAddress),
      m_consoleSettings(consoleSettings),
      m_corePluginManager(corePluginManager),
      m_viewState(viewState),
      m_layoutController(std::move(layoutController)),
      m_engine(engine)
{
    // Without a core manager neither direction is connected, and data sent to a core plug-in goes
    // nowhere through this class.
    if (m_corePluginManager) {
        // The core manager lives in the plug-in thread: both directions are queued.
        connect(m_corePluginManager, &Kestrune::Core::IPluginManager::dataSentFromPlugin, this,
                &PluginManager::receiveDataFromCorePlugin);
        Kestrune::Core::IPluginManager* core = m_corePluginManager;
        // With core as the context object the lambda runs in the core manager's thread, and the
        // connection ends when that object is destroyed. It captures the local pointer, so it does
        // not touch this object from the other thread.
        connect(this, &PluginManager::postDataToCorePlugin, core,
                [core](quint16 id, const QByteArray& data) { core->receivePluginData(id, data); });
    }
    connect(&m_pollTimer, &QTimer::timeout, this, &PluginManager::tryLoadPlugins);
    m_pollTimer.setInterval(PollInterval);
    m_pollTimer.start();
}

PluginManager::~PluginManager()
{
    // The plug-ins go before the layout controller they may hold.
    m_plugins.clear();
}

quint16 PluginManager::plugins() const
{
    return static_cast<quint16>(m_plugins.size());
}

PluginInfo PluginManager::plugin(quint16 index) const
{
    // An index past the end gives an empty PluginInfo.
    if (index >= m_plugins.size())
        return PluginInfo();
    const PluginRecord& record = m_plugins[index];
    // The info gets a plain pointer; the record keeps the ownership, so the pointer must not be
    // used after this manager is gone.
    return PluginInfo(record.folder, record.plugin.get());
}

bool PluginManager::extendedChannelModeEnabled() const
{
    // The console always runs with its full channel set.
    return true;
}

QString PluginManager::consoleName() const
{
    return m_consoleSettings ? m_consoleSettings->consoleName() : QString();
}

QHostAddress PluginManager::consoleIpAddress() const
{
    return m_currentIpAddress;
}

bool PluginManager::corePluginIsEnabled(quint16 id) const
{
    return m_corePluginManager && m_corePluginManager->pluginIsEnabled(id);
}

void PluginManager::enableCorePlugin(quint16 id, bool enabled)
{
    // Called straight from the caller's thread, unlike sendDataToCorePlugin, which goes through a
    // signal.
    if (m_corePluginManager)
        m_corePluginManager->setPluginEnabled(id, enabled);
}

ILayoutController* PluginManager::layout() const
{
    return m_layoutController.get();
}

void PluginManager::sendDataToCorePlugin(quint16 id, const QByteArray& data)
{
    emit postDataToCorePlugin(id, data);
}

void PluginManager::updateCurrentIpAddress(const QHostAddress& new_ip)
{
    m_currentIpAddress = new_ip;
}

void PluginManager::tryLoadPlugins()
{
    // The timer keeps running on this return, so the question is put again at the next tick.
    if (!m_corePluginManager || !m_corePluginManager->pluginsLoaded())
        return;
    // Stopped before loading, so that no further tick can come in if a plug-in runs an event loop
    // while it is made.
    m_pollTimer.stop();
    loadPlugins();
}

void PluginManager::receiveDataFromCorePlugin(quint16 plugin_id, const QByteArray& data)
{
    // Every record with the id gets the data, not just the first. Data that arrives before loading
    // finds an empty list and is dropped.
    for (const PluginRecord& record : m_plugins) {
        if (record.id == plugin_id)
            guarded(record.id, record.folder, "receiveDataFromCore", [&] { record.plugin->receiveDataFromCore(data); });
    }
}

void PluginManager::loadPlugins()
{
    // A second run would add every plug-in again and connect the layout signals twice.
    if (!m_plugins.empty())
        return;

    const QString pattern = Kestrune::Common::PluginFinder::addPluginExtension(QStringLiteral("ui_*"));
    const QString directory = m_consoleSettings ? m_consoleSettings->pluginDirectory() : QString();
    // Without a folder no search is made, but the steps below still run, so core plug-ins get
    // their wrappers.
    const std::vector<QString> paths =
        directory.isEmpty() ? std::vector<QString>() : Kestrune::Common::PluginFinder::findAllPlugins(directory, pattern);

    // A line break and 84 equals signs. The report starts with one and each entry is followed by
    // one, so two libraries give three rules.
    const QString separator = QLatin1Char('\n') + QString(ReportSeparatorLength, QLatin1Char('='));
    QString report = separator;
    // A library that fails only adds its error text to the report; the loop goes on with the next
    // one.
    for (const QString& path : paths) {
        report += loadPlugin(path);
        report += separator;
    }
    // Passed as a C string because QDebug would quote a QString and escape its line breaks and
    // tabs.
    qDebug() << report.toLocal8Bit().constData();

    // Must follow the loop above: it looks at the loaded records to see which core plug-ins
    // already have a UI plug-in.
    addSimpleWrappers();
    followLayout();
}

QString PluginManager::loadPlugin(const QString& path)
{
    const QString unreadable = Kestrune::Common::PluginFinder::unreadableLibrary(path);
    if (!unreadable.isEmpty())
        return FailedToLoad + path + QLatin1String("Error: ") + unreadable;
    // The loader goes at the end; the library stays loaded for the rest of the run.
    QPluginLoader loader(path);
    // Set before anything is loaded, since hints act at load time. Resolving all symbols makes a
    // library with a missing symbol fail here, not at some later call; exporting makes its symbols
    // available to libraries loaded after it.
    loader.setLoadHints(QLibrary::ResolveAllSymbolsHint | QLibrary::ExportExternalSymbolsHint);
    const auto failure = [&loader](const QString& error) {
        return FailedToLoad + loader.fileName() + QLatin1String("Error: ") + error;
    };
    // Nothing of a library of another kind may run, not even its root object.
    const QString mismatch = Kestrune::Common::PluginFinder::interfaceMismatch(loader, KESTRUNE_CONSOLE_UI_PLUGIN_FACTORY_IID);
    if (!mismatch.isEmpty())
        return failure(mismatch);
    QString notLoaded;
    // The static_cast checks nothing at run time; it rests on the interface id passed in the call.
    auto* factory = static_cast<IConsoleUIPluginFactory*>(
        Kestrune::Common::PluginFinder::loadInterface(loader, KESTRUNE_CONSOLE_UI_PLUGIN_FACTORY_IID, notLoaded));
    if (!factory)
        return failure(notLoaded);

    // Empty unless a std::shared_ptr owns this object, so this cannot work from the constructor.
    const std::shared_ptr<PluginManager> self = weak_from_this().lock();
    if (!self)
        return failure(QStringLiteral("The plugin host is not shared, so it cannot be handed to the plugin"));
    const std::shared_ptr<IConsoleUiInterface> uiInterface = std::static_pointer_cast<IConsoleUiInterface>(self);
    const QString folder = QFileInfo(path).absolutePath();

    // The plug-in's code may throw; such a library gets no record.
    try {
        std::shared_ptr<IConsoleUiPlugin> plugin;
        // A factory that also offers the engine interface is preferred, and its plug-in gets the
        // engine manager before it is listed. Without an engine it is given null.
        if (auto* engineFactory = dynamic_cast<IEngineUiPluginFactory*>(factory)) {
            std::shared_ptr<IEngineUiPlugin> enginePlugin = engineFactory->createEnginePlugin(folder, uiInterface);
            if (enginePlugin)
                enginePlugin->setEngineManager(m_engine ? m_engine->engineManager() : nullptr);
            plugin = enginePlugin;
        } else {
            plugin = factory->create(folder, uiInterface);
        }
        // Kept inside the try block because addNewPlugin calls the plug-in's own id, name and
        // description. If the factory returned null, addNewPlugin reports that.
        return addNewPlugin(folder, factory, plugin, path);
    } catch (const std::exception& error) {
        return failure(QLatin1String("The plugin threw while it was made: ") + QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return failure(QStringLiteral("The plugin threw while it was made"));
    }
}

QString PluginManager::addNewPlugin(const QString& folder, IConsoleUIPluginFactory* factory,
                                    const std::shared_ptr<IConsoleUiPlugin>& plugin, const QString& path)
{
    if (!plugin)
        return QLatin1String("Creation of plugin from path:") + path + QLatin1String("failed!");

    PluginRecord record;
    record.id = factory->id();
    record.folder = folder;
    record.factory = factory;
    record.plugin = plugin;
    // Name and description are read before the record is stored, so if either throws, the list is
    // left unchanged.
    const QString text = QLatin1String("\nUI PLUGIN") + QLatin1String("\nPlugin name: \t") + plugin->name() +
                         QLatin1String("\nDescription: \t") + plugin->description() +
                         QLatin1String("\nPlugin path: \t") + path;
    m_plugins.push_back(record);
    return text;
}

void PluginManager::addSimpleWrappers()
{
    if (!m_corePluginManager)
        return;
    const std::shared_ptr<IConsoleUiInterface> uiInterface =
        std::static_pointer_cast<IConsoleUiInterface>(weak_from_this().lock());
    // The count is asked again each step: the core manager may be read while it changes.
    for (quint16 index = 0; index < m_corePluginManager->plugins(); ++index) {
        const Kestrune::Core::CorePluginInfo info = m_corePluginManager->plugin(index);
        bool hasUiPlugin = false;
        // Only records with a factory count as UI plug-ins; wrappers added earlier in this loop
        // have none and are passed over.
        for (const PluginRecord& record : m_plugins)
            hasUiPlugin = hasUiPlugin || (record.factory && record.id == info.id);
        if (hasUiPlugin)
            continue;
        // Folder and factory keep their defaults, which is what marks the record as a wrapper.
        PluginRecord record;
        record.id = info.id;
        // A core plug-in named "Demo" gets the view header "Demo Preferences".
        record.plugin = std::make_shared<SimpleCorePluginUiWrapper>(
            info.id, info.name, info.description, QStringLiteral("%1 Preferences").arg(info.name), uiInterface);
        m_plugins.push_back(record);
    }
}

void PluginManager::followLayout()
{
    if (!m_viewState)
        return;
    // Each listener is asked for again on every change; a plug-in may start or stop following.
    const auto eachListener = [this](const char* operation, const auto& call) {
        for (const PluginRecord& record : m_plugins) {
            // The request for the listener is guarded as well as the call, since both run plug-in
            // code. A null listener means the plug-in does not follow the layout.
            guarded(record.id, record.folder, operation, [&] {
                if (IPluginLayoutListener* listener = record.plugin->layout())
                    call(*listener);
            });
        }
    };
    // The direct connection runs the listeners inside the emit, so they are done before the
    // emitter goes on. With this object as context the connection ends with the manager.
    connect(
        m_viewState, &UiSharedViewState::overviewEditFinished, this,
        [eachListener] { eachListener("layoutEdited", [](IPluginLayoutListener& listener) { listener.layoutEdited(); }); },
        Qt::DirectConnection);
    connect(
        m_viewState, &UiSharedViewState::selectedSnapshotChanged, this,
        [this, eachListener] {
            const int snapshot = m_viewState->selectedSnapshot();
            // A negative number is not passed on: the cast below would turn -1 into snapshot
            // 65535.
            if (snapshot < 0)
                return;
            eachListener("snapshotSelected", [snapshot](IPluginLayoutListener& listener) {
                listener.snapshotSelected(static_cast<quint16>(snapshot));
            });
        },
        Qt::DirectConnection);
}

} // namespace Kestrune::UI
