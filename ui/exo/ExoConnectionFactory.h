#pragma once

#include "core/exo/IExoConnectionFactory.h"

#include <memory>

namespace Kestrune::Engine {
class IEngineMessageSender;
}

namespace Kestrune::UI {

class ExoEmulation;

// Gives the card control the byte link of a slot: the emulator's loopback while emulation is
// in force, otherwise a link over the engine's message queue. Every call makes a new link.
class ExoConnectionFactory : public Kestrune::Core::IExoConnectionFactory
{
public:
    ExoConnectionFactory(std::shared_ptr<Kestrune::Engine::IEngineMessageSender> sender,
                         std::shared_ptr<ExoEmulation> emulation);
    ~ExoConnectionFactory() override;

    std::shared_ptr<Kestrune::Core::IExoConnection> create(quint8 slotIndex) const override;

private:
    std::shared_ptr<Kestrune::Engine::IEngineMessageSender> m_sender;
    std::shared_ptr<ExoEmulation> m_emulation;
};

} // namespace Kestrune::UI
