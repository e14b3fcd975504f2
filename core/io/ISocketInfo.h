#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"
#include "core/io/PortType.h"
#include "core/io/SocketControlMode.h"
#include "core/io/SocketType.h"

#include <QtGlobal>

namespace Kestrune::Core {

// The stored identity of one socket (a row of the session's socket information). The
// repository owns the records; sockets hold them weakly and take their socket id, their
// place in the hardware and, on card sockets, their control mode from them.
class ISocketInfo
{
public:
    virtual ~ISocketInfo() = default;

    // Becomes the socket id of the socket bound to the record; never 0 for a stored record.
    virtual quint64 id() const = 0;
    // 1 for a sender socket, 2 for a receiver socket.
    virtual qint32 socketInfoType() const = 0;
    virtual Kestrune::SocketType socketType() const = 0;
    virtual quint16 socketHardwareId() const = 0;
    virtual quint16 socketNumber() const = 0;
    virtual SocketControlMode controlMode() const = 0;
    virtual PortType portType() const = 0;
    virtual quint16 portNumber() const = 0;
    virtual PortDeviceType portDeviceType() const = 0;
    virtual DeviceType deviceType() const = 0;
    virtual quint16 deviceNumber() const = 0;
    virtual CardType cardType() const = 0;
    virtual quint16 cardNumber() const = 0;

    // Stores a different mode and has the record written; an equal one is ignored.
    virtual void setControlMode(SocketControlMode controlMode) = 0;
};

} // namespace Kestrune::Core
