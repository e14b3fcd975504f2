// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/loading/Crossfade.h"
#include "tests/core/loading/CrossfadeTestGain.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace std::chrono_literals;
using Kestrune::Common::ValueChangeReason;

namespace {

using GainCrossfade = Kestrune::Core::Crossfade<float, KestruneCore::ChannelGainLimits, true>;

// One call of advance() and what it must do. The elapsed time is measured from the start of the
// ramp, not from the previous step.
struct Step
{
    std::chrono::milliseconds elapsed;
    float written; // NAN: nothing written
    bool finished;
};

struct Case
{
    const char* name;
    float from;
    float to;
    std::vector<Step> steps;
};

TEST(CrossfadeTest, RampsLinearlyInDecibelsAndEndsOnTheExactTarget)
{
    // The ramp moves between -60 dB and the upper end even when one end lies lower. Falling from
    // -10 to -150 it runs to -60, so 500ms gives -35, and the jump to -150 comes only with the
    // last step. Rising from -150 it starts at -60, which the step at 0ms writes at once. Where
    // the gain already has the value due, nothing is written.
    const Case cases[] = {
        {"falling below the floor", -10.0f, -150.0f,
         {{0ms, NAN, false}, {500ms, -35.0f, false}, {1000ms, -60.0f, false}, {1025ms, -150.0f, true}}},
        {"rising from below the floor", -150.0f, 0.0f, {{0ms, -60.0f, false}, {500ms, -30.0f, false}, {1000ms, 0.0f, true}}},
        {"equal ends", -20.0f, -20.0f, {{0ms, NAN, true}}},
        {"duration already passed", 0.0f, -20.0f, {{3000ms, -20.0f, true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CrossfadeTestGain channel(c.from);
        GainCrossfade crossfade(&channel.gainProperty, c.to, 1000ms);
        // Making the crossfade must not touch the gain. The first write belongs to the first step.
        EXPECT_TRUE(channel.notes.empty());
        for (const auto& step : c.steps) {
            SCOPED_TRACE(step.elapsed.count());
            channel.notes.clear();
            EXPECT_EQ(crossfade.advance(step.elapsed), step.finished);
            // NAN compares unequal even to itself, so the marker has to be tested with isnan.
            if (std::isnan(step.written)) {
                EXPECT_TRUE(channel.notes.empty());
                continue;
            }
            ASSERT_EQ(channel.notes.size(), 1u);
            EXPECT_FLOAT_EQ(std::get<0>(channel.notes[0]), step.written);
            // The reason matters to the stores: a change made as a data load goes into the session
            // record and not into the snapshot records.
            EXPECT_EQ(std::get<2>(channel.notes[0]), ValueChangeReason::DataLoad);
            EXPECT_FLOAT_EQ(channel.gain(), step.written);
        }
    }
}

TEST(CrossfadeTest, FaderMovedDuringTheRampKeepsItsPosition)
{
    // One time inside the ramp and one past its end, where an unmoved fader would have been set to
    // the target.
    for (auto next : {500ms, 1025ms}) {
        SCOPED_TRACE(next.count());
        CrossfadeTestGain channel(-10.0f);
        GainCrossfade crossfade(&channel.gainProperty, -40.0f, 1000ms);
        EXPECT_FALSE(crossfade.advance(250ms));
        // The step at 250ms has left the gain at -17.5 dB. Finding -3 instead tells the next step
        // that someone else moved the fader, and the ramp gives up.
        channel.gainProperty.setValue(-3.0f, false, ValueChangeReason::Direct);
        channel.notes.clear();
        // In range or already past the end: the moved fader stays.
        EXPECT_TRUE(crossfade.advance(next));
        EXPECT_TRUE(channel.notes.empty());
        EXPECT_EQ(channel.gain(), -3.0f);
    }
}

TEST(CrossfadeTest, GangLockedGainIsNeitherClaimedNorWritten)
{
    for (auto first : {0ms, 500ms, 2000ms}) {
        SCOPED_TRACE(first.count());
        CrossfadeTestGain channel(-10.0f);
        // Must come before the crossfade is made, since its constructor is what would mark the
        // Property as having a crossfade running.
        channel.gainProperty.setLoadEnabled(false);
        GainCrossfade crossfade(&channel.gainProperty, -40.0f, 1000ms);
        EXPECT_FALSE(channel.gainProperty.crossfadeRunning().load());
        EXPECT_TRUE(crossfade.advance(first));
        EXPECT_TRUE(channel.notes.empty());
        EXPECT_EQ(channel.gain(), -10.0f);
    }
}

TEST(CrossfadeTest, RefusedStepNotifiesNobodyAndTheRampGoesOn)
{
    CrossfadeTestGain channel(-10.0f);
    GainCrossfade crossfade(&channel.gainProperty, -30.0f, 1000ms);
    // The setter now refuses and reports no change. The gain stays at -10, and this must not be
    // taken for a moved fader, which would end the ramp.
    channel.locked = true;
    EXPECT_FALSE(crossfade.advance(500ms));
    EXPECT_TRUE(channel.notes.empty());
    channel.locked = false;
    // The ramp goes by elapsed time, so the refused step costs nothing: the end is reached on time
    // and the running mark is released.
    EXPECT_TRUE(crossfade.advance(1025ms));
    EXPECT_EQ(channel.gain(), -30.0f);
    EXPECT_FALSE(channel.gainProperty.crossfadeRunning().load());
}

} // namespace
