/*
 * Presents the member facades of one bus as a flat list. A row offers the facade itself and, under
 * separate roles, its name, switch and gain, each read from the facade at the moment of the call.
 * GroupMembersModel sits on top and decides by MemberEnabledRole which rows are shown.
 */
#include "ui/strip/GroupMembersBaseModel.h"

#include "ui/strip/GroupMember.h"

namespace UserInterface {

GroupMembersBaseModel::GroupMembersBaseModel(const QList<GroupMember*>& members, QObject* parent)
    : QAbstractListModel(parent)
    , m_members(members)
{
}

int GroupMembersBaseModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_members.size();
}

QVariant GroupMembersBaseModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_members.size())
        return QVariant();
    GroupMember* member = m_members.at(index.row());
    // The list may hold a null entry; its row still counts but gives no data.
    if (!member)
        return QVariant();
    switch (role) {
    case ModelDataRole:
        return QVariant::fromValue(member);
    case NameRole:
        return member->name();
    // This is GroupMember::enabled(), which also weighs the gain, and not the bare core switch.
    case MemberEnabledRole:
        return member->enabled();
    case GainRole:
        return member->gain();
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> GroupMembersBaseModel::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modeldata")},
            {NameRole, QByteArrayLiteral("name")},
            {MemberEnabledRole, QByteArrayLiteral("memberEnabled")},
            {GainRole, QByteArrayLiteral("gain")}};
}

} // namespace UserInterface
