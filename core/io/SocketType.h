#pragma once

#include <cstdint>

namespace Kestrune {

// The kind of one socket. Stored in session files: the numbers never change.
// Which types are on the input side (audio enters the console) is decided by
// Kestrune::Core::HardwareSocket::isSenderSocket.
enum class SocketType : std::int32_t
{
    None = 0,
    Internal = 1,
    LocalAnalogInput = 2,
    LocalAnalogOutput = 3,
    HeadphoneOutput = 4,
    AesInput = 5,
    AesOutput = 6,
    SignalGenerator = 7,
    PortixMadiInput = 8,
    PortixMadiOutput = 9,
    LineInput = 10,
    LineOutput = 11,
    MicLineInput = 12,
};

} // namespace Kestrune
