#pragma once

#include "core/session/IScopeFactory.h"
#include "core/session/ScopeFactory.h"
#include "tests/support/RecordingChannelLoadScope.h"

#include <vector>

// Hands out recording load scopes and notes the channel type of each; global scopes are
// the real ones.
class RecordingScopeFactory : public KestruneCore::IScopeFactory
{
public:
    KestruneCore::IChannelLoadScope* createChannelSafeScope(KestruneCore::ChannelType channelType,
                                                            QObject* parent) override
    {
        auto* scope = new RecordingChannelLoadScope(parent);
        made.push_back({channelType, scope});
        return scope;
    }

    // The real global scope, so a session under test has working switches.
    KestruneCore::IGlobalScope* createGlobalScope(QObject* parent) override
    {
        auto* scope = KestruneCore::ScopeFactory().createGlobalScope(parent);
        globalScopes.push_back(scope);
        return scope;
    }

    struct Made
    {
        KestruneCore::ChannelType channelType;
        RecordingChannelLoadScope* scope;
    };
    std::vector<Made> made;
    std::vector<KestruneCore::IGlobalScope*> globalScopes;
};
