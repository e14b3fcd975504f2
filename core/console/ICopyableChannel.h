#pragma once

#include "core/console/ChannelCopyScope.h"
#include "core/console/ChannelMode.h"
#include "core/console/ChannelType.h"

#include <QString>

namespace Kestrune::Core {

// The channel-level values of a channel as a copy, a paste or a preset reads them.
class ICopyableChannel
{
public:
    virtual ~ICopyableChannel() = default;

    virtual KestruneCore::ChannelType type() const = 0;
    virtual QString name() const = 0;
    virtual ChannelMode stereoMode() const = 0;
    virtual float faderGain() const = 0;
    virtual bool muted() const = 0;
    // What a copy between channels of this kind may transfer.
    virtual ChannelCopyScope scope() const = 0;
};

} // namespace Kestrune::Core
