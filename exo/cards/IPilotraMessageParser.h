#pragma once

#include "exo/cards/PilotraMessage.h"

#include <cstddef>
#include <cstdint>

namespace Quorvel::EXO {

// Reads one Pilotra message from the start of a frame's data.
class IPilotraMessageParser
{
public:
    virtual ~IPilotraMessageParser() = default;
    // An invalid message on any error.
    virtual PilotraMessage parse(const std::uint8_t* data, std::size_t size) const = 0;
};

} // namespace Quorvel::EXO
