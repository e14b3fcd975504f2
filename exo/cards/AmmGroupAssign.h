#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The automixer group a channel belongs to (A, B or none). Carried as its number in one
// byte between the host and the card, never interpreted here.
enum class AmmGroupAssign : std::uint8_t
{
};

} // namespace Quorvel::EXO
