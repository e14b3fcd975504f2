/*
 * Checks how a console object's safe flag behaves and how the object takes part in the
 * console-wide reset to defaults. The stored flag and an ignore switch combine into what
 * safeEnabled() reports, and the signal is counted on that combined value rather than on either
 * input. The reset reaches an object through the ConsoleState it was built with, so the last cases
 * compare an object without a state to one that has it.
 */
#include "core/console/ConsoleState.h"
#include "core/console/CoreObject.h"
#include "tests/support/RecordingConsoleLimits.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Kestrune::Core::DataLoadScope;
using KestruneCore::ConsoleState;
using KestruneCore::CoreObject;

namespace {

class CoreObjectTest : public ::testing::Test
{
protected:
    // Declared in order of dependence: the state points at the limits, the object at the state and
    // the spy at the object, so destruction runs back from the spy.
    RecordingConsoleLimits limits;
    ConsoleState state{&limits};
    CoreObject object{&state, DataLoadScope::SnapshotNotRecalled};
    QSignalSpy safeChanged{&object, &CoreObject::safeEnabledChanged};
};

TEST_F(CoreObjectTest, KeepsStateAndScope)
{
    EXPECT_EQ(object.consoleState(), &state);
    EXPECT_EQ(object.loadScope(), DataLoadScope::SnapshotNotRecalled);
    EXPECT_FALSE(object.safeEnabled());
}

TEST_F(CoreObjectTest, SafeSignalsOnlyChanges)
{
    object.enableSafe(true);
    object.enableSafe(true);
    EXPECT_TRUE(object.safeEnabled());
    object.enableSafe(false);
    EXPECT_FALSE(object.safeEnabled());
    EXPECT_EQ(safeChanged.count(), 2);
}

TEST_F(CoreObjectTest, IgnoredSafeReadsOffAndCannotChange)
{
    object.enableSafe(true);
    // Ignoring moves the reading from on to off, which is the second signal after enabling.
    object.ignoreSafeEnabled(true);
    EXPECT_FALSE(object.safeEnabled());
    EXPECT_EQ(safeChanged.count(), 2);

    object.ignoreSafeEnabled(true);
    object.enableSafe(false);
    EXPECT_EQ(safeChanged.count(), 2);

    // Lifting the ignore shows the safe that was kept.
    object.ignoreSafeEnabled(false);
    EXPECT_TRUE(object.safeEnabled());
    EXPECT_EQ(safeChanged.count(), 3);
}

TEST_F(CoreObjectTest, IgnoringAnOffSafeSignalsNothing)
{
    object.ignoreSafeEnabled(true);
    // This write is dropped, not kept for later: once the ignore is lifted the reading is still
    // off.
    object.enableSafe(true);
    EXPECT_FALSE(object.safeEnabled());
    object.ignoreSafeEnabled(false);
    EXPECT_FALSE(object.safeEnabled());
    EXPECT_EQ(safeChanged.count(), 0);
}

TEST_F(CoreObjectTest, DefaultsLiftTheIgnoreThenClearTheSafe)
{
    object.enableSafe(true);
    object.ignoreSafeEnabled(true);
    safeChanged.clear();

    // Lifting the ignore turns the reading on and clearing turns it off, hence two signals. A
    // clear done while still ignored would be dropped.
    state.notifySetToDefaults();
    EXPECT_EQ(safeChanged.count(), 2);
    EXPECT_FALSE(object.safeEnabled());

    // Nothing is ignored any more.
    object.enableSafe(true);
    EXPECT_TRUE(object.safeEnabled());
}

TEST(CoreObjectWithoutStateTest, NeitherForcedNorReset)
{
    RecordingConsoleLimits limits;
    ConsoleState state(&limits);
    CoreObject object(nullptr, DataLoadScope::NotStored);
    object.enableSafe(true);

    QObject::connect(&state, &ConsoleState::setSessionDefaults,
                     [&] { EXPECT_FALSE(object.forceUpdate()); });
    state.notifySetToDefaults();

    EXPECT_EQ(object.consoleState(), nullptr);
    EXPECT_TRUE(object.safeEnabled());
}

TEST(CoreObjectForceTest, FollowsTheConsoleState)
{
    RecordingConsoleLimits limits;
    ConsoleState state(&limits);
    CoreObject object(&state, DataLoadScope::Recalled);
    bool forcedDuringBroadcast = false;
    // The flag is sampled inside the broadcast because it is false again once
    // notifySetToDefaults() returns.
    QObject::connect(&state, &ConsoleState::setSessionDefaults, [&] { forcedDuringBroadcast = object.forceUpdate(); });
    state.notifySetToDefaults();
    EXPECT_TRUE(forcedDuringBroadcast);
    EXPECT_FALSE(object.forceUpdate());
}

} // namespace
