#pragma once

#include "ui/scopes/ISocketProperitesScope.h"

#include <QMetaObject>

#include <array>
#include <memory>

namespace KestruneCore {
class IAudioReceiver;
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace UserInterface {

// The socket-properties safe of one input channel. The safe belongs to the sender sockets
// routed into the channel's receiver sockets, so it follows the routing: it is read from
// and written to whichever senders feed the legs now.
class SafeSocketPropertiesScope : public ISocketProperitesScope
{
    Q_OBJECT

public:
    SafeSocketPropertiesScope(KestruneCore::IAudioReceiver* receiver, QObject* parent = nullptr);

    bool editable() const override;
    QString scopeText() const override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;

private slots:
    void socketRoutingChanged(KestruneCore::ISenderSocket* oldSocket, KestruneCore::ISenderSocket* newSocket);

private:
    static constexpr std::size_t LegCount = 3;

    // The left, right and (when there is one) centre sockets, in that order.
    std::array<KestruneCore::IReceiverSocket*, LegCount> legs() const;
    void followRoutedSenders();

    std::shared_ptr<KestruneCore::IReceiverSocket> m_leftSocket;
    std::shared_ptr<KestruneCore::IReceiverSocket> m_rightSocket;
    std::shared_ptr<KestruneCore::IReceiverSocket> m_centerSocket;
    // One safe connection per leg, to the sender it was routed from when last looked at.
    std::array<QMetaObject::Connection, LegCount> m_safeConnections;
};

} // namespace UserInterface
