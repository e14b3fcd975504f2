#pragma once

#include "core/console/ChannelType.h"
#include "core/console/ControlGroupControlMode.h"
#include "core/console/IChannel.h"
#include "core/console/IControlGroupMember.h"
#include "core/console/ICopyableControlGroupChannel.h"

#include <string>
#include <tuple>
#include <vector>

namespace Kestrune::Core {
class IControlGroupChannelMemberResolver;
}

namespace KestruneCore {

// A channel without audio whose fader, mute and solo act on its member channels, with a
// spill selection of up to 10 members shown together on the surface.
class IControlGroupChannel : public IChannel, public Kestrune::Core::ICopyableControlGroupChannel
{
    Q_OBJECT

public:
    // One member: its channel type, its channel number and whether it is in the spill selection.
    using MemberEntry = std::tuple<ChannelType, unsigned short, bool>;

    using IChannel::IChannel;
    ~IControlGroupChannel() override = default;

    // Called by the member when it joins; a new member enters the spill selection while it
    // holds fewer than 10.
    virtual void addMember(Kestrune::Core::IControlGroupMember* member) = 0;
    // Called by the member when it leaves.
    virtual void removeMember(Kestrune::Core::IControlGroupMember* member) = 0;
    virtual void addToSpillSelection(Kestrune::Core::IControlGroupMember* member) = 0;
    virtual void removeFromSpillSelection(Kestrune::Core::IControlGroupMember* member) = 0;
    virtual void setControlMode(ControlGroupControlMode mode) = 0;
    virtual void moveMember(int from, int to) = 0;
    virtual std::vector<MemberEntry> members() const = 0;
    // The stored form of the member list: one 4-byte word per member, least significant byte first.
    virtual std::string controlGroupMemberData() const = 0;
    // Keeps the stored words for resolveMembersAfterSnapshotLoad; the members do not change yet.
    virtual void setControlGroupMemberData(const std::string& data) = 0;
    virtual void resolveMembersAfterSnapshotLoad(const Kestrune::Core::IControlGroupChannelMemberResolver* resolver) = 0;

signals:
    void controlGroupMemberAdded(KestruneCore::ChannelType type, unsigned short channel_number);
    void controlGroupMemberRemoved(KestruneCore::ChannelType type, unsigned short channel_number);
    void controlGroupMembersChanged();
    void spillSelectionAdded(Kestrune::Core::IControlGroupMember* member);
    void spillSelectionRemoved(Kestrune::Core::IControlGroupMember* member);
    void memberMoved(int fromIndex, int toIndex);
    void spillMemberMoved(int fromIndex, int toIndex);
    void controlModeChanged(KestruneCore::ControlGroupControlMode mode);
    // The stored form of the member list may have changed.
    void controlGroupMemberDataChanged();
};

} // namespace KestruneCore
