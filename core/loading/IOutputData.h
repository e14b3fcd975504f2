#pragma once

#include "core/console/ChannelBusSendPosition.h"

namespace KestruneCore {

// The stored tap point and trim of a channel's output stage.
class IOutputData
{
public:
    virtual ~IOutputData() = default;

    virtual KestruneCore::ChannelBusSendPosition position() const = 0;
    virtual void setPosition(KestruneCore::ChannelBusSendPosition position) = 0;
    virtual float trim() const = 0;
    virtual void setTrim(float trim) = 0;
};

} // namespace KestruneCore
