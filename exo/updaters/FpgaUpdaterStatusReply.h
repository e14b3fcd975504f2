#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::EXO {

// The status byte of a card's answer during an FPGA update.
enum class FpgaUpdaterStatusReply : std::uint8_t
{
    Success = 0,
    BadLength = 1,
    FileChecksum = 2,
    FileSize = 3,
    FlashVerify = 4,
};

// The status text of a log line; "Unknown" for values without a name.
std::string ToString(FpgaUpdaterStatusReply status);

} // namespace Quorvel::EXO
