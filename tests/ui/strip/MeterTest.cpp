/*
 * Checks how the meter facades take their readings from core meters and pass on the changes. A
 * mono meter follows one core meter through a weak pointer, while the stereo and LCR meters
 * combine mono facades handed to them as legs. The factory builds either shape from a core meter
 * and puts every facade it makes under one parent. The facades do not keep core meters alive: the
 * shared pointers held by the tests do, and dropping one is how a vanished core meter is played
 * through.
 */
#include "core/console/LcrMeter.h"
#include "core/console/Meter.h"
#include "core/console/StereoMeter.h"
#include "ui/strip/LcrMeter.h"
#include "ui/strip/Meter.h"
#include "ui/strip/MeterFactory.h"
#include "ui/strip/StereoMeter.h"

#include <QPointer>
#include <QSignalSpy>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using UserInterface::IMeter;

namespace {

// The reading is set before a facade is attached, so it is already there on the first read and is
// not counted by a later spy.
std::shared_ptr<KestruneCore::Meter> coreMeter(quint64 id, quint8 value = 0, quint8 peak = 0)
{
    auto meter = std::make_shared<KestruneCore::Meter>(id);
    meter->setValueAndPeak(value, peak);
    return meter;
}

class MeterFacadeTest : public ::testing::Test
{
protected:
    QObject owner;
    UserInterface::MeterFactory factory;
};

TEST_F(MeterFacadeTest, MonoMeterReadsItsCoreMeterUntilItIsGone)
{
    auto core = coreMeter(1, 200, 230);
    UserInterface::Meter* meter = factory.createMeter(std::weak_ptr<KestruneCore::IMeter>(core), &owner);
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->parent(), &owner);
    EXPECT_EQ(meter->value(), 200);
    EXPECT_EQ(meter->peak(), 230);

    QSignalSpy changed(meter, &IMeter::meterStateChanged);
    core->setValueAndPeak(140, 250);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(meter->property("value").toInt(), 140);
    EXPECT_EQ(meter->property("peak").toInt(), 250);

