/*
 * Sender list model whose two lookups only forward to the template base, giving meta-object calls
 * a concrete, non-template method to reach.
 */
#include "ui/io/SenderSocketModelSource.h"

namespace UserInterface {

SenderSocketModelSource::SenderSocketModelSource(const QList<SenderSocket*>& sockets, QObject* parent)
    : SocketListModel<SenderSocket>(sockets, parent)
{
}

int SenderSocketModelSource::indexOf(SenderSocket* socket) const
{
    return SocketListModel<SenderSocket>::indexOf(socket);
}

SenderSocket* SenderSocketModelSource::itemAt(int index) const
{
    return SocketListModel<SenderSocket>::itemAt(index);
}

} // namespace UserInterface
