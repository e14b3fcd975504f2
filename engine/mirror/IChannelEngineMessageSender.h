#pragma once

#include "engine/mirror/EngineChannelType.h"
#include "engine/protocol/EngineMessage.h"

namespace Kestrune {
namespace Engine {

// Sends a message from the engine channel(s) of a send's source.
class IChannelEngineMessageSender
{
public:
    virtual ~IChannelEngineMessageSender() = default;

    // Writes the source's engine channel(s) named by the type into the message's channel
    // field and sends it, once per channel.
    virtual void sendToEngineChannel(EngineChannelType type, EMS::EngineMessage message) = 0;
};

} // namespace Engine
} // namespace Kestrune
