#pragma once

#include <QSortFilterProxyModel>

namespace UserInterface {

class GroupMembersBaseModel;

// The members a bus strip shows: by default only those that currently feed the bus.
class GroupMembersModel : public QSortFilterProxyModel
{
    Q_OBJECT
    Q_PROPERTY(bool filterDisabledMembers READ filterDisabledMembers WRITE setFilterDisabledMembers NOTIFY
                   filterDisabledMembersChanged)

public:
    explicit GroupMembersModel(GroupMembersBaseModel* source, QObject* parent = nullptr);

    bool filterDisabledMembers() const;
    void setFilterDisabledMembers(bool filter);

public slots:
    // The member of that source row was switched on or off.
    void memberEnabledChanged(int row);

signals:
    void filterDisabledMembersChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool m_filterDisabledMembers = true;
};

} // namespace UserInterface
