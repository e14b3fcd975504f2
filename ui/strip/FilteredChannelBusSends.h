#pragma once

#include <QSortFilterProxyModel>

namespace UserInterface {

class ChannelBusSend;

// The aux sends, or the group and master assignments, of a channel's send list.
class FilteredChannelBusSends : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum GroupFilterRole
    {
        // Sends to buses that are neither group nor master buses.
        AuxSendsFilter = 1,
        // Sends to group buses and the master bus.
        GroupAssignsFilter = 2
    };
    Q_ENUM(GroupFilterRole)

    // Any other filter role keeps no row.
    FilteredChannelBusSends(QAbstractItemModel* source, GroupFilterRole filterRole, QObject* parent = nullptr);

    int count() const;
    // Null when the row does not exist.
    Q_INVOKABLE UserInterface::ChannelBusSend* sendAt(int index) const;

    // Filters the source anew after the sends changed their buses' kind.
    void refilter();

signals:
    void countChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    const GroupFilterRole m_filterRole;
};

} // namespace UserInterface
