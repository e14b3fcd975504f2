#pragma once

#include "core/console/ChannelType.h"

class QObject;

namespace KestruneCore {

class IChannelLoadScope;
class IGlobalScope;

// Makes the recall scopes of the session's objects.
class IScopeFactory
{
public:
    virtual ~IScopeFactory() = default;

    // The safe scope of one channel of that type, owned by the parent.
    virtual IChannelLoadScope* createChannelSafeScope(ChannelType channelType, QObject* parent) = 0;
    // The session's global scope with its five channel scopes, all owned by the parent.
    virtual IGlobalScope* createGlobalScope(QObject* parent) = 0;
};

} // namespace KestruneCore
