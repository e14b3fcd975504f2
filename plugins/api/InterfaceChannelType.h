#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// The channel kinds through which plug-ins address channels.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceChannelType : std::int32_t
{
    Input = 0,
    Bus = 1,
    ControlGroup = 2,
    Master = 3,
    Matrix = 4,
    Solo = 5,
    Aux = 6,
    Group = 7,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceChannelType)
