#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// What a dynamics processor currently does; only its owning block sets it.
enum class DynamicsProcessorType : std::int32_t
{
    NoProcessor = 0,
    MultiBandBand1 = 1,
    MultiBandBand2 = 2,
    MultiBandBand3 = 3,
    SingleBandCompressor = 4,
    DeEsser = 5,
    Ducker = 6,
    Gate = 7,
    KeyedCompressor = 8,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::DynamicsProcessorType)
