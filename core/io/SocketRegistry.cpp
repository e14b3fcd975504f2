/*
 * Keeps weak lists of the senders and receivers that exist and answers two kinds of sender
 * look-up. Registration appends to a list and notes the position in an index, while the id cache
 * is filled only when a look-up by id misses. A look-up by place walks the sender list and
 * compares stored socket information. Since sockets are held weakly, each look-up has to cope with
 * entries that have died.
 */
#include "core/io/SocketRegistry.h"

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ISocketInfo.h"

namespace Kestrune::Core {

namespace {

// The index maps each socket object to its latest entry, so a duplicate is found without a
// walk. An expired entry never matches: a new socket that happens to reuse a dead one's
// address gets an entry of its own.
template<typename Socket>
void appendOnce(QReadWriteLock& lock, std::vector<std::weak_ptr<Socket>>& list,
                std::unordered_map<const void*, std::size_t>& index, const std::weak_ptr<Socket>& socket)
{
    QWriteLocker locker(&lock);
    // Holding the socket for the whole function keeps its address from being freed and reused
    // between the index look-up and the append.
    const std::shared_ptr<Socket> added = socket.lock();
    if (!added)
        return;
    // The current size is the position the new entry will take: with three entries in the list,
    // the index gets 3 and the append below fills slot 3.
    const auto [entry, inserted] = index.try_emplace(added.get(), list.size());
    if (!inserted) {
        if (list[entry->second].lock() == added)
            return;
        // The address belonged to a dead socket, so the index moves to the new entry: if the old
        // one was at 1 and the list holds 5, it now says 5. The expired entry at 1 stays.
        entry->second = list.size();
    }
    list.push_back(socket);
}

} // namespace

SocketRegistry::SocketRegistry() = default;

void SocketRegistry::registerSocket(const std::weak_ptr<KestruneCore::ISenderSocket>& socket)
{
    appendOnce(m_senderLock, m_senderSockets, m_senderIndex, socket);
}

void SocketRegistry::registerSocket(const std::weak_ptr<KestruneCore::IReceiverSocket>& socket)
{
    appendOnce(m_receiverLock, m_receiverSockets, m_receiverIndex, socket);
}

// Returns a copy, so the caller can walk it without holding the lock. Entries may be expired and
// each must be locked before use.
std::vector<std::weak_ptr<KestruneCore::ISenderSocket>> SocketRegistry::senderSockets() const
{
    QReadLocker locker(&m_senderLock);
    return m_senderSockets;
}

std::vector<std::weak_ptr<KestruneCore::IReceiverSocket>> SocketRegistry::receiverSockets() const
{
    QReadLocker locker(&m_receiverLock);
    return m_receiverSockets;
}

std::weak_ptr<KestruneCore::ISenderSocket> SocketRegistry::findSenderSocketFor(quint64 socketId)
{
    // Zero stands for no id. The cache never stores it, so a search would only cost a rebuild.
    if (socketId == 0)
        return {};

    QWriteLocker locker(&m_senderLock);
    const auto cached = m_idCache.constFind(socketId);
    if (cached != m_idCache.constEnd()) {
        const std::shared_ptr<KestruneCore::ISenderSocket> sender = cached->lock();
        // Ids can change after caching. If a sender cached under 7 now reports 9, a look-up of 7
        // fails this test and rebuilds the cache.
        if (sender && sender->socketId() == socketId)
            return *cached;
    }
    rebuildIdCache();
    // An id that no live sender carries gives an empty pointer, and each such call costs a full
    // walk.
    return m_idCache.value(socketId);
}

// The caller must hold the sender lock for writing; taking it again here would deadlock, as the
// lock is not recursive.
void SocketRegistry::rebuildIdCache()
{
    // Later registrations overwrite earlier ones that carry the same id.
    m_idCache.clear();
    for (const std::weak_ptr<KestruneCore::ISenderSocket>& entry : m_senderSockets) {
        const std::shared_ptr<KestruneCore::ISenderSocket> sender = entry.lock();
        if (!sender)
            continue;
        const quint64 id = sender->socketId();
        if (id != 0)
            m_idCache.insert(id, entry);
    }
}

// All nine values must match. The first match in registration order wins, unlike the id cache,
// where the last one does.
std::weak_ptr<KestruneCore::ISenderSocket> SocketRegistry::findSenderSocket(PortType portType,
                                                                            quint16 portNumber,
                                                                            PortDeviceType portDeviceType,
                                                                            DeviceType deviceType,
                                                                            quint16 deviceNumber,
                                                                            CardType cardType,
                                                                            quint16 cardNumber,
                                                                            Kestrune::SocketType socketType,
                                                                            quint16 socketHardwareId)
{
    // A read lock is enough because the id cache is not touched. The sockets' getters run under
    // it, so they must not register a sender.
    QReadLocker locker(&m_senderLock);
    for (const std::weak_ptr<KestruneCore::ISenderSocket>& entry : m_senderSockets) {
        const std::shared_ptr<KestruneCore::ISenderSocket> sender = entry.lock();
        if (!sender)
            continue;
        // The stored place counts, not the socket's own getters.
        const std::shared_ptr<ISocketInfo> info = sender->socketInfo().lock();
        // A sender that has not been bound to its stored information cannot be found by place.
        if (!info)
            continue;
        if (info->socketType() == socketType && info->socketHardwareId() == socketHardwareId
            && info->portType() == portType && info->portNumber() == portNumber
            && info->portDeviceType() == portDeviceType && info->deviceType() == deviceType
            && info->deviceNumber() == deviceNumber && info->cardType() == cardType
            && info->cardNumber() == cardNumber)
            return entry;
    }
    return {};
}

} // namespace Kestrune::Core
