#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The colour code of a text on a V2424 rack's display, passed to the rack as it is.
enum class V2424LCDColour : std::uint8_t
{
};

} // namespace Quorvel::EXO
