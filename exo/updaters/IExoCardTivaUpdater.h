#pragma once

namespace Quorvel::EXO {

// The card microcontroller's updater, and the slot's watch on the line while no card is
// known.
class IExoCardTivaUpdater
{
public:
    virtual ~IExoCardTivaUpdater() = default;
    // One pass: read the card's answers, send what is due.
    virtual void run() = 0;
};

} // namespace Quorvel::EXO
