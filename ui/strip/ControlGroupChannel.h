#pragma once

#include "core/console/ChannelType.h"
#include "ui/layout/ChannelModel.h"
#include "ui/strip/Channel.h"
#include "ui/strip/ControlGroupControlMode.h"

#include <QHash>
#include <QMetaObject>
#include <QVariantList>

#include <memory>

namespace Kestrune::Core {
class IControlGroupMember;
}

namespace KestruneCore {
class IControlGroupChannel;
}

namespace UserInterface {

class IUiChannelResolver;

// The strip of a control group: its members and spill selection as strips, in the core's
// order, its control mode and whether it mutes only part of its members.
class ControlGroupChannel : public Channel
{
    Q_OBJECT
    Q_PROPERTY(UserInterface::ChannelModel* channelModel READ channelModel CONSTANT)
    Q_PROPERTY(int channelCount READ channelCount NOTIFY channelCountChanged)
    Q_PROPERTY(UserInterface::ControlGroupControlMode::ControlMode controlMode READ controlMode WRITE setControlMode
                   NOTIFY controlModeChanged)
    Q_PROPERTY(UserInterface::ChannelModel* spillSelection READ spillSelection CONSTANT)
    Q_PROPERTY(bool cgPartialMuteEnabled READ cgPartialMuteEnabled NOTIFY cgPartialMuteEnabledChanged)

public:
    ControlGroupChannel(KestruneCore::IControlGroupChannel* core, std::shared_ptr<IUiChannelResolver> resolver,
                        ChannelScope* safes, ISocketProperitesScope* socketPropertiesScope,
                        QObject* parent = nullptr);

    ChannelModel* channelModel() const;
    int channelCount() const;
    ControlGroupControlMode::ControlMode controlMode() const;
    void setControlMode(ControlGroupControlMode::ControlMode mode);
    ChannelModel* spillSelection() const;
    // The group is muted while at least one of its members is not.
    bool cgPartialMuteEnabled() const;

    // Joining and leaving go through the member's core; the core then reports the change.
    Q_INVOKABLE void addChannels(const QVariantList& channels);
    Q_INVOKABLE void addChannel(UserInterface::Channel* channel);
    Q_INVOKABLE void removeChannels(const QVariantList& channels);
    Q_INVOKABLE void removeChannel(UserInterface::Channel* channel);
    Q_INVOKABLE void moveChannel(int fromIndex, int toIndex);
    Q_INVOKABLE bool isSpillMember(UserInterface::Channel* channel) const;
    Q_INVOKABLE void addSpillSelection(UserInterface::Channel* channel);
    Q_INVOKABLE void removeSpillSelection(UserInterface::Channel* channel);

signals:
    void channelCountChanged();
    void controlModeChanged();
    void cgPartialMuteEnabledChanged();

private slots:
    void coreControlGroupMemberAdded(KestruneCore::ChannelType type, unsigned short channelNumber);
    void coreControlGroupMemberRemoved(KestruneCore::ChannelType type, unsigned short channelNumber);
    void coreControlGroupMembersChanged();
    void coreMemberMoved(int fromIndex, int toIndex);
    void coreSpillSelectionAdded(Kestrune::Core::IControlGroupMember* member);
    void coreSpillSelectionRemoved(Kestrune::Core::IControlGroupMember* member);
    void coreSpillMemberMoved(int fromIndex, int toIndex);
    void memberChannelMuteEnabledChanged();
    void muteChanged();

private:
    KestruneCore::IControlGroupChannel* groupCore() const;
    Channel* resolve(KestruneCore::ChannelType type, unsigned short channelNumber) const;
    void watchMember(Channel* member);
    void unwatchMember(Channel* member);

    ChannelModel* m_members;
    ChannelModel* m_spillSelection;
    std::shared_ptr<IUiChannelResolver> m_resolver;
    // The mute watch of each member in the member model.
    QHash<Channel*, QMetaObject::Connection> m_muteWatches;
};

} // namespace UserInterface
