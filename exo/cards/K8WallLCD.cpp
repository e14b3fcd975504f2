/*
 * Builds the K8 rack model from a discovery reply and fixed socket counts.
 */
#include "exo/cards/K8WallLCD.h"

namespace Quorvel::EXO {

K8WallLCD::K8WallLCD(const V2424Message& discoveryReply)
    : V2424Rack(discoveryReply)
{
    setSockets(InputSockets, OutputSockets);
}

} // namespace Quorvel::EXO
