#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// One of the two MADI ports of a MADI card.
enum class MadiPort : std::uint32_t
{
    PortA = 0,
    PortB = 1,
};

} // namespace Quorvel::EXO
