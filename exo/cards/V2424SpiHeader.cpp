/*
 * Encodes the header of an SPI-bridge transaction and wraps it, with its payload, in an EXO
 * message. The command type decides both the byte layout and the message type.
 */
#include "exo/cards/V2424SpiHeader.h"

#include <algorithm>
#include <vector>

namespace Quorvel::EXO {

V2424SpiHeader::V2424SpiHeader(V2424SpiCommandType type, V2424SpiRegister reg, std::uint16_t length)
    : m_type(type)
{
    const auto address = static_cast<std::uint16_t>(reg);
    m_bytes[0] = static_cast<std::uint8_t>(type);
    // The register goes low byte first in both layouts, but at different places. Writing 2 to
    // LinkControl (0x203) gives 01 03 02 02.
    if (type == V2424SpiCommandType::ReadRegister || type == V2424SpiCommandType::WriteRegister) {
        m_bytes[1] = static_cast<std::uint8_t>(address);
        m_bytes[2] = static_cast<std::uint8_t>(address >> 8);
        m_bytes[3] = type == V2424SpiCommandType::WriteRegister ? static_cast<std::uint8_t>(length) : 0;
    } else {
        // Reading 18 bytes from MessageRead (0x801) gives 02 11 01 08. Lengths up to 256 fit the
        // byte, and length 0 is sent like length 1.
        m_bytes[1] = length == 0 ? 0 : static_cast<std::uint8_t>(length - 1);
        m_bytes[2] = static_cast<std::uint8_t>(address);
        m_bytes[3] = static_cast<std::uint8_t>(address >> 8);
    }
}

ExoMessage V2424SpiHeader::toExoMessage(const std::uint8_t* payload, std::size_t count) const
{
    std::vector<std::uint8_t> bytes(m_bytes.begin(), m_bytes.end());
    if (payload && count > 0)
        bytes.insert(bytes.end(), payload, payload + count);
    const bool write = m_type == V2424SpiCommandType::WriteRegister || m_type == V2424SpiCommandType::WriteBuffer;
    return ExoMessage(write ? ExoMessageType::SpiWrite : ExoMessageType::SpiRead, 0, bytes.data(), bytes.size());
}

} // namespace Quorvel::EXO
