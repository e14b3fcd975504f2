/*
 * Translates the enhancer's console messages into effect parameters, each written with the same
 * value to both legs. Frequencies and drives pass straight through, while the listen switches and
 * the high boost are stored first. The five mix parameters are then computed from that state by
 * mixValue, which serves the live writes as well as the data patched into the loaded resource, so
 * the two agree. Source selection is left to the base class.
 */
#include "engine/mirror/EnhancerModule.h"

#include "engine/protocol/IEngineMessageSender.h"

#include <cstring>

namespace EMS {

namespace {

// Engine parameters of the enhancer.
enum EnhancerParameter : quint8 {
    LowDrive = 1,
    LowFrequency = 2,
    LowMix = 3,
    CrossFrequency = 4,
    HighDrive = 5,
    HighBoostLeft = 6,
    MidAndHighMix = 9,
    MidMix = 10,
    MidFrequency = 12,
    CrossFrequencyMid = 13,
    MidDrive = 17,
    HighBoostRight = 19,
};

constexpr float LowMixLevel = -0.5f;

} // namespace

EnhancerModule::EnhancerModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                               quint16 engineChannel, quint16 slotNumber, QObject* parent)
    : EffectsModule(std::move(sender), meterList, engineChannel, slotNumber, parent)
{
}

void EnhancerModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::FxLeftSource:
    case ConsoleMessage::FxRightSource:
        EffectsModule::receiveConsoleMessage(message, route);
        break;
    case ConsoleMessage::FxLoFrequency:
        sendEnhancerParameter(LowFrequency, message.floatValue(50.0f, 200.0f));
        break;
    case ConsoleMessage::FxLoDrive:
        sendEnhancerParameter(LowDrive, message.floatValue(0.0f, 10.0f));
        break;
    case ConsoleMessage::FxLoListen:
        m_lowListen = message.boolValue();
        // At most one listen switch is on: switching one on clears the other two. Switching one
        // off leaves the others alone, so a late off for low does not end a mid listen.
        if (m_lowListen)
            m_midListen = m_highListen = false;
        sendMix();
        break;
    case ConsoleMessage::FxMidFrequency:
        sendEnhancerParameter(MidFrequency, message.floatValue(200.0f, 2000.0f));
        break;
    case ConsoleMessage::FxMidDrive:
        sendEnhancerParameter(MidDrive, message.floatValue(0.1f, 40.0f));
        break;
    case ConsoleMessage::FxMidListen:
        m_midListen = message.boolValue();
        if (m_midListen)
            m_lowListen = m_highListen = false;
        sendMix();
        break;
    case ConsoleMessage::FxCrossFrequency: {
        // One console crossover feeds two engine parameters, which must get the same frequency to
        // keep the bands joined.
        const float frequency = message.floatValue(800.0f, 6000.0f);
        sendEnhancerParameter(CrossFrequency, frequency);
        sendEnhancerParameter(CrossFrequencyMid, frequency);
        break;
    }
    case ConsoleMessage::FxHiDrive:
        sendEnhancerParameter(HighDrive, message.floatValue(0.0f, 2.0f));
        break;
    case ConsoleMessage::FxHiListen:
        m_highListen = message.boolValue();
        if (m_highListen)
            m_lowListen = m_midListen = false;
        sendMix();
        break;
    case ConsoleMessage::FxHiBoost:
        // The boost is stored even while a listen switch hides it. With low listen on, a boost of
        // 0.6 sends 0 now, and the sendMix that follows the switch-off sends 0.6.
        m_highBoost = message.floatValue(0.0f, 1.0f);
        sendEnhancerParameter(HighBoostLeft, mixValue(HighBoostLeft));
        sendEnhancerParameter(HighBoostRight, mixValue(HighBoostRight));
        break;
    default:
        // The enhancer has no dry/wet mix and nothing else.
        break;
    }
}

// Must name the same parameters as mixValue and sendMix. One left out here would take its value
// from the resource record instead of the current state.
bool EnhancerModule::isMixParameter(quint8 parameter)
{
    return parameter == LowMix || parameter == HighBoostLeft || parameter == MidAndHighMix || parameter == MidMix
           || parameter == HighBoostRight;
}

float EnhancerModule::mixValue(quint8 parameter) const
{
    // With no listen switch on, low is -0.5, mid and mid-and-high are 1, and both boosts are
    // m_highBoost. Low listen leaves only low at -0.5, mid listen only mid at 1, and high listen
    // only the two boosts; the rest become 0.
    switch (parameter) {
    case LowMix: return (m_midListen || m_highListen) ? 0.0f : LowMixLevel;
    case MidMix: return (m_lowListen || m_highListen) ? 0.0f : 1.0f;
    case MidAndHighMix: return (m_lowListen || m_midListen || m_highListen) ? 0.0f : 1.0f;
    case HighBoostLeft:
    case HighBoostRight: return (m_lowListen || m_midListen) ? 0.0f : m_highBoost;
    default: return 0.0f;
    }
}

void EnhancerModule::sendMix()
{
    // All five go out together, since one listen switch can change several of them.
    for (quint8 parameter : { LowMix, MidMix, MidAndHighMix, HighBoostLeft, HighBoostRight })
        sendEnhancerParameter(parameter, mixValue(parameter));
}

void EnhancerModule::sendEnhancerParameter(quint8 parameter, float value)
{
    sendEffectParameter(0, parameter, value);
    sendEffectParameter(1, parameter, value);
}

QByteArray EnhancerModule::getDataValueForStaticData(EngineMessage::FxParameter parameter, const QByteArray& record)
{
    if (!isMixParameter(parameter))
        return EffectsModule::getDataValueForStaticData(parameter, record);
    // Loading the resource must not undo a listen switch or the boost.
    const float value = mixValue(parameter);
    QByteArray bytes(sizeof value, Qt::Uninitialized);
    // The result holds the float's raw bytes in the host's byte order; the record's own value is
    // ignored.
    std::memcpy(bytes.data(), &value, sizeof value);
    return bytes;
}

} // namespace EMS
