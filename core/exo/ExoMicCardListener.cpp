/*
 * Drops the card's gain and phantom power reports without storing them.
 */
#include "core/exo/ExoMicCardListener.h"

namespace Kestrune::Core {

void ExoMicCardListener::socketGainChanged(std::uint8_t, float)
{
}

void ExoMicCardListener::socketPhantomPowerChanged(std::uint8_t, bool)
{
}

} // namespace Kestrune::Core
