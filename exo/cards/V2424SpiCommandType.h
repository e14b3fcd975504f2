#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// A transaction of the V2424 card's SPI bridge; writes travel as EXO type 62, reads as 63.
enum class V2424SpiCommandType : std::uint8_t
{
    ReadRegister = 0,
    WriteRegister = 1,
    ReadBuffer = 2,
    WriteBuffer = 3,
};

} // namespace Quorvel::EXO
