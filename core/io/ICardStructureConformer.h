#pragma once

#include "core/io/ConformType.h"

#include <memory>

namespace KestruneCore {
class ICard;
}

namespace Kestrune::Core {

class HardwareCard;
class IExoPort;

// Makes the sockets of one card of an expansion slot's port, and their stored socket
// information, follow a hardware card.
class ICardStructureConformer
{
public:
    virtual ~ICardStructureConformer() = default;

    virtual void conformToHardware(IExoPort* port,
                                   std::shared_ptr<KestruneCore::ICard>& card,
                                   const std::shared_ptr<HardwareCard>& hardwareCard,
                                   ConformType conformType) const = 0;
    // A new card built to match the hardware card.
    virtual std::shared_ptr<KestruneCore::ICard> createConformantCardFor(
        IExoPort* port, const std::shared_ptr<HardwareCard>& hardwareCard) const = 0;
};

} // namespace Kestrune::Core
