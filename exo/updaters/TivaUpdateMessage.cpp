/*
 * Turns one boot-loader message into the bytes that go on the wire. The constructors only store a
 * kind and its data; serialize then picks the layout by kind: bare bytes, a framed packet with
 * data, or a framed packet without. The size byte comes from UpdaterMessageLength and not from the
 * stored data, so the two must agree: 8 data bytes for Download, 4 for Run and 64 for SendData.
 */
#include "exo/updaters/TivaUpdateMessage.h"

namespace Quorvel::EXO {

// Framed sizes count the size, checksum and kind bytes too, so SendData is 3 + 64 = 67.
std::uint8_t UpdaterMessageLength(TivaUpdateMessageType type)
{
    switch (type) {
    case TivaUpdateMessageType::Ping:
    case TivaUpdateMessageType::GetStatus:
    case TivaUpdateMessageType::Reset:
    case TivaUpdateMessageType::Success:
    case TivaUpdateMessageType::UnknownCommand:
    case TivaUpdateMessageType::InvalidCommand:
    case TivaUpdateMessageType::InvalidAddress:
    case TivaUpdateMessageType::FlashFailure:
    case TivaUpdateMessageType::CRCheckFailure:
        return 3;
    case TivaUpdateMessageType::Download: return 11;
    case TivaUpdateMessageType::Run: return 7;
    case TivaUpdateMessageType::SendData: return 67;
    case TivaUpdateMessageType::AutoBaud: return 2;
    case TivaUpdateMessageType::CommandNak:
    case TivaUpdateMessageType::NotBootLoader:
    case TivaUpdateMessageType::CommandAck:
        return 1;
    }
    // Reached by a value cast from a byte that matches no listed kind.
    return 0;
}

TivaUpdateMessage::TivaUpdateMessage(TivaUpdateMessageType type)
    : m_type(type)
{
}

TivaUpdateMessage::TivaUpdateMessage(TivaUpdateMessageType type, std::initializer_list<std::uint8_t> data)
    : m_type(type)
    , m_data(data)
{
}

// Copies a full BlockSize bytes, so 64 bytes must be readable at the pointer even when the image
// ends earlier.
TivaUpdateMessage::TivaUpdateMessage(const std::uint8_t* block)
    : m_type(TivaUpdateMessageType::SendData)
    , m_data(block, block + BlockSize)
{
}

std::string TivaUpdateMessage::serialize() const
{
    const auto kind = static_cast<std::uint8_t>(m_type);
    switch (m_type) {
    case TivaUpdateMessageType::CommandAck:
    case TivaUpdateMessageType::CommandNak:
    case TivaUpdateMessageType::NotBootLoader:
        return std::string(1, static_cast<char>(kind));
    case TivaUpdateMessageType::AutoBaud:
        return std::string(2, static_cast<char>(kind));
    case TivaUpdateMessageType::Download:
    case TivaUpdateMessageType::Run:
    case TivaUpdateMessageType::SendData: {
        // The sum wraps at 256 and leaves out the size byte. Run with data 00 00 10 00 gives 0x22
        // + 0x10 = 0x32, sent as 07 32 22 00 00 10 00.
        std::uint8_t sum = kind;
        for (std::uint8_t b : m_data)
            sum = static_cast<std::uint8_t>(sum + b);
        std::string bytes;
        bytes.reserve(m_data.size() + 3);
        bytes.push_back(static_cast<char>(UpdaterMessageLength(m_type)));
        bytes.push_back(static_cast<char>(sum));
        bytes.push_back(static_cast<char>(kind));
        bytes.append(m_data.begin(), m_data.end());
        return bytes;
    }
    // With no data the checksum equals the kind, which is why it appears twice: Ping is 03 20 20.
    default:
        // Commands and statuses without data; data given to them is not sent.
        if (UpdaterMessageLength(m_type) == 3)
            return std::string{char(3), static_cast<char>(kind), static_cast<char>(kind)};
        return {};
    }
}

const char* TivaUpdateMessage::NameFor(TivaUpdateMessageType type)
{
    switch (type) {
    case TivaUpdateMessageType::Ping: return "Ping";
    case TivaUpdateMessageType::Download: return "Download";
    case TivaUpdateMessageType::Run: return "Run";
    case TivaUpdateMessageType::GetStatus: return "GetStatus";
    case TivaUpdateMessageType::SendData: return "SendData";
    case TivaUpdateMessageType::Reset: return "Reset";
    case TivaUpdateMessageType::CommandNak: return "CommandNak";
    case TivaUpdateMessageType::Success: return "Success";
    case TivaUpdateMessageType::UnknownCommand: return "UnknownCommand";
    case TivaUpdateMessageType::InvalidCommand: return "InvalidCommand";
    case TivaUpdateMessageType::InvalidAddress: return "InvalidAddress";
    case TivaUpdateMessageType::FlashFailure: return "FlashFailure";
    case TivaUpdateMessageType::CRCheckFailure: return "CRCheckFailure";
    case TivaUpdateMessageType::AutoBaud: return "AutoBaud";
    case TivaUpdateMessageType::NotBootLoader: return "NotBootLoader";
    case TivaUpdateMessageType::CommandAck: return "CommandAck";
    }
    // An unlisted value shares its text with 0x41, so the name alone can't tell them apart.
    return "UnknownCommand";
}

} // namespace Quorvel::EXO
