#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// What became of a RAZID unit's log written to a USB key.
enum class UsbLoqWriteResult : std::uint8_t
{
    LogWritten = 0,
    NoUsbKey = 1,
    NotEnoughSpace = 2,
    UnknownError = 3,
};

} // namespace Quorvel::EXO
