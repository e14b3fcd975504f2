#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {
namespace Core {

// Direction of an expansion card's sample-rate conversion; the numbers are the card's own.
enum class SrcDirection : std::uint8_t
{
    Off = 0,
    Down = 1,
    Up = 2,
};

} // namespace Core
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Core::SrcDirection)
