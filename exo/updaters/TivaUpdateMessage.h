#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace Quorvel::EXO {

// Packet kinds of the TI serial boot loader, and the byte with which a card's running
// firmware answers instead of the boot loader.
enum class TivaUpdateMessageType : std::uint32_t
{
    Ping = 0x20,
    Download = 0x21,
    Run = 0x22,
    GetStatus = 0x23,
    SendData = 0x24,
    Reset = 0x25,
    CommandNak = 0x33,
    Success = 0x40,
    UnknownCommand = 0x41, // the updater also uses it for "nothing outstanding"
    InvalidCommand = 0x42,
    InvalidAddress = 0x43,
    FlashFailure = 0x44,
    CRCheckFailure = 0x45,
    AutoBaud = 0x55,
    NotBootLoader = 0xAA,
    CommandAck = 0xCC,
};

// The size byte of a packet kind (the whole packet's length); 0 for unknown kinds.
std::uint8_t UpdaterMessageLength(TivaUpdateMessageType type);

// One boot-loader packet: [size][checksum][kind][data], the checksum being the 8-bit sum
// of kind and data. Replies and the auto-baud pattern are bare bytes.
class TivaUpdateMessage
{
public:
    static constexpr std::size_t BlockSize = 64;

    explicit TivaUpdateMessage(TivaUpdateMessageType type);
    TivaUpdateMessage(TivaUpdateMessageType type, std::initializer_list<std::uint8_t> data);
    // A SendData packet carrying the 64 bytes that start at `block`.
    explicit TivaUpdateMessage(const std::uint8_t* block);

    TivaUpdateMessageType type() const { return m_type; }
    // The bytes on the wire; empty for kinds that are never sent.
    std::string serialize() const;

    static const char* NameFor(TivaUpdateMessageType type);

private:
    TivaUpdateMessageType m_type;
    std::vector<std::uint8_t> m_data;
};

} // namespace Quorvel::EXO
