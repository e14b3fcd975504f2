// The library end to end over an emulated card: the entry object pumps a real slot whose
// byte pipe is an emulator's connection, the recording slot listener makes the real card
// objects, and the test clock moves between pumps.
#include "exo/ExoInterface.h"
#include "exo/IExoConnection.h"
#include "exo/IExoSlot.h"
#include "exo/cards/IExoMadiCard.h"
#include "exo/cards/IExoRazidCard.h"
#include "exo/emulation/ExoEmulator.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/FakeExoSettings.h"
#include "tests/support/MemoryFirmwareFile.h"
#include "tests/support/RecordingExoSlotListener.h"
#include "tests/support/TestExoClock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace Quorvel::EXO;
using Quorvel::EXO::Emulation::ExoEmulator;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;
using Strings = std::vector<std::string>;
using std::chrono::milliseconds;

namespace {

constexpr std::uint8_t SlotNumber = 1;

// Passes everything through to the emulated connection and keeps, in hex, each write
// and each read that moved bytes.
class TappedConnection : public IExoConnection
{
public:
    explicit TappedConnection(std::shared_ptr<IExoConnection> inner)
        : m_inner(std::move(inner))
    {
    }
    Strings writes;
    Strings reads;

    // Hands over the record and leaves it empty, so that each check sees only what came since the
    // last one.
    Strings takeWrites() { return std::exchange(writes, {}); }
    Strings takeReads() { return std::exchange(reads, {}); }

    void clear() override { m_inner->clear(); }
    std::uint8_t slot() const override { return m_inner->slot(); }
    unsigned long readCount() const override { return m_inner->readCount(); }
    unsigned long read(char* buffer, unsigned long capacity) override
    {
        const unsigned long count = m_inner->read(buffer, capacity);
        if (count > 0)
            reads.push_back(hex(std::string(buffer, count)));
        return count;
    }
    unsigned long write(const char* data, unsigned long count) override
    {
        writes.push_back(hex(std::string(data, count)));
        return m_inner->write(data, count);
    }

private:
    std::shared_ptr<IExoConnection> m_inner;
};

class ExoEmulationEndToEndTest : public ::testing::Test
{
protected:
    ExoEmulationEndToEndTest()
    {
        listener->acceptEveryKind();
    }

    void createSlot() { slot = exo.createExoSlot(connection, listener); }
    void pump(milliseconds step = milliseconds(0))
    {
        // The clock moves first, so whatever falls due within `step` is already handled by this
        // pump.
        clock.advance(step);
        exo.processExoEvents();
    }
    // From the watch's auto-baud to a card object of `type`, with every record cleared.
    void bringUp(ExoCardType type)
    {
        // The first pump sends the auto-baud and the second reads the start-up answer. After 501
        // ms the status request goes out, the fourth pump reads its reply, from which the card
        // object is made, and the fifth reads the answer to that object's own request.
        emulator.connectExoCard(type);
        createSlot();
        pump();
        pump();
        pump(milliseconds(501));
        pump();
        pump();
        // A fatal assertion leaves only this helper: the test body would go on, with the records
        // below not cleared.
        ASSERT_TRUE(slot->cardReady());
        connection->takeWrites();
        connection->takeReads();
        listener->takeCalls();
        logger->entries.clear();
    }
    std::size_t countWrites(const std::string& bytes) const
    {
        // Compares whole writes, so a frame counts only if it was written on its own. The record
        // is left as it is.
        return static_cast<std::size_t>(std::count(connection->writes.begin(), connection->writes.end(), bytes));
    }

    // It is handed to none of the members below; being declared first, it exists before the entry
    // object is built and outlives it.
    TestExoClock clock;
    std::shared_ptr<FakeExoSettings> settings = std::make_shared<FakeExoSettings>();
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    ExoInterface exo{settings, logger};
    ExoEmulator emulator{SlotNumber, HostEngineType::Kestrune, logger};
    std::shared_ptr<TappedConnection> connection = std::make_shared<TappedConnection>(emulator.connection());
    std::shared_ptr<RecordingExoSlotListener> listener = std::make_shared<RecordingExoSlotListener>();
    std::shared_ptr<IExoSlot> slot;
};

} // namespace

