/*
 * Stands between the users of a bus and the channel that is its master. Number, name, mode, width
 * and solo are passed to the registered master on every call and not stored, while id and type are
 * fixed at construction. The bus also serves as its own member list, over which reset and tap
 * position changes are spread.
 */
#include "core/console/Bus.h"

#include "core/console/IBusChannel.h"
#include "core/console/IBusMember.h"

namespace KestruneCore {

Bus::Bus(quint16 busId, BusType busType, QObject* parent)
    : IBus(parent)
    , m_busId(busId)
    , m_busType(busType)
{
}

quint16 Bus::busId() const
{
    return m_busId;
}

quint16 Bus::busNumber() const
{
    return m_busMaster ? m_busMaster->channelNumber() : 0;
}

QString Bus::name() const
{
    return m_busMaster ? m_busMaster->name() : QString();
}

BusType Bus::busType() const
{
    return m_busType;
}

BusMode Bus::mode() const
{
    // Aux is the answer until a master registers.
    if (!m_busMaster)
        return BusMode::Aux;
    return static_cast<const Kestrune::Core::ICopyableBusChannel*>(m_busMaster)->busMode();
}

void Bus::setMode(BusMode mode)
{
    if (m_busMaster)
        m_busMaster->setBusMode(mode);
}

Kestrune::Core::ChannelMode Bus::stereoMode() const
{
    return m_busMaster ? m_busMaster->stereoMode() : Kestrune::Core::ChannelMode::Mono;
}

IBusMembers* Bus::members()
{
    return this;
}

void Bus::resetMembers()
{
    for (IBusMember* member : m_members)
        member->reset();
}

void Bus::setAllMembersPositions(ChannelBusSendPosition position)
{
    for (IBusMember* member : m_members)
        member->setMemberPosition(position);
}

void Bus::soloBusMaster(bool soloed)
{
    if (m_busMaster)
        m_busMaster->setSoloed(soloed);
}

void Bus::setBusMaster(IBusChannel* busMaster)
{
    // The pointer is not owned, and a later call replaces the earlier master.
    m_busMaster = busMaster;
}

IBusChannel* Bus::busMaster() const
{
    return m_busMaster;
}

int Bus::count() const
{
    return m_members.size();
}

IBusMember* Bus::at(int index)
{
    if (index < 0 || index >= m_members.size())
        return nullptr;
    return m_members.at(index);
}

void Bus::append(IBusMember* member)
{
    // Nulls and repeats are dropped here, so the loops above can call each member unchecked and
    // reach it once.
    if (!member || m_members.contains(member))
        return;
    m_members.append(member);
}

} // namespace KestruneCore
