#pragma once

#include "core/io/IAudioSource.h"

namespace Kestrune::Core {

// The master's three-socket output point.
class ILcrAudioSource : public IAudioSource
{
public:
    virtual std::weak_ptr<KestruneCore::ISenderSocket> centerSocket() const = 0;
};

} // namespace Kestrune::Core
