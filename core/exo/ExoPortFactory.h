#pragma once

#include "core/exo/IExoPortFactory.h"

namespace Kestrune::Core {

class IConsoleSettings;
class IExoSocketFactory;

// Builds a slot's port once, when the card library is opened: 64 sender sockets (the
// card's inputs) and 64 receiver sockets (its outputs), kept whatever card is found later.
class ExoPortFactory : public IExoPortFactory
{
public:
    ExoPortFactory(std::shared_ptr<IConsoleSettings> consoleSettings, std::shared_ptr<IExoSocketFactory> socketFactory);

    // A slot number other than 2 addresses its sockets as the first slot does; the name
    // and the address carry the number given.
    std::shared_ptr<IExoPort> create(quint8 slotNumber,
                                     const std::shared_ptr<ExoCard>& card,
                                     const std::shared_ptr<ExoCardController>& cardController,
                                     const std::shared_ptr<Kestrune::IAudioSocketController>& socketController) const override;

private:
    const std::shared_ptr<IConsoleSettings> m_consoleSettings;
    const std::shared_ptr<IExoSocketFactory> m_socketFactory;
};

} // namespace Kestrune::Core
