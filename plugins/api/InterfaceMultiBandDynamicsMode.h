#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// The mode of a channel's multiband dynamics.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceMultiBandDynamicsMode : std::int32_t
{
    SingleBandCompressor = 0,
    MultiBandCompressor = 1,
    DeEsser = 2,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceMultiBandDynamicsMode)
