#pragma once

#include <QList>
#include <QObject>

namespace UserInterface {

class ReceiverSocket;
class SenderSocket;

// The registry of receiver facades that senders ask for the receivers routed to them.
class ISocketStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~ISocketStore() override = default;

    virtual void registerSocket(UserInterface::ReceiverSocket* socket) = 0;
    // The registered receivers routed to the sender, in registration order.
    virtual QList<UserInterface::ReceiverSocket*> getRoutedSocketsFor(UserInterface::SenderSocket* socket) = 0;
    virtual QList<UserInterface::ReceiverSocket*> sockets() = 0;
};

} // namespace UserInterface
