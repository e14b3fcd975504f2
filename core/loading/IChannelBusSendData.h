#pragma once

#include "core/console/ChannelBusSendPosition.h"

namespace KestruneCore {

// The stored values of a channel's send to one bus. The pan-link flag is kept and written
// with the others; no live value corresponds to it.
class IChannelBusSendData
{
public:
    virtual ~IChannelBusSendData() = default;

    virtual float gainInAuxMode() const = 0;
    virtual void setGainInAuxMode(float gain) = 0;
    virtual bool enabledInAuxMode() const = 0;
    virtual void setEnabledInAuxMode(bool enabled) = 0;
    virtual bool enabledInGroupMode() const = 0;
    virtual void setEnabledInGroupMode(bool enabled) = 0;
    virtual KestruneCore::ChannelBusSendPosition busSendPosition() const = 0;
    virtual void setBusSendPosition(KestruneCore::ChannelBusSendPosition position) = 0;
    virtual bool isPanLinked() const = 0;
    virtual void setPanLinked(bool linked) = 0;
};

} // namespace KestruneCore
