/*
 * Checks the queue in which messages for a section wait until a pass takes them. A message enters
 * through a send call or push(); if one of the same type and device is waiting, the newer one
 * takes over its place. pop() gives the first due message in order of arrival, and empty() tells
 * that none is due, while size() also counts those still delayed. Due times follow the test clock,
 * so time moves only when a test advances it. The last test runs 20000 pseudo-random steps against
 * a plain list with the same rule.
 */
#include "worksurface/serial/ComponentSerialMessageCreator.h"
#include "worksurface/serial/SerialMessageQueue.h"

#include "worksurface/tasks/SteadyClock.h"

#include "tests/support/worksurface/TestClock.h"

#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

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
        // The loop ends when nothing more is due, so delayed messages stay behind and size() can
        // still be above 0 afterwards.
        while (!queue.empty())
            frames << queue.pop().serialize();
        return frames;
    }

    // Declared before the queue, so the test's time is in force before the queue is made and until
    // it is gone.
    TestClock clock;
    SerialMessageQueue queue;
};

} // namespace

TEST_F(SerialMessageQueueTest, EachSendQueuesTheMessageOfItsComponent)
{
    // Messages are compared as serialized bytes, so a send that mixes up component, type or value
    // is noticed. The last argument of the two LED sends is the delay in milliseconds, here none.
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
        // The same queue serves all cases; drain() empties it each time, so a leftover would show
        // up in the next case.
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
    // Five sends leave three messages. For fader 3 the values 100 and 200 were overwritten in
    // place, so 300 still goes out first, ahead of the LED message that was sent before it.
    EXPECT_EQ(queue.size(), 3u);
    EXPECT_EQ(drain(), QList<QByteArray>({Creator::CreateFaderPositionMessage(3, 300).serialize(),
                                          Creator::CreateLedBrightnessMessage(1, 255, false).serialize(),
                                          Creator::CreateFaderPositionMessage(4, 50).serialize()}));

    // Requests for any pot go to the section as one.
    queue.sendPotPositionRequest(5);
    queue.sendPotPositionRequest(6);
    EXPECT_EQ(queue.size(), 1u);
    // The pot number is not kept: requests for pots 5 and 6 both carry device 0 and so replace
    // each other.
    EXPECT_EQ(queue.pop().deviceId(), 0);

    // The same type and device through push.
    queue.push(Creator::CreateMeterLevelMessage(2, 1));
    queue.push(Creator::CreateMeterLevelMessage(2, 9));
    EXPECT_EQ(drain(), QList<QByteArray>({Creator::CreateMeterLevelMessage(2, 9).serialize()}));
}

TEST_F(SerialMessageQueueTest, ADelayedMessageWaitsWithoutBlockingTheOthers)
{
    // First in the queue but not due for 100 ms, so the meter message behind it is taken first.
    queue.sendLedBrightness(1, 255, false, 100);
    queue.sendMeterLevel(2, 10);
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.pop().type(), SerialMessageType::VuMeter);
    EXPECT_TRUE(queue.empty());
    // With only a delayed message waiting, pop() gives an invalid one and leaves the other where
    // it is, as the size shows.
    EXPECT_FALSE(queue.pop().valid());
    EXPECT_EQ(queue.size(), 1u);

    // The limit is inclusive: at 99 ms the message still waits, at exactly 100 ms it is due.
    clock.advance(99ms);
    EXPECT_TRUE(queue.empty());
    clock.advance(1ms);
    EXPECT_FALSE(queue.empty());
    EXPECT_EQ(queue.pop().getByte(0), 255);
    EXPECT_EQ(queue.size(), 0u);

    // A later message without delay takes the waiting one's place and is due at once.
    queue.sendLedBrightness(1, 255, false, 100);
    // The waiting message has 90 ms left at this point; its replacement brings its own due time
    // along with its value.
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
    // Popping again changes nothing, so a caller may pop without asking empty() first as long as
    // it checks valid().
    EXPECT_EQ(queue.pop().type(), SerialMessageType::Invalid);
}

