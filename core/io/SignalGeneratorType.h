#pragma once

#include <cstdint>

namespace Kestrune::Core {

// The signal of one oscillator. Stored in session files: the numbers never change.
enum class SignalGeneratorType : std::int32_t
{
    PinkNoise = 0,
    WhiteNoise = 1,
    Tone100Hz = 2,
    Tone500Hz = 3,
    Tone1kHz = 4,
    Tone10kHz = 5,
    // The tone whose frequency the user sets.
    Tone = 6,
    Static = 7,
    Sawtooth = 8,
    Impulse = 9,
    SquareWave = 10,
};

} // namespace Kestrune::Core
