/*
 * Checks how a MeterList turns meter subscriptions into numbered slots, tells the engine about
 * them, and passes incoming levels on. Adding or removing a meter only marks the table as changed;
 * start or checkNeedsSending then sends the slot messages and a count. Meter blocks are ignored
 * until a count reply of the same size confirms the table, and any change makes them wait again.
 * Most tests use a recording sender, while one uses a real messenger to see the order on the wire.
 * The simulated levels of TestMeters are tested at the end.
 */
#include "common/NullLogger.h"
#include "engine/protocol/ConsoleMessage.h"
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineMessenger.h"
#include "engine/protocol/MeterList.h"
#include "engine/protocol/OscParser.h"
#include "engine/protocol/TestMeters.h"
#include "tests/support/RecordingEngineConnection.h"
#include "tests/support/RecordingEngineMessageSender.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QSignalSpy>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using EMS::MeterList;

namespace {

ConsoleMessage inputMeter(quint16 channel)
{
    return ConsoleMessage(ConsoleMessage::ChannelMessage, channel, ConsoleMessage::InputModule, 0,
                          ConsoleMessage::LeftMeter, QVariant(0));
}

// The channel of the tap equals that of the meter, so a test can tell from a slot assignment which
// meter holds the slot.
EngineMessage::EngineHeader tap(quint16 channel)
{
    return EngineMessage::makeHeader(channel, 0, EngineMessage::Input, 206);
}

// One block entry is four bytes: level, peak, then the slot number with its low byte first.
QByteArray entry(quint8 level, quint8 peak, quint8 slotLow, quint8 slotHigh)
{
    QByteArray bytes;
    bytes.append(char(level)).append(char(peak)).append(char(slotLow)).append(char(slotHigh));
    return bytes;
}

class MeterListTest : public ::testing::Test
{
protected:
    // The meter list's count messages, oldest first.
    QList<int> counts() const
    {
        QList<int> values;
        for (const auto& sent : sender->sent) {
            if (sent.module == EngineMessage::Meters && sent.parameter == EngineMessage::Count)
                values << sent.intValue();
        }
        return values;
    }

    // Slot assignments: slot number to the tap header sent for it.
    QMap<quint16, quint64> assignments() const
    {
        // The slot number travels in the channel field. A slot that was sent twice keeps its
        // latest header, and the keys come out in ascending order.
        QMap<quint16, quint64> slotMap;
        for (const auto& sent : sender->sent) {
            if (sent.module == EngineMessage::Meters && sent.parameter == EngineMessage::Slot)
                slotMap[sent.channel] = sent.headerValue();
        }
        return slotMap;
    }

    // Works out the id apart from the list, as the hash with seed 0 of the OSC address, so the
    // tests do not lean on meterId itself.
    unsigned int idOf(quint16 channel)
    {
        const ConsoleMessage key = inputMeter(channel);
        return qHash(QString::fromLatin1(parser.oscPath(&key)), 0);
    }

