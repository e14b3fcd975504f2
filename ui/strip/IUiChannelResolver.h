#pragma once

#include "core/console/ChannelType.h"

namespace KestruneCore {
class IChannel;
}

namespace UserInterface {

class Channel;

// Finds the channel facade that shows a core channel. A match is by channel type and
// number, so a facade is found for any core object that names the same channel.
class IUiChannelResolver
{
public:
    virtual ~IUiChannelResolver() = default;

    virtual void addResolvableChannel(Channel* channel) = 0;
    // Null for a null core channel or when no facade shows that channel.
    virtual Channel* resolveChannelFor(KestruneCore::IChannel* channel) const = 0;
    virtual Channel* resolveChannelFor(KestruneCore::ChannelType type, unsigned short channelNumber) const = 0;
};

} // namespace UserInterface
