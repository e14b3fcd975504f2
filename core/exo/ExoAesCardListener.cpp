/*
 * Accepts the AES card's per-input conversion reports and drops them.
 */
#include "core/exo/ExoAesCardListener.h"

namespace Kestrune::Core {

void ExoAesCardListener::inputSocketSrcChanged(std::uint8_t, bool)
{
}

} // namespace Kestrune::Core
