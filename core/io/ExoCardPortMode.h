#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {
namespace Core {

// How a MADI card uses its two ports; the numbers are the card's own.
enum class ExoCardPortMode : std::uint8_t
{
    Redundant = 0,
    Dual = 1,
};

} // namespace Core
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Core::ExoCardPortMode)
