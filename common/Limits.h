/*
 * Compile-time ranges and defaults, with no code of their own. LimitedProperty casts Min and Max
 * of the struct it is given to its value type and clamps each value to them. Default plays no part
 * in that clamp: whoever builds or resets a parameter has to pass it on. Structs of the same name
 * in different namespaces are separate types, and their numbers often differ.
 */
#pragma once

#include <chrono>
#include <cstdint>

// Ranges and defaults of the model's parameters. A struct with Min and Max serves as
// the limit policy of a Kestrune::Common::Property.
namespace Kestrune::Core::Limits {

// Max is the largest value a std::uint8_t holds, so for a property of that type only the lower end
// changes anything: 100 becomes 135, 255 stays.
struct Meter
{
    static constexpr std::uint8_t Min = 135;
    static constexpr std::uint8_t Max = 255;
};

namespace Automixer {
// Default equals Min, so raising Min alone would leave the default outside the range.
struct Floor
{
    static constexpr float Min = -130.0f;
    static constexpr float Max = -30.0f;
    static constexpr float Default = -130.0f;
};
// The range is lopsided: 30 is cut to 20, while -30 passes. There is no Default, so the owner has
// to supply the initial value.
struct Weight
{
    static constexpr float Min = -100.0f;
    static constexpr float Max = 20.0f;
};
} // namespace Automixer

namespace Input {
// Wider than Insert::Trim: 30 passes here but is cut to 18 there, so the two policies cannot be
// exchanged.
struct Trim
{
    static constexpr float Min = -40.0f;
    static constexpr float Max = 40.0f;
};
struct Delay
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 0.682f;
};
struct Balance
{
    static constexpr float Min = -1.0f;
    static constexpr float Max = 1.0f;
    static constexpr float Default = 0.0f;
};
struct Width
{
    static constexpr float Min = -1.0f;
    static constexpr float Max = 1.0f;
    static constexpr float Default = 0.0f;
};
} // namespace Input

namespace Valvora {
// Seven whole steps, 0 to 6, as long as the property holds an int. The limits are cast to the
// property's type, so a float property with this policy would let 2.5 through.
struct Bias
{
    static constexpr int Min = 0;
    static constexpr int Max = 6;
};
// Min lies above zero: a write of 0 is raised to 0.1.
struct Drive
{
    static constexpr float Min = 0.1f;
    static constexpr float Max = 50.0f;
};
} // namespace Valvora

namespace Insert {
struct Trim
{
    static constexpr float Min = -18.0f;
    static constexpr float Max = 18.0f;
};
} // namespace Insert

namespace EqualiserBand {
struct Gain
{
    static constexpr float Min = -18.0f;
    static constexpr float Max = 18.0f;
    static constexpr float Default = 0.0f;
};
// Only a default: the Q clamp depends on the band type and is the band's own.
struct QValue
{
    // Without Min and Max this struct does not compile as the limit policy of a LimitedProperty.
    static constexpr float Default = 0.71f;
};
struct Frequency
{
    static constexpr int Min = 20;
    static constexpr int Max = 20000;
};
// Default equals Max here, so a new threshold sits at the top of its range and can only be
// lowered.
struct Threshold
{
    static constexpr float Min = -60.0f;
    static constexpr float Max = 0.0f;
    static constexpr float Default = 0.0f;
};
// A write of 0.5 is raised to 1, so code that divides by a clamped ratio does not meet zero.
struct Ratio
{
    static constexpr float Min = 1.0f;
    static constexpr float Max = 10.0f;
    static constexpr float Default = 3.0f;
};
// Attack and Release overlap only from 0.01 to 0.1. A release of 0.5 checked against this struct
// by mistake would be cut to 0.1.
struct Attack
{
    static constexpr float Min = 0.0005f;
    static constexpr float Max = 0.1f;
    static constexpr float Default = 0.01f;
};
struct Release
{
    static constexpr float Min = 0.01f;
    static constexpr float Max = 10.0f;
    static constexpr float Default = 0.5f;
};
} // namespace EqualiserBand

namespace Pan {
struct Balance
{
    static constexpr float Min = -1.0f;
    static constexpr float Max = 1.0f;
    static constexpr float Default = 0.0f;
};
struct LcrBlend
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 1.0f;
    static constexpr float Default = 0.0f;
};
// Default equals Min, so a send starts at the bottom of its range until it is raised.
struct LrmSendGain
{
    static constexpr float Min = -150.0f;
    static constexpr float Max = 10.0f;
    static constexpr float Default = -150.0f;
};
} // namespace Pan

