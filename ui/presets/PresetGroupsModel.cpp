/*
 * Distributes the core's presets over groups by group name, driven by the listener calls.
 * presetAdded creates the group at the first preset of a name and hands the preset on;
 * presetRemoved does the reverse and drops a group left empty. The groups are children of this
 * model, and a rename comes back through nameChanged and goes out as dataChanged.
 */
#include "ui/presets/PresetGroupsModel.h"

#include "core/session/IPreset.h"
#include "ui/presets/PresetGroup.h"

namespace Kestrune::UI {

PresetGroupsModel::PresetGroupsModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

PresetGroupsModel::~PresetGroupsModel() = default;

int PresetGroupsModel::count() const
{
    return m_groups.size();
}

PresetGroup* PresetGroupsModel::itemAt(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index) : nullptr;
}

void PresetGroupsModel::listCleared()
{
    beginResetModel();
    // The member list is emptied before the groups are deleted, so code that runs during their
    // destruction and asks this model meets no dangling pointer.
    const QList<PresetGroup*> groups = m_groups;
    m_groups.clear();
    qDeleteAll(groups);
    endResetModel();
}

void PresetGroupsModel::presetAdded(Kestrune::Core::IPreset* preset)
{
    if (!preset)
        return;
    const QString name = preset->group();
    int row = rowOf(name);
    if (row < 0) {
        auto* group = new PresetGroup(name, this);
        // The signal carries no argument, so the lambda captures the group. With `this` as
        // context, the connection ends when either object is destroyed.
        connect(group, &PresetGroup::nameChanged, this, [this, group] { groupRenamed(group); });
        row = m_groups.size();
        beginInsertRows(QModelIndex(), row, row);
        m_groups.append(group);
        endInsertRows();
    }
    // A group made just now is already a row here, so its first preset arrives as an insert in the
    // group's own list.
    m_groups.at(row)->addPreset(preset);
}

void PresetGroupsModel::presetRemoved(Kestrune::Core::IPreset* preset)
{
    if (!preset)
        return;
    // The group is found by the name the preset carries now, so that must still be the name it is
    // filed under here.
    const int row = rowOf(preset->group());
    if (row < 0)
        return;
    PresetGroup* group = m_groups.at(row);
    group->removePreset(preset);
    if (group->rowCount() > 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_groups.removeAt(row);
    endRemoveRows();
    // A view may still be handling a signal of the group.
    group->deleteLater();
}

int PresetGroupsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_groups.size();
}

QVariant PresetGroupsModel::data(const QModelIndex& index, int role) const
{
    PresetGroup* group = index.isValid() ? itemAt(index.row()) : nullptr;
    if (!group)
        return {};
    switch (role) {
    case ModelDataRole:
        return QVariant::fromValue(group);
    case NameRole:
        return group->name();
    default:
        return {};
    }
}

QHash<int, QByteArray> PresetGroupsModel::roleNames() const
{
    return {{ModelDataRole, "modelData"}, {NameRole, "name"}};
}

int PresetGroupsModel::rowOf(const QString& name) const
{
    for (int row = 0; row < m_groups.size(); ++row) {
        // Case matters: "Drums" and "drums" are two groups here, although OrderedPresetGroupModel
        // ranks them as equal.
        if (m_groups.at(row)->name() == name)
            return row;
    }
    return -1;
}

void PresetGroupsModel::groupRenamed(PresetGroup* group)
{
    const int row = m_groups.indexOf(group);
    // A group taken out by presetRemoved lives on until its deferred deletion and may still
    // signal, but it has no row any more.
    if (row < 0)
        return;
    const QModelIndex changed = index(row);
    // NameRole has to be among the roles named, because OrderedPresetGroupModel sorts by it.
    emit dataChanged(changed, changed, {NameRole});
}

} // namespace Kestrune::UI
