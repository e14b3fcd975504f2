#pragma once

#include <cstdint>

namespace KestruneCore {

// Who holds the touch lock of a gang, as one member sees it.
enum class GangLockState : std::int32_t
{
    // No gang, or no member of it is touched.
    Free = 0,
    // This member was touched first.
    Holder = 1,
    // Another member was touched first.
    Locked = 2,
};

} // namespace KestruneCore
