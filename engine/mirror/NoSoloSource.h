#pragma once

#include "engine/mirror/ModuleRoute.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/EngineMessage.h"

#include <array>
#include <memory>

namespace Kestrune {
namespace Engine {

class IEngineMessageSender;

// What the solo buses hear while nothing is soloed: up to three routed sources (left,
// centre, right) mixed on matrix channels 23-25 into matrix results 23 and 24.
class NoSoloSource
{
public:
    static constexpr quint16 LeftMatrixChannel = 23;
    static constexpr quint16 CentreMatrixChannel = 24;
    static constexpr quint16 RightMatrixChannel = 25;
    static constexpr quint16 LeftResult = 23;
    static constexpr quint16 RightResult = 24;
    static constexpr int NodeOff = 256;

    explicit NoSoloSource(std::shared_ptr<IEngineMessageSender> sender);

    EMS::EngineMessage::EngineHeader leftInputRoute() const;
    EMS::EngineMessage::EngineHeader centerInputRoute() const;
    EMS::EngineMessage::EngineHeader rightInputRoute() const;
    ModuleRoute outputRoute() const;

    void initialize();
    // Parameter 0 routes the left source, 1 the right and 225 the centre.
    void receiveConsoleMessage(const EMS::ConsoleMessage& message, EMS::EngineMessage::EngineHeader route);
    void sendNoSoloNodeModesAndGains();

private:
    struct Source
    {
        quint16 matrixChannel;
        EMS::EngineMessage::EngineHeader route;
    };

    void send(EMS::EngineMessage message);

    std::shared_ptr<IEngineMessageSender> m_sender;
    // Left, centre, right.
    std::array<Source, 3> m_sources;
};

} // namespace Engine
} // namespace Kestrune
