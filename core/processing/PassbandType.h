#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// The role of a pass-band, fixed when it is built.
enum class PassbandType : std::int32_t
{
    // A channel's high-pass and low-pass filters.
    ChannelFilters = 0,
    // The crossover of a channel's multiband dynamics.
    Crossover = 1,
    // The key filter of a channel's keyed dynamics.
    KeyFilter = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::PassbandType)
