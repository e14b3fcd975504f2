/*
 * Checks how engine messages are framed, numbered and joined into one batch, which goes to the
 * connection in a single write on flush. The sequence number runs on across batches, while the
 * space check looks at the bytes gathered since the last flush. The write interval depends on the
 * sizes flushed so far. Most tests read the batches back from a recording connection; one uses a
 * connection that copies the bytes, to check the batch that follows.
 */
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineMessage.h"
#include "engine/protocol/IEngineConnection.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingEngineConnection.h"

#include <gtest/gtest.h>

#include <QtEndian>

using EMS::EngineMessage;
using Kestrune::Engine::DefaultEngineSendBuffer;

namespace {

// 20 bytes framed: header plus one data word.
EngineMessage intWrite(quint16 channel, int value)
{
    EngineMessage message(channel, 0, EngineMessage::Fader, EngineMessage::FaderGain, true);
    message.setValue(value);
    return message;
}

// 16 bytes framed: header only.
EngineMessage emptyWrite()
{
    return EngineMessage(1, 0, EngineMessage::EQ, EngineMessage::EqBypass, true);
}

quint16 sequenceOf(const QByteArray& frame)
{
    // The sequence number sits in bytes 4 and 5 of a frame, low byte first.
    return qFromLittleEndian<quint16>(frame.constData() + 4);
}

class DefaultEngineSendBufferTest : public ::testing::Test
{
protected:
    QList<quint16> sentSequences() const
    {
        QList<quint16> sequences;
        for (const QByteArray& batch : connection->batches) {
            for (const QByteArray& frame : RecordingEngineConnection::framesOf(batch))
                sequences << sequenceOf(frame);
        }
        return sequences;
    }

    // Declared before buffer, whose initialiser takes this pointer; swapping the two would hand it
    // over before it is set.
    std::shared_ptr<RecordingEngineConnection> connection = std::make_shared<RecordingEngineConnection>();
    DefaultEngineSendBuffer buffer{connection};
};

} // namespace

TEST_F(DefaultEngineSendBufferTest, NumbersFramesFromOneSkippingZeroAndIgnoresTheMessagesOwnSequence)
{
    EXPECT_EQ(buffer.currentSequenceNumber(), 0);
    EngineMessage first = intWrite(5, 1);
    // The buffer gives its own number on append, so this 900 must not show up in the frame.
    first.setSequence(900);
    buffer.append(first);
    EXPECT_EQ(buffer.currentSequenceNumber(), 1);

    // The reset sets the last number used, not the next one: after 65534 comes 65535, and the one
    // after that wraps past 0 to 1.
    buffer.resetSequenceNumber(65534);
    buffer.append(intWrite(5, 2));
    buffer.append(intWrite(5, 3));
    buffer.resetSequenceNumber(65535);
    buffer.append(intWrite(5, 4));
    buffer.flush();

    EXPECT_EQ(sentSequences(), (QList<quint16>{1, 65535, 1, 1}));
    EXPECT_EQ(buffer.currentSequenceNumber(), 1);
}

TEST_F(DefaultEngineSendBufferTest, BatchJoinsFramesEndToEndAndFlushWritesItOnce)
{
    const EngineMessage a = intWrite(5, 10);
    const EngineMessage b = intWrite(6, 11);
    buffer.append(a);
    buffer.append(b);
    EXPECT_TRUE(connection->batches.isEmpty());

    buffer.flush();
    ASSERT_EQ(connection->batches.size(), 1);
    // The expected bytes are the two frames with nothing between or around them, numbered 1 and 2.
    EXPECT_EQ(connection->batches.at(0), a.toSerialStream(1) + b.toSerialStream(2));

    buffer.append(intWrite(7, 12));
    buffer.flush();
    ASSERT_EQ(connection->batches.size(), 2);
    EXPECT_EQ(connection->batches.at(1), intWrite(7, 12).toSerialStream(3));
}

// A link that only reads the bytes, as the engine's own does: the next batch reuses the block.
TEST(DefaultEngineSendBufferReuseTest, ABatchAfterOneTheLinkDidNotKeepHoldsOnlyItsOwnFrames)
{
    class CopyingConnection : public Kestrune::Engine::IEngineConnection
    {
    public:
        // Copying through pointer and size makes a deep copy. Copying the QByteArray itself would
        // share its block, and the buffer could then not reuse it for the next batch.
        void write(const QByteArray& data) override { copies << QByteArray(data.constData(), data.size()); }
        QList<QByteArray> copies;
    };
    const auto connection = std::make_shared<CopyingConnection>();
    DefaultEngineSendBuffer buffer(connection);
    QByteArray expected;
    for (quint16 channel = 0; buffer.hasSpace(); ++channel) {
        buffer.append(intWrite(channel, channel));
        expected += intWrite(channel, channel).toSerialStream(quint16(channel + 1));
    }
    buffer.flush();
    buffer.append(emptyWrite());
    buffer.flush();
    buffer.flush();

    ASSERT_EQ(connection->copies.size(), 3);
    EXPECT_EQ(connection->copies.at(0), expected);
    // Each frame in the first batch is 20 bytes, so the size divided by 20 is the last number
    // used: 3800 / 20 = 190, and the next frame gets 191.
    const quint16 next = quint16(expected.size() / 20 + 1);
    EXPECT_EQ(connection->copies.at(1), emptyWrite().toSerialStream(next));
    // A flush with nothing appended must not send the previous batch again from the reused block.
    EXPECT_TRUE(connection->copies.at(2).isEmpty());
}

