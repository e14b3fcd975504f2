/*
 * Rescales the console's flanger settings to short delay times and sends them to delay indexes 0
 * and 1 of the inherited delay module. Source, mix and pass-filter messages go to the base class
 * as they are, and parameters not listed in the switch are dropped.
 */
#include "engine/mirror/FlangerModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

FlangerModule::FlangerModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                             quint16 engineChannel, quint16 slotNumber, QObject* parent)
    : SharcDelayModule(std::move(sender), meterList, engineChannel, slotNumber, parent)
{
}

void FlangerModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::FxLeftSource:
    case ConsoleMessage::FxRightSource:
    case ConsoleMessage::FxDryWetMix:
    case ConsoleMessage::FxLoPass:
    case ConsoleMessage::FxHiPass:
        SharcDelayModule::receiveConsoleMessage(message, route);
        break;
    case ConsoleMessage::FxModulationRate:
        // The rate goes to index 0 alone, as in sendInitialParameters, whereas depth and time go
        // to both.
        sendDelayParameter(0, ModulationRate, message.floatValue(0.0f, 7.0f));
        break;
    case ConsoleMessage::FxModulationDepth: {
        const float depth = message.floatValue(0.0f, 1.0f);
        sendDelayParameter(0, ModulationDepth, depth);
        // A depth of 0.5 sends 0.5 to index 0 and 0.505 to index 1, so the two sweeps differ
        // slightly.
        sendDelayParameter(1, ModulationDepth, depth * DepthSpread);
        break;
    }
    case ConsoleMessage::FxDelay: {
        const float time = message.floatValue(0.0001f, 0.02f);
        sendDelayParameter(0, DelayTime, time);
        sendDelayParameter(1, DelayTime, time);
        break;
    }
    case ConsoleMessage::FxFeedback:
        setFeedback(message.floatValue(-0.9f, 0.9f));
        break;
    default:
        break;
    }
}

void FlangerModule::sendInitialParameters()
{
    // The base version is not called, so depth and delay time wait for a console message.
    setFeedback(0.0f);
    sendDelayParameter(0, ModulationShape, 1.0f);
    sendDelayParameter(1, ModulationShape, 1.0f);
    sendDelayParameter(0, ModulationRate, 1.0f);
}

} // namespace EMS
