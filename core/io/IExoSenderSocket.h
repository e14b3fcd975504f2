#pragma once

#include "core/io/ISenderSocket.h"

namespace KestruneCore {

// A sender socket whose preamp may belong to an expansion card's rack.
class IExoSenderSocket : public ISenderSocket
{
    Q_OBJECT

public:
    using ISenderSocket::ISenderSocket;
    ~IExoSenderSocket() override = default;

    // Card sockets keep the mode in their socket information; other sockets ignore it.
    virtual void setControlMode(Kestrune::Core::SocketControlMode controlMode) = 0;
};

} // namespace KestruneCore
