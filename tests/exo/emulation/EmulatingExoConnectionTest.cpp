// The loopback connection alone: the bytes the slot would write, and what waits for the
// slot's next read.
#include "exo/emulation/EmulatingExoConnection.h"

#include "exo/ExoMessage.h"
#include "exo/ExoMessageParser.h"
#include "exo/IExoMessageHandler.h"
#include "exo/emulation/ExoEmulator.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/RecordingEmulationMessageSender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Quorvel::EXO;
using Quorvel::EXO::Emulation::EmulatingExoConnection;
using Quorvel::EXO::Emulation::ExoEmulator;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

constexpr std::uint8_t SlotNumber = 2;
// The first byte counts the bytes after it, and the last is the low byte of the sum of the others:
// 3 bytes follow, and 0x03 + 0x1E + 0x00 = 0x21. In the expected texts the type and the byte after
// it are decimal (0x1E is 30), the payload is hex.
const std::string StatusRequest = exoBytes({0x03, 0x1E, 0x00, 0x21});
const std::string StatusReply = "30 0 15 0A 14 00 00 00 00 00 00 00 00 00 00 00 77 01 00 00";

// Each frame as `exoFrameText`, each run of rejected bytes as "invalid" and the bytes.
class FrameCollector : public IExoMessageHandler
{
public:
    Strings seen;
    void handleMessage(const ExoMessage& message) override { seen.push_back(exoFrameText(message)); }
    void handleInvalidData(const std::vector<std::uint8_t>& bytes) override { seen.push_back("invalid " + hex(bytes)); }
};

// The parser takes what it has dealt with out of the buffer, so leftover bytes show up as a last
// "rest" entry. A list without that entry also proves that the bytes ended on a frame boundary.
Strings framesIn(const std::string& bytes)
{
    std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
    FrameCollector collector;
    ExoMessageParser::parse(buffer, &collector);
    if (!buffer.empty())
        collector.seen.push_back("rest " + hex(buffer));
    return collector.seen;
}

class EmulatingExoConnectionTest : public ::testing::Test
{
protected:
    unsigned long write(const std::string& bytes)
    {
        return connection.write(bytes.data(), static_cast<unsigned long>(bytes.size()));
    }
    std::string readAll()
    {
        // The spare byte keeps the string non-empty when nothing waits; the count that `read`
        // returns then cuts it off.
        std::string bytes(connection.readCount() + 1, '\0');
        bytes.resize(connection.read(bytes.data(), static_cast<unsigned long>(bytes.size())));
        return bytes;
    }
    // A card of `type` past its start-up, with nothing waiting and nothing logged.
    void started(ExoCardType type)
    {
        connection.connectExoCard(type);
        // The first write after a change of type goes to the start-up, so without this one a
        // test's first frame would be swallowed. `type` must differ from the one in the slot, or
        // there is no start-up to take these bytes.
        write(exoBytes({0x55, 0x55}));
        readAll();
        logger->entries.clear();
    }

    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    EmulatingExoConnection connection{SlotNumber, HostEngineType::Kestrune, logger};
};

} // namespace

TEST_F(EmulatingExoConnectionTest, ReadMovesEveryWaitingByteThatFitsElseOneLessThanTheRoom)
{
    char buffer[16] = {};
    EXPECT_EQ(connection.read(buffer, 16), 0u);
    EXPECT_EQ(connection.slot(), SlotNumber);

    // Ten bytes on the wire: length, type, the byte after it, six payload bytes and the checksum.
    const ExoMessage tenBytes(static_cast<ExoMessageType>(70), 1, {1, 2, 3, 4, 5, 6});
    const std::string wire = tenBytes.serialize();
    connection.sendMessage(tenBytes);
    EXPECT_EQ(connection.readCount(), 10u);
    // No room must give 0, as one less than an unsigned 0 would wrap to a huge count. Room for 4
    // of the 10 bytes moves 3 and leaves 7, and room for exactly 7 then takes them all.
    EXPECT_EQ(connection.read(buffer, 0), 0u);
    EXPECT_EQ(connection.read(buffer, 4), 3u);
    EXPECT_EQ(std::string(buffer, 3), wire.substr(0, 3));
    EXPECT_EQ(connection.readCount(), 7u);
    EXPECT_EQ(connection.read(buffer, 7), 7u);
    EXPECT_EQ(std::string(buffer, 7), wire.substr(3));

    connection.sendMessage(tenBytes);
    EXPECT_EQ(connection.read(buffer, 10), 10u);
    EXPECT_EQ(std::string(buffer, 10), wire);
    EXPECT_EQ(connection.readCount(), 0u);
}

