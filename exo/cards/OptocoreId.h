#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// An Optocore module's id in its network, valid from 1 to 24.
enum class OptocoreId : std::uint8_t
{
};

} // namespace Quorvel::EXO
