/*
 * Feeds a strip's direct outputs from a tap of the fader stage and keeps their level in step with
 * the console. Trim, switch, pan and tap position are stored, then pushed to the receivers listed
 * for each leg: level changes go out through sendGains, tap changes through updateOutputReceivers.
 * Both walk the right list just for a stereo strip. The meters do not depend on the receivers and
 * last from constructor to destructor.
 */
#include "engine/mirror/OutputModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

using Kestrune::Engine::ChannelType;

OutputModule::OutputModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                           bool centreLeg, bool stereo, quint16 engineChannel, quint16 consoleChannel,
                           ChannelType channelType, QObject* parent)
    : MeteredModule(std::move(sender), meterList, stereo, engineChannel, consoleChannel, parent)
    , m_centreLeg(centreLeg)
    , m_channelType(channelType)
{
    // During construction the virtual addMeter resolves to this class's version, so an override in
    // a subclass would not run here.
    if (m_centreLeg) {
        addMeter(0, ConsoleMessage::OutputCenterMeter);
    } else {
        addMeter(0, ConsoleMessage::OutputLeftMeter);
        addMeter(0, ConsoleMessage::OutputRightMeter);
    }
}

OutputModule::~OutputModule()
{
    // m_centreLeg has no setter, so this branch drops the same meters that the constructor added.
    if (m_centreLeg) {
        removeMeter(0, ConsoleMessage::OutputCenterMeter);
    } else {
        removeMeter(0, ConsoleMessage::OutputLeftMeter);
        removeMeter(0, ConsoleMessage::OutputRightMeter);
    }
}

void OutputModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::OutputGain:
        // A solo bus's output trim is its level, which goes all the way down.
        m_trim = m_channelType == ChannelType::SoloBus ? message.floatValue(MinimumDb, MaximumTrimDb)
                                                       : message.floatValue(MinimumTrimDb, MaximumTrimDb);
        sendGains();
        break;
    case ConsoleMessage::OutputOn:
        m_outputOn = message.boolValue();
        sendGains();
        break;
    case ConsoleMessage::LeftSignal:
        addOutput(0, route);
        break;
    case ConsoleMessage::RightSignal:
        addOutput(1, route);
        break;
    case ConsoleMessage::ClearSignal:
        removeOutput(route);
        break;
    case ConsoleMessage::OutputPrePost:
        m_position = message.intValue(0, MaximumPosition);
        updateOutputReceivers();
        break;
    default:
        break;
    }
}

// The position is stored for a mono strip too, but its gains do not depend on it, so nothing is
// sent.
void OutputModule::setPanPosition(float position)
{
    m_panPosition = position;
    if (isStereo())
        sendGains();
}

void OutputModule::setPostFadeInsert(bool on)
{
    // The insert moves the post-fade signal to c+1, which is the right leg of a stereo strip, so
    // it cannot be turned on there. Turning it off is accepted in either mode.
    if (on && isStereo())
        return;
    m_postFadeInsert = on;
    updateOutputReceivers();
}

void OutputModule::addOutput(int leg, EngineMessage::EngineHeader header)
{
    QList<EngineMessage::EngineHeader>& receivers = leg == 0 ? m_leftReceivers : m_rightReceivers;
    // A receiver that is already listed is not added twice, but its gain is still sent again.
    if (!receivers.contains(header))
        receivers.append(header);
    sendGain(leg, header);
}

// Searches the right list when the left one has no match. It sends nothing to the engine; the
// receiver just drops out of later gain and feed updates.
void OutputModule::removeOutput(EngineMessage::EngineHeader header)
{
    if (!m_leftReceivers.removeOne(header))
        m_rightReceivers.removeOne(header);
}

void OutputModule::sendGain(int leg, EngineMessage::EngineHeader header)
{
    // Only physical ports have an output trim.
    if (header.module() != EngineMessage::IOmodule)
        return;
    // Switching off sends a gain of 0 and leaves m_trim alone, so switching on again restores the
    // level.
    float gain = m_outputOn ? dbToGain(m_trim) : 0.0f;
    // Pan is applied for stereo inputs alone; other strips send the same trim to both legs.
    if (isStereo() && m_channelType == ChannelType::Input)
        gain *= leg == 0 ? leftPanGain(m_panPosition) : rightPanGain(m_panPosition);
    EngineMessage message(header.channel(), header.band(), header.module(), EngineMessage::InputTrim, true);
    message.setValue(gain);
    sendMessage(message);
}

void OutputModule::sendGains()
{
    for (EngineMessage::EngineHeader receiver : m_leftReceivers)
        sendGain(0, receiver);
    if (isStereo()) {
        for (EngineMessage::EngineHeader receiver : m_rightReceivers)
            sendGain(1, receiver);
    }
}

// Position 0, like any value other than 1 and 2, means post-fade.
quint8 OutputModule::getEnginePrePost() const
{
    switch (m_position) {
    case 1: return PreFadeTap;
    case 2: return PreMuteTap;
    default: return PostFadeTap;
    }
}

// Points each listed receiver at the current tap. With engine channel 12, a mono strip feeds from
// 12, or from 13 when the insert is on and the tap is post-fade; a stereo strip feeds its left
// list from 12 and its right list from 13.
void OutputModule::updateOutputReceivers()
{
    const quint8 point = getEnginePrePost();
    const quint16 c = engineChannelNumber();
    // After a mono strip's post-fade insert the post-fade signal runs on c+1.
    const quint16 left = m_postFadeInsert && !isStereo() && point == PostFadeTap ? quint16(c + 1) : c;
    const auto feed = [point](quint16 channel) {
        return EngineMessage::makeHeader(channel, 0, EngineMessage::Fader, point);
    };
    for (EngineMessage::EngineHeader receiver : m_leftReceivers)
        sendFeed(receiver, feed(left));
    if (isStereo()) {
        for (EngineMessage::EngineHeader receiver : m_rightReceivers)
            sendFeed(receiver, feed(quint16(left + 1)));
    }
}

void OutputModule::sendFeed(EngineMessage::EngineHeader receiver, EngineMessage::EngineHeader feed)
{
    EngineMessage message(receiver.channel(), receiver.band(), receiver.module(), EngineMessage::InputSource, true);
    message.setValue(feed);
    sendMessage(message);
}

// Subscribing and unsubscribing both build their key here, so a meter is found again only if type,
// console channel and parameter are unchanged.
ConsoleMessage OutputModule::meterKey(ConsoleMessage::Parameter parameter) const
{
    return ConsoleMessage(ConsoleMessage::channelTypeToMessageType(m_channelType), consoleChannelNumber(),
                          ConsoleMessage::OutputModule, 0, parameter, QVariant(0));
}

// The band is ignored. Centre and left meters read channel c, the right one c+1, and they stay on
// the post-fade tap whatever position feeds the outputs.
void OutputModule::addMeter(int, ConsoleMessage::Parameter parameter)
{
    const quint16 c = engineChannelNumber();
    const quint16 channel = parameter == ConsoleMessage::OutputRightMeter ? quint16(c + 1) : c;
    subscribeMeter(meterKey(parameter), EngineMessage::makeHeader(channel, 0, EngineMessage::Fader, PostFadeTap));
}

void OutputModule::removeMeter(int, ConsoleMessage::Parameter parameter)
{
    unsubscribeMeter(meterKey(parameter));
}

} // namespace EMS
