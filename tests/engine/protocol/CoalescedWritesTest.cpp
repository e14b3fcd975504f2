#include "engine/protocol/CoalescedWrites.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

using EMS::CoalescedWrites;
using EMS::EngineMessage;

namespace {

EngineMessage write(quint64 key, int value)
{
    EngineMessage message(EngineMessage::EngineHeader(key), value, EngineMessage::NoAckRequired, true);
    return message;
}

int valueOf(const EngineMessage& message)
{
    return int(message.dataWord(0));
}

// Takes up to `count` writes out, as a send cycle with room for `count` would.
std::vector<std::pair<quint64, int>> take(CoalescedWrites& writes, std::size_t count)
{
    std::vector<std::pair<quint64, int>> taken;
    writes.takeInOrder([&] { return taken.size() < count; },
                       [&](const EngineMessage& message) {
                           taken.emplace_back(quint64(message.header()), valueOf(message));
                       });
    return taken;
}

std::vector<std::pair<quint64, int>> take(std::map<quint64, int>& model, std::size_t count)
{
    std::vector<std::pair<quint64, int>> taken;
    while (!model.empty() && taken.size() < count) {
        taken.emplace_back(*model.begin());
        model.erase(model.begin());
    }
    return taken;
}

quint64 address(quint16 channel, quint8 module, quint8 parameter)
{
    return EngineMessage::makeHeader(channel, 0, EngineMessage::EngineModule(module), parameter);
}

} // namespace

TEST(CoalescedWritesTest, TakesTheNewestWritePerAddressInAscendingAddressOrder)
{
    CoalescedWrites writes;
    writes.put(address(7, 2, 1), write(address(7, 2, 1), 1));
    writes.put(address(3, 2, 1), write(address(3, 2, 1), 2));
    writes.put(address(7, 2, 1), write(address(7, 2, 1), 3));
    writes.put(address(3, 1, 9), write(address(3, 1, 9), 4));
    EXPECT_EQ(writes.size(), 3u);

    const auto taken = take(writes, 10);
    const std::vector<std::pair<quint64, int>> expected{
        {address(3, 1, 9), 4}, {address(3, 2, 1), 2}, {address(7, 2, 1), 3}};
    EXPECT_EQ(taken, expected);
    EXPECT_TRUE(writes.empty());
}

TEST(CoalescedWritesTest, AWriteThatArrivesBetweenCyclesTakesItsAddressPlaceAmongTheRest)
{
    CoalescedWrites writes;
    for (quint16 channel = 10; channel < 20; ++channel)
        writes.put(address(channel, 1, 1), write(address(channel, 1, 1), channel));
    EXPECT_EQ(take(writes, 3).back().second, 12);

    writes.put(address(2, 1, 1), write(address(2, 1, 1), 2));
    writes.put(address(15, 1, 1), write(address(15, 1, 1), 150));
    writes.erase(address(16, 1, 1));
    const auto taken = take(writes, 100);
    std::vector<int> values;
    for (const auto& entry : taken)
        values.push_back(entry.second);
    EXPECT_EQ(values, (std::vector<int>{2, 13, 14, 150, 17, 18, 19}));

    // A long drain in pieces, with writes between the pieces.
    for (quint16 channel = 0; channel < 3000; ++channel)
        writes.put(address(channel, 1, 1), write(address(channel, 1, 1), channel));
    EXPECT_EQ(take(writes, 2000).back().second, 1999);
    writes.put(address(1500, 1, 1), write(address(1500, 1, 1), 1500));
    writes.put(address(5000, 1, 1), write(address(5000, 1, 1), 5000));
    writes.put(address(1000, 1, 1), write(address(1000, 1, 1), 1000));
    values.clear();
    for (const auto& entry : take(writes, 5000))
        values.push_back(entry.second);
    std::vector<int> expected{1000, 1500};
    for (int channel = 2000; channel < 3000; ++channel)
        expected.push_back(channel);
    expected.push_back(5000);
    EXPECT_EQ(values, expected);
}

