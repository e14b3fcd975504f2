#pragma once

#include "engine/protocol/ConsoleMessage.h"

namespace KestruneCore {
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune::Core {

// Builds the head of a socket's route message (type, channel, band, audio port and the
// parameter of the socket's leg) from the socket's engine identity; the value is left empty.
class ConsoleMessageCreator
{
public:
    ConsoleMessageCreator() = delete;

    static EMS::ConsoleMessage create(KestruneCore::IReceiverSocket* socket);
    static EMS::ConsoleMessage create(KestruneCore::ISenderSocket* socket);
};

} // namespace Kestrune::Core
