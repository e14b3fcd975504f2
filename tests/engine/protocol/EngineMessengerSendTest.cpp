/*
 * Checks what an EngineMessenger writes to the engine, when, and in which order. Messages given to
 * sendMessage wait in one of two places: a queue that keeps arrival order, or a map with one entry
 * per address, where a newer write replaces the older. sendMessagesToEngine turns them into one
 * batch of numbered frames, queue first, provided that sending is enabled and no engine reset is
 * outstanding. The tests install a send buffer that writes to a recording connection and read the
 * frames back from there. Timer, reset, cold start and cross-thread posting are covered as well.
 */
#include "common/NullLogger.h"
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineConnection.h"
#include "engine/protocol/EngineMessenger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingEngineConnection.h"

#include <gtest/gtest.h>

#include <QThread>
#include <QTimer>
#include <QTest>


using EMS::EngineMessage;
using EMS::EngineMessenger;
using Kestrune::Engine::DefaultEngineSendBuffer;
using Kestrune::Engine::IEngineConnection;
using Kestrune::Engine::IEngineSendBuffer;

namespace {

// The value doubles as a label: tests give each write its own number and later recognise it by
// that number among the sent frames.
EngineMessage write(quint16 channel, quint16 band, EngineMessage::EngineModule module, quint8 parameter, int value,
                    bool canBeOverriden = true, EngineMessage::StatusCode status = EngineMessage::NoAckRequired)
{
    EngineMessage message(channel, band, module, parameter, canBeOverriden);
    message.setStatusCode(status);
    message.setValue(value);
    return message;
}

// The factory ignores the connection it is offered and writes to the recording one instead. The
// lambda holds a shared pointer, so the target lives at least as long as the factory.
void installRecordingBuffer(EngineMessenger& messenger, const std::shared_ptr<RecordingEngineConnection>& target)
{
    messenger.installSendBuffer([target](const std::shared_ptr<IEngineConnection>&) {
        return std::make_shared<DefaultEngineSendBuffer>(target);
    });
}

int valueOf(const EngineMessage& message)
{
    return int(message.dataWord(0));
}

// A messenger ready to send (warm boot, sending on) whose batches land in a recording
// connection.
class EngineMessengerSendTest : public ::testing::Test
{
protected:
    EngineMessengerSendTest()
    {
        // The buffer is replaced before sending is enabled, so the first batch already reaches the
        // recording connection.
        installRecordingBuffer(messenger, connection);
        messenger.enableDataSending();
    }

    // Reads the frames of all batches recorded so far, in the order they were written. Tests that
    // want only the latest ones clear connection->batches first.
    QList<int> sentValues() const
    {
        QList<int> values;
        for (const EngineMessage& message : connection->messages())
            values << valueOf(message);
        return values;
    }

    QList<quint16> sentSequences() const
    {
        QList<quint16> sequences;
        for (const EngineMessage& message : connection->messages())
            sequences << message.header().sequence();
        return sequences;
    }

    std::shared_ptr<RecordingEngineConnection> connection = std::make_shared<RecordingEngineConnection>();
    EngineMessenger messenger{true, std::make_shared<Common::NullLogger>()};
};

} // namespace

TEST_F(EngineMessengerSendTest, NewerOverridableWriteReplacesThePendingOneOfTheSameAddress)
{
    // The address is channel, band, module and parameter. The second write matches the first in
    // all four and takes its place; the third differs in band and stays beside it.
    messenger.sendMessage(write(5, 1, EngineMessage::EQ, EngineMessage::EqGain, 1));
    EngineMessage newer = write(5, 1, EngineMessage::EQ, EngineMessage::EqGain, 2);
    newer.setSequence(77); // the sequence is not part of the address
    messenger.sendMessage(newer);
    messenger.sendMessage(write(5, 2, EngineMessage::EQ, EngineMessage::EqGain, 3));

    messenger.sendMessagesToEngine();
    EXPECT_EQ(sentValues(), (QList<int>{2, 3}));
    EXPECT_EQ(connection->batches.size(), 1);
}

