/*
 * Gives the generic list model a concrete sender type with a meta-object.
 */
#pragma once

#include "ui/io/SenderSocket.h"
#include "ui/io/SocketListModel.h"

namespace UserInterface {

// The senders of one card, unfiltered.
class SenderSocketModelSource : public SocketListModel<SenderSocket>
{
    Q_OBJECT

public:
    SenderSocketModelSource(const QList<SenderSocket*>& sockets, QObject* parent = nullptr);

    // Redeclared because moc cannot process the class template that implements these lookups.
    Q_INVOKABLE int indexOf(UserInterface::SenderSocket* socket) const;
    Q_INVOKABLE UserInterface::SenderSocket* itemAt(int index) const;
};

} // namespace UserInterface
