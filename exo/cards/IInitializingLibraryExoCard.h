#pragma once

#include "exo/cards/ILibraryExoCard.h"

namespace Quorvel::EXO {

// A probing object that stands in a slot for a card until the card can be offered.
class IInitializingLibraryExoCard : public ILibraryExoCard
{
public:
    ~IInitializingLibraryExoCard() override = default;
    // The card type this object prepares.
    virtual ExoCardType initializedType() const = 0;
    // Asks the slot to offer the real card.
    virtual void create() = 0;
};

} // namespace Quorvel::EXO
