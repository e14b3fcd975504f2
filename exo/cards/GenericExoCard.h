#pragma once

#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IGenericExoCard.h"
#include "exo/cards/IGenericExoCardListener.h"

namespace Quorvel::EXO {

// The card object of a card code without a class of its own, or of a card whose own
// offer the host declined. Everything beyond the common messages goes to the listener
// unchanged.
class GenericExoCard : public ExoCardBase<IGenericExoCard, IGenericExoCardListener, 8>
{
public:
    GenericExoCard(ExoCardType cardType, std::uint8_t version, std::string fpgaVersion,
                   const std::shared_ptr<IExoSettings>& settings,
                   const std::shared_ptr<IGenericExoCardListener>& listener,
                   const std::shared_ptr<IExoMessageQueue>& queue, const std::shared_ptr<ExoSlotLogger>& slotLogger,
                   std::uint8_t slot);

    using ExoCardBase::sendMessage;
    void sendMessage(const ExoMessage& message) override;
    void processCardStatus(const std::uint8_t* data, std::size_t size) override;

protected:
    bool processCardMessage(const ExoMessage& message) override;
};

} // namespace Quorvel::EXO
