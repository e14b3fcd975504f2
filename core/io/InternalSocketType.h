#pragma once

#include <cstdint>

namespace Kestrune {
namespace Core {

// The role of a socket of the internal port. Stored in session files: the numbers never
// change.
enum class InternalSocketType : std::int32_t
{
    ChannelInput = 0,
    ChannelOutput = 1,
    PreInsert = 2,
    PostInsert = 3,
    SideChain = 4,
    GraphicEq = 5,
    Effect = 6,
    SpectrumAnalyzer = 7,
    Solo = 8,
    MatrixInput = 9,
    SignalGenerator = 10,
    FixedOutput = 11,
    RecordingInsert = 12,
    Equaliser = 13,
};

} // namespace Core
} // namespace Kestrune
