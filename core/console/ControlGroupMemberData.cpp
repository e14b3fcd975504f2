/*
 * Pairs a member pointer with one byte of spill position. Type and number are read through the
 * pointer on each call, so the stored word reflects the member as it is then. The entry never
 * deletes the member.
 */
#include "core/console/ControlGroupMemberData.h"

#include "core/console/CompressCGMemberData.h"
#include "core/console/IControlGroupMember.h"

namespace Kestrune::Core {

ControlGroupMemberData::ControlGroupMemberData(IControlGroupMember* member)
    : m_member(member)
{
}

KestruneCore::ChannelType ControlGroupMemberData::channelType() const
{
    return m_member->channelType();
}

unsigned short ControlGroupMemberData::channelNumber() const
{
    return m_member->channelNumber();
}

bool ControlGroupMemberData::spillEnabled() const
{
    // Indexes 0 to 254 count as spilled; 255 is the marker for none.
    return m_spillIndex < NotSpilled;
}

unsigned char ControlGroupMemberData::spillIndex() const
{
    return m_spillIndex;
}

void ControlGroupMemberData::setSpillIndex(unsigned char index)
{
    m_spillIndex = index;
}

void ControlGroupMemberData::clearSpill()
{
    m_spillIndex = NotSpilled;
}

quint32 ControlGroupMemberData::dataWord() const
{
    // Only whether the member is spilled goes into the word, not its index.
    return CompressCGMemberData(channelType(), channelNumber(), spillEnabled());
}

IControlGroupMember* ControlGroupMemberData::member() const
{
    return m_member;
}

bool ControlGroupMemberData::operator==(const IControlGroupMember* other) const
{
    // Two null pointers match here, so the next check only has to reject a single null before both
    // sides are dereferenced.
    if (m_member == other)
        return true;
    if (!m_member || !other)
        return false;
    return m_member->channelType() == other->channelType() && m_member->channelNumber() == other->channelNumber();
}

} // namespace Kestrune::Core
