#pragma once

#include "plugins/IPluginManager.h"
#include "plugins/api/IConsoleInterface.h"

#include <QString>

#include <atomic>
#include <memory>
#include <vector>

namespace Kestrune {
class IConsolePlugin;
class IConsolePluginFactory;
class IServerConnectionManager;
} // namespace Kestrune

namespace KestruneCore {
class ISession;
class ISnapshotManager;
} // namespace KestruneCore

namespace Kestrune::Core {

class CommunicationBridge;
class ICoreChannelController;
class IConsoleSettings;

// The host of the core plug-ins, living in "PluginThread". It loads every library the
// plug-in finder lists under the plug-in directory, keeps the plug-ins in load order,
// starts and stops them, relays data between them and the UI side, and is the console
// interface every plug-in receives. It must be owned by a std::shared_ptr before
// loadPlugins runs: each plug-in gets a share of it.
//
// The composition root creates it in "PluginThread" (after the six controllers), calls
// loadPlugins there, later starts the plug-ins with a single-shot timer that has the manager
// as receiver, and connects the thread's finished signal to unloadPlugins.
class PluginManager : public IPluginManager,
                      public std::enable_shared_from_this<PluginManager>,
                      public Kestrune::IConsoleInterface
{
    Q_OBJECT

public:
    PluginManager(std::unique_ptr<Kestrune::ISnapshotController>&& snapshotController,
                  std::unique_ptr<Kestrune::IMeterController>&& meterController,
                  std::unique_ptr<Kestrune::IGraphicEQController>&& graphicEQController,
                  std::unique_ptr<Kestrune::IMatrixController>&& matrixController,
                  std::unique_ptr<Kestrune::IConsolePropertyController>&& consoleController,
                  std::unique_ptr<ICoreChannelController>&& channelController,
                  const std::shared_ptr<IConsoleSettings>& consoleSettings,
                  const std::shared_ptr<Kestrune::IServerConnectionManager>& connectionManager,
                  KestruneCore::ISession* session, KestruneCore::ISnapshotManager* snapshotManager);
    ~PluginManager() override;

    bool pluginsLoaded() const override;
    quint16 plugins() const override;
    CorePluginInfo plugin(quint16 index) override;
    bool pluginIsEnabled(quint16 id) const override;
    void setPluginEnabled(quint16 id, bool enabled) override;
    void receivePluginData(quint16 id, const QByteArray& data) override;
    void loadPlugins() override;
    void startPlugins() override;
    void unloadPlugins() override;

    void pluginSuspendedChanged() override;
    void postDataFromPlugin(quint16 id, const QByteArray& data) override;
    std::shared_ptr<Kestrune::IServerConnectionManager> connectionManager() const override;
    Kestrune::ISnapshotController* snapshotController() const override;
    Kestrune::IMeterController* meterController() const override;
    Kestrune::IGraphicEQController* graphicEQController() const override;
    Kestrune::IMatrixController* matrixController() const override;
    Kestrune::IConsolePropertyController* consoleController() const override;
    Kestrune::IChannelController* channelController() const override;
    Kestrune::IChannelInputController* channelInputController() const override;
    Kestrune::IChannelInsertController* channelInsertController() const override;
    Kestrune::IChannelEqualiserController* channelEqualiserController() const override;
    Kestrune::IChannelBusSendController* channelBusSendController() const override;
    Kestrune::IChannelDynamicsController* channelDynamicsController() const override;
    void registerListener(const std::shared_ptr<Kestrune::IConsolePropertyChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::ISnapshotChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::IGraphicsEqualiserChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::IMatrixChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::IChannelChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::IChannelInputChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::IChannelInsertChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::IChannelEqualiserChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::IChannelBusSendChangeListener>& listener) override;
    void registerListener(const std::shared_ptr<Kestrune::IChannelDynamicsChangeListener>& listener) override;

private:
    struct PluginRecord
    {
        quint16 id = 0;
        QString path;
        // Belongs to the library's plug-in instance.
        Kestrune::IConsolePluginFactory* factory = nullptr;
        std::shared_ptr<Kestrune::IConsolePlugin> plugin;
    };

    // Loads one library; the report gains its entry, the list its record when it loaded.
    void loadPlugin(const QString& path, QString& report);
    const PluginRecord* firstWithId(quint16 id) const;

    std::atomic<bool> m_pluginsLoaded{false};
    CommunicationBridge* m_bridge = nullptr;
    std::vector<PluginRecord> m_plugins;
    std::shared_ptr<IConsoleSettings> m_consoleSettings;
    std::shared_ptr<Kestrune::IServerConnectionManager> m_connectionManager;
    KestruneCore::ISession* m_session = nullptr;
    KestruneCore::ISnapshotManager* m_snapshotManager = nullptr;
    std::unique_ptr<Kestrune::ISnapshotController> m_snapshotController;
    std::unique_ptr<Kestrune::IMeterController> m_meterController;
    std::unique_ptr<Kestrune::IGraphicEQController> m_graphicEQController;
    std::unique_ptr<Kestrune::IMatrixController> m_matrixController;
    std::unique_ptr<Kestrune::IConsolePropertyController> m_consoleController;
    std::unique_ptr<ICoreChannelController> m_channelController;
};

} // namespace Kestrune::Core
