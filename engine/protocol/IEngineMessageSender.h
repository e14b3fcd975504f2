#pragma once

#include "engine/protocol/EngineMessage.h"

#include <QtGlobal>

namespace Kestrune {
namespace Engine {

// The one way into the engine send queues. Callers live in the engine thread; other
// threads hand messages over through the messenger's queued postEngineMessage signal.
class IEngineMessageSender
{
public:
    virtual ~IEngineMessageSender() = default;

    // Queues the message; nothing is sent from inside the call and nothing fails back.
    virtual void sendMessage(const EMS::EngineMessage& message) = 0;
    // Drops every pending message for that engine channel and module, of any band and
    // parameter.
    virtual void clearAllPendingMessages(quint16 channel, EMS::EngineMessage::EngineModule module) = 0;
};

} // namespace Engine
} // namespace Kestrune
