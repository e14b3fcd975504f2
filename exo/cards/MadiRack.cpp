/*
 * Turns a rack model into log text. Several texts are not the enumerator's name: StageboxK3 gives
 * "Stagebox K3", with a space.
 */
#include "exo/cards/MadiRack.h"

namespace Quorvel::EXO {

std::string ToString(MadiRack rack)
{
    switch (rack) {
    case MadiRack::None: return "None";
    case MadiRack::StageboxK6: return "StageboxK6";
    case MadiRack::StageboxK3: return "Stagebox K3";
    case MadiRack::StageboxK1: return "Stagebox K1";
    case MadiRack::StageboxK4: return "StageBox K4";
    case MadiRack::StageboxK5: return "Stagebox K5";
    case MadiRack::StageboxK2: return "Stagebox K2";
    }
    // Reached by a number without an enumerator, such as 7.
    return "Unknown";
}

} // namespace Quorvel::EXO
