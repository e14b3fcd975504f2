#pragma once

#include "exo/emulation/ExoCardBase.h"

namespace Quorvel::EXO::Emulation {

// An emulated card of any type without an emulation of its own: it answers only what
// every card answers. Hydra and Optocore cards report their Hydra id as card status.
class GenericExoCard : public ExoCardBase
{
public:
    static constexpr std::uint8_t InitialHydraId = 123;

    GenericExoCard(std::uint8_t slot, IEmulationMessageSender* sender, ExoCardType type,
                   std::shared_ptr<IExoLogger> logger);

protected:
    std::string cardStatusData() const override;
    void handleCardSpecificMessage(const ExoMessage& message) override;
    void onCardStatusRequest() const override;

private:
    std::uint8_t m_hydraId = InitialHydraId;
};

} // namespace Quorvel::EXO::Emulation
