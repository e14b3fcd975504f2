/*
 * Builds a message from its type, device id and payload and turns it into the bytes of a frame. A
 * table indexed by the type supplies the length byte, which serialize extends only for
 * variable-length messages before it adds the checksum. The reset bypasses all of this and becomes
 * a plain run of zero bytes.
 */
#include "worksurface/serial/SerialMessage.h"

#include <array>

namespace Kestrune::Worksurface {

namespace {

struct TypeEntry
{
    const char* name;
    quint8 length;
};

// The position in the table is the numeric value of the type, so the entries must keep the order
// of SerialMessageType. The length counts the three header bytes and the fixed payload but not the
// checksum: FaderPosition has 5, which is 3 plus a two-byte position.
constexpr std::array<TypeEntry, 23> Types{{
    {"Status", 3},       {"Restart", 3},     {"Error", 3},          {"Calibration", 3},
    {"BootLoader", 3},   {"EchoData", 3},    {"LedBrightness", 4},  {"FaderPosition", 5},
    {"FaderBackstop", 5}, {"FaderDetent", 5}, {"FaderMode", 4},      {"Led", 5},
    {"RgbLed", 7},       {"VuMeter", 4},     {"PeakMeter", 4},      {"LedFadeTime", 4},
    {"FaderTouch", 4},   {"PotPosition", 3}, {"RotarySteps", 4},    {"RotaryTouch", 4},
    {"SwitchState", 4},  {"BuzzFader", 6},   {"OverBridgeBrightness", 4},
}};

// Length, type and device id come before the payload.
constexpr quint8 HeaderLength = 3;

bool known(SerialMessageType type)
{
    // Invalid is 23, one past the last entry, so it fails here and never indexes the table.
    return static_cast<std::size_t>(type) < Types.size();
}

} // namespace

SerialMessage::SerialMessage() = default;

SerialMessage::SerialMessage(SerialMessageType type, quint8 deviceId, std::initializer_list<quint8> payload,
                             bool variableLength)
    : SerialMessage(type, deviceId, ByteBuffer(payload), variableLength)
{
}

SerialMessage::SerialMessage(SerialMessageType type, quint8 deviceId, ByteBuffer payload, bool variableLength)
    : m_type(type)
    , m_deviceId(deviceId)
    , m_variableLength(variableLength || type == SerialMessageType::EchoData)
    , m_payload(std::move(payload))
{
}

SerialMessage SerialMessage::Reset()
{
    // The type stays Invalid, so valid() is false for a reset as well; isReset() tells the two
    // apart.
    SerialMessage reset;
    reset.m_reset = true;
    return reset;
}

quint8 SerialMessage::getByte(std::size_t index) const
{
    return index < m_payload.size() ? m_payload.at(index) : 0;
}

bool SerialMessage::equals(const SerialMessage& other) const
{
    return m_type == other.m_type && m_deviceId == other.m_deviceId;
}

void SerialMessage::update(const SerialMessage& other)
{
    m_payload = other.m_payload;
}

QByteArray SerialMessage::serialize() const
{
    if (m_reset)
        return QByteArray(ResetLength, '\0');

    quint8 length = LengthFor(m_type);
    if (m_variableLength)
        length = static_cast<quint8>(length + m_payload.size());

    QByteArray frame;
    frame.reserve(length + 1);
    frame.append(static_cast<char>(length));
    frame.append(static_cast<char>(m_type));
    frame.append(static_cast<char>(m_deviceId));
    // A length of 3 leaves out a payload even if the message holds one. Otherwise the whole
    // payload is written, so that of a fixed-length type must have exactly the size its table
    // entry implies.
    if (length > HeaderLength) {
        for (std::size_t i = 0; i < m_payload.size(); ++i)
            frame.append(static_cast<char>(m_payload.at(i)));
    }
    // The sum wraps at 256 and includes the length byte. FaderPosition for device 2 with payload
    // 1, 0 gives 5 + 7 + 2 + 1 + 0 = 15 as the last byte.
    quint8 sum = 0;
    for (char byte : frame)
        sum = static_cast<quint8>(sum + static_cast<quint8>(byte));
    frame.append(static_cast<char>(sum));
    return frame;
}

QString SerialMessage::NameFor(SerialMessageType type)
{
    return known(type) ? QString::fromLatin1(Types[static_cast<std::size_t>(type)].name) : QString();
}

quint8 SerialMessage::LengthFor(SerialMessageType type)
{
    return known(type) ? Types[static_cast<std::size_t>(type)].length : 0;
}

} // namespace Kestrune::Worksurface
