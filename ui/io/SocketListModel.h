/*
 * Presents a constant list of socket pointers as a one-column Qt model. Views read by role through
 * data(), while the filter models use itemAt() and indexOf() with source rows. As moc cannot
 * handle class templates, there is no Q_OBJECT here; the concrete subclasses add it.
 */
#pragma once

#include "ui/strip/IMeter.h"

#include <QAbstractListModel>
#include <QList>

namespace UserInterface {

// The fixed list of socket facades behind the receiver and sender socket models; the list
// never changes after construction.
template <typename Socket>
class SocketListModel : public QAbstractListModel
{
public:
    enum Roles
    {
        // Qt::UserRole is 256, so the roles run from 257 to 261.
        SocketRole = Qt::UserRole + 1,
        NameRole,
        SocketNumberRole,
        SocketMeterRole,
        // Declared for the views; no value is given for it.
        ModeRole
    };

    SocketListModel(const QList<Socket*>& sockets, QObject* parent)
        : QAbstractListModel(parent)
        , m_sockets(sockets)
    {
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : m_sockets.size();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Rejects indexes of another model, such as those of a filter on top, whose row numbers
        // could pick the wrong socket.
        if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() != 0
            || index.row() >= m_sockets.size())
            return QVariant();
        Socket* socket = m_sockets.at(index.row());
        switch (role) {
        case SocketRole:
            return QVariant::fromValue(socket);
        case NameRole:
            return socket->name();
        case SocketNumberRole:
            return static_cast<int>(socket->number());
        case SocketMeterRole:
            return QVariant::fromValue(socket->meter());
        default:
            return QVariant();
        }
    }

    QHash<int, QByteArray> roleNames() const override
    {
        return {{SocketRole, "socket"},
                {NameRole, "name"},
                {SocketNumberRole, "socketNumber"},
                {SocketMeterRole, "socketMeter"},
                {ModeRole, "mode"}};
    }

    Socket* itemAt(int index) const
    {
        return index >= 0 && index < m_sockets.size() ? m_sockets.at(index) : nullptr;
    }

    int indexOf(Socket* socket) const
    {
        // A null socket, which a failed qobject_cast passes in, is not looked up; a duplicate
        // gives its first position.
        return socket ? m_sockets.indexOf(socket) : -1;
    }

    const QList<Socket*>& sockets() const
    {
        return m_sockets;
    }

private:
    // The pointers are neither owned nor guarded, so the sockets must outlive the model's use of
    // them.
    const QList<Socket*> m_sockets;
};

} // namespace UserInterface
