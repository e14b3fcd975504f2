#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {
namespace Core {

// The firmware a card update writes. The card library's numbers are carried over as they
// are, so a value without an enumerator can arrive as well.
enum class ExoCardUpdateTarget : std::uint8_t
{
    Tiva = 0, // the card's microcontroller
    Fpga = 1,
    Rack = 2, // a stage rack behind the card
};

} // namespace Core
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Core::ExoCardUpdateTarget)
