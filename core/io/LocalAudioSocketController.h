#pragma once

#include "core/io/IAudioSocketController.h"
#include "core/io/ISocketRouteController.h"
#include "engine/protocol/ConsoleMessage.h"

#include <QObject>

namespace Kestrune::Core {

// Turns the preamp requests of the sockets the engine serves (local I/O, internal points,
// oscillators) and the route requests of every receiver into console messages. It keeps no
// state and never talks to the engine itself: consoleMessagePending is connected queued to
// the engine thread, which keeps the emission order.
// The bases are named without their namespace so that qt_metacast answers
// "IAudioSocketController" and "ISocketRouteController".
class LocalAudioSocketController : public QObject, public IAudioSocketController, public ISocketRouteController
{
    Q_OBJECT

public:
    LocalAudioSocketController();

    void setSocketGain(quint16 socketId, Kestrune::SocketType socketType, float gain) override;
    void setSocketPhantom(quint16 socketId, Kestrune::SocketType socketType, bool on) override;
    void setSocketTrim(quint16 socketId, Kestrune::SocketType socketType, float trim) override;
    // The engine-served sockets have no pad and no mic/line switch: accepted, nothing is sent.
    void setSocketPad(quint16 socketId, Kestrune::SocketType socketType, bool on) override;
    void setSocketMicLineMode(quint16 socketId, Kestrune::SocketType socketType, bool mic) override;
    void setSocketFrequency(quint16 socketId, Kestrune::SocketType socketType, int frequency) override;

    // The sender leg is told to stop feeding the receiver; the receiver leg is restated by
    // the routeSocket that follows. Nothing without a sender.
    void clearRouting(KestruneCore::IReceiverSocket* receiver, KestruneCore::ISenderSocket* sender) override;
    // The receiver leg first, then the sender leg, each carrying the other's engine address;
    // without a sender only the receiver leg, with no value.
    void routeSocket(KestruneCore::IReceiverSocket* receiver, KestruneCore::ISenderSocket* sender) override;

signals:
    void consoleMessagePending(const EMS::ConsoleMessage& message);

private:
    void sendPreamp(quint16 socketId, Kestrune::SocketType socketType, EMS::ConsoleMessage::Parameter parameter,
                    const QVariant& value);
};

} // namespace Kestrune::Core
