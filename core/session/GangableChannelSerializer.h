#pragma once

#include "core/console/ICopyableAudioChannel.h"
#include "core/console/ICopyableGangableChannel.h"
#include "core/session/ChannelSerializer.h"

#include <QtGlobal>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace Kestrune::Core {

class ChannelBusSendSerializer;
class ISocketRegistry;

// The part of a channel preset shared by input and bus channels: the order of equaliser
// and dynamics, the processing blocks and the bus sends. Block serializers are built when a
// paste first asks for them and kept for the life of this one.
class GangableChannelSerializer : public ChannelSerializer,
                                  public ICopyableAudioChannel,
                                  public ICopyableGangableChannel
{
public:
    GangableChannelSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry);
    ~GangableChannelSerializer() override;

    // The audio-channel object with the bus sends; empty when the source carries no audio.
    static QJsonObject serialize(const ICopyableGangableChannel& channel);
    // The channel keys, the order of equaliser and dynamics and every block the source has;
    // empty when the source is no channel.
    static QJsonObject serializeAudioChannel(const ICopyableAudioChannel& channel);

    EqDynamicsOrder eqDynOrder() const override;
    // Safe to call from several threads at once.
    const CopyableAudioChannelBlocks* copyable() const override;

    unsigned short busSendCount() const override;
    // Element i of the stored sends answers index i; null when that element is no object.
    const ICopyableChannelBusSend* busSend(unsigned short index) const override;

protected:
    const std::shared_ptr<ISocketRegistry>& socketRegistry() const { return m_socketRegistry; }

    // The audio-channel object of a source reached through another of its facets; empty when
    // it has no gangable facet.
    template <typename Facet>
    static QJsonObject serializeGangableFacetOf(const Facet& channel)
    {
        const auto* gangable = dynamic_cast<const ICopyableGangableChannel*>(&channel);
        return gangable ? serialize(*gangable) : QJsonObject();
    }

private:
    struct Blocks;

    const std::shared_ptr<ISocketRegistry> m_socketRegistry;
    // Built once under the mutex, then read without it through the published pointer.
    mutable std::mutex m_blocksMutex;
    mutable std::unique_ptr<Blocks> m_blocks;
    mutable std::atomic<const CopyableAudioChannelBlocks*> m_publishedBlocks{nullptr};
    mutable std::map<quint16, std::unique_ptr<ChannelBusSendSerializer>> m_busSends;
};

} // namespace Kestrune::Core
