/*
 * Keeps the console's delay time and its on/off switch apart and merges them into the one time
 * sent to the engine, so switching back on restores the last time.
 */
#include "engine/mirror/DelayModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

DelayModule::DelayModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo,
                         quint16 engineChannel, QObject* parent)
    : EmsModule(std::move(sender), stereo, engineChannel, parent)
{
}

void DelayModule::receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader)
{
    if (message.parameter() == ConsoleMessage::DelayTime)
        m_delay = message.floatValue(0.0f, MaximumDelay);
    else if (message.parameter() == ConsoleMessage::DelayOn)
        m_delayOn = message.boolValue();

    ConsoleMessage time = message;
    // With 1.5 stored, switching off sends 0 and switching on sends 1.5.
    time.setValue(QVariant(m_delayOn ? m_delay : 0.0f));
    time.setParameter(ConsoleMessage::DelayTime);
    processStandardMessage(time, 2);
}

} // namespace EMS
