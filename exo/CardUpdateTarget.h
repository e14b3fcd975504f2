#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Which firmware an update writes.
enum class CardUpdateTarget : std::uint8_t
{
    Tiva = 0,           // the card's microcontroller program
    Fpga = 1,           // the card's FPGA image
    Rack = 2,           // a V2424 rack behind the card
    OptocoreModule = 3, // the Optocore module of an Optocore card
};

} // namespace Quorvel::EXO
