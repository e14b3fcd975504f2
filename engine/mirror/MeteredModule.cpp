#include "engine/mirror/MeteredModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

MeteredModule::MeteredModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, IMeterList* meterList,
                             bool stereo, quint16 engineChannel, quint16 consoleChannel, QObject* parent)
    : EmsModule(std::move(sender), stereo, engineChannel, parent)
    , m_meterList(meterList)
    , m_consoleChannelNumber(consoleChannel)
{
}

} // namespace EMS
