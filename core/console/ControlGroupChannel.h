#pragma once

#include "core/console/Channel.h"
#include "core/console/ControlGroupMemberData.h"

#include <QtGlobal>

#include <mutex>
#include <string>
#include <vector>

namespace Kestrune::Core {

// One of the console's control groups: a channel without audio whose fader, mute and solo
// act on its members. In mute-group mode its fader stays at 0 dB and only mute and solo act.
//
// The member list is replaced by the recall worker while the interface reads it: every read
// and change takes the member lock, reads hand out values, and signals follow the unlock.
class ControlGroupChannel : public KestruneCore::Channel<KestruneCore::IControlGroupChannel>
{
    Q_OBJECT

public:
    // A control group has no engine channel of its own.
    static constexpr unsigned short EngineChannelId = 10000;
    static constexpr unsigned char SpillSelectionSize = 10;

    ControlGroupChannel(KestruneCore::IConsoleState* consoleState, unsigned short channelNumber,
                        KestruneCore::IChannelLoadScope* channelLoadScope, QObject* parent = nullptr);

    void addMember(IControlGroupMember* member) override;
    void removeMember(IControlGroupMember* member) override;
    void addToSpillSelection(IControlGroupMember* member) override;
    void removeFromSpillSelection(IControlGroupMember* member) override;
    void setControlMode(KestruneCore::ControlGroupControlMode mode) override;
    void moveMember(int from, int to) override;
    std::vector<MemberEntry> members() const override;
    std::string controlGroupMemberData() const override;
    void setControlGroupMemberData(const std::string& data) override;
    void resolveMembersAfterSnapshotLoad(const IControlGroupChannelMemberResolver* resolver) override;

    KestruneCore::ChannelType type() const override;
    KestruneCore::ChannelType channelType() const override;
    KestruneCore::ControlGroupControlMode controlMode() const override;
    unsigned long memberCount() const override;
    IControlGroupMember* member(unsigned long index) const override;
    unsigned char memberSpillIndex(unsigned long index) const override;
    ChannelCopyScope scope() const override;

    void setDefaults() override;
    // The group's own fader: a group adds its gain to its members, not to itself.
    float totalGain() const override;
    void copy(const ICopyableChannel& source, const ChannelCopyScope& scope, ICopyLimitReporter* reporter) override;
    float gainPropertySetter(const float& gain) override;
    ChannelMode defaultStereoState() const override;
    QString defaultName() const override;
    float defaultFaderGain() const override;

private:
    using MemberList = std::vector<ControlGroupMemberData>;

    bool addMemberInternal(IControlGroupMember* member, bool notify);
    bool removeMemberInternal(IControlGroupMember* member, bool silent);
    bool moveMemberInternal(int from, int to);
    bool addToSpillSelectionInternal(IControlGroupMember* member, unsigned char index);
    void reindexControlGroupSpillMembers(bool notify);
    void removeNonexistingMembersOnDataLoad();
    unsigned char spillMemberCount() const;
    static bool setSpillsetIndex(ControlGroupMemberData& data, unsigned char index);
    bool contains(const IControlGroupMember* member) const;
    // Tells every remaining member to leave, last first, until the list is empty.
    void removeAllMembers();

    // The caller holds the member lock.
    MemberList::iterator findMemberLocked(const IControlGroupMember* member);
    unsigned char spillMemberCountLocked() const;

    mutable std::mutex m_memberLock;
    MemberList m_members;
    std::vector<quint32> m_pendingMemberWords;
    KestruneCore::ControlGroupControlMode m_controlMode = KestruneCore::ControlGroupControlMode::ControlGroup;
};

} // namespace Kestrune::Core
