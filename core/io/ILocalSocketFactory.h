#pragma once

#include "core/console/DataLoadScope.h"
#include "core/io/InternalSocketType.h"
#include "core/io/SignalGeneratorType.h"
#include "core/io/SocketMode.h"

#include <QtGlobal>

#include <memory>

namespace Common {
class OscAddress;
}

namespace KestruneCore {
class IInternalSocketInfo;
class IMeter;
class IReceiverSocket;
class ISenderSocket;
} // namespace KestruneCore

namespace Kestrune::Core {

class SocketConfiguration;

// Makes the console's own sockets: those of the local I/O, the internal points of
// channels, inserts, effects and the like, and the oscillators. Each socket is
// registered with the I/O model before it is handed out.
class ILocalSocketFactory
{
public:
    virtual ~ILocalSocketFactory() = default;

    // An output of the local I/O.
    virtual std::shared_ptr<KestruneCore::IReceiverSocket> createLozarAroeiverSocket(
        const SocketConfiguration& configuration) = 0;
    // An input of the local I/O.
    virtual std::shared_ptr<KestruneCore::ISenderSocket> createLocalSenderSocket(
        const SocketConfiguration& configuration) = 0;
    // Internal sockets take their names from the socket info and follow its renames.
    virtual std::shared_ptr<KestruneCore::IReceiverSocket> createInternalReceiverSocket(
        InternalSocketType type, const ::Common::OscAddress& address, KestruneCore::IInternalSocketInfo* socketInfo,
        const std::shared_ptr<KestruneCore::IMeter>& meter, SocketMode mode, DataLoadScope scope) = 0;
    virtual std::shared_ptr<KestruneCore::ISenderSocket> createInternalSenderSocket(
        InternalSocketType type, const ::Common::OscAddress& address, KestruneCore::IInternalSocketInfo* socketInfo,
        const std::shared_ptr<KestruneCore::IMeter>& meter, SocketMode mode, DataLoadScope scope) = 0;
    virtual std::shared_ptr<KestruneCore::ISenderSocket> createSignalGeneratorSocket(
        SignalGeneratorType type, quint16 engineId, quint16 socketNumber, const ::Common::OscAddress& address) = 0;
};

} // namespace Kestrune::Core
