/*
 * Drives a TaskPool by hand on a clock that stands still until a test advances it, so due times
 * can be checked to the nanosecond. tick() moves the clock and then runs a pass directly, without
 * waiting for the pool's timer to fire. The tests register RecordingTasks, tick, and read back run
 * counts, the order of calls and whether the weak handle from addRepeatingTask has expired. The
 * last two also watch the timer itself: whether it is active and how long it waits.
 */
#include "worksurface/tasks/SteadyClock.h"
#include "worksurface/tasks/TaskPool.h"

#include "tests/support/worksurface/RecordingTask.h"
#include "tests/support/worksurface/TestClock.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;

namespace {

class TaskPoolTest : public ::testing::Test
{
protected:
    // One tick of the pool: the clock moves on and the timer's slot runs.
    void tick(std::chrono::steady_clock::duration step = 5ms)
    {
        clock.advance(step);
        pool.runPendingTasks();
    }

    std::shared_ptr<RecordingTask> task() { return std::make_shared<RecordingTask>(); }

    // Declared before the pool, so it is in place when the pool is built and still there while the
    // pool is destroyed.
    TestClock clock;
    TaskPool pool;
};

} // namespace

TEST_F(TaskPoolTest, TheClockStartsHoursAfterItsEpochAndMovesOnlyWhenAdvanced)
{
    const auto start = SteadyClock::now();
    EXPECT_GE(start.time_since_epoch(), 1h);
    EXPECT_EQ(SteadyClock::now(), start);
    clock.advance(20001ms);
    EXPECT_EQ(SteadyClock::now() - start, 20001ms);
}

TEST_F(TaskPoolTest, ATaskIsDueOnlyOnceMoreThanItsIntervalHasPassed)
{
    const auto every50 = task();
    const auto everyPass = task();
    pool.addRepeatingTask(50, every50);
    pool.addRepeatingTask(0, everyPass);

    // Exactly 50 ms is not yet due, since the comparison is strict; one nanosecond more is. An
    // interval of 0 is due as soon as the clock has moved at all.
    tick(50ms);
    EXPECT_EQ(every50->runs, 0);
    EXPECT_EQ(everyPass->runs, 1);
    tick(1ns);
    EXPECT_EQ(every50->runs, 1);
    // Measured again from the pass it ran in.
    tick(50ms);
    EXPECT_EQ(every50->runs, 1);
    tick(5ms);
    EXPECT_EQ(every50->runs, 2);
    // One run for each of the four ticks.
    EXPECT_EQ(everyPass->runs, 4);
}

TEST_F(TaskPoolTest, ATaskWhoseOwnerIsGoneIsDroppedWhenNextDue)
{
    auto owned = task();
    const std::weak_ptr<ITaskHandle> handle = pool.addRepeatingTask(50, owned);
    tick(51ms);
    EXPECT_EQ(owned->runs, 1);

    // This was the last owner: the pool does not keep a task alive. It notices the loss only when
    // the task comes due, so 10 ms after the last run the handle still exists, and at 51 ms it is
    // gone.
    owned.reset();
    tick(10ms);
    EXPECT_FALSE(handle.expired());
    tick(41ms);
    EXPECT_TRUE(handle.expired());
}

TEST_F(TaskPoolTest, ACancelledTaskIsDroppedAtTheNextPass)
{
    const auto cancelled = task();
    const std::weak_ptr<ITaskHandle> handle = pool.addRepeatingTask(1000, cancelled);
    ASSERT_FALSE(handle.expired());
    // cancel() returns whether the task was cancelled already, hence false and then true.
    EXPECT_FALSE(handle.lock()->cancel());
    EXPECT_TRUE(handle.lock()->cancel());
    // Only 5 ms of the 1000 ms have passed: a cancelled task is dropped without waiting for its
    // due time.
    tick();
    EXPECT_TRUE(handle.expired());
    tick(2s);
    EXPECT_EQ(cancelled->runs, 0);
}

