#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace KestruneCore {

// The sockets of one direction on a card, in insertion order.
// Socket is the receiver or sender socket interface.
template <typename Socket>
class CardSocketList
{
public:
    CardSocketList() = default;

    // Null entries are dropped: every lookup dereferences the sockets.
    explicit CardSocketList(std::vector<std::shared_ptr<Socket>> sockets)
        : m_sockets(std::move(sockets))
    {
        m_sockets.erase(std::remove(m_sockets.begin(), m_sockets.end(), nullptr), m_sockets.end());
    }

    const std::vector<std::shared_ptr<Socket>>& sockets() const { return m_sockets; }
    std::size_t size() const { return m_sockets.size(); }

    bool contains(const std::shared_ptr<Socket>& socket) const
    {
        return socket && std::find(m_sockets.begin(), m_sockets.end(), socket) != m_sockets.end();
    }

    // A null socket or one already held is ignored.
    void add(std::shared_ptr<Socket> socket)
    {
        if (!socket || contains(socket))
            return;
        m_sockets.push_back(std::move(socket));
    }

    // The first socket that has the hardware id or the number.
    std::weak_ptr<Socket> find(unsigned int socketHardwareId, unsigned short socketNumber) const
    {
        for (const auto& socket : m_sockets) {
            if (socket->socketHardwareId() == socketHardwareId || socket->socketNumber() == socketNumber)
                return socket;
        }
        return {};
    }

    // Walks a copy, so the action may change the list.
    template <typename Action>
    void forEach(Action action) const
    {
        const auto sockets = m_sockets;
        for (const auto& socket : sockets)
            action(*socket);
    }

    void clear() { m_sockets.clear(); }

private:
    std::vector<std::shared_ptr<Socket>> m_sockets;
};

} // namespace KestruneCore
