#pragma once

#include "core/exo/FixedHardwareExoCardListener.h"

#include "exo/cards/IExoAesCardListener.h"

namespace Kestrune::Core {

// The AES card's listener: its input sample-rate conversion reports are not shown.
class ExoAesCardListener : public FixedHardwareExoCardListener<Quorvel::EXO::IExoAesCardListener>
{
public:
    using FixedHardwareExoCardListener::FixedHardwareExoCardListener;

    void inputSocketSrcChanged(std::uint8_t input, bool on) override;
};

} // namespace Kestrune::Core
