#pragma once

#include <cstdint>

namespace Kestrune::Core {

// The firmware work an upgrader still has to do on a card.
enum class ExoCardUpdateType : std::int32_t
{
    NoUpdate = 0,   // nothing left: the upgrader has finished
    TivaUpdate = 1, // the microcontroller image only
    FpgaUpdate = 2, // the FPGA image only
    FullUpdate = 3, // the microcontroller image, then the FPGA image, each only if needed
};

} // namespace Kestrune::Core
