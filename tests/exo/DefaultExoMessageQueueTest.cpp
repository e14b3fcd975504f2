/*
 * Pins the flow control between the host and an expansion card. Frames wait in the queue until
 * sendMessages joins as many as the window allows into one write. A frame may go while fewer than
 * 512 bytes are in flight, whatever its own size, and clearToSend opens the window again. Checksum
 * errors are counted apart from this: the fifth drops the queue, writes 256 zero bytes and reopens
 * the window.
 */
#include "exo/DefaultExoMessageQueue.h"

#include "exo/ExoSlotLogger.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/FakeExoConnection.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

namespace {

// A frame of `wireBytes` bytes on the wire (data + 4).
ExoMessage frameOf(std::size_t wireBytes, std::uint8_t fill = 1)
{
    // wireBytes must be at least 4, or the unsigned subtraction wraps round to a huge length.
    return ExoMessage(static_cast<ExoMessageType>(40), 0, std::string(wireBytes - 4, static_cast<char>(fill)));
}

class DefaultExoMessageQueueTest : public ::testing::Test
{
protected:
    DefaultExoMessageQueueTest()
    {
        connection->slotNumber = 3;
        // With Trace off, batch listings do not mix with the warnings that the tests look for.
        logger->setEnabled(LogLevel::Trace, false);
    }

    // Puts `bytes` in flight with frames of at most 100 bytes, in one batch.
    void putInFlight(std::size_t bytes)
    {
        // Needs an empty queue and an open window, and works up to 600 bytes: the sixth frame of
        // 100 leaves with 500 in flight, but a seventh would be held back. A remainder of 1 to 3
        // bytes is too short for frameOf.
        while (bytes > 0) {
            const std::size_t n = std::min<std::size_t>(bytes, 100);
            queue.push(frameOf(n));
            bytes -= n;
        }
        queue.sendMessages();
        // Forgets the preparing write, so a test counts only what it causes itself.
        connection->writes.clear();
    }

    // Members are built in the order of declaration, so connection and logger must stand before
    // the queue that takes them.
    std::shared_ptr<FakeExoConnection> connection = std::make_shared<FakeExoConnection>();
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    DefaultExoMessageQueue queue{connection, std::make_shared<ExoSlotLogger>(3, logger)};
};

} // namespace

TEST_F(DefaultExoMessageQueueTest, RefusesFramesTooLongForTheirLengthByte)
{
    // The length byte counts the data plus 3. With 252 bytes it reaches 255, the largest value it
    // can hold, and 253 would need 256.
    queue.push(ExoMessage(static_cast<ExoMessageType>(40), 0, std::string(252, '\x01')));
    queue.push(ExoMessage(static_cast<ExoMessageType>(41), 0, std::string(253, '\x01')));
    queue.sendMessages();
    ASSERT_EQ(connection->writes.size(), 1u);
    EXPECT_EQ(connection->writes[0].size(), 256u) << "only the frame of size 255 went";
    EXPECT_EQ(logger->texts(LogLevel::Warning),
              std::vector<std::string>{"Ignoring message with too big size. Message type: 41"});
    EXPECT_EQ(logger->entries.front().slot, 3);
}

TEST_F(DefaultExoMessageQueueTest, SendsQueuedFramesInOneWriteWhileTheWindowIsOpen)
{
    queue.push(frameOf(100, 1));
    queue.push(frameOf(100, 2));
    queue.push(frameOf(100, 3));
    queue.sendMessages();
    ASSERT_EQ(connection->writes.size(), 1u);
    EXPECT_EQ(connection->writes[0], frameOf(100, 1).serialize() + frameOf(100, 2).serialize()
                                         + frameOf(100, 3).serialize());

    // 300 in flight: a 212-byte frame still goes, then the window is shut.
    queue.push(frameOf(212));
    queue.push(frameOf(10));
    queue.sendMessages();
    ASSERT_EQ(connection->writes.size(), 2u);
    EXPECT_EQ(connection->writes[1].size(), 212u);
    queue.sendMessages();
    EXPECT_EQ(connection->writes.size(), 2u);
}

