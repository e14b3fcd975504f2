#pragma once

#include "core/console/CopyableAudioChannelBlocks.h"
#include "core/console/EqDynamicsOrder.h"

namespace Kestrune::Core {

// What a copy reads of a channel that carries audio, beyond the channel-level values.
class ICopyableAudioChannel
{
public:
    virtual ~ICopyableAudioChannel() = default;

    virtual EqDynamicsOrder eqDynOrder() const = 0;
    // Never null.
    virtual const CopyableAudioChannelBlocks* copyable() const = 0;
};

} // namespace Kestrune::Core
