/*
 * Checks what LEDs, colour LEDs and a meter send when their handle, an event or a flash task
 * changes them. Two senders are in use: the recording one lists each message as text, with
 * "+100ms" behind a message sent with a delay, and one test uses the real queue, where a delayed
 * message can be replaced before it is due. Flashing runs in the task pool, which moves on only
 * when a test ticks.
 */
#include "worksurface/components/Led.h"
#include "worksurface/components/LedHandle.h"
#include "worksurface/components/Meter.h"
#include "worksurface/components/MeterHandle.h"
#include "worksurface/components/RgbLed.h"
#include "worksurface/components/RgbLedHandle.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/serial/SerialMessageQueue.h"
#include "worksurface/tasks/TaskPool.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/worksurface/RecordingSerialMessageSender.h"
#include "tests/support/worksurface/TestClock.h"

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;

namespace {

class LedTest : public ::testing::Test
{
protected:
    // Time moves first, so that tasks coming due within the step run in the same tick.
    void tick(std::chrono::milliseconds step)
    {
        clock.advance(step);
        pool->runPendingTasks();
    }
    QStringList sent() { return sender->take(); }

    TestClock clock;
    std::shared_ptr<RecordingSerialMessageSender> sender = std::make_shared<RecordingSerialMessageSender>();
    std::shared_ptr<TaskPool> pool = std::make_shared<TaskPool>();
    std::shared_ptr<Led> led = std::make_shared<Led>(23, 2, LedType::NextSnapsthotButton, sender, pool);
};

} // namespace

TEST_F(LedTest, OnOffAndBrightness)
{
    const auto handle = led->takeHandle().lock();
    // While the LED is off the brightness is only stored; switching on sends it.
    handle->setLedBrightness(100);
    EXPECT_TRUE(sent().isEmpty());
    handle->sendLedOn(true);
    EXPECT_EQ(sent(), QStringList{"led 23 100"});
    handle->setLedBrightness(100);
    handle->setLedBrightness(90);
    EXPECT_EQ(sent(), QStringList{"led 23 90"});
    handle->sendLedOn(false);
    EXPECT_EQ(sent(), QStringList{"led 23 0"});
    EXPECT_FALSE(led->handle(SerialMessage(SerialMessageType::SwitchState, 23, {1})));
}

TEST_F(LedTest, FlashesAtHalfTheIntervalWithADelayWhileOn)
{
    led->takeHandle();
    led->sendOn(true);
    led->setFlashEnabled(true);
    // Still steady, as no interval is set until the next call; that one starts the flashing with
    // the dark half.
    EXPECT_EQ(sent(), (QStringList{"led 23 255", "led 23 255"}));
    led->setFlashInterval(400);
    EXPECT_EQ(sent(), QStringList{"led 23 0"});
    QStringList ticks;
    for (int i = 0; i < 4; ++i) {
        // Half of 400 ms is 200, and the task has to be past it: 201 ms per change.
        tick(200ms);
        EXPECT_TRUE(sent().isEmpty());
        tick(1ms);
        ticks << sent();
    }
    EXPECT_EQ(ticks, (QStringList{"led 23 0 +100ms", "led 23 255 +100ms", "led 23 0 +100ms", "led 23 255 +100ms"}));

    // Off ends the flashing at the next tick; on starts it again at once.
    led->sendOn(false);
    EXPECT_EQ(sent(), QStringList{"led 23 0"});
    tick(201ms);
    EXPECT_TRUE(sent().isEmpty());
    led->sendOn(true);
    EXPECT_EQ(sent(), (QStringList{"led 23 255", "led 23 0"}));
    tick(201ms);
    EXPECT_EQ(sent(), QStringList{"led 23 0 +100ms"});

    // A new handle stops it.
    led->takeHandle();
    sent();
    tick(201ms);
    tick(201ms);
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(LedTest, ReleaseDarkensItLaterAndAResetSendsTheStoredState)
{
    auto handle = led->takeHandle().lock();
    handle->sendLedOn(true);
    sent();
    led->onEvent(SectionEvent::Reset);
    EXPECT_EQ(sent(), QStringList{"led 23 255"});
    led->onEvent(SectionEvent::CalibrationDone);
    EXPECT_TRUE(sent().isEmpty());

    handle->release();
    EXPECT_EQ(sent(), QStringList{"led 23 0 +100ms"});
    handle->sendLedOn(true);
    handle->setFlashEnabled(true);
    EXPECT_FALSE(handle->flashEnabled());
    EXPECT_TRUE(sent().isEmpty());
    // The release stored the LED as off, so this reset sends 0, and without a delay.
    led->onEvent(SectionEvent::Reset);
    EXPECT_EQ(sent(), QStringList{"led 23 0"});
}

TEST_F(LedTest, AnRgbLedSendsChangesAndANewcomersColourReplacesTheReleaseBlack)
{
    // The recording sender would list the black and the green alike; the queue shows which one is
    // left to send.
    const auto queue = std::make_shared<SerialMessageQueue>();
    RgbLed logo(18, RgbLedType::HeadphoneLogo, 2, queue);
    auto handle = logo.takeHandle().lock();
    handle->sendColor(Qt::red);
    handle->sendColor(Qt::red);
    // Only the first of the two equal colours is queued.
    ASSERT_EQ(queue->size(), 1u);
    EXPECT_EQ(queue->pop().serialize(), SerialMessage(SerialMessageType::RgbLed, 18, {255, 0, 0, 0}).serialize());
    EXPECT_FALSE(logo.handle(SerialMessage(SerialMessageType::RgbLed, 18, {1, 2, 3, 0})));

    // The next binding takes the LED within the 100 ms: only its colour goes out.
    const auto next = logo.takeHandle().lock();
    EXPECT_TRUE(queue->empty());
    next->sendColor(Qt::green);
    ASSERT_EQ(queue->size(), 1u);
    EXPECT_EQ(queue->pop().serialize(), SerialMessage(SerialMessageType::RgbLed, 18, {0, 255, 0, 0}).serialize());

    logo.onEvent(SectionEvent::Reset);
    EXPECT_EQ(queue->pop().serialize(), SerialMessage(SerialMessageType::RgbLed, 18, {0, 255, 0, 0}).serialize());
    next->release();
    EXPECT_TRUE(queue->empty());
    // Nobody took the LED over this time, so the black comes out once its 100 ms are past.
    clock.advance(101ms);
    EXPECT_EQ(queue->pop().serialize(), SerialMessage(SerialMessageType::RgbLed, 18, {0, 0, 0, 0}).serialize());
    next->sendColor(Qt::blue);
    EXPECT_EQ(queue->size(), 0u);
}

TEST_F(LedTest, AMeterSendsLitSegmentsOnAChange)
{
    Meter meter(1, 2, MeterType::MasterRight, sender);
    const auto handle = meter.takeHandle().lock();
    // 135 lights no segment, the same as before, so nothing is sent.
    handle->sendLevel(135);
    EXPECT_TRUE(sent().isEmpty());
    handle->sendLevel(200);
    // 200 and 201 both light 13 segments.
    handle->sendLevel(201);
    EXPECT_EQ(sent(), QStringList{"level 1 13"});
    handle->sendLevel(139);
    EXPECT_EQ(sent(), QStringList{"level 1 0"});
    handle->sendPeak(255);
    handle->sendPeak(255);
    EXPECT_EQ(sent(), QStringList{"peak 1 24"});
    handle->release();
    // The empty check covers the release too: the meter, unlike an LED, sends nothing for it here.
    handle->sendLevel(255);
    EXPECT_TRUE(sent().isEmpty());
}
