#pragma once

#include "core/console/ChannelMode.h"

#include <memory>

namespace KestruneCore {
class ISenderSocket;
}

namespace Kestrune::Core {

// The sender sockets of one routable output point (an output stage, an equaliser, an
// insert send, an effect slot), owned by that block. A three-socket point is an
// ILcrAudioSource; callers that need the centre leg tell it by a dynamic cast.
class IAudioSource
{
public:
    virtual ~IAudioSource() = default;

    virtual std::weak_ptr<KestruneCore::ISenderSocket> leftSocket() const = 0;
    virtual std::weak_ptr<KestruneCore::ISenderSocket> rightSocket() const = 0;
    // Enables or disables the sockets in use for the current width.
    virtual void setEnabled(bool enabled) = 0;
    // Puts the sockets into the socket modes of the channel's width.
    virtual void setStereoMode(ChannelMode mode) = 0;
};

} // namespace Kestrune::Core
