/*
 * Checks that the global tap tempo control keeps its values in the session instead of holding its
 * own. Writes go from the control to the session, and the session's changes come back as the
 * control's signals, so the tests compare the stored value, the value read back and the signal
 * count.
 */
#include "core/console/GlobalTapTempoControl.h"

#include "tests/support/FakeSession.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using KestruneCore::GlobalTapTempoControl;
using KestruneCore::IGlobalTapTempoControl;

TEST(GlobalTapTempoControl, TempoGoesThroughTheSessionAndItsSignalComesBackOnce)
{
    FakeSession session;
    GlobalTapTempoControl control(&session);
    QSignalSpy changed(&control, &IGlobalTapTempoControl::globalTapTempoChanged);

    control.setGlobalTapTempo(3);
    // A tempo of 3 is stored as 10, and the control reads back that stored value. A second 3 ends
    // at 10 again, so nothing changes and no signal follows, while 480 passes through as it is.
    EXPECT_EQ(session.storedTempo, 10);
    EXPECT_EQ(control.globalTapTempo(), 10);
    EXPECT_EQ(changed.count(), 1);

    control.setGlobalTapTempo(3);
    EXPECT_EQ(changed.count(), 1);

    control.setGlobalTapTempo(480);
    EXPECT_EQ(control.globalTapTempo(), 480);
    EXPECT_EQ(changed.count(), 2);
}

TEST(GlobalTapTempoControl, EnabledFollowsTheSessionSwitch)
{
    FakeSession session;
    GlobalTapTempoControl control(&session);
    QSignalSpy enabledChanged(&control, &IGlobalTapTempoControl::enabledChanged);

    control.setEnabled(true);
    EXPECT_TRUE(session.storedEnabled);
    EXPECT_TRUE(control.enabled());
    control.setEnabled(true);
    EXPECT_EQ(enabledChanged.count(), 1);

    // A change made on the session directly reaches the control's listeners as well.
    session.enableGlobalTapTempo(false);
    EXPECT_FALSE(control.enabled());
    EXPECT_EQ(enabledChanged.count(), 2);
}

TEST(GlobalTapTempoControl, WithoutASessionRecordReadsZeroAndIgnoresWrites)
{
    // Passing false gives a session without a record.
    FakeSession session(false);
    GlobalTapTempoControl control(&session);
    QSignalSpy changed(&control, &IGlobalTapTempoControl::globalTapTempoChanged);
    QSignalSpy enabledChanged(&control, &IGlobalTapTempoControl::enabledChanged);

    control.setGlobalTapTempo(500);
    control.setEnabled(true);

    EXPECT_EQ(control.globalTapTempo(), 0);
    EXPECT_FALSE(control.enabled());
    // The write count shows that the tempo never reached the session, which the zero reading alone
    // could not prove.
    EXPECT_EQ(session.tempoWrites, 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(enabledChanged.count(), 0);
}