TEST_F(EmulatingExoConnectionTest, WithoutACardWrittenBytesVanishAndFramesAreOnlyLogged)
{
    // All 6 bytes count as written although no card takes them, and not even the clear-to-send
    // frame comes back.
    EXPECT_EQ(write(StatusRequest + exoBytes({0x55, 0x55})), 6u);
    EXPECT_EQ(connection.readCount(), 0u);
    EXPECT_THAT(logger->entries, IsEmpty());

    // The handlers are called directly, because bytes written to an empty slot do not lead to
    // them. Both log texts are decimal, and each bad byte is followed by a space, the last one
    // too.
    connection.handleMessage(ExoMessage(ExoMessageType::Status, 0, {}));
    connection.handleInvalidData(byteVector({1, 170}));
    ASSERT_EQ(logger->entries.size(), 2u);
    EXPECT_EQ(logger->entries[0].level, LogLevel::Info);
    EXPECT_EQ(logger->entries[0].slot, SlotNumber);
    EXPECT_EQ(logger->texts(LogLevel::Info),
              (Strings{"Emulating EXO connection received message but no card to handle it: 30",
                       "Emulating EXO connection received bad data: 1 170 "}));
    EXPECT_EQ(connection.readCount(), 0u);
}

TEST_F(EmulatingExoConnectionTest, ChoosingACardLogsItsKindOnlyWhenTheTypeChanges)
{
    const struct
    {
        ExoCardType type;
        std::string text;
    } cases[] = {
        {ExoCardType::Madi, "Emulating EXO card changed to MADI."},
        {ExoCardType::MadiCat5, "Emulating EXO card changed to MADI."},
        {ExoCardType::Razid, "Emulating EXO card changed to RAZID."},
        {ExoCardType::LineIn, "Emulating EXO card changed to GENERIC."},
        {static_cast<ExoCardType>(99), "Emulating EXO card changed to GENERIC."},
        {ExoCardType::None, "Emulating EXO card changed to None."},
    };
    connection.connectExoCard(ExoCardType::None);
    EXPECT_THAT(logger->entries, IsEmpty()) << "the slot is empty already";
    // Each case starts from the type the one before left in the slot, so neighbours must differ.
    // MADI and GENERIC are logged twice in a row because the type is compared, not the kind of
    // card.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        logger->entries.clear();
        connection.connectExoCard(c.type);
        connection.connectExoCard(c.type);
        EXPECT_EQ(logger->texts(LogLevel::Info), Strings{c.text});
    }
}

TEST_F(EmulatingExoConnectionTest, ChoosingTheSameTypeAgainKeepsTheCardAndBothBuffers)
{
    started(ExoCardType::Hydra);
    // The Hydra id is set, and a card status request is half written.
    write(ExoMessage(static_cast<ExoMessageType>(56), 0, {1}).serialize() + exoBytes({0x03, 0x26}));
    readAll();
    connection.connectExoCard(ExoCardType::Hydra);
    // Completes 03 26 00 29. Had the repeated choice emptied the write buffer, these two bytes
    // would form no frame; had it made a new card, the id 01 would be gone from the answer.
    write(exoBytes({0x00, 0x29}));
    EXPECT_EQ(framesIn(readAll()), (Strings{"38 29 01", "33 1 FF", "50 0"}));
}

TEST_F(EmulatingExoConnectionTest, ANewTypeEmptiesBothBuffersAndStartsUpAgain)
{
    started(ExoCardType::LineIn);
    // An unfinished frame holding the auto-baud byte stays in the write buffer.
    write(exoBytes({0x05, 0x55, 0x00}));
    EXPECT_EQ(framesIn(readAll()), Strings{"50 0"});
    // Gives the read buffer something to lose as well when the type changes.
    connection.sendMessage(ExoMessage(ExoMessageType::Echo, 0, {1}));

    connection.connectExoCard(ExoCardType::LineOut);
    EXPECT_EQ(connection.readCount(), 0u);
    // No 0x55 is left over, so the start-up answers without the boot-loader byte.
    write(exoBytes({0x00}));
    EXPECT_EQ(framesIn(readAll()), (Strings{"38 22", "33 1 FF", "50 0"}));
}

