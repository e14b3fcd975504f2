/*
 * Turns a MADI device kind into text; the switch has no default, so compilers can warn about an
 * enumerator without a case.
 */
#include "exo/cards/MadiDevice.h"

namespace Quorvel::EXO {

std::string ToString(MadiDevice device)
{
    switch (device) {
    case MadiDevice::NoDevice: return "NoDevice";
    case MadiDevice::Rack: return "Rack";
    case MadiDevice::Console: return "Console";
    case MadiDevice::Generic: return "Generic";
    }
    return "Unknown";
}

} // namespace Quorvel::EXO
