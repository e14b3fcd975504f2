#pragma once

namespace KestruneCore {

// Limit policy of a bus send's gain; same shape as ChannelGainLimits.
struct BusGainLimits
{
};

} // namespace KestruneCore
