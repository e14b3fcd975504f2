#pragma once

#include <QList>

namespace KestruneCore {
class IBusChannel;
class IControlGroupChannel;
class IInputChannel;
class ISoloChannel;
} // namespace KestruneCore

namespace UserInterface {

class Channel;
class ControlGroupChannel;
class ISoloable;

// Builds the strip facade of one core channel with the facades of all its blocks, each a
// child of the core channel.
class IChannelFactory
{
public:
    virtual ~IChannelFactory() = default;

    virtual Channel* createChannelFor(KestruneCore::IInputChannel* channel) = 0;
    virtual Channel* createChannelFor(KestruneCore::IBusChannel* channel) = 0;
    virtual ControlGroupChannel* createChannelFor(KestruneCore::IControlGroupChannel* channel) = 0;
    // The solo strip over every strip it can solo.
    virtual Channel* createChannelFor(KestruneCore::ISoloChannel* channel, const QList<ISoloable*>& soloables) = 0;
};

} // namespace UserInterface