TEST_F(DefaultEngineSendBufferTest, EmptyFlushStillWritesOnceWithAnEmptyArray)
{
    buffer.flush();
    ASSERT_EQ(connection->batches.size(), 1);
    EXPECT_TRUE(connection->batches.at(0).isEmpty());
}

TEST_F(DefaultEngineSendBufferTest, HasSpaceUntilTheBatchReachesItsCapacity)
{
    // Frames are whole words, so 3796 is the largest batch below 3800.
    for (int i = 0; i < 189; ++i)
        buffer.append(intWrite(1, i));
    // 189 frames of 20 bytes make 3780, and this 16-byte frame brings the batch to 3796.
    buffer.append(emptyWrite());
    EXPECT_TRUE(buffer.hasSpace()); // 3796 bytes

    buffer.flush();
    for (int i = 0; i < 190; ++i)
        buffer.append(intWrite(1, i));
    EXPECT_FALSE(buffer.hasSpace()); // 3800 bytes
    buffer.flush();
    EXPECT_TRUE(buffer.hasSpace());
    EXPECT_EQ(connection->batches.at(0).size(), 3796);
    EXPECT_EQ(connection->batches.at(1).size(), 3800);
}

TEST_F(DefaultEngineSendBufferTest, WriteIntervalSlowsDownForGoodAfterTheFirstLargeFlush)
{
    EXPECT_EQ(buffer.writeInterval(), std::chrono::milliseconds(5));

    for (int i = 0; i < 100; ++i)
        buffer.append(intWrite(1, i));
    buffer.flush(); // 2000 bytes
    // Exactly 2000 bytes still counts as small; the interval changes above that size.
    EXPECT_EQ(buffer.writeInterval(), std::chrono::milliseconds(5));

    for (int i = 0; i < 99; ++i)
        buffer.append(intWrite(1, i));
    EngineMessage twoWords(2, 0, EngineMessage::Fader, 206, true);
    // A header value takes two data words, so this frame is 16 + 8 = 24 bytes and the batch is 99
    // * 20 + 24 = 2004.
    twoWords.setValue(EngineMessage::EngineHeader(0x0001000201090000));
    buffer.append(twoWords);
    buffer.flush(); // 2004 bytes: the smallest batch above 2000
    EXPECT_EQ(connection->batches.at(1).size(), 2004);
    EXPECT_EQ(buffer.writeInterval(), std::chrono::milliseconds(10));

    buffer.append(intWrite(1, 0));
    buffer.flush();
    // Neither a small batch nor an empty one brings the interval back to 5 ms.
    buffer.flush();
    EXPECT_EQ(buffer.writeInterval(), std::chrono::milliseconds(10));
}

TEST_F(DefaultEngineSendBufferTest, MessageTooLongForOneFrameIsSkippedWithoutUsingASequenceNumber)
{
    EngineMessage largest(3, 0, EngineMessage::System, EngineMessage::SerialData, false);
    largest.setData(QByteArray(EngineMessage::MaximumDataSize, '\x01'));
    EngineMessage tooLong = largest;
    // One word more than the maximum, the smallest step since frames are whole words.
    tooLong.setData(QByteArray(EngineMessage::MaximumDataSize + 4, '\x01'));

    LogCapture log;
    buffer.append(intWrite(5, 1));
    buffer.append(tooLong);
    buffer.append(largest);
    buffer.flush();

    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.at(0).startsWith(QStringLiteral("EngineMessenger ERROR: message too long")));
    EXPECT_TRUE(warnings.at(0).endsWith(tooLong.description()));

    // The frames around the skipped message are numbered 1 and 2, so the receiver sees no gap.
    EXPECT_EQ(connection->batches.at(0), intWrite(5, 1).toSerialStream(1) + largest.toSerialStream(2));
    // The cast to uchar matters where char is signed, as 255 would otherwise read as -1.
    EXPECT_EQ(uchar(RecordingEngineConnection::framesOf(connection->batches.at(0)).at(1).at(0)), 255);
    EXPECT_EQ(buffer.currentSequenceNumber(), 2);
}
