#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune {
namespace Core {

// Which of the two IP set-ups of a RAZID card is meant: the one the console gives it, or
// the one the card's network handed out.
enum class RazidIpConfigType : std::uint8_t
{
    StaticSetup = 0,
    DynamicSetup = 1,
};

} // namespace Core
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Core::RazidIpConfigType)
