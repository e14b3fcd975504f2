/*
 * Tests the facades through which the scene reaches three console services: tap tempo, processing
 * limits and GPIO. Recording fakes take the place of the core services, so a test can compare the
 * exact calls made and the signals sent back out. Tap tempo runs on a clock the test sets by hand,
 * which makes every averaged interval predictable. The limit tests also cover emission from
 * another thread, a facade destroyed before its core, and the real limit monitor.
 */
#include "core/console/ConsoleLimitMonitor.h"
#include "core/console/ConsoleSettings.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "tests/support/RecordingGlobalTapTempoControl.h"
#include "tests/support/RecordingGpioController.h"
#include "tests/support/SignalLog.h"
#include "ui/strip/ConsoleLimitMonitor.h"
#include "ui/strip/GlobalTapTempoControl.h"
#include "ui/strip/GpioController.h"
#include "ui/strip/TapTempoInterval.h"

#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

using Kestrune::Core::ConsoleLimitType;
using UserInterface::GlobalTapTempoControl;
using UserInterface::TapTempoInterval;

namespace {

// Holds the facade with a hand-set clock. The core and the time are declared before the control
// because it points at the one and reads the other through its lambda; members are destroyed in
// reverse order, so it also goes first.
class TapTempoTest : public ::testing::Test
{
protected:
    void tapAt(qint64 ms)
    {
        now = ms;
        control.touched(true);
    }

