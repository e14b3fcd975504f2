#include "ui/session/SnapshotModel.h"

#include "core/session/ISnapshotDataList.h"
#include "ui/session/SnapshotDetail.h"

#include <QDebug>

#include <algorithm>
#include <utility>

namespace UserInterface {

SnapshotModel::SnapshotModel(KestruneCore::ISnapshotDataList* snapshots, QObject* parent)
    : QAbstractListModel(parent)
    , m_snapshots(snapshots)
{
}

int SnapshotModel::count() const
{
    return m_items.size();
}

int SnapshotModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: rows have no children, or item views would descend into each row.
    return parent.isValid() ? 0 : m_items.size();
}

Qt::ItemFlags SnapshotModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

QVariant SnapshotModel::data(const QModelIndex& index, int role) const
{
    if (role != SnapshotRole || !index.isValid() || index.row() < 0 || index.row() >= m_items.size())
        return {};
    return QVariant::fromValue(m_items.at(index.row()));
}

QHash<int, QByteArray> SnapshotModel::roleNames() const
{
    return {{SnapshotRole, "snapshot"}};
}

void SnapshotModel::moveSnapshot(int fromIndex, int toIndex)
{
    const int lower = std::min(fromIndex, toIndex);
    const int upper = std::max(fromIndex, toIndex);
    const int lowerRow = rowOfNumber(lower);
    const int upperRow = rowOfNumber(upper);
    const int rows = m_items.size();

    if (lowerRow < rows && upperRow < rows && lowerRow != upperRow) {
        const int first = std::min(lowerRow, upperRow);
        const int last = std::max(lowerRow, upperRow);
        m_items.at(upperRow)->setIndexInSession(lower);
        m_items.at(lowerRow)->setIndexInSession(upper);
        beginMoveRows(QModelIndex(), first, first, QModelIndex(), last + 1);
        m_items.move(first, last);
        endMoveRows();
        // Rows further apart: the rows between keep their places, so the entry that was
        // last moves back to the first row in a second step.
        if (last - first > 1) {
            beginMoveRows(QModelIndex(), last - 1, last - 1, QModelIndex(), first);
            m_items.move(last - 1, first);
            endMoveRows();
        }
    }
    if (m_snapshots)
        m_snapshots->checkSnapshotNumbering();
    // A number not shown gives no row to report.
    if (lowerRow < rows && upperRow < rows)
        emit dataChanged(index(std::min(lowerRow, upperRow)), index(std::max(lowerRow, upperRow)));
}

SnapshotDetail* SnapshotModel::at(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

void SnapshotModel::appendRow(SnapshotDetail* detail)
{
    if (!detail)
        return;
    // The core announces records in number order, so the row lies within the list; a
    // number out of step is kept at the nearest end rather than corrupting the model.
    const int wanted = detail->number() - 1;
    const int row = std::clamp(wanted, 0, static_cast<int>(m_items.size()));
    if (row != wanted)
        qWarning().noquote() << "void UserInterface::SnapshotModel::appendRow(UserInterface::SnapshotDetail *)"
                             << QStringLiteral("Snapshot number %1 out of step with %2 rows")
                                    .arg(detail->number())
                                    .arg(m_items.size());
    detail->setParent(this);
    beginInsertRows(QModelIndex(), row, row);
    m_items.insert(row, detail);
    endInsertRows();
    emit countChanged();
}

void SnapshotModel::removeRow(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    SnapshotDetail* removed = m_items.takeAt(row);
    endRemoveRows();
    emit countChanged();
    removed->deleteLater();
}

void SnapshotModel::clearModel()
{
    beginResetModel();
    const QList<SnapshotDetail*> removed = std::exchange(m_items, {});
    endResetModel();
    emit countChanged();
    for (SnapshotDetail* detail : removed)
        detail->deleteLater();
}

int SnapshotModel::rowOfNumber(int number) const
{
    auto found = std::find_if(m_items.cbegin(), m_items.cend(),
                              [number](const SnapshotDetail* detail) { return detail->indexInSession() == number; });
    return static_cast<int>(std::distance(m_items.cbegin(), found));
}

} // namespace UserInterface
