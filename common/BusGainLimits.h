#pragma once

namespace KestruneCore {

// Limit policy of a bus send's gain; same shape as ChannelGainLimits.
struct BusGainLimits
{
    static constexpr float Min = -150.0f;
    static constexpr float Max = 10.0f;
};

} // namespace KestruneCore
