#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The command byte of a Dante 64x96 message.
enum class Dante6496CommandId : std::uint8_t
{
    SetInputSocket = 32,
    InputSocket = 33,
    SpidVersion = 37,
};

} // namespace Quorvel::EXO
