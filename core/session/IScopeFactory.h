#pragma once

#include "core/console/ChannelType.h"

class QObject;

namespace KestruneCore {

class IChannelLoadScope;

// Makes the recall flags of the session's objects.
class IScopeFactory
{
public:
    virtual ~IScopeFactory() = default;

    // The scope of one channel of that type, owned by the parent.
    virtual IChannelLoadScope* createChannelSafeScope(ChannelType channelType, QObject* parent) = 0;
};

} // namespace KestruneCore
