/*
 * Common base of the strip's modules: converts levels and pan positions, translates console
 * messages into engine messages and sends them. A console message passes through
 * processStandardMessage, createEngineMessage and sendEngineMessages, and ends in sendMessage,
 * where the sender is checked. Routes take a shorter way, through sendSourceRoute or
 * sendRouteMessage, and are built as not overridable, unlike translated console messages.
 */
#include "engine/mirror/EmsModule.h"

#include "engine/protocol/IEngineMessageSender.h"

#include <QtDebug>

#include <algorithm>
#include <cmath>

namespace EMS {

namespace {

constexpr float Ln10 = 2.3025851f;
// Ln10 / 20, so dividing by it undoes the exponent in dbToGain.
constexpr float NepersPerDb = 0.115129255f;
constexpr float PanEdgeGain = 0.3f;

} // namespace

EmsModule::EmsModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo,
                     quint16 engineChannel, QObject* parent)
    : QObject(parent)
    , m_stereo(stereo)
    , m_engineChannelNumber(engineChannel)
    , m_sender(std::move(sender))
{
    // Tests the member because the parameter has already been moved from. A module without a
    // sender still works, but its messages are dropped.
    if (!m_sender)
        qWarning() << "NULL MESSAGE SENDER!!!";
}

EmsModule::~EmsModule() = default;

void EmsModule::setStereo(bool stereo)
{
    // Only stores the flag; nothing is sent to the engine.
    m_stereo = stereo;
}

void EmsModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader)
{
    // Writes to both c and c+1, whatever the stereo flag says.
    processStandardMessage(message, 2);
}

float EmsModule::dbToGain(float db)
{
    const float clamped = std::clamp(db, MinimumDb, MaximumDb);
    // Levels at or below SilenceDb become a true zero rather than a very small gain. Above it, -6
    // dB gives exp(-0.691), about 0.501.
    if (clamped <= SilenceDb)
        return 0.0f;
    return std::exp(clamped * Ln10 / 20.0f);
}

float EmsModule::gainToDb(float gain)
{
    // The logarithm of 0 is minus infinity, so silence is reported as MinimumDb. A gain of 0.5
    // gives -0.693 / 0.1151, about -6.02 dB. Negative gains have no logarithm and must not be
    // passed.
    if (gain == 0.0f)
        return MinimumDb;
    return std::log(gain) / NepersPerDb;
}

// Two straight lines that meet at the centre: position -1 gives CentrePanGain + 0.3, 0 gives
// CentrePanGain and 1 gives 0. rightPanGain is the mirror image. Positions are expected within -1
// to 1, as neither function clamps.
float EmsModule::leftPanGain(float position)
{
    if (position <= 0.0f)
        return CentrePanGain - PanEdgeGain * position;
    return CentrePanGain * (1.0f - position);
}

float EmsModule::rightPanGain(float position)
{
    if (position <= 0.0f)
        return CentrePanGain * (1.0f + position);
    return CentrePanGain + PanEdgeGain * position;
}

int EmsModule::panIndex(Kestrune::Engine::AudioMode mode, Kestrune::Engine::BusLeg leg)
{
    using namespace Kestrune::Engine;
    switch (mode) {
    case AudioMode::Stereo:
    case AudioMode::LeftRightPlusMono:
        // Stereo uses 1 for left and 2 for right, with the centre leg at 0; left-centre-right uses
        // 3, 4 and 5 in that order.
        return leg == BusLeg::CentreLeg ? 0 : leg == BusLeg::RightLeg ? 2 : 1;
    case AudioMode::LeftCentreRight:
        return leg == BusLeg::CentreLeg ? 4 : leg == BusLeg::RightLeg ? 5 : 3;
    default:
        return 0;
    }
}

int EmsModule::panIndex(int channelCount, int leg)
{
    switch (channelCount) {
    // Legs count from 0. Two channels give 1 and 2 and three give 3 to 5, matching the left,
    // centre and right indices of the overload above; four give 6 to 9.
    case 2: return leg + 1;
    case 3: return leg + 3;
    case 4: return leg + 6;
    case 5:
    case 6: return leg <= 2 ? leg + 6 : leg + 10;
    case 7:
    case 8: return leg <= 4 ? leg + 13 : leg + 10;
    default: return 0;
    }
}

