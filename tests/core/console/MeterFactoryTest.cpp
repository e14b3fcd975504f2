/*
 * Checks which meters the factory creates, under which key each is stored and how long it lives.
 * The key is a hash of the owner's address with a suffix for the kind of meter, after the words
 * "signal" and "source" have been removed. The store keeps weak references, so a meter lives as
 * long as its user holds it. The platform given to the factory decides whether meters follow
 * readings: on the console they do, on the desktop they ignore them.
 */
#include "core/console/MeterFactory.h"

#include "common/OscAddress.h"
#include "core/console/ILcrMeter.h"
#include "core/console/IMeter.h"
#include "core/console/MeterStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

using Common::OscAddress;
using Kestrune::Core::HardwarePlatform;
using Kestrune::Core::MeterStore;
using KestruneCore::IMeter;
using KestruneCore::MeterFactory;

namespace {

// Computes the key a test expects. The seed is fixed at 0, because another seed would give another
// hash for the same address and the lookup would miss.
quint32 keyOf(const char* address)
{
    return qHash(QString::fromLatin1(address), 0);
}

class MeterFactoryTest : public ::testing::Test
{
protected:
    std::shared_ptr<MeterStore> store = std::make_shared<MeterStore>();
    MeterFactory factory{store, HardwarePlatform::Console};

