/*
 * Adds to the general receiver socket what depends on the expansion slot: the engine port, the
 * control mode and the decision whether data goes to the engine. The mode is read and written
 * through the base class's socket information, so setControlMode() also changes what
 * sendDataToEngine() answers.
 */
#include "core/io/ExoReceiverSocket.h"

#include "core/io/SocketEngineModulePort.h"

#include <utility>

using Kestrune::Core::SocketControlMode;

namespace KestruneCore {

ExoReceiverSocket::ExoReceiverSocket(IConsoleState* consoleState,
                                     std::shared_ptr<Kestrune::IAudioSocketController> audioSocketController,
                                     std::shared_ptr<Kestrune::Core::ISocketRouteController> routeController,
                                     const Common::OscAddress& address,
                                     unsigned int socketHardwareId,
                                     Kestrune::SocketType socketType,
                                     unsigned short number,
                                     const std::shared_ptr<IMeter>& meter,
                                     Kestrune::Core::SocketMode mode,
                                     bool secondSlot,
                                     Kestrune::Core::DataLoadScope loadScope)
    : ReceiverSocket(consoleState, std::move(audioSocketController), std::move(routeController), address,
                     socketHardwareId, socketType, number, meter, mode, loadScope)
    , m_secondSlot(secondSlot)
{
}

SocketControlMode ExoReceiverSocket::controlMode() const
{
    return socketInfoControlMode();
}

EMS::ConsoleMessage::AudioPort ExoReceiverSocket::socketEngineModulePort() const
{
    // The slot flag from the constructor alone selects the port: false gives 32, true gives 33.
    return Kestrune::Core::SocketEngineModulePort::forExoSocket(m_secondSlot);
}

bool ExoReceiverSocket::sendDataToEngine() const
{
    // Missing socket information reads as Full and therefore sends. Unlike the sender socket, this
    // one does not ask for a connected card socket.
    return socketInfoControlMode() == SocketControlMode::Full;
}

void ExoReceiverSocket::setControlMode(SocketControlMode controlMode)
{
    setSocketInfoControlMode(controlMode);
}

} // namespace KestruneCore
