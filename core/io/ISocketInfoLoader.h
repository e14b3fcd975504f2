#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/PortDeviceType.h"
#include "core/io/PortType.h"

#include <QtGlobal>

namespace KestruneCore {
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune::Core {

// Binds sockets to their stored socket information, creating the record a socket lacks.
// Callers bracket a series of sockets with start and end.
class ISocketInfoLoader
{
public:
    virtual ~ISocketInfoLoader() = default;

    virtual void startSocketInfoLoading() = 0;
    virtual void endSocketInfoLoading() = 0;
    virtual void loadSocketInfoTo(KestruneCore::ISenderSocket* socket, PortType portType, quint16 portNumber,
                                  PortDeviceType portDeviceType, DeviceType deviceType, quint16 deviceNumber,
                                  CardType cardType, quint16 cardNumber) = 0;
    virtual void loadSocketInfoTo(KestruneCore::IReceiverSocket* socket, PortType portType, quint16 portNumber,
                                  PortDeviceType portDeviceType, DeviceType deviceType, quint16 deviceNumber,
                                  CardType cardType, quint16 cardNumber) = 0;
};

} // namespace Kestrune::Core
