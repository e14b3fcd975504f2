#pragma once

#include "core/exo/FixedHardwareExoCardListener.h"

#include "exo/cards/IExoHydraCardListener.h"

namespace Kestrune::Core {

// The Hydra card's listener: its Optocore network id goes into the card state.
class ExoHydraCardListener : public FixedHardwareExoCardListener<Quorvel::EXO::IExoHydraCardListener>
{
public:
    using FixedHardwareExoCardListener::FixedHardwareExoCardListener;

    void hydraIdChanged(std::uint8_t id) override;
};

} // namespace Kestrune::Core
