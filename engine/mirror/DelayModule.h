#pragma once

#include "engine/mirror/EmsModule.h"

namespace EMS {

// The strip's input delay, in the engine Input module. Every message re-sends the delay
// time, or 0 while the delay is off.
class DelayModule : public EmsModule
{
    Q_OBJECT

public:
    static constexpr float MaximumDelay = 3.0f;

    DelayModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo, quint16 engineChannel,
                QObject* parent);

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;

private:
    float m_delay = 0.0f;
    bool m_delayOn = false;
};

} // namespace EMS
