#pragma once

#include <cstdint>

namespace Kestrune {
namespace Core {

// What kind of device a port carries. Stored in session files: the numbers never change.
enum class PortDeviceType : std::int32_t
{
    Empty = 0,
    Internal = 1,
    LocalIO = 2,
    Madi = 3,
    MadiCat5 = 4,
    LineIn = 5,
    LineOut = 6,
    Aes = 7,
    Hydra = 8,
    Aviom = 9,
    Dante = 10,
    Optocore = 11,
    SoundGrid = 12,
    MicIn = 13,
    Automixer = 14,
    DurivEvuduMe = 15,
    V2424 = 16,
    Dante6496 = 17,
    Razid = 18,
    Avb = 19,
};

} // namespace Core
} // namespace Kestrune
