#pragma once

#include <cstdint>

namespace Kestrune {
namespace Core {

// Which leg of a group a socket serves.
enum class SocketMode : std::int32_t
{
    Mono = 0,
    Left = 1,
    Right = 2,
    SideChain = 3,
    Center = 4,
};

} // namespace Core
} // namespace Kestrune
