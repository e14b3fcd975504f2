/*
 * Builds the K7 rack model from a discovery reply and fixed socket counts.
 */
#include "exo/cards/K7StageBox.h"

namespace Quorvel::EXO {

K7StageBox::K7StageBox(const V2424Message& discoveryReply)
    : V2424Rack(discoveryReply)
{
    setSockets(InputSockets, OutputSockets);
}

} // namespace Quorvel::EXO
