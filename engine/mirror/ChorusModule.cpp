/*
 * Turns console messages for the chorus into engine parameter writes. A message is matched by its
 * parameter, its value is read with the range given for that control, and the result goes through
 * sendChorusParameter to the sendEffectParameter it inherits. The class stores no values, so
 * sendInitialParameters writes a full set of starting values without reference to earlier
 * messages.
 */
#include "engine/mirror/ChorusModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

namespace {

// These numbers are handed to sendEffectParameter as they stand, so they are part of the protocol
// and must not be renumbered when entries are added or sorted.
enum ChorusParameter : quint8 {
    Delay = 2,
    Feedback = 3,
    CrossFeedback = 4,
    Width = 9,
    WetLevel = 10,
    DryLevel = 11,
    Rate = 12,
    Depth = 13,
    Shape = 15,
    VoiceLevel = 16,
};

} // namespace

ChorusModule::ChorusModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                           quint16 engineChannel, quint16 slotNumber, QObject* parent)
    : EffectsModule(std::move(sender), meterList, engineChannel, slotNumber, parent)
{
}

void ChorusModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    const quint16 band = message.band();
    switch (message.parameter()) {
    // Only the two source choices are left to the base class; a parameter not listed in this
    // switch is dropped, not passed on.
    case ConsoleMessage::FxLeftSource:
    case ConsoleMessage::FxRightSource:
        EffectsModule::receiveConsoleMessage(message, route);
        break;
    case ConsoleMessage::FxDryWetMix:
        sendDryWetMix(message.floatValue(0.0f, 1.0f));
        break;
    case ConsoleMessage::FxModulationRate:
        sendChorusParameter(band, Rate, message.floatValue(0.05f, 5.0f));
        break;
    case ConsoleMessage::FxModulationDepth:
        sendChorusParameter(band, Depth, message.floatValue(0.0f, 1.0f));
        break;
    case ConsoleMessage::FxModulationShape:
        sendChorusParameter(band, Shape, message.floatValue(0.0f, 1.0f));
        break;
    case ConsoleMessage::FxDelay:
        sendChorusParameter(band, Delay, message.floatValue(0.004f, 0.02f));
        break;
    // One console control drives both feedback paths, so they stay equal: 0.2 writes 0.2 to
    // Feedback and 0.2 to CrossFeedback.
    case ConsoleMessage::FxFeedback: {
        const float feedback = message.floatValue(-0.5f, 0.5f);
        sendChorusParameter(band, Feedback, feedback);
        sendChorusParameter(band, CrossFeedback, feedback);
        break;
    }
    case ConsoleMessage::FxWidth:
        // The engine value has the opposite sign to the console's: a console width of 0.6 is
        // written as -0.6, which is also the starting value.
        sendChorusParameter(band, Width, -message.floatValue(-1.0f, 1.0f));
        break;
    default:
        break;
    }
}

void ChorusModule::sendChorusParameter(quint16 band, quint8 parameter, float value)
{
    sendEffectParameter(band, parameter, value);
}

// The two levels add up to 1, so a mix of 0.25 writes 0.25 wet and 0.75 dry. Both go to band 0,
// whatever band the console message had.
void ChorusModule::sendDryWetMix(float mix)
{
    sendChorusParameter(0, WetLevel, mix);
    sendChorusParameter(0, DryLevel, 1.0f - mix);
}

void ChorusModule::sendInitialParameters()
{
    // VoiceLevel is written under bands 0, 16 and 32, not under the voice bands 0 and 1.
    sendChorusParameter(0, VoiceLevel, -0.5f);
    sendChorusParameter(16, VoiceLevel, -0.5f);
    sendChorusParameter(32, VoiceLevel, 0.5f);
    sendChorusParameter(0, DryLevel, 0.5f);
    sendChorusParameter(0, WetLevel, 0.5f);
    // Delay, rate and depth are given to each voice separately and differ, for example 0.015
    // against 0.019 for the delay.
    sendChorusParameter(0, Delay, 0.015f);
    sendChorusParameter(1, Delay, 0.019f);
    sendChorusParameter(0, Rate, 0.3f);
    sendChorusParameter(1, Rate, 0.2f);
    sendChorusParameter(0, Depth, 0.4f);
    sendChorusParameter(1, Depth, 0.45f);
    sendChorusParameter(0, Shape, 0.5f);
    sendChorusParameter(0, Feedback, -0.3f);
    sendChorusParameter(0, CrossFeedback, -0.3f);
    sendChorusParameter(0, Width, -0.6f);
}

} // namespace EMS
