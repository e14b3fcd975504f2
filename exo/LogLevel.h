#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Levels of the card library's log lines; the host's logger decides which it wants.
enum class LogLevel : std::uint32_t
{
    Trace = 0,   // frame-by-frame trace of the send queue
    Debug = 1,
    Info = 2,
    Warning = 3, // the core relies on 3 being a warning
    Error = 4,
};

} // namespace Quorvel::EXO
