#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The stage rack model behind a MADI port.
enum class MadiRack : std::uint32_t
{
    None = 0,
    StageboxK6 = 1,
    StageboxK3 = 2,
    StageboxK1 = 3,
    StageboxK4 = 4,
    StageboxK5 = 5,
    StageboxK2 = 6,
};

// The text of the card's log lines; "Unknown" for other values.
std::string ToString(MadiRack rack);

} // namespace Quorvel::EXO
