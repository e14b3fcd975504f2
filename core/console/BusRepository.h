/*
 * Keeps channel output and matrix buses in separate lists sorted by id, ignoring nulls and
 * repeats; the buses are not deleted here.
 */
#pragma once

#include "core/console/IBusRepository.h"

namespace KestruneCore {

class BusRepository : public IBusRepository
{
public:
    void addChannelOutputBus(IBus* bus) override;
    void addMatrixBus(IBus* bus) override;
    const std::vector<IBus*>& channelOutputBusses() const override;
    const std::vector<IBus*>& matrixBusses() const override;

private:
    std::vector<IBus*> m_channelOutputBusses;
    std::vector<IBus*> m_matrixBusses;
};

} // namespace KestruneCore
