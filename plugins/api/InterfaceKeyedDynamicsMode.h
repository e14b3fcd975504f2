#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// The mode of a channel's keyed dynamics.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceKeyedDynamicsMode : std::int32_t
{
    KeyedCompressor = 0,
    Gate = 1,
    Ducker = 2,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceKeyedDynamicsMode)
