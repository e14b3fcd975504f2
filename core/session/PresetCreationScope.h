#pragma once

#include <cstdint>

namespace Kestrune::Core {

// The part of a channel a preset was made for. Stored as its number: the numbers never
// change.
enum class PresetCreationScope : std::int32_t
{
    ChannelScope = 0,
    EqualiserScope = 1,
    Dyn1Scope = 2,
    Dyn2Scope = 3,
};

} // namespace Kestrune::Core
