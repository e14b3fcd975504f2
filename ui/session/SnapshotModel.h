#pragma once

#include <QAbstractListModel>
#include <QList>

namespace KestruneCore {
class ISnapshotDataList;
}

namespace UserInterface {

class SnapshotDetail;

// The session's snapshots in number order: the entry at row r is snapshot r + 1. It follows
// the core list, which announces records in number order. The details are the model's
// children: a row removed, or every row at a session load, takes its detail with it once
// the scene has let go of it, and the model's end takes the rest, in one go however many
// snapshots the show holds.
class SnapshotModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        SnapshotRole = Qt::UserRole + 1,
    };

    SnapshotModel(KestruneCore::ISnapshotDataList* snapshots, QObject* parent);

    int count() const;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Exchanges two snapshots given by their numbers, renumbering their records.
    Q_INVOKABLE void moveSnapshot(int fromIndex, int toIndex);

    // Null outside the rows.
    SnapshotDetail* at(int row) const;
    // Inserts at the row of the detail's number; the model becomes the detail's parent.
    void appendRow(SnapshotDetail* detail);
    void removeRow(int row);
    void clearModel();
    // The first row showing that snapshot number; the row count when none does.
    int rowOfNumber(int number) const;

signals:
    void countChanged();

private:
    KestruneCore::ISnapshotDataList* m_snapshots;
    QList<SnapshotDetail*> m_items;
};

} // namespace UserInterface
