#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {
namespace Core {

// The transmit format chosen for the MADI card of an expansion slot. Stored in the
// session record: the numbers never change, and they equal the card library's own mode
// numbers.
enum class MadiTransmitMode : std::int32_t
{
    Auto = 0,
    Pilotra = 1,
    Madi48K = 2,
    Madi96SMUX = 3,
    Madi96HighSpeed = 4,
};

} // namespace Core
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Core::MadiTransmitMode)
