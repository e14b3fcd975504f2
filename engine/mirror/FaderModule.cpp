/*
 * Stores the strip's level and mute and writes them to both engine channels, or to the first alone
 * when a post-fade insert is on. Because the state is stored, switching the insert can send
 * everything again in the new layout. Solo messages go to two send objects, which exist only after
 * createSoloNodes; until then solo calls do nothing.
 */
#include "engine/mirror/FaderModule.h"

#include "engine/mirror/ISoloBusMaster.h"
#include "engine/mirror/SoloBusSend.h"
#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

using Kestrune::Engine::SoloBusSend;

FaderModule::FaderModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo,
                         quint16 engineChannel, QObject* parent)
    : EmsModule(std::move(sender), stereo, engineChannel, parent)
    , m_inputRoute(engineChannel, EngineMessage::Fader, EngineMessage::InputSource)
{
}

FaderModule::~FaderModule() = default;

std::shared_ptr<SoloBusSend> FaderModule::soloNode(int index) const
{
    if (index < 0 || index >= NumberOfSoloBuses)
        return nullptr;
    // Also null for a valid index if no send was created for that bus.
    return m_soloNodes[index];
}

void FaderModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader)
{
    switch (message.parameter()) {
    case ConsoleMessage::FaderGain:
        m_level = message.floatValue(MinimumDb, MaximumLevelDb);
        sendFader();
        break;
    case ConsoleMessage::FaderMute:
        // Mute is sent only on a change. It starts as false, so a first unmute sends nothing,
        // whereas a level is sent every time.
        if (message.boolValue() != m_mute) {
            m_mute = message.boolValue();
            sendMute();
        }
        break;
    case ConsoleMessage::FaderSolo1:
        if (m_soloNodes[0])
            m_soloNodes[0]->setEnabled(message.boolValue());
        break;
    case ConsoleMessage::FaderSolo2:
        if (m_soloNodes[1])
            m_soloNodes[1]->setEnabled(message.boolValue());
        break;
    default:
        break;
    }
}

void FaderModule::sendFader()
{
    EngineMessage message = messageFor(0, EngineMessage::Fader, EngineMessage::FaderGain);
    message.setValue(dbToGain(m_level));
    if (!m_postFadeInsert) {
        sendEngineMessages(message, 2);
        return;
    }
    // The post-fade insert sits between c's fader and c+1, which passes at unity.
    sendMessage(message);
    // The same message is reused, so band, module and parameter stay as they were for c.
    message.setChannel(quint16(engineChannelNumber() + 1));
    message.setValue(1.0f);
    sendMessage(message);
}

void FaderModule::sendMute()
{
    EngineMessage message = messageFor(0, EngineMessage::Fader, EngineMessage::FaderMute);
    message.setValue(int(m_mute));
    if (!m_postFadeInsert) {
        sendEngineMessages(message, 2);
        return;
    }
    sendMessage(message);
    message.setChannel(quint16(engineChannelNumber() + 1));
    // Only c follows the mute; c+1 stays unmuted, just as its fader stays at unity.
    message.setValue(0);
    sendMessage(message);
}

void FaderModule::setPostFadeInsert(bool on)
{
    // A stereo strip needs c+1 for its right leg, so the insert is refused there. Switching off is
    // accepted for any strip.
    if (on && isStereo())
        return;
    m_postFadeInsert = on;
    // Must follow the new flag, which decides the layout. After switching off, this puts the real
    // level back on c+1 in place of unity.
    sendFader();
    sendMute();
    initializeSoloNodes();
}

void FaderModule::createSoloNodes(Kestrune::Engine::IChannelEngineMessageSender* sender,
                                  Kestrune::Engine::IConsoleChannel* channel,
                                  const std::vector<Kestrune::Engine::ISoloBusMaster*>& soloBuses)
{
    // With any other number of buses no send is created, and existing ones stay.
    if (soloBuses.size() != NumberOfSoloBuses)
        return;
    for (int i = 0; i < NumberOfSoloBuses; ++i) {
        if (!soloBuses[i])
            continue;
        m_soloNodes[i] = std::make_shared<SoloBusSend>(sender, channel, soloBuses[i]);
        // The bus gets only a weak pointer, so its registration does not keep the send alive. A
        // second call replaces the module's pointer to the earlier send.
        soloBuses[i]->registerSend(std::weak_ptr<Kestrune::Engine::ISoloBusSend>(m_soloNodes[i]));
    }
}

void FaderModule::initializeSoloNodes()
{
    // A null bus leaves its slot empty, so each loop over the sends has to test for it.
    for (const auto& node : m_soloNodes) {
        if (node)
            node->initialize();
    }
}

void FaderModule::enableSolo()
{
    for (const auto& node : m_soloNodes) {
        if (node)
            node->enable();
    }
}

void FaderModule::disableSolo()
{
    for (const auto& node : m_soloNodes) {
        if (node)
            node->disable();
    }
}

} // namespace EMS
