/*
 * Feeds raw bytes to an EngineMessenger and checks the decoded messages, the error reports and the
 * order between them. The fixture connects messageReceived and statusMessage to one event list, so
 * a test can compare the whole effect of a receiveData call as soon as it returns. The messenger
 * keeps undecoded bytes from one call to the next, which is why several tests feed a bad chunk,
 * then a good frame, and look at what was left over. A recording filter and two signal spies watch
 * the same reports.
 */
#include "common/NullLogger.h"
#include "engine/protocol/EngineMessenger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingEngineReceiveFilter.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

using EMS::EngineMessage;
using EMS::EngineMessenger;

namespace {

// Reports carry this prefix on statusMessage and in the log. The receive filter is given the bare
// text, so expectations on errorTexts leave it out.
constexpr auto Prefix = "EngineMessenger ERROR: ";

EngineMessage reply(quint16 channel, EngineMessage::EngineModule module, quint8 parameter, int value,
                    EngineMessage::StatusCode status = EngineMessage::NoAckRequired)
{
    EngineMessage message(channel, 0, module, parameter, true);
    message.setStatusCode(status);
    message.setValue(value);
    return message;
}

// Gives a 20-byte frame: 16 bytes of overhead and the four-byte value. The buffer limit test
// counts on that size.
QByteArray frameOf(int value, quint16 sequence = 1)
{
    return reply(4, EngineMessage::Fader, EngineMessage::FaderGain, value).toSerialStream(sequence);
}

QString error(const QString& text)
{
    return QLatin1String(Prefix) + text;
}

// A ready messenger whose received messages and reports are written, in order, to one
// list of events.
class EngineMessengerReceiveTest : public ::testing::Test
{
protected:
    EngineMessengerReceiveTest()
    {
        messenger.installReceiveFilter(filter);
        QObject::connect(&messenger, &EngineMessenger::messageReceived, [this](const EngineMessage& message) {
            received << message;
            events << QStringLiteral("message %1").arg(int(message.dataWord(0)));
        });
        QObject::connect(&messenger, &EngineMessenger::statusMessage,
                         [this](const QString& status) { events << status; });
    }

    QString message(int value) const { return QStringLiteral("message %1").arg(value); }

    // Members are built in the order of declaration, so the messenger has to stand before the
    // spies, which connect to its signals while they are constructed.
    EngineMessenger messenger{true, std::make_shared<Common::NullLogger>()};
    std::shared_ptr<RecordingEngineReceiveFilter> filter = std::make_shared<RecordingEngineReceiveFilter>();
    QSignalSpy errorsReceived{&messenger, &EngineMessenger::errorsReceived};
    QSignalSpy errorsReported{&messenger, &EngineMessenger::errorsReported};
    QList<EngineMessage> received;
    QStringList events;
};

} // namespace

// Seven of the 20 bytes make no frame, so the first call stays silent and keeps them. Sequence 300
// needs two bytes, so both halves of the number are checked.
TEST_F(EngineMessengerReceiveTest, FrameSplitAcrossChunksIsDecodedWhenItCompletes)
{
    const QByteArray frame = frameOf(7, 300);
    messenger.receiveData(frame.left(7));
    EXPECT_TRUE(events.isEmpty());

    messenger.receiveData(frame.mid(7));
    EXPECT_EQ(events, QStringList{message(7)});
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.at(0).header().sequence(), 300);
    EXPECT_EQ(received.at(0).header().channel(), 4);
    EXPECT_TRUE(received.at(0).canBeOverriden());
}

TEST_F(EngineMessengerReceiveTest, TwoFramesInOneChunkArriveInOrder)
{
    messenger.receiveData(frameOf(1) + frameOf(2));
    EXPECT_EQ(events, (QStringList{message(1), message(2)}));
}

TEST_F(EngineMessengerReceiveTest, NoiseBeforeAFrameIsReportedAfterTheMessageAndDropped)
{
    // None of 01, 02 and 03 can be a length byte, since the smallest accepted length is 4.
    messenger.receiveData(QByteArray::fromHex("010203") + frameOf(1));
    EXPECT_EQ(events, (QStringList{message(1), error(QStringLiteral("Rx data error from engine: 010203 ignored"))}));

    // Nothing is left in front of the next frame.
    events.clear();
    messenger.receiveData(frameOf(2));
    EXPECT_EQ(events, QStringList{message(2)});
    EXPECT_EQ(errorsReceived.count(), 1);
}

