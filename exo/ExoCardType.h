#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The card code of a slot's status reply. Codes without an enumerator are still valid
// codes: the slot offers them as generic cards.
enum class ExoCardType : std::uint32_t
{
    None = 0,
    Madi = 20,
    LineIn = 21,
    LineOut = 22,
    Aes = 23,
    MadiCat5 = 24,
    SoundGrid = 25,
    Aviom = 26,
    Dante = 27,
    Optocore = 28,
    Hydra = 29,
    MicIn = 30,
    Dante6496 = 31,
    V2424 = 32, // the core's io layer uses 32 and 33 as well
    Amm = 33,
    DurivEvuduMe = 34,
    Razid = 36,
    Avb = 37,
};

// Display name of a card code, for log lines and the interface; "Unknown" for codes
// without a name.
std::string cardTypeName(ExoCardType type);

} // namespace Quorvel::EXO
