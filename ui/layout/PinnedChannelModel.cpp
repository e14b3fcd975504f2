/*
 * Passes a reported row of the pinned list on to the strip itself, skipping a null strip.
 */
#include "ui/layout/PinnedChannelModel.h"

#include "ui/strip/Channel.h"

namespace UserInterface {

void PinnedChannelModel::channelIndexChanged(Channel* channel, int index)
{
    if (channel)
        channel->setPinnedIndex(index);
}

} // namespace UserInterface
