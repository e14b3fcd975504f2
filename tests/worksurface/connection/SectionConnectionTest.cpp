/*
 * Drives a section connection over a recording serial link and a clock that moves on request, then
 * compares the frames, states, log lines and handler calls that result. Bytes enter through the
 * link's receive() and reach the updater or the message handlers. Outgoing traffic is read with
 * take(), which also empties the record, so each take covers the time since the one before.
 * Periodic work runs when a test moves the clock and then runs the pool. Two tests at the end do
 * without the shared set-up: one uses the software link, the other the root handler alone.
 */
#include "worksurface/connection/RootSerialMessageHandler.h"
#include "worksurface/connection/SectionConnection.h"
#include "worksurface/logging/Logger.h"
#include "worksurface/serial/SerialMessage.h"
#include "worksurface/serial/SerialMessageQueue.h"
#include "worksurface/serial/SoftwareSerialConnection.h"
#include "worksurface/tasks/TaskPool.h"
#include "worksurface/update/SectionUpdater.h"

#include "tests/support/ui/QtPrinters.h"
#include "tests/support/LogCapture.h"
#include "tests/support/worksurface/FakeSettings.h"
#include "tests/support/worksurface/FrameBytes.h"
#include "tests/support/worksurface/RecordingControllerConnection.h"
#include "tests/support/worksurface/RecordingSectionStateListener.h"
#include "tests/support/worksurface/RecordingSerialConnection.h"
#include "tests/support/worksurface/TestClock.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Kestrune::Worksurface;
using namespace std::chrono_literals;
using FrameBytes::bytes;
using FrameBytes::frame;

namespace {

// Consumes the frames of one type and records what it is told: "<name> <type>" for each
// message offered, "event <n>" for each event.
class RecordingMessageHandler : public ISerialMessageHandler
{
public:
    // The log belongs to the test and is held by plain pointer, so it must outlive the handler.
    RecordingMessageHandler(QString name, SerialMessageType consumes, QStringList* log)
        : m_name(std::move(name))
        , m_consumes(consumes)
        , m_log(log)
    {
    }
    // Logs before deciding, so a refused message shows up too: a handler that consumes type 20
    // still records "switch 3" for a message of type 3, and returns false.
    bool handle(const SerialMessage& message) override
    {
        *m_log << QStringLiteral("%1 %2").arg(m_name).arg(int(message.type()));
        return message.type() == m_consumes;
    }
    void onEvent(SectionEvent event) override { *m_log << QStringLiteral("%1 event %2").arg(m_name).arg(int(event)); }

private:
    QString m_name;
    SerialMessageType m_consumes;
    QStringList* m_log;
};

constexpr quint8 Section = 1;

// The connection is built in the constructor body, after all the parts it works with, and is
// declared last. So it is destroyed first, while the listener it was given by plain pointer still
// exists.
class SectionConnectionTest : public ::testing::Test
{
protected:
    SectionConnectionTest()
    {
        root->add(std::make_shared<RecordingMessageHandler>("switch", SerialMessageType::SwitchState, &handled));
        connection = std::make_shared<SectionConnection>(
            Section, root, queue, serial, pool, std::make_unique<SectionUpdater>(pool, settings, logger), logger);
        connection->setConnectionStateListener(&listener);
    }

    // Time moves first, so that a task run by the pool sees the new time. The default is 51 ms
    // because the connection's task is due only after more than 50 ms; a shorter step works if the
    // clock was moved on beforehand.
    void tick(std::chrono::milliseconds step = 51ms)
    {
        clock.advance(step);
        pool->runPendingTasks();
    }
    // Connected through the updater's check: the section runs its firmware.
    void connectSection()
    {
        // The answer 0xAA leads to Connected without a pool pass. Both records are emptied
        // afterwards, so a test sees its own traffic only; the first status poll is still to come.
        connection->connect();
        serial->receive(bytes({0xAA}));
        ASSERT_EQ(connection->state(), ConnectionState::Connected);
        serial->take();
        listener.calls.clear();
    }
    void queueLeds(int count)
    {
        for (int i = 0; i < count; ++i)
            queue->sendLedBrightness(static_cast<quint8>(i), 255, false, 0);
    }
    // Counts LED frames alone: the pattern wants length 5 and type 0x0b at the start, which leaves
    // out status polls ("frame 03 ...") and flushes.
    int framesIn(const QStringList& calls) { return calls.filter(QRegularExpression("^frame 05 0b")).size(); }