TEST_F(EngineMessengerReceiveTest, LengthByteFromFourToTwoHundredFiftyFiveStartsAFrame)
{
    // The length byte is the number of four-byte words in the frame less one: 20 bytes give 4, and
    // the 1024 bytes here give 255, the most one byte holds.
    EngineMessage largest(9, 0, EngineMessage::System, EngineMessage::SerialData, true);
    QByteArray data(EngineMessage::MaximumDataSize, '\x41');
    data[0] = 5;
    largest.setData(data);
    const QByteArray longFrame = largest.toSerialStream(2);
    ASSERT_EQ(longFrame.size(), 1024);
    messenger.receiveData(longFrame);
    EXPECT_EQ(events, QStringList{message(0x41414105)});
    EXPECT_EQ(received.at(0).data(), data);

    // A header-only frame (length 3) is never taken, even with a right checksum; it is
    // dropped as noise in front of the next good frame.
    events.clear();
    // Sixteen bytes are four words, hence length 3. The last word is the sum of the three before
    // it modulo 2^32: 0xffa50003 + 0x02020009 + 0 gives 0x01a7000c, stored as 0c 00 a7 01. The
    // refusal can therefore only come from the length.
    const QByteArray headerOnly = EngineMessage(0, 0, EngineMessage::EQ, 2, true).toSerialStream(9);
    ASSERT_EQ(headerOnly, QByteArray::fromHex("0300a5ff09000202000000000c00a701"));
    messenger.receiveData(headerOnly);
    EXPECT_TRUE(events.isEmpty());
    messenger.receiveData(frameOf(3));
    EXPECT_EQ(events, (QStringList{message(3), error(QStringLiteral("Rx data error from engine: %1 ignored")
                                                         .arg(QString::fromLatin1(headerOnly.toHex())))}));
}

TEST_F(EngineMessengerReceiveTest, BufferAboveItsLimitIsDroppedWholeAndALimitSizedOneIsScanned)
{
    // 4076 zero bytes and a 20-byte frame make exactly 4096, which is still accepted. The report
    // prints two hex digits for each dropped byte, hence 2 * 4076 zeros.
    messenger.receiveData(QByteArray(4096 - 20, '\0') + frameOf(1));
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events.at(0), message(1));
    EXPECT_EQ(events.at(1),
              error(QStringLiteral("Rx data error from engine: %1 ignored").arg(QString(2 * 4076, QLatin1Char('0')))));

    events.clear();
    messenger.receiveData(QByteArray(4000, '\0'));
    EXPECT_TRUE(events.isEmpty());
    // 4000 + 77 + 20 is 4097, one byte over the limit. The good frame at the end is lost with the
    // rest, so only the report appears.
    messenger.receiveData(QByteArray(77, '\0') + frameOf(2));
    EXPECT_EQ(events, QStringList{error(QStringLiteral("Buffer was too big: 4097 data ignored."))});
    EXPECT_FALSE(filter->errorMessages.last().isValid());

    // The buffer was emptied: the next frame has nothing in front of it.
    events.clear();
    messenger.receiveData(frameOf(3));
    EXPECT_EQ(events, QStringList{message(3)});
}

