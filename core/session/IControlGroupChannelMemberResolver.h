#pragma once

#include "core/console/ChannelType.h"

namespace Kestrune::Core {

class IControlGroupMember;

// Finds the channel that a stored control-group member names.
class IControlGroupChannelMemberResolver
{
public:
    virtual ~IControlGroupChannelMemberResolver() = default;

    // Null when no channel of that type and number can be a member.
    virtual IControlGroupMember* resolve(KestruneCore::ChannelType type, unsigned short channelNumber) const = 0;
};

} // namespace Kestrune::Core
