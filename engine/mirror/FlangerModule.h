#pragma once

#include "engine/mirror/SharcDelayModule.h"

namespace EMS {

// The flanger: the SHARC delay with short delay times and its own ranges.
class FlangerModule : public SharcDelayModule
{
    Q_OBJECT

public:
    static constexpr float DepthSpread = 1.01f;

    FlangerModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                  quint16 engineChannel, quint16 slotNumber, QObject* parent);

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
    void sendInitialParameters() override;
};

} // namespace EMS
