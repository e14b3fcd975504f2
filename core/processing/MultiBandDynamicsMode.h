#pragma once

#include <QMetaType>

#include <cstdint>

namespace KestruneCore {

// The interface numbers these modes its own way; these are the model's values.
enum class MultiBandDynamicsMode : std::int32_t
{
    SingleBandCompressor = 0,
    // Takes one of the console's multiband resources while it is set.
    MultiBandCompressor = 1,
    // Never entered: the mode's limit admits only the two modes above.
    DeEsser = 2,
};

} // namespace KestruneCore

Q_DECLARE_METATYPE(KestruneCore::MultiBandDynamicsMode)
