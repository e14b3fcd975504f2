#include "worksurface/serial/ComponentSerialMessageCreator.h"
#include "worksurface/serial/SerialMessageQueue.h"

#include "tests/support/worksurface/TestClock.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;
using Creator = ComponentSerialMessageCreator;

namespace {

class SerialMessageQueueTest : public ::testing::Test
{
protected:
    // Every due message, as written to the section, in the order a pass would send them.
    QList<QByteArray> drain()
    {
        QList<QByteArray> frames;
        while (!queue.empty())
            frames << queue.pop().serialize();
        return frames;
    }

    TestClock clock;
    SerialMessageQueue queue;
};

} // namespace

TEST_F(SerialMessageQueueTest, EachSendQueuesTheMessageOfItsComponent)
{
    const struct
    {
        const char* name;
        std::function<void(ISerialMessageSender&)> send;
        SerialMessage expected;
    } cases[] = {
        {"fader position", [](ISerialMessageSender& s) { s.sendFaderPosition(3, 511); },
         Creator::CreateFaderPositionMessage(3, 511)},
        {"fader backstop", [](ISerialMessageSender& s) { s.sendFaderBackstop(3, 20); },
         Creator::CreateFaderBackstopMessage(3, 20)},
        {"fader detent", [](ISerialMessageSender& s) { s.sendFaderDetent(3, 400); },
         Creator::CreateFaderDetentMessage(3, 400)},
        {"fader mode", [](ISerialMessageSender& s) { s.sendFaderMode(3, FaderMode::Free); },
         Creator::CreateFaderModeMessage(3, FaderMode::Free)},
        {"led", [](ISerialMessageSender& s) { s.sendLedBrightness(8, 90, false, 0); },
         Creator::CreateLedBrightnessMessage(8, 90, false)},
        {"rgb led", [](ISerialMessageSender& s) { s.sendRgbLedColour(8, 0x102030, true, 0); },
         Creator::CreateRgbLedColorMessage(8, 0x102030, true)},
        {"pot request", [](ISerialMessageSender& s) { s.sendPotPositionRequest(18); },
         Creator::CreatePotPositionRequestMessage(18)},
        {"meter level", [](ISerialMessageSender& s) { s.sendMeterLevel(30, 24); },
         Creator::CreateMeterLevelMessage(30, 24)},
        {"meter peak", [](ISerialMessageSender& s) { s.sendMeterPeak(30, 3); }, Creator::CreateMeterPeakMessage(30, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(queue);
        EXPECT_EQ(drain(), QList<QByteArray>({c.expected.serialize()}));
    }
}

TEST_F(SerialMessageQueueTest, ANewerMessageReplacesTheWaitingOneInItsPlace)
{
    queue.sendFaderPosition(3, 100);
    queue.sendLedBrightness(1, 255, false, 0);
    queue.sendFaderPosition(3, 200);
    queue.sendFaderPosition(4, 50);
    queue.sendFaderPosition(3, 300);
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(drain(), QList<QByteArray>({Creator::CreateFaderPositionMessage(3, 300).serialize(),
                                          Creator::CreateLedBrightnessMessage(1, 255, false).serialize(),
                                          Creator::CreateFaderPositionMessage(4, 50).serialize()}));

    // Requests for any pot go to the section as one.
    queue.sendPotPositionRequest(5);
    queue.sendPotPositionRequest(6);
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.pop().deviceId(), 0);

    // The same type and device through push.
    queue.push(Creator::CreateMeterLevelMessage(2, 1));
    queue.push(Creator::CreateMeterLevelMessage(2, 9));
    EXPECT_EQ(drain(), QList<QByteArray>({Creator::CreateMeterLevelMessage(2, 9).serialize()}));
}

TEST_F(SerialMessageQueueTest, ADelayedMessageWaitsWithoutBlockingTheOthers)
{
    queue.sendLedBrightness(1, 255, false, 100);
    queue.sendMeterLevel(2, 10);
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.pop().type(), SerialMessageType::VuMeter);
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.pop().valid());
    EXPECT_EQ(queue.size(), 1u);

    clock.advance(99ms);
    EXPECT_TRUE(queue.empty());
    clock.advance(1ms);
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.pop().getByte(0), 255);
    EXPECT_EQ(queue.size(), 0u);

    // A later message without delay takes the waiting one's place and is due at once.
    queue.sendLedBrightness(1, 255, false, 100);
    clock.advance(10ms);
    queue.sendLedBrightness(1, 0, false, 0);
    EXPECT_EQ(queue.size(), 1u);
    ASSERT_FALSE(queue.empty());
    const SerialMessage led = queue.pop();
    EXPECT_EQ(led.type(), SerialMessageType::Led);
    EXPECT_EQ(led.getByte(0), 0);

    // A later delay moves a due message back.
    queue.sendRgbLedColour(4, 0xFF0000, false, 0);
    queue.sendRgbLedColour(4, 0x00FF00, false, 50);
    EXPECT_TRUE(queue.empty());
}

TEST_F(SerialMessageQueueTest, PopOnAnEmptyQueueGivesAnInvalidMessage)
{
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.pop().valid());
    EXPECT_EQ(queue.pop().type(), SerialMessageType::Invalid);
}
