/*
 * Turns engine families into the fixed names used in log lines.
 */
#include "exo/HostEngineType.h"

namespace Quorvel::EXO {

std::string HostEngineTypeToString(HostEngineType type)
{
    switch (type) {
    case HostEngineType::AmbrelSlave: return "Ambrel Slave";
    case HostEngineType::AmbrelMaster: return "Ambrel Master";
    case HostEngineType::Kestrune: return "Kestrune";
    case HostEngineType::Novarc: return "Novarc";
    case HostEngineType::Torma: return "Torma";
    case HostEngineType::Fenra: return "Fenra";
    }
    // Reached by values outside the enumerators, such as HostEngineTypeRequest (6) cast to the
    // enum.
    return "Unknown";
}

} // namespace Quorvel::EXO