TEST_F(EmulatingExoConnectionTest, TheFirstWriteToANewCardIsUsedUpByItsStartUp)
{
    connection.connectExoCard(ExoCardType::LineIn);
    // The 0x55 need not come first for the start-up to notice it. All 3 bytes count as written
    // although the start-up uses them up.
    EXPECT_EQ(write(exoBytes({0x00, 0x55, 0x55})), 3u);
    const std::string answer = readAll();
    // Stops on an empty answer, because `substr(1)` of an empty string throws. The leading 0xAA is
    // a bare byte, not a frame, so it is split off before parsing.
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(hex(answer.substr(0, 1)), "AA");
    EXPECT_EQ(framesIn(answer.substr(1)), (Strings{"38 21", "33 1 FF", "50 0"}));

    // A first write without the auto-baud byte gets no boot-loader byte, and a status
    // request inside it is swallowed.
    connection.connectExoCard(ExoCardType::Dante);
    write(StatusRequest);
    EXPECT_EQ(framesIn(readAll()), (Strings{"38 27", "33 1 FF", "50 0"}));
    // With the start-up over, the same bytes get their normal answer; its payload opens with 1B,
    // which is 27, the Dante type.
    write(StatusRequest);
    EXPECT_EQ(framesIn(readAll()), (Strings{"30 0 1B 0A 14 00 00 00 00 00 00 00 00 00 00 00 77 01 00 00", "50 0"}));
    EXPECT_EQ(logger->texts(LogLevel::Info),
              (Strings{"Emulating EXO card changed to GENERIC.", "Emulating EXO card changed to GENERIC."}));
}

TEST_F(EmulatingExoConnectionTest, FramesAreAnsweredWhenCompleteAndEveryWriteEndsWithClearToSend)
{
    started(ExoCardType::LineIn);
    EXPECT_EQ(write(StatusRequest.substr(0, 2)), 2u);
    EXPECT_EQ(framesIn(readAll()), Strings{"50 0"});
    // The second frame, type 0x4D, is well formed (0x03 + 0x4D = 0x50) yet gets neither an answer
    // nor a log entry. Two frames in one write still bring a single clear-to-send.
    write(StatusRequest.substr(2) + exoBytes({0x03, 0x4D, 0x00, 0x50}));
    EXPECT_EQ(framesIn(readAll()), (Strings{StatusReply, "50 0"}));
    EXPECT_THAT(logger->entries, IsEmpty());

    // Clearing drops only what waits for reading.
    write(StatusRequest.substr(0, 3));
    connection.clear();
    EXPECT_EQ(connection.readCount(), 0u);
    // Only the checksum 0x21 was missing, so the answer shows that the three bytes before it
    // outlived `clear`.
    write(StatusRequest.substr(3));
    EXPECT_EQ(framesIn(readAll()), (Strings{StatusReply, "50 0"}));
}

TEST_F(EmulatingExoConnectionTest, BytesThatAreNoFrameAreLoggedAndNotAnswered)
{
    started(ExoCardType::LineIn);
    // Two boot-loader pings: the first length byte fails its checksum, the rest waits.
    const std::string ping = exoBytes({0x03, 0x20, 0x20});
    write(ping);
    // The 0x03 announces 3 more bytes and the first ping brought 2. Now the next 0x03 stands where
    // the checksum 0x43 is due, so the leading 3 is rejected. Then 0x20 is read as a length of 32,
    // of which only 4 bytes have come.
    write(ping);
    EXPECT_EQ(framesIn(readAll()), (Strings{"50 0", "50 0"}));
    EXPECT_EQ(logger->texts(LogLevel::Info), Strings{"Emulating EXO connection received bad data: 3 "});
}

TEST_F(EmulatingExoConnectionTest, RackCallsReachOnlyAnEmulatedMadiCard)
{
    started(ExoCardType::LineIn);
    connection.connectExoRack(MadiRack::StageboxK3);
    connection.connectExoRackCard(MadiRackCard::Tdif, 3);
    EXPECT_EQ(connection.readCount(), 0u);

    started(ExoCardType::Madi);
    connection.connectExoRack(MadiRack::StageboxK3);
    connection.connectExoRackCard(MadiRackCard::Tdif, 3);
    // The rack frames are queued without a write, so no "50 0" closes the list. The last one
    // carries the position 3 ahead of the card's code.
    EXPECT_EQ(framesIn(readAll()), (Strings{"36 0 01", "40 0 02", "41 0 03 05"}));
}

