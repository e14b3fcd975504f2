#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The kind of I/O card in one slot of a stage rack.
enum class MadiRackCard : std::uint32_t
{
    None = 0,
    AnalogOut = 1,
    AnalogIn = 2,
    AesOut = 3,
    AesIn = 4,
    Tdif = 5,
    Adat = 6,
    Aes = 7,
    Anet = 8,
    EtherSound = 9,
    Aes42 = 10,
    HdSdi = 11,
    Dante = 12,
};

// The enumerator's name; "Unknown" for other values.
std::string ToString(MadiRackCard card);

} // namespace Quorvel::EXO
