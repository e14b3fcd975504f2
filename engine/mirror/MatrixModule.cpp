/*
 * Translates console messages for the matrix into engine messages with the same channel and band,
 * changing the parameter only for the send switch.
 */
#include "engine/mirror/MatrixModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

MatrixModule::MatrixModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, quint16 matrixNumber,
                           QObject* parent)
    : EmsModule(std::move(sender), false, matrixNumber, parent)
{
}

void MatrixModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    // Band 31 still passes; 32 and above are dropped without a message.
    if (message.band() >= BandLimit)
        return;

    EngineMessage engineMessage(message.channel(), message.band(), EngineMessage::Matrix, message.parameter(), true);
    switch (message.parameter()) {
    case ConsoleMessage::LeftSource:
        // A source is sent as the converted engine route, not as a value read from the console
        // message.
        engineMessage.setValue(route);
        break;
    case ConsoleMessage::SendGain:
        engineMessage.setValue(dbToGain(message.floatValue(MinimumDb, MaximumNodeGainDb)));
        break;
    case ConsoleMessage::SendOn:
        // The switch becomes a node mode in which on is 0 and off is 256.
        engineMessage.setParameter(EngineMessage::NodeMode);
        engineMessage.setValue(message.boolValue() ? NodeOn : NodeOff);
        break;
    default:
        // Passed on as it is; the engine decides what a bare parameter means.
        break;
    }
    sendMessage(engineMessage);
}

} // namespace EMS
