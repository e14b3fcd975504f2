/*
 * Turns boot-loader messages into the bytes sent over the serial line and gives message types a
 * readable name. The length table drives the encoding: serialize() looks up the type's length and
 * picks the framing from that number alone, so the payload never changes a packet's size.
 */
#include "worksurface/update/UpdateMessage.h"

namespace Kestrune::Worksurface {

namespace {
// Size, checksum and type come before the data.
constexpr quint8 HeaderLength = 3;
} // namespace

quint8 UpdaterMessageLength(UpdateMessageType type)
{
    switch (type) {
    case UpdateMessageType::Ping:
    case UpdateMessageType::GetStatus:
    case UpdateMessageType::Reset:
    case UpdateMessageType::Success:
    case UpdateMessageType::UnknownCommand:
    case UpdateMessageType::InvalidCommand:
    case UpdateMessageType::InvalidAddress:
    case UpdateMessageType::FlashFailure:
    case UpdateMessageType::CRCheckFailure:
        return 3;
    // Eight data bytes follow the three header bytes.
    case UpdateMessageType::Download:
        return 11;
    case UpdateMessageType::Run:
        return 7;
    // Three header bytes plus 64 data bytes, the same block size as SectionUpdater::DataBlockSize.
    case UpdateMessageType::SendData:
        return 67;
    case UpdateMessageType::AutoBaud:
        return 2;
    case UpdateMessageType::CommandNak:
    case UpdateMessageType::NotBootLoader:
    case UpdateMessageType::CommandAck:
        return 1;
    }
    // Reached when a raw byte outside the enum was cast to the type; serialize() then returns an
    // empty array.
    return 0;
}

UpdateMessage::UpdateMessage(UpdateMessageType type)
    : m_type(type)
{
}

UpdateMessage::UpdateMessage(UpdateMessageType type, std::initializer_list<quint8> payload)
    : m_type(type)
    , m_payload(payload)
{
}

UpdateMessage::UpdateMessage(UpdateMessageType type, ByteBuffer payload)
    : m_type(type)
    , m_payload(std::move(payload))
{
}

QByteArray UpdateMessage::serialize() const
{
    const quint8 size = UpdaterMessageLength(m_type);
    // A type given a new length in the table also needs a case here, or it falls to the default
    // and yields no bytes.
    switch (size) {
    case 2:
        return QByteArray(2, char(0x55));
    case 1:
        return QByteArray(1, static_cast<char>(m_type));
    case 3:
    case 7:
    case 11:
    case 67: {
        QByteArray packet;
        packet.append(static_cast<char>(size));
        // Holds the checksum's place at index 1 until the sum over type and data is known.
        packet.append('\0');
        packet.append(static_cast<char>(m_type));
        quint8 sum = static_cast<quint8>(m_type);
        // Short payloads are padded with zeros, which leave the sum unchanged; bytes beyond the
        // type's size are dropped.
        for (std::size_t i = 0; i < std::size_t(size - HeaderLength); ++i) {
            const quint8 byte = i < m_payload.size() ? m_payload.at(i) : 0;
            packet.append(static_cast<char>(byte));
            // The sum wraps at 256 and leaves out the size byte. Run with data 00 00 00 10 gives
            // 0x22 + 0x10 = 0x32, so the packet is 07 32 22 00 00 00 10.
            sum = static_cast<quint8>(sum + byte);
        }
        packet[1] = static_cast<char>(sum);
        return packet;
    }
    default:
        return {};
    }
}

QString UpdateMessage::NameFor(UpdateMessageType type)
{
    switch (type) {
    case UpdateMessageType::Ping:
        return QStringLiteral("Ping");
    case UpdateMessageType::Download:
        return QStringLiteral("Download");
    case UpdateMessageType::Run:
        return QStringLiteral("Run");
    case UpdateMessageType::GetStatus:
        return QStringLiteral("GetStatus");
    case UpdateMessageType::SendData:
        return QStringLiteral("SendData");
    case UpdateMessageType::Reset:
        return QStringLiteral("Reset");
    case UpdateMessageType::CommandNak:
        return QStringLiteral("CommandNak");
    case UpdateMessageType::Success:
        return QStringLiteral("Success");
    case UpdateMessageType::InvalidCommand:
        return QStringLiteral("InvalidCommand");
    case UpdateMessageType::InvalidAddress:
        return QStringLiteral("InvalidAddress");
    case UpdateMessageType::FlashFailure:
        return QStringLiteral("FlashFailure");
    case UpdateMessageType::CRCheckFailure:
        return QStringLiteral("CRCheckFailure");
    case UpdateMessageType::AutoBaud:
        return QStringLiteral("AutoBaud");
    case UpdateMessageType::NotBootLoader:
        return QStringLiteral("NotBootLoader");
    case UpdateMessageType::CommandAck:
        return QStringLiteral("CommandAck");
    // Also catches values outside the enum, since the quint8 overload casts whatever byte it is
    // given.
    default:
        return QStringLiteral("UnknownCommand");
    }
}

} // namespace Kestrune::Worksurface
