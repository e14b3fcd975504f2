/*
 * Lists the receivers fed by one sender as the store reports them. A new sender, a new store or a
 * route change signalled by a watched receiver leads to receiverSocketRouteChanged(), which
 * replaces the whole list inside a model reset. The list is a snapshot: the accessors read it
 * without asking the store.
 */
#include "ui/io/RouteModel.h"

namespace UserInterface {

RouteModel::RouteModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

SenderSocket* RouteModel::senderSocket() const
{
    return m_senderSocket;
}

void RouteModel::setSenderSocket(SenderSocket* socket)
{
    if (m_senderSocket == socket)
        return;
    m_senderSocket = socket;
    // Reload before the signal, so that its handlers already find the new sender's receivers.
    receiverSocketRouteChanged();
    emit senderChanged();
}

SocketStore* RouteModel::socketStore() const
{
    return m_socketStore;
}

void RouteModel::setSocketStore(SocketStore* store)
{
    if (m_socketStore == store)
        return;
    m_socketStore = store;
    rewire();
    receiverSocketRouteChanged();
    emit socketStoreChanged();
}

void RouteModel::rewire()
{
    // Connections to the former store's receivers must go first, or they would keep triggering
    // reloads for a store no longer in use.
    for (const QMetaObject::Connection& connection : qAsConst(m_connections))
        disconnect(connection);
    m_connections.clear();
    if (!m_socketStore)
        return;
    const QList<ReceiverSocket*> receivers = m_socketStore->sockets();
    for (ReceiverSocket* receiver : receivers)
        m_connections << connect(receiver, &ReceiverSocket::audioSourceChanged, this,
                                 &RouteModel::receiverSocketRouteChanged);
}

void RouteModel::receiverSocketRouteChanged()
{
    // Without both a sender and a store the list ends up empty; countChanged follows each reset,
    // even when the size is the same.
    beginResetModel();
    m_receivers.clear();
    if (m_senderSocket && m_socketStore)
        m_receivers = m_socketStore->getRoutedSocketsFor(m_senderSocket);
    endResetModel();
    emit countChanged();
}

int RouteModel::count() const
{
    return m_receivers.size();
}

ReceiverSocket* RouteModel::itemAt(int index) const
{
    return index >= 0 && index < m_receivers.size() ? m_receivers.at(index) : nullptr;
}

int RouteModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_receivers.size();
}

QVariant RouteModel::data(const QModelIndex& index, int role) const
{
    if (role != RouteReceiverRole || index.row() < 0 || index.column() < 0 || index.row() >= m_receivers.size())
        return QVariant();
    return QVariant::fromValue(m_receivers.at(index.row()));
}

QHash<int, QByteArray> RouteModel::roleNames() const
{
    return {{RouteReceiverRole, "routeReceiver"}};
}

} // namespace UserInterface
