/*
 * Drives a SampleRateObserver through reported rates and checks when it warns and when its fault
 * state starts and ends. A bad rate starts faultTimer, whose timeout sends one notification and
 * enters the fault state; a good rate stops it and starts recoveryTimer, whose timeout leaves that
 * state. The fixture picks both timers out of the observer by object name and counts warnings with
 * a spy on the shared NotificationCenter. Most tests pass the start delay first, because until
 * then a timeout has no effect.
 */
#include "core/io/SampleRateObserver.h"

#include "core/console/NotificationCenter.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

using Kestrune::Core::NotificationCenter;
using Kestrune::Core::SampleRateObserver;

namespace {

// Both values are in milliseconds. The interval is far longer than a test runs, so neither timer
// runs out by itself, and RunningTime must stay well below it.
constexpr int Interval = 5000;
constexpr int RunningTime = 20;

// The observer's two interval timers are fired by hand; only the start delay runs for real
// (0 ms: it passes on the next turn of the event loop).
class SampleRateObserverTest : public ::testing::Test
{
protected:
    // The member order matters: observer is declared before the timers, so it already exists when
    // findChild searches its children. A renamed timer gives a null pointer here, not a build
    // error.
    explicit SampleRateObserverTest(int startDelay = 0)
        : observer(startDelay, Interval, nullptr)
        , faultTimer(observer.findChild<QTimer*>(QStringLiteral("faultTimer")))
        , recoveryTimer(observer.findChild<QTimer*>(QStringLiteral("recoveryTimer")))
    {
    }

    void SetUp() override
    {
        // The fatal assertions end SetUp before a null timer is dereferenced below.
        ASSERT_NE(faultTimer, nullptr);
        ASSERT_NE(recoveryTimer, nullptr);
        EXPECT_EQ(faultTimer->interval(), Interval);
        EXPECT_EQ(recoveryTimer->interval(), Interval);
        // Exact remaining times, so that a restarted run shows.
        faultTimer->setTimerType(Qt::PreciseTimer);
    }

    static void passStartDelay() { QCoreApplication::processEvents(); }
    // Emits timeout whether or not the timer runs, and does not stop it. A timer found inactive
    // afterwards was therefore stopped by the observer's own handler.
    static void fire(QTimer* timer) { QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection); }
    // What the timer would do when its interval has passed.
    static void elapse(QTimer* timer)
    {
        if (timer->isActive())
            fire(timer);
    }

    float notifiedRate(int index) const { return notifications.at(index).at(0).toFloat(); }

    SampleRateObserver observer;
    QTimer* faultTimer;
    QTimer* recoveryTimer;
    // The centre outlives a test, but each test gets a new spy, so counts start at zero.
    QSignalSpy notifications{NotificationCenter::instance(), &NotificationCenter::notifySampleRateFluctuation};
};