    void addThree()
    {
        for (quint16 c = 0; c < 3; ++c) {
            ConsoleMessage key = inputMeter(c);
            list.addMeter(&key, tap(c));
        }
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    EMS::OscParser parser;
    // Declared last because it is given the sender and the parser, which must exist before it and
    // outlive it.
    MeterList list{sender, &parser};
};

} // namespace

TEST_F(MeterListTest, StartSendsTheSlotsAndTheCountAndRunsTheTimer)
{
    addThree();
    EXPECT_TRUE(sender->sent.isEmpty()) << "a subscription alone sends nothing";

    list.start();
    ASSERT_EQ(sender->sent.size(), 4);
    for (int slot = 0; slot < 3; ++slot) {
        const auto& sent = sender->sent.at(slot);
        EXPECT_EQ(sent.channel, slot);
        EXPECT_EQ(sent.band, 0);
        EXPECT_EQ(sent.module, EngineMessage::Meters);
        EXPECT_EQ(sent.parameter, EngineMessage::Slot);
        // The data is the 64-bit tap header, hence eight bytes.
        EXPECT_EQ(sent.data.size(), 8);
        EXPECT_TRUE(sent.overridable);
    }
    EXPECT_EQ(counts(), QList<int>{3});
    EXPECT_EQ(sender->sent.at(3).channel, 0);
    // Compared as a set: each tap must have a slot, but which meter gets which slot is not fixed.
    QSet<quint64> taps;
    for (quint64 header : assignments())
        taps << header;
    EXPECT_EQ(taps, (QSet<quint64>{tap(0), tap(1), tap(2)}));
    EXPECT_TRUE(list.isRunning());

    // A second start without changes sends only the count again.
    sender->clear();
    list.start();
    EXPECT_EQ(counts(), QList<int>{3});
    EXPECT_EQ(sender->sent.size(), 1);
}

TEST_F(MeterListTest, IdleAndEmptyLists)
{
    list.start();
    EXPECT_TRUE(sender->sent.isEmpty());
    EXPECT_FALSE(list.isRunning());

    // Unlike start, stop sends its count of 0 even for an empty list.
    list.stop();
    EXPECT_EQ(counts(), QList<int>{0});

    // An unknown id neither changes the table nor marks it for sending.
    addThree();
    list.start();
    sender->clear();
    list.removeMeter(12345u);
    list.checkNeedsSending();
    EXPECT_TRUE(sender->sent.isEmpty());
    EXPECT_EQ(list.meterCount(), 3);
}

TEST_F(MeterListTest, MeterBlocksWaitForAMatchingCountReply)
{
    addThree();
    list.start();
    QSignalSpy data(&list, &EMS::IMeterList::sendMeterData);
    // One entry for each of the slots 0, 1 and 2. The same block is fed three times, so only the
    // confirmation state differs between the calls.
    const QByteArray block = entry(10, 11, 0, 0) + entry(20, 21, 1, 0) + entry(30, 31, 2, 0);

    list.receiveMeterData(block);
    EXPECT_EQ(data.count(), 0) << "unconfirmed";
    list.receiveMeterCount(2);
    list.receiveMeterData(block);
    EXPECT_EQ(data.count(), 0) << "a count of another size leaves the stream unconfirmed";
    list.receiveMeterCount(3);
    list.receiveMeterData(block);
    ASSERT_EQ(data.count(), 3);

    QSet<unsigned int> ids;
    for (const QList<QVariant>& args : data)
        ids << args.at(0).toUInt();
    EXPECT_EQ(ids, (QSet<unsigned int>{idOf(0), idOf(1), idOf(2)}));

    // Level and peak follow the slot the entry names.
    data.clear();
    list.receiveMeterData(entry(99, 100, 1, 0) + QByteArray(2, '\x7'));
    ASSERT_EQ(data.count(), 1) << "bytes after the last whole entry are ignored";
    EXPECT_EQ(data.at(0).at(1).value<unsigned char>(), 99);
    EXPECT_EQ(data.at(0).at(2).value<unsigned char>(), 100);

    // A change makes blocks wait for the next send.
    ConsoleMessage key = inputMeter(7);
    // The new meter has not been sent yet, so the old confirmation no longer holds and the block
    // is ignored.
    list.addMeter(&key, tap(7));
    data.clear();
    list.receiveMeterData(block);
    EXPECT_EQ(data.count(), 0);
}

TEST_F(MeterListTest, SlotNumbersAreLittleEndian)
{
    // 301 meters fill the slots 0 to 300, enough to need the high byte of the slot number.
    for (unsigned int id = 0; id < 301; ++id)
        list.addMeter(id + 1000, tap(quint16(id)));
    list.start();
    list.receiveMeterCount(301);
    const QMap<quint16, quint64> slotMap = assignments();
    QSignalSpy data(&list, &EMS::IMeterList::sendMeterData);

    // Low byte first, 2C 01 is 0x012C = 300, C8 00 is 200 and 2D 01 is 301. The last is one past
    // the end and is skipped, so two of the three entries come through.
    list.receiveMeterData(entry(1, 2, 0x2C, 0x01) + entry(3, 4, 0xC8, 0x00) + entry(5, 6, 0x2D, 0x01));
    ASSERT_EQ(data.count(), 2) << "slot 301 does not exist";
    // The tap of a meter tells its id: meter 1000 + k is on channel k.
    EXPECT_EQ(data.at(0).at(0).toUInt(), 1000 + EngineMessage::EngineHeader(slotMap.value(300)).channel());
    EXPECT_EQ(data.at(1).at(0).toUInt(), 1000 + EngineMessage::EngineHeader(slotMap.value(200)).channel());
}

TEST_F(MeterListTest, RemovingResetsAtOnceAndResendsRenumberedOnTheNextTick)
{
    addThree();
    list.start();
    sender->clear();
    QSignalSpy resets(&list, &EMS::IMeterList::resetMeter);

    ConsoleMessage key = inputMeter(1);
    list.removeMeter(&key);
    ASSERT_EQ(resets.count(), 1);
    EXPECT_EQ(resets.at(0).at(0).toUInt(), idOf(1));
    EXPECT_TRUE(sender->sent.isEmpty());

    list.checkNeedsSending();
    // The 0 stops the stream before the slots change. The two meters left are then sent as slots 0
    // and 1, with no gap where the removed one was, and the count of 2 closes the update.
    EXPECT_EQ(counts(), (QList<int>{0, 2}));
    EXPECT_EQ(assignments().keys(), (QList<quint16>{0, 1}));
    EXPECT_EQ(sender->sent.first().parameter, EngineMessage::Count);
    EXPECT_TRUE(list.isRunning());

    // Removing every meter sends only a count of 0 and stops the timer.
    sender->clear();
    for (quint16 c : {0, 2}) {
        ConsoleMessage other = inputMeter(c);
        list.removeMeter(&other);
    }
    list.checkNeedsSending();
    EXPECT_EQ(counts(), QList<int>{0});
    EXPECT_TRUE(assignments().isEmpty());
    EXPECT_FALSE(list.isRunning());
}

TEST_F(MeterListTest, ReAddingMarksTheListAndEmptyAddressesAreNotSubscribed)
{
    addThree();
    list.start();
    sender->clear();
    ConsoleMessage key = inputMeter(0);
    // The same id again adds no second entry, as the count stays 3, but it still marks the table,
    // so the whole update starting with a count of 0 is sent.
    list.addMeter(&key, tap(0));
    list.checkNeedsSending();
    EXPECT_EQ(counts(), (QList<int>{0, 3}));

    // A message the writer has no address for subscribes nothing.
    ConsoleMessage nameless(ConsoleMessage::MonitorMessage, 0, ConsoleMessage::ConfigurationModule, 0,
                            ConsoleMessage::LeftMeter, QVariant(0));
    ASSERT_TRUE(parser.oscPath(&nameless).isEmpty());
    list.addMeter(&nameless, tap(9));
    EXPECT_EQ(list.meterCount(), 3);
}

TEST_F(MeterListTest, MeterIdIsTheHashOfTheAddressUpToItsFirstZeroByte)
{
    const QByteArray path("/io/local/input/0/meter");
    EXPECT_EQ(MeterList::meterIdOfPath(path), qHash(QString::fromLatin1(path), 0));
    // The length 4 is needed: without it QByteArray would stop at the leading zero byte, and the
    // two paths would be equal for the wrong reason.
    EXPECT_EQ(MeterList::meterIdOfPath(path + QByteArray("\0abc", 4)),
              MeterList::meterIdOfPath(path + QByteArray("\0xyz", 4)));
    const ConsoleMessage key = inputMeter(4);
    EXPECT_EQ(list.meterId(&key), idOf(4));
}

TEST_F(MeterListTest, TestLevelsComeBackAsAMeterBlockForEverySlot)
{
    addThree();
    list.start();
    QSignalSpy simulated(&list, &MeterList::simulateReceiveFromEngine);
    // Levels are stored in one byte, so 300 wraps to 300 - 256 = 44. The peak is one higher, 45.
    list.generateTestLevels(300);
    ASSERT_EQ(simulated.count(), 1);
    const auto block = simulated.at(0).at(0).value<EngineMessage>();
    EXPECT_EQ(block.header().module(), EngineMessage::Meters);
    EXPECT_EQ(block.header().parameter(), EngineMessage::StreamerBlock);
    EXPECT_EQ(block.header().channel(), 0);
    const QByteArray data = block.data();
    ASSERT_EQ(data.size(), 12);
    QSet<int> slotMap;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(quint8(data.at(4 * i)), 44);
        EXPECT_EQ(quint8(data.at(4 * i + 1)), 45);
        slotMap << (quint8(data.at(4 * i + 2)) | quint8(data.at(4 * i + 3)) << 8);
    }
    EXPECT_EQ(slotMap, (QSet<int>{0, 1, 2}));

