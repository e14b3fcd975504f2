#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Indexes into an Optocore module's 16-byte system set-up; other indexes below 16 are
// the module's own, 255 names none.
enum class OptocoreSystemSetupDataBytes : std::uint8_t
{
    FibreSpeed = 0,
    SampleRate = 1,
    FibreSpeedCheck = 8, // ((fibre speed + 1) * 63) mod 256
    FibreSpeedCopy = 15,
    None = 255,
};

} // namespace Quorvel::EXO