TEST(SampleRateObserverToleranceTest, WindowsAroundTheNominalRates)
{
    // The limits belong to the tolerated windows: 47950 to 48050 and 95900 to 96100, while 72000
    // passes only exactly, as 71999 and 72001 fail. NaN is reported as within tolerance, so it has
    // to keep that answer if the comparisons are rearranged.
    const struct
    {
        float rate;
        bool outOfTolerance;
    } cases[] = {
        {47949.9f, true},  {47950.0f, false}, {48000.0f, false}, {48050.0f, false}, {48050.5f, true},
        {60000.0f, true},  {71999.0f, true},  {72000.0f, false}, {72001.0f, true},  {95899.0f, true},
        {95900.0f, false}, {96000.0f, false}, {96100.0f, false}, {96100.5f, true},  {192000.0f, true},
        {0.0f, true},      {-48000.0f, true}, {std::numeric_limits<float>::quiet_NaN(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SampleRateObserver::isOutOfTolerance(c.rate), c.outOfTolerance) << c.rate;
}

TEST_F(SampleRateObserverTest, RatesInToleranceNeverWarn)
{
    passStartDelay();
    // Recovery timeouts between the reports must stay silent too, since there is no fault to end.
    for (float rate : {48000.0f, 47950.0f, 96100.0f, 72000.0f}) {
        observer.onSampleRateChanged(rate);
        EXPECT_FALSE(faultTimer->isActive());
        EXPECT_TRUE(recoveryTimer->isActive());
        elapse(recoveryTimer);
    }
    EXPECT_EQ(notifications.count(), 0);
    EXPECT_FALSE(observer.isInFaultState());
}

TEST_F(SampleRateObserverTest, BadRateWarnsOnceOneIntervalAfterTheFirstBadReport)
{
    passStartDelay();
    observer.onSampleRateChanged(47949.9f);
    EXPECT_TRUE(faultTimer->isActive());
    EXPECT_EQ(notifications.count(), 0);

    // Further bad reports neither restart the run nor warn early.
    // A restart would put the remaining time back to the full interval.
    QThread::msleep(RunningTime);
    observer.onSampleRateChanged(47000.0f);
    EXPECT_TRUE(faultTimer->isActive());
    // After 20 ms at most 4980 of the 5000 ms may be left; a restarted run would show nearly 5000.
    // The precise timer type set in SetUp keeps this comparison exact.
    EXPECT_LE(faultTimer->remainingTime(), Interval - RunningTime);
    EXPECT_EQ(notifications.count(), 0);

    elapse(faultTimer);
    ASSERT_EQ(notifications.count(), 1);
    // The warning carries the latest bad rate, 47000, not the 47949.9 that started the run.
    EXPECT_FLOAT_EQ(notifiedRate(0), 47000.0f);
    EXPECT_TRUE(observer.isInFaultState());
    EXPECT_FALSE(faultTimer->isActive());

    // A single bad report with nothing after it warns just as well: the run goes on by itself.
    observer.clearWarningStatus();
    // The fault state still holds from the first warning. Clearing the warning is enough to let
    // the next bad report start a run.
    observer.onSampleRateChanged(48000.0f);
    observer.onSampleRateChanged(50000.0f);
    elapse(faultTimer);
    ASSERT_EQ(notifications.count(), 2);
    EXPECT_FLOAT_EQ(notifiedRate(1), 50000.0f);
}

TEST_F(SampleRateObserverTest, NoSecondWarningUntilTheWarningIsCleared)
{
    passStartDelay();
    observer.onSampleRateChanged(96100.5f);
    elapse(faultTimer);
    ASSERT_EQ(notifications.count(), 1);

    // The good report only starts the recovery wait, which is not elapsed here. The warning
    // therefore still counts as given, and 60000 does not start faultTimer.
    observer.onSampleRateChanged(96000.0f);
    observer.onSampleRateChanged(60000.0f);
    EXPECT_FALSE(faultTimer->isActive());
    elapse(faultTimer);
    EXPECT_EQ(notifications.count(), 1);

    observer.clearWarningStatus();
    observer.onSampleRateChanged(60000.0f);
    EXPECT_TRUE(faultTimer->isActive());
    elapse(faultTimer);
    EXPECT_EQ(notifications.count(), 2);
}

TEST_F(SampleRateObserverTest, GoodReportDuringABadPeriodStartsAFreshRun)
{
    passStartDelay();
    observer.onSampleRateChanged(80000.0f);
    // One good report is enough to swap the timers, so the first bad period ends without a
    // warning.
    observer.onSampleRateChanged(96000.0f);
    EXPECT_FALSE(faultTimer->isActive());
    EXPECT_TRUE(recoveryTimer->isActive());

    observer.onSampleRateChanged(80000.0f);
    EXPECT_TRUE(faultTimer->isActive());
    EXPECT_FALSE(recoveryTimer->isActive());
    EXPECT_EQ(notifications.count(), 0);
}

TEST_F(SampleRateObserverTest, FaultEndsOneIntervalAfterTheLastGoodReport)
{
    passStartDelay();
    observer.onSampleRateChanged(40000.0f);
    elapse(faultTimer);
    ASSERT_TRUE(observer.isInFaultState());

    observer.onSampleRateChanged(48000.0f);
    EXPECT_TRUE(observer.isInFaultState());
    // Clearing the warning permits a new one but does not end the fault; only the recovery timeout
    // does.
    observer.clearWarningStatus();
    EXPECT_TRUE(observer.isInFaultState());

    // A bad report in between stops the wait; the next good report starts it again.
    observer.onSampleRateChanged(40000.0f);
    EXPECT_FALSE(recoveryTimer->isActive());
    // With the timer stopped this call does nothing, so the fault has to remain.
    elapse(recoveryTimer);
    EXPECT_TRUE(observer.isInFaultState());

    observer.onSampleRateChanged(48000.0f);
    observer.onSampleRateChanged(48010.0f);
    EXPECT_TRUE(recoveryTimer->isActive());
    EXPECT_TRUE(observer.isInFaultState());
    elapse(recoveryTimer);
    EXPECT_FALSE(observer.isInFaultState());
    EXPECT_FALSE(recoveryTimer->isActive());
}

TEST_F(SampleRateObserverTest, ReportBeforeTheStartDelayIsEvaluatedAtInitialisation)
{
    // The rate is remembered until the start delay passes and then needs no second report to be
    // judged.
    observer.onSampleRateChanged(30000.0f);
    passStartDelay();
    EXPECT_TRUE(faultTimer->isActive());
    elapse(faultTimer);
    ASSERT_EQ(notifications.count(), 1);
    EXPECT_FLOAT_EQ(notifiedRate(0), 30000.0f);
}

TEST_F(SampleRateObserverTest, NoReportBeforeInitialisationLeavesTheTimersStopped)
{
    passStartDelay();
    EXPECT_FALSE(faultTimer->isActive());
    EXPECT_FALSE(recoveryTimer->isActive());
}

class SampleRateObserverStartingTest : public SampleRateObserverTest
{
protected:
    // One day is 86400000 ms, which fits an int and cannot pass during the test.
    SampleRateObserverStartingTest()
        : SampleRateObserverTest(24 * 60 * 60 * 1000)
    {
    }
};

TEST_F(SampleRateObserverStartingTest, TimeoutsHaveNoEffectBeforeTheStartDelay)
{
    QCoreApplication::processEvents();
    observer.onSampleRateChanged(30000.0f);
    EXPECT_TRUE(faultTimer->isActive());
    // The timer already runs, but its timeout is ignored: no warning and no fault state.
    fire(faultTimer);
    EXPECT_EQ(notifications.count(), 0);
    EXPECT_FALSE(observer.isInFaultState());

    observer.onSampleRateChanged(48000.0f);
    fire(recoveryTimer);
    // After initialisation the handler stops this timer; here it returns early and leaves it
    // running.
    EXPECT_TRUE(recoveryTimer->isActive());
}

} // namespace
