#pragma once

#include <QtGlobal>

#include <vector>

namespace KestruneCore {

class IBusChannel;
class IChannelBusSend;

// The sends of one channel, one to each bus of the console in bus order.
class IChannelBusSends
{
public:
    virtual ~IChannelBusSends() = default;

    // A null send is ignored.
    virtual void addBusSend(IChannelBusSend* send) = 0;
    virtual quint16 count() const = 0;
    // Null when the index is not below the count.
    virtual IChannelBusSend* at(quint16 index) const = 0;
    // Passed on to every send, present and later.
    virtual void setSendingBusChannel(IBusChannel* channel) = 0;
    virtual const std::vector<IChannelBusSend*>& sends() const = 0;
    // The first send to the bus with that number; null when there is none.
    virtual IChannelBusSend* sendWithBusNumber(quint16 busNumber) const = 0;
};

} // namespace KestruneCore
