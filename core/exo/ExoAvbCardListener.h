#pragma once

#include "core/exo/FixedHardwareExoCardListener.h"

#include "exo/cards/IExoAvbCardListener.h"

namespace Kestrune::Core {

// The AVB card's listener: its sample-rate conversion reports go into the card state; the
// module's rate and Ethernet mode are not shown.
class ExoAvbCardListener : public FixedHardwareExoCardListener<Quorvel::EXO::IExoAvbCardListener>
{
public:
    using FixedHardwareExoCardListener::FixedHardwareExoCardListener;

    void cardSrcErrorChanged(bool error) override;
    void cardSrcDirectionChanged(Quorvel::EXO::SrcDirection direction) override;
    void avbModuleSampleRateChanged(Quorvel::EXO::AvbModuleSampleRate rate) override;
    void avbEthernetModeChanged(Quorvel::EXO::AvbEthernetMode mode) override;
};

} // namespace Kestrune::Core
