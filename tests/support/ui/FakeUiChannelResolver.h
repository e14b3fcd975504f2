#pragma once

#include "ui/strip/IUiChannelResolver.h"

#include <QHash>
#include <QList>

// Resolves the core channels a test maps, by identity, and notes every core channel it was
// asked about; an unmapped or null core channel resolves to no facade.
class FakeUiChannelResolver : public UserInterface::IUiChannelResolver
{
public:
    void addResolvableChannel(UserInterface::Channel* channel) override { added << channel; }
    UserInterface::Channel* resolveChannelFor(KestruneCore::IChannel* channel) const override
    {
        asked << channel;
        return facades.value(channel, nullptr);
    }
    UserInterface::Channel* resolveChannelFor(KestruneCore::ChannelType, unsigned short) const override
    {
        return nullptr;
    }

    QHash<KestruneCore::IChannel*, UserInterface::Channel*> facades;
    QList<UserInterface::Channel*> added;
    mutable QList<KestruneCore::IChannel*> asked;
};
