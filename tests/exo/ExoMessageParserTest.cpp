/*
 * Feeds byte vectors to ExoMessageParser::parse and checks which bytes come back as frames, which
 * as invalid data and which stay in the buffer. A frame starts with a length byte n that counts
 * itself, the type, the device and the data; one checksum byte follows, so n + 1 bytes must be
 * present before it can be judged. The checksum is the low byte of the sum of the n bytes before
 * it. The parser erases what it has consumed, so a test can append to the same vector and call
 * parse again.
 */
#include "exo/ExoMessageParser.h"

#include "exo/ExoMessage.h"
#include "exo/IExoMessageHandler.h"
#include "tests/support/ExoBytes.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

namespace {

// Keeps what the parser reports, in order, and the buffer's size at each frame.
class RecordingHandler : public IExoMessageHandler
{
public:
    // The buffer is optional and not owned: it must outlive the handler, and without it no sizes
    // are recorded.
    explicit RecordingHandler(const std::vector<std::uint8_t>* buffer = nullptr)
        : m_buffer(buffer)
    {
    }

    std::vector<std::string> events;
    std::vector<ExoMessage> messages;
    std::vector<std::size_t> bufferSizeAtFrame;

    void handleMessage(const ExoMessage& message) override
    {
        events.push_back("frame " + hex(message.serialize()));
        // A copy is kept, so the tests can examine the message after parse has returned.
        messages.push_back(message);
        if (m_buffer)
            bufferSizeAtFrame.push_back(m_buffer->size());
    }
    void handleInvalidData(const std::vector<std::uint8_t>& bytes) override
    {
        events.push_back("invalid " + hex(bytes));
    }

private:
    const std::vector<std::uint8_t>* m_buffer;
};

} // namespace

TEST(ExoMessageParserTest, ParsesFramesWithAndWithoutData)
{
    // 3 + 1 + 0 = 4 closes the first frame and 4 + 7 + 2 + 6 = 0x13 the second; one call must
    // deliver both.
    auto buffer = byteVector({0x03, 0x01, 0x00, 0x04, 0x04, 0x07, 0x02, 0x06, 0x13});
    RecordingHandler handler;
    ExoMessageParser::parse(buffer, &handler);
    ASSERT_EQ(handler.messages.size(), 2u);
    EXPECT_TRUE(buffer.empty());

    const ExoMessage& restart = handler.messages[0];
    EXPECT_EQ(restart.type(), ExoMessageType::Restart);
    EXPECT_EQ(restart.deviceId(), 0);
    // size() equals the length byte and leaves the checksum out: four bytes on the wire, size 3.
    EXPECT_EQ(restart.size(), 3u);
    EXPECT_EQ(restart.dataSize(), 0u);
    EXPECT_EQ(restart.data(), nullptr);
    EXPECT_EQ(restart.dataByte(0), 0);

    const ExoMessage& engine = handler.messages[1];
    EXPECT_EQ(engine.type(), ExoMessageType::HostEngineType);
    EXPECT_EQ(engine.deviceId(), 2);
    EXPECT_EQ(engine.dataSize(), 1u);
    EXPECT_EQ(engine.dataByte(0), 6);
}

TEST(ExoMessageParserTest, ShortBuffersAndIncompleteFramesWait)
{
    // Length 4 asks for five bytes, so with three and then four present nothing may be consumed or
    // reported.
    auto buffer = byteVector({0x04, 0x07, 0x02});
    RecordingHandler handler;
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_EQ(buffer.size(), 3u);
    EXPECT_TRUE(handler.events.empty());

    buffer.push_back(0x06);
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_EQ(buffer.size(), 4u) << "the checksum is still missing";
    EXPECT_TRUE(handler.events.empty());

    buffer.push_back(0x13);
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_EQ(handler.events, std::vector<std::string>{"frame 04 07 02 06 13"});
}

TEST(ExoMessageParserTest, TooShortLengthBytesAreDroppedSilently)
{
    // A length covers at least itself, type and device, so 02, 00 and 01 cannot start a frame and
    // are skipped one by one.
    auto buffer = byteVector({0x02, 0x00, 0x01, 0x03, 0x01, 0x00, 0x04});
    RecordingHandler handler;
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_EQ(handler.events, std::vector<std::string>{"frame 03 01 00 04"});
}

