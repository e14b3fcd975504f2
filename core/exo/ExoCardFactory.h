#pragma once

#include "core/io/IExoCardFactory.h"

namespace Kestrune::Core {

// Makes the empty cards of the expansion ports; the conformers fill them with sockets.
class ExoCardFactory : public IExoCardFactory
{
public:
    std::shared_ptr<KestruneCore::ICard> createExoCard(unsigned short cardNumber, CardType cardType) const override;
};

} // namespace Kestrune::Core