    // Passed to none of the other members, so it acts on time globally. As the first member it is
    // in place before the others are built and outlasts them.
    TestClock clock;
    LogCapture log;
    QStringList handled;
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<Logger> logger = std::make_shared<Logger>(settings);
    std::shared_ptr<TaskPool> pool = std::make_shared<TaskPool>();
    std::shared_ptr<SerialMessageQueue> queue = std::make_shared<SerialMessageQueue>();
    std::shared_ptr<RecordingSerialConnection> serial = std::make_shared<RecordingSerialConnection>();
    std::shared_ptr<RootSerialMessageHandler> root = std::make_shared<RootSerialMessageHandler>();
    RecordingSectionStateListener listener;
    std::shared_ptr<SectionConnection> connection;
};

} // namespace

TEST_F(SectionConnectionTest, ConnectingOpensTheLinkAndChecksForTheBootLoader)
{
    EXPECT_EQ(connection->state(), ConnectionState::Disconnected);
    EXPECT_EQ(serial->receiver, connection.get());
    connection->connect();
    EXPECT_EQ(serial->take(), (QStringList{"connect", "packet 55 55"}));
    EXPECT_EQ(connection->state(), ConnectionState::Connecting);
    connection->connect();
    EXPECT_TRUE(serial->take().isEmpty());

    // No status poll while connecting.
    tick(2100ms);
    EXPECT_TRUE(serial->take().isEmpty());

    serial->receive(bytes({0xAA}));
    EXPECT_EQ(connection->state(), ConnectionState::Connected);
    EXPECT_EQ(listener.calls, (QStringList{"state 1 2", "state 1 0"}));
    tick();
    // A frame reads length, type, device, payload, checksum. The length counts the bytes before
    // the checksum, itself included, and the checksum is their sum: 03 + 00 + 00 = 03.
    EXPECT_EQ(serial->take(), (QStringList{"frame 03 00 00 03", "flush", "flush"}));
    EXPECT_EQ(listener.calls.last(), "sent 1");

    connection.reset();
    EXPECT_EQ(serial->receiver, nullptr);
}

TEST_F(SectionConnectionTest, APassSendsAtMostTwentyMessagesAndPollsTheStatusEveryTwoSeconds)
{
    connectSection();
    queueLeds(25);
    // The status poll is due in this pass and goes ahead of the queue. It does not count towards
    // the 20 messages; the other 5 wait for the next pass.
    tick();
    QStringList calls = serial->take();
    EXPECT_EQ(calls.first(), "frame 03 00 00 03");
    EXPECT_EQ(framesIn(calls), 20);
    EXPECT_EQ(calls.last(), "flush");
    tick();
    calls = serial->take();
    EXPECT_EQ(framesIn(calls), 5);
    EXPECT_EQ(calls.count("frame 03 00 00 03"), 0);

    // The next poll 2.001 s after the last, 51 ms of which have passed; the task runs every
    // 50 ms and more.
    clock.advance(1848ms);
    // The last poll went out on the first tick, so 51 + 1848 + 51 = 1950 ms have passed here,
    // which is too early. The following tick makes it 2001 ms.
    tick(51ms);
    EXPECT_EQ(serial->take().count("frame 03 00 00 03"), 0);
    tick(51ms);
    EXPECT_EQ(serial->take().count("frame 03 00 00 03"), 1);
}

TEST_F(SectionConnectionTest, ASilentSectionIsMarkedAndThenRestartedWithOneTaskOnly)
{
    connectSection();
    // Connected gives the section 10 s of grace on top of the 10.001 s.
    clock.advance(10s + 9949ms);
    // This pass runs 19.950 s after connecting, just within the limit; the next one, at 20.001 s,
    // is just over it.
    tick(1ms);
    EXPECT_EQ(connection->state(), ConnectionState::Connected);
    tick(51ms);
    EXPECT_EQ(connection->state(), ConnectionState::NoResponse);
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             "Section 1 has not received response in timely manner. Setting state to NoResponse."));
    serial->take();

    // The silence keeps counting: the pass at 29.950 s leaves the state alone, and the one at
    // 30.001 s, 10 s after NoResponse, restarts the link.
    clock.advance(9948ms);
    tick(1ms);
    EXPECT_EQ(connection->state(), ConnectionState::NoResponse);
    serial->take();
    tick(51ms);
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             "Section 1 has not received response in long time. Restart the connection..."));
    EXPECT_EQ(serial->take(), (QStringList{"disconnect", "connect", "packet 55 55"}));
    EXPECT_EQ(listener.calls.mid(listener.calls.size() - 3),
              (QStringList{"state 1 6", "state 1 1", "state 1 2"}));

    // Still one task: a pass sends 20 messages, not 40.
    serial->receive(bytes({0xAA}));
    queueLeds(30);
    tick();
    EXPECT_EQ(framesIn(serial->take()), 20);
}