namespace Channel {
namespace Name {
// Only an upper bound, to be compared with directly: with no Min it cannot be a LimitedProperty
// policy.
struct Length
{
    static constexpr std::int32_t Max = 18;
};
} // namespace Name
// The limits are durations, 60000 ms being one minute. A property with this policy needs a type
// that milliseconds convert to; a plain number or std::chrono::seconds does not compile.
struct Crossfade
{
    static constexpr std::chrono::milliseconds Min{0};
    static constexpr std::chrono::milliseconds Max{60000};
};
} // namespace Channel

namespace GraphigEq {
namespace Band {
// Narrower than EqualiserBand::Gain: 15 is cut to 12 here and passes there.
struct Gain
{
    static constexpr float Min = -12.0f;
    static constexpr float Max = 12.0f;
};
} // namespace Band
} // namespace GraphigEq

// Effect kinds: each parameter's range and the value it holds when its kind is built.
namespace Effect {
// Base of the parameters that run from 0 to 1. A derived struct inherits both limits and adds its
// own Default, so a change here moves the range of each of them at once.
struct Fraction
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 1.0f;
};
struct Frequency
{
    static constexpr int Min = 20;
    static constexpr int Max = 20000;
};
// A high pass cuts least at its lowest frequency and a low pass at its highest, so the two
// defaults sit at opposite ends of the shared range.
struct HighPassFrequency : Frequency
{
    static constexpr int Default = 20;
};
struct LowPassFrequency : Frequency
{
    static constexpr int Default = 20000;
};
// Base of the signed ranges. The default is not always the middle: the feedbacks derived from it
// start at 0, Chorus::Width at -1.
struct Bipolar
{
    static constexpr float Min = -1.0f;
    static constexpr float Max = 1.0f;
};

namespace Reverb {
struct DryWetMix : Fraction
{
    static constexpr float Default = 1.0f;
};
// Default equals Max, so lowering Max alone would leave the default out of range.
struct Decay
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 4.25f;
    static constexpr float Default = 4.25f;
};
struct PreDelay
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 0.5f;
    static constexpr float Default = 0.0f;
};
struct ModulationRate
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 5.0f;
    static constexpr float Default = 0.0f;
};
struct ModulationDepth : Fraction
{
    static constexpr float Default = 0.0f;
};
struct EarlyReflections
{
    static constexpr float Min = -150.0f;
    static constexpr float Max = 0.0f;
    static constexpr float Default = -150.0f;
};
struct Damping
{
    static constexpr float Min = 100.0f;
    static constexpr float Max = 20000.0f;
    static constexpr float Default = 100.0f;
};
} // namespace Reverb

namespace Delay {
struct DryWetMix : Fraction
{
    static constexpr float Default = 1.0f;
};
// The delay time.
struct Time
{
    // Min is above zero, so a time of 0 is stored as 0.01.
    static constexpr float Min = 0.01f;
    static constexpr float Max = 5.0f;
    static constexpr float Default = 5.0f;
};
struct Feedback : Fraction
{
    static constexpr float Default = 0.0f;
};
struct ModulationRate
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 5.0f;
    static constexpr float Default = 0.0f;
};
struct ModulationDepth : Fraction
{
    static constexpr float Default = 0.0f;
};
} // namespace Delay

namespace Chorus {
struct DryWetMix : Fraction
{
    static constexpr float Default = 1.0f;
};
// Both channels' delay times.
struct Delay
{
    static constexpr float Min = 0.004f;
    static constexpr float Max = 0.02f;
    static constexpr float Default = 0.02f;
};
struct Feedback : Fraction
{
    static constexpr float Default = 0.0f;
};
// The stored rate; the left channel runs at most at LeftMax and the right one
// RightOffset above the left.
struct ModulationRate
{
    static constexpr float Min = 0.1f;
    static constexpr float Max = 5.0f;
    static constexpr float Default = 0.1f;
    // LeftMax plus RightOffset is Max: at a stored rate of 5.0 the left channel is held at 4.9 and
    // the right one reaches 5.0. Change the three together, or the right channel may leave the
    // range.
    static constexpr float LeftMax = 4.9f;
    static constexpr float RightOffset = 0.1f;
};
struct ModulationDepth : Fraction
{
    static constexpr float Default = 0.0f;
    // LeftMax and RightOffset add up to 0.91 here, not to the inherited Max of 1, so the sum that
    // holds for ModulationRate does not hold for the depth.
    static constexpr float LeftMax = 0.9f;
    static constexpr float RightOffset = 0.01f;
};
struct ModulationShape : Fraction
{
    static constexpr float Default = 0.0f;
};
struct Width : Bipolar
{
    static constexpr float Default = -1.0f;
};
} // namespace Chorus