// A non-overridable write goes to the queue and takes a pending map entry of the same address
// away, so 1 is never sent. An overridable write that comes later goes to the map and leaves the
// queue alone, so both 3 and 4 go out.
TEST_F(EngineMessengerSendTest, NonOverridableWriteRemovesThePendingOverridableOneButNotTheReverse)
{
    messenger.sendMessage(write(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, 1, true));
    messenger.sendMessage(write(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, 2, false));
    messenger.sendMessagesToEngine();
    EXPECT_EQ(sentValues(), (QList<int>{2}));

    connection->batches.clear();
    messenger.sendMessage(write(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, 3, false));
    messenger.sendMessage(write(5, 0, EngineMessage::Fader, EngineMessage::FaderGain, 4, true));
    messenger.sendMessagesToEngine();
    EXPECT_EQ(sentValues(), (QList<int>{3, 4}));
}

TEST_F(EngineMessengerSendTest, OverridableFlagHoldsOnlyOutsideEffectAndMostSystemWrites)
{
    struct Case
    {
        const char* name;
        EngineMessage::EngineModule module;
        quint8 parameter;
        EngineMessage::StatusCode status;
        QList<int> expected;
    };
    // Each case sends the values 1, 2 and 3 to one address, all flagged overridable. An expected
    // {1, 2, 3} means the flag was ignored and the writes were queued, {3} means the map kept the
    // newest, and an empty list means that none was written. The two SampleRate rows differ only
    // in status: a write is queued, a request can be replaced.
    const QList<Case> cases{
        {"FXsend", EngineMessage::FXsend, 3, EngineMessage::NoAckRequired, {1, 2, 3}},
        {"FXcontrol", EngineMessage::FXcontrol, 40, EngineMessage::NoAckRequired, {1, 2, 3}},
        {"System SetSyncSource", EngineMessage::System, EngineMessage::SetSyncSource, EngineMessage::NoAckRequired,
         {1, 2, 3}},
        {"System SerialData", EngineMessage::System, EngineMessage::SerialData, EngineMessage::NoAckRequired, {1, 2, 3}},
        {"System SampleRate write", EngineMessage::System, EngineMessage::SampleRate, EngineMessage::NoAckRequired,
         {1, 2, 3}},
        {"System KeepAlive", EngineMessage::System, EngineMessage::KeepAlive, EngineMessage::NoAckRequired, {3}},
        {"System StatusBlock", EngineMessage::System, EngineMessage::StatusBlock, EngineMessage::NoAckRequired, {3}},
        {"System SampleRate request", EngineMessage::System, EngineMessage::SampleRate, EngineMessage::Request, {3}},
        {"Meters", EngineMessage::Meters, EngineMessage::Slot, EngineMessage::NoAckRequired, {3}},
        {"System Reset", EngineMessage::System, EngineMessage::Reset, EngineMessage::NoAckRequired, {}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        connection->batches.clear();
        for (int value = 1; value <= 3; ++value)
            messenger.sendMessage(write(2, 1, c.module, c.parameter, value, true, c.status));
        messenger.sendMessagesToEngine();
        EXPECT_EQ(sentValues(), c.expected);
    }
}

TEST_F(EngineMessengerSendTest, NothingIsWrittenWhileSendingIsDisabledAndNothingIsLostAfterwards)
{
    // Disabling stops the writing, not the collecting. The Input write lands in the map and the
    // later FXsend write in the queue, so once sending is back on they leave as 2, then 1.
    messenger.disableDataSending();
    messenger.sendMessage(write(9, 0, EngineMessage::Input, EngineMessage::InputTrim, 1));
    messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, 2));
    messenger.sendMessagesToEngine();
    EXPECT_TRUE(connection->batches.isEmpty());

    messenger.enableDataSending();
    messenger.sendMessagesToEngine();
    EXPECT_EQ(sentValues(), (QList<int>{2, 1}));
}