TEST_F(SectionConnectionTest, AnyBytesFromTheSectionRestartTheSilenceWatch)
{
    connectSection();
    clock.advance(15s);
    // Bad bytes count as well: the section is alive.
    serial->receive(bytes({0xFF}));
    // The watch now counts from 15 s, with no grace added: 9.950 s of silence are accepted, 10.001
    // s are not. Had the bytes not counted, the limit of 20.001 s would have passed before the
    // first check.
    clock.advance(9900ms);
    tick(50ms);
    EXPECT_EQ(connection->state(), ConnectionState::Connected);
    tick();
    EXPECT_EQ(connection->state(), ConnectionState::NoResponse);
}

TEST_F(SectionConnectionTest, DisconnectingStopsAPendingRestart)
{
    connectSection();
    clock.advance(20001ms);
    tick(1ms);
    ASSERT_EQ(connection->state(), ConnectionState::NoResponse);
    connection->disconnect();
    EXPECT_EQ(connection->state(), ConnectionState::Disconnected);
    serial->take();
    // Twice the 10 s that lead from NoResponse to a restart, so a restart still pending would show
    // up as "connect" in the link's record.
    tick(20s);
    tick();
    EXPECT_TRUE(serial->take().isEmpty());
    EXPECT_EQ(connection->state(), ConnectionState::Disconnected);
}

TEST_F(SectionConnectionTest, MessagesFromTheSectionGoToTheHandlersOrAreAnswered)
{
    connectSection();
    serial->receive(frame(20, 5, bytes({1})));
    EXPECT_EQ(handled, QStringList{"switch 20"});
    handled.clear();

    // Calibration, only from Connected.
    connection->calibrate();
    EXPECT_EQ(connection->state(), ConnectionState::Calibrating);
    // calibrate() writes at once, without waiting for a pool pass: no tick comes before this
    // check.
    EXPECT_EQ(serial->take(), (QStringList{"frame 03 03 00 06", "flush"}));
    connection->calibrate();
    EXPECT_TRUE(serial->take().isEmpty());
    serial->receive(frame(3, 0));
    EXPECT_TRUE(log.contains(QtInfoMsg, "Calibration of section 1 done."));
    EXPECT_EQ(connection->state(), ConnectionState::Connected);
    // The section's answer is offered to the handlers first. As none consumes type 3, the
    // connection deals with it itself, and the handlers are then told through event 1.
    EXPECT_EQ(handled, (QStringList{"switch 3", "switch event 1"}));

    serial->receive(frame(1, 5));
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Unable to handle unkown message from section 1. Device id: 5 message type: 1"));
    serial->receive(frame(4, 0));
    EXPECT_TRUE(log.contains(QtCriticalMsg,
                             "Received bootloader from the section 1 but the section is not in bootloader mode."));
    serial->receive(frame(5, 0, bytes({1, 2})));
    EXPECT_TRUE(log.contains(QtInfoMsg, "Echo from section 1"));
}

TEST_F(SectionConnectionTest, AnErrorFromTheSectionResetsItAndHoldsTheQueueForASecond)
{
    connectSection();
    queueLeds(2);
    serial->receive(frame(2, 0));
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Received serial error from the section 1."));
    // The zero bytes go out from within receive(), ahead of the two LED messages, which stay in
    // the queue.
    EXPECT_EQ(serial->take(), (QStringList{"frame 1024 zero bytes", "flush"}));
    EXPECT_EQ(connection->state(), ConnectionState::Resetting);
    EXPECT_EQ(handled.last(), "switch event 0");

    tick(999ms);
    EXPECT_EQ(connection->state(), ConnectionState::Resetting);
    EXPECT_TRUE(serial->take().isEmpty());
    tick(51ms);
    EXPECT_EQ(connection->state(), ConnectionState::Connected);
    // The link's record was not emptied after the last tick, so this take covers both passes. The
    // queued messages were delayed by the reset, not dropped.
    tick();
    EXPECT_EQ(framesIn(serial->take()), 2);
}

TEST_F(SectionConnectionTest, MoreThanTenBadBytesMakeTheHostSendAnError)
{
    connectSection();
    // The bad bytes are told once the next good frame has been found.
    serial->receive(QByteArray(10, char(0xFF)) + frame(20, 5, bytes({1})));
    EXPECT_TRUE(log.contains(QtWarningMsg, "Section 1 received bad data: 'ffffffffffffffffffff'"));
    EXPECT_TRUE(serial->take().isEmpty());
    EXPECT_EQ(handled, QStringList{"switch 20"});
    serial->receive(QByteArray(11, char(0xFF)) + frame(20, 5, bytes({0})));
    // Eleven bad bytes are over the limit. The answer has type 2, the same type with which a
    // section reports an error to the host.
    EXPECT_EQ(serial->take(), (QStringList{"frame 03 02 00 05", "flush"}));
}

