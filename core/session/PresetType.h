#pragma once

#include <cstdint>

namespace Kestrune::Core {

// What a preset holds. Stored as its number: the numbers never change.
enum class PresetType : std::int32_t
{
    Channel = 0,
    GraphicEq = 1,
    Effect = 2,
};

} // namespace Kestrune::Core
