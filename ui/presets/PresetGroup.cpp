/*
 * Keeps the wrappers of one group's presets as a sorted list model. addPreset finds the row by
 * binary search, which relies on the rows already being in order, while removePreset looks for the
 * core pointer. Both change the vector only between the begin and end calls that tell the views,
 * and announce the new count last.
 */
#include "ui/presets/PresetGroup.h"

#include "core/session/IPreset.h"
#include "ui/presets/Preset.h"

#include <algorithm>

namespace Kestrune::UI {

PresetGroup::PresetGroup(const QString& name, QObject* parent)
    : QAbstractListModel(parent)
    , m_name(name)
{
}

PresetGroup::~PresetGroup() = default;

QString PresetGroup::name() const
{
    return m_name;
}

void PresetGroup::setName(const QString& name)
{
    // An exact comparison, so a change of case alone is still announced.
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged();
}

int PresetGroup::count() const
{
    return static_cast<int>(m_presets.size());
}

bool PresetGroup::expanded() const
{
    return m_expanded;
}

void PresetGroup::setExpanded(bool expanded)
{
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
}

Preset* PresetGroup::itemAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_presets[static_cast<std::size_t>(index)];
}

void PresetGroup::addPreset(Kestrune::Core::IPreset* preset)
{
    if (!preset)
        return;
    auto* wrapper = new Preset(preset, this);
    const QString name = wrapper->name();
    const auto position = std::lower_bound(m_presets.begin(), m_presets.end(), name,
                                           [](const Preset* held, const QString& wanted) {
                                               // With Bass, Drums and Vocals held, a new "drums"
                                               // stops the search at Drums, as neither is less than
                                               // the other, and takes row 1 in front of it.
                                               return QString::compare(held->name(), wanted, Qt::CaseInsensitive) < 0;
                                           });
    // Worked out before the insert, since the views need the number first and inserting may
    // invalidate `position`.
    const int row = static_cast<int>(position - m_presets.begin());
    beginInsertRows(QModelIndex(), row, row);
    m_presets.insert(position, wrapper);
    endInsertRows();
    emit countChanged();
}

void PresetGroup::removePreset(Kestrune::Core::IPreset* preset)
{
    const auto found = std::find_if(m_presets.begin(), m_presets.end(),
                                    [preset](const Preset* held) { return held->asCoreObject() == preset; });
    if (found == m_presets.end())
        return;
    const int row = static_cast<int>(found - m_presets.begin());
    // Copied out because erase invalidates `found`.
    Preset* wrapper = *found;
    beginRemoveRows(QModelIndex(), row, row);
    m_presets.erase(found);
    endRemoveRows();
    // Cleared only after the row is gone, so a view that handles the removal can still read the
    // preset's name and other values.
    wrapper->forgetCoreObject();
    emit countChanged();
}

int PresetGroup::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is one of its rows and has no children.
    return parent.isValid() ? 0 : count();
}

QVariant PresetGroup::data(const QModelIndex& index, int role) const
{
    if (role != ModelDataRole || !index.isValid())
        return {};
    Preset* preset = itemAt(index.row());
    return preset ? QVariant::fromValue(preset) : QVariant();
}

QHash<int, QByteArray> PresetGroup::roleNames() const
{
    return {{ModelDataRole, "modelData"}};
}

} // namespace Kestrune::UI
