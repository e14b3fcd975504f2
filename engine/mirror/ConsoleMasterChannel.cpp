/*
 * Splits what the console says to the master between its two legs and keeps its sends in step.
 * Settings common to the whole master go to both legs, left and right sources and signals to the
 * pair, and centre ones to the centre leg under their left names. Solo switches go to the solo
 * sends and the audio mode is handled here. In the other direction, messages from the solo sends
 * get their engine channel in sendToEngineChannel.
 */
#include "engine/mirror/ConsoleMasterChannel.h"

#include "engine/mirror/IBusSend.h"
#include "engine/mirror/ISoloBusMaster.h"
#include "engine/mirror/MasterChannelWrapper.h"
#include "engine/mirror/SoloBusSend.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/IEngineMessageSender.h"

namespace Kestrune {
namespace Engine {

using EMS::ConsoleMessage;
using EMS::EngineMessage;

namespace {

// Legs disposed of by the engine thread's event loop.
std::shared_ptr<MasterChannelWrapper> makeLeg(MasterChannelWrapper* leg)
{
    // The deleter only schedules the deletion, so a leg that is still handling a call when its
    // last reference goes is not destroyed in the middle of it.
    return std::shared_ptr<MasterChannelWrapper>(leg, [](MasterChannelWrapper* wrapper) { wrapper->deleteLater(); });
}

} // namespace

// The centre takes the numbers after the left-right pair: engine channel 40 and bus 20 put it at
// 42 and 22. The legs are given m_sender, not the parameter, which has been moved from by then.
ConsoleMasterChannel::ConsoleMasterChannel(std::shared_ptr<IEngineMessageSender> sender, EMS::IMeterList* meters,
                                           quint16 number, quint16 consoleBusIndex, quint16 engineChannel,
                                           quint16 busNumber)
    : m_sender(std::move(sender))
    , m_number(number)
    , m_consoleBusIndex(consoleBusIndex)
    , m_leftRight(makeLeg(new MasterChannelWrapper(meters, number, engineChannel, busNumber, false, m_sender)))
    , m_centre(makeLeg(new MasterChannelWrapper(meters, number, quint16(engineChannel + 2), quint16(busNumber + 2),
                                                true, m_sender)))
{
}

ConsoleMasterChannel::~ConsoleMasterChannel() = default;

std::shared_ptr<SoloBusSend> ConsoleMasterChannel::soloSend(int index) const
{
    // Null for an index outside 0 and 1, and also for a slot that createSoloNodes has not filled.
    return index >= 0 && index < NumberOfSoloBuses ? m_soloSends[std::size_t(index)] : nullptr;
}

EngineMessage::EngineHeader ConsoleMasterChannel::convertRoute(const ConsoleMessage& message) const
{
    // The centre leg knows its one channel as left, so the message is renamed on a copy before
    // that leg works out the route. Other messages get their route from the left-right leg, even
    // those that are later handed to both legs.
    if (message.parameter() == ConsoleMessage::CenterSource || message.parameter() == ConsoleMessage::CenterSignal) {
        ConsoleMessage copy = message;
        copy.setParameter(message.parameter() == ConsoleMessage::CenterSource ? ConsoleMessage::LeftSource
                                                                              : ConsoleMessage::LeftSignal);
        return m_centre->convertRoute(copy);
    }
    return m_leftRight->convertRoute(message);
}

void ConsoleMasterChannel::initialise()
{
    m_leftRight->initialize();
    m_centre->initialize();
    initializeSoloSends();
}

void ConsoleMasterChannel::initializeSoloSends()
{
    for (const auto& send : m_soloSends) {
        // A slot is empty before createSoloNodes has run, or when the solo bus for it was null.
        if (send)
            send->initialize();
    }
}

void ConsoleMasterChannel::createBusNodes(const std::vector<IBusMaster*>&)
{
    // The master sends to no bus.
}

void ConsoleMasterChannel::createSoloNodes(const std::vector<ISoloBusMaster*>& soloBuses)
{
    // Any count but two creates no sends at all, so the loop can index the list by slot.
    if (soloBuses.size() != NumberOfSoloBuses)
        return;
    for (int i = 0; i < NumberOfSoloBuses; ++i) {
        if (!soloBuses[std::size_t(i)])
            continue;
        m_soloSends[std::size_t(i)] = std::make_shared<SoloBusSend>(this, this, soloBuses[std::size_t(i)]);
        // The solo bus gets a weak pointer; m_soloSends holds the reference that keeps the send
        // alive.
        soloBuses[std::size_t(i)]->registerSend(std::weak_ptr<ISoloBusSend>(m_soloSends[std::size_t(i)]));
    }
}

void ConsoleMasterChannel::toBothLegs(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    m_leftRight->receiveConsoleMessage(message, route);
    m_centre->receiveConsoleMessage(message, route);
}

void ConsoleMasterChannel::toCentreAs(const ConsoleMessage& message, quint8 parameter,
                                      EngineMessage::EngineHeader route)
{
    // Only the parameter is changed; module, value and route reach the centre leg as they came.
    ConsoleMessage copy = message;
    copy.setParameter(parameter);
    m_centre->receiveConsoleMessage(copy, route);
}

void ConsoleMasterChannel::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    const quint8 parameter = message.parameter();
    switch (message.module()) {
    case ConsoleMessage::ConfigurationModule:
        handleChannelConfigMessage(message, route);
        return;
    case ConsoleMessage::InputModule:
    case ConsoleMessage::EqModule:
    case ConsoleMessage::InsertModule:
    case ConsoleMessage::OutputModule:
        // Sources and signals are chosen for a single side, so each goes to the leg that has that
        // side. The other settings of these modules go to both legs, which keeps left, right and
        // centre alike.
        switch (parameter) {
        case ConsoleMessage::LeftSource:
        case ConsoleMessage::RightSource:
        case ConsoleMessage::LeftSignal:
        case ConsoleMessage::RightSignal:
            m_leftRight->receiveConsoleMessage(message, route);
            return;
        case ConsoleMessage::CenterSource:
            toCentreAs(message, ConsoleMessage::LeftSource, route);
            return;
        case ConsoleMessage::CenterSignal:
            toCentreAs(message, ConsoleMessage::LeftSignal, route);
            return;
        default:
            toBothLegs(message, route);
            return;
        }
    case ConsoleMessage::FaderModule:
        // The solo switches end here and never reach the legs, even when the slot is empty.
        // FaderSolo1 drives slot 0 and FaderSolo2 slot 1.
        if (parameter == ConsoleMessage::FaderSolo1 || parameter == ConsoleMessage::FaderSolo2) {
            const auto& send = m_soloSends[parameter == ConsoleMessage::FaderSolo1 ? 0 : 1];
            if (send)
                send->setEnabled(message.boolValue());
            return;
        }
        toBothLegs(message, route);
        return;
    default:
        toBothLegs(message, route);
        return;
    }
}

void ConsoleMasterChannel::handleChannelConfigMessage(const ConsoleMessage& message,
                                                      EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::ConfigurationDynEqOrder:
        toBothLegs(message, route);
        return;
    case ConsoleMessage::ConfigurationStereo: {
        // A repeat of the current mode is dropped, which spares the legs and all sends a needless
        // update.
        const int v = message.value().toInt();
        if (v == int(m_mode))
            return;
        // The mode is stored and the pair switched before the sends are told, because a send that
        // asks the master for its mode during the update must get the new one.
        m_mode = AudioMode(v);
        // Every mode but mono makes the left-right pair stereo; the centre stays mono.
        ConsoleMessage stereo = message;
        // Only zero stays 0. A change from one mode with several legs to another therefore sends 1
        // to the pair again, while the sends still learn of the new mode.
        stereo.setValue(QVariant(v != 0 ? 1 : 0));
        m_leftRight->receiveConsoleMessage(stereo, route);
        informBusMasterChanged();
        initializeSoloSends();
        return;
    }
    default:
        // The master never changes its type and has no post-fade insert.
        return;
    }
}