TEST_F(SerialMessageQueueTest, AMessageAfterSentOnesQueuesBehindTheWaitingOnes)
{
    queue.sendFaderPosition(1, 10);
    queue.sendFaderPosition(2, 20);
    queue.sendFaderPosition(3, 30);
    EXPECT_EQ(queue.pop().deviceId(), 1);
    EXPECT_EQ(queue.pop().deviceId(), 2);
    // Two places were freed ahead of fader 3; the new messages still come after it, and
    // a sent message no longer takes replacements.
    queue.sendFaderPosition(4, 40);
    queue.sendFaderPosition(1, 11);
    // Fader 3 is still waiting, so 31 takes its place at the front. Fader 1 was already sent, so
    // 11 counts as a new arrival and goes behind fader 4.
    queue.sendFaderPosition(3, 31);
    EXPECT_EQ(drain(), QList<QByteArray>({Creator::CreateFaderPositionMessage(3, 31).serialize(),
                                          Creator::CreateFaderPositionMessage(4, 40).serialize(),
                                          Creator::CreateFaderPositionMessage(1, 11).serialize()}));
    EXPECT_EQ(queue.size(), 0u);

    // A delayed message sent from the middle leaves its neighbours in order.
    queue.sendMeterLevel(1, 1);
    queue.sendLedBrightness(2, 2, false, 0);
    queue.sendMeterLevel(3, 3);
    queue.sendLedBrightness(2, 5, false, 0);
    queue.sendLedBrightness(7, 7, false, 30);
    queue.sendMeterLevel(8, 8);
    // Meter 1 leaves here and its next value joins at the end. LED 2 keeps its place ahead of
    // meter 3 with the newer brightness 5, and LED 7 is passed over until its 30 ms are up.
    EXPECT_EQ(queue.pop().deviceId(), 1);
    queue.sendMeterLevel(1, 9);
    EXPECT_EQ(drain(), QList<QByteArray>({Creator::CreateLedBrightnessMessage(2, 5, false).serialize(),
                                          Creator::CreateMeterLevelMessage(3, 3).serialize(),
                                          Creator::CreateMeterLevelMessage(8, 8).serialize(),
                                          Creator::CreateMeterLevelMessage(1, 9).serialize()}));
    clock.advance(30ms);
    EXPECT_EQ(drain(), QList<QByteArray>({Creator::CreateLedBrightnessMessage(7, 7, false).serialize()}));
}

// A long run of pushes, delays, clock steps and pops against the plainest form of the
// queue's rule: one list in arrival order, a newer message of the same type and device
// replaces the waiting one's payload and due time in its place, and a pop takes the first
// due message.
TEST_F(SerialMessageQueueTest, SendsWhatALinearSearchOfTheWaitingMessagesWould)
{
    struct Waiting
    {
        std::chrono::steady_clock::time_point due;
        SerialMessage message;
    };
    std::vector<Waiting> model;
    // Gives empty bytes when nothing is due. That cannot be taken for a message, since even a
    // frame without payload has four bytes.
    const auto modelPop = [&model] {
        const auto now = SteadyClock::now();
        for (auto it = model.begin(); it != model.end(); ++it) {
            if (it->due <= now) {
                // Copied first, because erase() destroys the element the iterator points to.
                const SerialMessage message = it->message;
                model.erase(it);
                return message.serialize();
            }
        }
        return QByteArray();
    };

    // The fixed seed makes each run the same, so the step number in a failure message can be
    // reached again.
    quint32 state = 12345;
    const auto next = [&state](quint32 bound) {
        // A linear congruential generator whose unsigned product wraps at 32 bits. The shift drops
        // the low eight bits, which repeat after short periods in such a generator.
        state = state * 1103515245u + 12345u;
        return (state >> 8) % bound;
    };
    for (int step = 0; step < 20000; ++step) {
        // 0 to 5 send, 6 to 8 pop and 9 moves the clock, so there are about twice as many sends as
        // pops.
        const quint32 action = next(10);
        if (action < 6) {
            // Few devices and types, so that replacements are common.
            const auto device = quint8(next(12));
            // One send in four draws 0, 20 or 40 ms, so about one in six of the sends that can be
            // delayed really is.
            quint32 delay = next(4) == 0 ? next(3) * 20 : 0;
            const auto value = quint8(next(256));
            SerialMessage message;
            switch (next(3)) {
            case 0:
                message = Creator::CreateLedBrightnessMessage(device, value, false);
                queue.sendLedBrightness(device, value, false, delay);
                break;
            case 1:
                // The factor repeats the byte in all three colour channels: 0x20 becomes 0x202020.
                message = Creator::CreateRgbLedColorMessage(device, value * 0x010101u, false);
                queue.sendRgbLedColour(device, value * 0x010101u, false, delay);
                break;
            default:
                // Meters are never delayed.
                delay = 0;
                message = Creator::CreateMeterLevelMessage(device, value);
                queue.sendMeterLevel(device, value);
                break;
            }
            // The test clock stands still since the send above, so model and queue arrive at the
            // same due time.
            const auto due = SteadyClock::now() + std::chrono::milliseconds(delay);
            const auto waiting = std::find_if(model.begin(), model.end(), [&message](const Waiting& w) {
                return w.message.equals(message);
            });
            // The entry is overwritten as a whole, due time included, but keeps its index and with
            // it its turn.
            if (waiting != model.end())
                *waiting = {due, message};
            else
                model.push_back({due, message});
        } else if (action < 9) {
            const QByteArray expected = modelPop();
            // Asked before pop(), which may take the last due message and change the answer.
            // modelPop() also removes what it returns, so it must run exactly once for each pop of
            // the queue.
            ASSERT_EQ(queue.empty(), expected.isEmpty()) << "step " << step;
            const SerialMessage popped = queue.pop();
            ASSERT_EQ(popped.valid() ? popped.serialize() : QByteArray(), expected) << "step " << step;
        } else {
            // Steps of 0 to 24 ms against delays of 20 and 40 ms: one step can make the shorter
            // delay due, the longer one needs at least two.
            clock.advance(std::chrono::milliseconds(next(25)));
        }
        // Delayed messages count here too, so a lost or doubled one shows at the step that caused
        // it and not only when it falls due.
        ASSERT_EQ(queue.size(), model.size()) << "step " << step;
    }
}
