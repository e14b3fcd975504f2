/*
 * Checks that the clock publishes the current time on each tick and sets its timer to run out at
 * the next full second. The first test feeds it a time of its own and calls tick() directly, so
 * nothing depends on waiting; the second watches the application's running clock in real time.
 */
#include "app/RealTimeClock.h"

#include "app/ConsoleApplication.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(RealTimeClockTest, EachTickShowsTheTimeOnceAndWaitsForTheNextSecond)
{
    QDateTime now(QDate(2026, 3, 1), QTime(12, 0, 0, 250));
    RealTimeClock clock([&] { return now; });
    EXPECT_EQ(clock.dateTime(), now);
    EXPECT_TRUE(clock.timer().isActive());
    // From 250 ms into the second, 1000 - 250 = 750 ms remain.
    EXPECT_EQ(clock.timer().interval(), 750);

    QSignalSpy changed(&clock, &RealTimeClock::dateTimeChanged);
    // The clock's lambda captures now by reference, so it sees this change. 250 + 760 = 1010 ms
    // lands 10 ms into the next second, leaving 990.
    now = now.addMSecs(760);
    clock.tick();
    EXPECT_EQ(clock.dateTime(), QDateTime(QDate(2026, 3, 1), QTime(12, 0, 1, 10)));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(clock.timer().interval(), 990);
    EXPECT_EQ(clock.property("dateTime").toDateTime(), clock.dateTime());
}

TEST(RealTimeClockTest, ApplicationHoldsOneClockThatFollowsTheLocalTime)
{
    auto* app = qobject_cast<ConsoleApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    RealTimeClock* clock = app->realTimeClock();
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(app->findChildren<RealTimeClock*>().size(), 1);
    EXPECT_TRUE(clock->timer().isActive());
    EXPECT_LE(clock->timer().interval(), RealTimeClock::TickInterval);

    // Two notifications, with the time moved on between them.
    QSignalSpy changed(clock, &RealTimeClock::dateTimeChanged);
    // (A late notification on a busy machine is followed by one at the next full second.)
    constexpr int kBoundMs = 5 * RealTimeClock::TickInterval;
    ASSERT_TRUE(changed.wait(kBoundMs));
    const QDateTime first = clock->dateTime();
    ASSERT_TRUE(changed.wait(kBoundMs));
    const QDateTime second = clock->dateTime();
    EXPECT_EQ(second.timeSpec(), Qt::LocalTime);
    // Compared in whole seconds, so two notifications within the same second would fail.
    EXPECT_LT(first.toSecsSinceEpoch(), second.toSecsSinceEpoch());
    EXPECT_LE(second, QDateTime::currentDateTime());
}

} // namespace
