#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Sample-rate conversion of a card's input.
enum class SrcMode : std::uint32_t
{
    Off = 0,
    Auto = 1,
};

} // namespace Quorvel::EXO
