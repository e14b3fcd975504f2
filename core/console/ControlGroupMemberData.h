#pragma once

#include "core/console/ChannelType.h"

#include <QtGlobal>

namespace Kestrune::Core {

class IControlGroupMember;

// One entry of a control group's member list: the member and its place in the spill selection.
class ControlGroupMemberData
{
public:
    static constexpr unsigned char NotSpilled = 255;

    explicit ControlGroupMemberData(IControlGroupMember* member);

    KestruneCore::ChannelType channelType() const;
    unsigned short channelNumber() const;
    bool spillEnabled() const;
    unsigned char spillIndex() const;
    void setSpillIndex(unsigned char index);
    void clearSpill();
    // The member's stored word.
    quint32 dataWord() const;
    IControlGroupMember* member() const;

    // The same member, or one with the same channel type and number.
    bool operator==(const IControlGroupMember* other) const;

private:
    IControlGroupMember* m_member;
    unsigned char m_spillIndex = NotSpilled;
};

} // namespace Kestrune::Core
