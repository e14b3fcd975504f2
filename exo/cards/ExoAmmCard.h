#pragma once

#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoAmmCard.h"
#include "exo/cards/IExoAmmCardListener.h"

namespace Quorvel::EXO {

// The automixer card: channel weighting, group, share and bypass, and per group the noise
// floor and mix output (types 70 to 78). Every setting is sent, changed or not.
class ExoAmmCard : public ExoCardBase<IExoAmmCard, IExoAmmCardListener, 0>
{
public:
    ExoAmmCard(std::uint8_t version, std::string fpgaVersion, const std::shared_ptr<IExoAmmCardListener>& listener,
               const std::shared_ptr<IExoSettings>& settings, const std::shared_ptr<IExoMessageQueue>& queue,
               const std::shared_ptr<ExoSlotLogger>& slotLogger, std::uint8_t slot);

    void setChannelWeighting(std::uint8_t channel, int weighting) override;
    void setChannelGroupAssignment(std::uint8_t channel, AmmGroupAssign assignment) override;
    void setChannelBypass(std::uint8_t channel, bool on) override;
    void setNoiseFloor(AmmGroup group, int floor) override;
    void setMixerGroupEnabled(AmmGroup group, bool on) override;

protected:
    bool processCardMessage(const ExoMessage& message) override;
};

} // namespace Quorvel::EXO
