/*
 * Plays the engine's part: replies are built by hand, given to the manager through
 * receiveEngineMessage, and their effect is read from its signals, its getters, the expansion card
 * controller or the meter list. Other tests go the opposite way and check what the manager's
 * control calls hand to the messenger or put on the recorded connection. For the latter, sending
 * must first be switched on with startEngineMessaging, and sendMessagesToEngine must be called to
 * move the waiting messages.
 */
#include "tests/engine/manager/EngineManagerFixture.h"

#include "engine/protocol/MeterList.h"
#include "engine/protocol/TestMeters.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cmath>
#include <cstring>
#include <limits>

using EMS::ConsoleMessage;
using EMS::EngineMessage;

namespace {

class EngineManagerRepliesTest : public ::testing::Test, public EngineManagerFixture
{
protected:
    // Builds the manager before the test body runs, so warmBoot and settings keep their defaults
    // here. The traffic of the build is already in handed, which is why tests that count messages
    // clear it first.
    EngineManagerRepliesTest() { manager(); }

    static EngineMessage reply(quint16 band, EngineMessage::EngineModule module, quint8 parameter,
                               const QByteArray& data)
    {
        EngineMessage message(0, band, module, parameter, true);
        message.setData(data);
        return message;
    }

    // Copies the value in the byte order of the machine; on a little-endian one, 3 becomes 03 00
    // 00 00.
    static QByteArray word(qint32 value)
    {
        QByteArray bytes(4, '\0');
        std::memcpy(bytes.data(), &value, 4);
        return bytes;
    }

    // The band of a sample rate reply names the port it reports on.
    static EngineMessage rate(quint16 port, float value)
    {
        EngineMessage message(0, port, EngineMessage::System, EngineMessage::SampleRate, true);
        message.setValue(value);
        return message;
    }
};

} // namespace

TEST_F(EngineManagerRepliesTest, SampleRatesAreSignalledWhenTheyChange)
{
    EMS::EngineManager& engine = manager();
    QSignalSpy changed(&engine, &EMS::IEngineManager::sampleRateChanged);

    engine.receiveEngineMessage(rate(1, 48000.0f));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), int(ConsoleMessage::WordClockPort));
    EXPECT_FLOAT_EQ(changed.at(0).at(1).toFloat(), 48000.0f);
    EXPECT_FLOAT_EQ(engine.sampleRate(ConsoleMessage::WordClockPort), 48000.0f);
    // The same value again is no change, so no second signal follows.
    engine.receiveEngineMessage(rate(1, 48000.0f));
    EXPECT_EQ(changed.count(), 1);

    // Port 5 is not one of the ports the manager polls. Its report is dropped, and asking for its
    // rate gives 0.
    engine.receiveEngineMessage(rate(5, 44100.0f));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FLOAT_EQ(engine.sampleRate(ConsoleMessage::AudioPort(5)), 0.0f);

    engine.receiveEngineMessage(rate(33, 0.0f));
    EXPECT_EQ(changed.count(), 1) << "a first report of 0 is no change";

    // NaN is unequal even to itself, so both replies count as changes and the total goes from 1 to
    // 3.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    engine.receiveEngineMessage(rate(0, nan));
    engine.receiveEngineMessage(rate(0, nan));
    EXPECT_EQ(changed.count(), 3);

    // A reply without data counts as 0.
    engine.receiveEngineMessage(reply(1, EngineMessage::System, EngineMessage::SampleRate, QByteArray()));
    // The step from 48000 down to 0 is a change like any other, which makes the fourth signal.
    EXPECT_EQ(changed.count(), 4);
    EXPECT_FLOAT_EQ(engine.sampleRate(ConsoleMessage::WordClockPort), 0.0f);
}

