/*
 * Tests the byte link to an expansion card slot in both forms the factory can create. One form
 * turns writes into engine messages and buffers received bytes until they are read; a recording
 * sender takes the engine's place, so exact addresses and payloads can be checked. The other wraps
 * the connection of a per-slot emulator and sends the engine nothing. Whether the factory was
 * given an emulation object or a null pointer decides between them.
 */
#include "tests/support/QStringPrinter.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/ui/exo/ExoFrames.h"
#include "ui/exo/ExoConnection.h"
#include "ui/exo/ExoConnectionFactory.h"
#include "ui/exo/ExoEmulation.h"
#include "ui/exo/ExoEmulationConnectionWrapper.h"

#include "exo/emulation/ExoEmulator.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Kestrune::UI::ExoConnection;

// Taking ints lets callers list values above 0x7F without a cast; each is narrowed to one char, so
// 0xE1 ends up as a single byte.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    for (int value : values)
        result.append(static_cast<char>(value));
    return result;
}

const QString LeftLine = QStringLiteral("Data left in EXO read buffer after read");

class ExoConnectionTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
};

TEST_F(ExoConnectionTest, OpeningQueuesTheBaudRateOfTheSlotOnce)
{
    ExoConnection connection(1, sender);
    ASSERT_EQ(sender->sent.size(), 1);
    const auto& open = sender->sent.first();
    // The second address part follows the slot: 1 here, 0 for slot 0 in the write test. The last
    // part tells opening (43) from writing (44).
    EXPECT_TRUE(open.hasAddress(0, 1, 0, 43));
    EXPECT_EQ(open.data, bytes({0x00, 0x00, 0xE1, 0x47}));
    EXPECT_TRUE(open.overridable);
    EXPECT_EQ(connection.slot(), 1);
    EXPECT_EQ(connection.readCount(), 0u);
}

TEST_F(ExoConnectionTest, EveryWriteIsOneMessageWithItsCount)
{
    ExoConnection connection(0, sender);
    // The constructor has already queued the opening message; dropping it makes index 0 the first
    // write.
    sender->clear();

    EXPECT_EQ(connection.write("\x01\x02\x03", 3), 3u);
    EXPECT_EQ(connection.write("", 0), 0u);

    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent[0].hasAddress(0, 0, 0, 44));
    // The payload is preceded by its length in four bytes, lowest first, so three bytes give 03 00
    // 00 00 and then the data. An empty write is still sent, as a bare zero count.
    EXPECT_EQ(sender->sent[0].data, bytes({0x03, 0x00, 0x00, 0x00, 0x01, 0x02, 0x03}));
    EXPECT_TRUE(sender->sent[1].hasAddress(0, 0, 0, 44));
    EXPECT_EQ(sender->sent[1].data, bytes({0x00, 0x00, 0x00, 0x00}));
}

