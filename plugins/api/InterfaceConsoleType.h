#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {

// The console model the program runs on.
// 32 bits wide: separately built plug-ins pass it by value.
enum class InterfaceConsoleType : std::int32_t
{
    M40 = 0,
    M60 = 1,
};

} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::InterfaceConsoleType)