namespace Enhancer {
struct LowFrequency
{
    static constexpr float Min = 30.0f;
    static constexpr float Max = 200.0f;
    static constexpr float Default = 78.0f;
};
struct LowDrive
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 10.0f;
    static constexpr float Default = 2.0f;
};
// Starts where LowFrequency ends, at 200, while CrossFrequency overlaps this range from 800 to
// 2000.
struct MidFrequency
{
    static constexpr float Min = 200.0f;
    static constexpr float Max = 2000.0f;
    static constexpr float Default = 600.0f;
};
struct MidDrive
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 40.0f;
    static constexpr float Default = 1.0f;
};
struct HighBoost : Fraction
{
    static constexpr float Default = 0.4f;
};
struct HighDrive
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 2.0f;
    static constexpr float Default = 1.0f;
};
struct CrossFrequency
{
    static constexpr float Min = 800.0f;
    static constexpr float Max = 6000.0f;
    static constexpr float Default = 4000.0f;
};
} // namespace Enhancer

namespace StereoThicken {
struct DryWetMix : Fraction
{
    static constexpr float Default = 0.5f;
};
} // namespace StereoThicken

namespace Flanger {
struct Delay
{
    static constexpr float Min = 0.0001f;
    static constexpr float Max = 0.02f;
    static constexpr float Default = 0.0001f;
};
struct Feedback : Bipolar
{
    static constexpr float Default = 0.0f;
};
struct ModulationRate
{
    static constexpr float Min = 0.01f;
    static constexpr float Max = 7.0f;
    static constexpr float Default = 1.0f;
};
struct ModulationDepth : Fraction
{
    static constexpr float Default = 0.1f;
};
struct DryWetMix : Fraction
{
    static constexpr float Default = 0.5f;
};
} // namespace Flanger

namespace Phaser {
struct DryWetMix : Fraction
{
    static constexpr float Default = 0.6f;
};
struct ModulationRate
{
    static constexpr float Min = 0.05f;
    static constexpr float Max = 10.0f;
    static constexpr float Default = 1.0f;
};
struct ModulationDepth : Fraction
{
    static constexpr float Default = 0.7f;
};
// A reset writes the default, which the clamp raises to the lowest centre (Min).
struct Offset
{
    static constexpr float Min = 0.01f;
    static constexpr float Max = 1.0f;
    // Outside its own range, unlike the other defaults here. After a reset the clamped value reads
    // 0.01, so comparing it with Default to find an untouched offset fails.
    static constexpr float Default = 0.0f;
};
struct Feedback : Bipolar
{
    static constexpr float Default = 0.0f;
};
// The limits are floats, so the clamp does not round: 4.5 passes as it is.
struct Stages
{
    static constexpr float Min = 0.0f;
    static constexpr float Max = 80.0f;
    static constexpr float Default = 4.0f;
};
} // namespace Phaser

namespace TenTapDelay {
struct DryWetMix : Fraction
{
    static constexpr float Default = 0.5f;
};
struct Delay
{
    static constexpr float Min = 0.001f;
    static constexpr float Max = 1.0f;
    static constexpr float Default = 0.1f;
};
// Whole numbers, unlike Phaser::Stages: 0 is raised to 1 and 12 is cut to 10, so at least one echo
// remains.
struct Echoes
{
    static constexpr int Min = 1;
    static constexpr int Max = 10;
    static constexpr int Default = 5;
};
struct Ramp
{
    static constexpr float Min = -20.0f;
    static constexpr float Max = 20.0f;
    static constexpr float Default = 0.0f;
};
struct Spread : Fraction
{
    static constexpr float Default = 0.5f;
};
} // namespace TenTapDelay
} // namespace Effect

} // namespace Kestrune::Core::Limits
