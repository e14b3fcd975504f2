/*
 * Filters the member list of a bus down to the enabled members, or lets everything through when
 * the filter is off. A change of the filter flag and a change of a member both end in
 * invalidateFilter(), which makes Qt ask filterAcceptsRow() again.
 */
#include "ui/strip/GroupMembersModel.h"

#include "ui/strip/GroupMembersBaseModel.h"

namespace UserInterface {

GroupMembersModel::GroupMembersModel(GroupMembersBaseModel* source, QObject* parent)
    : QSortFilterProxyModel(parent)
{
    setSourceModel(source);
}

bool GroupMembersModel::filterDisabledMembers() const
{
    return m_filterDisabledMembers;
}

void GroupMembersModel::setFilterDisabledMembers(bool filter)
{
    if (filter == m_filterDisabledMembers)
        return;
    // The flag must be set before invalidateFilter(), as filterAcceptsRow() reads it.
    m_filterDisabledMembers = filter;
    emit filterDisabledMembersChanged();
    invalidateFilter();
}

void GroupMembersModel::memberEnabledChanged(int row)
{
    // The row is not needed: the whole filter is evaluated again.
    Q_UNUSED(row)
    invalidateFilter();
}

bool GroupMembersModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!m_filterDisabledMembers)
        return true;
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    return sourceModel()->data(row, GroupMembersBaseModel::MemberEnabledRole).toBool();
}

} // namespace UserInterface
