/*
 * Translates console settings of the phaser into single engine parameter writes. No setting is
 * stored: each message is converted and sent at once, and source routing is handed to the base
 * class. The modulation meter is held from constructor to destructor.
 */
#include "engine/mirror/PhaserModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

namespace {

enum PhaserParameter : quint8 {
    Rate = 1,
    FixedTwo = 2,
    FixedThree = 3,
    // The engine takes depth and offset reversed, so a larger console value is sent as a smaller
    // number.
    InverseDepth = 4,
    InverseOffset = 5,
    Feedback = 6,
    Mix = 7,
    Stages = 8,
};

// Reverses the offset without reaching zero: console 0.01 is sent as 1.0 and console 1.0 as 0.01.
constexpr float OffsetBase = 1.01f;

} // namespace

PhaserModule::PhaserModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                           quint16 engineChannel, quint16 slotNumber, QObject* parent)
    : EffectsModule(std::move(sender), meterList, engineChannel, slotNumber, parent)
{
    addMeter(0, ConsoleMessage::ModulationMeter);
}

PhaserModule::~PhaserModule()
{
    removeMeter(0, ConsoleMessage::ModulationMeter);
}

void PhaserModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::FxLeftSource:
    case ConsoleMessage::FxRightSource:
        EffectsModule::receiveConsoleMessage(message, route);
        break;
    case ConsoleMessage::FxDryWetMix:
        sendPhaserParameter(Mix, message.floatValue(0.0f, 1.0f));
        break;
    case ConsoleMessage::FxModulationRate:
        sendPhaserParameter(Rate, message.floatValue(0.05f, 10.0f));
        break;
    case ConsoleMessage::FxModulationDepth:
        sendPhaserParameter(InverseDepth, 1.0f - message.floatValue(0.0f, 1.0f));
        break;
    case ConsoleMessage::FxFeedback:
        sendPhaserParameter(Feedback, message.floatValue(-1.0f, 1.0f));
        break;
    case ConsoleMessage::FxPhaserOffset:
        sendPhaserParameter(InverseOffset, OffsetBase - message.floatValue(0.01f, 1.0f));
        break;
    case ConsoleMessage::FxPhaserStages:
        sendPhaserParameter(Stages, message.floatValue(0.0f, 80.0f));
        break;
    default:
        break;
    }
}

void PhaserModule::sendPhaserParameter(quint8 parameter, float value)
{
    sendEffectParameter(0, parameter, value);
}

// Sets the starting values directly in engine terms, so an inverse depth of 0.7 matches a console
// depth of 0.3. FixedTwo and FixedThree are written here and have no console message that changes
// them.
void PhaserModule::sendInitialParameters()
{
    sendPhaserParameter(FixedTwo, 1.0f);
    sendPhaserParameter(FixedThree, 250.0f);
    sendPhaserParameter(Rate, 3.0f);
    sendPhaserParameter(InverseDepth, 0.7f);
    sendPhaserParameter(Mix, 0.6f);
    sendPhaserParameter(InverseOffset, 0.0f);
}

} // namespace EMS
