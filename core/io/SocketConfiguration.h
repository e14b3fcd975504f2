#pragma once

#include "common/OscAddress.h"
#include "core/io/SocketDetails.h"
#include "core/io/SocketPortType.h"
#include "core/io/SocketType.h"

#include <QtGlobal>

namespace Kestrune {
namespace Core {

// One socket to create: its identity on its card and where its engine address hangs.
class SocketConfiguration
{
public:
    // A socket of the local I/O port, typed and identified by its details.
    SocketConfiguration(::Common::OscAddress cardAddress,
                        const SocketDetails& socketDetails,
                        quint16 socketNumber,
                        bool isInputSocket);
    // A socket of an expansion-slot port.
    SocketConfiguration(::Common::OscAddress cardAddress,
                        quint16 socketHardwareId,
                        Kestrune::SocketType socketType,
                        quint16 socketNumber,
                        SocketPortType socketPortType,
                        bool isInputSocket);

    quint16 socketHardwareId() const;
    quint16 socketNumber() const;
    Kestrune::SocketType socketType() const;
    SocketPortType socketPortType() const;
    bool isInputSocket() const;

    // Built from the hardware id (never the socket number) on every call.
    ::Common::OscAddress socketAddress() const;

private:
    quint16 m_socketHardwareId;
    quint16 m_socketNumber;
    ::Common::OscAddress m_cardAddress;
    Kestrune::SocketType m_socketType;
    SocketPortType m_socketPortType;
    bool m_isInputSocket;
};

} // namespace Core
} // namespace Kestrune
