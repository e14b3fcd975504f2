/*
 * Turns a clock source into text; a byte without an enumerator also takes the port form, so 42
 * becomes "Port 42".
 */
#include "exo/cards/ExoSyncSource.h"

namespace Quorvel::EXO {

std::string SyncSourceToString(ExoSyncSource source)
{
    switch (source) {
    case ExoSyncSource::SyncToHost: return "SyncToHost";
    case ExoSyncSource::WordClock: return "WordClock";
    case ExoSyncSource::FreeRun48K: return "FreeRun48K";
    default: return "Port " + std::to_string(static_cast<unsigned>(source));
    }
}

} // namespace Quorvel::EXO
