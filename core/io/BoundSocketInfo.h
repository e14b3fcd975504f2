#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/PortType.h"
#include "core/io/SocketControlMode.h"
#include "core/io/SocketType.h"

#include <QtGlobal>

#include <memory>

namespace Kestrune::Core {

class ISocketInfo;

// The socket information a socket is bound to, read as the socket's identity. While no
// live record is bound every answer is 0 (Full for the control mode) and the number is
// the socket's own.
class BoundSocketInfo
{
public:
    // True when the record is the one already bound; an expired record counts as none.
    bool bind(std::weak_ptr<ISocketInfo>&& socketInfo);

    std::weak_ptr<ISocketInfo> socketInfo() const;
    // The id of the record last bound, 0 for none; it stays when the record expires.
    quint64 socketId() const;
    Kestrune::SocketType socketType() const;
    quint16 socketNumber(quint16 ownNumber) const;
    quint16 portNumber() const;
    DeviceType deviceType() const;
    CardType cardType() const;
    PortType portType() const;
    SocketControlMode controlMode() const;
    // Writes a different mode into the live record; true when it did.
    bool setControlMode(SocketControlMode controlMode);

private:
    std::weak_ptr<ISocketInfo> m_socketInfo;
    quint64 m_socketId = 0;
};

} // namespace Kestrune::Core
