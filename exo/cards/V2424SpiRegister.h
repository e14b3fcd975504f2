#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Registers of the V2424 card's SPI bridge.
enum class V2424SpiRegister : std::uint16_t
{
    LinkReset = 0x106,
    // 1 resets the link after an error; 0 switches redundancy on, 2 off.
    LinkControl = 0x203,
    MessageWrite = 0x700,
    // Byte 3 of the answer is the length byte of the rack message waiting (0: none).
    ReadCount = 0x800,
    MessageRead = 0x801,
};

} // namespace Quorvel::EXO
