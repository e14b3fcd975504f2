#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// One rail of a stage rack's power supply.
enum class MadiRackPsuVoltage : std::uint32_t
{
    Rail5V = 0,
    Rail7V = 1,
    RailMinus15V = 2,
    Rail15V = 3,
};

} // namespace Quorvel::EXO
