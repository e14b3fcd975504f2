#pragma once

#include "core/console/IChannelBusSends.h"

#include <functional>

namespace KestruneCore {

class IUninitializedBusMember;

// The sends of a channel together with the bus members made for them, which wait for the
// channel to give them their name.
class IChannelBusSendsAndMembers : public IChannelBusSends
{
public:
    // Called once for each member in the order they were made.
    virtual void initializeMembers(const std::function<void(IUninitializedBusMember*)>& initialize) = 0;
};

} // namespace KestruneCore
