#pragma once

#include <vector>

namespace KestruneCore {

class IBus;

// All buses of the console in two lists sorted by bus id: the channel output buses (aux/group
// buses and the master), which every sending channel reaches, and the matrix buses, which
// only matrix inputs reach. Buses are not owned.
class IBusRepository
{
public:
    virtual ~IBusRepository() = default;

    // A null bus, or one already in the list, is ignored.
    virtual void addChannelOutputBus(IBus* bus) = 0;
    virtual void addMatrixBus(IBus* bus) = 0;
    virtual const std::vector<IBus*>& channelOutputBusses() const = 0;
    virtual const std::vector<IBus*>& matrixBusses() const = 0;
};

} // namespace KestruneCore
