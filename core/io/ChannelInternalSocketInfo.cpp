/*
 * Derives the ids, names and snapshot load answers of a channel's internal sockets from the
 * channel bound with setChannel. Hardware ids are computed from the engine channel id and a fixed
 * offset for each role and leg. Both snapshot questions go through recallScopeAnswer, which asks
 * the scope manager, and differ in what they do when it has no answer. Until a channel is bound
 * the getters give 0 or an empty name.
 */
#include "core/io/ChannelInternalSocketInfo.h"

#include "core/console/IChannel.h"
#include "core/session/IScopeManager.h"

#include <utility>

using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;

namespace KestruneCore {

namespace {

// Compared by number in dataloadingIsEnabledFor, so it relies on the order of the enum: a type
// numbered above this one goes straight to the fallback there.
constexpr int LastKnownType = static_cast<int>(InternalSocketType::Equaliser);

// Offsets in the channel's block of hardware ids: the first of a Left/Right pair (Right
// adds 1), and the Center leg. Offset 14 and 21 to 29 are free otherwise. The solo
// input's Center leg takes 14: on offset 0 it would share the Left leg's id, and with
// it the stored socket information and route.
struct HardwareIdOffsets
{
    int pair;
    int center;
};

// Returns false and leaves the offsets untouched for a role without a place in the block;
// socketHardwareId then answers 0.
bool hardwareIdOffsets(InternalSocketType type, HardwareIdOffsets& offsets)
{
    switch (type) {
    case InternalSocketType::ChannelInput:
        offsets = {0, 0};
        return true;
    case InternalSocketType::Solo:
        offsets = {0, 14};
        return true;
    case InternalSocketType::ChannelOutput:
        offsets = {2, 15};
        return true;
    case InternalSocketType::PreInsert:
        offsets = {4, 16};
        return true;
    case InternalSocketType::PostInsert:
        offsets = {6, 17};
        return true;
    case InternalSocketType::SideChain:
        offsets = {8, 18};
        return true;
    case InternalSocketType::RecordingInsert:
        offsets = {10, 19};
        return true;
    case InternalSocketType::Equaliser:
        offsets = {12, 20};
        return true;
    default:
        return false;
    }
}

} // namespace

ChannelInternalSocketInfo::ChannelInternalSocketInfo(std::shared_ptr<IScopeManager> scopeManager,
                                                     ChannelType channelType,
                                                     QObject* parent)
    : IInternalSocketInfo(parent)
    , m_channelType(channelType)
    , m_scopeManager(std::move(scopeManager))
{
}

void ChannelInternalSocketInfo::setChannel(IChannel* channel)
{
    // Without this the previous channel's renames would still be passed on, and binding the same
    // channel twice would relay each rename twice. Null just unbinds. Binding itself emits
    // nothing.
    disconnect(m_nameRelay);
    m_nameRelay = {};
    m_channel = channel;
    if (channel)
        m_nameRelay = connect(channel, &IChannel::nameChanged, this, &IInternalSocketInfo::nameChanged);
}

quint16 ChannelInternalSocketInfo::socketHardwareId(InternalSocketType type, SocketMode mode) const
{
    // Also true once the bound channel is destroyed, since the guarded pointer then reads null.
    if (!m_channel)
        return 0;
    const int right = mode == SocketMode::Right ? 1 : 0;
    // The fixed output lies outside the per-channel blocks and does not depend on the channel:
    // 30501 for Right, 30500 for the other modes.
    if (type == InternalSocketType::FixedOutput)
        return static_cast<quint16>(FixedOutputHardwareId + right);

    HardwareIdOffsets offsets{};
    if (!hardwareIdOffsets(type, offsets))
        return 0;
    // With engine channel id 2 the block starts at 60, so PreInsert gives 64 for Left, 65 for
    // Right and 76 for Center. Blocks stay below the fixed output ids up to engine channel id
    // 1015, whose block ends at 30479. Changing the block size or an offset changes ids that
    // stored routes depend on.
    const int base = HardwareIdsPerChannel * m_channel->engineChannelId();
    const int offset = mode == SocketMode::Center ? offsets.center : offsets.pair + right;
    return static_cast<quint16>(base + offset);
}

quint16 ChannelInternalSocketInfo::socketEngineId() const
{
    return m_channel ? m_channel->engineChannelId() : 0;
}

QString ChannelInternalSocketInfo::name(InternalSocketType type) const
{
    if (!m_channel)
        return QString();
    if (type == InternalSocketType::Solo)
        return QStringLiteral("No ") + m_channel->name();
    return m_channel->name();
}

quint16 ChannelInternalSocketInfo::socketNumber() const
{
    return m_channel ? m_channel->channelNumber() : 0;
}

EMS::ConsoleMessage::MessageType ChannelInternalSocketInfo::socketEngineType(InternalSocketType) const
{
    return m_channelType == ChannelType::Solo ? EMS::ConsoleMessage::SoloChannelMessage
                                              : EMS::ConsoleMessage::ChannelMessage;
}

std::optional<bool> ChannelInternalSocketInfo::recallScopeAnswer(InternalSocketType type, quint64 snapshotId) const
{
    // An empty result means that the scope has no say, which callers must keep apart from false, a
    // refusal.
    if (!m_channel || !m_scopeManager)
        return std::nullopt;
    // The type is read from the bound channel here, not from the one given at construction.
    const ChannelType channelType = m_channel->channelType();
    const quint16 number = m_channel->channelNumber();
    switch (type) {
    case InternalSocketType::ChannelInput:
        return m_scopeManager->dataLoadingIsEnabledForChannelInputRoute(channelType, number, snapshotId);
    case InternalSocketType::ChannelOutput:
        return m_scopeManager->dataLoadingIsEnabledForDirectOuts(channelType, number, snapshotId);
    case InternalSocketType::PreInsert:
        return m_scopeManager->dataLoadingIsEnabledForPreProcessingInsert(channelType, number, snapshotId);
    case InternalSocketType::PostInsert:
        return m_scopeManager->dataLoadingIsEnabledForPostProcessingInsert(channelType, number, snapshotId);
    case InternalSocketType::SideChain:
        return m_scopeManager->dataLoadingIsEnabledForKeyedDynamics(channelType, number, snapshotId);
    default:
        return std::nullopt;
    }
}

bool ChannelInternalSocketInfo::routingIsAllowedOnSnapshotLoad(InternalSocketType type, quint64 snapshotId) const
{
    // Only these three roles can be held back, and a missing scope answer allows the routing. The
    // input and key input also have scope answers, but those count only in
    // dataloadingIsEnabledFor.
    switch (type) {
    case InternalSocketType::ChannelOutput:
    case InternalSocketType::PreInsert:
    case InternalSocketType::PostInsert:
        return recallScopeAnswer(type, snapshotId).value_or(true);
    default:
        return true;
    }
}

bool ChannelInternalSocketInfo::dataloadingIsEnabledFor(InternalSocketType type, quint64 snapshotId,
                                                        const std::function<bool()>& fallback) const
{
    // Comes before the switch, so without a channel even Solo gets the fallback rather than a
    // refusal.
    if (!m_channel || static_cast<int>(type) > LastKnownType)
        return fallback();
    // These roles are refused outright, with neither the scope nor the fallback asked.
    switch (type) {
    case InternalSocketType::Solo:
    case InternalSocketType::FixedOutput:
    case InternalSocketType::Equaliser:
        return false;
    default:
        break;
    }
    // RecordingInsert has no scope answer and ends at the fallback, as does every remaining role
    // when there is no scope manager. The fallback runs only when needed and must hold a callable.
    const std::optional<bool> answer = recallScopeAnswer(type, snapshotId);
    return answer ? *answer : fallback();
}

} // namespace KestruneCore
