#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The sample rate of the AVB module: an 8-bit code passed between the host and the card
// unchanged, never interpreted here.
enum class AvbModuleSampleRate : std::uint8_t
{
};

} // namespace Quorvel::EXO
