/*
 * Makes a new expansion-port card with the given number and type.
 */
#include "core/exo/ExoCardFactory.h"

#include "core/io/Card.h"
#include "core/io/PortType.h"

#include <vector>

namespace Kestrune::Core {

std::shared_ptr<KestruneCore::ICard> ExoCardFactory::createExoCard(unsigned short cardNumber, CardType cardType) const
{
    // The first empty list is for receiver sockets and the second for senders. Two calls with the
    // same number give two separate cards.
    return std::make_shared<KestruneCore::Card>(PortType::PortExo, cardNumber, cardType,
                                                std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>>{},
                                                std::vector<std::shared_ptr<KestruneCore::ISenderSocket>>{});
}

} // namespace Kestrune::Core
