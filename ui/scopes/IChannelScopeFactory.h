#pragma once

class QObject;

namespace KestruneCore {
class IAudioReceiver;
class IChannelLoadScope;
} // namespace KestruneCore

namespace UserInterface {

class ChannelScope;
class ISocketProperitesScope;

// Builds a channel facade's recall safes and its socket-properties safe.
class IChannelScopeFactory
{
public:
    virtual ~IChannelScopeFactory() = default;

    virtual ChannelScope* createChannelScopeFor(KestruneCore::IChannelLoadScope* scope, QObject* parent) = 0;
    // A channel without an audio receiver gets the shared inert scope.
    virtual ISocketProperitesScope* createSocketPropertyScopeFor(KestruneCore::IAudioReceiver* receiver,
                                                                 QObject* parent) = 0;
    // One inert scope for every channel without input sockets.
    virtual ISocketProperitesScope* createDisabledSocketPropertyScope(QObject* parent) = 0;
};

} // namespace UserInterface