    // Returns null both for an address that was never registered and for a meter that has since
    // been released, as the weak reference can't be locked in either case.
    std::shared_ptr<IMeter> registered(const char* address) const
    {
        return store->findMeterFor(keyOf(address)).lock();
    }
};

TEST_F(MeterFactoryTest, EachMeterKindIsRegisteredUnderTheHashOfItsAddress)
{
    const OscAddress owner(QStringLiteral("/channel/12"));
    // Three meters share one owner address here, and the suffix alone keeps their keys apart.
    const auto plain = factory.createMeter(owner);
    const auto input = factory.createInputMeter(owner);
    const auto output = factory.createOutputMeter(owner);
    const auto stereo = factory.createStereoMeter(OscAddress(QStringLiteral("/channel/88/output")));
    const auto lcr = factory.createLcrMeter(OscAddress(QStringLiteral("/channel/88")));

    EXPECT_EQ(registered("/channel/12/meter"), plain);
    EXPECT_EQ(registered("/channel/12/inputmeter"), input);
    EXPECT_EQ(registered("/channel/12/outputmeter"), output);
    // A stereo meter is found through its two sides, each under its own key, and the LCR meter
    // below through three.
    EXPECT_EQ(registered("/channel/88/output/leftmeter"), stereo->leftMeter());
    EXPECT_EQ(registered("/channel/88/output/rightmeter"), stereo->rightMeter());
    EXPECT_EQ(registered("/channel/88/leftmeter"), lcr->leftMeter());
    EXPECT_EQ(registered("/channel/88/rightmeter"), lcr->rightMeter());
    EXPECT_EQ(registered("/channel/88/centermeter"), lcr->centerMeter());
    EXPECT_NE(stereo->leftMeter(), stereo->rightMeter());
}

TEST_F(MeterFactoryTest, SignalAndSourceWordsAreDroppedFromTheOwnerAddress)
{
    const auto fromSource = factory.createMeter(OscAddress(QStringLiteral("/x/source")));
    const auto fromSignal = factory.createOutputMeter(OscAddress(QStringLiteral("/graphiceq/15/signal")));
    // "signal" goes first, which joins the remaining letters into "source".
    const auto fromBoth = factory.createInputMeter(OscAddress(QStringLiteral("/y/soursignalce")));

    EXPECT_EQ(registered("/x/meter"), fromSource);
    EXPECT_EQ(registered("/graphiceq/15/outputmeter"), fromSignal);
    EXPECT_EQ(registered("/y/inputmeter"), fromBoth);
    // The address with its word still in place leads nowhere, so a lookup has to use the shortened
    // form.
    EXPECT_EQ(registered("/x/source/meter"), nullptr);
}

TEST_F(MeterFactoryTest, BandMetersOfAnAnalyserHaveTheirOwnKeys)
{
    std::vector<std::shared_ptr<IMeter>> bands;
    // Holding the meters in the vector keeps them alive until the lookups, since the store would
    // not.
    for (int b = 0; b < 32; ++b)
        bands.push_back(factory.createOutputMeter(
            OscAddress(OscAddress(QStringLiteral("/analyser/1")), QStringLiteral("band/%1").arg(b))));
    EXPECT_EQ(registered("/analyser/1/band/0/outputmeter"), bands.front());
    EXPECT_EQ(registered("/analyser/1/band/31/outputmeter"), bands.back());
}

TEST_F(MeterFactoryTest, IdsCountFromOneAndTheDisabledMeterIsSharedWithIdZero)
{
    const OscAddress owner(QStringLiteral("/channel/0"));
    EXPECT_EQ(factory.createMeter(owner)->id(), 1u);
    // A stereo meter uses up two ids, one for each side, left first.
    const auto stereo = factory.createStereoMeter(owner);
    EXPECT_EQ(stereo->leftMeter()->id(), 2u);
    EXPECT_EQ(stereo->rightMeter()->id(), 3u);

    const auto disabled = factory.createDisabledMeter();
    EXPECT_EQ(disabled->id(), 0u);
    EXPECT_EQ(factory.createDisabledMeter(), disabled);
    // The linear meter gets 4, directly after the stereo pair, so asking for the disabled meter
    // twice used up no id.
    EXPECT_EQ(factory.createLinearMeter(owner)->id(), 4u);

    // The disabled meter is not in the store, which is why the reset of the stored meters below
    // does not reach it.
    EXPECT_EQ(store->findMeterWithId(0).lock(), nullptr);
    disabled->setValueAndPeak(100, 100);
    // The spy is attached after the readings were set, so it could count nothing but a change made
    // by the reset.
    QSignalSpy spy(disabled.get(), &IMeter::meterStateChanged);
    store->resetAllMeters();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(MeterFactoryTest, ConsoleMetersFollowReadingsAndLinearOnesMapThem)
{
    const OscAddress owner(QStringLiteral("/channel/3/dynamics/band/0"));
    const auto linear = factory.createLinearMeter(owner);
    // A linear meter maps what it is given: a reading of 0 becomes 135, while 255 stays 255. The
    // plain meter below stores the same two readings unchanged.
    linear->setValueAndPeak(0, 255);
    EXPECT_EQ(linear->value(), 135);
    EXPECT_EQ(linear->peak(), 255);
    EXPECT_EQ(registered("/channel/3/dynamics/band/0/meter"), linear);

    const auto plain = factory.createInputMeter(owner);
    plain->setValueAndPeak(0, 255);
    EXPECT_EQ(plain->value(), 0);
    EXPECT_EQ(plain->peak(), 255);
}

TEST_F(MeterFactoryTest, ReleasedMeterIsDeletedLaterAndLeavesOnlyAnExpiredEntry)
{
    auto meter = factory.createMeter(OscAddress(QStringLiteral("/channel/1")));
    QPointer<IMeter> object(meter.get());
    // Drops the last reference. The entry expires at once, but the object itself is removed
    // through a deferred delete, so the QPointer still sees it.
    meter.reset();
    EXPECT_EQ(registered("/channel/1/meter"), nullptr);
    EXPECT_FALSE(object.isNull());
    // No event loop runs in this test, so the pending delete has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(object.isNull());
}

TEST(MeterFactoryDesktop, MetersIgnoreReadingsButTakeNewDefaults)
{
    auto store = std::make_shared<MeterStore>();
    // Builds its own factory, because the fixture's one is set to the console platform.
    MeterFactory factory(store, HardwarePlatform::Desktop);
    const auto meter = factory.createLinearMeter(OscAddress(QStringLiteral("/channel/5")));
    EXPECT_EQ(store->findMeterFor(keyOf("/channel/5/meter")).lock(), meter);

    QSignalSpy spy(meter.get(), &IMeter::meterStateChanged);
    meter->setValueAndPeak(200, 220);
    EXPECT_EQ(meter->value(), 0);
    EXPECT_EQ(spy.count(), 0);

    // A new default is taken even on the desktop and sets value and peak together, with one signal
    // for both.
    meter->resetToNewDefaultValue(50);
    EXPECT_EQ(meter->value(), 50);
    EXPECT_EQ(meter->peak(), 50);
    EXPECT_EQ(spy.count(), 1);
}

} // namespace
