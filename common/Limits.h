#pragma once

#include <chrono>
#include <cstdint>

// Ranges and defaults of the model's parameters. A struct with Min and Max serves as
// the limit policy of a Kestrune::Common::Property.
namespace Kestrune::Core::Limits {

struct Meter
{
    static constexpr std::uint8_t Min = 135;
    static constexpr std::uint8_t Max = 255;
};

namespace Automixer {
struct Floor
{
    static constexpr float Min = -130.0f;
    static constexpr float Max = -30.0f;
    static constexpr float Default = -130.0f;
};
struct Weight
{
    static constexpr float Min = -100.0f;
    static constexpr float Max = 20.0f;
};
} // namespace Automixer

namespace Input {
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
struct Bias
{
    static constexpr int Min = 0;
    static constexpr int Max = 6;
};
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
    static constexpr float Default = 0.71f;
};
struct Frequency
{
    static constexpr int Min = 20;
    static constexpr int Max = 20000;
};
struct Threshold
{
    static constexpr float Min = -60.0f;
    static constexpr float Max = 0.0f;
    static constexpr float Default = 0.0f;
};
struct Ratio
{
    static constexpr float Min = 1.0f;
    static constexpr float Max = 10.0f;
    static constexpr float Default = 3.0f;
};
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
struct LrmSendGain
{
    static constexpr float Min = -150.0f;
    static constexpr float Max = 10.0f;
    static constexpr float Default = -150.0f;
};
} // namespace Pan

namespace Channel {
namespace Name {
struct Length
{
    static constexpr std::int32_t Max = 18;
};
} // namespace Name
struct Crossfade
{
    static constexpr std::chrono::milliseconds Min{0};
    static constexpr std::chrono::milliseconds Max{60000};
};
} // namespace Channel

namespace GraphigEq {
namespace Band {
struct Gain
{
    static constexpr float Min = -12.0f;
    static constexpr float Max = 12.0f;
};
} // namespace Band
} // namespace GraphigEq

} // namespace Kestrune::Core::Limits
