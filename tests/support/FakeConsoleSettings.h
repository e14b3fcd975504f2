#pragma once

#include "core/console/ConsoleSettings.h"

#include <atomic>

// The console's settings with the two operator settings and the socket counts of an
// expansion port the test sets directly; nothing is read from or written to the stored
// settings.
class FakeConsoleSettings : public Kestrune::Core::ConsoleSettings
{
public:
    FakeConsoleSettings()
        : ConsoleSettings(nullptr)
    {
    }

    Kestrune::Engine::LoggingLevel exoLoggingLevel() const override { return exoLevel.load(); }
    bool automaticV2424RackUpdateEnabled() const override { return rackUpdate.load(); }
    unsigned short maxExoSupportedInputSockets() const override { return exoInputs.load(); }
    unsigned short maxExoSupportedOutputSockets() const override { return exoOutputs.load(); }

    std::atomic<Kestrune::Engine::LoggingLevel> exoLevel{Kestrune::Engine::LoggingLevel::Info};
    std::atomic<bool> rackUpdate{false};
    std::atomic<unsigned short> exoInputs{MaxExoSupportedInputSockets};
    std::atomic<unsigned short> exoOutputs{MaxExoSupportedOutputSockets};
};
