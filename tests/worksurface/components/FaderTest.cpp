/*
 * Checks how a fader settles between the hand on it, the host's positions, its lock and its
 * periodic task. Each test feeds serial messages into handle(), calls the host-side methods or
 * run(), and moves a test clock by hand. What the fader sends is recorded as lines such as
 * "position 3 511". Reading those lines also empties the record, so an expectation covers just
 * what was sent since the read before.
 */
#include "worksurface/components/Fader.h"
#include "worksurface/components/FaderHandle.h"
#include "worksurface/serial/SerialMessage.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/RecordingSerialMessageSender.h"
#include "tests/support/worksurface/TestClock.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;

namespace {

constexpr quint8 FaderId = 3;

class FaderTest : public ::testing::Test
{
protected:
    // A position sent exactly 150 ms after a hand move still waits, so without this extra
    // millisecond the first sendPosition() of a test would be held back.
    FaderTest()
    {
        // A fresh fader counts as moved by hand exactly 150 ms ago.
        clock.advance(1ms);
    }

    // High byte first: 220 goes out as the bytes 0 and 220. The fader must accept the message even
    // when it passes nothing on to its handle.
    void report(quint16 position)
    {
        EXPECT_TRUE(fader->handle(SerialMessage(SerialMessageType::FaderPosition, FaderId,
                                                {quint8(position >> 8), quint8(position & 0xFF)})));
    }
    void touch(bool touched)
    {
        EXPECT_TRUE(fader->handle(SerialMessage(SerialMessageType::FaderTouch, FaderId, {quint8(touched)})));
    }
    // The fader lends a weak pointer and owns the handle itself, so a test that drops the result
    // still has a bound fader.
    std::shared_ptr<FaderHandle> take()
    {
        const auto handle = fader->takeHandle().lock();
        EXPECT_TRUE(handle);
        return handle;
    }
    QStringList sent() { return sender->take(); }

    TestClock clock;
    std::shared_ptr<RecordingSerialMessageSender> sender = std::make_shared<RecordingSerialMessageSender>();
    std::shared_ptr<Fader> fader = std::make_shared<Fader>(FaderId, 1, FaderType::Fader, sender);
};

} // namespace

TEST_F(FaderTest, HostPositionsAreLimitedAndWaitWhileTheHandHoldsTheFader)
{
    const auto handle = take();
    QSignalSpy touches(handle.get(), &FaderHandle::faderTouched);

    // Positions end at 511, so 600 goes out as 511.
    fader->sendPosition(600);
    EXPECT_EQ(sent(), QStringList{"position 3 511"});

    touch(true);
    fader->sendPosition(200);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(handle->touched());
    touch(false);
    EXPECT_EQ(sent(), QStringList{"position 3 200"});
    ASSERT_EQ(touches.count(), 2);
    EXPECT_EQ(touches.at(0).at(0).toBool(), true);
    EXPECT_EQ(touches.at(1).at(0).toBool(), false);

    // Already there: nothing to move.
    touch(true);
    fader->sendPosition(200);
    touch(false);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(FaderTest, AHostPositionRightAfterAHandMoveWaitsForTheReleaseOrALaterPosition)
{
    const auto handle = take();
    QSignalSpy moves(handle.get(), &FaderHandle::faderMoved);
    report(100);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves.at(0).at(0).value<quint16>(), 100);

    // 150 ms is still inside the wait, so 300 goes out through the touch and release, not by
    // itself.
    clock.advance(150ms);
    fader->sendPosition(300);
    EXPECT_TRUE(sent().isEmpty());
    touch(true);
    touch(false);
    EXPECT_EQ(sent(), QStringList{"position 3 300"});

    report(120);
    clock.advance(100ms);
    fader->sendPosition(310);
    EXPECT_TRUE(sent().isEmpty());
    // 100 + 51 makes 151 ms since the report of 120. The new position goes out at once, and the
    // waiting 310 is dropped.
    clock.advance(51ms);
    fader->sendPosition(320);
    EXPECT_EQ(sent(), QStringList{"position 3 320"});
}

TEST_F(FaderTest, AReportWhileHeldOrLockedMovesTheFaderButTellsNoBinding)
{
    const auto handle = take();
    QSignalSpy moves(handle.get(), &FaderHandle::faderMoved);

    fader->setLockEnabled(true);
    report(50);
    EXPECT_EQ(moves.count(), 0);
    // Reset resends the stored state, position first. That is how the test sees that the locked
    // fader took over the 50 without a signal.
    fader->onEvent(SectionEvent::Reset);
    EXPECT_EQ(sent().value(0), "position 3 50");

    // In mode Free a new handle holds the fader.
    fader->setLockEnabled(false);
    fader->sendMode(FaderMode::Free);
    const auto held = take();
    QSignalSpy heldMoves(held.get(), &FaderHandle::faderMoved);
    report(60);
    EXPECT_EQ(heldMoves.count(), 0);
    // Other messages, and other faders' messages, are not the fader's.
    EXPECT_FALSE(fader->handle(SerialMessage(SerialMessageType::FaderPosition, FaderId + 1, {0, 9})));
    EXPECT_FALSE(fader->handle(SerialMessage(SerialMessageType::SwitchState, FaderId, {1})));
}

