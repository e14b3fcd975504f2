#pragma once

#include <cstdint>

namespace Kestrune::Engine {

// Severity threshold of the expansion-card logging.
enum class LoggingLevel : std::int32_t
{
    Debug = 0,
    Info = 1,
    Warning = 2,
};

} // namespace Kestrune::Engine
