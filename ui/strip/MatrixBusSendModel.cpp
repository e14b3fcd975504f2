/*
 * Serves a fixed list of matrix sends to a view through one role, and adds a switch covering the
 * recall-safe flags of them all. The list never changes after construction, so no row signals are
 * needed. A null entry keeps its row but yields no data.
 */
#include "ui/strip/MatrixBusSendModel.h"

#include "ui/strip/IMatrixBusSend.h"

namespace UserInterface {

MatrixBusSendModel::MatrixBusSendModel(const QList<IMatrixBusSend*>& sends, QObject* parent)
    : QAbstractListModel(parent)
    , m_sends(sends)
{
}

int MatrixBusSendModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat, so a valid parent has no rows beneath it.
    return parent.isValid() ? 0 : m_sends.size();
}

Qt::ItemFlags MatrixBusSendModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractListModel::flags(index);
    return index.isValid() ? base | Qt::ItemIsEditable : base;
}

QVariant MatrixBusSendModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_sends.size())
        return QVariant();
    IMatrixBusSend* send = m_sends.at(index.row());
    if (role != MatrixBusSendRole || !send)
        return QVariant();
    return QVariant::fromValue(send);
}

QHash<int, QByteArray> MatrixBusSendModel::roleNames() const
{
    return {{MatrixBusSendRole, QByteArrayLiteral("matrixBusSend")}};
}

bool MatrixBusSendModel::safeEnabledForMatrixSends() const
{
    for (IMatrixBusSend* send : m_sends) {
        if (send && send->safeEnabled())
            return true;
    }
    return false;
}

void MatrixBusSendModel::setSafeEnabledForMatrixSends(bool enabled)
{
    // Read before the loop, which alters the flags it is computed from.
    const bool before = safeEnabledForMatrixSends();
    for (IMatrixBusSend* send : m_sends) {
        if (send)
            send->enableSafe(enabled);
    }
    // With one of three sends safe, switching on emits nothing, as the combined value was already
    // true; switching off does emit.
    if (enabled != before)
        emit safeEnabledForMatrixSendsChanged();
}

} // namespace UserInterface
