#include "core/console/BusRepository.h"

#include "core/console/IBus.h"

#include <algorithm>

namespace KestruneCore {

namespace {

void addSorted(std::vector<IBus*>& list, IBus* bus)
{
    if (!bus || std::find(list.begin(), list.end(), bus) != list.end())
        return;
    // After any bus with the same id, so equal ids keep the order they were added in.
    const auto position = std::upper_bound(list.begin(), list.end(), bus, [](const IBus* added, const IBus* listed) {
        return added->busId() < listed->busId();
    });
    list.insert(position, bus);
}

} // namespace

void BusRepository::addChannelOutputBus(IBus* bus)
{
    addSorted(m_channelOutputBusses, bus);
}

void BusRepository::addMatrixBus(IBus* bus)
{
    addSorted(m_matrixBusses, bus);
}

const std::vector<IBus*>& BusRepository::channelOutputBusses() const
{
    return m_channelOutputBusses;
}

const std::vector<IBus*>& BusRepository::matrixBusses() const
{
    return m_matrixBusses;
}

} // namespace KestruneCore
