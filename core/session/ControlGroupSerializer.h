#pragma once

#include "core/console/ICopyableControlGroupChannel.h"
#include "core/session/ChannelSerializer.h"

#include <memory>

class QJsonDocument;

namespace Kestrune::Core {

class IControlGroupChannelMemberResolver;

// A stored control-group preset, {"controlGroupChannel": channel object}. Members are stored
// by channel type and number and found among the session's channels when asked for.
class ControlGroupSerializer : public ChannelSerializer, public ICopyableControlGroupChannel
{
public:
    ControlGroupSerializer(QJsonObject object, IControlGroupChannelMemberResolver* memberResolver);

    // Empty when the source is not a channel.
    static QJsonObject serialize(const ICopyableControlGroupChannel& channel);
    // Null unless the document is an object whose "controlGroupChannel" holds an object.
    static std::unique_ptr<ControlGroupSerializer> deserialize(const QJsonDocument& document,
                                                               IControlGroupChannelMemberResolver* memberResolver);

    KestruneCore::ChannelType type() const override;
    ChannelCopyScope scope() const override;

    KestruneCore::ControlGroupControlMode controlMode() const override;
    unsigned long memberCount() const override;
    IControlGroupMember* member(unsigned long index) const override;
    // The stored spill index, or the member's own index when none is stored; 255 for an index
    // past the end or an element that is no member.
    unsigned char memberSpillIndex(unsigned long index) const override;

private:
    IControlGroupChannelMemberResolver* const m_memberResolver;
};

} // namespace Kestrune::Core
