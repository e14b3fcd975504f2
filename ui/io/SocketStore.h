#pragma once

#include "ui/io/ISocketStore.h"

#include <QPointer>

namespace UserInterface {

// Every receiver facade the socket factory made, in the order they were made. It owns
// none of them; one whose parent deleted it drops out of every answer.
class SocketStore : public ISocketStore
{
    Q_OBJECT

public:
    explicit SocketStore(QObject* parent = nullptr);

    void registerSocket(UserInterface::ReceiverSocket* socket) override;
    QList<UserInterface::ReceiverSocket*> getRoutedSocketsFor(UserInterface::SenderSocket* socket) override;
    QList<UserInterface::ReceiverSocket*> sockets() override;

signals:
    void socketRegistered(UserInterface::ReceiverSocket* socket);

private:
    QList<QPointer<ReceiverSocket>> m_sockets;
};

} // namespace UserInterface
