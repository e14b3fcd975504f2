/*
 * Turns console messages and setter calls for an insert into engine route and trim messages. The
 * route, switch and mode setters return when nothing changes; otherwise they store the new value
 * first and then resend what depends on it, because the send methods read the stored state.
 * outputRoute() picks return or source, and sendReturnRoute() wires that pick straight to the
 * target or, for the post-fade insert, through the faders of two channels. The automixer route is
 * cached, so it has to be updated before sendReturnRoute() reads it.
 */
#include "engine/mirror/InsertModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

using Kestrune::Engine::AutomixerDevice;
using Kestrune::Engine::ModuleRoute;
using Kestrune::Engine::PostInsertMode;

namespace {

// Works on a copy, so a stored route can serve as a receiver with one parameter and as a source
// with another while the stored header stays as it is.
EngineMessage::EngineHeader withParameter(EngineMessage::EngineHeader header, quint8 parameter)
{
    header.setParameter(parameter);
    return header;
}

} // namespace

// Sends nothing in its own body, and the route setters return early on an equal route, so it takes
// a call such as sendReturnRoute() to bring the routes given here to the engine.
InsertModule::InsertModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo,
                           quint16 engineChannel, quint16 consoleChannel, Kestrune::Engine::ChannelType channelType,
                           const ModuleRoute& sourceRoute, const ModuleRoute& targetRoute, IMeterList* meterList,
                           QObject* parent)
    : EmsModule(std::move(sender), stereo, engineChannel, parent)
    , m_meterList(meterList)
    , m_channelType(channelType)
    , m_consoleChannel(consoleChannel)
    , m_sourceRoute(sourceRoute)
    , m_targetRoute(targetRoute)
{
}

InsertModule::~InsertModule() = default;

void InsertModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    switch (message.parameter()) {
    case ConsoleMessage::LeftSource:
        setLeftReturnRouteTo(route);
        break;
    case ConsoleMessage::RightSource:
        setRightReturnRouteTo(route);
        break;
    case ReturnTrim:
        m_returnTrim = message.floatValue(-MaximumTrimDb, MaximumTrimDb);
        sendReturnTrim();
        break;
    case SendTrim:
        m_sendTrim = message.floatValue(-MaximumTrimDb, MaximumTrimDb);
        sendOutputTrims();
        break;
    case ConsoleMessage::LeftSignal:
        // Only notes the destination; sendOutputTrims() and updateSendReceivers() walk these lists
        // later.
        m_leftSends.append(route);
        break;
    case ConsoleMessage::RightSignal:
        m_rightSends.append(route);
        break;
    case ConsoleMessage::ClearSignal:
        clearOutputRoute(route);
        break;
    case InsertOn:
        setInsertOnTo(message.boolValue());
        break;
    default:
        break;
    }
}

void InsertModule::setStereo(bool stereo)
{
    // The base goes first, because sendReturnRoute() asks isStereo() what to do with the right
    // leg.
    EmsModule::setStereo(stereo);
    sendReturnRoute();
}

void InsertModule::sendReturnRoute()
{
    const ModuleRoute feed = outputRoute();
    if (m_postInsertMode != PostInsertMode::On) {
        sendRouteMessage(m_targetRoute.left(), feed.left());
        // A mono strip writes 0 to the right target, which releases a feed left over from stereo.
        sendRouteMessage(m_targetRoute.right(), isStereo() ? feed.right() : EngineMessage::EngineHeader(0));
        return;
    }

    // The post-fade insert carries the strip up to the fader on c and on from c+1.
    const quint16 c = engineChannelNumber();
    const quint16 right = quint16(c + 1);
    const auto faderInput = [](quint16 channel) {
        return EngineMessage::makeHeader(channel, 0, EngineMessage::Fader, EngineMessage::InputSource);
    };
    const EngineMessage::EngineHeader faderOutput = EngineMessage::makeHeader(c, 0, EngineMessage::Fader, PostFadeTap);
    // With c = 10 the feed enters fader 10, and what leaves fader 10 enters fader 11. The target
    // route gets no message in this mode, and only the left leg of the feed is used.
    sendRouteMessage(faderInput(c), feed.left());
    if (m_automixerRoute != 0) {
        // The automixer sits between the two faders: it takes the output of the first and feeds
        // the input of the second.
        sendRouteMessage(withParameter(m_automixerRoute, EngineMessage::InputSource), faderOutput);
        sendRouteMessage(faderInput(right), withParameter(m_automixerRoute, PostFadeTap));
    } else {
        sendRouteMessage(faderInput(right), faderOutput);
    }
}

void InsertModule::setLeftReturnRouteTo(EngineMessage::EngineHeader header)
{
    // Passing the header through ModuleRoute clears its sequence, as in the stored route; without
    // this the same route with another sequence would count as a change.
    if (ModuleRoute(header, 0).left() == m_returnRoute.left())
        return;
    m_returnRoute.setLeftRoute(header);
    sendReturnRoute();
    sendReturnTrim();
    // With the insert off outputRoute() is the source, so a new return changes nothing for
    // listeners.
    if (m_insertOn)
        emit outputRouteChanged();
}

