#pragma once

#include "ui/strip/IUiChannelResolver.h"

#include <QHash>
#include <QList>
#include <QPair>

// Resolves the core channels a test maps, by identity, and notes every core channel it was
// asked about; an unmapped or null core channel resolves to no facade. Lookups by type and
// number find the facades the test lists there.
class FakeUiChannelResolver : public UserInterface::IUiChannelResolver
{
public:
    void addResolvableChannel(UserInterface::Channel* channel) override { added << channel; }
    UserInterface::Channel* resolveChannelFor(KestruneCore::IChannel* channel) const override
    {
        asked << channel;
        return facades.value(channel, nullptr);
    }
    UserInterface::Channel* resolveChannelFor(KestruneCore::ChannelType type, unsigned short number) const override
    {
        return numbered.value({static_cast<int>(type), number}, nullptr);
    }

    QHash<KestruneCore::IChannel*, UserInterface::Channel*> facades;
    // Facades found by channel type and number.
    QHash<QPair<int, unsigned short>, UserInterface::Channel*> numbered;
    QList<UserInterface::Channel*> added;
    mutable QList<KestruneCore::IChannel*> asked;
};
