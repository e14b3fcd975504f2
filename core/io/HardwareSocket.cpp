/*
 * Stores the identity, band and type of one physical socket and sorts socket types into senders
 * and receivers. The setters change the stored value without emitting a signal, so holders of the
 * socket must read it again to see the change.
 */
#include "core/io/HardwareSocket.h"

namespace Kestrune {
namespace Core {

// The mask drops the high half of the id: 0x100000005 becomes 5. There is no QObject parent, so
// lifetime rests with the shared pointers that cards hold.
HardwareSocket::HardwareSocket(quint64 socketHardwareId,
                               unsigned short socketNumber,
                               unsigned char socketBand,
                               Kestrune::SocketType socketType)
    : QObject(nullptr)
    , m_socketHardwareId(static_cast<unsigned int>(socketHardwareId & 0xFFFFFFFFu))
    , m_socketNumber(socketNumber)
    , m_socketBand(socketBand)
    , m_socketType(socketType)
{
}

// A type not listed here counts as a receiver. A new input type must be added, or HardwareCard
// will leave it out of input lookups and count its ids among the receivers.
bool HardwareSocket::isSenderSocket(Kestrune::SocketType socketType)
{
    switch (socketType) {
    case Kestrune::SocketType::LocalAnalogInput:
    case Kestrune::SocketType::AesInput:
    case Kestrune::SocketType::SignalGenerator:
    case Kestrune::SocketType::PortixMadiInput:
    case Kestrune::SocketType::LineInput:
    case Kestrune::SocketType::MicLineInput:
        return true;
    default:
        return false;
    }
}

unsigned int HardwareSocket::socketHardwareId() const
{
    return m_socketHardwareId;
}

unsigned short HardwareSocket::socketNumber() const
{
    return m_socketNumber;
}

unsigned char HardwareSocket::socketBand() const
{
    return m_socketBand;
}

Kestrune::SocketType HardwareSocket::socketType() const
{
    return m_socketType;
}

bool HardwareSocket::isSenderSocket() const
{
    return isSenderSocket(m_socketType);
}

// The sender or receiver kind is derived from the type on each call, so a new type can also move
// the socket into the other id count of its card.
void HardwareSocket::setSocketType(Kestrune::SocketType socketType)
{
    m_socketType = socketType;
}

void HardwareSocket::updateBandNumber(unsigned char socketBand)
{
    m_socketBand = socketBand;
}

} // namespace Core
} // namespace Kestrune
