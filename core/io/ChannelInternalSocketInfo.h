#pragma once

#include "core/console/ChannelType.h"
#include "core/io/IInternalSocketInfo.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace KestruneCore {

class IChannel;
class IScopeManager;

// Socket names of one channel's internal sockets (input, output, inserts, key input,
// equaliser source): they follow the bound channel, renames included. Each channel owns
// the block of hardware ids that starts at 30 x its engine channel id; every role has a
// fixed offset in it, so the ids stay the same from session to session. Until a channel
// is bound every number is 0 and the name is empty.
class ChannelInternalSocketInfo : public IInternalSocketInfo
{
    Q_OBJECT

public:
    static constexpr int HardwareIdsPerChannel = 30;
    static constexpr int FixedOutputHardwareId = 30500;

    ChannelInternalSocketInfo(std::shared_ptr<IScopeManager> scopeManager,
                              ChannelType channelType,
                              QObject* parent = nullptr);

    // The owner's factory creates the info before the channel exists and binds the
    // finished channel here; binding another channel moves the rename relay to it.
    void setChannel(IChannel* channel);

    quint16 socketHardwareId(Kestrune::Core::InternalSocketType type, Kestrune::Core::SocketMode mode) const override;
    quint16 socketEngineId() const override;
    QString name(Kestrune::Core::InternalSocketType type) const override;
    quint16 socketNumber() const override;
    // Decided by the channel type given at construction, not by the bound channel.
    EMS::ConsoleMessage::MessageType socketEngineType(Kestrune::Core::InternalSocketType type) const override;
    bool routingIsAllowedOnSnapshotLoad(Kestrune::Core::InternalSocketType type, quint64 snapshotId) const override;
    bool dataloadingIsEnabledFor(Kestrune::Core::InternalSocketType type, quint64 snapshotId,
                                 const std::function<bool()>& fallback) const override;

private:
    // The channel's recall scope for the roles it covers; nothing for the others.
    std::optional<bool> recallScopeAnswer(Kestrune::Core::InternalSocketType type, quint64 snapshotId) const;

    // Guarded: the channel belongs to its Qt parent and may go first.
    QPointer<IChannel> m_channel;
    ChannelType m_channelType;
    std::shared_ptr<IScopeManager> m_scopeManager;
    QMetaObject::Connection m_nameRelay;
};

} // namespace KestruneCore