    RecordingGlobalTapTempoControl core;
    qint64 now = 100000;
    GlobalTapTempoControl control{&core, [this] { return now; }};
};

TEST(TapTempoIntervalTest, AveragesTheLastThreeIntervalsRoundingTowardZero)
{
    TapTempoInterval interval;
    EXPECT_EQ(interval.averageInterval(), 0);
    interval.pushInterval(1);
    interval.pushInterval(1);
    interval.pushInterval(2);
    // The sum of 4 over three slots is 1.33, cut to 1.
    EXPECT_EQ(interval.averageInterval(), 1);

    // Fills all three slots with one value. The two zeros that follow replace two of them, giving
    // (0 + 0 + 300) / 3 = 100; the two threes then replace the last 300 and the older zero, giving
    // (3 + 0 + 3) / 3 = 2.
    interval.initialize(300);
    EXPECT_EQ(interval.averageInterval(), 300);
    // The slot to overwrite next survives an initialisation: the first again.
    interval.pushInterval(0);
    interval.pushInterval(0);
    EXPECT_EQ(interval.averageInterval(), 100);
    interval.pushInterval(3);
    interval.pushInterval(3);
    EXPECT_EQ(interval.averageInterval(), 2);
}

TEST_F(TapTempoTest, TapsAreAveragedWithTheTempoInForceFromTheSecondTapOn)
{
    QSignalSpy tempo(&control, &GlobalTapTempoControl::globalTapTempoChanged);
    // A first tap has no interval to measure, so nothing is written. The second fills the slots
    // with the tempo in force, 500, and pushes 400: 1400 / 3 = 466. The third gives 1300 / 3 =
    // 433, and the fourth has three taps' worth of 400.
    tapAt(100000);
    EXPECT_TRUE(core.calls.isEmpty());

    tapAt(100400);
    tapAt(100800);
    tapAt(101200);
    EXPECT_EQ(core.calls, (QStringList{"setGlobalTapTempo(466)", "setGlobalTapTempo(433)", "setGlobalTapTempo(400)"}));
    EXPECT_EQ(control.globalTapTempo(), 400);
    EXPECT_EQ(tempo.count(), 3);
}

TEST_F(TapTempoTest, APauseOfMoreThanFiveSecondsStartsANewSeries)
{
    tapAt(100000);
    tapAt(100400);
    core.calls.clear();

    // 5001 ms after the last tap, one more than the limit, so this tap counts as a first tap again
    // and writes nothing.
    tapAt(105401);
    EXPECT_TRUE(core.calls.isEmpty());
    // The new series starts from the tempo in force (466).
    tapAt(105701);
    // The slots start at 466 and take the new interval of 300: (466 + 466 + 300) / 3 = 410.
    EXPECT_EQ(core.calls, (QStringList{"setGlobalTapTempo(410)"}));

    // Exactly five seconds still continue the series.
    core.calls.clear();
    tapAt(110701);
    EXPECT_EQ(core.calls.size(), 1);
}

TEST_F(TapTempoTest, ReleasesAndTapsWhileOffAreIgnored)
{
    tapAt(100000);
    control.touched(false);
    now = 100400;
    control.touched(false);
    EXPECT_TRUE(core.calls.isEmpty());

    core.on = false;
    tapAt(100400);
    tapAt(100800);
    EXPECT_TRUE(core.calls.isEmpty());

    // A tap while off does not count as the last tap either.
    core.on = true;
    tapAt(100900);
    // The interval runs from the tap at 100000, 900 ms earlier: (500 + 500 + 900) / 3 = 633. Had
    // the tap at 100800 been remembered, the interval would be 100 and the result 366.
    EXPECT_EQ(core.calls, (QStringList{"setGlobalTapTempo(633)"}));
}

TEST_F(TapTempoTest, WritesEqualToTheCoresValueCallNothingAndCoreSignalsAreForwarded)
{
    SignalLog log(&control);
    // The fake core starts enabled at 500, so these writes change nothing and must produce neither
    // a call nor a signal.
    control.setProperty("enabled", true);
    control.setProperty("globalTapTempo", 500);
    EXPECT_TRUE(core.calls.isEmpty());
    EXPECT_TRUE(log.names.isEmpty());

    control.setProperty("enabled", false);
    control.setProperty("globalTapTempo", 250);
    EXPECT_EQ(core.calls, (QStringList{"setEnabled(0)", "setGlobalTapTempo(250)"}));
    EXPECT_EQ(log.names, (QStringList{"enabledChanged", "globalTapTempoChanged"}));
    EXPECT_FALSE(control.enabled());

    log.names.clear();
    EXPECT_TRUE(control.ledFlashingEnabled());
    // Flashing is already on, so this write is silent. Of the two calls that follow, the first
    // changes the state and signals, and the second does not.
    control.setProperty("ledFlashingEnabled", true);
    control.enableLedFlashing(false);
    control.enableLedFlashing(false);
    EXPECT_FALSE(control.ledFlashingEnabled());
    EXPECT_EQ(log.names, (QStringList{"ledFlashingEnabledChanged"}));
}

TEST(TapTempoClockTest, WithoutAClockGivenTheFirstTapStillOnlyStartsASeries)
{
    RecordingGlobalTapTempoControl core;
    GlobalTapTempoControl control(&core);
    control.touched(true);
    EXPECT_TRUE(core.calls.isEmpty());
}

TEST(ConsoleLimitMonitorFacadeTest, EachKindOfCountChangeReachesItsSignalInTheChangingThread)
{
    RecordingConsoleLimits limits;
    limits.freeCount = 7;
    UserInterface::ConsoleLimitMonitor monitor(&limits);
    EXPECT_EQ(monitor.property("freeMultibandDynamicsCount").toInt(), 7);
    EXPECT_EQ(monitor.freeValvoraCount(), 7);
    EXPECT_EQ(monitor.freeSharcDelayCount(), 7);
    EXPECT_EQ(monitor.freeDynamicEqualiserCount(), 7);

    SignalLog log(&monitor);
    // The four known kinds each map to one signal, in this order. 4 and -1 lie outside them and
    // must be dropped without emitting anything.
    for (int kind : {0, 1, 2, 3, 4, -1})
        emit limits.freeLimitCountChanged(static_cast<ConsoleLimitType>(kind));
    EXPECT_EQ(log.names, (QStringList{"freeMultiBandDynamicsCountChanged", "freeValvoraCountChanged",
                                      "freeSharcDelayCountChanged", "freeDynamicEqualiserCountChanged"}));

    QThread* emittedIn = nullptr;
    QObject::connect(&monitor, &UserInterface::ConsoleLimitMonitor::freeValvoraCountChanged, &monitor,
                     [&] { emittedIn = QThread::currentThread(); }, Qt::DirectConnection);
    QThread worker;
    // The worker object belongs to the test's thread, so a direct connection is needed for the
    // lambda to run in the new thread, where started is emitted.
    QObject::connect(&worker, &QThread::started, &worker, [&] {
        emit limits.freeLimitCountChanged(ConsoleLimitType::Valvora);
        worker.quit();
    }, Qt::DirectConnection);
    worker.start();
    // Bounds the wait at five seconds and orders the worker's write to emittedIn before the read
    // below.
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_EQ(emittedIn, &worker);
}

// The scene's monitor goes before the console's limits when the program ends, and processors
// destroyed after it still hand their resources back: nothing of the monitor may be left
// listening.
TEST(ConsoleLimitMonitorFacadeTest, AMonitorGoneBeforeTheLimitsLeavesNothingListening)
{
    RecordingConsoleLimits limits;
    {
        // The inner scope ends the monitor's life while the limits live on. The emission after it
        // would reach a destroyed object if a connection had been left behind.
        UserInterface::ConsoleLimitMonitor monitor(&limits);
        EXPECT_TRUE(limits.heard());
    }
    EXPECT_FALSE(limits.heard());
    emit limits.freeLimitCountChanged(ConsoleLimitType::MultiBandDynamics);
}

TEST(ConsoleLimitMonitorFacadeTest, FollowsTheRealLimitsOfTheConsole)
{
    Kestrune::Core::ConsoleLimitMonitor limits(std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr));
    UserInterface::ConsoleLimitMonitor monitor(&limits);
    // Compared with the core's own count rather than a fixed number, because the amount depends on
    // the console settings.
    EXPECT_EQ(monitor.freeValvoraCount(), int(limits.freeLimitCount(ConsoleLimitType::Valvora)));
    EXPECT_GT(monitor.freeDynamicEqualiserCount(), 0);
}

TEST(GpioControllerFacadeTest, ForwardsOutputPulsesAndTheOutputSignal)
{
    auto core = std::make_shared<RecordingGpioController>();
    Kestrune::UI::GpioController gpio(core);
    QSignalSpy output(&gpio, &Kestrune::UI::GpioController::outputChanged);

    EXPECT_FALSE(gpio.property("input").toBool());
    gpio.setProperty("output", true);
    EXPECT_TRUE(gpio.output());
    EXPECT_EQ(output.count(), 1);

    // Changed on the core this time, behind the facade's back: the signal must still come through,
    // and the property must read the core's new value.
    core->setOutput(false);
    EXPECT_EQ(output.count(), 2);
    EXPECT_FALSE(gpio.property("output").toBool());

    core->calls.clear();
    // Called by name as the scene would, which works only while the method is known to Qt's
    // meta-object system.
    QMetaObject::invokeMethod(&gpio, "gpiTriggered");
    EXPECT_EQ(core->calls, (QStringList{"gpiTriggered"}));
}

} // namespace
