/*
 * Checks the two lists of buses, one for channel outputs and one for matrix buses: both are sorted
 * by id and refuse null pointers and repeated entries.
 */
#include "core/console/BusRepository.h"

#include "tests/support/FakeBus.h"

#include <gtest/gtest.h>

using KestruneCore::BusRepository;
using KestruneCore::IBus;

namespace {

// Reduces a list to its ids, so that order and length are compared in one step.
std::vector<quint16> ids(const std::vector<IBus*>& list)
{
    std::vector<quint16> result;
    for (const IBus* bus : list)
        result.push_back(bus->busId());
    return result;
}

} // namespace

TEST(BusRepository, KeepsEachListSortedByIdWithoutDuplicates)
{
    BusRepository repository;
    // These live on the stack, so the repository must not delete what it is given.
    FakeBus two(2), zero(0), one(1), matrixThree(3), matrixZero(0);

    // Added as 2, 0, 1 to show that sorting happens on insertion, not by luck of the order.
    repository.addChannelOutputBus(&two);
    repository.addChannelOutputBus(&zero);
    repository.addChannelOutputBus(&one);
    repository.addChannelOutputBus(&two);
    repository.addChannelOutputBus(nullptr);
    repository.addMatrixBus(&matrixThree);
    repository.addMatrixBus(&matrixZero);
    repository.addMatrixBus(&matrixZero);
    repository.addMatrixBus(nullptr);

    EXPECT_EQ(ids(repository.channelOutputBusses()), (std::vector<quint16>{0, 1, 2}));
    EXPECT_EQ(repository.channelOutputBusses()[2], &two);
    EXPECT_EQ(ids(repository.matrixBusses()), (std::vector<quint16>{0, 3}));
}

TEST(BusRepository, ListsAreSeparateAndLive)
{
    BusRepository repository;
    FakeBus aux(0), matrix(0);
    // Taken before the first bus is added: a copy would still be empty at the checks below.
    const std::vector<IBus*>& outputs = repository.channelOutputBusses();
    repository.addChannelOutputBus(&aux);
    repository.addMatrixBus(&matrix);
    // The same bus object may sit in both lists: each list only refuses its own duplicates.
    repository.addMatrixBus(&aux);

    ASSERT_EQ(outputs.size(), 1u);
    EXPECT_EQ(outputs[0], &aux);
    EXPECT_EQ(repository.matrixBusses().size(), 2u);
}
