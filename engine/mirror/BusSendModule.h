#pragma once

#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include <QObject>

#include <memory>
#include <vector>

namespace Kestrune {
namespace Engine {
class BusSend;
class IBusMaster;
class IChannelEngineMessageSender;
class IConsoleChannel;
} // namespace Engine
} // namespace Kestrune

namespace EMS {

// The bus sends of one strip: a node into every bus of the console but the strip itself.
// Finds the node a console message addresses by the bus's console index.
class BusSendModule : public QObject
{
    Q_OBJECT

public:
    static constexpr float MaximumSendGainDb = 20.0f;

    explicit BusSendModule(QObject* parent = nullptr);
    ~BusSendModule() override;

    void createBusNodes(Kestrune::Engine::IChannelEngineMessageSender* sender,
                        Kestrune::Engine::IConsoleChannel* channel,
                        const std::vector<Kestrune::Engine::IBusMaster*>& buses);

    void initialiseBusNodes();
    void onSetStereo();
    void onSetChannelType();
    void onSetPostFadeInsert();
    void resendAllBusNodes();
    void setLrmGain(float db);

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route);

    const std::vector<std::shared_ptr<Kestrune::Engine::BusSend>>& nodes() const { return m_nodes; }

private:
    std::vector<std::shared_ptr<Kestrune::Engine::BusSend>> m_nodes;
};

} // namespace EMS
