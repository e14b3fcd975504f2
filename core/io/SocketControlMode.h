#pragma once

#include <cstdint>

namespace Kestrune {
namespace Core {

// Who controls a socket's preamp: the console, or another party whose values the
// console only shows.
enum class SocketControlMode : std::int32_t
{
    Full = 0,
    ReadOnly = 1,
};

} // namespace Core
} // namespace Kestrune