quint16 ConsoleMasterChannel::busNumber(BusLeg leg) const
{
    switch (leg) {
    case BusLeg::LeftLeg:
    case BusLeg::RightLeg: return m_leftRight->busNumber(leg);
    // The centre leg is a strip with one side, so its bus is found under its own left leg.
    case BusLeg::CentreLeg: return m_centre->busNumber(BusLeg::LeftLeg);
    }
    // Reached only by a value that is none of the three legs.
    return NoBus;
}

void ConsoleMasterChannel::registerSend(const std::weak_ptr<IBusSend>& send)
{
    m_sends.push_back(send);
}

void ConsoleMasterChannel::sendToEngineChannel(EngineChannelType which, EngineMessage message)
{
    // The message is captured by reference and its channel overwritten for each send, so one copy
    // serves both sides in turn. Without a sender nothing goes out.
    const auto sendOn = [this, &message](quint16 channel) {
        message.setChannel(channel);
        if (m_sender)
            m_sender->sendMessage(message);
    };
    const quint16 e = m_leftRight->leftEngineChannelNumber();
    switch (which) {
    case EngineChannelType::LeftChannel: sendOn(e); break;
    case EngineChannelType::RightChannel: sendOn(quint16(e + 1)); break;
    // Unlike a strip, the master has a centre, with an engine channel taken from its own leg.
    case EngineChannelType::CentreChannel: sendOn(m_centre->leftEngineChannelNumber()); break;
    case EngineChannelType::LeftAndRightChannels:
        sendOn(e);
        sendOn(quint16(e + 1));
        break;
    }
}

void ConsoleMasterChannel::informBusMasterChanged()
{
    for (const auto& send : m_sends) {
        // The lock keeps the send alive for the length of the call; a send that is already gone is
        // passed over.
        if (const auto live = send.lock())
            live->onBusMasterChanged();
    }
}

} // namespace Engine
} // namespace Kestrune
