/*
 * Passes meter subscriptions on to the meter list and drops them when there is none.
 */
#include "engine/mirror/MeteredModule.h"

#include "engine/protocol/IEngineMessageSender.h"
#include "engine/protocol/IMeterList.h"

namespace EMS {

MeteredModule::MeteredModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                             bool stereo, quint16 engineChannel, quint16 consoleChannel, QObject* parent)
    : EmsModule(std::move(sender), stereo, engineChannel, parent)
    , m_meterList(meterList)
    , m_consoleChannelNumber(consoleChannel)
{
}

// The key is a local copy, so the pointer given to the list is valid only until this call ends.
void MeteredModule::subscribeMeter(ConsoleMessage key, EngineMessage::EngineHeader header)
{
    if (m_meterList)
        m_meterList->addMeter(&key, header);
}

void MeteredModule::unsubscribeMeter(ConsoleMessage key)
{
    if (m_meterList)
        m_meterList->removeMeter(&key);
}

} // namespace EMS
