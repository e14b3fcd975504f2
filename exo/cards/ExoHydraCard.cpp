/*
 * Sends a new id to the card as a one-byte message for device 0 and passes the id found in a card
 * status to the listener, without storing either.
 */
#include "exo/cards/ExoHydraCard.h"

namespace Quorvel::EXO {

namespace {
constexpr std::uint8_t HydraIdMessage = 56;
} // namespace

ExoHydraCard::ExoHydraCard(std::uint8_t version, std::string fpgaVersion,
                           const std::shared_ptr<IExoHydraCardListener>& listener,
                           const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
                           const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot)
    : ExoCardBase(ExoCardType::Hydra, version, std::move(fpgaVersion), settings, listener, queue, slotLogger, slot, {})
{
}

void ExoHydraCard::setHydraId(std::uint8_t id)
{
    queueMessage(ExoMessage(static_cast<ExoMessageType>(HydraIdMessage), 0, {id}));
}

void ExoHydraCard::processCardStatus(const std::uint8_t* data, std::size_t size)
{
    // An empty or null status is ignored, and bytes after the first are not read.
    if (data && size >= 1 && listener())
        listener()->hydraIdChanged(data[0]);
}

bool ExoHydraCard::processCardMessage(const ExoMessage&)
{
    // This card claims no message type of its own.
    return false;
}

} // namespace Quorvel::EXO
