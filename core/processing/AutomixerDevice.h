#pragma once

#include <QMetaType>

#include <cstdint>

namespace Kestrune::Core {

// Where the automixer runs: on the automixer card of one of the two expansion slots, or
// nowhere.
enum class AutomixerDevice : std::int32_t
{
    None = 0,
    Exo1 = 1,
    Exo2 = 2,
};

} // namespace Kestrune::Core

Q_DECLARE_METATYPE(Kestrune::Core::AutomixerDevice)
