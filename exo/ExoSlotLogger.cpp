/*
 * Pairs a slot number with a shared logger and answers level queries for it.
 */
#include "exo/ExoSlotLogger.h"

#include "exo/IExoLogger.h"

#include <utility>

namespace Quorvel::EXO {

ExoSlotLogger::ExoSlotLogger(std::uint8_t slot, std::shared_ptr<IExoLogger> logger)
    : m_slot(slot)
    , m_logger(std::move(logger))
{
}

bool ExoSlotLogger::enabled(LogLevel level) const
{
    // Without a logger every level counts as disabled.
    return m_logger && m_logger->enabled(level);
}

} // namespace Quorvel::EXO
