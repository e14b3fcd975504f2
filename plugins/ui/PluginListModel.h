#pragma once

#include <QAbstractListModel>

namespace Kestrune::UI {

class IPluginManager;

// The UI plug-ins as a list for the scene: one row per entry of the UI plug-in manager.
// QML creates its own instances; each finds the manager through the process-wide resolver
// and shows no rows while there is none. Lives in the GUI thread.
class PluginListModel : public QAbstractListModel
{
    Q_OBJECT
    // The manager's list is fixed once loaded and the views make a new model each time they
    // open, so the count is never announced as changed.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        PluginNameRole = Qt::UserRole + 1,
        PluginViewHeaderRole,
        PluginDescriptionRole,
        PluginColorRole,
        PluginProvidesViewRole,
        PluginViewUrlRole,
        PluginIconUrlRole,
        PluginModelRole,
    };

    explicit PluginListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role) const override;

    int count() const;

signals:
    void countChanged();

private:
    IPluginManager* m_pluginManager;
};

} // namespace Kestrune::UI
