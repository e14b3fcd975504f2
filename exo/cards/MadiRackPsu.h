#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// One of the two power supplies of a stage rack.
enum class MadiRackPsu : std::uint32_t
{
    PsuA = 0,
    PsuB = 1,
};

} // namespace Quorvel::EXO