// An open messenger runs no timer while nothing waits: the first write starts the send timer
// for one interval, the batch goes out, and the next tick, finding nothing, stops it. The
// writes of one interval share a batch, as they did with a timer that always ran.
TEST_F(EngineMessengerSendTest, TheSendTimerRunsOnlyWhileWritesWait)
{
    LogCapture log; // the desktop connection's warnings on open
    // The timer is a child object of the messenger, which lets the test watch it without an
    // accessor.
    QTimer* sendTimer = messenger.findChild<QTimer*>();
    ASSERT_NE(sendTimer, nullptr);
    messenger.open();
    EXPECT_FALSE(sendTimer->isActive()) << "opened with nothing to send";

    // The second round proves that a timer which has stopped is started again by the next write.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The Input write waits in the map and the FXsend write in the queue. The queued one
        // therefore goes first, which gives 10, 1 and then 20, 2 in the values checked after the
        // loop.
        messenger.sendMessage(write(1, 0, EngineMessage::Input, 1, round));
        messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, 10 * round));
        ASSERT_TRUE(sendTimer->isActive());
        EXPECT_EQ(sendTimer->intervalAsDuration(), DefaultEngineSendBuffer::FastWriteInterval);
        // The QTRY macros run the event loop while they wait, and the timer needs that to fire.
        // The five seconds are only an upper bound.
        QTRY_COMPARE_WITH_TIMEOUT(connection->batches.size(), round, 5000);
        EXPECT_EQ(RecordingEngineConnection::framesOf(connection->batches.back()).size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(!sendTimer->isActive(), 5000);
    }
    EXPECT_EQ(sentValues(), (QList<int>{10, 1, 20, 2}));

    // Writes held back keep the timer asking until they may go.
    messenger.disableDataSending();
    messenger.sendMessage(write(1, 0, EngineMessage::Input, 1, 3));
    // This cycle writes nothing, yet the timer must go on: the held write is still pending, and
    // stopping here would leave it without a tick once sending is enabled.
    messenger.sendMessagesToEngine();
    EXPECT_TRUE(sendTimer->isActive());
    messenger.enableDataSending();
    QTRY_COMPARE_WITH_TIMEOUT(connection->batches.size(), 3, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!sendTimer->isActive(), 5000);

    // A closed messenger keeps its writes without a timer, and sends them once opened again.
    messenger.close();
    messenger.sendMessage(write(1, 0, EngineMessage::Input, 1, 4));
    EXPECT_FALSE(sendTimer->isActive());
    messenger.open();
    // Opening finds the write left from the closed period and starts the timer for it; no further
    // sendMessage call is needed.
    EXPECT_TRUE(sendTimer->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(connection->batches.size(), 4, 5000);
    EXPECT_EQ(sentValues().back(), 4);
}

TEST_F(EngineMessengerSendTest, EmptyCycleWritesNothing)
{
    messenger.sendMessagesToEngine();
    EXPECT_TRUE(connection->batches.isEmpty());
}

TEST_F(EngineMessengerSendTest, QueueDrainsBeforeTheMapAndTheMapInAscendingAddressOrder)
{
    // Map entries, given out of order: (channel, band, module, parameter).
    messenger.sendMessage(write(2, 0, EngineMessage::EQ, 5, 10));
    messenger.sendMessage(write(1, 3, EngineMessage::Input, 0, 11));
    messenger.sendMessage(write(1, 2, EngineMessage::Fader, 33, 12));
    messenger.sendMessage(write(1, 2, EngineMessage::EQ, 7, 13));
    messenger.sendMessage(write(1, 2, EngineMessage::EQ, 6, 14));
    // Queue entries, after them.
    messenger.sendMessage(write(9, 0, EngineMessage::FXcontrol, 1, 20));
    messenger.sendMessage(write(1, 0, EngineMessage::Input, 1, 21, false));

    messenger.sendMessagesToEngine();
    // The queue gives 20 and 21 in arrival order, whatever their channels. The map follows, sorted
    // by channel, band, module and parameter: 14 and 13 share channel 1, band 2 and EQ and differ
    // in parameter (6, 7), 12 is the Fader of that band, 11 is band 3, and 10 is channel 2, last
    // in spite of its band 0.
    EXPECT_EQ(sentValues(), (QList<int>{20, 21, 14, 13, 12, 11, 10}));
}

