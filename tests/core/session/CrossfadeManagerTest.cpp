/*
 * Steps a CrossfadeManager by hand against a clock the test sets, and checks when its timer runs,
 * what elapsed time the ramps receive and when they are destroyed. The tests call applyCrossfade
 * themselves, so each step falls at a known time. The manager owns the ramps once they are added;
 * they report back through two vectors that get a note for each step and each destruction.
 */
#include "core/loading/ICrossfade.h"
#include "core/session/CrossfadeManager.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using Kestrune::Core::CrossfadeManager;
using namespace std::chrono_literals;

namespace {

// A ramp that notes every step it is given and finishes at a set time.
class NotingCrossfade : public Kestrune::Core::ICrossfade
{
public:
    // Both vectors are borrowed and must outlive the ramp, whose destructor still writes to one of
    // them.
    NotingCrossfade(int name, std::chrono::milliseconds endsAt, std::vector<std::pair<int, long>>* steps,
                    std::vector<int>* destroyed)
        : m_name(name)
        , m_endsAt(endsAt)
        , m_steps(steps)
        , m_destroyed(destroyed)
    {
    }
    ~NotingCrossfade() override { m_destroyed->push_back(m_name); }

    bool advance(std::chrono::milliseconds elapsed) override
    {
        m_steps->push_back({m_name, static_cast<long>(elapsed.count())});
        // True means finished, and the end time itself counts: a ramp ending at 100 ms is done at
        // 100, and one ending at 0 is done at its first step.
        return elapsed >= m_endsAt;
    }

private:
    int m_name;
    std::chrono::milliseconds m_endsAt;
    std::vector<std::pair<int, long>>* m_steps;
    std::vector<int>* m_destroyed;
};

class CrossfadeManagerTest : public ::testing::Test
{
protected:
    void addRamp(int name, std::chrono::milliseconds endsAt)
    {
        manager.add(std::make_unique<NotingCrossfade>(name, endsAt, &steps, &destroyed));
    }

    // The notes outlive the manager, which destroys its remaining ramps.
    std::vector<std::pair<int, long>> steps;
    std::vector<int> destroyed;
    CrossfadeManager::Clock::time_point now{};
    // The clock reads the fixture's time anew at each call, so adding to that time is all a test
    // does to let time pass.
    CrossfadeManager manager{[this] { return now; }};
};

} // namespace

TEST_F(CrossfadeManagerTest, TicksFromTheStartNoticeUntilTheLoadHasEndedAndNoRampIsLeft)
{
    EXPECT_FALSE(manager.isStepping());
    manager.snapshotLoadEnded();
    EXPECT_FALSE(manager.isStepping()) << "an end notice alone starts nothing";

    manager.start();
    manager.snapshotLoadStarted();
    EXPECT_TRUE(manager.isStepping());
    // The first step is due at once; the regular interval applies from that step on.
    EXPECT_EQ(manager.stepInterval(), 0);

    manager.applyCrossfade();
    EXPECT_TRUE(manager.isStepping()) << "the recall is still running";
    EXPECT_EQ(manager.stepInterval(), CrossfadeManager::StepIntervalMs);

    manager.snapshotLoadEnded();
    // The stop is checked after one more step, which finds neither a running load nor a ramp.
    manager.applyCrossfade();
    EXPECT_FALSE(manager.isStepping());
}

TEST_F(CrossfadeManagerTest, FinishedRampsAreDroppedKeepingTheOthersInOrder)
{
    manager.start();
    manager.snapshotLoadStarted();
    addRamp(1, 100ms);
    addRamp(2, 0ms);
    addRamp(3, 50ms);
    manager.snapshotLoadEnded();

    // One nanosecond short of 61 ms, so whole milliseconds give 60. That is past the ends of ramps
    // 2 (0 ms) and 3 (50 ms) but not of ramp 1 (100 ms).
    now += std::chrono::nanoseconds(60999999);
    manager.applyCrossfade();
    EXPECT_EQ(steps, (std::vector<std::pair<int, long>>{{1, 60}, {2, 60}, {3, 60}})) << "elapsed is truncated";
    EXPECT_EQ(destroyed, (std::vector<int>{2, 3}));
    EXPECT_TRUE(manager.isStepping()) << "a ramp is unfinished";

    steps.clear();
    // The clock now stands at 100.999999 ms, truncated to 100, which just reaches the end of ramp
    // 1. With the load already ended, dropping this last ramp also stops the timer.
    now += 40ms;
    manager.applyCrossfade();
    EXPECT_EQ(steps, (std::vector<std::pair<int, long>>{{1, 100}}));
    EXPECT_EQ(destroyed, (std::vector<int>{2, 3, 1}));
    EXPECT_FALSE(manager.isStepping());
}

TEST_F(CrossfadeManagerTest, ANewRecallDropsRunningRampsAndRestartsTheClock)
{
    manager.start();
    manager.snapshotLoadStarted();
    addRamp(1, 1000ms);
    now += 200ms;
    manager.applyCrossfade();

    manager.start();
    EXPECT_EQ(destroyed, std::vector<int>{1});
    addRamp(2, 1000ms);
    steps.clear();
    now += 30ms;
    manager.applyCrossfade();
    // Counted from the second start, 30 ms; from the first it would be 230.
    EXPECT_EQ(steps, (std::vector<std::pair<int, long>>{{2, 30}}));
}

TEST_F(CrossfadeManagerTest, ShutdownStopsTheSteps)
{
    manager.start();
    manager.snapshotLoadStarted();
    addRamp(1, 1000ms);
    // The load has not ended and the ramp is unfinished, so both reasons to go on stepping still
    // hold when the shut-down stops the timer.
    manager.shutdown();
    EXPECT_FALSE(manager.isStepping());
}

TEST(CrossfadeManagerClockTest, RemainingRampsAreDestroyedWithTheManager)
{
    std::vector<std::pair<int, long>> steps;
    std::vector<int> destroyed;
    {
        CrossfadeManager manager;
        manager.add(std::make_unique<NotingCrossfade>(7, 10ms, &steps, &destroyed));
        // A null ramp is accepted without a crash and leaves no trace in the notes.
        manager.add(nullptr);
    }
    EXPECT_EQ(destroyed, std::vector<int>{7});
}
