/*
 * Finds the UI facade that stands for a core channel by comparing type and number with those of
 * the registered facades. The facades are held weakly, so the list never keeps one alive. A failed
 * search logs a debug message and returns null, which callers must handle.
 */
#include "ui/strip/UiChannelResolver.h"

#include "ui/strip/Channel.h"

#include "core/console/IChannel.h"

#include <QDebug>

namespace UserInterface {

void UiChannelResolver::addResolvableChannel(Channel* channel)
{
    if (!channel)
        return;
    // A QPointer turns null when its object is destroyed, so it then equals the empty one and is
    // removed.
    m_channels.removeAll(QPointer<Channel>());
    for (const QPointer<Channel>& held : m_channels) {
        if (held == channel)
            return;
    }
    m_channels.append(QPointer<Channel>(channel));
}

Channel* UiChannelResolver::resolveChannelFor(KestruneCore::IChannel* channel) const
{
    if (!channel) {
        qDebug() << "Unable to find channel for null core channel";
        return nullptr;
    }
    return resolveChannelFor(channel->channelType(), channel->channelNumber());
}

Channel* UiChannelResolver::resolveChannelFor(KestruneCore::ChannelType type, unsigned short channelNumber) const
{
    // Facades of an unloaded session are gone; their entries are dropped here.
    m_channels.removeAll(QPointer<Channel>());
    for (const QPointer<Channel>& held : m_channels) {
        Channel* channel = held.data();
        // target() is tested first, so a facade without one is skipped before its type and number
        // are read.
        if (channel && channel->target() && channel->coreChannelType() == type && channel->channelNumber() == channelNumber)
            return channel;
    }
    qDebug().noquote() << QStringLiteral("Unable to find channel with type %1 and number: %2")
                              .arg(static_cast<int>(type))
                              .arg(channelNumber);
    return nullptr;
}

} // namespace UserInterface