// Random puts, erases, partial drains, clears and releases of storage against an ordered map of the newest write per
// address: both give the same writes in the same order.
TEST(CoalescedWritesTest, BehavesAsAnOrderedMapOfTheNewestWritePerAddress)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        // Few addresses make replacements, erases and re-puts of one address common; a run of
        // ascending channels makes sorted bursts as a recall sends them.
        const int addressCount = seed % 2 ? 40 : 3000;
        std::uniform_int_distribution<int> pick(0, addressCount - 1);
        std::uniform_int_distribution<int> action(0, 99);
        CoalescedWrites writes;
        std::map<quint64, int> model;
        int value = 0;
        for (int step = 0; step < 30000; ++step) {
            const int a = action(random);
            const int n = pick(random);
            const quint64 key = address(quint16(n / 4), quint8(n % 4), quint8(n % 3));
            if (a < 60) {
                writes.put(key, write(key, ++value));
                model[key] = value;
            } else if (a < 70) {
                for (int i = 0; i < 50 && n + i < addressCount; ++i) {
                    const int m = n + i;
                    const quint64 next = address(quint16(m / 4), quint8(m % 4), quint8(m % 3));
                    writes.put(next, write(next, ++value));
                    model[next] = value;
                }
            } else if (a < 85) {
                writes.erase(key);
                model.erase(key);
            } else if (a < 86) {
                const quint16 channel = quint16(n / 4);
                writes.eraseIf([&](const EngineMessage& message) { return message.header().channel() == channel; });
                for (auto it = model.begin(); it != model.end();)
                    it = EngineMessage::EngineHeader(it->first).channel() == channel ? model.erase(it) : std::next(it);
            } else if (a < 87 && step % 7 == 0 && seed < 4) {
                writes.clear();
                model.clear();
            } else if (seed < 4 || step % 10000 == 0) {
                // The last seeds drain seldom and never clear, as while sending is held back.
                const std::size_t count = std::size_t(n % 200);
                const auto expected = take(model, count);
                ASSERT_EQ(take(writes, count), expected) << "step " << step;
                // As the messenger does when a tick finds nothing: it keeps pending writes and
                // makes an empty set start small again.
                writes.releaseStorage();
            }
            ASSERT_EQ(writes.size(), model.size()) << "step " << step;
        }
        const std::size_t rest = model.size() + 1;
        EXPECT_EQ(take(writes, rest), take(model, rest));
    }
}

// Addresses that move on, as when one parameter after another is touched for a long time
// with writes always waiting: addresses no longer written are dropped from the index while
// others wait, and the waiting writes keep their values and their order. Each address is
// also written again after its write went out, which finds its old place again.
TEST(CoalescedWritesTest, AddressesThatMoveOnAreDroppedWithoutLosingWaitingWrites)
{
    for (const unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> action(0, 99);
        std::uniform_int_distribution<int> offset(0, 299);
        CoalescedWrites writes;
        std::map<quint64, int> model;
        int value = 0;
        int first = 0;
        for (int step = 0; step < 40000; ++step) {
            // A window of 300 addresses that slides over 40,000 in all; channels descend
            // as often as they ascend, so the pending list needs sorting too.
            const int n = first + offset(random);
            const quint64 key = address(quint16(n % 2 ? 60000 - n / 4 : n / 4), quint8(n % 4), quint8(n % 3));
            const int a = action(random);
            if (a < 70) {
                writes.put(key, write(key, ++value));
                model[key] = value;
            } else if (a < 80) {
                writes.erase(key);
                model.erase(key);
            } else {
                const std::size_t count = std::size_t(offset(random) % 40);
                const auto expected = take(model, count);
                ASSERT_EQ(take(writes, count), expected) << "step " << step;
            }
            ASSERT_EQ(writes.size(), model.size()) << "step " << step;
            if (step % 2 == 0)
                ++first;
        }
        const std::size_t rest = model.size() + 1;
        EXPECT_EQ(take(writes, rest), take(model, rest));
    }
}

// A recall writes every parameter of the console again: the second burst to the same
// addresses, after the first went out, comes out in full and in order, with the values of
// the second burst, also when a part of it is erased and when the first did not drain.
TEST(CoalescedWritesTest, ARepeatedBurstToTheSameAddressesComesOutAgainInFull)
{
    CoalescedWrites writes;
    std::map<quint64, int> model;
    int value = 0;
    for (int burst = 0; burst < 4; ++burst) {
        for (int channel = 0; channel < 120; ++channel) {
            for (int parameter = 0; parameter < 60; ++parameter) {
                const quint64 key = address(quint16(channel), quint8(parameter % 5), quint8(parameter));
                writes.put(key, write(key, ++value));
                model[key] = value;
                if ((channel + parameter + burst) % 17 == 0) {
                    writes.erase(key);
                    model.erase(key);
                }
            }
        }
        ASSERT_EQ(writes.size(), model.size());
        // The third burst goes out only in part before the last comes.
        const std::size_t count = burst == 2 ? model.size() / 3 : model.size();
        ASSERT_EQ(take(writes, count), take(model, count));
    }
    EXPECT_TRUE(writes.empty());
}
