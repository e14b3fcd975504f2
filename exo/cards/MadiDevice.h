#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// The kind of device plugged into a MADI port.
enum class MadiDevice : std::uint32_t
{
    NoDevice = 0,
    Rack = 1,
    Console = 2,
    Generic = 3,
};

} // namespace Quorvel::EXO
