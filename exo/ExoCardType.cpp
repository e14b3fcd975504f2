/*
 * Maps card codes to fixed display names through one switch, with no state of its own.
 */
#include "exo/ExoCardType.h"

namespace Quorvel::EXO {

std::string cardTypeName(ExoCardType type)
{
    // There is no default case, so compilers that check enum switches can point out a new
    // enumerator that has no name here.
    switch (type) {
    case ExoCardType::None: return "None";
    case ExoCardType::Madi: return "Madi-B";
    case ExoCardType::LineIn: return "ADC";
    case ExoCardType::LineOut: return "DAC";
    case ExoCardType::Aes: return "Aes";
    case ExoCardType::MadiCat5: return "Madi-C";
    case ExoCardType::SoundGrid: return "Waves";
    case ExoCardType::Aviom: return "Aviom";
    case ExoCardType::Dante: return "Dante";
    case ExoCardType::Optocore: return "Optocore";
    case ExoCardType::Hydra: return "Hydra";
    case ExoCardType::MicIn: return "Mic";
    case ExoCardType::Dante6496: return "Dante 64@96";
    case ExoCardType::V2424: return "V2424";
    case ExoCardType::Amm: return "AMM";
    case ExoCardType::DurivEvuduMe: return "ME";
    case ExoCardType::Razid: return "RAZID";
    case ExoCardType::Avb: return "AVB";
    }
    // Codes without an enumerator, such as 35, match no case and end here.
    return "Unknown";
}

} // namespace Quorvel::EXO
