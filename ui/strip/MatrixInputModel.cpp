/*
 * Serves a fixed list of matrix input facades to item views. Views fetch a facade through data()
 * under a single named role, and other callers take it by row from itemAt(). The list does not
 * change after construction, so no row signals are emitted.
 */
#include "ui/strip/MatrixInputModel.h"

#include "ui/strip/MatrixInput.h"

namespace UserInterface {

MatrixInputModel::MatrixInputModel(const QList<MatrixInput*>& inputs, QObject* parent)
    : QAbstractListModel(parent)
    , m_inputs(inputs)
{
}

int MatrixInputModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children. Without this check a tree-aware view would find the whole list again
    // under each row.
    return parent.isValid() ? 0 : m_inputs.size();
}

Qt::ItemFlags MatrixInputModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    return index.isValid() ? base | Qt::ItemIsEditable : base;
}

QVariant MatrixInputModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_inputs.size())
        return QVariant();
    MatrixInput* input = m_inputs.at(index.row());
    // A null entry gives an invalid variant, not a variant that holds a null pointer.
    if (role != MatrixInputRole || !input)
        return QVariant();
    return QVariant::fromValue(input);
}

QHash<int, QByteArray> MatrixInputModel::roleNames() const
{
    return {{MatrixInputRole, QByteArrayLiteral("matrixInput")}};
}

MatrixInput* MatrixInputModel::itemAt(int index) const
{
    if (index < 0 || index >= m_inputs.size())
        return nullptr;
    return m_inputs.at(index);
}

} // namespace UserInterface
