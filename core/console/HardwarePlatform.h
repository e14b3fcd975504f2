#pragma once

namespace Kestrune::Core {

// Where the program runs: on the console's own hardware or as the desktop software.
enum class HardwarePlatform : int
{
    Console = 0,
    Desktop = 1,
};

} // namespace Kestrune::Core
