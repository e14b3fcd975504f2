#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The kind of device plugged into a MADI port.
enum class MadiDevice : std::uint32_t
{
    NoDevice = 0,
    Rack = 1,
    Console = 2,
    Generic = 3,
};

// The text of the MADI card's log lines; "Unknown" for other values.
std::string ToString(MadiDevice device);

} // namespace Quorvel::EXO