TEST_F(TaskPoolTest, ASingleShotRunsOnceAndTasksAddedDuringAPassWaitForTheNext)
{
    QStringList log;
    const auto once = task();
    once->onRun = [&log] { log << "once"; };
    const auto added = task();
    added->onRun = [&log] { log << "added"; };
    const auto adder = task();
    // Adding from inside a running task: the pool's lock is not held while tasks run.
    adder->onRun = [&] {
        log << "adder";
        pool.addTask(0, added);
    };
    const auto last = task();
    last->onRun = [&log] { log << "last"; };

    pool.addTask(10, once);
    const auto adderHandle = pool.addRepeatingTask(0, adder);
    pool.addRepeatingTask(0, last);

    // 11 ms exceeds the single shot's 10 ms, so all three are due. The task that adder registers
    // meanwhile is missing from this pass.
    tick(11ms);
    EXPECT_EQ(log, QStringList({"once", "adder", "last"}));
    adderHandle.lock()->cancel();
    log.clear();
    tick();
    // The single shot runs ahead of "last", although "last" was registered earlier.
    EXPECT_EQ(log, QStringList({"added", "last"}));
    log.clear();
    tick(1s);
    EXPECT_EQ(log, QStringList({"last"}));
    EXPECT_EQ(once->runs, 1);
    EXPECT_EQ(added->runs, 1);
}

TEST_F(TaskPoolTest, HandlesAreNumberedInOrderOfRegistration)
{
    const auto first = task();
    const auto second = task();
    pool.addTask(5, first);
    // The single shot added before does not shift the numbers: the first repeating task gets 1.
    // The same task object may be registered more than once.
    EXPECT_EQ(pool.addRepeatingTask(5, first).lock()->id(), 1u);
    EXPECT_EQ(pool.addRepeatingTask(5, second).lock()->id(), 2u);
}

TEST_F(TaskPoolTest, TheTimerFollowsStartStopPauseAndResumeAndTasksSurviveThem)
{
    const auto repeating = task();
    pool.addRepeatingTask(0, repeating);
    EXPECT_FALSE(pool.running());
    EXPECT_FALSE(pool.timerActive());

    pool.start();
    EXPECT_TRUE(pool.running());
    EXPECT_TRUE(pool.timerActive());
    pool.pause();
    EXPECT_TRUE(pool.running());
    EXPECT_FALSE(pool.timerActive());
    pool.resume();
    EXPECT_TRUE(pool.timerActive());

    pool.stop();
    EXPECT_FALSE(pool.running());
    EXPECT_FALSE(pool.timerActive());
    // Resuming does not revive a stopped pool; that takes start().
    pool.resume();
    EXPECT_FALSE(pool.timerActive());
    pool.start();
    EXPECT_TRUE(pool.timerActive());

    tick();
    EXPECT_EQ(repeating->runs, 1);
    // A pass leaves the timer running for the next tick.
    EXPECT_TRUE(pool.timerActive());
}

// An idle surface does not tick: the timer waits in whole ticks for the first task that comes
// due, stops without tasks and is started again by a task added in between.
TEST_F(TaskPoolTest, TheTimerWaitsForTheFirstTaskThatComesDue)
{
    pool.start();
    tick();
    EXPECT_FALSE(pool.timerActive()) << "no task, no tick";

    const auto slow = task();
    pool.addRepeatingTask(1000, slow);
    ASSERT_TRUE(pool.timerActive());
    // Due means strictly more than 1000 ms, so the wait is 201 ticks of 5 ms. The 50 ms task below
    // waits 11 ticks, 55 ms, in the same way.
    EXPECT_EQ(pool.timerInterval(), 1005ms);

    const auto fast = task();
    pool.addRepeatingTask(50, fast);
    EXPECT_EQ(pool.timerInterval(), 55ms) << "a sooner task shortens the wait";
    tick(55ms);
    EXPECT_EQ(fast->runs, 1);
    EXPECT_EQ(slow->runs, 0);
    EXPECT_EQ(pool.timerInterval(), 55ms);

    // Tasks added from another thread reach the timer through the pool's thread.
    const auto soon = task();
    // join() ensures that the task has been added before the interval is read. The timer still
    // shows the old wait until the posted call is delivered below, then one tick for an interval
    // of 0.
    std::thread([&] { pool.addTask(0, soon); }).join();
    EXPECT_EQ(pool.timerInterval(), 55ms);
    QCoreApplication::sendPostedEvents(&pool, QEvent::MetaCall);
    EXPECT_EQ(pool.timerInterval(), 5ms);

    pool.stop();
    pool.addRepeatingTask(0, task());
    EXPECT_FALSE(pool.timerActive()) << "a stopped pool stays stopped";
}
