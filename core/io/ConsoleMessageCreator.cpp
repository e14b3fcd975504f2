/*
 * Turns a socket's engine identity into the head of its route message. Each create overload picks
 * the parameter for the socket's leg, a source for receivers and a signal for senders, and headOf
 * fills in the shared fields. The socket is read without a null check, so callers must pass a
 * valid one.
 */
#include "core/io/ConsoleMessageCreator.h"

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"

namespace Kestrune::Core {

namespace {

template<typename Socket>
EMS::ConsoleMessage headOf(const Socket& socket, EMS::ConsoleMessage::Parameter parameter)
{
    EMS::ConsoleMessage message;
    message.setMessageType(socket.socketEngineType());
    message.setChannel(socket.socketEngineNumber());
    message.setBand(socket.socketEngineBand());
    message.setAudioPort(socket.socketEngineModulePort());
    // Last: setting the parameter validates the message.
    message.setParameter(parameter);
    return message;
}

} // namespace

EMS::ConsoleMessage ConsoleMessageCreator::create(KestruneCore::IReceiverSocket* socket)
{
    // Left is the default for a mode that is neither Center nor Right. The device type is tested
    // first, so a key input in Right mode still gives DynKeyInput.
    EMS::ConsoleMessage::Parameter parameter = EMS::ConsoleMessage::LeftSource;
    // A key input is one leg whatever its mode.
    if (socket->socketDeviceType() == DeviceType::SideChain)
        parameter = EMS::ConsoleMessage::DynKeyInput;
    else if (socket->socketEngineMode() == SocketMode::Center)
        parameter = EMS::ConsoleMessage::CenterSource;
    else if (socket->socketEngineMode() == SocketMode::Right)
        parameter = EMS::ConsoleMessage::RightSource;
    return headOf(*socket, parameter);
}

EMS::ConsoleMessage ConsoleMessageCreator::create(KestruneCore::ISenderSocket* socket)
{
    // Senders have no key input case: the mode alone decides, with Left as the default.
    EMS::ConsoleMessage::Parameter parameter = EMS::ConsoleMessage::LeftSignal;
    if (socket->socketEngineMode() == SocketMode::Center)
        parameter = EMS::ConsoleMessage::CenterSignal;
    else if (socket->socketEngineMode() == SocketMode::Right)
        parameter = EMS::ConsoleMessage::RightSignal;
    return headOf(*socket, parameter);
}

} // namespace Kestrune::Core
