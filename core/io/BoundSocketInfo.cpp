/*
 * Answers questions about a socket's identity from a record it holds only weakly, so the record
 * can expire at any time. Getters that read the record lock it for the length of one call and use
 * a fallback when the lock fails.
 */
#include "core/io/BoundSocketInfo.h"

#include "core/io/ISocketInfo.h"

#include <utility>

namespace Kestrune::Core {

bool BoundSocketInfo::bind(std::weak_ptr<ISocketInfo>&& socketInfo)
{
    const auto incoming = socketInfo.lock();
    // Must be compared before the member is overwritten. Empty and expired pointers both lock to
    // null: if a record with id 7 has expired, binding an empty pointer returns true and sets the
    // stored id to 0.
    const bool sameRecord = m_socketInfo.lock() == incoming;
    m_socketInfo = std::move(socketInfo);
    m_socketId = incoming ? incoming->id() : 0;
    return sameRecord;
}

std::weak_ptr<ISocketInfo> BoundSocketInfo::socketInfo() const
{
    return m_socketInfo;
}

quint64 BoundSocketInfo::socketId() const
{
    return m_socketId;
}

Kestrune::SocketType BoundSocketInfo::socketType() const
{
    const auto info = m_socketInfo.lock();
    return info ? info->socketType() : Kestrune::SocketType::None;
}

quint16 BoundSocketInfo::socketNumber(quint16 ownNumber) const
{
    const auto info = m_socketInfo.lock();
    return info ? info->socketNumber() : ownNumber;
}

quint16 BoundSocketInfo::portNumber() const
{
    const auto info = m_socketInfo.lock();
    return info ? info->portNumber() : 0;
}

DeviceType BoundSocketInfo::deviceType() const
{
    const auto info = m_socketInfo.lock();
    return info ? info->deviceType() : DeviceType::None;
}

CardType BoundSocketInfo::cardType() const
{
    const auto info = m_socketInfo.lock();
    return info ? info->cardType() : CardType::None;
}

PortType BoundSocketInfo::portType() const
{
    const auto info = m_socketInfo.lock();
    return info ? info->portType() : PortType::PortInternal;
}

SocketControlMode BoundSocketInfo::controlMode() const
{
    const auto info = m_socketInfo.lock();
    return info ? info->controlMode() : SocketControlMode::Full;
}

bool BoundSocketInfo::setControlMode(SocketControlMode controlMode)
{
    const auto info = m_socketInfo.lock();
    // An equal mode is not written, so the result tells a real change from a repeat.
    if (!info || info->controlMode() == controlMode)
        return false;
    info->setControlMode(controlMode);
    return true;
}

} // namespace Kestrune::Core
