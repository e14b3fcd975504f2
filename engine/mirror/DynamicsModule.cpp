/*
 * Translates console dynamics messages into engine parameters for the two processors of a strip. A
 * message enters through receiveConsoleMessage(), which passes it to processConsoleMessage() or,
 * for band 3 during a mode switch, parks it in the queue that later replays it into the same slot.
 * Plain values are converted and sent on as standard messages. Switches whose effect depends on
 * other switches are stored in members first, and the switch methods then work out the engine
 * state from the stored flags. Mode changes also exchange the band meters, because the mode
 * decides which bands are metered and at which point.
 */
#include "engine/mirror/DynamicsModule.h"

#include "engine/mirror/DynamicsMessageQueue.h"
#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

DynamicsModule::DynamicsModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                               bool stereo, quint16 engineChannel, quint16 consoleChannel,
                               const Kestrune::Engine::ModuleRoute& sourceRoute, bool centreLeg, QObject* parent)
    : MeteredModule(std::move(sender), meterList, stereo, engineChannel, consoleChannel, parent)
    , m_inputRoute(engineChannel, EngineMessage::Dynamics, EngineMessage::InputSource)
    , m_outputRoute(engineChannel, EngineMessage::Dynamics, PostFadeTap)
    , m_sourceRoute(sourceRoute)
    , m_centreLeg(centreLeg)
    , m_queue(new DynamicsMessageQueue(this))
{
    // The replay goes straight to processConsoleMessage(). Through receiveConsoleMessage() a band
    // 3 message would be stored again, because the queue still counts as active, and the replay
    // loop would not end.
    connect(m_queue, &DynamicsMessageQueue::processConsoleMessage, this, &DynamicsModule::processConsoleMessage);

    addMeter(0, ConsoleMessage::LeftMeter);
    if (stereo)
        addMeter(0, ConsoleMessage::RightMeter);
    sendDynamicsLink(stereo, false);
    addDynamicsMeters(0);
    addDynamicsMeters(1);
}

DynamicsModule::~DynamicsModule()
{
    // Removal covers the right meter and the four band meters whatever the stereo flag and modes
    // are, so unsubscribeMeter() also gets keys that are not subscribed at the moment.
    removeMeter(0, ConsoleMessage::RightMeter);
    removeMeter(0, ConsoleMessage::LeftMeter);
    for (int band = 0; band < NumberOfBands; ++band)
        removeMeter(band, ConsoleMessage::BandMeter);
}

void DynamicsModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    // Messages for the first processor are not delayed, so they can overtake band 3 messages that
    // arrived earlier.
    if (message.band() == SecondProcessorBand && m_queue->isActive())
        m_queue->storeConsoleMessage(message, route);
    else
        processConsoleMessage(message, route);
}

void DynamicsModule::processConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    const quint8 b = message.band();
    // Bands 0-2 are the first processor's, 3 the second's; nothing else exists here.
    if (b >= NumberOfBands)
        return;

    ConsoleMessage standard = message;
    switch (message.parameter()) {
    case ConsoleMessage::BlockOn:
        m_firstOn = message.boolValue();
        switchDynamics1Bypass();
        return;
    case ConsoleMessage::DynGain:
        standard.setValue(QVariant(dbToGain(message.floatValue(0.0f, MaximumGainDb))));
        break;
    case ConsoleMessage::DynRange:
        standard.setValue(QVariant(dbToGain(message.floatValue(MinimumRangeDb, 0.0f))));
        break;
    case ConsoleMessage::DynMode:
        if (b == SecondProcessorBand)
            m_secondMode = message.value().toInt();
        else
            m_firstMode = message.value().toInt();
        // The new mode must be stored before this call, which reads it from the members.
        switchDynamicsMode(b);
        return;
    case ConsoleMessage::DynThreshold:
        standard.setValue(QVariant(dbToGain(message.floatValue(MinimumThresholdDb, 0.0f))));
        break;
    case ConsoleMessage::DynLink:
        // Linking follows the stereo flag.
        return;
    case ConsoleMessage::DynKeyInput:
        setKeyRoute(route);
        return;
    case ConsoleMessage::DynListen:
        m_listen[b] = message.boolValue();
        if (b == SecondProcessorBand)
            switchDynamics2KeyListen();
        else
            switchDynamics1Bypass();
        return;
    case ConsoleMessage::DynOn:
        // For bands 0-2 the switch is not sent as such. It becomes part of the band state,
        // together with the block switch and the listen flags.
        if (b < SecondProcessorBand) {
            m_bandOn[b] = message.boolValue();
            switchDynamics1Bypass();
            return;
        }
        m_secondOn = message.boolValue();
        // The engine value is inverted, as in switchDynamics2KeyListen(): on is sent as false, off
        // as true.
        standard.setValue(QVariant(!m_secondOn));
        break;
    default:
        break;
    }
    processStandardMessage(standard, 2);
}

