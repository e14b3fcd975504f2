#pragma once

#include <cstdint>

namespace Kestrune::Core {

// How far a conform makes an expansion slot's port follow a hardware inventory: Hard also
// removes what the inventory lacks and rebuilds every card's sockets; Soft only adds what
// is missing and refreshes what already matches.
enum class ConformType : std::int32_t
{
    Hard = 0,
    Soft = 1,
};

} // namespace Kestrune::Core
