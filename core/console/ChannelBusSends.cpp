/*
 * Keeps a channel's sends and its uninitialised bus members in two separate lists of plain
 * pointers. The sending bus channel may be set before or after sends are added, and reaches them
 * either way. Members simply wait until initializeMembers() is given a function to run on them.
 */
#include "core/console/ChannelBusSends.h"

#include "core/console/IChannelBusSend.h"

#include <QDebug>

namespace KestruneCore {

void ChannelBusSends::addBusSend(IChannelBusSend* send)
{
    if (!send)
        return;
    QWriteLocker locker(&m_lock);
    m_sends.push_back(send);
    // A send added after the bus channel was set catches up here; otherwise only the sends present
    // at that moment would know it.
    if (m_sendingBusChannel)
        send->setSendingBusChannel(m_sendingBusChannel);
}

quint16 ChannelBusSends::count() const
{
    return quint16(m_sends.size());
}

IChannelBusSend* ChannelBusSends::at(quint16 index) const
{
    return index < m_sends.size() ? m_sends[index] : nullptr;
}

void ChannelBusSends::setSendingBusChannel(IBusChannel* channel)
{
    QWriteLocker locker(&m_lock);
    m_sendingBusChannel = channel;
    for (IChannelBusSend* send : m_sends)
        send->setSendingBusChannel(channel);
}

const std::vector<IChannelBusSend*>& ChannelBusSends::sends() const
{
    return m_sends;
}

// A linear search; if two sends had the same bus number, the one added first would win.
IChannelBusSend* ChannelBusSends::sendWithBusNumber(quint16 busNumber) const
{
    for (IChannelBusSend* send : m_sends) {
        if (send->busNumber() == busNumber)
            return send;
    }
    return nullptr;
}

void ChannelBusSends::initializeMembers(const std::function<void(IUninitializedBusMember*)>& initialize)
{
    if (!initialize) {
        qWarning() << "ChannelBusSends: empty member initialiser ignored";
        return;
    }
    for (IUninitializedBusMember* member : m_members)
        initialize(member);
}

void ChannelBusSends::registerMember(IUninitializedBusMember* member)
{
    if (member)
        m_members.push_back(member);
}

} // namespace KestruneCore
