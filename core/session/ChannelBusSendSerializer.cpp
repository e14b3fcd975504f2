/*
 * Converts one bus send to a flat JSON object with its panner nested inside, and answers the send
 * interface from such an object. Plain values are read from the JSON at each call; the panner is
 * built once and kept, because callers receive a pointer to it.
 */
#include "core/session/ChannelBusSendSerializer.h"

#include "core/processing/ICopyablePanner.h"
#include "core/session/PannerSerializer.h"
#include "core/session/PresetValueReader.h"

namespace Kestrune::Core {

namespace {
const QString GainKey = QStringLiteral("gain");
const QString EnabledKey = QStringLiteral("enabled");
const QString PositionKey = QStringLiteral("position");
// All lower case, unlike the bus channel's key: stored presets spell it so.
const QString BusModeKey = QStringLiteral("busmode");
const QString PanKey = QStringLiteral("pan");
} // namespace

ChannelBusSendSerializer::ChannelBusSendSerializer(QJsonObject object)
    : m_object(std::move(object))
{
}

// Defaulted here, where PannerSerializer is complete, as deleting the kept panner requires.
ChannelBusSendSerializer::~ChannelBusSendSerializer() = default;

QJsonObject ChannelBusSendSerializer::serialize(const ICopyableChannelBusSend& send)
{
    QJsonObject object;
    object.insert(GainKey, double(send.gain()));
    object.insert(EnabledKey, send.enabled());
    // Position and mode are stored as enumerator numbers, so existing presets depend on the
    // numbering staying as it is.
    object.insert(PositionKey, int(send.busSendPosition()));
    object.insert(BusModeKey, int(send.busMode()));
    // A send without a panner gets no key at all, so reading it back gives a null panner.
    if (const ICopyablePanner* pan = send.copyablePan())
        object.insert(PanKey, PannerSerializer::serialize(*pan));
    return object;
}

float ChannelBusSendSerializer::gain() const
{
    return PresetValueReader::real(m_object, GainKey);
}

bool ChannelBusSendSerializer::enabled() const
{
    return PresetValueReader::boolean(m_object, EnabledKey);
}

KestruneCore::ChannelBusSendPosition ChannelBusSendSerializer::busSendPosition() const
{
    return PresetValueReader::enumeration(m_object, PositionKey, KestruneCore::ChannelBusSendPosition::PreMute);
}

const ICopyablePanner* ChannelBusSendSerializer::copyablePan() const
{
    // Without a stored object nothing is kept and null is returned. Otherwise the pointer stays
    // owned by this object and valid for its lifetime.
    if (!m_pan && PresetValueReader::holdsObject(m_object, PanKey))
        m_pan = std::make_unique<PannerSerializer>(m_object.value(PanKey).toObject());
    return m_pan.get();
}

KestruneCore::BusMode ChannelBusSendSerializer::busMode() const
{
    return PresetValueReader::enumeration(m_object, BusModeKey, KestruneCore::BusMode::Matrix);
}

} // namespace Kestrune::Core