TEST(ExoMessageParserTest, StrayByteIsReportedOnceItsFrameCanBeChecked)
{
    auto buffer = byteVector({0x05, 0x03, 0x01, 0x00, 0x04});
    RecordingHandler handler;
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_TRUE(handler.events.empty()) << "05 announces six bytes";

    // Now 05 can be checked: 5 + 3 + 1 + 0 + 4 = 13, but the sixth byte is 3. Only 05 is given up,
    // and parsing resumes at the very next byte.
    buffer.push_back(0x03);
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_EQ(handler.events, (std::vector<std::string>{"invalid 05", "frame 03 01 00 04"}));
    EXPECT_EQ(hex(buffer), "03") << "the new byte waits as the start of a frame";
}

TEST(ExoMessageParserTest, LeadingBootLoaderAnswerIsDroppedWithoutReport)
{
    auto buffer = byteVector({0xAA, 0x03, 0x01, 0x00, 0x04});
    RecordingHandler handler;
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_TRUE(handler.events.empty());

    // Fill up to the 171 bytes the 0xAA announces, with bytes that form no frame.
    while (buffer.size() < 170)
        buffer.push_back(0x00);
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_TRUE(handler.events.empty()) << "170 bytes are not yet enough";

    // The bytes add up to 0xB2 while the last one is 0, so the 0xAA is dropped and the frame
    // behind it comes out.
    buffer.push_back(0x00);
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_EQ(handler.events, std::vector<std::string>{"frame 03 01 00 04"});
}

TEST(ExoMessageParserTest, ABootLoaderAnswerAfterAStrayByteIsReportedWithIt)
{
    // 07 fails its checksum, then AA (a length of 170) fails too: both in one report.
    std::vector<std::uint8_t> buffer = byteVector({0x07, 0xAA});
    // 07 needs 8 bytes and AA needs 171 counted from itself, so 172 is the smallest size at which
    // both can be judged.
    while (buffer.size() < 172)
        buffer.push_back(0x00);
    RecordingHandler handler;
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_EQ(handler.events, std::vector<std::string>{"invalid 07 AA"});
}

TEST(ExoMessageParserTest, InvalidBytesBeforeTwoFramesAreReportedOnceBeforeTheFirst)
{
    auto buffer = byteVector({0x09, 0x08, 0x05, 0x03, 0x01, 0x00, 0x04, 0x03, 0x1E, 0x00, 0x21});
    RecordingHandler handler;
    ExoMessageParser::parse(buffer, &handler);
    EXPECT_EQ(handler.events,
              (std::vector<std::string>{"invalid 09 08 05", "frame 03 01 00 04", "frame 03 1E 00 21"}));
}

TEST(ExoMessageParserTest, AChecksumOffByOneDropsTheLengthByteAndRetriesAtTheType)
{
    auto buffer = byteVector({0x04, 0x07, 0x02, 0x06, 0x14});
    RecordingHandler handler;
    ExoMessageParser::parse(buffer, &handler);
    // The report does not wait for a later frame. 07 then asks for eight bytes, only four are
    // left, and parsing stops.
    EXPECT_EQ(handler.events, std::vector<std::string>{"invalid 04"});
    EXPECT_EQ(hex(buffer), "07 02 06 14") << "the type byte is read as the next length";
}

TEST(ExoMessageParserTest, FrameLeavesTheBufferBeforeTheHandlerSeesIt)
{
    auto buffer = byteVector({0x03, 0x01, 0x00, 0x04, 0x03, 0x1E, 0x00, 0x21, 0x05});
    RecordingHandler handler(&buffer);
    ExoMessageParser::parse(buffer, &handler);
    // Nine bytes less one frame of four leave 5, less the second leave 1: each frame is erased
    // before its own callback.
    EXPECT_EQ(handler.bufferSizeAtFrame, (std::vector<std::size_t>{5, 1}));
}
