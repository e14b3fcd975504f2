/*
 * Holds the strip's send nodes and passes strip-wide changes and console messages on to them.
 * createBusNodes fills the list, so until it has run the other calls find nothing to act on. A
 * console message picks one node by its band and becomes one setter call, while a change of
 * stereo, channel type or post-fade insert makes each node initialize again.
 */
#include "engine/mirror/BusSendModule.h"

#include "engine/mirror/BusSend.h"
#include "engine/mirror/EmsModule.h"
#include "engine/mirror/IBusMaster.h"

namespace EMS {

using Kestrune::Engine::BusSend;

namespace {

enum SendPosition { PostFadePosition = 0, PreFadePosition = 1, PreMutePosition = 2 };

} // namespace

BusSendModule::BusSendModule(QObject* parent)
    : QObject(parent)
{
}

BusSendModule::~BusSendModule() = default;

void BusSendModule::createBusNodes(Kestrune::Engine::IChannelEngineMessageSender* sender,
                                   Kestrune::Engine::IConsoleChannel* channel,
                                   const std::vector<Kestrune::Engine::IBusMaster*>& buses)
{
    for (Kestrune::Engine::IBusMaster* bus : buses) {
        // Null entries are passed over, and a strip that is itself a bus gets no send into itself.
        // The cast brings both pointers to the same base type before their addresses are compared.
        if (!bus || static_cast<Kestrune::Engine::IConsoleChannel*>(bus) == channel)
            continue;
        auto node = std::make_shared<BusSend>(sender, channel, bus);
        m_nodes.push_back(node);
        // The bus gets a weak pointer, so its list does not keep the node alive; the shared one in
        // m_nodes does.
        bus->registerSend(std::weak_ptr<Kestrune::Engine::IBusSend>(node));
    }
}

void BusSendModule::initialiseBusNodes()
{
    for (const auto& node : m_nodes)
        node->initialize();
}

void BusSendModule::onSetStereo()
{
    initialiseBusNodes();
}

void BusSendModule::onSetChannelType()
{
    initialiseBusNodes();
}

void BusSendModule::onSetPostFadeInsert()
{
    initialiseBusNodes();
}

void BusSendModule::resendAllBusNodes()
{
    initialiseBusNodes();
}

void BusSendModule::setLrmGain(float db)
{
    for (const auto& node : m_nodes)
        node->setLrmGain(db);
}

void BusSendModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader)
{
    // The first node whose console bus index equals the band is taken; a band that matches none
    // drops the message.
    BusSend* node = nullptr;
    for (const auto& candidate : m_nodes) {
        if (candidate->consoleBusIndex() == message.band()) {
            node = candidate.get();
            break;
        }
    }
    if (!node)
        return;

    switch (message.parameter()) {
    case ConsoleMessage::PanPosition:
        node->setPan(message.floatValue(-1.0f, 1.0f));
        break;
    case ConsoleMessage::SendGain:
        node->setGain(message.floatValue(EmsModule::MinimumDb, MaximumSendGainDb));
        break;
    case ConsoleMessage::SendOn:
        // The console says whether the send is on, the node whether it is muted, hence the
        // negation: true becomes setMute(false).
        node->setMute(!message.boolValue());
        break;
    case ConsoleMessage::SendMode:
        // A position outside 0 to 2 leaves the node's tap as it was.
        switch (message.value().toInt()) {
        case PostFadePosition: node->setPrePostMode(EngineMessage::PostFade); break;
        case PreFadePosition: node->setPrePostMode(EngineMessage::PreFade); break;
        case PreMutePosition: node->setPrePostMode(EngineMessage::PreMute); break;
        default: break;
        }
        break;
    default:
        break;
    }
}

} // namespace EMS
