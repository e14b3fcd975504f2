#pragma once

#include "core/console/BusMode.h"
#include "core/console/ChannelBusSendPosition.h"

namespace Kestrune::Core {

class ICopyablePanner;

// The values of a bus send as a copy, a paste or a preset reads them.
class ICopyableChannelBusSend
{
public:
    virtual ~ICopyableChannelBusSend() = default;

    virtual float gain() const = 0;
    virtual bool enabled() const = 0;
    virtual KestruneCore::ChannelBusSendPosition busSendPosition() const = 0;
    // Null when the send has no panner.
    virtual const ICopyablePanner* copyablePan() const = 0;
    // The mode of the bus the send feeds; a copy only goes between sends to buses of one mode.
    virtual KestruneCore::BusMode busMode() const = 0;
};

} // namespace Kestrune::Core
