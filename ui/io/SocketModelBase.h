#pragma once

#include <QSortFilterProxyModel>

namespace UserInterface {
class AbstractSocket;
}

namespace Kestrune::UI {

// The sockets of one card that are enabled, in the card's order.
class SocketModelBase : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The row of the socket, -1 when it is absent or hidden.
    Q_INVOKABLE virtual int indexOf(UserInterface::AbstractSocket* socket) const = 0;
    // Null for a row out of range.
    Q_INVOKABLE virtual UserInterface::AbstractSocket* itemAt(int index) const = 0;
};

} // namespace Kestrune::UI
