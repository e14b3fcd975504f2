#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// How a control group acts on its members.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceControlGroupMode : std::int32_t
{
    ControlGroup = 0,
    MuteGroup = 1,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceControlGroupMode)
