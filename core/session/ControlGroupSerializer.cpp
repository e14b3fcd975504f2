/*
 * Stores a control group as a preset and answers as a copy source when one is read back.
 * serialize() adds the mode and the member list to the common channel values and wraps the result
 * under one key, which deserialize() looks for. Members are kept as type and number, not as
 * pointers, so member() asks the resolver for the live channel on each call. The resolver is not
 * owned and has to outlive the serializer.
 */
#include "core/session/ControlGroupSerializer.h"

#include "core/console/IControlGroupMember.h"
#include "core/session/IControlGroupChannelMemberResolver.h"
#include "core/session/PresetValueReader.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <optional>

namespace Kestrune::Core {

namespace {
const QString ControlGroupChannelKey = QStringLiteral("controlGroupChannel");
const QString ModeKey = QStringLiteral("mode");
const QString MembersKey = QStringLiteral("members");
const QString MemberTypeKey = QStringLiteral("type");
const QString MemberNumberKey = QStringLiteral("number");
const QString SpillIndexKey = QStringLiteral("spillIndex");

// Answered by memberSpillIndex() when there is no stored member object at the index.
constexpr unsigned char NotInSpill = 255;

// The stored member object at the index; nothing past the end or for an element that is no
// object.
std::optional<QJsonObject> memberAt(const QJsonValue& members, unsigned long index)
{
    if (!members.isArray())
        return std::nullopt;
    const QJsonArray list = members.toArray();
    // The range is tested first, so the narrowing to int below it only sees indexes inside the
    // list. With three elements, index 2 is read and index 3 gives nothing.
    if (index >= static_cast<unsigned long>(list.size()) || !list.at(int(index)).isObject())
        return std::nullopt;
    return list.at(int(index)).toObject();
}
} // namespace

ControlGroupSerializer::ControlGroupSerializer(QJsonObject object, IControlGroupChannelMemberResolver* memberResolver)
    : ChannelSerializer(std::move(object))
    , m_memberResolver(memberResolver)
{
}

QJsonObject ControlGroupSerializer::serialize(const ICopyableControlGroupChannel& channel)
{
    // The control-group interface does not give access to the common channel values, so the same
    // object is asked for its other interface at run time.
    const auto* plainChannel = dynamic_cast<const ICopyableChannel*>(&channel);
    if (!plainChannel)
        return {};
    QJsonObject object = ChannelSerializer::serialize(*plainChannel);
    object.insert(ModeKey, int(channel.controlMode()));
    QJsonArray members;
    for (unsigned long index = 0; index < channel.memberCount(); ++index) {
        // Empty places are skipped, so stored positions can move up: with members at 0 and 2 and
        // none at 1, the array gets two elements. The spill index is still asked for with the
        // source's index, so the second element keeps the value of place 2.
        const IControlGroupMember* member = channel.member(index);
        if (!member)
            continue;
        members.append(QJsonObject{{MemberTypeKey, int(member->channelType())},
                                   {MemberNumberKey, int(member->channelNumber())},
                                   {SpillIndexKey, int(channel.memberSpillIndex(index))}});
    }
    object.insert(MembersKey, members);
    return {{ControlGroupChannelKey, object}};
}

std::unique_ptr<ControlGroupSerializer> ControlGroupSerializer::deserialize(
    const QJsonDocument& document, IControlGroupChannelMemberResolver* memberResolver)
{
    return fromDocument<ControlGroupSerializer>(document, ControlGroupChannelKey, memberResolver);
}

KestruneCore::ChannelType ControlGroupSerializer::type() const
{
    return KestruneCore::ChannelType::ControlGroup;
}

ChannelCopyScope ControlGroupSerializer::scope() const
{
    return ChannelCopyScope::ForControlGroupChannel(controlMode());
}

KestruneCore::ControlGroupControlMode ControlGroupSerializer::controlMode() const
{
    return PresetValueReader::enumeration(object(), ModeKey, KestruneCore::ControlGroupControlMode::MuteGroup);
}

unsigned long ControlGroupSerializer::memberCount() const
{
    // Counts every array element, even one that is no object, so member() can return null for an
    // index below this count and callers have to test for it.
    const QJsonValue members = get(MembersKey);
    return members.isArray() ? static_cast<unsigned long>(members.toArray().size()) : 0;
}

IControlGroupMember* ControlGroupSerializer::member(unsigned long index) const
{
    const std::optional<QJsonObject> stored = memberAt(get(MembersKey), index);
    if (!stored || !m_memberResolver)
        return nullptr;
    const auto type = static_cast<KestruneCore::ChannelType>(PresetValueReader::integer(*stored, MemberTypeKey));
    const auto number = static_cast<unsigned short>(PresetValueReader::integer(*stored, MemberNumberKey));
    return m_memberResolver->resolve(type, number);
}

unsigned char ControlGroupSerializer::memberSpillIndex(unsigned long index) const
{
    const std::optional<QJsonObject> stored = memberAt(get(MembersKey), index);
    if (!stored)
        return NotInSpill;
    // A preset without spill indexes keeps its members in list order: the third element, index 2,
    // gets spill index 2.
    if (!stored->contains(SpillIndexKey))
        return static_cast<unsigned char>(index);
    return static_cast<unsigned char>(PresetValueReader::integer(*stored, SpillIndexKey));
}

} // namespace Kestrune::Core