TEST_F(EngineMessengerSendTest, QueueLongerThanABatchHoldsMapEntriesBackUntilItIsDrained)
{
    // FXsend writes are queued and do not replace each other, so all 200 stay. The first batch
    // takes 0 to 189. The second takes the ten left over and only then the map entry, which makes
    // 201 messages in all, with value 1000 at index 200.
    for (int i = 0; i < 200; ++i)
        messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, i));
    messenger.sendMessage(write(3, 0, EngineMessage::Fader, EngineMessage::FaderGain, 1000));

    messenger.sendMessagesToEngine();
    ASSERT_EQ(connection->batches.size(), 1);
    EXPECT_EQ(connection->batches.at(0).size(), 3800); // 190 frames of 20 bytes
    EXPECT_EQ(valueOf(connection->messages().last()), 189);

    messenger.sendMessagesToEngine();
    ASSERT_EQ(connection->batches.size(), 2);
    const QList<EngineMessage> sent = connection->messages();
    ASSERT_EQ(sent.size(), 201);
    EXPECT_EQ(valueOf(sent.at(199)), 199);
    EXPECT_EQ(valueOf(sent.at(200)), 1000);

    // Both stores are empty by now, so a third cycle adds no batch.
    messenger.sendMessagesToEngine();
    EXPECT_EQ(connection->batches.size(), 2);
}

TEST_F(EngineMessengerSendTest, ClearAllPendingMessagesRemovesOneChannelAndModuleFromQueueAndMap)
{
    messenger.sendMessage(write(7, 0, EngineMessage::Dynamics, EngineMessage::DynThreshold, 1));
    messenger.sendMessage(write(7, 2, EngineMessage::Dynamics, EngineMessage::DynRatio, 2, false));
    messenger.sendMessage(write(7, 0, EngineMessage::EQ, EngineMessage::EqGain, 3));
    messenger.sendMessage(write(8, 0, EngineMessage::Dynamics, EngineMessage::DynThreshold, 4));
    messenger.sendMessage(write(6, 0, EngineMessage::Dynamics, EngineMessage::DynRatio, 5, false));
    messenger.sendMessage(write(7, 1, EngineMessage::Dynamics, EngineMessage::DynGain, 6));
    messenger.sendMessage(write(8, 1, EngineMessage::Input, EngineMessage::InputTrim, 7, false));

    // Values 1, 2 and 6 go: channel 7 and Dynamics, on three different bands, from both stores.
    // Value 3 has another module, 4 and 5 another channel. What remains leaves in the usual order,
    // 5 and 7 from the queue, then 3 and 4 from the map.
    messenger.clearAllPendingMessages(7, EngineMessage::Dynamics);
    messenger.sendMessagesToEngine();
    EXPECT_EQ(sentValues(), (QList<int>{5, 7, 3, 4}));
}

TEST_F(EngineMessengerSendTest, SequenceNumbersRestartAtOneAfterResetSequenceNumber)
{
    messenger.sendMessage(write(1, 0, EngineMessage::Input, 1, 1));
    messenger.sendMessage(write(2, 0, EngineMessage::Input, 1, 2));
    messenger.sendMessagesToEngine();
    // Without this call the third message would carry sequence 3.
    messenger.resetSequenceNumber();
    messenger.sendMessage(write(3, 0, EngineMessage::Input, 1, 3));
    messenger.sendMessagesToEngine();

    EXPECT_EQ(sentSequences(), (QList<quint16>{1, 2, 1}));
}

TEST_F(EngineMessengerSendTest, InstallingASendBufferKeepsTheNumbering)
{
    for (int i = 0; i < 3; ++i)
        messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, i));
    messenger.sendMessagesToEngine();

    const auto second = std::make_shared<RecordingEngineConnection>();
    // The next sequence number has to be handed on to the new buffer. Three frames went to the old
    // one, so the first frame on the second connection must carry 4 and not 1.
    installRecordingBuffer(messenger, second);
    messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, 3));
    messenger.sendMessagesToEngine();

    EXPECT_EQ(sentSequences(), (QList<quint16>{1, 2, 3}));
    ASSERT_EQ(second->messages().size(), 1);
    EXPECT_EQ(second->messages().at(0).header().sequence(), 4);
}

