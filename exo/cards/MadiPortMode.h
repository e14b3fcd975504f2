#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// How a MADI card uses its two ports.
enum class MadiPortMode : std::uint32_t
{
    Redundant = 0,
    Dual = 1,
};

// "Redundant", or "Dual" for any other value.
std::string ToString(MadiPortMode mode);

} // namespace Quorvel::EXO
