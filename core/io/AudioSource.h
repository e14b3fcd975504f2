#pragma once

#include "core/io/AudioSourceBase.h"

namespace Kestrune::Core {

// The output point of every channel but the master, of equalisers, inserts and effect
// slots: a left and a right sender socket.
class AudioSource : public AudioSourceBase<IAudioSource>
{
public:
    AudioSource(std::shared_ptr<KestruneCore::ISenderSocket> leftSocket,
                std::shared_ptr<KestruneCore::ISenderSocket> rightSocket);
};

} // namespace Kestrune::Core
