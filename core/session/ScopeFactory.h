#pragma once

#include "core/session/IScopeFactory.h"
#include "core/session/ScopeChannelType.h"

namespace KestruneCore {

class ScopeFactory : public IScopeFactory
{
public:
    // The scope kind of a channel type: types from the solo channel on get the kind of any
    // other channel.
    static ScopeChannelType scopeKindFor(ChannelType channelType);


    IChannelLoadScope* createChannelSafeScope(ChannelType channelType, QObject* parent) override;
    IGlobalScope* createGlobalScope(QObject* parent) override;
};

} // namespace KestruneCore
