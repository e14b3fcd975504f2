/*
 * Checks how the two delay effects follow a tap tempo that is stored in a session and reaches them
 * through a GlobalTapTempoControl. A tempo change travels from the session through the control to
 * each attached effect, which announces it and, if its switch is on, takes the beat in
 * milliseconds as its delay in seconds, held within its own range. The tests also cover attaching
 * twice, swapping or removing the control, and a control that is destroyed first.
 */
#include "core/effects/DelayFx.h"
#include "core/effects/TenTapDelayFx.h"

#include "core/console/GlobalTapTempoControl.h"
#include "tests/support/FakeSession.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace KestruneCore;

namespace {

// A session, its control and the two delay kinds of one slot attached to it.
struct TapTempoFixture : ::testing::Test
{
    // Members are destroyed in reverse order, so the effects go before the control and the control
    // before the session it points to.
    FakeSession session;
    GlobalTapTempoControl control{ &session };
    DelayFx delay;
    TenTapDelayFx tenTap;

    void SetUp() override
    {
        delay.setGlobalTapTempoControl(&control);
        tenTap.setGlobalTapTempoControl(&control);
    }
};

} // namespace

TEST_F(TapTempoFixture, FollowingKindsTakeOneBeatAsTheirDelay)
{
    delay.enableGlobalTapTempo(true);
    tenTap.enableGlobalTapTempo(true);

    session.setGlobalTapTempo(500);
    EXPECT_EQ(delay.delay(), 0.5f);
    EXPECT_EQ(tenTap.delay(), 0.5f);

    session.setGlobalTapTempo(2000);
    EXPECT_EQ(delay.delay(), 2.0f);
    // 2000 ms is 2.0 s, which the delay takes as it is, while the ten tap delay stops at its upper
    // limit of 1.0 s.
    EXPECT_EQ(tenTap.delay(), 1.0f);
}

TEST_F(TapTempoFixture, TheTempoIsAnnouncedBeforeTheDelayFollows)
{
    delay.enableGlobalTapTempo(true);
    // The log starts after the switch is turned on, so it holds only what the tempo change causes.
    SignalLog log(&delay);

    session.setGlobalTapTempo(300);

    EXPECT_EQ(log.names, QStringList({ "globalTapTempoChanged", "delayChanged" }));
}

TEST_F(TapTempoFixture, WithTheSwitchOffTheTempoIsAnnouncedButTheDelayStays)
{
    QSignalSpy tempo(&delay, &IDelayFx::globalTapTempoChanged);
    QSignalSpy delayChanged(&delay, &IDelayFx::delayChanged);

    session.setGlobalTapTempo(500);
    EXPECT_EQ(tempo.count(), 1);
    EXPECT_EQ(delayChanged.count(), 0);
    EXPECT_EQ(delay.delay(), 5.0f);

    // Turning the switch on waits for the next tempo change.
    delay.enableGlobalTapTempo(true);
    EXPECT_EQ(delay.delay(), 5.0f);
    session.setGlobalTapTempo(250);
    EXPECT_EQ(delay.delay(), 0.25f);
}

TEST_F(TapTempoFixture, ATempoWrittenThroughOneKindReachesEveryFollowingKind)
{
    DelayFx otherSlotsDelay;
    otherSlotsDelay.setGlobalTapTempoControl(&control);
    delay.enableGlobalTapTempo(true);
    tenTap.enableGlobalTapTempo(true);
    otherSlotsDelay.enableGlobalTapTempo(true);

    tenTap.setGlobalTapTempo(20000);

    // The 20000 written above is stored as 5000, so the delay becomes 5.0 s and the ten tap delay
    // its limit of 1.0 s.
    EXPECT_EQ(session.storedTempo, 5000);
    EXPECT_EQ(delay.globalTapTempo(), 5000);
    EXPECT_EQ(delay.delay(), 5.0f);
    EXPECT_EQ(otherSlotsDelay.delay(), 5.0f);
    EXPECT_EQ(tenTap.delay(), 1.0f);

    // The current tempo is not written again.
    const int writes = session.tempoWrites;
    delay.setGlobalTapTempo(5000);
    EXPECT_EQ(session.tempoWrites, writes);
}