TEST_F(ExoEmulationEndToEndTest, AGenericCardIsFoundReadyDetectedAndAskedForItsCardStatus)
{
    emulator.connectExoCard(ExoCardType::LineIn);
    createSlot();

    // The watch's auto-baud meets the card's start-up: the boot-loader byte and the
    // card status frames come back, and the watch reports the card ready.
    pump();
    EXPECT_EQ(connection->takeWrites(), Strings{"55 55"});
    pump();
    ASSERT_EQ(connection->reads.size(), 1u);
    // The bare AA, then type 38 with the card type 0x15 (21), type 33 with FF, and type 50, the
    // clear-to-send. Checksums keep only the low byte: 04 + 21 + 01 + FF is 0x125, hence 25.
    EXPECT_EQ(connection->takeReads().front(), "AA 03 26 15 3E 04 21 01 FF 25 03 32 00 35");
    EXPECT_EQ(listener->takeCalls(), Strings{"cardReady"});

    // At exactly 500 ms nothing is sent yet; one more millisecond brings the status request.
    pump(milliseconds(500));
    EXPECT_THAT(connection->writes, IsEmpty());
    pump(milliseconds(1));
    EXPECT_EQ(connection->takeWrites(), Strings{"03 1E 00 21"});
    pump();
    // The payload holds the values of the calls below: 15 is the type 21, 0A is 10 and 14 is 20.
    // Ten zero bytes follow, and 00 77 01 00, lowest byte first, is 0x17700, or 96000.
    EXPECT_EQ(connection->takeReads(),
              Strings{"15 1E 00 15 0A 14 00 00 00 00 00 00 00 00 00 00 00 77 01 00 00 DE 03 32 00 35"});
    EXPECT_EQ(listener->takeCalls(),
              (Strings{"cardStatusChanged 20 96000 10 " + std::string(10, '\0'), "cardIsInAmbrelMasterSlot 2",
                       "cardChangedTo 21"}));
    ASSERT_TRUE(listener->lastCard);
    EXPECT_EQ(listener->lastCard->type(), ExoCardType::LineIn);
    EXPECT_TRUE(slot->cardReady());

    // The new card object's card status request is answered like the start-up.
    EXPECT_EQ(connection->takeWrites(), Strings{"03 26 00 29"});
    pump();
    EXPECT_EQ(connection->takeReads(), Strings{"03 26 15 3E 04 21 01 FF 25 03 32 00 35"});
    EXPECT_EQ(listener->genericListener->takeCalls(), (Strings{"handle 03 26 15 3E", "syncSourceChanged 255 true"}));
    EXPECT_THAT(logger->texts(LogLevel::Warning), IsEmpty());
    EXPECT_EQ(logger->texts(LogLevel::Info), Strings{"Emulating EXO card changed to GENERIC."});
}

TEST_F(ExoEmulationEndToEndTest, ACardTypeChangedWhileTheSlotRunsReplacesTheCardObject)
{
    bringUp(ExoCardType::LineIn);
    emulator.connectExoCard(ExoCardType::LineOut);
    // The new card's start-up swallows the next status request and answers with its own
    // card status, which the old card object does not take.
    pump(milliseconds(1001));
    EXPECT_EQ(connection->takeWrites(), Strings{"03 1E 00 21"});
    pump();
    EXPECT_THAT(logger->texts(LogLevel::Warning),
                Contains("EXO SLOT: Received card status but no card or the card type is different to what was expected."));
    // The answer was a card status (type 38), not the status reply (type 30) that names a new card
    // to the slot, so the listener hears nothing yet.
    EXPECT_THAT(listener->takeCalls(), IsEmpty());

    // The start-up is over, so this request gets a real status reply, now with type 22, and the
    // card object is replaced.
    pump(milliseconds(1001));
    pump();
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardStatusChanged 20 96000 10 " + std::string(10, '\0'),
                                              "cardIsInAmbrelMasterSlot 2", "cardChangedTo 22"}));
    EXPECT_EQ(listener->lastCard->type(), ExoCardType::LineOut);

    // Taking the card out leaves a silent slot, which drops the card after 15 s.
    emulator.connectExoCard(ExoCardType::None);
    // 16 steps of 1001 ms make 16016 ms, just past the limit.
    for (int step = 0; step < 16; ++step)
        pump(milliseconds(1001));
    EXPECT_THAT(listener->takeCalls(), Contains("cardRemovedFromSlot"));
    EXPECT_FALSE(slot->cardReady());
}

TEST_F(ExoEmulationEndToEndTest, ARazidSettingComesBackThroughTheFirstReRequestAndEndsTheReRequests)
{
    bringUp(ExoCardType::Razid);
    // The card object asked for the card status once it was made; the answers arrived.
    pump();
    EXPECT_THAT(listener->razidListener->takeCalls(),
                (Strings{"syncSourceChanged 255 true", "serialNumberChanged emulation-1234",
                         "deviceNameChanged Emulated card", "versionChanged 1.0.0", "externalControlPortsChanged 38691 2080",
                         "staticNetworkSetupChanged C0A8010A FFFFFF00 00000000 false",
                         "dynamicNetworkSetupChanged A9FE0A00 FFFFFF00 00000000"}));
    connection->takeWrites();

    // The cast gives null for any other kind of card, and the assertion stops the test before the
    // pointer is used.
    auto razid = std::dynamic_pointer_cast<IExoRazidCard>(listener->lastCard);
    ASSERT_TRUE(razid);
    // The first and third values differ from those the card reported above (C0A8010A and
    // 00000000), so seeing them later proves that the setting reached the card and came back.
    razid->setStaticNetworkSetup(0xC0A80114, 0xFFFFFF00, 0xC0A80101, false);
    pump();
    // The length 0x12 announces 18 bytes. The three 32-bit values go out highest byte first,
    // unlike the sample rate in the status reply. The bytes before the last add up to 0x657, hence
    // the checksum 57.
    EXPECT_EQ(connection->takeWrites(), Strings{"12 60 00 01 00 C0 A8 01 14 FF FF FF 00 C0 A8 01 01 00 57"});
    EXPECT_THAT(logger->texts(LogLevel::Info), Contains("Emulating card updated RAZID fixed network setup."));
    pump();
    EXPECT_EQ(countWrites("03 26 00 29"), 1u) << "the first re-request leaves at once";
    pump();
    EXPECT_THAT(listener->razidListener->takeCalls(),
                Contains("staticNetworkSetupChanged C0A80114 FFFFFF00 C0A80101 false"));

    connection->takeWrites();
    // Over 10 s in all. Other requests may still go out in that time, so only the card status
    // request is ruled out, not every write.
    for (int step = 0; step < 5; ++step)
        pump(milliseconds(2001));
    EXPECT_THAT(connection->writes, Not(Contains("03 26 00 29")));
}

