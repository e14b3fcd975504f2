#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// An input channel's membership in the automixer. The numbers are the card's own
// assignment codes.
enum class AutomixerMode : std::int32_t
{
    MixerOff = 0,
    MixerA = 1,
    MixerB = 2,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::AutomixerMode)
