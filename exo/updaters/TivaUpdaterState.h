#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Where the card microcontroller's updater stands.
enum class TivaUpdaterState : std::uint8_t
{
    InBootLoader = 0,     // auto-baud is offered every 2.001 s
    UpdateRequested = 1,  // the card was told to enter its boot loader
    WaitingForAck = 2,
    WaitingForStatus = 3,
    Restarting = 4,       // Reset was acknowledged
    Failed = 6,
    CardReady = 7,        // the card's firmware answered instead of the boot loader
};

} // namespace Quorvel::EXO
