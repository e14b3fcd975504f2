#pragma once

#include "engine/mirror/EmsModule.h"

namespace EMS {

// The tube-emulation block of a strip. The console already speaks the engine's tube
// parameters, so the standard message of the module base is all it needs.
class TubeModule : public EmsModule
{
    Q_OBJECT

public:
    TubeModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo, quint16 engineChannel,
               QObject* parent);
};

} // namespace EMS
