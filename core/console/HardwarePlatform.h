#pragma once

namespace Kestrune::Core {

// Where the program runs: on the console's own hardware or as the desktop software.
enum class HardwarePlatform : int
{
    Console = 0,
    Desktop = 1,
};

// This build is the desktop software: console-only actions (flushing the storage, the
// display backlight, the identity device) stay off.
constexpr HardwarePlatform RunningPlatform = HardwarePlatform::Desktop;

} // namespace Kestrune::Core
