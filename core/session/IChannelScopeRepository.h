#pragma once

#include "core/session/ScopeChannelType.h"

#include <QtGlobal>

#include <memory>

namespace KestruneCore {

class IChannelLoadScopeData;

// The stored channel recall scopes of the open session file; safe for use from recall
// workers and the GUI thread at once.
class IChannelScopeRepository
{
public:
    virtual ~IChannelScopeRepository() = default;

    // The safe of one channel, created with every flag on when the file has none.
    virtual std::weak_ptr<IChannelLoadScopeData> loadChannelSafeScope(ScopeChannelType channelType,
                                                                       quint16 channelNumber) = 0;
    // The global record of a kind of channel (channel number 0), created likewise.
    virtual std::weak_ptr<IChannelLoadScopeData> loadChannelGlobalScope(ScopeChannelType channelType) = 0;
};

} // namespace KestruneCore
