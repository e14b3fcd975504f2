#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// An automixer group of the AMM card; texts name any group other than A "B".
enum class AmmGroup : std::uint32_t
{
    GroupA = 0,
    GroupB = 1,
};

} // namespace Quorvel::EXO
