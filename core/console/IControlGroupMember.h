#pragma once

#include "core/console/ChannelType.h"

#include <QMetaType>

namespace KestruneCore {
class IControlGroupChannel;
}

namespace Kestrune::Core {

// A channel that can belong to control groups. Joining and leaving go through the member,
// which keeps its own list and then tells the group, so both sides stay in step.
class IControlGroupMember
{
public:
    virtual ~IControlGroupMember() = default;

    virtual unsigned short channelNumber() const = 0;
    virtual KestruneCore::ChannelType channelType() const = 0;
    // A null group, or one the member already belongs to, only re-announces the member's state.
    virtual void addToControlGroup(KestruneCore::IControlGroupChannel* group) = 0;
    // Ignored for a null group or one the member does not belong to.
    virtual void removeFromControlGroup(KestruneCore::IControlGroupChannel* group) = 0;
};

} // namespace Kestrune::Core

// Carried by the spill-selection signals of control groups, also across threads.
Q_DECLARE_METATYPE(Kestrune::Core::IControlGroupMember*)
