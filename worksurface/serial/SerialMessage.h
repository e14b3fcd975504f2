#pragma once

#include "worksurface/serial/ByteBuffer.h"
#include "worksurface/serial/SerialMessageType.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

namespace Kestrune::Worksurface {

// One frame between the host and a work-surface section: length (3 + payload), type, device
// id, payload and an 8-bit sum of all bytes before it.
class SerialMessage
{
public:
    static constexpr int MinMessageLength = 4;
    static constexpr int MaxMessageLength = 26;
    // The reset is no frame: this many zero bytes bring every section's receiver back to the
    // start of a frame.
    static constexpr int ResetLength = 1024;

    // An invalid message.
    SerialMessage();
    // An EchoData message is always of variable length, whatever variableLength says.
    SerialMessage(SerialMessageType type, quint8 deviceId, std::initializer_list<quint8> payload = {},
                  bool variableLength = false);
    SerialMessage(SerialMessageType type, quint8 deviceId, ByteBuffer payload, bool variableLength);

    static SerialMessage Reset();

    SerialMessageType type() const { return m_type; }
    quint8 deviceId() const { return m_deviceId; }
    bool valid() const { return m_type != SerialMessageType::Invalid; }
    bool isReset() const { return m_reset; }
    // The payload size.
    std::size_t bytes() const { return m_payload.size(); }
    const ByteBuffer& payload() const { return m_payload; }
    // 0 beyond the payload.
    quint8 getByte(std::size_t index) const;

    // Same type and device: the newer one replaces the older while it waits to be sent.
    bool equals(const SerialMessage& other) const;
    // Takes a copy of the other's payload.
    void update(const SerialMessage& other);

    // The frame as written: the length byte comes from the type's table entry, not from the
    // payload, so a fixed-length type never writes more than its own bytes.
    QByteArray serialize() const;

    // The empty text for a value above 22.
    static QString NameFor(SerialMessageType type);
    // The length byte the host writes for the type; 0 for an invalid type.
    static quint8 LengthFor(SerialMessageType type);

private:
    SerialMessageType m_type = SerialMessageType::Invalid;
    quint8 m_deviceId = 0;
    bool m_variableLength = false;
    bool m_reset = false;
    ByteBuffer m_payload;
};

} // namespace Kestrune::Worksurface