TEST_F(EngineMessengerReceiveTest, BadChecksumIsReportedAtEveryCallUntilAGoodFrameTakesTheBytesAway)
{
    // A fader write whose checksum word is one too high.
    const QByteArray bad = QByteArray::fromHex("0400a5ff02012110000005000000003f0701cb4e");
    // The computed sum comes first, then the one in the frame. The words 0xffa50004, 0x10210102,
    // 0x00050000 and 0x3f000000 add up to 0x4ecb0106 modulo 2^32, which is 1321926918; the frame
    // ends in 0x4ecb0107.
    const QString report = error(QStringLiteral("Invalid checksum 1321926918 != 1321926919"));

    messenger.receiveData(bad);
    EXPECT_EQ(events, QStringList{report});
    // Even an empty chunk starts a scan, and the bad frame is still in the buffer, so it is
    // reported again.
    messenger.receiveData(QByteArray());
    EXPECT_EQ(events, (QStringList{report, report}));
    EXPECT_TRUE(received.isEmpty());
    EXPECT_FALSE(filter->errorMessages.last().isValid());

    events.clear();
    // The scan reports the bad frame a third time, delivers the good one behind it, then drops the
    // 20 bad bytes as noise. Three checksum reports and one ignored report make the count of 4.
    messenger.receiveData(frameOf(5));
    EXPECT_EQ(events, (QStringList{report, message(5),
                                   error(QStringLiteral("Rx data error from engine: %1 ignored")
                                             .arg(QString::fromLatin1(bad.toHex())))}));
    EXPECT_EQ(errorsReceived.count(), 4);
}

TEST_F(EngineMessengerReceiveTest, FrameDecodingToAnInvalidMessageIsReportedWithTheRestOfTheBuffer)
{
    // Header 0, and a module number beyond the last one.
    for (const quint64 header : {quint64(0), quint64(EngineMessage::makeHeader(1, 0, EngineMessage::EngineModule(22), 3))}) {
        SCOPED_TRACE(header);
        events.clear();
        // Both rounds share one filter, so the entries of the first must go, or at(0) below would
        // read an old one.
        filter->errorMessages.clear();
        const QByteArray frame =
            EngineMessage::toSerialData(header, 0, EngineMessage::NoAckRequired, QByteArray::fromHex("00000100"));
        messenger.receiveData(frame + frameOf(6));

        // Only the frame's first byte goes; the rest is scanned again and dropped in front
        // of the next good frame.
        const QByteArray rest = frame.mid(1);
        // The first report shows the buffer with one byte gone: 19 bytes of the bad frame and all
        // 20 of the next. The last report covers just those 19.
        EXPECT_EQ(events, (QStringList{error(QStringLiteral("Invalid engine message: %1")
                                                 .arg(QString::fromLatin1((rest + frameOf(6)).toHex()))),
                                       message(6),
                                       error(QStringLiteral("Rx data error from engine: %1 ignored")
                                                 .arg(QString::fromLatin1(rest.toHex())))}));
        ASSERT_FALSE(filter->errorMessages.isEmpty());
        EXPECT_FALSE(filter->errorMessages.at(0).isValid());
        EXPECT_EQ(quint64(filter->errorMessages.at(0).header()), header);
    }
}

TEST_F(EngineMessengerReceiveTest, SequenceErrorReplyIsPassedOnAndReportedWithTheCurrentNumber)
{
    messenger.enableDataSending();
    // Three sends use up the numbers 1 to 3, which is where the 3 in the expected report comes
    // from.
    for (int i = 0; i < 3; ++i)
        messenger.sendMessage(reply(0, EngineMessage::FXsend, 1, i));
    messenger.sendMessagesToEngine();

    // The high half is the sequence the engine received, 43, and the low half the last one it
    // knew, 41.
    const int word = (43 << 16) | 41;
    messenger.receiveData(reply(0, EngineMessage::System, EngineMessage::SequenceError, word).toSerialStream(1));
    EXPECT_EQ(events, (QStringList{message(word),
                                   error(QStringLiteral("Engine reported sequence error. The sequence received was 43 "
                                                        "when the last known sequence was 41 Current sequency number "
                                                        "is: 3"))}));
    EXPECT_EQ(errorsReceived.count(), 1);
    EXPECT_EQ(errorsReported.count(), 0);
}

