#pragma once

#include "exo/cards/Dante6496CommandId.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Quorvel::EXO {

class ExoMessage;
class ExoSlotLogger;

// One Dante 64x96 message, the data of an EXO frame of type 65: "DNTE", the big-endian
// length of everything from offset 8, 00 01, protocol version, command, socket, socket
// type with the change flag in bit 7, then the payload.
class Dante6496Message
{
public:
    static constexpr std::size_t HeaderSize = 12;
    static constexpr std::uint8_t ProtocolVersion = 2;

    // A command with a zeroed payload of `dataSize` bytes.
    Dante6496Message(Dante6496CommandId command, unsigned short dataSize, std::shared_ptr<ExoSlotLogger> logger);
    // A received message, checked; a rejected one is logged and not valid.
    Dante6496Message(const ExoMessage& frame, std::shared_ptr<ExoSlotLogger> logger);

    Dante6496Message(const Dante6496Message&) = delete;
    Dante6496Message& operator=(const Dante6496Message&) = delete;

    bool valid() const { return m_valid; }
    std::uint8_t commandId() const;
    std::uint8_t protocolVersion() const;
    // The length field: payload length + 4.
    std::uint16_t danteMessageSize() const;
    std::uint16_t danteDataSize() const;
    std::size_t dataSize() const { return m_size; }
    std::uint8_t* allData() { return m_bytes.get(); }
    const std::uint8_t* constAllData() const { return m_bytes.get(); }
    std::uint8_t* dantePayload() { return m_bytes.get() + HeaderSize; }
    const std::uint8_t* constDantePayload() const { return m_bytes.get() + HeaderSize; }

private:
    void validate();

    std::shared_ptr<ExoSlotLogger> m_logger;
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_size = 0;
    bool m_valid = true;
};

} // namespace Quorvel::EXO
