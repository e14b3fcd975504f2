#pragma once

#include <cstdint>

namespace Kestrune {

// The index of an expansion slot: 0 for the first slot, 1 for the second. Slot numbers
// shown to the user count from 1.
enum class ExoSlotNumber : std::int32_t
{
    FirstSlot = 0,
    SecondSlot = 1,
};

} // namespace Kestrune
