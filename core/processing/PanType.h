#pragma once

#include <cstdint>

namespace Kestrune::Core {

// Whose panner it is; stored with the panner's record as its number.
enum class PanType : std::int32_t
{
    Channel = 0,
    BusSend = 1,
};

} // namespace Kestrune::Core
