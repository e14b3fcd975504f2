#pragma once

#include "exo/cards/AmmGroup.h"
#include "exo/cards/AmmGroupAssign.h"
#include "exo/cards/IExoCard.h"

#include <cstdint>

namespace Quorvel::EXO {

// The automixer card (code 33).
class IExoAmmCard : public IExoCard
{
public:
    ~IExoAmmCard() override = default;
    // Weighting -150 to 10, noise floor -150 to 0; values beyond are clamped.
    virtual void setChannelWeighting(std::uint8_t channel, int weighting) = 0;
    virtual void setChannelGroupAssignment(std::uint8_t channel, AmmGroupAssign assignment) = 0;
    virtual void setChannelBypass(std::uint8_t channel, bool on) = 0;
    virtual void setNoiseFloor(AmmGroup group, int floor) = 0;
    virtual void setMixerGroupEnabled(AmmGroup group, bool on) = 0;
};

} // namespace Quorvel::EXO
