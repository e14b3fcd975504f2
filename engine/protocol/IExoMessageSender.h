#pragma once

namespace Kestrune {
namespace Engine {

// An expansion-slot byte sender that may register with the engine messenger. The
// messenger only keeps weak references to the registered senders; serial data from the
// slots reaches the card control through the messenger's messageReceived signal.
class IExoMessageSender
{
public:
    virtual ~IExoMessageSender() = default;
};

} // namespace Engine
} // namespace Kestrune
