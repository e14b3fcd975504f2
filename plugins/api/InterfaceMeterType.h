#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// Which meter of a stereo pair; every value but Right selects the left one.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceMeterType : std::int32_t
{
    Left = 0,
    Mono = 1,
    Right = 2,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceMeterType)
