#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The Optocore module's fibre speed code; its values are the module's own and are
// stored and forwarded unchanged.
enum class OptocoreFibreSpeed : std::uint8_t
{
};

} // namespace Quorvel::EXO
