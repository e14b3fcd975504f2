#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The combination of format fields a MADI port transmits. The numbers are stored by the
// core as they are.
enum class MadiTransmitMode : std::uint32_t
{
    Auto = 0,
    Pilotra = 1, // 57 signals
    Madi48K = 2,
    Madi96kSmux = 3,
    Madi96HighSpeed = 4,
    AutoSmux = 5,
    Passthrough = 6,
    Passthrough96kSmux = 7,
    Invalid = 8,
};

// The text of the card's log lines; "Unknown" from 8 up.
std::string ToString(MadiTransmitMode mode);

} // namespace Quorvel::EXO
