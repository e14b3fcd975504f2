#pragma once

#include "exo/LogLevel.h"

#include <cstdint>
#include <memory>

namespace Quorvel::EXO {

class IExoLogger;

// The logger of one slot: every line of the slot, its queue, card and updaters carries
// the slot number.
class ExoSlotLogger
{
public:
    ExoSlotLogger(std::uint8_t slot, std::shared_ptr<IExoLogger> logger);

    std::uint8_t slot() const { return m_slot; }
    bool enabled(LogLevel level) const;
    const std::shared_ptr<IExoLogger>& logger() const { return m_logger; }

private:
    std::uint8_t m_slot;
    std::shared_ptr<IExoLogger> m_logger;
};

} // namespace Quorvel::EXO
