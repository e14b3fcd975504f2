#pragma once

#include <vector>

namespace KestruneCore {

class IBusChannel;

// The channels made for the channel output buses.
struct BusChannelList
{
    // The aux/group bus channels in creation order.
    std::vector<IBusChannel*> busChannels;
    // Null when no master bus exists.
    IBusChannel* masterChannel = nullptr;
};

} // namespace KestruneCore
