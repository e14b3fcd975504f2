#pragma once

#include "exo/cards/IPilotraMessageParser.h"

#include <memory>

namespace Quorvel::EXO {

class ExoSlotLogger;

// Checks and reads one Pilotra message; every rejection is logged once as a warning.
// Bytes after the message's checksum are ignored.
class PilotraMessageParser : public IPilotraMessageParser
{
public:
    explicit PilotraMessageParser(std::shared_ptr<ExoSlotLogger> logger);

    PilotraMessage parse(const std::uint8_t* data, std::size_t size) const override;

private:
    void warn(const char* text) const;

    std::shared_ptr<ExoSlotLogger> m_logger;
};

} // namespace Quorvel::EXO
