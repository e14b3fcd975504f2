#pragma once

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

class GroupMember;

// The members of one bus, in the core's member order; the rows never change.
class GroupMembersBaseModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int ModelDataRole = Qt::UserRole + 1;
    static constexpr int NameRole = Qt::UserRole + 2;
    static constexpr int MemberEnabledRole = Qt::UserRole + 3;
    static constexpr int GainRole = Qt::UserRole + 4;

    explicit GroupMembersBaseModel(const QList<GroupMember*>& members, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const QList<GroupMember*> m_members;
};

} // namespace UserInterface
