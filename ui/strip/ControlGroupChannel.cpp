/*
 * Mirrors a core control group as strips. The public edit methods only send requests to the core;
 * the models change when the core's signals arrive in the private slots, which find the matching
 * strips through the resolver. Single changes are applied step by step, while
 * coreControlGroupMembersChanged rebuilds everything. The mute state of each member is watched as
 * well, because partial mute depends on the group and its members together.
 */
#include "ui/strip/ControlGroupChannel.h"

#include "core/console/IControlGroupChannel.h"
#include "ui/strip/IUiChannelResolver.h"

#include <QDebug>

#include <algorithm>

namespace UserInterface {

ControlGroupChannel::ControlGroupChannel(KestruneCore::IControlGroupChannel* core,
                                         std::shared_ptr<IUiChannelResolver> resolver, ChannelScope* safes,
                                         ISocketProperitesScope* socketPropertiesScope, QObject* parent)
    : Channel(core, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, safes, socketPropertiesScope, nullptr, parent)
    , m_members(new ChannelModel(this))
    , m_spillSelection(new ChannelModel(this))
    , m_resolver(std::move(resolver))
{
    // Partial mute is derived from the group's own mute too, so it has to be announced again when
    // that changes.
    connect(this, &Channel::muteEnabledChanged, this, &ControlGroupChannel::muteChanged);
    connect(m_members, &ChannelModel::lengthChanged, this, &ControlGroupChannel::channelCountChanged);
    // Without a core there are no signals to follow, and both models stay empty.
    if (!core)
        return;
    using Group = KestruneCore::IControlGroupChannel;
    connect(core, &Group::controlGroupMemberAdded, this, &ControlGroupChannel::coreControlGroupMemberAdded);
    connect(core, &Group::controlGroupMemberRemoved, this, &ControlGroupChannel::coreControlGroupMemberRemoved);
    connect(core, &Group::controlGroupMembersChanged, this, &ControlGroupChannel::coreControlGroupMembersChanged);
    connect(core, &Group::memberMoved, this, &ControlGroupChannel::coreMemberMoved);
    connect(core, &Group::spillSelectionAdded, this, &ControlGroupChannel::coreSpillSelectionAdded);
    connect(core, &Group::spillSelectionRemoved, this, &ControlGroupChannel::coreSpillSelectionRemoved);
    connect(core, &Group::spillMemberMoved, this, &ControlGroupChannel::coreSpillMemberMoved);
}

KestruneCore::IControlGroupChannel* ControlGroupChannel::groupCore() const
{
    // The cast is checked at run time and gives null when the target is not a control group.
    // Callers that dereference the result test it first.
    return dynamic_cast<KestruneCore::IControlGroupChannel*>(target());
}

ChannelModel* ControlGroupChannel::channelModel() const
{
    return m_members;
}

int ControlGroupChannel::channelCount() const
{
    return m_members->rowCount();
}

ControlGroupControlMode::ControlMode ControlGroupChannel::controlMode() const
{
    const auto* group = groupCore();
    // The cast relies on both enums sharing their numbering, so a mode added to one needs the same
    // number in the other.
    return group ? static_cast<ControlGroupControlMode::ControlMode>(group->controlMode())
                 : ControlGroupControlMode::ControlGroup;
}

void ControlGroupChannel::setControlMode(ControlGroupControlMode::ControlMode mode)
{
    if (auto* group = groupCore())
        group->setControlMode(static_cast<KestruneCore::ControlGroupControlMode>(mode));
}

ChannelModel* ControlGroupChannel::spillSelection() const
{
    return m_spillSelection;
}

bool ControlGroupChannel::cgPartialMuteEnabled() const
{
    // A group that is not muted is never partly muted, whatever its members do. In a muted group,
    // members that are muted, muted and unmuted give true; an empty group gives false.
    if (!muteEnabled())
        return false;
    const QList<Channel*> members = m_members->channels();
    return std::any_of(members.begin(), members.end(), [](const Channel* member) {
        return member && !member->muteEnabled();
    });
}

void ControlGroupChannel::addChannels(const QVariantList& channels)
{
    // An entry that is not a Channel turns into null in the cast; addChannel warns about it and
    // the loop goes on.
    for (const QVariant& channel : channels)
        addChannel(qobject_cast<Channel*>(channel.value<QObject*>()));
}

void ControlGroupChannel::addChannel(Channel* channel)
{
    if (!channel) {
        qWarning() << Q_FUNC_INFO << "NULL Channel. Can't add it to the control group";
        return;
    }
    // The model is left alone here. Adding a row now as well as in coreControlGroupMemberAdded
    // would show the strip twice.
    if (auto* member = static_cast<Kestrune::Core::IControlGroupMember*>(channel->target()))
        member->addToControlGroup(groupCore());
}

void ControlGroupChannel::removeChannels(const QVariantList& channels)
{
    for (const QVariant& channel : channels)
        removeChannel(qobject_cast<Channel*>(channel.value<QObject*>()));
}

void ControlGroupChannel::removeChannel(Channel* channel)
{
    if (!channel) {
        qWarning() << Q_FUNC_INFO << "NULL Channel. Can't remove it from the control group";
        return;
    }
    // The row and the mute watch remain until coreControlGroupMemberRemoved runs.
    if (auto* member = static_cast<Kestrune::Core::IControlGroupMember*>(channel->target()))
        member->removeFromControlGroup(groupCore());
}

void ControlGroupChannel::moveChannel(int fromIndex, int toIndex)
{
    // The indexes go on unchecked; the row itself moves in coreMemberMoved.
    if (auto* group = groupCore())
        group->moveMember(fromIndex, toIndex);
}

bool ControlGroupChannel::isSpillMember(Channel* channel) const
{
    return channel && m_spillSelection->containsChannel(channel);
}

void ControlGroupChannel::addSpillSelection(Channel* channel)
{
    auto* group = groupCore();
    // The core selects its own channels, not strips, so a strip without a target is passed over
    // silently.
    if (group && channel && channel->target())
        group->addToSpillSelection(channel->target());
}

void ControlGroupChannel::removeSpillSelection(Channel* channel)
{
    auto* group = groupCore();
    if (group && channel && channel->target())
        group->removeFromSpillSelection(channel->target());
}

Channel* ControlGroupChannel::resolve(KestruneCore::ChannelType type, unsigned short channelNumber) const
{
    // Null stands for a missing resolver as well as for a channel it cannot find.
    return m_resolver ? m_resolver->resolveChannelFor(type, channelNumber) : nullptr;
}

void ControlGroupChannel::watchMember(Channel* member)
{
    // Dropping an earlier watch first keeps one connection per member. Otherwise insert() would
    // overwrite the stored handle, and the old connection could no longer be ended through it.
    unwatchMember(member);
    m_muteWatches.insert(member, connect(member, &Channel::muteEnabledChanged, this,
                                         &ControlGroupChannel::memberChannelMuteEnabledChanged));
}

void ControlGroupChannel::unwatchMember(Channel* member)
{
    const auto watch = m_muteWatches.find(member);
    // Having no watch is normal, since watchMember also comes here for new members.
    if (watch == m_muteWatches.end())
        return;
    disconnect(watch.value());
    m_muteWatches.erase(watch);
}

void ControlGroupChannel::coreControlGroupMemberAdded(KestruneCore::ChannelType type, unsigned short channelNumber)
{
    Channel* member = resolve(type, channelNumber);
    if (!member)
        return;
    m_members->appendRow(member);
    watchMember(member);
    // An unmuted newcomer can make a muted group partly muted without any mute changing.
    emit cgPartialMuteEnabledChanged();
}

void ControlGroupChannel::coreControlGroupMemberRemoved(KestruneCore::ChannelType type, unsigned short channelNumber)
{
    Channel* member = resolve(type, channelNumber);
    if (!member)
        return;
    m_members->removeChannel(member);
    unwatchMember(member);
    // Losing the last unmuted member ends partial mute, again without a mute signal.
    emit cgPartialMuteEnabledChanged();
}

// Members the resolver cannot find are left out, as in the single-member slots.
void ControlGroupChannel::coreControlGroupMembersChanged()
{
    // Old watches go first, so strips that have left the group no longer report to it.
    for (const QMetaObject::Connection& watch : qAsConst(m_muteWatches))
        disconnect(watch);
    m_muteWatches.clear();
    QList<Channel*> members;
    QList<Channel*> spill;
    if (const auto* group = groupCore()) {
        for (const auto& [type, number, spilled] : group->members()) {
            Channel* member = resolve(type, number);
            if (!member)
                continue;
            watchMember(member);
            members.append(member);
            // Members A, B and C with A and C spilled give the rows A, B, C and the spill rows A,
            // C.
            if (spilled)
                spill.append(member);
        }
    }
    // Partial mute is read from m_members, so the announcement has to come after the new rows are
    // in place.
    m_members->setChannels(members);
    m_spillSelection->setChannels(spill);
    emit cgPartialMuteEnabledChanged();
}

void ControlGroupChannel::coreMemberMoved(int fromIndex, int toIndex)
{
    // Only the order changes, so the mute watches and partial mute are unaffected.
    m_members->moveChannel(fromIndex, toIndex);
}

void ControlGroupChannel::coreSpillSelectionAdded(Kestrune::Core::IControlGroupMember* member)
{
    Channel* channel = member ? resolve(member->channelType(), member->channelNumber()) : nullptr;
    // The test keeps a repeated report from adding a second row.
    if (channel && !m_spillSelection->containsChannel(channel))
        m_spillSelection->appendRow(channel);
}

void ControlGroupChannel::coreSpillSelectionRemoved(Kestrune::Core::IControlGroupMember* member)
{
    // There is no watch to end here, because watches belong to membership and not to the spill
    // selection.
    if (Channel* channel = member ? resolve(member->channelType(), member->channelNumber()) : nullptr)
        m_spillSelection->removeChannel(channel);
}

void ControlGroupChannel::coreSpillMemberMoved(int fromIndex, int toIndex)
{
    m_spillSelection->moveChannel(fromIndex, toIndex);
}

void ControlGroupChannel::memberChannelMuteEnabledChanged()
{
    // Sent without checking whether the result really changed; receivers read the property again.
    emit cgPartialMuteEnabledChanged();
}

void ControlGroupChannel::muteChanged()
{
    emit cgPartialMuteEnabledChanged();
}

} // namespace UserInterface
