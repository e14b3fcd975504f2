#include "ui/presets/OrderedPresetGroupModel.h"

#include "ui/presets/PresetGroup.h"
#include "ui/presets/PresetGroupsModel.h"

namespace Kestrune::UI {

OrderedPresetGroupModel::OrderedPresetGroupModel(QAbstractItemModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
    // A name change of the source re-sorts only when it touches the sort role.
    setSortRole(PresetGroupsModel::NameRole);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

int OrderedPresetGroupModel::count() const
{
    return sourceModel() ? sourceModel()->rowCount() : 0;
}

PresetGroup* OrderedPresetGroupModel::itemAt(int index) const
{
    const QModelIndex row = this->index(index, 0);
    if (!row.isValid() || !sourceModel())
        return nullptr;
    return mapToSource(row).data(PresetGroupsModel::ModelDataRole).value<PresetGroup*>();
}

bool OrderedPresetGroupModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    // Names that differ only in case count as equal.
    return QString::compare(left.data(PresetGroupsModel::NameRole).toString(),
                            right.data(PresetGroupsModel::NameRole).toString(), Qt::CaseInsensitive)
           < 0;
}

} // namespace Kestrune::UI
