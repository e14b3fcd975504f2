#pragma once

#include "core/io/ISocketRegistry.h"

#include <QHash>
#include <QReadWriteLock>

#include <unordered_map>

namespace Kestrune::Core {

// Entries are never removed: a socket that dies stays as an expired entry that every walk
// skips. Senders and receivers have a lock each, and no operation takes both.
class SocketRegistry : public ISocketRegistry
{
public:
    SocketRegistry();

    void registerSocket(const std::weak_ptr<KestruneCore::ISenderSocket>& socket) override;
    void registerSocket(const std::weak_ptr<KestruneCore::IReceiverSocket>& socket) override;
    std::vector<std::weak_ptr<KestruneCore::ISenderSocket>> senderSockets() const override;
    std::vector<std::weak_ptr<KestruneCore::IReceiverSocket>> receiverSockets() const override;
    // One hash look-up for a live sender that kept its id since the cache was last built;
    // otherwise the cache is rebuilt from the whole list.
    std::weak_ptr<KestruneCore::ISenderSocket> findSenderSocketFor(quint64 socketId) override;
    std::weak_ptr<KestruneCore::ISenderSocket> findSenderSocket(PortType portType,
                                                                quint16 portNumber,
                                                                PortDeviceType portDeviceType,
                                                                DeviceType deviceType,
                                                                quint16 deviceNumber,
                                                                CardType cardType,
                                                                quint16 cardNumber,
                                                                Kestrune::SocketType socketType,
                                                                quint16 socketHardwareId) override;

private:
    void rebuildIdCache();

    // Guards the sender list and the id cache; a look-up by id writes, as it may rebuild the cache.
    mutable QReadWriteLock m_senderLock;
    mutable QReadWriteLock m_receiverLock;
    std::vector<std::weak_ptr<KestruneCore::ISenderSocket>> m_senderSockets;
    std::vector<std::weak_ptr<KestruneCore::IReceiverSocket>> m_receiverSockets;
    QHash<quint64, std::weak_ptr<KestruneCore::ISenderSocket>> m_idCache;
    // Each registered socket object to the position of its latest entry in its list.
    std::unordered_map<const void*, std::size_t> m_senderIndex;
    std::unordered_map<const void*, std::size_t> m_receiverIndex;
};

} // namespace Kestrune::Core
