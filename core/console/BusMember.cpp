/*
 * Presents one channel send as a bus member by passing each read and write straight to the send,
 * so no second copy of its state can drift. Only the name comes from elsewhere, through a source
 * set after construction.
 */
#include "core/console/BusMember.h"

#include "core/console/IChannelBusSend.h"

namespace KestruneCore {

BusMember::BusMember(IChannelBusSend* send, QObject* parent)
    : IBusMember(parent)
    , m_send(send)
{
}

void BusMember::reset()
{
    // The send is used unchecked throughout, so it must be non-null and outlive the member.
    m_send->setDefaults();
}

bool BusMember::enabled() const
{
    return m_send->enabled();
}

void BusMember::setEnabled(bool enabled)
{
    m_send->setEnabled(enabled);
}

float BusMember::gain() const
{
    return m_send->gain();
}

void BusMember::setGain(float gain)
{
    m_send->setGain(gain);
}

bool BusMember::isSendingToGroupBus() const
{
    return m_send->isSendingToGroupBus();
}

ChannelBusSendPosition BusMember::memberPosition() const
{
    return m_send->busSendPosition();
}

void BusMember::setMemberPosition(ChannelBusSendPosition position)
{
    m_send->setBusSendPosition(position);
}

QString BusMember::memberName() const
{
    return m_nameSource.name();
}

IBusMember* BusMember::setAuxBusMemberNameSource(const std::function<QString()>& nameSource)
{
    // Listeners are told only when the name source reports that it was set.
    if (m_nameSource.set(nameSource, "BusMember"))
        emit memberNameChanged(memberName());
    return this;
}

} // namespace KestruneCore