TEST_F(EngineManagerRepliesTest, StatusBlocksSetEachCodeDateOnce)
{
    EMS::EngineManager& engine = manager();
    QSignalSpy dates(&engine, &EMS::IEngineManager::codeDatesAvailable);
    // In the 12 bytes, bytes 5 to 7 hold the SHARC date and bytes 9 to 11 the FPGA date, each as
    // day, month and year. The hex digits are read as decimal ones: 15 03 21 is 15 March 2021,
    // although 0x15 is 21.
    auto block = [](const char* hex) {
        return reply(0, EngineMessage::System, EngineMessage::StatusBlock, QByteArray::fromHex(hex));
    };

    engine.receiveEngineMessage(block("000000000015130000000000"));
    // An impossible date leaves the stored one unset, so a later block can still supply it. The
    // signal is sent for each block, whether or not a date was accepted.
    EXPECT_FALSE(engine.sharcCodeDate().isValid()) << "month 13";
    EXPECT_EQ(dates.count(), 1);

    engine.receiveEngineMessage(block("000000000015032100000000"));
    EXPECT_EQ(engine.sharcCodeDate(), QDate(2021, 3, 15));
    EXPECT_FALSE(engine.fpgaCodeDate().isValid());
    // Offers 1 January 2022 for the SHARC date, which is already set and stays, and 30 June 2022
    // for the FPGA date, which is still open and is taken.
    engine.receiveEngineMessage(block("000000000001012200300622"));
    EXPECT_EQ(engine.sharcCodeDate(), QDate(2021, 3, 15)) << "a valid date is never replaced";
    EXPECT_EQ(engine.fpgaCodeDate(), QDate(2022, 6, 30));
    ASSERT_EQ(dates.count(), 3);
    EXPECT_EQ(dates.at(2).at(0).toDate(), QDate(2021, 3, 15));
    EXPECT_EQ(dates.at(2).at(1).toDate(), QDate(2022, 6, 30));
}

TEST_F(EngineManagerRepliesTest, ShortStatusBlocksReadOnlyTheDatesTheyHold)
{
    EMS::EngineManager& engine = manager();
    QSignalSpy dates(&engine, &EMS::IEngineManager::codeDatesAvailable);
    // The blocks are 0, 2, 7, 8 and 11 bytes long. The third breaks off just before the year of
    // the SHARC date, and the last just before the year of the FPGA date.
    for (const char* hex : {"", "0000", "00000000001503", "0000000000150321", "0000000000150321000101"}) {
        SCOPED_TRACE(hex);
        engine.receiveEngineMessage(reply(0, EngineMessage::System, EngineMessage::StatusBlock, QByteArray::fromHex(hex)));
    }
    EXPECT_EQ(dates.count(), 5);
    EXPECT_EQ(engine.sharcCodeDate(), QDate(2021, 3, 15)) << "8 bytes hold the SHARC date";
    EXPECT_FALSE(engine.fpgaCodeDate().isValid()) << "11 bytes do not hold the FPGA date";
}

TEST_F(EngineManagerRepliesTest, SerialDataGoesToTheExpansionCardController)
{
    EMS::EngineManager& engine = manager();
    // The data starts with a four-byte count, followed by the bytes for the card; the band chooses
    // the card.
    auto serial = [](quint16 band, const QByteArray& data) {
        return reply(band, EngineMessage::System, EngineMessage::SerialData, data);
    };
    // Two bytes cannot hold the count, so the reply is dropped and the controller hears nothing.
    engine.receiveEngineMessage(serial(0, QByteArray(2, '\1')));
    EXPECT_TRUE(exo->received.isEmpty());

    // A count of 3 takes only abc out of the eight bytes that follow.
    engine.receiveEngineMessage(serial(0, word(3) + QByteArray("abcdefgh")));
    // A count larger than the data is limited to what is there: 10 gives the four bytes wxyz.
    engine.receiveEngineMessage(serial(1, word(10) + QByteArray("wxyz")));
    // A count of 0 is still passed on, as an empty array.
    engine.receiveEngineMessage(serial(0, word(0) + QByteArray("abcd")));
    // Only the low byte of the band names the card, so 0x0101 is card 1. A negative count takes
    // all the remaining bytes.
    engine.receiveEngineMessage(serial(0x0101, word(-1) + QByteArray("neg")));
    ASSERT_EQ(exo->received.size(), 4);
    EXPECT_EQ(exo->received.at(0), qMakePair(quint8(0), QByteArray("abc")));
    EXPECT_EQ(exo->received.at(1), qMakePair(quint8(1), QByteArray("wxyz")));
    EXPECT_EQ(exo->received.at(2), qMakePair(quint8(0), QByteArray()));
    EXPECT_EQ(exo->received.at(3), qMakePair(quint8(1), QByteArray("neg")));
}

