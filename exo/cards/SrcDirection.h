#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Direction of a card's sample-rate conversion.
enum class SrcDirection : std::uint8_t
{
    Off = 0,
    Down = 1,
    Up = 2,
};

} // namespace Quorvel::EXO
