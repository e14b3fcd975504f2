#pragma once

#include "engine/mirror/AudioMode.h"
#include "engine/protocol/ChannelType.h"
#include "engine/protocol/EngineMessage.h"

#include <QtGlobal>

#include <vector>

namespace EMS {
class ConsoleMessage;
}

namespace Kestrune {
namespace Engine {

class IBusMaster;
class ISoloBusMaster;

// One console channel as the engine manager and the sends between channels see it.
class IConsoleChannel
{
public:
    virtual ~IConsoleChannel() = default;

    virtual quint16 number() const = 0;
    virtual ChannelType type() const = 0;
    // The stereo flag of an ordinary strip; any audio mode for the master.
    virtual AudioMode mode() const = 0;
    virtual bool postFadeInsertEnabled() const = 0;
    // The engine point that a route address naming this channel stands for.
    virtual EMS::EngineMessage::EngineHeader convertRoute(const EMS::ConsoleMessage& message) const = 0;
    virtual void initialise() = 0;
    virtual void createBusNodes(const std::vector<IBusMaster*>& buses) = 0;
    virtual void createSoloNodes(const std::vector<ISoloBusMaster*>& soloBuses) = 0;
    virtual void receiveConsoleMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route) = 0;
};

} // namespace Engine
} // namespace Kestrune
