#pragma once

#include "exo/cards/BackplaneRate.h"
#include "exo/cards/ExoSyncSource.h"

#include <cstdint>

namespace Quorvel::EXO {

// What every card reports to the host; the per-card listeners add their own reports.
class IExoCardListener
{
public:
    virtual ~IExoCardListener() = default;
    virtual void inputSamplerateChanged(std::uint8_t port, std::uint32_t rate) = 0;
    virtual void invalidInputSamplerate(std::uint8_t port, std::uint32_t rate) = 0;
    virtual void syncSourceChanged(ExoSyncSource source, bool automatic) = 0;
    virtual void clockLockedToFrameChanged(std::uint8_t port, bool locked) = 0;
    virtual void backplaneRateChanged(BackplaneRate rate) = 0;
};

} // namespace Quorvel::EXO