    // Drops the last shared pointer. The facade's weak pointer runs out and both readings fall to
    // 0, but nothing announces it: the count stays at 1.
    core.reset();
    EXPECT_EQ(meter->value(), 0);
    EXPECT_EQ(meter->peak(), 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(MeterFacadeTest, AnEmptyTargetShowsNothing)
{
    // An empty mono target still yields a meter, which reads 0. The stereo overload differs and
    // returns null for an expired one.
    UserInterface::Meter* meter = factory.createMeter(std::weak_ptr<KestruneCore::IMeter>(), &owner);
    EXPECT_EQ(meter->value(), 0);
    EXPECT_EQ(meter->peak(), 0);
}

TEST_F(MeterFacadeTest, RetargetingMovesTheForwardingToTheNewCoreMeter)
{
    auto first = coreMeter(1, 150, 150);
    auto second = coreMeter(2, 180, 190);
    UserInterface::Meter meter(first);
    QSignalSpy changed(&meter, &IMeter::meterStateChanged);

    // Changing the target does not signal by itself, as the count of 0 below shows. The old core
    // meter must also be disconnected, or its next reading would be passed on.
    meter.setTarget(second);
    first->setValueAndPeak(160, 160);
    EXPECT_EQ(changed.count(), 0);
    second->setValueAndPeak(170, 190);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(meter.value(), 170);

    // An empty target detaches the meter: it reads 0, and later changes of the second core meter
    // no longer count.
    meter.setTarget(std::weak_ptr<KestruneCore::IMeter>());
    second->setValueAndPeak(175, 190);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(meter.value(), 0);
}

TEST_F(MeterFacadeTest, StereoAndLcrMetersReadTheLoudestLeg)
{
    auto left = coreMeter(1, 200, 210);
    auto right = coreMeter(2, 180, 220);
    auto center = coreMeter(3, 230, 215);
    UserInterface::Meter leftMeter(left);
    UserInterface::Meter rightMeter(right);
    UserInterface::Meter centerMeter(center);

    UserInterface::StereoMeter stereo(&leftMeter, &rightMeter);
    // Value and peak are each the highest over the legs and may come from different ones: value
    // 200 is from the left, peak 220 from the right.
    EXPECT_EQ(stereo.value(), 200);
    EXPECT_EQ(stereo.peak(), 220);

    // The centre gives the value, 230, while the peak stays at the right leg's 220, because the
    // centre's peak is only 215.
    UserInterface::LcrMeter lcr(&leftMeter, &rightMeter, &centerMeter);
    EXPECT_EQ(lcr.value(), 230);
    EXPECT_EQ(lcr.peak(), 220);

    QSignalSpy stereoChanged(&stereo, &IMeter::meterStateChanged);
    QSignalSpy lcrChanged(&lcr, &IMeter::meterStateChanged);
    // The centre belongs to the LCR meter alone, the right leg to both meters. That gives one
    // signal for stereo and two for LCR, whose value is now max(200, 190, 100) = 200.
    center->setValueAndPeak(100, 100);
    right->setValueAndPeak(190, 220);
    EXPECT_EQ(stereoChanged.count(), 1);
    EXPECT_EQ(lcrChanged.count(), 2);
    EXPECT_EQ(lcr.value(), 200);
}

TEST_F(MeterFacadeTest, RefreshAnnouncesTheLegsInOrder)
{
    // The legs have no core meter. A refresh must announce them regardless, since it does not
    // depend on a new reading.
    UserInterface::Meter left(std::weak_ptr<KestruneCore::IMeter>{});
    UserInterface::Meter right(std::weak_ptr<KestruneCore::IMeter>{});
    UserInterface::Meter center(std::weak_ptr<KestruneCore::IMeter>{});
    QStringList order;
    QObject::connect(&left, &IMeter::meterStateChanged, [&] { order << "left"; });
    QObject::connect(&right, &IMeter::meterStateChanged, [&] { order << "right"; });
    QObject::connect(&center, &IMeter::meterStateChanged, [&] { order << "center"; });

    UserInterface::StereoMeter stereo(&left, &right);
    QMetaObject::invokeMethod(&stereo, "refreshMeter");
    EXPECT_EQ(order, QStringList({"left", "right"}));

    order.clear();
    UserInterface::LcrMeter lcr(&left, &right, &center);
    QSignalSpy lcrChanged(&lcr, &IMeter::meterStateChanged);
    // The centre comes first here, then the left and right legs. Each leg's announcement is passed
    // on, which makes three signals.
    lcr.refreshMeter();
    EXPECT_EQ(order, QStringList({"center", "left", "right"}));
    EXPECT_EQ(lcrChanged.count(), 3);

    // A stereo meter has no core meter of its own to follow.
    auto core = coreMeter(9, 250, 250);
    stereo.setTarget(core);
    // The legs still read 0. Had the call above taken effect, 250 would show here.
    EXPECT_EQ(stereo.value(), 0);
}

TEST_F(MeterFacadeTest, StereoFactoryMakesTheKindOfItsCoreMeter)
{
    auto left = coreMeter(1, 200, 200);
    auto right = coreMeter(2, 180, 180);
    auto center = coreMeter(3, 230, 230);

    auto lcrCore = std::make_shared<KestruneCore::LcrMeter>(left, right, center);
    // Both kinds are passed as the same IStereoMeter pointer type, so the factory has to find out
    // at run time which one it was given.
    IMeter* lcr = factory.createMeter(std::weak_ptr<KestruneCore::IStereoMeter>(lcrCore), &owner);
    auto* lcrFacade = qobject_cast<UserInterface::LcrMeter*>(lcr);
    ASSERT_NE(lcrFacade, nullptr);
    EXPECT_EQ(lcrFacade->value(), 230);
    EXPECT_EQ(lcrFacade->property("center").value<IMeter*>(), lcrFacade->centerMeter());
    // The legs are made left, right, centre, and all belong to the factory's parent.
    const QObjectList made = owner.children();
    ASSERT_EQ(made.size(), 4);
    EXPECT_EQ(made.at(0), lcrFacade->leftMeter());
    EXPECT_EQ(made.at(1), lcrFacade->rightMeter());
    EXPECT_EQ(made.at(2), lcrFacade->centerMeter());
    EXPECT_EQ(made.at(3), lcrFacade);
    // 240 passes the centre's 230, so the facade is reading live legs and not a value taken when
    // it was made.
    left->setValueAndPeak(240, 240);
    EXPECT_EQ(lcrFacade->value(), 240);

    auto stereoCore = std::make_shared<KestruneCore::StereoMeter>(left, right);
    IMeter* stereo = factory.createMeter(std::weak_ptr<KestruneCore::IStereoMeter>(stereoCore), &owner);
    ASSERT_NE(qobject_cast<UserInterface::StereoMeter*>(stereo), nullptr);
    EXPECT_EQ(qobject_cast<UserInterface::LcrMeter*>(stereo), nullptr);
    EXPECT_EQ(stereo->value(), 240);

    std::weak_ptr<KestruneCore::IStereoMeter> expired;
    {
        // The inner block destroys the only shared pointer, so expired once had a target and has
        // lost it.
        auto gone = std::make_shared<KestruneCore::StereoMeter>(left, right);
        expired = gone;
    }
    EXPECT_EQ(factory.createMeter(expired, &owner), nullptr);
    // Four objects from the LCR meter and three from the stereo one, its two legs and itself. The
    // failed call must leave nothing behind.
    EXPECT_EQ(owner.children().size(), 7);
}

TEST_F(MeterFacadeTest, DeletingTheParentDeletesEveryMeterMade)
{
    auto core = std::make_shared<KestruneCore::StereoMeter>(coreMeter(1), coreMeter(2));
    auto* parent = new QObject;
    QPointer<IMeter> stereo = factory.createMeter(std::weak_ptr<KestruneCore::IStereoMeter>(core), parent);
    auto* stereoMeter = qobject_cast<UserInterface::StereoMeter*>(stereo);
    // The leg is a sibling of the stereo meter under the same parent. Its own QPointer shows that
    // it is deleted too.
    QPointer<IMeter> left = stereoMeter->leftMeter();
    delete parent;
    EXPECT_TRUE(stereo.isNull());
    EXPECT_TRUE(left.isNull());
}

} // namespace
