/*
 * Constructs the tube block by handing everything to the module base; it adds no state or
 * handling.
 */
#include "engine/mirror/TubeModule.h"

#include "engine/protocol/IEngineMessageSender.h"

namespace EMS {

TubeModule::TubeModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo,
                       quint16 engineChannel, QObject* parent)
    : EmsModule(std::move(sender), stereo, engineChannel, parent)
{
}

} // namespace EMS
