/*
 * Passes messages through without interpreting them: the host's go to the card's queue, the card's
 * go to the listener. It keeps no state of its own, and the card type is given by the creator
 * rather than fixed by the class.
 */
#include "exo/cards/GenericExoCard.h"

namespace Quorvel::EXO {

GenericExoCard::GenericExoCard(ExoCardType cardType, std::uint8_t version, std::string fpgaVersion,
                               const std::shared_ptr<IExoSettings>& settings,
                               const std::shared_ptr<IGenericExoCardListener>& listener,
                               const std::shared_ptr<IExoMessageQueue>& queue,
                               const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot)
    : ExoCardBase(cardType, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot, {})
{
}

void GenericExoCard::sendMessage(const ExoMessage& message)
{
    queueMessage(message);
}

// Status data reach the listener the same way as other messages: as a card-status
// message carrying the card code.
void GenericExoCard::processCardStatus(const std::uint8_t* data, std::size_t size)
{
    if (listener())
        listener()->handle(ExoMessage(ExoMessageType::CardStatus, static_cast<std::uint8_t>(type()), data, size));
}

// Reports the message as handled even when there is no listener, in which case it is dropped.
bool GenericExoCard::processCardMessage(const ExoMessage& message)
{
    if (listener())
        listener()->handle(message);
    return true;
}

} // namespace Quorvel::EXO
