#pragma once

#include "core/io/CardType.h"
#include "core/io/DeviceType.h"
#include "core/io/HardwareSocket.h"
#include "core/io/PortDeviceType.h"
#include "core/io/PortType.h"
#include "core/io/SocketType.h"

#include <memory>
#include <vector>

namespace Kestrune {
namespace Core {

// One physical card of a hardware description with the sockets on it. Sender-kind and
// receiver-kind sockets count their ids and numbers separately.
class HardwareCard
{
public:
    HardwareCard(PortType portType,
                 unsigned short portNumber,
                 PortDeviceType portDeviceType,
                 DeviceType deviceType,
                 unsigned short deviceNumber,
                 unsigned short cardNumber,
                 CardType cardType,
                 std::vector<std::shared_ptr<HardwareSocket>> sockets);

    PortType portType() const;
    unsigned short portNumber() const;
    PortDeviceType portDeviceType() const;
    DeviceType deviceType() const;
    unsigned short deviceNumber() const;
    unsigned short cardNumber() const;
    CardType cardType() const;
    const std::vector<std::shared_ptr<HardwareSocket>>& sockets() const;

    // Ignored when the card already has a socket of the same hardware id and type.
    void addSocket(const std::shared_ptr<HardwareSocket>& socket);
    void updateSocketBandNumbers(unsigned char band);

    std::weak_ptr<HardwareSocket> getDeviceSocket(Kestrune::SocketType socketType, unsigned int socketId) const;
    std::weak_ptr<HardwareSocket> findInputSocketWithId(unsigned short socketId) const;

    // One past the largest id (or number) among the sockets of the kind; 0 (or 1) when
    // the card has none of that kind.
    unsigned int largestSocketId(bool senderKind) const;
    unsigned int largestSocketNumber(bool senderKind) const;

private:
    PortType m_portType;
    unsigned short m_portNumber;
    PortDeviceType m_portDeviceType;
    DeviceType m_deviceType;
    unsigned short m_deviceNumber;
    unsigned short m_cardNumber;
    CardType m_cardType;
    std::vector<std::shared_ptr<HardwareSocket>> m_sockets;
};

} // namespace Core
} // namespace Kestrune
