#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// A card's clock source: one of its own ports (0 to 9), its free-running 48 kHz clock,
// word clock or the console's clock. One byte, as the core carries it.
enum class ExoSyncSource : std::uint8_t
{
    SyncSource_0 = 0,
    SyncSource_1 = 1,
    SyncSource_2 = 2,
    SyncSource_3 = 3,
    SyncSource_4 = 4,
    SyncSource_5 = 5,
    SyncSource_6 = 6,
    SyncSource_7 = 7,
    SyncSource_8 = 8,
    SyncSource_9 = 9,
    FreeRun48K = 253,
    WordClock = 254,
    SyncToHost = 255,
};

// "SyncToHost", "WordClock", "FreeRun48K", or "Port " and the number.
std::string SyncSourceToString(ExoSyncSource source);

} // namespace Quorvel::EXO
