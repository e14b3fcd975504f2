#pragma once

#include "core/io/IReceiverSocket.h"

namespace KestruneCore {

// A receiver socket whose settings may belong to an expansion card's rack.
class IExoReceiverSocket : public IReceiverSocket
{
    Q_OBJECT

public:
    using IReceiverSocket::IReceiverSocket;
    ~IExoReceiverSocket() override = default;

    // Card sockets keep the mode in their socket information; other sockets ignore it.
    virtual void setControlMode(Kestrune::Core::SocketControlMode controlMode) = 0;
};

} // namespace KestruneCore
