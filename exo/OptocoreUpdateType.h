#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Names one of the two firmware images of an Optocore module.
enum class OptocoreUpdateType : std::uint8_t
{
    Image0 = 0,
    Image1 = 1,
};

} // namespace Quorvel::EXO
