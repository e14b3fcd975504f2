#pragma once

namespace Kestrune::Common {

// The program has been asked to stop (SIGTERM, SIGINT). Raised from the signal handler, so
// that work which blocks the event loop for a while, above all reading a file the user
// chose, can give up at its next step instead of keeping the stop waiting.
class StopRequest
{
public:
    // Safe to call from a signal handler.
    static void raise() noexcept;
    static bool isRaised() noexcept;
    // Once the request has been served (or in a test that raised it).
    static void clear() noexcept;
};

} // namespace Kestrune::Common
