#pragma once

#include "exo/IExoLogger.h"

#include <memory>

namespace Kestrune::Core {

class IConsoleSettings;

// The console's sink for every expansion-card log line: the console's EXO logging level
// decides which lines are wanted, and each goes to Qt's message output prefixed with
// "EXO" and the slot number. Keeps no state of its own, so any thread may call it.
class ExoLogger : public Quorvel::EXO::IExoLogger
{
public:
    explicit ExoLogger(std::shared_ptr<IConsoleSettings> consoleSettings);

    // Level 0 never; 1 only at the console's Debug level; 2 at Debug or Info; 3 and
    // above always.
    bool enabled(Quorvel::EXO::LogLevel level) const override;
    // Levels 0 to 2 as debug output, 3 as a warning, 4 as a critical message, higher
    // levels not at all. Does not ask `enabled`; callers do.
    void log(Quorvel::EXO::LogLevel level, std::uint8_t slot, const std::string& text) override;

private:
    std::shared_ptr<IConsoleSettings> m_consoleSettings;
};

} // namespace Kestrune::Core
