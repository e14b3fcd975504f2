#pragma once

#include "ui/strip/IUiChannelResolver.h"

#include <QList>
#include <QPointer>

namespace UserInterface {

// Every channel facade built so far, first added first searched. A facade dies with its core
// channel; its entry then goes with it, so a search after a session change only meets the
// facades that are still alive.
class UiChannelResolver : public IUiChannelResolver
{
public:
    // Null and a facade already held are ignored.
    void addResolvableChannel(Channel* channel) override;
    Channel* resolveChannelFor(KestruneCore::IChannel* channel) const override;
    Channel* resolveChannelFor(KestruneCore::ChannelType type, unsigned short channelNumber) const override;

private:
    mutable QList<QPointer<Channel>> m_channels;
};

} // namespace UserInterface
