#pragma once

#include "core/exo/BaseExoCardListener.h"

#include <memory>
#include <utility>
#include <vector>

namespace Kestrune::Core {

// A card listener whose hardware is built by the card's creation step and never changes.
template <typename Listener>
class FixedHardwareExoCardListener : public BaseExoCardListener<Listener>
{
public:
    FixedHardwareExoCardListener(std::shared_ptr<ExoCardState> card, std::vector<std::shared_ptr<HardwareDevice>> devices)
        : BaseExoCardListener<Listener>(std::move(card))
        , m_devices(std::move(devices))
    {
    }

    const std::vector<std::shared_ptr<HardwareDevice>>& hardware() const override { return m_devices; }

private:
    const std::vector<std::shared_ptr<HardwareDevice>> m_devices;
};

} // namespace Kestrune::Core
