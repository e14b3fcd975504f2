#pragma once

#include "engine/mirror/EmsModule.h"

namespace EMS {

// The strip's low-pass (console band 0) and high-pass (band 1) filters. Each console
// filter is two engine filter sections of the Input module, bands 2b and 2b+1.
class FiltersModule : public EmsModule
{
    Q_OBJECT

public:
    FiltersModule(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender, bool stereo,
                  quint16 engineChannel, QObject* parent);

    void receiveConsoleMessage(const ConsoleMessage& message, EngineMessage::EngineHeader route) override;
};

} // namespace EMS
