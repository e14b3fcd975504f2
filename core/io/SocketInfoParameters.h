#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"
#include "core/io/PortType.h"
#include "core/io/SocketType.h"

#include <QtGlobal>

namespace Kestrune::Core {

// What identifies one socket in the stored socket information: which kind of socket, where
// it sits in the I/O structure and its number and hardware id there.
struct SocketInfoParameters
{
    static constexpr qint32 SenderSocketInfo = 1;
    static constexpr qint32 ReceiverSocketInfo = 2;

    qint32 socketInfoType = 0;
    PortType portType = PortType::PortInternal;
    quint16 portNumber = 0;
    PortDeviceType portDeviceType = PortDeviceType::Empty;
    DeviceType deviceType = DeviceType::None;
    quint16 deviceNumber = 0;
    CardType cardType = CardType::None;
    quint16 cardNumber = 0;
    Kestrune::SocketType socketType = Kestrune::SocketType::None;
    quint16 socketHardwareId = 0;
    quint16 socketNumber = 0;
    // An expansion-card socket is matched on its port and hardware id alone: the devices and
    // cards behind a slot come and go.
    bool exoPort = false;
};

} // namespace Kestrune::Core
