/*
 * Turns the kind of a rack's I/O card into text, one case per enumerator. Without a default in the
 * switch, compilers can point out a new enumerator that lacks a case.
 */
#include "exo/cards/MadiRackCard.h"

namespace Quorvel::EXO {

std::string ToString(MadiRackCard card)
{
    switch (card) {
    case MadiRackCard::None: return "None";
    case MadiRackCard::AnalogOut: return "AnalogOut";
    case MadiRackCard::AnalogIn: return "AnalogIn";
    case MadiRackCard::AesOut: return "AesOut";
    case MadiRackCard::AesIn: return "AesIn";
    case MadiRackCard::Tdif: return "Tdif";
    case MadiRackCard::Adat: return "Adat";
    case MadiRackCard::Aes: return "Aes";
    case MadiRackCard::Anet: return "Anet";
    case MadiRackCard::EtherSound: return "EtherSound";
    case MadiRackCard::Aes42: return "Aes42";
    case MadiRackCard::HdSdi: return "HdSdi";
    case MadiRackCard::Dante: return "Dante";
    }
    // Reached by a number without an enumerator, such as 13.
    return "Unknown";
}

} // namespace Quorvel::EXO
