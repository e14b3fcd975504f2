/*
 * Checks the polling of meters by plug-ins: a meter is registered by its id under a key of an
 * owner, and a poll returns those (key, reading) pairs of the owner that are new, have changed or
 * were last reported more than five seconds ago. The meters sit in a real store, and time comes
 * from a clock that the tests advance, so the interval can be checked to the millisecond. A poll
 * also marks what it returns as reported, so the order of polls within a test matters.
 */
#include "plugins/MeterController.h"

#include "core/console/Meter.h"
#include "core/console/MeterStore.h"
#include "tests/plugins/PluginThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using Kestrune::Core::MeterController;
using namespace std::chrono_literals;

namespace {

using Changes = std::vector<std::pair<quint16, quint16>>;

// Real meters in the real store, polled on a clock the test moves by hand.
class MeterControllerTest : public ::testing::Test
{
protected:
    MeterControllerTest()
    {
        // Each meter is stored under id * 100, for example 300 for meter 3, while the tests
        // register it as 3. The controller therefore has to search by the meter's own id and not
        // by the number in the store.
        for (quint64 id = 1; id <= 4; ++id) {
            auto meter = std::make_shared<KestruneCore::Meter>(id);
            store->registerMeter(static_cast<quint32>(id * 100), meter);
            meters.push_back(meter);
        }
    }

    KestruneCore::Meter& meter(quint64 id) { return *meters.at(id - 1); }
    // Load and store are two steps, so only one thread may move the clock, though others may read
    // it.
    void advance(std::chrono::nanoseconds step) { now = now.load() + step; }

    std::shared_ptr<Kestrune::Core::MeterStore> store = std::make_shared<Kestrune::Core::MeterStore>();
    // The store does not keep a meter alive, so these pointers do until a test resets one.
    std::vector<std::shared_ptr<KestruneCore::Meter>> meters;
    // A clock that has barely started: under the repeat interval since its epoch.
    std::atomic<std::chrono::steady_clock::time_point> now{std::chrono::steady_clock::time_point{1s}};
    // Declared after the store and the clock, because it is made from the one and reads the other.
    MeterController controller{store, [this] { return now.load(); }};
};

TEST_F(MeterControllerTest, AnUnknownMeterIdCreatesNoObserver)
{
    // The arguments are meter id, key and owner. Owner 5 gets no entry for the unknown id 99, and
    // owner 6 never asked for one.
    controller.registerMeter(99, 1, 5);
    EXPECT_TRUE(controller.getChangedMeterValues(5).empty());
    EXPECT_TRUE(controller.getChangedMeterValues(6).empty());
}

TEST_F(MeterControllerTest, ANewMeterIsReportedAtOnceThenOnlyOnChangeOrAfterTheRepeatInterval)
{
    meter(2).setValueAndPeak(0x12, 0x34);
    controller.registerMeter(2, 7, 1);
    // A meter at rest is reported too, however young the clock.
    controller.registerMeter(3, 8, 1);

    // The value is the low byte and the peak the high byte, so 0x12 and 0x34 give 0x3412.
    EXPECT_EQ(controller.getChangedMeterValues(1), (Changes{{7, 0x3412}, {8, 0}}));
    EXPECT_TRUE(controller.getChangedMeterValues(1).empty());

    meter(3).setValueAndPeak(5, 9);
    advance(1s);
    EXPECT_EQ(controller.getChangedMeterValues(1), (Changes{{8, 0x0905}}));

    // Key 7 was last reported a second before key 8.
    advance(4s);
    // Key 7 was reported at 1 s and the clock now shows 6 s. Exactly five seconds is not enough;
    // one more millisecond is. Key 8, reported at 2 s, returns in the same way at 7.001 s.
    EXPECT_TRUE(controller.getChangedMeterValues(1).empty());
    advance(1ms);
    EXPECT_EQ(controller.getChangedMeterValues(1), (Changes{{7, 0x3412}}));
    advance(999ms);
    EXPECT_TRUE(controller.getChangedMeterValues(1).empty());
    advance(1ms);
    EXPECT_EQ(controller.getChangedMeterValues(1), (Changes{{8, 0x0905}}));
}

TEST_F(MeterControllerTest, ResultsComeInAscendingKeyOrder)
{
    // The keys arrive as 30, 10, 20, so neither the order of registration nor that of the meter
    // ids would pass.
    controller.registerMeter(1, 30, 1);
    controller.registerMeter(2, 10, 1);
    controller.registerMeter(3, 20, 1);
    const Changes changes = controller.getChangedMeterValues(1);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[0].first, 10);
    EXPECT_EQ(changes[1].first, 20);
    EXPECT_EQ(changes[2].first, 30);
}

