/*
 * Holds the sockets of one physical card and answers lookups by a linear search over them. The
 * constructor and addSocket keep null pointers out, which lets the other methods dereference
 * entries unchecked. Lookups hand out weak pointers while the card keeps its shared ones, and they
 * return an empty pointer when nothing matches. The two "largest" methods yield the next unused
 * value for one kind of socket, which HardwareDevice combines across its cards.
 */
#include "core/io/HardwareCard.h"

#include <algorithm>
#include <utility>

namespace Kestrune {
namespace Core {

HardwareCard::HardwareCard(PortType portType,
                           unsigned short portNumber,
                           PortDeviceType portDeviceType,
                           DeviceType deviceType,
                           unsigned short deviceNumber,
                           unsigned short cardNumber,
                           CardType cardType,
                           std::vector<std::shared_ptr<HardwareSocket>> sockets)
    : m_portType(portType)
    , m_portNumber(portNumber)
    , m_portDeviceType(portDeviceType)
    , m_deviceType(deviceType)
    , m_deviceNumber(deviceNumber)
    , m_cardNumber(cardNumber)
    , m_cardType(cardType)
    , m_sockets(std::move(sockets))
{
    // Lookups dereference every entry.
    m_sockets.erase(std::remove(m_sockets.begin(), m_sockets.end(), nullptr), m_sockets.end());
}

PortType HardwareCard::portType() const
{
    return m_portType;
}

unsigned short HardwareCard::portNumber() const
{
    return m_portNumber;
}

PortDeviceType HardwareCard::portDeviceType() const
{
    return m_portDeviceType;
}

DeviceType HardwareCard::deviceType() const
{
    return m_deviceType;
}

unsigned short HardwareCard::deviceNumber() const
{
    return m_deviceNumber;
}

unsigned short HardwareCard::cardNumber() const
{
    return m_cardNumber;
}

CardType HardwareCard::cardType() const
{
    return m_cardType;
}

const std::vector<std::shared_ptr<HardwareSocket>>& HardwareCard::sockets() const
{
    return m_sockets;
}

// Duplicates are tested for only on this path. A list given to the constructor keeps them, and
// lookups then return the earliest match.
void HardwareCard::addSocket(const std::shared_ptr<HardwareSocket>& socket)
{
    if (!socket)
        return;
    // The id alone does not identify a socket: an input and an output may both have id 3, so the
    // type is compared as well.
    if (!getDeviceSocket(socket->socketType(), socket->socketHardwareId()).expired())
        return;
    m_sockets.push_back(socket);
}

void HardwareCard::updateSocketBandNumbers(unsigned char band)
{
    for (const auto& socket : m_sockets)
        socket->updateBandNumber(band);
}

std::weak_ptr<HardwareSocket> HardwareCard::getDeviceSocket(Kestrune::SocketType socketType,
                                                            unsigned int socketId) const
{
    for (const auto& socket : m_sockets) {
        if (socket->socketType() == socketType && socket->socketHardwareId() == socketId)
            return socket;
    }
    return {};
}

// Compares the id across all sender types at once. Unlike getDeviceSocket, it does not tell an
// AesInput from a MicLineInput with the same id; the earlier one wins.
std::weak_ptr<HardwareSocket> HardwareCard::findInputSocketWithId(unsigned short socketId) const
{
    for (const auto& socket : m_sockets) {
        if (socket->isSenderSocket() && socket->socketHardwareId() == socketId)
            return socket;
    }
    return {};
}

// Senders with ids 0, 1 and 5 give 6: gaps are not reused. Starting from 0 makes the first id on
// an empty card 0.
unsigned int HardwareCard::largestSocketId(bool senderKind) const
{
    unsigned int next = 0;
    for (const auto& socket : m_sockets) {
        if (socket->isSenderSocket() == senderKind)
            next = std::max(next, socket->socketHardwareId() + 1u);
    }
    return next;
}

unsigned int HardwareCard::largestSocketNumber(bool senderKind) const
{
    unsigned int next = 1;
    for (const auto& socket : m_sockets) {
        // Adding 1u widens the unsigned short, so 65535 gives 65536 instead of wrapping, and both
        // arguments of std::max have the same type.
        if (socket->isSenderSocket() == senderKind)
            next = std::max(next, socket->socketNumber() + 1u);
    }
    return next;
}

} // namespace Core
} // namespace Kestrune
