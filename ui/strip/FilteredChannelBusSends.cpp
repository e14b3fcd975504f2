/*
 * Splits a channel's send list by the source's group flag. The role fixed at construction decides
 * in filterAcceptsRow which source rows stay, and count and sendAt then work in proxy rows.
 */
#include "ui/strip/FilteredChannelBusSends.h"

#include "ui/strip/ChannelBusSend.h"
#include "ui/strip/ChannelBusSends.h"

namespace UserInterface {

FilteredChannelBusSends::FilteredChannelBusSends(QAbstractItemModel* source, GroupFilterRole filterRole,
                                                 QObject* parent)
    : QSortFilterProxyModel(parent)
    , m_filterRole(filterRole)
{
    setSourceModel(source);
}

int FilteredChannelBusSends::count() const
{
    return rowCount();
}

ChannelBusSend* FilteredChannelBusSends::sendAt(int index) const
{
    // The index is the proxy's own, so it counts kept rows: with source flags false, true, false
    // under AuxSendsFilter, index 1 is source row 2.
    const QModelIndex row = this->index(index, 0);
    if (!row.isValid())
        return nullptr;
    return qvariant_cast<ChannelBusSend*>(data(row, ChannelBusSends::ModelDataRole));
}

void FilteredChannelBusSends::refilter()
{
    invalidateFilter();
    // Sent after the new filtering so that listeners read the new count, even if it is unchanged.
    emit countChanged();
}

bool FilteredChannelBusSends::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const bool isGroup = sourceModel()->data(row, ChannelBusSends::IsGroupRole).toBool();
    switch (m_filterRole) {
    case AuxSendsFilter:
        return !isGroup;
    case GroupAssignsFilter:
        return isGroup;
    }
    return false;
}

} // namespace UserInterface
