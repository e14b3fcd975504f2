/*
 * Gives the log text of a port mode, testing for Redundant alone.
 */
#include "exo/cards/MadiPortMode.h"

namespace Quorvel::EXO {

std::string ToString(MadiPortMode mode)
{
    return mode == MadiPortMode::Redundant ? "Redundant" : "Dual";
}

} // namespace Quorvel::EXO
