/*
 * Checks the order in which ConsoleState raises its flags, emits its signals and calls the console
 * limits. The limits double and the test's signal handlers append to one shared call list, so a
 * single comparison shows how signals and limit calls interleave. Each entry also notes a state
 * flag as it stood at that moment. A small model object shows what a forced defaults broadcast
 * does to a property whose value does not change.
 */
#include "common/Property.h"
#include "core/console/ConsoleState.h"
#include "core/console/CoreObject.h"
#include "tests/support/RecordingConsoleLimits.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Common::NoLimits;
using Kestrune::Common::Property;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::DataLoadScope;
using KestruneCore::ConsoleState;

namespace {

// Notes the recall flag whenever the state reaches the wait list.
class WaitListLimits : public RecordingConsoleLimits
{
public:
    // Must be set before a snapshot load starts, because the overrides dereference it. The fixture
    // constructor does that.
    const KestruneCore::IConsoleState* state = nullptr;
    void enableLimitWaitList() override { calls << flagged("enableLimitWaitList"); }
    void disableLimitWaitList() override { calls << flagged("disableLimitWaitList"); }

private:
    // Reads the flag during the call, so the text shows the state at that moment, for example
    // "enableLimitWaitList (loading)".
    QString flagged(const QString& call) const
    {
        return call + (state->snapshotLoading() ? " (loading)" : " (idle)");
    }
};

// A model object in miniature: one switch whose reset passes the console's force flag.
class Switch : public KestruneCore::CoreObject
{
public:
    explicit Switch(KestruneCore::IConsoleState* state)
        : CoreObject(state, DataLoadScope::Recalled)
    {
    }

    void setDefaults() override
    {
        // The switch is already false, so only a set force flag makes this call announce anything.
        enabled.internalSetValue(false, forceUpdate(), ValueChangeReason::Defaults);
        CoreObject::setDefaults();
    }

    void enabledChanged(bool) { ++announcements; }

    int announcements = 0;
    Property<bool, NoLimits, false> enabled{this, &Switch::enabledChanged, false};
};

class ConsoleStateTest : public ::testing::Test
{
protected:
    // The limits and the state point at each other. The state receives the limits in its
    // initialiser, and the way back can be set only here, once both exist.
    ConsoleStateTest() { limits.state = &state; }

    void record(const QString& event) { limits.calls << event; }

    WaitListLimits limits;
    ConsoleState state{&limits};
};

TEST_F(ConsoleStateTest, OnlyTheFirstDefaultsBroadcastForces)
{
    QObject::connect(&state, &ConsoleState::setSessionDefaults,
                     [&] { record(state.forceUpdate() ? "defaults (forced)" : "defaults"); });
    // Constructing the object with the state is enough for the defaults broadcast to reach it; the
    // test makes no connection of its own.
    Switch object(&state);

    // The flag is down before and after the first broadcast and up only while its handlers run.
    EXPECT_FALSE(state.forceUpdate());
    state.notifySetToDefaults();
    EXPECT_FALSE(state.forceUpdate());
    state.notifySetToDefaults();

    EXPECT_EQ(limits.calls, (QStringList{"defaults (forced)", "defaults"}));
    // The unchanged default was announced once, during the forced broadcast.
    EXPECT_EQ(object.announcements, 1);
}

TEST_F(ConsoleStateTest, SnapshotLoadOrder)
{
    QObject::connect(&state, &ConsoleState::snapshotLoadStarts,
                     [&] { record(state.snapshotLoading() ? "starts (loading)" : "starts (idle)"); });
    QObject::connect(&state, &ConsoleState::snapshotLoadEnds,
                     [&] { record(state.snapshotLoading() ? "ends (loading)" : "ends (idle)"); });

    state.startSnapshotLoad();
    EXPECT_TRUE(state.snapshotLoading());
    state.endSnapshotLoad();
    EXPECT_FALSE(state.snapshotLoading());

    // The loading flag rises before the start signal and drops before the end signal. The wait
    // list is switched on after the start handlers have run and off while loading still holds, so
    // both limit calls fall inside the load.
    EXPECT_EQ(limits.calls, (QStringList{"starts (loading)", "enableLimitWaitList (loading)",
                                         "disableLimitWaitList (loading)", "ends (idle)"}));
    EXPECT_EQ(state.consoleLimits(), &limits);
}

TEST_F(ConsoleStateTest, SessionLoadingSignalsOnlyChanges)
{
    QSignalSpy spy(&state, &ConsoleState::sessionLoadingStateChanged);
    // The state starts as false, so this call is no change. Of the four calls only the second and
    // the last change the value, which gives two signals.
    state.setSessionLoadingStateTo(false);
    state.setSessionLoadingStateTo(true);
    state.setSessionLoadingStateTo(true);
    EXPECT_TRUE(state.sessionLoading());
    state.setSessionLoadingStateTo(false);

    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toBool(), true);
    EXPECT_EQ(spy.at(1).at(0).toBool(), false);
}

TEST(ConsoleStateWithoutLimitsTest, RecallStillRunsItsCourse)
{
    // With null limits the wait list calls have to be skipped, while both signals and the flag
    // behave as usual.
    ConsoleState state(nullptr);
    QSignalSpy starts(&state, &ConsoleState::snapshotLoadStarts);
    QSignalSpy ends(&state, &ConsoleState::snapshotLoadEnds);
    state.startSnapshotLoad();
    state.endSnapshotLoad();
    EXPECT_EQ(starts.count(), 1);
    EXPECT_EQ(ends.count(), 1);
    EXPECT_FALSE(state.snapshotLoading());
}

} // namespace