// The constructor sends the link and adds the meters, but the band setup and key route go out from
// here, so the owner has to call this after construction.
void DynamicsModule::initialise()
{
    setupMultiband();
    sendKeyRoute();
}

void DynamicsModule::setStereo(bool stereo)
{
    // Asks for the old stereo state, so it has to run before the base class takes the new one. A
    // repeated stereo setting replaces the right meter instead of subscribing it twice.
    if (isStereo())
        removeMeter(0, ConsoleMessage::RightMeter);
    MeteredModule::setStereo(stereo);
    if (stereo)
        addMeter(0, ConsoleMessage::RightMeter);
    sendDynamicsLink(stereo, false);
}

void DynamicsModule::setKeyRoute(EngineMessage::EngineHeader route)
{
    if (route == m_keyRoute)
        return;
    m_keyRoute = route;
    // A fader point keys from the EQ of that strip instead.
    if (m_keyRoute.module() == EngineMessage::Fader)
        m_keyRoute.setModule(EngineMessage::EQ);
    sendKeyRoute();
}

void DynamicsModule::setDynamicsKeyInput(EngineMessage::EngineHeader header)
{
    setKeyRoute(header);
}

void DynamicsModule::setSourceModuleRoute(const Kestrune::Engine::ModuleRoute& route)
{
    if (route == m_sourceRoute)
        return;
    m_sourceRoute = route;
    sendSourceRoute(EngineMessage::Dynamics, m_sourceRoute.left(), m_sourceRoute.right());
    // Without a key route of its own, the key follows the source's left leg, so a new source has
    // to be sent as key too.
    sendKeyRoute();
}

void DynamicsModule::sendBandState(quint8 band, int state)
{
    sendToBothLegs(band, EngineMessage::Dynamics, EngineMessage::DynMonitorMode, state);
}

// Works out the first processor's band states afresh from the stored mode, switches and listen
// flags, so it can be called after a change to any of them. Outside the two band modes just band 0
// is sent.
void DynamicsModule::switchDynamics1Bypass()
{
    if (m_firstMode != MultibandMode && m_firstMode != ThirdBandMode) {
        sendBandState(0, m_firstOn ? BandWorking : BandOff);
        return;
    }
    // True while no band listens. The flag of band 3 counts as well, so listening there also takes
    // the first processor's bands out of their normal state.
    bool quiet = true;
    for (bool listen : m_listen)
        quiet = quiet && !listen;

    if (m_firstMode == ThirdBandMode) {
        // Bands 0 and 1 do not work in this mode, whatever their switches say. Band 2 follows the
        // block switch alone.
        sendBandState(0, quiet ? BandOff : BandNotListened);
        sendBandState(1, quiet ? BandOff : BandNotListened);
        sendBandState(2, m_firstOn ? BandWorking : BandOff);
        return;
    }
    // Example with the block and its three bands on: listening to band 1 sends 2, 0, 2 for bands
    // 0, 1, 2. Without listening it is 0, 0, 0, and with the block off 1, 1, 1. A listened band
    // that is switched off gets 1.
    for (quint8 k = 0; k < 3; ++k) {
        int state = BandNotListened;
        if (!m_firstOn)
            state = BandOff;
        else if (quiet || m_listen[k])
            state = m_bandOn[k] ? BandWorking : BandOff;
        sendBandState(k, state);
    }
}

void DynamicsModule::setupMultiband()
{
    const int bypassed = m_firstMode == SingleMode ? 1 : 0;
    sendToBothLegs(0, EngineMessage::Dynamics, EngineMessage::EqBandBypass, bypassed);
    sendToBothLegs(1, EngineMessage::Dynamics, EngineMessage::EqBandBypass, bypassed);
    if (m_firstMode == SingleMode) {
        sendBandState(1, BandNotListened);
        sendBandState(2, BandNotListened);
    } else if (m_firstMode == ThirdBandMode) {
        // These replace the switches received from the console. A later change to multiband starts
        // from them until new DynOn messages arrive.
        m_bandOn[0] = false;
        m_bandOn[1] = false;
        m_bandOn[2] = true;
        sendBandState(1, BandOff);
        sendBandState(0, BandOff);
    }
}

