#pragma once

#include <cstdint>

namespace KestruneCore {

// The kind of channel a stored channel recall scope belongs to. Stored as its number: the
// numbers never change.
enum class ScopeChannelType : std::int32_t
{
    Input = 0,
    Bus = 1,
    ControlGroup = 2,
    Master = 3,
    Matrix = 4,
    AuxBuses = 5,
    GroupBusesAndMaster = 6,
    Other = 80,
};

} // namespace KestruneCore
