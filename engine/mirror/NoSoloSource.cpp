/*
 * Mixes up to three console sources, left, centre and right, into a stereo pair through matrix
 * nodes. initialize() sets the input trims; each new source route is then stored and sent, and the
 * modes and gains of the nodes are worked out again from the stored routes. Messages go out
 * through send(), which drops them when there is no sender.
 */
#include "engine/mirror/NoSoloSource.h"

#include "engine/mirror/AudioMode.h"
#include "engine/mirror/EmsModule.h"
#include "engine/mirror/MixMatrix.h"
#include "engine/protocol/IEngineMessageSender.h"

namespace Kestrune {
namespace Engine {

using EMS::ConsoleMessage;
using EMS::EngineMessage;

namespace {

// The values index m_sources and match the order in which the constructor fills it.
enum SourceIndex { Left = 0, Centre = 1, Right = 2 };

} // namespace

NoSoloSource::NoSoloSource(std::shared_ptr<IEngineMessageSender> sender)
    : m_sender(std::move(sender))
    , m_sources{ { { LeftMatrixChannel, 0 }, { CentreMatrixChannel, 0 }, { RightMatrixChannel, 0 } } }
{
}

EngineMessage::EngineHeader NoSoloSource::leftInputRoute() const
{
    return EngineMessage::makeHeader(LeftMatrixChannel, 0, EngineMessage::Matrix, EngineMessage::InputSource);
}

EngineMessage::EngineHeader NoSoloSource::centerInputRoute() const
{
    return EngineMessage::makeHeader(CentreMatrixChannel, 0, EngineMessage::Matrix, EngineMessage::InputSource);
}

EngineMessage::EngineHeader NoSoloSource::rightInputRoute() const
{
    return EngineMessage::makeHeader(RightMatrixChannel, 0, EngineMessage::Matrix, EngineMessage::InputSource);
}

ModuleRoute NoSoloSource::outputRoute() const
{
    return ModuleRoute(EngineMessage::makeHeader(LeftResult, 0, EngineMessage::MatResult, EMS::EmsModule::PostFadeTap),
                       EngineMessage::makeHeader(RightResult, 0, EngineMessage::MatResult, EMS::EmsModule::PostFadeTap));
}

void NoSoloSource::initialize()
{
    for (const Source& source : m_sources) {
        EngineMessage message(source.matrixChannel, 0, EngineMessage::Matrix, EngineMessage::InputTrim, true);
        message.setValue(EMS::EmsModule::dbToGain(0.0f));
        send(message);
    }
}

void NoSoloSource::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route)
{
    int index;
    switch (message.parameter()) {
    case ConsoleMessage::LeftSource: index = Left; break;
    case ConsoleMessage::RightSource: index = Right; break;
    case ConsoleMessage::CenterSource: index = Centre; break;
    default: return;
    }
    Source& source = m_sources[index];
    // The routes start at 0, so clearing a source that was never routed sends nothing.
    if (source.route == route)
        return;
    source.route = route;

    EngineMessage routeMessage(source.matrixChannel, 0, EngineMessage::Matrix, EngineMessage::InputSource, true);
    routeMessage.setValue(route);
    send(routeMessage);
    // All nodes are sent again, since one route can change the format and with it the gains of the
    // others: adding a centre to left and right takes left-to-left from 1.0 to 0.4467.
    sendNoSoloNodeModesAndGains();
}

void NoSoloSource::sendNoSoloNodeModesAndGains()
{
    // Left alone counts as Mono and reaches both results with 0.7079.
    const AudioMode mode = m_sources[Centre].route != 0 ? AudioMode::LeftCentreRight
        : m_sources[Right].route != 0                   ? AudioMode::Stereo
                                                         : AudioMode::Mono;
    // Leg within the source format, advanced only for a routed source; with all three routed it
    // runs 0, 1, 2 for left, centre, right.
    quint8 i = 0;
    for (int index : { Left, Centre, Right }) {
        const Source& source = m_sources[index];
        const bool routed = source.route != 0;
        for (quint16 result : { LeftResult, RightResult }) {
            // The result number goes in the band field, so channel and band together name one
            // node.
            EngineMessage nodeMode(source.matrixChannel, result, EngineMessage::Matrix, EngineMessage::NodeMode, true);
            nodeMode.setValue(routed ? 0 : NodeOff);
            send(nodeMode);
        }
        // The nodes of an unrouted source were switched off above, so no gains are sent for them.
        if (!routed)
            continue;
        quint8 leg = 0;
        for (quint16 result : { LeftResult, RightResult }) {
            EngineMessage nodeGain(source.matrixChannel, result, EngineMessage::Matrix, EngineMessage::NodeGain, true);
            nodeGain.setValue(EMS::MixMatrix::defaultNodeGain(mode, i, AudioMode::Stereo, leg++));
            send(nodeGain);
        }
        ++i;
    }
}

void NoSoloSource::send(EngineMessage message)
{
    if (m_sender)
        m_sender->sendMessage(message);
}

} // namespace Engine
} // namespace Kestrune
