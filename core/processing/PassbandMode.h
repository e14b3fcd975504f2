#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// The mode of the block that owns a pass-band; each mode keeps its own pair of corners.
enum class PassbandMode : std::int32_t
{
    Unset = 0,
    // What channel filters always report.
    Filters = 1,
    MultiBandCompressor = 2,
    SingleBandCompressor = 3,
    DeEsser = 4,
    Ducker = 5,
    Gate = 6,
    KeyedCompressor = 7,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::PassbandMode)
