/*
 * Exercises a store that maps numeric keys to meters it holds only weakly: the tests own the
 * meters through shared_ptr and the store hands back weak_ptr. Lookups go by key or by the meter's
 * own id, and both give an expired pointer when nothing alive matches. The last test runs lookups
 * and resets on a second thread while the first one registers meters.
 */
#include "core/console/Meter.h"
#include "core/console/MeterStore.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using Kestrune::Core::MeterStore;
using KestruneCore::IMeter;
using KestruneCore::Meter;

TEST(MeterStore, UnknownKeyGivesAnEmptyPointer)
{
    MeterStore store;
    auto found = store.findMeterFor(42);
    EXPECT_TRUE(found.expired());
    EXPECT_EQ(found.lock(), nullptr);
}

TEST(MeterStore, LaterRegistrationUnderTheSameKeyReplacesTheEarlier)
{
    MeterStore store;
    auto first = std::make_shared<Meter>(1);
    auto second = std::make_shared<Meter>(2);
    store.registerMeter(5, first);
    EXPECT_EQ(store.findMeterFor(5).lock(), first);
    store.registerMeter(5, second);
    EXPECT_EQ(store.findMeterFor(5).lock(), second);
    // The first meter is still owned by the test, so the lookup by its id 1 fails because its
    // entry was replaced, not because it died.
    EXPECT_EQ(store.findMeterWithId(1).lock(), nullptr);
}

TEST(MeterStore, KeepsNoMeterAliveAndSkipsExpiredOnes)
{
    MeterStore store;
    auto kept = std::make_shared<Meter>(1);
    auto released = std::make_shared<Meter>(2);
    kept->setValueAndPeak(100, 110);
    released->setValueAndPeak(100, 110);
    store.registerMeter(1, kept);
    store.registerMeter(2, released);

    std::weak_ptr<IMeter> watch = released;
    // The local variable is the last owner; if the store held a shared_ptr, watch would stay
    // alive.
    released.reset();
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(store.findMeterFor(2).lock(), nullptr);
    EXPECT_EQ(store.findMeterWithId(2).lock(), nullptr);

    QSignalSpy spy(kept.get(), &IMeter::meterStateChanged);
    store.resetAllMeters();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(kept->value(), 0);
}

TEST(MeterStore, FindsAliveMetersById)
{
    MeterStore store;
    auto a = std::make_shared<Meter>(11);
    auto b = std::make_shared<Meter>(12);
    store.registerMeter(100, a);
    store.registerMeter(200, b);
    EXPECT_EQ(store.findMeterWithId(12).lock(), b);
    EXPECT_EQ(store.findMeterWithId(11).lock(), a);
    EXPECT_EQ(store.findMeterWithId(0).lock(), nullptr);
}

TEST(MeterStore, ReadingsFromAnotherThreadWhileMetersAreRegistered)
{
    MeterStore store;
    constexpr int meterCount = 2000;
    std::vector<std::shared_ptr<Meter>> meters;
    for (int i = 0; i < meterCount; ++i)
        meters.push_back(std::make_shared<Meter>(quint64(i + 1)));

    std::atomic<bool> done{false};
    QThread* reader = QThread::create([&] {
        while (!done) {
            // Steps of 97 visit 21 of the 2000 keys, from 0 to 1940; a key not registered yet
            // locks to null and is skipped.
            for (quint32 key = 0; key < meterCount; key += 97) {
                if (auto meter = store.findMeterFor(key).lock())
                    meter->setValueAndPeak(200, 210);
            }
            store.resetAllMeters();
        }
    });
    reader->start();
    for (int i = 0; i < meterCount; ++i)
        store.registerMeter(quint32(i), meters[std::size_t(i)]);
    done = true;
    // The time limit turns a deadlock in the store into a failed test instead of an endless run.
    ASSERT_TRUE(reader->wait(10000));
    delete reader;

    for (int i = 0; i < meterCount; i += 97)
        EXPECT_EQ(store.findMeterFor(quint32(i)).lock(), meters[std::size_t(i)]);
}
