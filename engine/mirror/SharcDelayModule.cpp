/*
 * Converts console settings of the studio delay into engine writes, most of which cover two
 * neighbouring bands. Settings for both sides are written from band 0 and again from band 1, so
 * they land on bands 0 to 2. Just the feedback amount and its cross or straight mode are
 * remembered, because changing the mode has to move the amount to another parameter. The diffuser
 * bypasses the paired write and addresses its bands one by one.
 */
#include "engine/mirror/SharcDelayModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

namespace {

constexpr int DiffuserBands = 5;

} // namespace

SharcDelayModule::SharcDelayModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender,
                                   IMeterList* meterList, quint16 engineChannel, quint16 slotNumber, QObject* parent)
    : EffectsModule(std::move(sender), meterList, engineChannel, slotNumber, parent)
{
    addMeter(0, ConsoleMessage::ModulationMeter);
    addMeter(0, ConsoleMessage::TempoMeter);
}

SharcDelayModule::~SharcDelayModule()
{
    removeMeter(0, ConsoleMessage::TempoMeter);
    removeMeter(0, ConsoleMessage::ModulationMeter);
}

void SharcDelayModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::FxLeftSource:
    case ConsoleMessage::FxRightSource:
        EffectsModule::receiveConsoleMessage(message, route);
        break;
    case ConsoleMessage::FxDryWetMix:
        sendDryWetMix(message.floatValue(0.0f, 1.0f));
        break;
    case ConsoleMessage::FxLoPass: {
        const float frequency = message.floatValue(20.0f, 20000.0f);
        // The low-pass uses bands 16 to 18 and the high-pass bands 0 to 2 of the same Filter
        // parameter, so the band number alone tells them apart.
        sendDelayParameter(16, Filter, frequency);
        sendDelayParameter(17, Filter, frequency);
        break;
    }
    case ConsoleMessage::FxHiPass: {
        const float frequency = message.floatValue(10.0f, 10000.0f);
        sendDelayParameter(0, Filter, frequency);
        sendDelayParameter(1, Filter, frequency);
        break;
    }
    case ConsoleMessage::FxModulationRate:
        sendDelayParameter(0, ModulationRate, message.floatValue(0.0f, 10.0f));
        break;
    case ConsoleMessage::FxModulationDepth: {
        const float depth = message.floatValue(0.0f, 1.0f);
        sendDelayParameter(0, ModulationDepth, depth);
        sendDelayParameter(1, ModulationDepth, depth);
        break;
    }
    case ConsoleMessage::FxModulationShape: {
        const float shape = message.boolValue() ? 1.0f : 0.0f;
        sendDelayParameter(0, ModulationShape, shape);
        sendDelayParameter(1, ModulationShape, shape);
        break;
    }
    case ConsoleMessage::FxDelay: {
        const float time = message.floatValue(0.0f, 5.0f);
        sendDelayParameter(0, DelayTime, time);
        sendDelayParameter(1, DelayTime, time);
        break;
    }
    case ConsoleMessage::FxFeedback:
        setFeedback(message.floatValue(-1.0f, 1.0f));
        break;
    case ConsoleMessage::FxCrossFeedback: {
        m_crossFeedback = message.boolValue();
        // Clear the parameter that no longer carries the feedback.
        const quint8 inactive = m_crossFeedback ? StraightFeedback : CrossFeedback;
        // The old path is cleared before the new one is set, so both feedback paths are not active
        // together with the full amount.
        sendDelayParameter(0, inactive, 0.0f);
        sendDelayParameter(1, inactive, 0.0f);
        sendFeedback();
        break;
    }
    case ConsoleMessage::FxDiffuser:
        sendDiffuser(message.boolValue());
        break;
    default:
        break;
    }
}

// Band 1 is written twice when a caller sends bands 0 and 1. That works because both calls carry
// the same value; with different values the later call would win on band 1.
void SharcDelayModule::sendDelayParameter(quint16 band, quint8 parameter, float value)
{
    sendEffectParameter(band, parameter, value);
    if (parameter != SingleBandParameter)
        sendEffectParameter(quint16(band + 1), parameter, value);
}

// Keeps the amount before sending, so a later change of feedback mode can send it again on the
// other parameter.
void SharcDelayModule::setFeedback(float feedback)
{
    m_feedback = feedback;
    sendFeedback();
}

void SharcDelayModule::sendFeedback()
{
    const quint8 parameter = m_crossFeedback ? CrossFeedback : StraightFeedback;
    sendDelayParameter(0, parameter, m_feedback);
    sendDelayParameter(1, parameter, m_feedback);
}

// Wet and dry always add up to 1: a mix of 0.25 sends wet 0.25 and dry 0.75.
void SharcDelayModule::sendDryWetMix(float mix)
{
    sendDelayParameter(0, WetLevel, mix);
    sendDelayParameter(0, DryLevel, 1.0f - mix);
    sendDelayParameter(1, WetLevel, mix);
    sendDelayParameter(1, DryLevel, 1.0f - mix);
}

// Writes bands 0 to 4 directly, since a paired write would spill into the next band. When on, the
// times are 0.002, 0.003, 0.005, 0.007 and 0.009 and the levels rise from 0.3 to 0.7 in steps of
// 0.1; when off, all of them are 0.
void SharcDelayModule::sendDiffuser(bool on)
{
    float time = 0.002f;
    for (quint16 band = 0; band < DiffuserBands; ++band) {
        sendEffectParameter(band, DiffuserTime, on ? time : 0.0f);
        time += band == 0 ? 0.001f : 0.002f;
    }
    float level = 0.3f;
    for (quint16 band = 0; band < DiffuserBands; ++band) {
        sendEffectParameter(band, DiffuserLevel, on ? level : 0.0f);
        level += 0.1f;
    }
}

void SharcDelayModule::sendInitialParameters()
{
    // Other effect types get no initial writes from here. The shape value 1.0 is what the console
    // sends for true.
    if (fxType() != ConsoleMessage::StudioDelay)
        return;
    sendDelayParameter(0, ModulationShape, 1.0f);
    sendDelayParameter(1, ModulationShape, 1.0f);
}

} // namespace EMS
