#pragma once

#include "core/console/ChannelType.h"
#include "core/console/DataLoadScope.h"

namespace KestruneCore {

// The blocks of a solo channel are kept with the session only; those of every other
// channel are recalled with snapshots.
constexpr Kestrune::Core::DataLoadScope blockLoadScope(ChannelType channelType)
{
    return channelType == ChannelType::Solo ? Kestrune::Core::DataLoadScope::SessionOnly
                                            : Kestrune::Core::DataLoadScope::Recalled;
}

} // namespace KestruneCore
