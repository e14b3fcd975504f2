#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Sample-rate choice of an output socket; carried as a number, never interpreted here.
enum class AesOutputSampleRate : std::uint32_t
{
};

} // namespace Quorvel::EXO
