#pragma once

#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoHydraCard.h"
#include "exo/cards/IExoHydraCardListener.h"

namespace Quorvel::EXO {

// The Hydra card: its Optocore network id, set with type 56 and read from the status.
class ExoHydraCard : public ExoCardBase<IExoHydraCard, IExoHydraCardListener, 1>
{
public:
    ExoHydraCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoHydraCardListener>& listener,
                 const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                 const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot);

    void setHydraId(std::uint8_t id) override;
    // The first status byte is the card's network id.
    void processCardStatus(const std::uint8_t* data, std::size_t size) override;

protected:
    bool processCardMessage(const ExoMessage& message) override;
};

} // namespace Quorvel::EXO