TEST_F(EngineMessengerSendTest, FactoryGetsTheConnectionAndAnEmptyResultInstallsTheDefaultBuffer)
{
    messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, 0));
    messenger.sendMessagesToEngine();

    std::shared_ptr<IEngineConnection> given;
    // The factory is called during installSendBuffer itself, so the captured local is filled when
    // the call returns. The empty pointer it gives back is the case under test.
    messenger.installSendBuffer([&given](const std::shared_ptr<IEngineConnection>& connection) {
        given = connection;
        return std::shared_ptr<IEngineSendBuffer>();
    });
    EXPECT_NE(dynamic_cast<EMS::EngineConnection*>(given.get()), nullptr);

    // The default buffer writes to the discarding desktop connection but keeps counting.
    messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, 1));
    messenger.sendMessagesToEngine();
    EXPECT_EQ(connection->messages().size(), 1);

    installRecordingBuffer(messenger, connection);
    messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, 2));
    messenger.sendMessagesToEngine();
    EXPECT_EQ(sentSequences(), (QList<quint16>{1, 3}));
}

TEST_F(EngineMessengerSendTest, EmptyFactoryIsRefusedWithAWarningAndChangesNothing)
{
    LogCapture log;
    // An empty factory cannot supply a buffer, so the call must return before it touches the
    // installed one. The write below still reaches the recording connection, with sequence 1.
    EXPECT_NO_THROW(messenger.installSendBuffer(EngineMessenger::SendBufferFactory()));
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 1);

    messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, 5));
    messenger.sendMessagesToEngine();
    EXPECT_EQ(sentValues(), (QList<int>{5}));
    EXPECT_EQ(sentSequences(), (QList<quint16>{1}));
}

TEST_F(EngineMessengerSendTest, ResetEngineWritesTheResetFrameAtOnceAndDropsPendingWrites)
{
    messenger.sendMessage(write(0, 0, EngineMessage::FXsend, 1, 1));
    messenger.sendMessagesToEngine(); // sequence 1 used
    messenger.sendMessage(write(4, 0, EngineMessage::FXsend, 1, 2));
    messenger.sendMessage(write(4, 0, EngineMessage::Input, 1, 3));
    // The reset has to go out even with sending disabled, so it is switched off before resetEngine
    // is called.
    messenger.disableDataSending();
    connection->batches.clear();

    messenger.resetEngine();
    ASSERT_EQ(connection->batches.size(), 1);
    // Bytes 02 00 in the second word are the sequence number, which follows the 1 used above. The
    // last word is the checksum: 0xffa50004 + 0x00070002 gives 0xffac0006, stored little endian as
    // 06 00 ac ff.
    EXPECT_EQ(connection->batches.at(0), QByteArray::fromHex("0400a5ff0200070000000000000000000600acff"));

    // Nothing goes out until the engine answers, and the old writes never do.
    messenger.enableDataSending();
    // Enabling sending does not lift the reset state. The write is accepted and held until
    // engineResetDone.
    messenger.sendMessage(write(5, 0, EngineMessage::Input, 1, 4));
    messenger.sendMessagesToEngine();
    EXPECT_EQ(connection->batches.size(), 1);

    LogCapture log;
    messenger.engineResetDone();
    EXPECT_EQ(log.messages(QtDebugMsg), QStringList{QStringLiteral("Engine reset done. Ready to receive data.")});
    messenger.sendMessagesToEngine();
    ASSERT_EQ(connection->batches.size(), 2);
    const EngineMessage next = connection->messages().last();
    EXPECT_EQ(valueOf(next), 4);
    // Numbering starts over after a reset, so the first write carries 1 again.
    EXPECT_EQ(next.header().sequence(), 1);
    // The two messages are the reset frame and value 4. Values 2 and 3 were dropped by
    // resetEngine.
    EXPECT_EQ(connection->messages().size(), 2);
}

