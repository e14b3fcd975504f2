#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// The shape of an equaliser band.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceEqualiserBandType : std::int32_t
{
    BellCurve = 0,
    LowShelf = 1,
    HighShelf = 2,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceEqualiserBandType)
