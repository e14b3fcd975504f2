#pragma once

#include <cstdint>

namespace KestruneCore {

// What a gang ties together. Stored as its number: the numbers never change.
enum class GangType : std::int32_t
{
    GraphicEqualiser = 0,
    Channel = 1,
};

} // namespace KestruneCore