TEST(ExoEmulatorTest, HandsOutOneConnectionAndForwardsTheCardChoice)
{
    auto logger = std::make_shared<CapturingExoLogger>();
    const ExoEmulator emulator(3, HostEngineType::Kestrune, logger);
    const auto connection = emulator.connection();
    ASSERT_TRUE(connection);
    EXPECT_EQ(emulator.connection(), connection);
    EXPECT_EQ(connection->slot(), 3);

    emulator.connectExoCard(ExoCardType::Madi);
    const std::string autoBaud = exoBytes({0x55, 0x55});
    connection->write(autoBaud.data(), 2);
    // Drops the start-up answers, so that only the rack frames are left to read.
    connection->clear();
    emulator.connectExoMadiRack(MadiRack::StageboxK6);
    emulator.connectExoMadiRackCard(MadiRackCard::AnalogIn, 0);
    std::string bytes(connection->readCount(), '\0');
    bytes.resize(connection->read(bytes.data(), static_cast<unsigned long>(bytes.size())));
    EXPECT_EQ(framesIn(bytes), (Strings{"36 0 01", "40 0 01", "41 0 00 02"}));
    EXPECT_EQ(logger->texts(), Strings{"Emulating EXO card changed to MADI."});
    EXPECT_EQ(logger->entries.front().slot, 3);
}

namespace {
// Logs nothing and keeps no state, so that two threads may use it.
class SilentExoLogger : public IExoLogger
{
public:
    bool enabled(LogLevel) const override { return false; }
    void log(LogLevel, std::uint8_t, const std::string&) override {}
};
} // namespace

TEST(EmulatingExoConnectionThreadTest, TheCardCanBeChangedWhileTheSlotPumpsOnAnotherThread)
{
    EmulatingExoConnection connection(1, HostEngineType::Kestrune, std::make_shared<SilentExoLogger>());
    connection.connectExoCard(ExoCardType::Madi);
    std::atomic<bool> stop{false};
    std::thread pump([&] {
        char block[2048];
        // Holds two requests, another frame (0x05 + 0x37 + 0x40 = 0x7C) and a 0x55 that a newly
        // chosen card can take as auto-baud.
        const std::string traffic = StatusRequest + exoBytes({0x55, 0x03, 0x26, 0x00, 0x29, 0x05, 0x37, 0x00, 0x00, 0x40, 0x7C});
        while (!stop) {
            connection.write(traffic.data(), static_cast<unsigned long>(traffic.size()));
            // The other thread may clear the buffer between the count and the read; the read then
            // returns 0 and the count is checked again.
            while (connection.readCount() > 0)
                connection.read(block, sizeof block);
        }
    });
    // Neighbours differ, also from the last back to the first, so each round really changes the
    // type.
    const ExoCardType types[] = {ExoCardType::Razid, ExoCardType::LineIn, ExoCardType::None, ExoCardType::Madi};
    for (int round = 0; round < 2000; ++round) {
        connection.connectExoCard(types[round % 4]);
        // Madi is chosen when `round % 4` is 3, always an odd round, so it gets StageboxK1, with a
        // card at position 3, 7, 11 or 15.
        connection.connectExoRack(round % 2 ? MadiRack::StageboxK1 : MadiRack::None);
        connection.connectExoRackCard(MadiRackCard::Aes, static_cast<std::uint8_t>(round % 16));
        if (round % 7 == 0)
            connection.clear();
    }
    stop = true;
    // The thread uses locals by reference and must end before they do. Joining also leaves the
    // connection to this thread alone for the checks below.
    pump.join();

    // The buffers came through whole: a new card starts up as usual.
    connection.connectExoCard(ExoCardType::Dante);
    // Round 1999 left Madi in the slot, so Dante is a change of type and this write meets a
    // start-up, not remains of the traffic.
    const std::string autoBaud = exoBytes({0x55, 0x55});
    connection.write(autoBaud.data(), 2);
    std::string bytes(connection.readCount(), '\0');
    bytes.resize(connection.read(bytes.data(), static_cast<unsigned long>(bytes.size())));
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(hex(bytes.substr(0, 1)), "AA");
    EXPECT_EQ(framesIn(bytes.substr(1)), (Strings{"38 27", "33 1 FF", "50 0"}));
}
