#pragma once

#include "core/io/CardType.h"

#include <memory>

namespace KestruneCore {
class ICard;
}

namespace Kestrune::Core {

// Makes the cards of an expansion slot's port: empty cards on the expansion port type,
// which the conformers then fill from the slot's socket pool.
class IExoCardFactory
{
public:
    virtual ~IExoCardFactory() = default;

    virtual std::shared_ptr<KestruneCore::ICard> createExoCard(unsigned short cardNumber, CardType cardType) const = 0;
};

} // namespace Kestrune::Core
