/*
 * Translates socket requests into engine messages and emits them as a signal. Preamp setters
 * choose a parameter and share sendPreamp, which chooses the port. Route calls build messages from
 * the sockets themselves and put the other end's address in the value. When a receiver R moves
 * from sender A to B, clearRouting(R, A) emits one message for A, then routeSocket(R, B) emits one
 * for R and one for B.
 */
#include "core/io/LocalAudioSocketController.h"

#include "core/io/IReceiverSocket.h"
#include "core/io/ISenderSocket.h"
#include "core/io/ConsoleMessageCreator.h"
#include "engine/protocol/ConsoleMessageFactory.h"

namespace Kestrune::Core {

namespace {

constexpr quint8 PreampBand = 0;

QVariant engineAddressOf(const ::Common::IOscEntity& socket)
{
    // The address travels as UTF-8 bytes, so the variant holds a QByteArray, not a QString.
    return QVariant(socket.address().address().toUtf8());
}

} // namespace

LocalAudioSocketController::LocalAudioSocketController()
    : QObject(nullptr)
{
    // The messages leave through a queued connection into the engine thread.
    qRegisterMetaType<EMS::ConsoleMessage>("EMS::ConsoleMessage");
}

void LocalAudioSocketController::setSocketGain(quint16 socketId, Kestrune::SocketType socketType, float gain)
{
    sendPreamp(socketId, socketType, EMS::ConsoleMessage::IoGain, QVariant(gain));
}

void LocalAudioSocketController::setSocketPhantom(quint16 socketId, Kestrune::SocketType socketType, bool on)
{
    sendPreamp(socketId, socketType, EMS::ConsoleMessage::IoPhantom, QVariant(on));
}

void LocalAudioSocketController::setSocketTrim(quint16 socketId, Kestrune::SocketType socketType, float trim)
{
    // Anything other than a headphone output is sent as oscillator trim, so a new socket type with
    // a trim needs its own case here.
    const EMS::ConsoleMessage::Parameter parameter = socketType == Kestrune::SocketType::HeadphoneOutput
                                                         ? EMS::ConsoleMessage::IoOutputTrim
                                                         : EMS::ConsoleMessage::IoOscillatorTrim;
    sendPreamp(socketId, socketType, parameter, QVariant(trim));
}

void LocalAudioSocketController::setSocketPad(quint16, Kestrune::SocketType, bool)
{
}

void LocalAudioSocketController::setSocketMicLineMode(quint16, Kestrune::SocketType, bool)
{
}

void LocalAudioSocketController::setSocketFrequency(quint16 socketId, Kestrune::SocketType socketType, int frequency)
{
    // Converted to float so that the variant has the same type as gain and trim; an int would be
    // stored as a different variant type.
    sendPreamp(socketId, socketType, EMS::ConsoleMessage::IoOscillatorFrequency, QVariant(float(frequency)));
}

void LocalAudioSocketController::clearRouting(KestruneCore::IReceiverSocket* receiver,
                                              KestruneCore::ISenderSocket* sender)
{
    if (!sender)
        return;
    // Addressed to the sender, with the receiver's address naming which feed to end. The receiver
    // is dereferenced and must not be null once a sender is given.
    EMS::ConsoleMessage message = ConsoleMessageCreator::create(sender);
    message.setParameter(EMS::ConsoleMessage::ClearSignal);
    message.setValue(engineAddressOf(*receiver));
    emit consoleMessagePending(message);
}

void LocalAudioSocketController::routeSocket(KestruneCore::IReceiverSocket* receiver,
                                             KestruneCore::ISenderSocket* sender)
{
    // Built before the sender test because both paths emit it. Without a sender it goes out with
    // no value set here, which is how an unrouted receiver is reported.
    EMS::ConsoleMessage receiverMessage = ConsoleMessageCreator::create(receiver);
    if (!sender) {
        emit consoleMessagePending(receiverMessage);
        return;
    }
    receiverMessage.setValue(engineAddressOf(*sender));
    EMS::ConsoleMessage senderMessage = ConsoleMessageCreator::create(sender);
    senderMessage.setValue(engineAddressOf(*receiver));
    // Both messages are complete before the first is emitted, so a directly connected slot cannot
    // affect the contents of the second.
    emit consoleMessagePending(receiverMessage);
    emit consoleMessagePending(senderMessage);
}

void LocalAudioSocketController::sendPreamp(quint16 socketId, Kestrune::SocketType socketType,
                                            EMS::ConsoleMessage::Parameter parameter, const QVariant& value)
{
    // Signal generators have a port of their own; all other types go to the local port, so the
    // socket id must be unique within the chosen port.
    const EMS::ConsoleMessage::AudioPort port = socketType == Kestrune::SocketType::SignalGenerator
                                                    ? EMS::ConsoleMessage::OscillatorPort
                                                    : EMS::ConsoleMessage::LocalPort;
    emit consoleMessagePending(EMS::ConsoleMessageFactory::createIoConsoleMessage(socketId, PreampBand, port,
                                                                                  parameter, value));
}

} // namespace Kestrune::Core
