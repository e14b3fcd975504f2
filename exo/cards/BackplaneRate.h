#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Sample rate of a card's backplane.
enum class BackplaneRate : std::uint8_t
{
    Automatic = 0,
    Fixed48k = 1,
    Fixed96k = 2,
};

} // namespace Quorvel::EXO
