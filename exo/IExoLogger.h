#pragma once

#include "exo/LogLevel.h"

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The host's log sink. Writers ask `enabled` once per line, before formatting anything.
class IExoLogger
{
public:
    virtual ~IExoLogger() = default;
    virtual bool enabled(LogLevel level) const = 0;
    // One finished entry for a slot; no trailing line break except in the send-queue trace.
    virtual void log(LogLevel level, std::uint8_t slot, const std::string& text) = 0;
};

} // namespace Quorvel::EXO
