#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The kind of reboot asked of the AVB module: an 8-bit code passed between the host and the card
// unchanged, never interpreted here.
enum class AvbRebootModuleType : std::uint8_t
{
};

} // namespace Quorvel::EXO
