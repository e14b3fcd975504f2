#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Frame rate a MADI port transmits at; 96 kHz is high-speed framing.
enum class MadiTransmitSampleRate : std::uint32_t
{
    Rate48k = 0,
    Rate96k = 1,
};

} // namespace Quorvel::EXO