TEST_F(TapTempoFixture, AttachingAnnouncesOnceAndAttachingAgainKeepsOnePairOfConnections)
{
    QSignalSpy tempo(&delay, &IDelayFx::globalTapTempoChanged);
    QSignalSpy delayChanged(&delay, &IDelayFx::delayChanged);
    delay.enableGlobalTapTempo(true);

    // SetUp has already attached this control before the spies existed, so the single count comes
    // from this second call.
    delay.setGlobalTapTempoControl(&control);
    EXPECT_EQ(tempo.count(), 1);

    session.setGlobalTapTempo(700);
    // One announcement for attaching and one for the new tempo make 2; a doubled connection would
    // give 3.
    EXPECT_EQ(tempo.count(), 2);
    EXPECT_EQ(delayChanged.count(), 1);
}

TEST_F(TapTempoFixture, AnotherControlReplacesTheFirstAndNullDetaches)
{
    FakeSession otherSession;
    GlobalTapTempoControl otherControl(&otherSession);
    QSignalSpy tempo(&tenTap, &ITenTapDelayFx::globalTapTempoChanged);
    tenTap.enableGlobalTapTempo(true);

    tenTap.setGlobalTapTempoControl(&otherControl);
    session.setGlobalTapTempo(400);
    EXPECT_EQ(tempo.count(), 1);
    // The old session's 400 ms would have given 0.4 s; the unchanged 0.1 s shows that the first
    // control is no longer followed.
    EXPECT_EQ(tenTap.delay(), 0.1f);
    otherSession.setGlobalTapTempo(200);
    EXPECT_EQ(tenTap.delay(), 0.2f);

    tenTap.setGlobalTapTempoControl(nullptr);
    otherSession.setGlobalTapTempo(300);
    // The count was 1 after the swap and 2 after the 200 ms tempo, so neither detaching nor the
    // later 300 ms adds to it.
    EXPECT_EQ(tempo.count(), 2);
    EXPECT_EQ(tenTap.globalTapTempo(), 0);
    EXPECT_EQ(tenTap.delay(), 0.2f);
}

TEST(GlobalTapTempoFollow, WithoutAControlTheTempoReadsZeroAndTheDelayFallsToItsMinimum)
{
    DelayFx delay;
    TenTapDelayFx tenTap;
    delay.enableGlobalTapTempo(true);
    tenTap.enableGlobalTapTempo(true);
    QSignalSpy tempo(&delay, &IDelayFx::globalTapTempoChanged);

    delay.setGlobalTapTempo(500);
    EXPECT_EQ(delay.globalTapTempo(), 0);
    EXPECT_EQ(tempo.count(), 0);

    // Called directly, the update does not need a tempo signal. The tempo reads 0 here, so the
    // result is raised to each effect's lower limit.
    delay.updateDelayFromGlobalTapTempo();
    tenTap.updateDelayFromGlobalTapTempo();
    EXPECT_EQ(delay.delay(), 0.01f);
    EXPECT_EQ(tenTap.delay(), 0.001f);
}

TEST(GlobalTapTempoFollow, AControlThatGoesAwayIsForgotten)
{
    FakeSession session;
    session.setGlobalTapTempo(500);
    auto control = std::make_unique<GlobalTapTempoControl>(&session);
    DelayFx delay;
    delay.setGlobalTapTempoControl(control.get());
    EXPECT_EQ(delay.globalTapTempo(), 500);

    // The effect is not told to detach; it must notice the destruction itself, after which reads
    // give 0 and writes no longer reach the session.
    control.reset();

    EXPECT_EQ(delay.globalTapTempo(), 0);
    delay.setGlobalTapTempo(800);
    EXPECT_EQ(session.storedTempo, 500);
}
