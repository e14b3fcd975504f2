#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// When an equaliser band's dynamics act.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceEqualiserBandDynamicsMode : std::int32_t
{
    Over = 0,
    Under = 1,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceEqualiserBandDynamicsMode)
