/*
 * Keeps weak references to receivers in registration order and answers queries by filtering them.
 * A destroyed receiver leaves a null entry that is skipped, never erased.
 */
#include "ui/io/SocketStore.h"

#include "ui/io/ReceiverSocket.h"
#include "ui/io/SenderSocket.h"

namespace UserInterface {

SocketStore::SocketStore(QObject* parent)
    : ISocketStore(parent)
{
}

void SocketStore::registerSocket(ReceiverSocket* socket)
{
    // The list is searched by address, so a second registration neither adds an entry nor emits
    // the signal again.
    if (!socket || m_sockets.contains(QPointer<ReceiverSocket>(socket)))
        return;
    m_sockets.append(socket);
    emit socketRegistered(socket);
}

QList<ReceiverSocket*> SocketStore::getRoutedSocketsFor(SenderSocket* socket)
{
    QList<ReceiverSocket*> routed;
    if (!socket)
        return routed;
    for (const QPointer<ReceiverSocket>& receiver : qAsConst(m_sockets)) {
        if (receiver && receiver->isRoutedTo(socket))
            routed.append(receiver);
    }
    return routed;
}

QList<ReceiverSocket*> SocketStore::sockets()
{
    QList<ReceiverSocket*> live;
    for (const QPointer<ReceiverSocket>& receiver : qAsConst(m_sockets)) {
        if (receiver)
            live.append(receiver);
    }
    return live;
}

} // namespace UserInterface
