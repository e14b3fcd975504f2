#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The console's sample rate as a MADI port's format knows it.
enum class ConsoleSampleRate : std::uint32_t
{
    Unknown = 0,
    Rate48k = 1,
    Rate96k = 2,
};

} // namespace Quorvel::EXO
