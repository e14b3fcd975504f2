/*
 * Drops each message and reports logging as off; it keeps no state.
 */
#include "common/NullLogger.h"

namespace Common {

bool NullLogger::enabled() const
{
    return false;
}

void NullLogger::info(const QString&)
{
}

void NullLogger::warning(const QString&)
{
}

void NullLogger::fatal(const QString&)
{
}

} // namespace Common
