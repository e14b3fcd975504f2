/*
 * Turns the common values of a channel into a JSON object and reads them back through the same
 * keys. serialize() returns the bare channel object; channelObject() takes such an object out of a
 * whole preset document, where it sits under a key naming the kind.
 */
#include "core/session/ChannelSerializer.h"

#include "core/session/PresetValueReader.h"

#include <QDebug>
#include <QJsonDocument>

namespace Kestrune::Core {

namespace {
const QString NameKey = QStringLiteral("name");
const QString StereoModeKey = QStringLiteral("stereoMode");
const QString StereoKey = QStringLiteral("stereo");
const QString GainKey = QStringLiteral("gain");
const QString MuteKey = QStringLiteral("mute");
} // namespace

ChannelSerializer::ChannelSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

QJsonObject ChannelSerializer::serialize(const ICopyableChannel& channel)
{
    QJsonObject object;
    object.insert(NameKey, channel.name());
    // Stored as the enumerator's number, so renumbering ChannelMode would change the meaning of
    // presets already saved.
    object.insert(StereoModeKey, int(channel.stereoMode()));
    object.insert(GainKey, double(channel.faderGain()));
    object.insert(MuteKey, channel.muted());
    return object;
}

QString ChannelSerializer::name() const
{
    return PresetValueReader::string(m_object, NameKey);
}

ChannelMode ChannelSerializer::stereoMode() const
{
    // The newer key wins when both are present. An object with only "stereo": true gives Stereo,
    // and one with neither key goes through the Boolean read below.
    if (m_object.contains(StereoModeKey))
        return PresetValueReader::enumeration(m_object, StereoModeKey, ChannelMode::LRM);
    return PresetValueReader::boolean(m_object, StereoKey) ? ChannelMode::Stereo : ChannelMode::Mono;
}

float ChannelSerializer::faderGain() const
{
    return PresetValueReader::real(m_object, GainKey);
}

bool ChannelSerializer::muted() const
{
    return PresetValueReader::boolean(m_object, MuteKey);
}

QJsonValue ChannelSerializer::get(const QString& key) const
{
    return m_object.value(key);
}

std::optional<QJsonObject> ChannelSerializer::channelObject(const QJsonDocument& document, const QString& kindKey)
{
    // A missing key yields an undefined value, so the single isObject() test covers a wrong
    // document, an absent key and a value of another type.
    const QJsonValue channel = document.isObject() ? document.object().value(kindKey) : QJsonValue();
    if (!channel.isObject()) {
        qWarning().noquote() << QStringLiteral("ChannelSerializer: the preset holds no \"%1\" object").arg(kindKey);
        return std::nullopt;
    }
    return channel.toObject();
}

} // namespace Kestrune::Core
