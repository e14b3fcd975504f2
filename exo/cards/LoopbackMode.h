#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The loopback mode of the AVB module: an 8-bit code passed between the host and the card
// unchanged, never interpreted here.
enum class LoopbackMode : std::uint8_t
{
};

} // namespace Quorvel::EXO
