/*
 * Stores a bus channel as the common gangable-channel object plus its bus mode, wrapped under one
 * top-level key, and reads it back. On reading, the stored mode alone decides both the channel
 * type and the copy scope, so the two agree.
 */
#include "core/session/BusChannelSerializer.h"

#include "core/io/ISocketRegistry.h"
#include "core/session/PresetValueReader.h"

#include <QJsonDocument>

namespace Kestrune::Core {

namespace {
const QString BusChannelKey = QStringLiteral("busChannel");
const QString BusModeKey = QStringLiteral("busMode");
} // namespace

BusChannelSerializer::BusChannelSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry)
    : GangableChannelSerializer(std::move(object), std::move(socketRegistry))
{
}

QJsonObject BusChannelSerializer::serialize(const ICopyableBusChannel& channel)
{
    QJsonObject object = serializeGangableFacetOf(channel);
    // Checked before the mode is added: afterwards the object would never be empty, and a preset
    // holding nothing but a mode would be written.
    if (object.isEmpty())
        return {};
    // Stored as the enumerator's number, so renumbering BusMode would change the meaning of
    // existing presets.
    object.insert(BusModeKey, int(channel.busMode()));
    return {{BusChannelKey, object}};
}

std::unique_ptr<BusChannelSerializer> BusChannelSerializer::deserialize(
    const QJsonDocument& document, const std::shared_ptr<ISocketRegistry>& socketRegistry)
{
    return fromDocument<BusChannelSerializer>(document, BusChannelKey, socketRegistry);
}

// A stored Master mode gives the Master type, while an aux or group mode falls to the default and
// gives Bus.
KestruneCore::ChannelType BusChannelSerializer::type() const
{
    switch (busMode()) {
    case KestruneCore::BusMode::Master:
        return KestruneCore::ChannelType::Master;
    case KestruneCore::BusMode::Matrix:
        return KestruneCore::ChannelType::Matrix;
    default:
        return KestruneCore::ChannelType::Bus;
    }
}

ChannelCopyScope BusChannelSerializer::scope() const
{
    return ChannelCopyScope::ForBusChannel(busMode());
}

KestruneCore::BusMode BusChannelSerializer::busMode() const
{
    return PresetValueReader::enumeration(object(), BusModeKey, KestruneCore::BusMode::Matrix);
}

} // namespace Kestrune::Core
