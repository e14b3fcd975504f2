#pragma once

namespace KestruneCore {

// Limit policy of a channel's fader gain: the owner's setter, gang-delta setter and
// getter keep and clamp the value; the property carries the crossfade and load flags.
struct ChannelGainLimits
{
};

} // namespace KestruneCore
