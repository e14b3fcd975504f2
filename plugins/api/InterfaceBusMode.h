#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// Whether a bus is an aux or a group bus.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceBusMode : std::int32_t
{
    Aux = 0,
    Group = 1,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceBusMode)
