#pragma once

#include <cstdint>

namespace KestruneCore {

// Whether a stored recall-scope record is the safe of one object or the global record of
// a kind. Stored as its number: the numbers never change.
enum class ScopeType : std::int32_t
{
    Safe = 0,
    Global = 1,
};

} // namespace KestruneCore