TEST_F(EngineMessengerReceiveTest, ErrorStatusIsPassedOnAndCountedAsReportedByTheEngine)
{
    const EngineMessage failed = reply(3, EngineMessage::EQ, EngineMessage::EqGain, 8, EngineMessage::CheckSumError);
    // The stray ee byte adds a second report to the same call and so fixes the order: message,
    // dropped bytes, error status.
    messenger.receiveData(QByteArray::fromHex("ee") + failed.toSerialStream(1));

    const QString leading = QStringLiteral("Rx data error from engine: ee ignored");
    const QString reported = QStringLiteral("Engine reports error: %1").arg(received.value(0).description());
    EXPECT_TRUE(reported.endsWith(QStringLiteral("** CheckSumError")));
    EXPECT_EQ(events, (QStringList{message(8), error(leading), error(reported)}));

    ASSERT_EQ(errorsReceived.count(), 1);
    ASSERT_EQ(errorsReported.count(), 1);
    // Each signal carries a count of its own kind, so both say 1. The filter's count runs over
    // both kinds and reaches 2.
    EXPECT_EQ(errorsReceived.at(0).at(0).toInt(), 1);
    EXPECT_EQ(errorsReported.at(0).at(0).toInt(), 1);
    EXPECT_EQ(filter->errorTexts, (QStringList{leading, reported}));
    EXPECT_EQ(filter->errorCounts, (QList<unsigned int>{1, 2}));
}

TEST_F(EngineMessengerReceiveTest, RejectedMessageIsNotEmittedButItsChecksStillRun)
{
    // The refusal stops only messageReceived. The sequence check and then the status check still
    // look at the message, so two reports follow.
    filter->passMessages = false;
    const int word = (2 << 16) | 1;
    messenger.receiveData(
        reply(0, EngineMessage::System, EngineMessage::SequenceError, word, EngineMessage::IDError).toSerialStream(4));

    EXPECT_TRUE(received.isEmpty());
    ASSERT_EQ(events.size(), 2);
    EXPECT_TRUE(events.at(0).startsWith(error(QStringLiteral("Engine reported sequence error."))));
    EXPECT_TRUE(events.at(1).startsWith(error(QStringLiteral("Engine reports error: "))));
}

TEST_F(EngineMessengerReceiveTest, EveryReportIsSignalledLoggedAndToldToTheFilter)
{
    // The last argument of reportError picks the signal: true raises errorsReceived, false
    // errorsReported. QDebug prints a QString quoted and escaped, so the log text differs from the
    // plain text on statusMessage.
    LogCapture log;
    messenger.reportError(EngineMessage(), QStringLiteral("link \"down\""), true);
    messenger.reportError(reply(1, EngineMessage::Input, 1, 0), QStringLiteral("engine said so"), false);

    EXPECT_EQ(events, (QStringList{error(QStringLiteral("link \"down\"")), error(QStringLiteral("engine said so"))}));
    EXPECT_EQ(log.messages(QtWarningMsg),
              (QStringList{QStringLiteral("EngineMessenger ERROR: \"link \\\"down\\\"\""),
                           QStringLiteral("EngineMessenger ERROR: \"engine said so\"")}));
    EXPECT_EQ(filter->errorCounts, (QList<unsigned int>{1, 2}));
    EXPECT_EQ(filter->errorMessages.at(1).header().channel(), 1);
    EXPECT_EQ(errorsReceived.count(), 1);
    EXPECT_EQ(errorsReported.count(), 1);
}

TEST_F(EngineMessengerReceiveTest, EmptyReceiveFilterInstallsOneThatPassesEverything)
{
    messenger.installReceiveFilter(nullptr);
    messenger.receiveData(frameOf(1));
    EXPECT_EQ(events, QStringList{message(1)});
}

TEST_F(EngineMessengerReceiveTest, ReceiverFeedingBytesBackIsServedInOrder)
{
    const QByteArray second = frameOf(2);
    bool fed = false;
    QObject::connect(&messenger, &EngineMessenger::messageReceived, [&](const EngineMessage&) {
        if (!fed) {
            // Set before the nested call, so that a message decoded inside it could not feed the
            // bytes again.
            fed = true;
            messenger.receiveData(QByteArray::fromHex("0102") + second.left(10));
        }
    });

    // The 09 is already buffered when the slot appends 01 02 and the first half of frame 2, so the
    // noise reads 09 01 02. Half a frame gives no event. The next call completes it, and the noise
    // is reported after message 2 but before message 3.
    messenger.receiveData(frameOf(1) + QByteArray::fromHex("09"));
    EXPECT_EQ(events, (QStringList{message(1)}));
    messenger.receiveData(second.mid(10) + frameOf(3));
    EXPECT_EQ(events, (QStringList{message(1), message(2),
                                   error(QStringLiteral("Rx data error from engine: 090102 ignored")), message(3)}));
}
