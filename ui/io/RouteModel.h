/*
 * Declares a flat, read-only list model driven by two properties, a sender and a store, which may
 * be set in either order: the list stays empty until both are present. The count and itemAt()
 * serve callers that address rows by plain numbers, while the role serves delegates.
 */
#pragma once

#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"
#include "ui/io/SocketStore.h"

#include <QAbstractListModel>
#include <QList>
#include <QMetaObject>

namespace UserInterface {

// The receivers that one sender feeds, for the routing view. Any routing change of a
// receiver known to the store when it was set rebuilds the list.
class RouteModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::SenderSocket* senderSocket READ senderSocket WRITE setSenderSocket NOTIFY senderChanged)
    Q_PROPERTY(UserInterface::SocketStore* socketStore READ socketStore WRITE setSocketStore NOTIFY socketStoreChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles
    {
        RouteReceiverRole = Qt::UserRole + 1
    };

    explicit RouteModel(QObject* parent = nullptr);

    SenderSocket* senderSocket() const;
    void setSenderSocket(SenderSocket* socket);
    SocketStore* socketStore() const;
    void setSocketStore(SocketStore* store);

    Q_INVOKABLE int count() const;
    Q_INVOKABLE UserInterface::ReceiverSocket* itemAt(int index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

public slots:
    void receiverSocketRouteChanged();

signals:
    void senderChanged();
    void socketStoreChanged();
    void countChanged();

private:
    void rewire();

    // Guarded pointers: each turns null when its object is deleted, so a later reload yields an
    // empty list instead of touching it.
    QPointer<SenderSocket> m_senderSocket;
    QPointer<SocketStore> m_socketStore;
    QList<ReceiverSocket*> m_receivers;
    // Kept so that rewire() can undo exactly its own connections.
    QList<QMetaObject::Connection> m_connections;
};

} // namespace UserInterface