TEST_F(ExoConnectionTest, ReadsTakeTheOldestBytesAndSayWhatIsLeft)
{
    ExoConnection connection(0, sender);
    const QByteArray received = bytes({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Arriving in chunks of 6 and 4, the bytes form one stream: the second read below returns 4 to
    // 9 in one go, across the chunk border.
    connection.receiveExoData(received.constData(), 6);
    connection.receiveExoData(received.constData() + 6, 4);
    ASSERT_EQ(connection.readCount(), 10u);

    char buffer[2048] = {};
    {
        LogCapture log;
        EXPECT_EQ(connection.read(buffer, 4), 4u);
        EXPECT_EQ(QByteArray(buffer, 4), bytes({0, 1, 2, 3}));
        EXPECT_EQ(connection.readCount(), 6u);
        EXPECT_EQ(log.messages(QtDebugMsg), QStringList{LeftLine + QStringLiteral(" 6")});
    }
    {
        LogCapture log;
        // The request is larger than the 6 bytes left, so the read returns just those; nothing
        // remains, and no leftover line is logged.
        EXPECT_EQ(connection.read(buffer, sizeof buffer), 6u);
        EXPECT_EQ(QByteArray(buffer, 6), bytes({4, 5, 6, 7, 8, 9}));
        EXPECT_TRUE(log.messages().isEmpty());
    }
    // A marker value shows that reading an empty link returns 0 and leaves the caller's buffer as
    // it was.
    buffer[0] = 'x';
    EXPECT_EQ(connection.read(buffer, sizeof buffer), 0u);
    EXPECT_EQ(buffer[0], 'x');

    connection.receiveExoData("\x01\x02\x03\x04\x05", 5);
    connection.clear();
    EXPECT_EQ(connection.readCount(), 0u);
}

// Members are initialised in declaration order, so the logger must precede the emulation, and the
// sender and emulation must precede the factory built from them.
class ExoEmulationTest : public ::testing::Test
{
protected:
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    std::shared_ptr<Kestrune::UI::ExoEmulation> emulation = std::make_shared<Kestrune::UI::ExoEmulation>(logger);
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    Kestrune::UI::ExoConnectionFactory factory{sender, emulation};
};

TEST_F(ExoEmulationTest, EmulationIsAlwaysInForceAndSaysSo)
{
    LogCapture log;
    EXPECT_TRUE(emulation->enabled());
    // The repeated call shows that the line is logged on each query, not just on the first.
    EXPECT_TRUE(emulation->enabled());
    EXPECT_EQ(log.messages(QtDebugMsg),
              QStringList({QStringLiteral("!!!! Using EXO emulation !!!!"), QStringLiteral("!!!! Using EXO emulation !!!!")}));
}

TEST_F(ExoEmulationTest, FactoryWrapsTheSameEmulatorConnectionPerSlotAndSendsNothing)
{
    const auto first = factory.create(0);
    const auto second = factory.create(0);
    const auto other = factory.create(1);
    ASSERT_TRUE(first && second && other);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->slot(), 0);
    EXPECT_EQ(other->slot(), 1);
    EXPECT_TRUE(sender->sent.isEmpty());

    // Both wrappers work on the one emulated slot: a card plugged into the emulator answers
    // what is written through either of them.
    const auto emulator = emulation->emulator(0);
    EXPECT_EQ(emulation->emulator(0), emulator);
    EXPECT_EQ(emulation->connection(0), emulator->connection());
    EXPECT_NE(emulation->emulator(1), emulator);
    emulator->connectExoCard(Quorvel::EXO::ExoCardType::Dante);
    const std::string statusRequest = "\x03\x26\x00\x29";
    first->write(statusRequest.data(), static_cast<unsigned long>(statusRequest.size()));
    EXPECT_GT(second->readCount(), 0u);
    EXPECT_EQ(emulator->connection()->readCount(), second->readCount());
    // Slot 1 has its own emulator, so the traffic on slot 0 leaves its link empty.
    EXPECT_EQ(other->readCount(), 0u);
}

TEST_F(ExoEmulationTest, EmulatorsServeThisConsolesEngineType)
{
    const auto link = factory.create(1);
    emulation->emulator(1)->connectExoCard(Quorvel::EXO::ExoCardType::Madi);
    ASSERT_EQ(pluggedCardCode(*link), 20);
    const std::string request =
        Quorvel::EXO::ExoMessage(Quorvel::EXO::ExoMessageType::HostEngineType, 0, {6}).serialize();
    link->write(request.data(), static_cast<unsigned long>(request.size()));
    EXPECT_TRUE(drainFrames(*link).contains(QStringLiteral("7 1 2")));
}

TEST_F(ExoEmulationTest, WrapperDropsBytesFromTheEngine)
{
    const auto wrapper = factory.create(0);
    // Comparing with the earlier count instead of zero keeps the test valid even if bytes are
    // already waiting.
    const unsigned long before = wrapper->readCount();
    LogCapture log;
    wrapper->receiveExoData("\x01\x02\x03", 3);
    EXPECT_EQ(wrapper->readCount(), before);
    EXPECT_TRUE(log.contains(QtDebugMsg, QStringLiteral("Emulation connection received EXO data......")));
}

TEST(ExoConnectionFactoryTest, WithoutEmulationTheLinkGoesOverTheEngine)
{
    auto sender = std::make_shared<RecordingEngineMessageSender>();
    // A null emulation selects the engine link, recognisable by the opening message its creation
    // queues for slot 1.
    Kestrune::UI::ExoConnectionFactory factory(sender, nullptr);
    const auto link = factory.create(1);
    ASSERT_TRUE(link);
    EXPECT_EQ(link->slot(), 1);
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_TRUE(sender->sent.first().hasAddress(0, 1, 0, 43));
}

} // namespace
