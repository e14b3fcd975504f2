#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The ring address byte of an Optocore module message.
enum class OptocoreRingAddress : std::uint8_t
{
    Module = 0,          // every message but the signature write
    DeviceSignature = 255,
};

} // namespace Quorvel::EXO
