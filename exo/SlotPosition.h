#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Whether a card sits in the slot that the status reply flags as the master slot.
enum class SlotPosition : std::uint8_t
{
    Master = 1,
    NotMaster = 2,
};

} // namespace Quorvel::EXO
