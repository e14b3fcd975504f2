#pragma once

#include <cstdint>

namespace Kestrune {
namespace Core {

// Where a configured socket sits; it only decides the form of the socket's address.
enum class SocketPortType : std::int32_t
{
    Local = 0,
    ExoSlot1 = 1, // also any expansion slot other than the second
    ExoSlot2 = 2,
};

} // namespace Core
} // namespace Kestrune
