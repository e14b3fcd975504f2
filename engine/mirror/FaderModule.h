#pragma once

#include "engine/mirror/EmsModule.h"
#include "engine/mirror/ModuleRoute.h"

#include <array>
#include <memory>
#include <vector>

namespace Kestrune {
namespace Engine {
class IChannelEngineMessageSender;
class IConsoleChannel;
class ISoloBusMaster;
class SoloBusSend;
} // namespace Engine
} // namespace Kestrune

namespace EMS {

// The strip's fader level and mute on the Fader module, and its two solo sends.
class FaderModule : public EmsModule
{
    Q_OBJECT

public:
    static constexpr float MaximumLevelDb = 30.0f;
    static constexpr int NumberOfSoloBuses = 2;

    FaderModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo, quint16 engineChannel,
                QObject* parent);
    ~FaderModule() override;

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;

    // Creates the two solo sends, only when given exactly the two solo buses.
    void createSoloNodes(Kestrune::Engine::IChannelEngineMessageSender* sender,
                         Kestrune::Engine::IConsoleChannel* channel,
                         const std::vector<Kestrune::Engine::ISoloBusMaster*>& soloBuses);
    void initializeSoloNodes();
    void enableSolo();
    void disableSolo();
    void setPostFadeInsert(bool on);
    void sendFader();
    void sendMute();

    const Kestrune::Engine::ModuleRoute& inputRoute() const { return m_inputRoute; }
    std::shared_ptr<Kestrune::Engine::SoloBusSend> soloNode(int index) const;

private:
    Kestrune::Engine::ModuleRoute m_inputRoute;
    float m_level = MinimumDb;
    bool m_mute = false;
    bool m_postFadeInsert = false;
    std::array<std::shared_ptr<Kestrune::Engine::SoloBusSend>, NumberOfSoloBuses> m_soloNodes;
};

} // namespace EMS
