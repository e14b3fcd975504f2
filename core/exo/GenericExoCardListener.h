#pragma once

#include "core/exo/BaseExoCardListener.h"

#include "exo/ExoCardType.h"
#include "exo/cards/IGenericExoCardListener.h"

#include <memory>
#include <vector>

namespace Kestrune::Core {

class IIOHardwareFactory;

// The listener of the cards without a listener of their own: the converter, SoundGrid,
// Aviom and DurivEvuduMe cards get their one device in `start`; any other card type gets
// none. Raw messages of the card are accepted and ignored.
class GenericExoCardListener : public BaseExoCardListener<Quorvel::EXO::IGenericExoCardListener>
{
public:
    GenericExoCardListener(Quorvel::EXO::ExoCardType cardType,
                           quint16 portNumber,
                           std::shared_ptr<ExoCardState> card,
                           std::shared_ptr<IIOHardwareFactory> hardwareFactory);

    // Builds the device list; called once, before the card is created.
    void start();

    void handle(const Quorvel::EXO::ExoMessage& message) override;
    const std::vector<std::shared_ptr<HardwareDevice>>& hardware() const override;

private:
    const Quorvel::EXO::ExoCardType m_cardType;
    const quint16 m_portNumber;
    const std::shared_ptr<IIOHardwareFactory> m_hardwareFactory;
    std::vector<std::shared_ptr<HardwareDevice>> m_devices;
};

} // namespace Kestrune::Core
