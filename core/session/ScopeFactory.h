#pragma once

#include "core/session/IScopeFactory.h"

namespace KestruneCore {

class ScopeFactory : public IScopeFactory
{
public:
    IChannelLoadScope* createChannelSafeScope(ChannelType channelType, QObject* parent) override;
    IGlobalScope* createGlobalScope(QObject* parent) override;
};

} // namespace KestruneCore