void DynamicsModule::switchDynamicsMode(int band)
{
    if (band != SecondProcessorBand) {
        // The old mode is already overwritten, so it is unknown which of the three band meters
        // were subscribed. Removing them all leaves no leftover before the new set is added.
        for (int k = 0; k < 3; ++k)
            removeMeter(k, ConsoleMessage::BandMeter);
        setupMultiband();
        addDynamicsMeters(0);
        return;
    }
    // The engine must not get the second processor's parameters while it switches.
    m_queue->activate();
    // The meter is taken out and added again around the switch because its measuring point depends
    // on m_secondMode, which already holds the new mode.
    removeMeter(SecondProcessorBand, ConsoleMessage::BandMeter);
    sendDynamicsKeySelect();
    sendToBothLegs(SecondProcessorBand, EngineMessage::Dynamics, EngineMessage::DynMode, m_secondMode);
    addMeter(SecondProcessorBand, ConsoleMessage::BandMeter);
}

void DynamicsModule::sendDynamicsKeySelect()
{
    sendToBothLegs(SecondProcessorBand, EngineMessage::Dynamics, EngineMessage::DynKeySelect, m_keyRoute != 0 ? 1 : 0);
}

void DynamicsModule::sendKeyRoute()
{
    sendDynamicsKeySelect();
    // Zero means that no key was chosen; the left leg of the strip's own source then serves as
    // key, with key select at 0.
    const EngineMessage::EngineHeader key = m_keyRoute != 0 ? m_keyRoute : m_sourceRoute.left();
    sendToBothLegs(1, EngineMessage::Dynamics, EngineMessage::InputSource, key);
}

void DynamicsModule::switchDynamics2KeyListen()
{
    sendToBothLegs(SecondProcessorBand, EngineMessage::Dynamics, EngineMessage::DynKeyListen,
                   int(m_listen[SecondProcessorBand]), false);
    if (m_listen[SecondProcessorBand]) {
        for (quint8 band = 0; band < NumberOfBands; ++band)
            sendBandState(band, BandOff);
        return;
    }
    // Listening has overwritten the states of the four bands with BandOff, so ending it rebuilds
    // them from the stored switches: band 3 here, the others in switchDynamics1Bypass().
    sendBandState(SecondProcessorBand, int(!m_secondOn));
    switchDynamics1Bypass();
}

void DynamicsModule::sendDynamicsLink(bool linked, bool notOverridable)
{
    const quint16 c = engineChannelNumber();
    const quint16 right = quint16(c + 1);
    EngineMessage message = messageFor(0, EngineMessage::Dynamics, EngineMessage::DynLink, !notOverridable);
    // Each leg is told its partner's channel, or its own when unlinked. For channel 10, linking
    // sends 11 to 10 and 10 to 11; unlinking sends 10 to 10 and 11 to 11.
    message.setValue(int(linked ? right : c));
    sendMessage(message);
    message.setChannel(right);
    message.setValue(int(linked ? c : right));
    sendMessage(message);
}

ConsoleMessage DynamicsModule::meterKey(int band, ConsoleMessage::Parameter parameter) const
{
    // Adding and removing both build the key here, so the two agree on a meter's identity.
    return ConsoleMessage(ConsoleMessage::ChannelMessage, consoleChannelNumber(), ConsoleMessage::DynamicsModule,
                          quint8(band), parameter, QVariant(0));
}

void DynamicsModule::addMeter(int band, ConsoleMessage::Parameter parameter)
{
    if (m_centreLeg)
        return;
    const quint16 c = engineChannelNumber();
    const quint16 channel = parameter == ConsoleMessage::RightMeter ? quint16(c + 1) : c;
    quint8 point = LevelMeterPoint;
    if (parameter == ConsoleMessage::BandMeter) {
        // Mode 0 or 3 of the second processor reads its meter at point 208, the other modes at
        // 209. The first processor's bands stay at 208.
        const bool keyedMode = m_secondMode != 0 && m_secondMode != 3;
        point = band == SecondProcessorBand && keyedMode ? KeyedBandMeterPoint : BandMeterPoint;
    }
    subscribeMeter(meterKey(band, parameter),
                   EngineMessage::makeHeader(channel, quint16(band), EngineMessage::Dynamics, point));
}

void DynamicsModule::removeMeter(int band, ConsoleMessage::Parameter parameter)
{
    if (m_centreLeg)
        return;
    unsubscribeMeter(meterKey(band, parameter));
}

void DynamicsModule::addDynamicsMeters(int processor)
{
    if (processor == 1) {
        addMeter(SecondProcessorBand, ConsoleMessage::BandMeter);
        return;
    }
    // Meters the bands the mode uses: band 2 in third-band mode, 0 to 2 in multiband, and band 0
    // otherwise.
    if (m_firstMode == ThirdBandMode) {
        addMeter(2, ConsoleMessage::BandMeter);
    } else if (m_firstMode == MultibandMode) {
        for (int band = 0; band < 3; ++band)
            addMeter(band, ConsoleMessage::BandMeter);
    } else {
        addMeter(0, ConsoleMessage::BandMeter);
    }
}

} // namespace EMS
