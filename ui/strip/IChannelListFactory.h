#pragma once

class QObject;

namespace KestruneCore {
class ISession;
}

namespace UserInterface {

class ChannelList;

// Builds the strips of a session in the scene's order.
class IChannelListFactory
{
public:
    virtual ~IChannelListFactory() = default;

    virtual ChannelList* createChannelListFor(KestruneCore::ISession* session, QObject* parent) = 0;
};

} // namespace UserInterface
