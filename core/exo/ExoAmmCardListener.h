#pragma once

#include "core/exo/FixedHardwareExoCardListener.h"

#include "exo/cards/IExoAmmCardListener.h"

#include <QtGlobal>

#include <unordered_map>

namespace Kestrune::Core {

class IMeterStore;

// The automixer card's listener: the share the card reports for a channel is shown on
// that input channel's automixer meter. The card's other reports are not taken over; the
// console's automixer holds those settings.
class ExoAmmCardListener : public FixedHardwareExoCardListener<Quorvel::EXO::IExoAmmCardListener>
{
public:
    ExoAmmCardListener(std::shared_ptr<ExoCardState> card,
                       std::vector<std::shared_ptr<HardwareDevice>> devices,
                       std::shared_ptr<IMeterStore> meterStore);

    void channelWeightChanged(std::uint8_t channel, int weighting) override;
    void channelGroupAssignmentChanged(std::uint8_t channel, Quorvel::EXO::AmmGroupAssign assignment) override;
    void channelShareChanged(std::uint8_t channel, std::uint8_t share) override;
    void channelBypassChanged(std::uint8_t channel, bool on) override;
    void noiseFloorChanged(Quorvel::EXO::AmmGroup group, int floor) override;

private:
    // Channel number to the id of its automixer meter in the meter store.
    std::unordered_map<quint16, quint32> m_meterIds;
    const std::shared_ptr<IMeterStore> m_meterStore;
};

} // namespace Kestrune::Core
