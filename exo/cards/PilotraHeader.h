#pragma once

#include <cstdint>

namespace Quorvel::EXO {

// Pilotra message headers this system sends or understands. From 0x4200 up, and for a
// high byte of 0x21, the header word's low byte carries the signal number instead.
enum class PilotraHeader : std::uint32_t
{
    ChatMessage = 0x200F,
    RackTallies = 0x202E,
    InputPad = 0x4200,
    PhantomPower = 0x4400,
    OutputPad = 0x4600,
    InputSrcBypass = 0x4700,
    InputGain = 0x4800,
    OutputSampleRate = 0x6200,
};

} // namespace Quorvel::EXO
