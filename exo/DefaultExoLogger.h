#pragma once

#include "exo/IExoLogger.h"

namespace Quorvel::EXO {

// The logger used when the host gives none: warnings to the standard log stream, errors
// to the standard error stream, nothing else.
class DefaultExoLogger : public IExoLogger
{
public:
    bool enabled(LogLevel level) const override;
    void log(LogLevel level, std::uint8_t slot, const std::string& text) override;
};

} // namespace Quorvel::EXO