    // The generator confirmed the stream: the block is taken like an engine reply.
    QSignalSpy meters(&list, &EMS::IMeterList::sendMeterData);
    // No receiveMeterCount call was made here, so this works only because generateTestLevels set
    // the confirmation itself.
    list.receiveMeterData(data);
    EXPECT_EQ(meters.count(), 3);
}

TEST_F(MeterListTest, OnTheWireTheMessengerOrdersTheListByAddress)
{
    auto connection = std::make_shared<RecordingEngineConnection>();
    auto messenger = std::make_shared<EMS::EngineMessenger>(true, std::make_shared<Common::NullLogger>());
    messenger->installSendBuffer([connection](const std::shared_ptr<Kestrune::Engine::IEngineConnection>&) {
        return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(connection);
    });
    messenger->enableDataSending();
    MeterList wired(messenger, &parser);
    for (quint16 c = 0; c < 3; ++c) {
        ConsoleMessage key = inputMeter(c);
        wired.addMeter(&key, tap(c));
    }
    wired.start();
    messenger->sendMessagesToEngine();

    QList<QPair<int, int>> order; // parameter, channel
    for (const EngineMessage& message : connection->messages())
        order << qMakePair(int(message.header().parameter()), int(message.header().channel()));
    // The list sends slots 0, 1, 2 and then the count, but these are overridable writes and the
    // messenger sorts them by address. The count sits on channel 0 like slot 0, so it goes out
    // before slots 1 and 2.
    EXPECT_EQ(order, (QList<QPair<int, int>>{{EngineMessage::Slot, 0},
                                             {EngineMessage::Count, 0},
                                             {EngineMessage::Slot, 1},
                                             {EngineMessage::Slot, 2}}));
}

