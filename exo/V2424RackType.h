#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Model of a V2424 rack; selects the rack's firmware image.
enum class V2424RackType : std::uint8_t
{
    K7Stage = 0,   // rack code 16
    K8WallLcd = 1, // rack code 32
    K8Wall = 2,    // any other rack code
};

} // namespace Quorvel::EXO
