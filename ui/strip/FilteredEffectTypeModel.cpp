/*
 * Narrows an effect type list that it creates and owns to one group, chosen through the proxy's
 * filter role.
 */
#include "ui/strip/FilteredEffectTypeModel.h"

#include "ui/strip/EffectTypeModel.h"

namespace UserInterface {

FilteredEffectTypeModel::FilteredEffectTypeModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(new EffectTypeModel(this));
}

void FilteredEffectTypeModel::setEffectGroupFilter(Effect::EffectGroupType group)
{
    // Setting the role makes the proxy filter its rows anew.
    setFilterRole(static_cast<int>(group));
}

bool FilteredEffectTypeModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const int group =
        sourceModel()->data(sourceModel()->index(sourceRow, 0, sourceParent), EffectTypeModel::EffectGroupRole).toInt();
    // Rows of Group_None pass whatever group is chosen.
    return group == filterRole() || group == Effect::Group_None;
}

} // namespace UserInterface