TEST_F(ExoEmulationEndToEndTest, AMadiTransmitModeComesBackForBothPortsAndTheEngineTypeIsAnswered)
{
    bringUp(ExoCardType::Madi);
    auto madi = std::dynamic_pointer_cast<IExoMadiCard>(listener->lastCard);
    ASSERT_TRUE(madi);
    pump();
    // The card listener keeps a record of its own; emptying it here leaves only the calls that
    // follow the new transmit mode.
    listener->madiListener->takeCalls();

    madi->setCardTransmitMode(MadiPort::PortA, MadiTransmitMode::Madi48K);
    // This pump carries the setting to the card and the next one reads the answers.
    pump();
    pump();
    Strings formats;
    // A backward search from position 0 can match only at the very start, so this is a prefix
    // test.
    for (const auto& call : listener->madiListener->takeCalls())
        if (call.rfind("cardMadiTransmitFormatChanged", 0) == 0)
            formats.push_back(call);
    // Each answer frame of the card reports both ports (transmit mode, SMUX, pass-through).
    const std::string portA = "cardMadiTransmitFormatChanged 0 2 64 false false";
    const std::string portB = "cardMadiTransmitFormatChanged 1 2 64 false false";
    // Three answer frames with two ports each give six calls. Port B shows the new mode too,
    // although only port A was set.
    EXPECT_EQ(formats, (Strings{portA, portB, portA, portB, portA, portB}));
    EXPECT_THAT(logger->texts(LogLevel::Warning), IsEmpty());

    // The emulator was built with HostEngineType::Kestrune, which reaches the listener as 2.
    slot->requestCardEngineType();
    pump();
    pump();
    EXPECT_THAT(listener->takeCalls(), Contains("cardIsUsingHostEngineType 2"));
}

TEST_F(ExoEmulationEndToEndTest, AnEmulatedRackIsReportedToTheMadiCardObject)
{
    bringUp(ExoCardType::MadiCat5);
    pump();
    listener->madiListener->takeCalls();
    emulator.connectExoMadiRack(MadiRack::StageboxK3);
    emulator.connectExoMadiRackCard(MadiRackCard::Tdif, 3);
    // The rack frames already wait in the connection's read buffer, so one pump without any
    // request is enough.
    pump();
    const Strings calls = listener->madiListener->takeCalls();
    EXPECT_THAT(calls, Contains(StartsWith("portDeviceTypeChanged 0 1")));
    EXPECT_THAT(logger->texts(LogLevel::Warning), IsEmpty());
}

TEST_F(ExoEmulationEndToEndTest, AMicrocontrollerUpdateGetsNoBootLoaderAnswersAndKeepsPinging)
{
    settings->setImage(ExoCardType::LineIn, CardUpdateTarget::Tiva,
                       std::make_shared<MemoryFirmwareFile>(std::string(256, '\x22'), 11));
    bringUp(ExoCardType::LineIn);
    ASSERT_TRUE(slot->update(CardUpdateTarget::Tiva));
    // `update` writes this frame itself, before any pump; its checksum is 0x03 + 0x04 = 0x07.
    EXPECT_EQ(connection->takeWrites(), Strings{"03 04 00 07"});

    pump();
    pump(milliseconds(501));
    EXPECT_THAT(listener->takeCalls(), (Strings{"updatingStarted 0 255"}));
    // The record is not emptied, so the count after the loop includes these pings and is larger
    // only if new ones went out. One ping alone is an unfinished frame; it takes a second for the
    // connection to reject the leading 3 and log it.
    const std::size_t pings = countWrites("03 20 20");
    EXPECT_GE(pings, 2u);
    for (int step = 0; step < 5; ++step)
        pump(milliseconds(1000));
    EXPECT_GT(countWrites("03 20 20"), pings);
    EXPECT_THAT(logger->texts(LogLevel::Info), Contains(StartsWith("Emulating EXO connection received bad data: 3 ")));
    // The calls were last taken right after `updatingStarted`, so an empty list covers the whole
    // five seconds of pinging.
    EXPECT_THAT(listener->calls, IsEmpty()) << "neither finished nor ready";
    EXPECT_FALSE(slot->cardReady());
}