void InsertModule::setRightReturnRouteTo(EngineMessage::EngineHeader header)
{
    if (ModuleRoute(0, header).right() == m_returnRoute.right())
        return;
    m_returnRoute.setRightRoute(header);
    sendReturnRoute();
    sendReturnTrim();
    if (m_insertOn)
        emit outputRouteChanged();
}

void InsertModule::setInsertOnTo(bool on)
{
    if (on == m_insertOn)
        return;
    m_insertOn = on;
    sendReturnRoute();
    emit outputRouteChanged();
}

void InsertModule::sendReturnTrim()
{
    sendReturnTrim(m_returnRoute.left());
    if (m_returnRoute.rightRouted())
        sendReturnTrim(m_returnRoute.right());
}

void InsertModule::sendReturnTrim(EngineMessage::EngineHeader header)
{
    // The return comes out of a port, hence the output trim; a send enters a port and uses its
    // input trim.
    sendTrimTo(header, EngineMessage::OutputTrim, m_returnTrim);
}

void InsertModule::sendOutputTrims()
{
    for (EngineMessage::EngineHeader destination : m_leftSends)
        sendOutputTrim(destination);
    if (isStereo()) {
        for (EngineMessage::EngineHeader destination : m_rightSends)
            sendOutputTrim(destination);
    }
}

void InsertModule::sendOutputTrim(EngineMessage::EngineHeader header)
{
    sendTrimTo(header, EngineMessage::InputTrim, m_sendTrim);
}

void InsertModule::sendTrimTo(EngineMessage::EngineHeader header, quint8 parameter, float db)
{
    // Only physical ports have a trim of their own.
    if (header.module() != EngineMessage::IOmodule)
        return;
    EngineMessage message(header.channel(), header.band(), header.module(), parameter, true);
    message.setValue(dbToGain(db));
    sendMessage(message);
}

void InsertModule::clearOutputRoute(EngineMessage::EngineHeader header)
{
    // removeAll also drops duplicates, so a destination that was added twice is gone after one
    // clear.
    m_leftSends.removeAll(header);
    m_rightSends.removeAll(header);
}

void InsertModule::updateSendReceivers()
{
    for (EngineMessage::EngineHeader destination : m_leftSends)
        updateSendReceiver(destination, m_sourceRoute.left());
    if (isStereo()) {
        for (EngineMessage::EngineHeader destination : m_rightSends)
            updateSendReceiver(destination, m_sourceRoute.right());
    }
}

void InsertModule::updateSendReceiver(EngineMessage::EngineHeader receiver, EngineMessage::EngineHeader source)
{
    sendRouteMessage(withParameter(receiver, EngineMessage::InputSource), source);
}

void InsertModule::setSourceModuleRoute(const ModuleRoute& route)
{
    if (route == m_sourceRoute)
        return;
    m_sourceRoute = route;
    sendReturnRoute();
    // The sends take the source whether the insert is on or off, so they follow it here too.
    updateSendReceivers();
}

void InsertModule::setTargetModuleRoute(const ModuleRoute& route)
{
    if (route == m_targetRoute)
        return;
    // The old target is released while m_targetRoute still holds it; after the assignment its
    // address is lost and it would keep its feed.
    if (m_targetRoute.leftRouted())
        sendRouteMessage(m_targetRoute.left(), 0);
    if (m_targetRoute.rightRouted())
        sendRouteMessage(m_targetRoute.right(), 0);
    m_targetRoute = route;
    sendReturnRoute();
}

void InsertModule::setPostFadeInsertMode(PostInsertMode mode, AutomixerDevice device)
{
    if (mode == m_postInsertMode && device == m_automixerDevice)
        return;
    m_postInsertMode = mode;
    m_automixerDevice = device;
    // Needs the mode and device just stored, and has to run before sendReturnRoute(), which reads
    // the cached route.
    updateAutomixerRoute();
    sendReturnRoute();
}

EngineMessage::EngineHeader InsertModule::computeAutomixerRoute() const
{
    if (m_postInsertMode != PostInsertMode::On || m_automixerDevice == AutomixerDevice::None)
        return 0;
    const quint16 band = m_automixerDevice == AutomixerDevice::Exo1 ? AutomixerBandExo1 : AutomixerBandExo2;
    return EngineMessage::makeHeader(m_consoleChannel, band, EngineMessage::IOmodule, PostFadeTap);
}

// Releases the input of the old automixer but only caches the new route; the caller has to run
// sendReturnRoute() to wire it.
void InsertModule::updateAutomixerRoute()
{
    const EngineMessage::EngineHeader route = computeAutomixerRoute();
    if (route == m_automixerRoute)
        return;
    if (m_automixerRoute != 0)
        sendRouteMessage(withParameter(m_automixerRoute, EngineMessage::InputSource), 0);
    m_automixerRoute = route;
}

} // namespace EMS