TEST_F(EngineManagerRepliesTest, MeterRepliesReachTheMeterList)
{
    EMS::EngineManager& engine = manager();
    // Lets the list do its sending work first, so that there is a meter count for the reply below
    // to confirm.
    engine.meterList()->checkNeedsSending();
    QSignalSpy data(&engine, &EMS::IEngineManager::meterDataAvailable);
    const QByteArray block = QByteArray::fromHex("0a0b0000");

    engine.receiveEngineMessage(reply(0, EngineMessage::Meters, EngineMessage::StreamerBlock, block));
    EXPECT_EQ(data.count(), 0) << "the count is not confirmed yet";
    // Carries the right count under the wrong parameter, which must not open the way for meter
    // data.
    engine.receiveEngineMessage(reply(0, EngineMessage::Meters, EngineMessage::UpdateRate,
                                      word(engine.meterList()->meterCount())));
    engine.receiveEngineMessage(reply(0, EngineMessage::Meters, EngineMessage::StreamerBlock, block));
    EXPECT_EQ(data.count(), 0) << "parameter 16 is no count";

    // The reply comes the messenger's way.
    emit wire.messenger->messageReceived(
        reply(0, EngineMessage::Meters, EngineMessage::Count, word(engine.meterList()->meterCount())));
    // The same block as before now gets through, because the count arrived under its own
    // parameter. That reply came as the messenger's signal, which shows that the manager listens
    // to its messenger.
    engine.receiveEngineMessage(reply(0, EngineMessage::Meters, EngineMessage::StreamerBlock, block));
    ASSERT_EQ(data.count(), 1);
    // The first two bytes of the block come out as the second and third arguments of the signal.
    EXPECT_EQ(data.at(0).at(1).value<quint8>(), 0x0a);
    EXPECT_EQ(data.at(0).at(2).value<quint8>(), 0x0b);
}

TEST_F(EngineManagerRepliesTest, ResetReplyEndsTheResetHandshake)
{
    EMS::EngineManager& engine = manager();
    engine.startEngineMessaging();
    engine.sendResetEngine();
    // The reset reaches the connection without a call to sendMessagesToEngine, and it goes alone:
    // the traffic of the build stays queued.
    ASSERT_EQ(wire.connection->messages().size(), 1);
    EXPECT_EQ(wire.connection->messages().first().header().parameter(), EngineMessage::Reset);
    // Cleared so that the next check sees only what is sent after the reset.
    wire.connection->batches.clear();
    wire.messenger->sendMessage(rate(0, 1.0f)); // any write
    wire.messenger->sendMessagesToEngine();
    EXPECT_TRUE(wire.connection->batches.isEmpty()) << "held while the engine resets";
    engine.receiveEngineMessage(reply(0, EngineMessage::System, EngineMessage::Reset, QByteArray()));
    // The reply has lifted the hold, so the waiting messages go out with this next cycle.
    wire.messenger->sendMessagesToEngine();
    EXPECT_FALSE(wire.connection->batches.isEmpty());
}

TEST_F(EngineManagerRepliesTest, SyncSourceWrites)
{
    // Pairs of option and expected data word. Options 3 and 4 become 32 and 33 instead of their
    // own numbers, and values outside the known options, here 7 and -1, become 0.
    const QList<QPair<int, int>> cases{{0, 0}, {1, 1}, {2, 2}, {3, 32}, {4, 33}, {7, 0}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        wire.messenger->handed.clear();
        manager().setSyncSource(Kestrune::SyncSourceOption(c.first));
        ASSERT_EQ(wire.messenger->handed.size(), 1);
        EXPECT_EQ(wire.messenger->handed.first().header(), EngineMessage::makeHeader(0, 0, EngineMessage::System, 8));
        EXPECT_EQ(int(wire.messenger->handed.first().dataWord(0)), c.second);
    }
}

