/*
 * Emulates cards that need no more than the shared answers, plus one stored id byte. A Hydra
 * card's id frame changes the byte without an answer, and the next card status report carries it.
 */
#include "exo/emulation/GenericExoCard.h"

#include "exo/ExoMessage.h"

#include <utility>

namespace Quorvel::EXO::Emulation {

namespace {
// The Hydra card's frame that sets its id.
constexpr std::uint8_t HydraIdMessage = 56;
}

GenericExoCard::GenericExoCard(std::uint8_t slot, IEmulationMessageSender* sender, ExoCardType type,
                               std::shared_ptr<IExoLogger> logger)
    : ExoCardBase(slot, sender, type, std::move(logger))
{
}

std::string GenericExoCard::cardStatusData() const
{
    // An Optocore card reports 123 throughout, because handleCardSpecificMessage stores a new id
    // for Hydra only.
    if (type() == ExoCardType::Hydra || type() == ExoCardType::Optocore)
        return std::string(1, static_cast<char>(m_hydraId));
    return {};
}

void GenericExoCard::handleCardSpecificMessage(const ExoMessage& message)
{
    if (type() != ExoCardType::Hydra)
        return;
    if (static_cast<std::uint8_t>(message.type()) == HydraIdMessage && message.dataSize() >= 1)
        m_hydraId = message.dataByte(0);
}

void GenericExoCard::onCardStatusRequest() const
{
}

} // namespace Quorvel::EXO::Emulation
