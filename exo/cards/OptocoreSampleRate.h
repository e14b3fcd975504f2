#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The Optocore module's sample rate code; its values are the module's own and are
// stored and forwarded unchanged.
enum class OptocoreSampleRate : std::uint8_t
{
};

} // namespace Quorvel::EXO
