#pragma once

#include "core/exo/FixedHardwareExoCardListener.h"

#include "exo/cards/IExoMicCardListener.h"

namespace Kestrune::Core {

// The mic-input card's listener: the console sets the preamps, so the card's own gain and
// phantom power reports are not taken over.
class ExoMicCardListener : public FixedHardwareExoCardListener<Quorvel::EXO::IExoMicCardListener>
{
public:
    using FixedHardwareExoCardListener::FixedHardwareExoCardListener;

    void socketGainChanged(std::uint8_t socket, float gain) override;
    void socketPhantomPowerChanged(std::uint8_t socket, bool on) override;
};

} // namespace Kestrune::Core
