/*
 * Writes errors to std::cerr and warnings to std::clog, each prefixed with the slot number;
 * enabled() accepts the same two levels, so callers can skip formatting the rest.
 */
#include "exo/DefaultExoLogger.h"

#include <iostream>

namespace Quorvel::EXO {

bool DefaultExoLogger::enabled(LogLevel level) const
{
    return level == LogLevel::Warning || level == LogLevel::Error;
}

void DefaultExoLogger::log(LogLevel level, std::uint8_t slot, const std::string& text)
{
    if (level == LogLevel::Error)
        std::cerr << "EXO " << unsigned(slot) << " ERROR:   " << text << "\n";
    else if (level == LogLevel::Warning)
        std::clog << "EXO " << unsigned(slot) << " WARNING: " << text << "\n";
}

} // namespace Quorvel::EXO
