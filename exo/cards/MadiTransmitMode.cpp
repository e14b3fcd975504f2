/*
 * Turns a transmit mode into fixed text through a switch without a default, so a compiler can warn
 * when a new enumerator has no case; numbers outside the enum reach the final return.
 */
#include "exo/cards/MadiTransmitMode.h"

namespace Quorvel::EXO {

std::string ToString(MadiTransmitMode mode)
{
    switch (mode) {
    case MadiTransmitMode::Auto: return "Auto";
    case MadiTransmitMode::Pilotra: return "Pilotra";
    case MadiTransmitMode::Madi48K: return "Madi48K";
    case MadiTransmitMode::Madi96kSmux: return "Madi96kSmux";
    case MadiTransmitMode::Madi96HighSpeed: return "Madi96HighSpeed";
    case MadiTransmitMode::AutoSmux: return "Auto Smux";
    case MadiTransmitMode::Passthrough: return "Passthrough";
    case MadiTransmitMode::Passthrough96kSmux: return "Passthrough 96k Smux";
    case MadiTransmitMode::Invalid: break;
    }
    return "Unknown";
}

} // namespace Quorvel::EXO
