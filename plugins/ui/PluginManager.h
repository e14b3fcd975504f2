#pragma once

#include "plugins/api/IConsoleUiInterface.h"
#include "plugins/ui/IPluginManager.h"

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace Kestrune::Core {
class IConsoleSettings;
class IEngine;
class IPluginManager;
} // namespace Kestrune::Core

namespace Kestrune::UI {

class IConsoleUIPluginFactory;
class IConsoleUiPlugin;
class ILayoutController;
class UiSharedViewState;

// The host of the UI plug-ins, living in the GUI thread. It waits until the core plug-in
// manager has loaded the core plug-ins, then loads every UI plug-in library found in the
// plug-in folder once, gives each core plug-in without a UI plug-in a simple settings view,
// and relays data between UI plug-ins and core plug-ins. It is the console interface every
// UI plug-in receives, so it must be owned by a std::shared_ptr before it loads.
//
// The composition root builds it with the console's present address and connects the
// console status's address changes to updateCurrentIpAddress.
class PluginManager : public QObject,
                      public std::enable_shared_from_this<PluginManager>,
                      public IPluginManager,
                      public IConsoleUiInterface
{
    Q_OBJECT

public:
    PluginManager(const std::shared_ptr<Kestrune::Core::IConsoleSettings>& consoleSettings,
                  Kestrune::Core::IPluginManager* corePluginManager, UiSharedViewState* viewState,
                  std::unique_ptr<ILayoutController>&& layoutController,
                  const std::shared_ptr<Kestrune::Core::IEngine>& engine, const QHostAddress& currentIpAddress);
    ~PluginManager() override;

    quint16 plugins() const override;
    PluginInfo plugin(quint16 index) const override;

    bool extendedChannelModeEnabled() const override;
    QString consoleName() const override;
    QHostAddress consoleIpAddress() const override;
    bool corePluginIsEnabled(quint16 id) const override;
    void enableCorePlugin(quint16 id, bool enabled) override;
    ILayoutController* layout() const override;
    void sendDataToCorePlugin(quint16 id, const QByteArray& data) override;

signals:
    void postDataToCorePlugin(quint16 plugin_id, const QByteArray& data);

public slots:
    void updateCurrentIpAddress(const QHostAddress& new_ip);
    // Loads the UI plug-ins once the core plug-ins are loaded; the poll timer calls it.
    void tryLoadPlugins();
    void receiveDataFromCorePlugin(quint16 plugin_id, const QByteArray& data);

private:
    struct PluginRecord
    {
        quint16 id = 0;
        // Empty for a simple wrapper.
        QString folder;
        // Belongs to the library's plug-in instance; null for a simple wrapper.
        IConsoleUIPluginFactory* factory = nullptr;
        std::shared_ptr<IConsoleUiPlugin> plugin;
    };

    void loadPlugins();
    // Makes the plug-in of one library; the returned text is its entry of the load report.
    QString loadPlugin(const QString& path);
    QString addNewPlugin(const QString& folder, IConsoleUIPluginFactory* factory,
                         const std::shared_ptr<IConsoleUiPlugin>& plugin, const QString& path);
    void addSimpleWrappers();
    void followLayout();

    QTimer m_pollTimer;
    QHostAddress m_currentIpAddress;
    std::shared_ptr<Kestrune::Core::IConsoleSettings> m_consoleSettings;
    Kestrune::Core::IPluginManager* m_corePluginManager;
    UiSharedViewState* m_viewState;
    std::unique_ptr<ILayoutController> m_layoutController;
    std::vector<PluginRecord> m_plugins;
    std::shared_ptr<Kestrune::Core::IEngine> m_engine;
};

} // namespace Kestrune::UI