EngineMessage::EngineModule EmsModule::consoleToEngineModule(ConsoleMessage::ChannelModule module)
{
    switch (module) {
    case ConsoleMessage::ConfigurationModule: return EngineMessage::System;
    case ConsoleMessage::InputModule:
    case ConsoleMessage::FilterModule:
    case ConsoleMessage::DelayModule:
    case ConsoleMessage::TubeModule: return EngineMessage::Input;
    case ConsoleMessage::EqModule: return EngineMessage::EQ;
    case ConsoleMessage::DynamicsModule: return EngineMessage::Dynamics;
    case ConsoleMessage::InsertModule: return EngineMessage::System;
    case ConsoleMessage::BusSendModule:
    case ConsoleMessage::PanModule: return EngineMessage::Bussing;
    case ConsoleMessage::FaderModule:
    case ConsoleMessage::OutputModule: return EngineMessage::Fader;
    }
    // Reached by module numbers not listed above, which pass through unchanged.
    return EngineMessage::EngineModule(quint8(module));
}

EngineMessage EmsModule::createEngineMessage(const ConsoleMessage& message) const
{
    // Effect messages have their own module numbering, so the channel module table is not applied
    // to them.
    const EngineMessage::EngineModule module = message.messageType() == ConsoleMessage::EffectMessage
        ? EngineMessage::FXcontrol
        : consoleToEngineModule(ConsoleMessage::ChannelModule(message.module()));
    EngineMessage engineMessage(m_engineChannelNumber, message.band(), module, message.parameter(), true);
    engineMessage.setValue(message.value());
    return engineMessage;
}

void EmsModule::processStandardMessage(const ConsoleMessage& message, int count)
{
    EngineMessage engineMessage = createEngineMessage(message);
    sendEngineMessages(engineMessage, count);
}

void EmsModule::sendEngineMessages(EngineMessage& message, int count)
{
    // Nothing is sent for a zero or negative count.
    if (count <= 0)
        return;
    // The caller's message is changed in the loop, so its channel is put back at the end. With
    // channel 10 and a count of 2 it goes to 10 and 11 and returns as 10.
    const quint16 first = message.header().channel();
    quint16 channel = first;
    for (int i = 0; i < count; ++i) {
        message.setChannel(channel);
        sendMessage(message);
        ++channel;
    }
    message.setChannel(first);
}

EngineMessage EmsModule::messageFor(quint16 band, EngineMessage::EngineModule module, quint8 parameter,
                                    bool overridable) const
{
    return EngineMessage(m_engineChannelNumber, band, module, parameter, overridable);
}

void EmsModule::sendSourceRoute(EngineMessage::EngineModule module, EngineMessage::EngineHeader left,
                                EngineMessage::EngineHeader right)
{
    EngineMessage message = messageFor(0, module, EngineMessage::InputSource, false);
    message.setValue(left);
    sendMessage(message);
    // The right leg is sent even for a mono module, so the caller must supply a usable right
    // source.
    message.setChannel(quint16(m_engineChannelNumber + 1));
    message.setValue(right);
    sendMessage(message);
}

void EmsModule::sendRouteMessage(EngineMessage::EngineHeader receiver, EngineMessage::EngineHeader source)
{
    // A zero header means there is no receiver to connect.
    if (receiver == 0)
        return;
    EngineMessage message(receiver.channel(), receiver.band(), receiver.module(), EngineMessage::InputSource, false);
    // The sequence is cleared so that the value holds the route alone; source is a copy, so the
    // caller's header keeps its own.
    source.setSequence(0);
    message.setValue(source);
    sendMessage(message);
}

void EmsModule::sendMessage(const EngineMessage& message)
{
    if (m_sender)
        m_sender->sendMessage(message);
}

void EmsModule::clearAllPendingMessages(quint16 channel, EngineMessage::EngineModule module)
{
    if (m_sender)
        m_sender->clearAllPendingMessages(channel, module);
}

} // namespace EMS
