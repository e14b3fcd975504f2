#pragma once

#include <QMetaType>
#include <QtGlobal>

namespace Kestrune {
namespace Engine {

// The expansion slot whose automixer a post-fade insert runs through, as the engine side
// numbers it. The core names its own choice separately (Kestrune::Core::AutomixerDevice).
enum class AutomixerDevice : qint32 {
    None = 0,
    Exo1 = 1,
    Exo2 = 2,
};

} // namespace Engine
} // namespace Kestrune

Q_DECLARE_METATYPE(Kestrune::Engine::AutomixerDevice)