TEST_F(DefaultExoMessageQueueTest, OneFrameMayCarryTheWindowPastItsSize)
{
    putInFlight(500);
    queue.push(frameOf(20, 1));
    queue.push(frameOf(20, 2));
    // The first frame starts at 500 and takes the count to 520, so the second has to wait.
    queue.sendMessages();
    ASSERT_EQ(connection->writes.size(), 1u);
    EXPECT_EQ(connection->writes[0], frameOf(20, 1).serialize());

    queue.sendMessages();
    EXPECT_EQ(connection->writes.size(), 1u) << "520 in flight: nothing until clear to send";

    queue.clearToSend();
    queue.sendMessages();
    ASSERT_EQ(connection->writes.size(), 2u);
    EXPECT_EQ(connection->writes[1], frameOf(20, 2).serialize());
}

TEST_F(DefaultExoMessageQueueTest, WindowEdgeAt511And512)
{
    putInFlight(511);
    queue.push(frameOf(10));
    queue.sendMessages();
    EXPECT_EQ(connection->writes.size(), 1u) << "511 in flight: one frame still goes";

    // The frame above left 521 bytes in flight, so without this call the next filling would not go
    // out at all.
    queue.clearToSend();
    putInFlight(512);
    queue.push(frameOf(10));
    queue.sendMessages();
    EXPECT_TRUE(connection->writes.empty()) << "512 in flight: none";
}

TEST_F(DefaultExoMessageQueueTest, AnEmptyQueueWritesAndLogsNothing)
{
    // Trace is switched on so that a heading for a batch without frames would be noticed.
    logger->setEnabled(LogLevel::Trace, true);
    queue.sendMessages();
    EXPECT_TRUE(connection->writes.empty());
    EXPECT_TRUE(logger->entries.empty());
}

TEST_F(DefaultExoMessageQueueTest, EveryFifthChecksumErrorFlushesTheLine)
{
    // The test starts with a shut window and a waiting frame, so the fifth error has to write past
    // the window, drop the frame and reset the count of bytes.
    putInFlight(600);
    queue.push(frameOf(10));
    for (int i = 0; i < 4; ++i)
        queue.reportError();
    EXPECT_TRUE(connection->writes.empty());

    queue.reportError();
    ASSERT_EQ(connection->writes.size(), 1u);
    // The flush is 256 raw zero bytes without length, type or checksum.
    EXPECT_EQ(connection->writes[0], std::string(256, '\0'));

    queue.sendMessages();
    EXPECT_EQ(connection->writes.size(), 1u) << "the queued frame was dropped";
    queue.push(frameOf(10));
    queue.sendMessages();
    EXPECT_EQ(connection->writes.size(), 2u) << "the window is open again";

    for (int i = 0; i < 4; ++i)
        queue.reportError();
    EXPECT_EQ(connection->writes.size(), 2u) << "the count started again";
    queue.reportError();
    EXPECT_EQ(connection->writes.size(), 3u);
}

TEST_F(DefaultExoMessageQueueTest, ClearKeepsTheWindowShutAndTheErrorCount)
{
    putInFlight(600);
    for (int i = 0; i < 4; ++i)
        queue.reportError();
    queue.push(frameOf(10));
    queue.clear();
    queue.push(frameOf(10));
    queue.sendMessages();
    EXPECT_TRUE(connection->writes.empty()) << "clear does not reopen the window";

    // Four errors before clear and one after it make five. Had clear reset the count, this call
    // would write nothing.
    queue.reportError();
    EXPECT_EQ(connection->writes.size(), 1u) << "clear kept the four errors";
}

TEST_F(DefaultExoMessageQueueTest, TraceListsEachBatchWithItsFrames)
{
    logger->setEnabled(LogLevel::Trace, true);
    queue.push(ExoMessage(ExoMessageType::Status, 0, {}));
    queue.push(ExoMessage(ExoMessageType::HostEngineType, 2, {6}));
    queue.sendMessages();
    ASSERT_EQ(logger->entries.size(), 1u);
    EXPECT_EQ(logger->entries[0].level, LogLevel::Trace);
    EXPECT_EQ(logger->entries[0].slot, 3);
    EXPECT_EQ(logger->entries[0].text, "EXO 3: Serializing messages\n"
                                       "Message with type (30) and size (3)\n"
                                       "Message with type (7) and size (4)\n");
    // Each frame is its length, type, a further byte, the data and a checksum that adds up the
    // bytes before it: 03 + 1E + 00 = 21 and 04 + 07 + 02 + 06 = 13, all in hex. The length leaves
    // out its own byte, which is why the listing shows sizes 3 and 4 for frames of four and five
    // bytes.
    EXPECT_EQ(hex(connection->writes.at(0)), "03 1E 00 21 04 07 02 06 13");
}
