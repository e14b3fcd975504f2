/*
 * Stores each hydra id the card reports in the card state.
 */
#include "core/exo/ExoHydraCardListener.h"

namespace Kestrune::Core {

void ExoHydraCardListener::hydraIdChanged(std::uint8_t id)
{
    card()->setHydraOptocoreHardwareId(id);
}

} // namespace Kestrune::Core
