/*
 * Presents the UI plug-ins to QML views as a flat list with one row per plug-in. The constructor
 * resolves the shared plug-in manager once, and both the row count and every cell are then read
 * from it on demand, so no plug-in data is cached here. A view reads a cell by a name from
 * roleNames, which data answers by calling the matching plug-in operation.
 */
#include "plugins/ui/PluginListModel.h"

#include "plugins/api/IConsoleUiPlugin.h"
#include "plugins/ui/IPluginManager.h"
#include "ui/SingletonResolver.h"

#include <QDebug>

#include <exception>

namespace Kestrune::UI {

namespace {
// The operation as the warning names it on every platform.
const char* const DataSignature = "virtual QVariant Kestrune::UI::PluginListModel::data(const QModelIndex &, int) const";
} // namespace

PluginListModel::PluginListModel(QObject* parent)
    : QAbstractListModel(parent), m_pluginManager(SingletonResolver::instance().resolve<IPluginManager>())
{
}

int PluginListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent asks for the children of a row, and rows have none; without a manager the
    // list is empty.
    if (parent.isValid() || !m_pluginManager)
        return 0;
    return m_pluginManager->plugins();
}

QHash<int, QByteArray> PluginListModel::roleNames() const
{
    // Delegates bind to these names; a role added here also needs a case in data, or it reads as
    // an invalid value.
    return {
        {PluginNameRole, "pluginName"},
        {PluginViewHeaderRole, "pluginViewHeader"},
        {PluginDescriptionRole, "pluginDescription"},
        {PluginColorRole, "pluginColor"},
        {PluginProvidesViewRole, "pluginProvidesView"},
        {PluginViewUrlRole, "pluginViewUrl"},
        {PluginIconUrlRole, "pluginIconUrl"},
        {PluginModelRole, "pluginModel"},
    };
}

QVariant PluginListModel::data(const QModelIndex& index, int role) const
{
    if (!m_pluginManager || !index.isValid())
        return QVariant();
    // The manager counts in quint16, so rows below rowCount survive the cast; row 65536 would wrap
    // to 0.
    IConsoleUiPlugin* plugin = m_pluginManager->plugin(static_cast<quint16>(index.row())).plugin;
    if (!plugin) {
        qWarning() << DataSignature << "Couldn't get plugin object!";
        return QVariant();
    }
    // Every read asks the plug-in again; a plug-in that throws shows nothing in that role.
    try {
        switch (role) {
        case PluginNameRole:
            return plugin->name();
        case PluginViewHeaderRole:
            return plugin->viewHeader();
        case PluginDescriptionRole:
            return plugin->description();
        case PluginColorRole:
            return QVariant::fromValue(plugin->color());
        case PluginProvidesViewRole:
            return true;
        case PluginViewUrlRole:
            return plugin->viewUrl();
        case PluginIconUrlRole:
            return plugin->iconUrl();
        case PluginModelRole:
            // Stored as a QObject pointer so that QML can use its properties directly.
            return QVariant::fromValue(plugin->viewModel());
        default:
            return QVariant();
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("PluginListModel: the plugin of row %1 threw from role %2: %3")
                                    .arg(index.row())
                                    .arg(role)
                                    .arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        qWarning().noquote()
            << QStringLiteral("PluginListModel: the plugin of row %1 threw from role %2").arg(index.row()).arg(role);
    }
    // Reached only after a caught exception, since every switch branch returns.
    return QVariant();
}

int PluginListModel::count() const
{
    return rowCount();
}

} // namespace Kestrune::UI