TEST_F(FaderTest, ModeAndMarksAreSentOnlyOnAChange)
{
    fader->sendPosition(40);
    sent();
    // A new fader is already in mode Protected.
    fader->sendMode(FaderMode::Protected);
    EXPECT_TRUE(sent().isEmpty());
    fader->sendMode(FaderMode::Free);
    EXPECT_EQ(sent(), QStringList{"mode 3 0"});
    fader->sendMode(FaderMode::Protected);
    // The way back to Protected sends the position again, ahead of the mode.
    EXPECT_EQ(sent(), (QStringList{"position 3 40", "mode 3 1"}));

    // A mark above 511 is dropped, not limited as a position is; 511 itself is still accepted.
    fader->sendDetent(512);
    fader->sendBackstop(600);
    EXPECT_TRUE(sent().isEmpty());
    fader->sendDetent(300);
    fader->sendDetent(300);
    fader->sendBackstop(511);
    fader->sendBackstop(511);
    EXPECT_EQ(sent(), (QStringList{"detent 3 300", "backstop 3 511"}));
}

TEST_F(FaderTest, ReleaseResetsTheMarksAndTheLockAndLetsTheNextPositionGoOutAtOnce)
{
    auto handle = take();
    fader->sendDetent(300);
    fader->sendBackstop(0);
    fader->setLockEnabled(true);
    fader->setLockPosition(100);
    sent();

    report(80);
    // Only 1 ms after a hand report, so the 90 below could not go out yet if the release had not
    // ended the wait.
    clock.advance(1ms);
    handle->release();
    // The backstop was already 0, so only the detent needs its reset.
    EXPECT_EQ(sent(), QStringList{"detent 3 0"});
    EXPECT_FALSE(handle->touched());

    // Marks already 0: nothing to reset. The lock went with the release.
    handle = take();
    fader->run();
    EXPECT_TRUE(sent().isEmpty());
    fader->sendPosition(90);
    EXPECT_EQ(sent(), QStringList{"position 3 90"});
    take();
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(FaderTest, TheTaskDrivesAnUnboundFaderToRestUnlessItKeepsItsPlace)
{
    // Right after creation the position is unknown.
    clock.advance(99ms);
    // 1 ms from the fixture and 99 here make 100 ms, which is not enough; the run at 101 ms moves
    // the fader to 0.
    fader->run();
    EXPECT_TRUE(sent().isEmpty());
    clock.advance(1ms);
    fader->run();
    EXPECT_EQ(sent(), QStringList{"position 3 0"});
    fader->run();
    EXPECT_TRUE(sent().isEmpty());

    auto handle = take();
    fader->sendPosition(250);
    handle->release();
    sent();
    clock.advance(100ms);
    fader->run();
    EXPECT_TRUE(sent().isEmpty());
    clock.advance(1ms);
    touch(true);
    fader->run();
    EXPECT_TRUE(sent().isEmpty());
    touch(false);
    fader->setRestMode(IFader::RestMode::KeepCurrent);
    fader->run();
    EXPECT_TRUE(sent().isEmpty());
    fader->setRestMode(IFader::RestMode::ForceMinimum);
    fader->run();
    EXPECT_EQ(sent(), QStringList{"position 3 0"});
}

TEST_F(FaderTest, TheTaskDrivesALockedFaderToItsLockPositionWhileUntouched)
{
    take();
    fader->setLockEnabled(true);
    fader->setLockPosition(700);
    touch(true);
    fader->run();
    EXPECT_TRUE(sent().isEmpty());
    touch(false);
    fader->run();
    EXPECT_EQ(sent(), QStringList{"position 3 511"});
    fader->run();
    EXPECT_TRUE(sent().isEmpty());
    // A host position waits while locked.
    fader->sendPosition(20);
    touch(true);
    touch(false);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(FaderTest, InModeFreeANewlyBoundFaderIgnoresItsReportsUntilSettled)
{
    fader->sendMode(FaderMode::Free);
    fader->takeHandle().lock()->release();
    const auto handle = take();
    QSignalSpy moves(handle.get(), &FaderHandle::faderMoved);
    sent();

    fader->sendPosition(200);
    EXPECT_TRUE(sent().isEmpty());
    // At 300 ms the task sends the waiting 200, yet the report of 210 is still kept from the
    // handle. After one more millisecond and another run, 220 gets through.
    clock.advance(300ms);
    fader->run();
    EXPECT_EQ(sent(), QStringList{"position 3 200"});
    report(210);
    EXPECT_EQ(moves.count(), 0);

    clock.advance(1ms);
    fader->run();
    report(220);
    EXPECT_EQ(moves.count(), 1);
}

TEST_F(FaderTest, HandleRequestsReachTheFaderOneTurnLaterAndNotAfterRelease)
{
    const auto handle = take();
    handle->sendFaderPosition(100);
    handle->sendFaderDetent(50);
    handle->sendFaderBackstop(10);
    EXPECT_TRUE(sent().isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(sent(), (QStringList{"position 3 100", "detent 3 50", "backstop 3 10"}));

    handle->sendFaderLockPosition(300);
    handle->sendFaderLockEnabled(true);
    QCoreApplication::processEvents();
    // The lock position is sent by the task, not by the queued request itself.
    fader->run();
    EXPECT_EQ(sent(), QStringList{"position 3 300"});

    // The mode does not wait for the event loop.
    handle->sendMode(FaderMode::Free);
    EXPECT_EQ(sent(), QStringList{"mode 3 0"});

    handle->sendFaderPosition(400);
    handle->release();
    // Drops the mark resets sent by the release; the 400 still queued must not follow them.
    sent();
    QCoreApplication::processEvents();
    handle->sendMode(FaderMode::Protected);
    handle->sendFaderDetent(20);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(FaderTest, AnEventSendsTheWholeStateAgainUnknownValuesIncluded)
{
    // Nothing but the mode has a value yet. The other three go out as 65535, outside 0 to 511, and
    // mode 1 is Protected.
    for (SectionEvent event : {SectionEvent::Reset, SectionEvent::CalibrationDone}) {
        fader->onEvent(event);
        EXPECT_EQ(sent(), (QStringList{"position 3 65535", "mode 3 1", "detent 3 65535", "backstop 3 65535"}));
    }
}
