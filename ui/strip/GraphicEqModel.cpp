/*
 * Serves a fixed list of graphic-EQ items to views as a one-column model with a single role, the
 * item itself. The list is copied at construction and no method alters it, so row numbers stay
 * valid for the model's life. Both data() and outside callers reach a row through itemAt(), which
 * does the range check.
 */
#include "ui/strip/GraphicEqModel.h"

#include "ui/strip/IGraphicEqItem.h"

namespace UserInterface {

GraphicEqModel::GraphicEqModel(const QList<IGraphicEqItem*>& items, QObject* parent)
    : QAbstractListModel(parent)
    , m_items(items)
{
    // Registers the pointer type under the qualified name that itemAt() declares, so that Qt's
    // meta-object system can find it by name.
    qRegisterMetaType<IGraphicEqItem*>("UserInterface::IGraphicEqItem*");
}

QHash<int, QByteArray> GraphicEqModel::roleNames() const
{
    return {{ModelDataRole, QByteArrayLiteral("modelData")}};
}

// A flat list: rows have no children.
int GraphicEqModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_items.size();
}

QVariant GraphicEqModel::data(const QModelIndex& index, int role) const
{
    // Looking up before the validity test does no harm: an invalid index has row -1, for which
    // itemAt() gives null.
    IGraphicEqItem* item = itemAt(index.row());
    if (!index.isValid() || !item || role != ModelDataRole)
        return QVariant();
    return QVariant::fromValue(item);
}

// The root is no item.
Qt::ItemFlags GraphicEqModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return QAbstractListModel::flags(index);
    return QAbstractListModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

int GraphicEqModel::count() const
{
    return rowCount(QModelIndex());
}

IGraphicEqItem* GraphicEqModel::itemAt(int row) const
{
    return row >= 0 && row < m_items.size() ? m_items.at(row) : nullptr;
}

} // namespace UserInterface
