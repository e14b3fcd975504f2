/*
 * Writes a socket's route and preamp values into a JSON object and answers the same questions from
 * such an object later. Writing goes through the static serialize, which leaves out whatever the
 * socket does not have. Reading starts from a stored object: routedSocket turns the route into a
 * registry lookup, while the value getters and their has checks read the properties object afresh
 * on each call. The two directions share only the key names and the JSON types, so a change to one
 * needs the same change in the other.
 */
#include "core/session/ReceiverSocketSerializer.h"

#include "core/io/ISenderSocket.h"
#include "core/io/ISocketInfo.h"
#include "core/io/ISocketRegistry.h"
#include "core/session/PresetValueReader.h"

#include <array>

namespace Kestrune::Core {

namespace {
// Stored presets contain these key texts, so a changed text makes the values already saved under
// the old one read as missing.
const QString RouteKey = QStringLiteral("route");
const QString PropertiesKey = QStringLiteral("properties");

const QString VersionKey = QStringLiteral("version");
const QString PortTypeKey = QStringLiteral("portType");
const QString PortNumberKey = QStringLiteral("portNumber");
const QString PortDeviceTypeKey = QStringLiteral("portDeviceType");
const QString DeviceTypeKey = QStringLiteral("deviceType");
const QString DeviceNumberKey = QStringLiteral("deviceNumber");
const QString CardTypeKey = QStringLiteral("cardType");
const QString CardNumberKey = QStringLiteral("cardNumber");
const QString TypeKey = QStringLiteral("type");
const QString IdKey = QStringLiteral("id");

const QString TrimKey = QStringLiteral("trim");
const QString GainKey = QStringLiteral("gain");
const QString PhantomKey = QStringLiteral("phantom");
const QString PadKey = QStringLiteral("pad");
const QString FrequencyKey = QStringLiteral("frequency");
const QString SrcKey = QStringLiteral("src");
const QString SwitchMicKey = QStringLiteral("switchMic");

// Written into each new route. Reading tests only that the key is there, not which number it
// holds.
constexpr int RouteVersion = 3;

// The moves of the internal socket ids made when routes began to carry a version.
struct IdMove
{
    // Both ends belong to the range, and offset is added to an id inside it.
    quint16 first;
    quint16 last;
    quint16 offset;
};
// The ranges are in the old numbering and do not overlap, but moved ids can land in a later range:
// 1440 becomes 1920, where the second range begins.
constexpr std::array<IdMove, 3> InternalIdMoves{{{1440, 1919, 480}, {1920, 2189, 720}, {2700, 2759, 300}}};

// The has checks test the JSON type and not just the key, since the value readers turn a wrong
// type into 0 or false, which would look like a real setting.
bool holdsNumber(const QJsonObject& object, const QString& key)
{
    return object.value(key).isDouble();
}

bool holdsBoolean(const QJsonObject& object, const QString& key)
{
    return object.value(key).isBool();
}
} // namespace

ReceiverSocketSerializer::ReceiverSocketSerializer(QJsonObject object, std::shared_ptr<ISocketRegistry> socketRegistry)
    : m_object(std::move(object))
    , m_socketRegistry(std::move(socketRegistry))
{
}

QJsonObject ReceiverSocketSerializer::serialize(const ICopyableReceiverSocket& socket, bool withProperties)
{
    QJsonObject object;
    // Both the sender and its info must still exist for a route to be written. The locked pointers
    // keep them alive while their values are read.
    if (const auto sender = socket.routedSocket().lock()) {
        if (const auto info = sender->socketInfo().lock()) {
            QJsonObject route;
            route.insert(VersionKey, RouteVersion);
            route.insert(PortTypeKey, int(info->portType()));
            route.insert(PortNumberKey, int(info->portNumber()));
            route.insert(PortDeviceTypeKey, int(info->portDeviceType()));
            route.insert(DeviceTypeKey, int(info->deviceType()));
            route.insert(DeviceNumberKey, int(info->deviceNumber()));
            route.insert(CardTypeKey, int(info->cardType()));
            route.insert(CardNumberKey, int(info->cardNumber()));
            route.insert(TypeKey, int(sender->socketType()));
            // The id is cut to 16 bits before it is widened, so the stored number lies between 0
            // and 65535 and routedSocket gets the same 16 bits back.
            route.insert(IdKey, int(static_cast<quint16>(sender->socketHardwareId())));
            object.insert(RouteKey, route);
        }
    }

    // A null source covers both cases, a caller that wants no properties and a socket that offers
    // none.
    const ICopyableSenderSocketProperties* source = withProperties ? socket.socketProperties() : nullptr;
    if (source) {
        QJsonObject properties;
        // Each value is stored only if the source has it, so a missing key later makes the
        // matching has check answer false instead of passing on a made-up 0.
        if (source->hasTrimProperty())
            properties.insert(TrimKey, double(source->trim()));
        if (source->hasGainProperty())
            properties.insert(GainKey, double(source->gain()));
        if (source->hasPhantomPowerProperty())
            properties.insert(PhantomKey, source->phantomPower());
        if (source->hasPadProperty())
            properties.insert(PadKey, source->padEnabled());
        if (source->hasFrequencyProperty())
            properties.insert(FrequencyKey, source->frequency());
        if (source->hasSampleRateConvertProperty())
            properties.insert(SrcKey, source->sampleRateConvert());
        if (source->hasMicLineInSwitchProperty())
            properties.insert(SwitchMicKey, source->socketSwitchedToMic());
        // A source with none of the values leaves no properties key at all. With no route either,
        // the result is an empty object.
        if (!properties.isEmpty())
            object.insert(PropertiesKey, properties);
    }
    return object;
}

// Returns at the first match, so an id moves once at most: 1500 becomes 1980 and stays there,
// although 1980 lies in the next range. A second call on the result would move it again, to 2700.
// Ids outside the ranges, such as 2500, come back unchanged.
quint16 ReceiverSocketSerializer::renumberedInternalSocketId(quint16 id)
{
    for (const IdMove& move : InternalIdMoves) {
        if (id >= move.first && id <= move.last)
            return static_cast<quint16>(id + move.offset);
    }
    return id;
}

std::weak_ptr<KestruneCore::ISenderSocket> ReceiverSocketSerializer::routedSocket() const
{
    const QJsonValue routeValue = m_object.value(RouteKey);
    if (!routeValue.isObject() || !m_socketRegistry)
        return {};
    const QJsonObject route = routeValue.toObject();
    // A missing number would read as 0 and could match some other sender, so one absent key drops
    // the whole route. The version is not in the list because older routes lack it and must still
    // load.
    for (const QString& key : {PortTypeKey, PortNumberKey, PortDeviceTypeKey, DeviceTypeKey, DeviceNumberKey,
                               CardTypeKey, CardNumberKey, TypeKey, IdKey}) {
        if (!route.contains(key))
            return {};
    }

    const auto portType = static_cast<PortType>(PresetValueReader::integer(route, PortTypeKey));
    const auto portNumber = static_cast<quint16>(PresetValueReader::integer(route, PortNumberKey));
    const auto portDeviceType = static_cast<PortDeviceType>(PresetValueReader::integer(route, PortDeviceTypeKey));
    const auto deviceType = static_cast<DeviceType>(PresetValueReader::integer(route, DeviceTypeKey));
    const auto deviceNumber = static_cast<quint16>(PresetValueReader::integer(route, DeviceNumberKey));
    const auto cardType = static_cast<CardType>(PresetValueReader::integer(route, CardTypeKey));
    const auto cardNumber = static_cast<quint16>(PresetValueReader::integer(route, CardNumberKey));
    const auto socketType = static_cast<Kestrune::SocketType>(PresetValueReader::integer(route, TypeKey));
    auto id = static_cast<quint16>(PresetValueReader::integer(route, IdKey));

    // The missing version marks the old numbering. Without that test, ids already in the new
    // numbering would be moved a second time. Other socket or card types keep their id.
    if (!route.contains(VersionKey) && socketType == Kestrune::SocketType::Internal
        && cardType == CardType::InternalCard)
        id = renumberedInternalSocketId(id);

    return m_socketRegistry->findSenderSocket(portType, portNumber, portDeviceType, deviceType, deviceNumber,
                                              cardType, cardNumber, socketType, id);
}

// The object is its own property source, so the pointer is never null and is valid only as long as
// this object lives. Callers learn from the has checks which values were stored.
const ICopyableSenderSocketProperties* ReceiverSocketSerializer::socketProperties() const
{
    return this;
}

// A missing key or a value that is no object gives an empty object, so the getters then read 0 or
// false and the has checks answer false.
QJsonObject ReceiverSocketSerializer::properties() const
{
    return m_object.value(PropertiesKey).toObject();
}

float ReceiverSocketSerializer::trim() const
{
    return PresetValueReader::real(properties(), TrimKey);
}

float ReceiverSocketSerializer::gain() const
{
    return PresetValueReader::real(properties(), GainKey);
}

bool ReceiverSocketSerializer::phantomPower() const
{
    return PresetValueReader::boolean(properties(), PhantomKey);
}

bool ReceiverSocketSerializer::padEnabled() const
{
    return PresetValueReader::boolean(properties(), PadKey);
}

int ReceiverSocketSerializer::frequency() const
{
    return PresetValueReader::integer(properties(), FrequencyKey);
}

bool ReceiverSocketSerializer::sampleRateConvert() const
{
    return PresetValueReader::boolean(properties(), SrcKey);
}

bool ReceiverSocketSerializer::socketSwitchedToMic() const
{
    return PresetValueReader::boolean(properties(), SwitchMicKey);
}

bool ReceiverSocketSerializer::hasTrimProperty() const
{
    return holdsNumber(properties(), TrimKey);
}

bool ReceiverSocketSerializer::hasGainProperty() const
{
    return holdsNumber(properties(), GainKey);
}

bool ReceiverSocketSerializer::hasPhantomPowerProperty() const
{
    return holdsBoolean(properties(), PhantomKey);
}

bool ReceiverSocketSerializer::hasPadProperty() const
{
    return holdsBoolean(properties(), PadKey);
}

// Only a stored number counts: anything else would paste a frequency of 0 onto the preamp.
bool ReceiverSocketSerializer::hasFrequencyProperty() const
{
    return holdsNumber(properties(), FrequencyKey);
}

bool ReceiverSocketSerializer::hasSampleRateConvertProperty() const
{
    return holdsBoolean(properties(), SrcKey);
}

bool ReceiverSocketSerializer::hasMicLineInSwitchProperty() const
{
    return holdsBoolean(properties(), SwitchMicKey);
}

} // namespace Kestrune::Core
