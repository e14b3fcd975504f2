#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Why a card update failed.
enum class ExoCardUpdateError : std::uint8_t
{
    NoUpdateFile = 0,      // no image for the card type
    TooManyRetries = 1,    // the boot loader refused one packet too often
    CardReportedError = 2, // the boot loader or the card reported an error
    UpdateTimeout = 3,     // no progress, or no usable answer to auto-baud
};

} // namespace Quorvel::EXO
