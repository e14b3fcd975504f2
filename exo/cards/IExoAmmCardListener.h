/*
 * Adds the automixer's values to the common card reports, the noise floor per group and the others
 * per channel.
 */
#pragma once

#include "exo/cards/AmmGroup.h"
#include "exo/cards/AmmGroupAssign.h"
#include "exo/cards/IExoCardListener.h"

#include <cstdint>

namespace Quorvel::EXO {

class IExoAmmCardListener : public IExoCardListener
{
public:
    ~IExoAmmCardListener() override = default;
    virtual void channelWeightChanged(std::uint8_t channel, int weighting) = 0;
    virtual void channelGroupAssignmentChanged(std::uint8_t channel, AmmGroupAssign assignment) = 0;
    // Only reported: IExoAmmCard has no setter for the share.
    virtual void channelShareChanged(std::uint8_t channel, std::uint8_t share) = 0;
    virtual void channelBypassChanged(std::uint8_t channel, bool on) = 0;
    virtual void noiseFloorChanged(AmmGroup group, int floor) = 0;
};

} // namespace Quorvel::EXO
