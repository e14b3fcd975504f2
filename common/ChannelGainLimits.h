#pragma once

namespace KestruneCore {

// Limit policy of a channel's fader gain: the owner's setter, gang-delta setter and
// getter keep and clamp the value; the property carries the crossfade and load flags.
struct ChannelGainLimits
{
    static constexpr float Min = -150.0f;
    static constexpr float Max = 10.0f;
};

} // namespace KestruneCore