TEST(TestMetersTest, LevelsClimbToATargetAndFallBack)
{
    auto sender = std::make_shared<RecordingEngineMessageSender>();
    EMS::OscParser parser;
    MeterList list(sender, &parser);
    list.addMeter(1u, EngineMessage::EngineHeader(1));
    list.start();
    QSignalSpy simulated(&list, &MeterList::simulateReceiveFromEngine);

    // The list is its QObject parent and deletes it, so the test does not.
    auto* meters = new EMS::TestMeters(&list, 40);
    EXPECT_EQ(meters->parent(), &list);
    EXPECT_TRUE(meters->isRunning());
    EXPECT_EQ(meters->interval(), 40);

    for (int i = 0; i < 200; ++i) {
        const int r = meters->generateRandomNumber(5, 10);
        ASSERT_GE(r, 5);
        ASSERT_LE(r, 10);
    }

    int previous = 0;
    bool fell = false;
    // No event loop runs here, so the 40 ms timer cannot add ticks of its own and the block count
    // is exactly 120.
    for (int tick = 0; tick < 120; ++tick) {
        meters->generateMeters();
        const int level = meters->level();
        const int step = level - previous;
        // Each tick moves the level by 5 to 10, up or down. It may pass 255 by one step, hence the
        // limit of 265. Climbing alone would reach at least 600 in 120 ticks, so a fall has to
        // occur.
        ASSERT_TRUE((step >= 5 && step <= 10) || (step <= -5 && step >= -10)) << "tick " << tick << " step " << step;
        ASSERT_LE(level, 255 + 10);
        fell = fell || step < 0;
        previous = level;
    }
    EXPECT_TRUE(fell);
    ASSERT_EQ(simulated.count(), 120);
    const auto last = simulated.last().at(0).value<EngineMessage>();
    // The block holds only the low byte of the level: 260 would be sent as 4.
    EXPECT_EQ(quint8(last.data().at(0)), quint8(previous));

    meters->stop();
    EXPECT_FALSE(meters->isRunning());
}
