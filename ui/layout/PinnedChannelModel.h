#pragma once

#include "ui/layout/ChannelModel.h"

namespace UserInterface {

// The pinned strips (the spill set): each strip's row is kept in its stored record, so the
// order comes back with the session.
class PinnedChannelModel : public ChannelModel
{
    Q_OBJECT

public:
    using ChannelModel::ChannelModel;

protected:
    void channelIndexChanged(Channel* channel, int index) override;
};

} // namespace UserInterface
