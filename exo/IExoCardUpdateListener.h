#pragma once

#include "exo/CardUpdateTarget.h"

#include <cstdint>

namespace Quorvel::EXO {

// Receiver of firmware-update events. `unit` is 255 for the card's own images, the rack
// number for a rack behind a V2424 card and 0 for the module of an Optocore card.
class IExoCardUpdateListener
{
public:
    virtual ~IExoCardUpdateListener() = default;
    virtual void updatingStarted(CardUpdateTarget target, std::uint8_t unit) = 0;
    virtual void updatingFinished(CardUpdateTarget target, std::uint8_t unit, bool ok) = 0;
    virtual void updatingProgress(CardUpdateTarget target, std::uint8_t unit, std::uint8_t percent) = 0;
};

} // namespace Quorvel::EXO