TEST_F(EngineMessengerSendTest, ColdStartHoldsWritesUntilTheResetCheckGivesUp)
{
    // With false the messenger starts as if a reset were outstanding, so enableDataSending alone
    // lets nothing out.
    EngineMessenger cold(false, std::make_shared<Common::NullLogger>());
    const auto target = std::make_shared<RecordingEngineConnection>();
    installRecordingBuffer(cold, target);
    cold.enableDataSending();
    cold.sendMessage(write(1, 0, EngineMessage::Input, 1, 1));
    cold.sendMessagesToEngine();
    EXPECT_TRUE(target->batches.isEmpty());

    LogCapture log;
    // Called directly, so the test need not wait for a timeout. Giving up takes the same path as a
    // real answer: after the warning comes the same debug line that engineResetDone writes, and
    // the held write may go.
    cold.checkEngineResetIsDone();
    EXPECT_EQ(log.entries().size(), 2);
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList{QStringLiteral(
                  "Engine did not respond to the reset command in timely manner. Clearing the reset state.")});
    EXPECT_EQ(log.messages(QtDebugMsg), QStringList{QStringLiteral("Engine reset done. Ready to receive data.")});

    cold.sendMessagesToEngine();
    EXPECT_EQ(target->messages().size(), 1);

    // A check that finds the reset already over says nothing.
    log.clear();
    cold.checkEngineResetIsDone();
    EXPECT_TRUE(log.entries().isEmpty());
}

TEST_F(EngineMessengerSendTest, OpenClosesThenOpensTheConnectionAndCloseKeepsPendingWrites)
{
    LogCapture log;
    messenger.open();
    // The close warning comes before the open warning although the messenger was not opened
    // earlier: open starts by closing the connection.
    EXPECT_EQ(log.messages(QtWarningMsg),
              (QStringList{QStringLiteral("EMS: Desktop engine connection closed"),
                           QStringLiteral("EMS: Open called when not in console.")}));

    messenger.sendMessage(write(1, 0, EngineMessage::Input, 1, 1));
    messenger.close();
    messenger.open();
    messenger.sendMessagesToEngine();
    EXPECT_EQ(sentValues(), (QList<int>{1}));
}

namespace {

// Notes the thread in which each message reaches sendMessage.
class ThreadRecordingMessenger : public EngineMessenger
{
public:
    using EngineMessenger::EngineMessenger;

    // Notes the thread first, then hands on to the base class, so the message is queued as usual.
    // The list has no lock, which is sound only while the calls come from one thread, the very
    // thing the test checks.
    void sendMessage(const EngineMessage& message) override
    {
        threads << QThread::currentThread();
        EngineMessenger::sendMessage(message);
    }

    QList<QThread*> threads;
};

} // namespace

TEST(EngineMessengerThreadTest, PostEngineMessageFromAnotherThreadArrivesInTheMessengersThread)
{
    ThreadRecordingMessenger messenger(true, std::make_shared<Common::NullLogger>());
    const auto target = std::make_shared<RecordingEngineConnection>();
    installRecordingBuffer(messenger, target);
    messenger.enableDataSending();

    std::unique_ptr<QThread> producer(QThread::create([&messenger] {
        for (int value = 0; value < 3; ++value)
            emit messenger.postEngineMessage(write(0, 0, EngineMessage::FXsend, 1, value));
    }));
    // The producer ends before this thread runs its event loop again. The posted messages wait
    // there and are delivered only inside the QTRY macro below, which is why nothing is checked
    // straight after wait.
    producer->start();
    ASSERT_TRUE(producer->wait(5000));

    QTRY_COMPARE_WITH_TIMEOUT(messenger.threads.size(), 3, 5000);
    EXPECT_EQ(messenger.threads, (QList<QThread*>{QThread::currentThread(), QThread::currentThread(), QThread::currentThread()}));
    messenger.sendMessagesToEngine();
    QList<int> values;
    for (const EngineMessage& message : target->messages())
        values << valueOf(message);
    // Queued delivery keeps the order of the emits, and FXsend writes do not replace each other,
    // so all three values arrive in order.
    EXPECT_EQ(values, (QList<int>{0, 1, 2}));
}
