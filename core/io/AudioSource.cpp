/*
 * Hands both sender sockets on to the shared two-socket base, which holds all the behaviour of
 * this source.
 */
#include "core/io/AudioSource.h"

#include <utility>

namespace Kestrune::Core {

AudioSource::AudioSource(std::shared_ptr<KestruneCore::ISenderSocket> leftSocket,
                         std::shared_ptr<KestruneCore::ISenderSocket> rightSocket)
    : AudioSourceBase<IAudioSource>(std::move(leftSocket), std::move(rightSocket))
{
}

} // namespace Kestrune::Core
