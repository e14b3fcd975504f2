#pragma once

#include "core/io/ICardStructureConformer.h"

namespace Kestrune::Core {

class HardwareSocket;
class IExoCardFactory;
class ISocketInfoRepository;

// Fills the cards of an expansion slot's port from the slot's socket pool. A hard conform
// rebuilds the card's sockets and rewrites their stored socket information (a record that
// existed keeps its control mode); a soft one only rebinds sockets already on the card that
// still match their hardware socket. Stateless; locks nothing.
class CardStructureConformer : public ICardStructureConformer
{
public:
    CardStructureConformer(std::shared_ptr<ISocketInfoRepository> socketInfoRepository,
                           std::shared_ptr<IExoCardFactory> cardFactory);

    // Hardware sockets whose id the pool lacks are skipped.
    void conformToHardware(IExoPort* port,
                           std::shared_ptr<KestruneCore::ICard>& card,
                           const std::shared_ptr<HardwareCard>& hardwareCard,
                           ConformType conformType) const override;
    std::shared_ptr<KestruneCore::ICard> createConformantCardFor(
        IExoPort* port, const std::shared_ptr<HardwareCard>& hardwareCard) const override;

private:
    template <typename Socket>
    void conformSocket(const std::shared_ptr<Socket>& socket,
                       KestruneCore::ICard& card,
                       const HardwareCard& hardwareCard,
                       const std::shared_ptr<HardwareSocket>& hardwareSocket,
                       ConformType conformType) const;

    std::shared_ptr<ISocketInfoRepository> m_socketInfoRepository;
    std::shared_ptr<IExoCardFactory> m_cardFactory;
};

} // namespace Kestrune::Core