TEST_F(EngineManagerRepliesTest, ClosingStopsThePollsTheMetersAndTheMessenger)
{
    EMS::EngineManager& engine = manager();
    engine.startTestMeters(100);
    wire.messenger->handed.clear();
    engine.closeEngineComms();
    EXPECT_FALSE(engine.codeDatesPolling());
    EXPECT_FALSE(engine.sampleRatesPolling());
    // Closing only stops the test meters; the object is still there to be asked, whereas
    // stopTestMeters removes it.
    EXPECT_FALSE(engine.testMeters()->isRunning());
    EXPECT_FALSE(engine.meterList()->isRunning());
    // Closing hands over a single message, the one that writes 0 to the meters. The polls end
    // without any traffic.
    ASSERT_EQ(wire.messenger->handed.size(), 1);
    EXPECT_EQ(wire.messenger->handed.first().header(), EngineMessage::makeHeader(0, 0, EngineMessage::Meters, 9));
    EXPECT_EQ(wire.messenger->handed.first().dataWord(0), 0u);

    // Closing is not final for the polls: pollStatus starts both again.
    engine.pollStatus(true);
    EXPECT_TRUE(engine.codeDatesPolling());
    EXPECT_TRUE(engine.sampleRatesPolling());
    engine.pollStatus(false);
    EXPECT_FALSE(engine.codeDatesPolling());
}

TEST_F(EngineManagerRepliesTest, TestMetersAreReplacedAndStopped)
{
    EMS::EngineManager& engine = manager();
    engine.startTestMeters(100);
    // Used only to attach the spy. The next start deletes the object, so the pointer must not be
    // followed after that.
    const EMS::TestMeters* first = engine.testMeters();
    QSignalSpy gone(first, &QObject::destroyed);
    engine.startTestMeters(100);
    // The old object is gone as soon as the call returns, without any event being processed.
    EXPECT_EQ(gone.count(), 1);
    ASSERT_NE(engine.testMeters(), nullptr);
    EXPECT_TRUE(engine.testMeters()->isRunning());
    EXPECT_EQ(engine.testMeters()->interval(), 100);
    // The test meters are children of the meter list, so a leftover from the first start would be
    // found here.
    EXPECT_EQ(engine.meterList()->findChildren<EMS::TestMeters*>().size(), 1);

    // Their blocks take the engine's road to the manager's meter signal.
    QSignalSpy data(&engine, &EMS::IEngineManager::meterDataAvailable);
    // Called directly instead of waiting for the timer; one round gives one signal for each meter
    // in the list.
    engine.testMeters()->generateMeters();
    EXPECT_EQ(data.count(), engine.meterList()->meterCount());

    engine.stopTestMeters();
    EXPECT_EQ(engine.testMeters(), nullptr);
    EXPECT_FALSE(engine.meterList()->isRunning());
}

TEST_F(EngineManagerRepliesTest, MessagingSwitchesAndTheQuietReset)
{
    EMS::EngineManager& engine = manager();
    engine.startEngineMessaging();
    engine.resetEngine(); // no effect
    wire.messenger->sendMessage(rate(0, 1.0f));
    wire.messenger->sendMessagesToEngine();
    // The write goes out, so resetEngine, unlike sendResetEngine, does not hold traffic back until
    // a reply comes.
    EXPECT_EQ(wire.connection->batches.size(), 1);
    engine.stopEngineMessaging();
    wire.messenger->sendMessage(rate(0, 2.0f));
    wire.messenger->sendMessagesToEngine();
    // The second write stays queued after the stop, and the number of batches does not grow.
    EXPECT_EQ(wire.connection->batches.size(), 1);
}

TEST_F(EngineManagerRepliesTest, InstalledSendBuffersCarryTheTraffic)
{
    auto other = std::make_shared<RecordingEngineConnection>();
    // The new buffer ignores the connection passed in and writes to other, which lets the test
    // tell the old path from the new one.
    manager().installSendBuffer([other](const std::shared_ptr<Kestrune::Engine::IEngineConnection>&) {
        return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(other);
    });
    manager().startEngineMessaging();
    manager().setSyncSource(Kestrune::SyncSourceOption::SyncSourceWordClock);
    // One call need not empty the queues, and the traffic of the build waits there together with
    // the sync source write. RecordedMessenger::sent() would not help, as it watches the old
    // connection.
    for (int cycle = 0; cycle < 1000; ++cycle)
        wire.messenger->sendMessagesToEngine();
    // Even the messages queued before the exchange go to the new buffer.
    EXPECT_TRUE(wire.connection->batches.isEmpty());
    EXPECT_FALSE(RecordedMessenger::to(other->messages(), 0, 0, EngineMessage::System, 8).isEmpty());
}
