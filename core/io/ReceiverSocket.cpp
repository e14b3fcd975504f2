/*
 * Gives a local output its identity towards the engine: a hardware id and a type fixed at
 * construction, with the remaining state handed to the abstract base. The engine port is worked
 * out from the effective type, so it follows the same fallback as the type itself.
 */
#include "core/io/ReceiverSocket.h"

#include "core/io/SocketEngineModulePort.h"

#include <utility>

namespace KestruneCore {

ReceiverSocket::ReceiverSocket(IConsoleState* consoleState,
                               std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                               std::shared_ptr<Kestrune::Core::ISocketRouteController> routeController,
                               const Common::OscAddress& address,
                               unsigned int socketHardwareId,
                               Kestrune::SocketType socketType,
                               unsigned short number,
                               const std::shared_ptr<IMeter>& meter,
                               Kestrune::Core::SocketMode mode,
                               Kestrune::Core::DataLoadScope loadScope)
    : AbstractReceiverSocket(consoleState, std::move(audioSocketController), std::move(routeController), number,
                             address, meter, mode, loadScope)
    , m_socketHardwareId(socketHardwareId)
    , m_socketType(socketType)
{
}

unsigned int ReceiverSocket::socketHardwareId() const
{
    return m_socketHardwareId;
}

Kestrune::SocketType ReceiverSocket::socketType() const
{
    // None means that no type was given here, so the base class answers; any other value wins over
    // what the base would report.
    return m_socketType != Kestrune::SocketType::None ? m_socketType : AbstractReceiverSocket::socketType();
}

QString ReceiverSocket::name() const
{
    return QString();
}

EMS::ConsoleMessage::AudioPort ReceiverSocket::socketEngineModulePort() const
{
    // Goes through socketType() rather than m_socketType, otherwise a socket built with None would
    // be mapped as None.
    return Kestrune::Core::SocketEngineModulePort::forLocalSocket(socketType());
}

} // namespace KestruneCore
