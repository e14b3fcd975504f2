#pragma once

#include <cstdint>

namespace Kestrune {
namespace Core {

// Stored in session files and passed between subsystems: the numbers never change.
enum class PortType : std::int32_t
{
    PortInternal = 0,
    PortLocal = 1,
    PortExo = 2,
};

} // namespace Core
} // namespace Kestrune
