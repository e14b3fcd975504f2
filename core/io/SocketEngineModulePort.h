#pragma once

#include "core/io/InternalSocketType.h"
#include "core/io/SocketType.h"
#include "engine/protocol/ConsoleMessage.h"

namespace Kestrune::Core {

// What stands in the module-or-audio-port field of a socket's console messages: an
// audio port for local and card sockets, the owner's channel module for internal ones.
class SocketEngineModulePort
{
public:
    // AES sockets 2, the oscillator 9, Portix MADI 20, everything else 10.
    static EMS::ConsoleMessage::AudioPort forLocalSocket(Kestrune::SocketType socketType);
    // 32 for the first expansion slot, 33 for the second.
    static EMS::ConsoleMessage::AudioPort forExoSocket(bool secondSlot);
    // The channel module of the role; 0 for roles whose owner is not a channel.
    static EMS::ConsoleMessage::AudioPort forInternalSocket(InternalSocketType type);
};

} // namespace Kestrune::Core
