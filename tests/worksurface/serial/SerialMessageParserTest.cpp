#include "tests/support/worksurface/FrameBytes.h"
#include "tests/support/worksurface/RecordingSerialMessageParser.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kestrune::Worksurface;

namespace {

using FrameBytes::bytes;
using FrameBytes::frame;

struct Step
{
    QByteArray received;
    QStringList calls;
};

} // namespace

TEST(SerialMessageParserTest, FramesAreCutFromTheStreamAndRejectedBytesReportedOncePerCall)
{
    const QByteArray fader = frame(7, 2, bytes({1, 44}));
    const QByteArray echo = frame(5, 1, QByteArray(22, '\x11'));
    ASSERT_EQ(echo.size(), 26);
    const QString echoCall = "handle EchoData dev 1 " + RecordingSerialMessageParser::hex(QByteArray(22, '\x11'));

    const struct
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"bad byte before a frame", {{bytes({0xFF}) + fader, {"handle FaderPosition dev 2 01 2C", "bad FF"}}}},
        {"frame in two reads", {{fader.left(3), {}}, {fader.mid(3), {"handle FaderPosition dev 2 01 2C"}}}},
        {"fewer than four bytes wait", {{fader.left(2), {}}, {fader.mid(2, 1), {}}, {fader.mid(3), {"handle FaderPosition dev 2 01 2C"}}}},
        // Only the first byte of a frame with a wrong sum is lost; the next byte may start one.
        {"wrong sum", {{bytes({3, 0, 0, 4, 3, 0, 0, 3}), {"handle Status dev 0", "bad 03 00 00 04"}}}},
        // The type byte 23 of the bad frame then reads as the length of a frame still coming.
        {"type above 22", {{bytes({3, 23, 0, 26}), {"bad 03"}}}},
        {"length below 3", {{bytes({2, 0, 0, 2}) + frame(0, 0), {"handle Status dev 0", "bad 02 00 00 02"}}}},
        // A length above 25 is bad at once, without waiting for the bytes it announces.
        {"length above 25", {{bytes({26, 0, 0, 0}), {"bad 1A"}}}},
        // Incoming frames carry what their length byte says, not what the type is written with.
        {"led with three payload bytes", {{frame(11, 2, bytes({1, 2, 3})), {"handle Led dev 2 01 02 03"}}}},
        {"good frames first, then all bad bytes",
         {{bytes({0xFF}) + fader + bytes({0xFE}) + frame(20, 9, bytes({1})),
           {"handle FaderPosition dev 2 01 2C", "handle SwitchState dev 9 01", "bad FF FE"}}}},
        {"largest frame in one read", {{echo, {echoCall}}}},
        // The largest frame waits for its rest like any other.
        {"largest frame in two reads", {{echo.left(10), {}}, {echo.mid(10), {echoCall}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSerialMessageParser parser;
        for (const Step& step : c.steps) {
            parser.calls.clear();
            parser.parse(step.received);
            EXPECT_EQ(parser.calls, step.calls);
        }
    }
}

TEST(SerialMessageParserTest, ZeroBytesAreBadUpToTheLastThreeAndResetDropsWhatWaits)
{
    RecordingSerialMessageParser parser;
    parser.parse(QByteArray(1024, '\0'));
    ASSERT_EQ(parser.calls.size(), 1);
    EXPECT_EQ(parser.calls.front(), "bad " + RecordingSerialMessageParser::hex(QByteArray(1021, '\0')));

    // The three zero bytes were kept: they go bad in front of the next frame.
    parser.calls.clear();
    parser.parse(frame(0, 0));
    EXPECT_EQ(parser.calls, QStringList({"handle Status dev 0", "bad 00 00 00"}));

    parser.calls.clear();
    parser.parse(bytes({5, 7, 2}));
    parser.reset();
    parser.parse(frame(16, 4, bytes({1})));
    EXPECT_EQ(parser.calls, QStringList({"handle FaderTouch dev 4 01"}));
}

TEST(SerialMessageParserTest, OneFrameIsDecodedOnlyWhenTypeLengthAndSumAgree)
{
    RecordingSerialMessageParser parser;
    const QByteArray fader = frame(7, 2, bytes({1, 44}));
    const SerialMessage message = parser.parseMessage(fader);
    ASSERT_TRUE(message.valid());
    EXPECT_EQ(message.type(), SerialMessageType::FaderPosition);
    EXPECT_EQ(message.deviceId(), 2);
    EXPECT_EQ(message.payload().get_or_default<quint16>(0, 0), 300);

    EXPECT_FALSE(parser.parseMessage(fader.left(5)).valid());
    EXPECT_FALSE(parser.parseMessage(fader + bytes({0})).valid());
    EXPECT_FALSE(parser.parseMessage(bytes({3, 23, 0, 26})).valid());
    EXPECT_FALSE(parser.parseMessage(bytes({3, 0, 0, 4})).valid());
    EXPECT_FALSE(parser.parseMessage(bytes({3, 0, 0})).valid());
    EXPECT_FALSE(parser.parseMessage(QByteArray()).valid());

    // An echo read back is of variable length again: it is written as it came.
    const QByteArray echo = frame(5, 1, bytes({9, 8, 7}));
    EXPECT_EQ(parser.parseMessage(echo).serialize(), echo);
}
