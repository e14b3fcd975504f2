/*
 * Handles the console messages of the four EQ bands and keeps their state. Plain parameters go out
 * as standard messages to both legs, some with the value converted first. Band type, band flag and
 * dynamic-EQ state share one engine value, so a change to any of them goes through sendFilterMode.
 * Switching dynamics on sends the stored dynamics settings first, then the mode, then subscribes
 * the band's meter.
 */
#include "engine/mirror/EqModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

EqModule::EqModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                   bool stereo, quint16 engineChannel, quint16 consoleChannel,
                   const Kestrune::Engine::ModuleRoute& sourceRoute, bool centreLeg, QObject* parent)
    : MeteredModule(std::move(sender), meterList, stereo, engineChannel, consoleChannel, parent)
    , m_inputRoute(engineChannel, EngineMessage::EQ, EngineMessage::InputSource)
    , m_outputRoute(engineChannel, EngineMessage::EQ, PostFadeTap)
    , m_centreLeg(centreLeg)
    , m_sourceRoute(sourceRoute)
{
}

EqModule::~EqModule()
{
    // Dynamic bands still hold a meter subscription, which must end with the module.
    for (int band = 0; band < NumberOfBands; ++band) {
        if (m_dynamicEqOn[band])
            removeMeter(band, ConsoleMessage::BandMeter);
    }
}

void EqModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader)
{
    const quint8 b = message.band();
    // Per-band state exists for four bands only; anything beyond is not ours.
    if (b >= NumberOfBands)
        return;

    ConsoleMessage standard = message;
    switch (message.parameter()) {
    case ConsoleMessage::BlockOn:
    case ConsoleMessage::BandOn:
        // Both switches reach the engine inverted: on is sent as false, off as true.
        standard.setValue(QVariant(!message.boolValue()));
        break;
    case ConsoleMessage::BandType:
        m_bandType[b] = message.intValue(0, MaximumBandType);
        sendFilterMode(b);
        return;
    case ConsoleMessage::DynMode: {
        // A true value becomes 16; otherwise the value's own integer is used.
        const int mode = message.boolValue() ? DynamicModeOn : message.value().toInt();
        m_dynamicsMode[b] = mode;
        standard.setValue(QVariant(mode));
        break;
    }
    case ConsoleMessage::DynThreshold:
        m_threshold[b] = dbToGain(message.floatValue(MinimumThresholdDb, 0.0f));
        standard.setValue(QVariant(m_threshold[b]));
        break;
    case ConsoleMessage::DynRatio:
        // The engine gets the clamped ratio too, the one sendDynParameters sends later.
        m_ratio[b] = message.floatValue(MinimumRatio, MaximumRatio);
        standard.setValue(QVariant(m_ratio[b]));
        break;
    case ConsoleMessage::DynOn:
        // Threshold, ratio and mode go out before the filter mode turns dynamics on, so the band
        // does not start with old settings. A repeated on sends them again, though switchDynamicEq
        // then does nothing.
        if (message.boolValue())
            sendDynParameters(b);
        switchDynamicEq(b, message.boolValue());
        return;
    case BandFlag:
        m_bandFlag[b] = message.boolValue();
        sendFilterMode(b);
        return;
    case ConsoleMessage::LeftSignal:
    case ConsoleMessage::RightSignal:
        return;
    default:
        break;
    }
    processStandardMessage(standard, 2);
}

void EqModule::sendFilterMode(quint8 band)
{
    if (band >= NumberOfBands)
        return;
    // Type 1 with the flag set and dynamics on gives 1 + 8 + 256 = 265. The type must stay below
    // 8, or it would run into the flag's bit.
    const int mode = m_bandType[band] + 8 * int(m_bandFlag[band]) + 256 * int(m_dynamicEqOn[band]);
    sendToBothLegs(band, EngineMessage::EQ, EngineMessage::EqMode, mode);
}

void EqModule::sendDynParameters(quint8 band)
{
    if (band >= NumberOfBands)
        return;
    sendToBothLegs(band, EngineMessage::EQ, EngineMessage::DynThreshold, m_threshold[band]);
    sendToBothLegs(band, EngineMessage::EQ, EngineMessage::DynRatio, m_ratio[band]);
    sendToBothLegs(band, EngineMessage::EQ, EngineMessage::DynMode, m_dynamicsMode[band]);
}

void EqModule::switchDynamicEq(quint8 band, bool on)
{
    // The check for an unchanged state keeps meter subscriptions paired: one add per switch-on,
    // one removal per switch-off.
    if (band >= NumberOfBands || m_dynamicEqOn[band] == on)
        return;
    if (m_dynamicEqOn[band])
        removeMeter(band, ConsoleMessage::BandMeter);
    // Must be set before sendFilterMode, which reads it.
    m_dynamicEqOn[band] = on;
    sendFilterMode(band);
    if (on)
        addMeter(band, ConsoleMessage::BandMeter);
}

void EqModule::setSourceModuleRoute(const Kestrune::Engine::ModuleRoute& route)
{
    // The constructor stores its route without sending it, so passing that same route here sends
    // nothing either.
    if (route == m_sourceRoute)
        return;
    m_sourceRoute = route;
    sendSourceRoute(EngineMessage::EQ, m_sourceRoute.left(), m_sourceRoute.right());
}

ConsoleMessage EqModule::meterKey(int band, ConsoleMessage::Parameter parameter) const
{
    // Adding and removing must build the same key, so the value is fixed at 0 and only channel,
    // band and parameter tell meters apart.
    return ConsoleMessage(ConsoleMessage::ChannelMessage, consoleChannelNumber(), ConsoleMessage::EqModule,
                          quint8(band), parameter, QVariant(0));
}

void EqModule::addMeter(int band, ConsoleMessage::Parameter parameter)
{
    // A centre leg has no band meters of its own; removeMeter makes the same test.
    if (m_centreLeg)
        return;
    subscribeMeter(meterKey(band, parameter),
                   EngineMessage::makeHeader(engineChannelNumber(), quint16(band), EngineMessage::EQ, BandMeterPoint));
}

void EqModule::removeMeter(int band, ConsoleMessage::Parameter parameter)
{
    if (m_centreLeg)
        return;
    unsubscribeMeter(meterKey(band, parameter));
}

} // namespace EMS