TEST_F(SectionConnectionTest, AnUpdateShowsAsUpdatingWithItsProgress)
{
    QTemporaryDir directory;
    QFile image(directory.filePath("worksurface.bin"));
    ASSERT_TRUE(image.open(QIODevice::WriteOnly));
    image.write(QByteArray(100, 'x'));
    image.close();
    // The updater was built with these settings before the name was set, so it has to read the
    // name when the update begins, not at construction.
    settings->binaryFileName = image.fileName();

    connection->connect();
    serial->receive(bytes({0xCC}));
    EXPECT_EQ(connection->state(), ConnectionState::Updating);
    serial->receive(bytes({0xCC}));
    EXPECT_EQ(listener.calls.mid(0, 3), (QStringList{"state 1 2", "state 1 3", "progress 1 0"}));
    // The updater owns the bytes while it runs: a frame is not parsed.
    serial->receive(frame(20, 5, bytes({1})));
    EXPECT_TRUE(handled.isEmpty());
}

TEST(SectionConnectionSoftwareTest, OnTheSoftwareLinkAnswersArriveWithinConnectAndFlush)
{
    TestClock clock;
    const auto settings = std::make_shared<FakeSettings>();
    const auto logger = std::make_shared<Logger>(settings);
    const auto pool = std::make_shared<TaskPool>();
    const auto controller = std::make_shared<RecordingControllerConnection>();
    const auto root = std::make_shared<RootSerialMessageHandler>();
    QStringList handled;
    root->add(std::make_shared<RecordingMessageHandler>("section", SerialMessageType::Status, &handled));
    const auto queue = std::make_shared<SerialMessageQueue>();
    const auto connection =
        std::make_shared<SectionConnection>(0, root, queue, std::make_shared<SoftwareSerialConnection>(0, controller),
                                            pool, std::make_unique<SectionUpdater>(pool, settings, logger), logger);
    // The emulated section answers each status request at once.
    controller->onHandle = [&](unsigned char section, const SerialMessage& message) {
        // The answer is written while the request is still being handled, so it reaches the
        // connection in the middle of its own send. The lambda holds the controller by reference,
        // since a copied shared pointer would make the controller own itself.
        if (message.type() == SerialMessageType::Status)
            controller->write(section, SerialMessage(SerialMessageType::Status, 0, {0x0A, 0x22, 55}, true));
    };

    connection->connect();
    EXPECT_EQ(connection->state(), ConnectionState::Connected);
    queue->sendMeterLevel(0, 3);
    clock.advance(51ms);
    pool->runPendingTasks();
    EXPECT_EQ(controller->take(), (QStringList{"0: 03 00 00 03", "0: 04 0d 00 03 14"}));
    EXPECT_EQ(handled, QStringList{"section 0"});
}

TEST(RootSerialMessageHandlerTest, TheFirstConsumerWinsAndEventsReachEveryone)
{
    QStringList log;
    RootSerialMessageHandler root;
    const auto first = std::make_shared<RecordingMessageHandler>("first", SerialMessageType::SwitchState, &log);
    const auto second = std::make_shared<RecordingMessageHandler>("second", SerialMessageType::FaderTouch, &log);
    const auto third = std::make_shared<RecordingMessageHandler>("third", SerialMessageType::FaderTouch, &log);
    root.add(first);
    root.add(second);
    root.add(first);
    root.add(third);
    // Adding a handler a second time has no effect: four calls leave three handlers, and "first"
    // keeps its place.
    EXPECT_EQ(root.size(), 3u);

    EXPECT_TRUE(root.handle(SerialMessage(SerialMessageType::FaderTouch, 1, {1})));
    // "second" consumes the message, so "third" is not asked although it takes the same type;
    // "first" was asked and refused.
    EXPECT_EQ(log, (QStringList{"first 16", "second 16"}));
    log.clear();
    EXPECT_FALSE(root.handle(SerialMessage(SerialMessageType::Status, 0)));
    EXPECT_EQ(log, (QStringList{"first 0", "second 0", "third 0"}));
    log.clear();
    root.onEvent(SectionEvent::Reset);
    EXPECT_EQ(log, (QStringList{"first event 0", "second event 0", "third event 0"}));
}