TEST_F(MeterControllerTest, KeysBelongToTheirOwnerAndTheFirstRegistrationOfAKeyWins)
{
    meter(1).setValueAndPeak(1, 1);
    meter(2).setValueAndPeak(2, 2);
    controller.registerMeter(1, 5, 1);
    // Key 5 of owner 1 already belongs to meter 1, so this call changes nothing, while the same
    // key is still free for owner 2.
    controller.registerMeter(2, 5, 1);
    controller.registerMeter(2, 5, 2);

    EXPECT_EQ(controller.getChangedMeterValues(1), (Changes{{5, 0x0101}}));
    EXPECT_EQ(controller.getChangedMeterValues(2), (Changes{{5, 0x0202}}));
    meter(2).setValueAndPeak(3, 3);
    EXPECT_TRUE(controller.getChangedMeterValues(1).empty());
    EXPECT_EQ(controller.getChangedMeterValues(2), (Changes{{5, 0x0303}}));
}

TEST_F(MeterControllerTest, ClearingStartsTheOwnerAfresh)
{
    meter(1).setValueAndPeak(4, 4);
    controller.registerMeter(1, 5, 1);
    controller.registerMeter(2, 6, 2);
    EXPECT_EQ(controller.getChangedMeterValues(1).size(), 1u);

    controller.clearMeters(9);
    EXPECT_TRUE(controller.getChangedMeterValues(1).empty());

    controller.clearMeters(1);
    EXPECT_TRUE(controller.getChangedMeterValues(1).empty());
    EXPECT_EQ(controller.getChangedMeterValues(2), (Changes{{6, 0}}));

    // The same reading as before the clear counts as new: the entry starts from 0.
    controller.registerMeter(1, 5, 1);
    EXPECT_EQ(controller.getChangedMeterValues(1), (Changes{{5, 0x0404}}));
}

TEST_F(MeterControllerTest, ARegisteredMeterStaysAliveForItsObserver)
{
    controller.registerMeter(4, 1, 1);
    meter(4).setValueAndPeak(8, 8);
    // Meter 4 sits at index 3. The observer now holds it alone, and meter(4) must not be used any
    // more, as it would dereference an empty pointer.
    meters[3].reset();
    EXPECT_EQ(controller.getChangedMeterValues(1), (Changes{{1, 0x0808}}));
    // Still found by its id while the observer holds it.
    controller.registerMeter(4, 2, 1);
    EXPECT_EQ(controller.getChangedMeterValues(1), (Changes{{2, 0x0808}}));

    // Clearing lets it go: the store no longer finds it.
    controller.clearMeters(1);
    controller.registerMeter(4, 1, 1);
    EXPECT_TRUE(controller.getChangedMeterValues(1).empty());
}

TEST_F(MeterControllerTest, TwoThreadsMayUseItAtOnce)
{
    PluginThread plugins;
    std::atomic<bool> done{false};
    std::thread poller([&] {
        while (!done) {
            controller.getChangedMeterValues(1);
            controller.getChangedMeterValues(2);
        }
    });
    plugins.run([&] {
        for (int round = 0; round < 2000; ++round) {
            const quint16 owner = static_cast<quint16>(1 + round % 2);
            controller.registerMeter(1 + round % 4, static_cast<quint16>(round % 16), owner);
            meter(1 + round % 4).setValueAndPeak(quint8(round), quint8(round));
            if (round % 100 == 99)
                controller.clearMeters(owner);
        }
    });
    done = true;
    // The poller has to be gone before the final check, or it could collect the new entry of owner
    // 1 first.
    poller.join();

    // Clearing in the loop falls on odd rounds such as 99, which belong to owner 2, so owner 1
    // still has its keys. They go first so that exactly one entry is left to report.
    controller.clearMeters(1);
    controller.registerMeter(1, 3, 1);
    EXPECT_EQ(controller.getChangedMeterValues(1).size(), 1u);
}

} // namespace
