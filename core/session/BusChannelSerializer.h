#pragma once

#include "core/console/ICopyableBusChannel.h"
#include "core/session/GangableChannelSerializer.h"

#include <memory>

class QJsonDocument;

namespace Kestrune::Core {

// A stored bus-channel preset, {"busChannel": channel object}; aux, group, master and matrix
// channels alike, told apart by the stored bus mode.
class BusChannelSerializer : public GangableChannelSerializer, public ICopyableBusChannel
{
public:
    BusChannelSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry);

    // Empty when the source is not a gangable channel.
    static QJsonObject serialize(const ICopyableBusChannel& channel);
    // Null unless the document is an object whose "busChannel" holds an object.
    static std::unique_ptr<BusChannelSerializer> deserialize(const QJsonDocument& document,
                                                             const std::shared_ptr<ISocketRegistry>& socketRegistry);

    // Master for the master bus mode, matrix for the matrix mode, a bus for every other value.
    KestruneCore::ChannelType type() const override;
    ChannelCopyScope scope() const override;
    KestruneCore::BusMode busMode() const override;
};

} // namespace Kestrune::Core
