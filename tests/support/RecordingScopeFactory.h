#pragma once

#include "core/session/IScopeFactory.h"
#include "tests/support/RecordingChannelLoadScope.h"

#include <vector>

// Hands out recording load scopes and notes the channel type of each.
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

    struct Made
    {
        KestruneCore::ChannelType channelType;
        RecordingChannelLoadScope* scope;
    };
    std::vector<Made> made;
};
