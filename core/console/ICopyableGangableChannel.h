#pragma once

namespace Kestrune::Core {

class ICopyableChannelBusSend;

// What a copy reads of the bus sends of a channel that has them.
class ICopyableGangableChannel
{
public:
    virtual ~ICopyableGangableChannel() = default;

    virtual unsigned short busSendCount() const = 0;
    // The send to the bus with this id; null when there is none.
    virtual const ICopyableChannelBusSend* busSend(unsigned short busId) const = 0;
};

} // namespace Kestrune::Core
