// The emulated cards alone: what each answers, through a recording sender, to the frames
// a slot would write.
#include "exo/ExoMessage.h"
#include "exo/emulation/GenericExoCard.h"
#include "exo/emulation/MadiExoCard.h"
#include "exo/emulation/RazidExoCard.h"
#include "tests/support/CapturingExoLogger.h"
#include "tests/support/ExoBytes.h"
#include "tests/support/RecordingEmulationMessageSender.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using Quorvel::EXO::Emulation::GenericExoCard;
using Quorvel::EXO::Emulation::MadiExoCard;
using Quorvel::EXO::Emulation::RazidExoCard;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

// Handed to each card; its log entries must carry this slot.
constexpr std::uint8_t SlotNumber = 1;

// Types are plain numbers so that a test can also send ones the card does not know. Recorded
// frames read as type and device in decimal, then the data in hex.
ExoMessage frame(int type, int device, std::initializer_list<std::uint8_t> data = {})
{
    return ExoMessage(static_cast<ExoMessageType>(type), static_cast<std::uint8_t>(device), data);
}

ExoMessage textFrame(int type, int device, const std::string& text)
{
    return ExoMessage(static_cast<ExoMessageType>(type), static_cast<std::uint8_t>(device), text);
}

// Device 0 makes this a request. The card's own type 38 frame carries its card type in the device
// field instead.
const ExoMessage CardStatusRequest = frame(38, 0);

struct EmulatedCardTest : ::testing::Test
{
    // Cards take the sender by address, so each test creates its card locally and the fixture's
    // sender outlives it.
    std::shared_ptr<CapturingExoLogger> logger = std::make_shared<CapturingExoLogger>();
    RecordingEmulationMessageSender sender;
};

} // namespace

// --- Shared answers and the generic card -------------------------------------------------

TEST_F(EmulatedCardTest, TheStartUpEndsWithAnUnaskedCardStatusAndStatusRequestsGetTheFixedReply)
{
    GenericExoCard card(SlotNumber, &sender, ExoCardType::LineIn, logger);
    EXPECT_TRUE(card.inBootLoader());
    EXPECT_EQ(card.type(), ExoCardType::LineIn);
    // Nobody has asked for anything yet: leaving the boot loader alone triggers the same two
    // frames as a card status request.
    card.endBootLoader();
    EXPECT_FALSE(card.inBootLoader());
    EXPECT_EQ(sender.takeFrames(), (Strings{"38 21", "33 1 FF"}));

    card.handleMessage(frame(30, 0));
    // This reply does not depend on the card; the next request shows that the card status is
    // separate from it.
    EXPECT_EQ(sender.takeFrames(), Strings{"30 0 15 0A 14 00 00 00 00 00 00 00 00 00 00 00 77 01 00 00"});
    card.handleMessage(CardStatusRequest);
    EXPECT_EQ(sender.takeFrames(), (Strings{"38 21", "33 1 FF"}));
}

TEST_F(EmulatedCardTest, TheSyncSourceKeepsCardPortsAndTheTwoClocksAndFallsBackToTheHost)
{
    // Values 0, 4 and 9 as well as 253 and 254 are kept and reported with device 0. The values
    // just outside, 10, 252 and 255, fall back to FF with device 1. Empty data counts as 0.
    const struct
    {
        std::vector<std::uint8_t> data;
        std::string report;
    } cases[] = {
        {{12}, "33 1 FF"}, {{4}, "33 0 04"}, {{0}, "33 0 00"}, {{9}, "33 0 09"},   {{10}, "33 1 FF"},
        {{253}, "33 0 FD"}, {{254}, "33 0 FE"}, {{252}, "33 1 FF"}, {{255}, "33 1 FF"}, {{}, "33 0 00"},
    };
    // One card goes through the whole table, so the 10 that follows the 9 also shows that a
    // refused value does not leave the previous source in place.
    GenericExoCard card(SlotNumber, &sender, ExoCardType::Dante, logger);
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.data));
        card.handleMessage(ExoMessage(ExoMessageType::SyncSource, 0, c.data.data(), c.data.size()));
        EXPECT_THAT(sender.frames, IsEmpty()) << "setting the sync source is not answered";
        card.handleMessage(CardStatusRequest);
        EXPECT_EQ(sender.takeFrames(), (Strings{"38 27", c.report}));
    }
}

TEST_F(EmulatedCardTest, HydraAndOptocoreCardsReportTheirHydraIdWhichOnlyAHydraCardLetsBeSet)
{
    // Hydra and Optocore cards append an id to their status, 0x7B at first. Frame 56 changes it on
    // the Hydra card only, and a LineIn card reports no id at all.
    const struct
    {
        ExoCardType type;
        std::string afterSetting;
    } cases[] = {
        {ExoCardType::Hydra, "38 29 05"},
        {ExoCardType::Optocore, "38 28 7B"},
        {ExoCardType::LineIn, "38 21"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GenericExoCard card(SlotNumber, &sender, c.type, logger);
        card.handleMessage(frame(56, 0)); // without data: ignored
        card.handleMessage(CardStatusRequest);
        // The device field of the status is the numeric card type, hence the conversion to a
        // decimal string.
        const std::string initial = c.type == ExoCardType::LineIn ? "38 21" : "38 " + std::to_string(int(c.type)) + " 7B";
        EXPECT_EQ(sender.takeFrames().front(), initial);
        card.handleMessage(frame(56, 0, {5}));
        card.handleMessage(frame(77, 3, {1, 2})); // unknown: ignored
        card.handleMessage(CardStatusRequest);
        EXPECT_EQ(sender.takeFrames().front(), c.afterSetting);
    }
    // The generic card drops frames it does not know without logging, unlike the MADI card further
    // down.
    EXPECT_THAT(logger->entries, IsEmpty());
}

// --- RAZID ---------------------------------------------------------------------------

namespace {

// After the leading 02 come the port number, then address, mask and gateway with four bytes each,
// and a final flag byte that is 0 for port 0 and 1 for port 1 at start-up.
const std::string Port0Report = "96 1 02 00 C0 A8 01 0A FF FF FF 00 00 00 00 00 00";
const std::string Port1Report = "96 1 02 01 A9 FE 0A 00 FF FF FF 00 00 00 00 00 01";

// Reports from the card carry device 1, which is why it is fixed here.
std::string textReport(int type, const std::string& text)
{
    return std::to_string(type) + " 1 " + hex(text);
}

} // namespace

TEST_F(EmulatedCardTest, ARazidCardAnswersTheCardStatusRequestWithEveryReport)
{
    RazidExoCard card(SlotNumber, &sender, logger);
    EXPECT_EQ(card.type(), ExoCardType::Razid);
    // Two status frames come first, then the stored values. Type 100 is absent: it is answered
    // only when queried.
    card.handleMessage(CardStatusRequest);
    EXPECT_EQ(sender.takeFrames(),
              (Strings{"38 36", "33 1 FF", textReport(97, "emulation-1234"), textReport(98, "Emulated card"),
                       "99 1 01 00 00", "101 1 01 23 97 20 08", Port0Report, Port1Report}));
}

TEST_F(EmulatedCardTest, ARazidCardAnswersEachQueryFromTheHostOnly)
{
    RazidExoCard card(SlotNumber, &sender, logger);
    // Queries count only with device 0. The same types with another device get neither an answer
    // nor a log entry, and type 95 is unknown to the card.
    const struct
    {
        ExoMessage query;
        Strings answer;
    } cases[] = {
        {frame(96, 0, {0}), {Port0Report, Port1Report}},
        {frame(97, 0), {textReport(97, "emulation-1234")}},
        {frame(98, 0), {textReport(98, "Emulated card")}},
        {frame(99, 0), {"99 1 01 00 00"}},
        {frame(100, 0), {"100 1 00"}},
        {frame(101, 0), {"101 1 01 23 97 20 08"}},
        {frame(96, 1, {0}), {}},
        {frame(97, 1), {}},
        {frame(98, 1), {}},
        {frame(99, 2), {}},
        {frame(100, 1), {}},
        {frame(95, 0), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(exoFrameText(c.query));
        card.handleMessage(c.query);
        EXPECT_EQ(sender.takeFrames(), c.answer);
    }
    // Only the query of type 100 sent with device 0 writes the USB log, so the whole table leaves
    // a single entry.
    EXPECT_EQ(logger->texts(), Strings{"Emulating card wrote USB log."});
}

TEST_F(EmulatedCardTest, ARazidNetworkSetupIsStoredForPortsZeroAndOneWithoutAnAnswer)
{
    RazidExoCard card(SlotNumber, &sender, logger);
    // A setup is exactly 15 bytes: 01, port, address, mask, gateway and the flag. It is stored
    // silently, and the new values appear only in the next query.
    card.handleMessage(frame(96, 0, {0x01, 0x00, 0xC0, 0xA8, 0x01, 0x14, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8, 0x01, 0x01, 0x00}));
    // Port 2 does not exist: logged as an update all the same, nothing stored.
    card.handleMessage(frame(96, 0, {0x01, 0x02, 0x0A, 0x00, 0x00, 0x01, 0xFF, 0x00, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x02, 0x01}));
    EXPECT_THAT(sender.frames, IsEmpty());
    EXPECT_EQ(logger->texts(LogLevel::Info), (Strings{"Emulating card updated RAZID fixed network setup.",
                                                      "Emulating card updated RAZID fixed network setup."}));

    // Querying both ports shows that the setup changed port 0 alone and that the one for port 2
    // did not spill over into port 1.
    card.handleMessage(frame(96, 0, {0}));
    EXPECT_EQ(sender.takeFrames(), (Strings{"96 1 02 00 C0 A8 01 14 FF FF FF 00 C0 A8 01 01 00", Port1Report}));

    // The direct setter obeys the same port limit, and a report for port 2 sends nothing, so one
    // frame remains. The false argument becomes the final 00.
    card.setPortConfiguration(1, 0x0A000005, 0xFF000000, 0x0A000001, false);
    card.setPortConfiguration(2, 1, 2, 3, true);
    card.sendPortIpSetup(1);
    card.sendPortIpSetup(2);
    EXPECT_EQ(sender.takeFrames(), Strings{"96 1 02 01 0A 00 00 05 FF 00 00 00 0A 00 00 01 00"});
}

TEST_F(EmulatedCardTest, MalformedRazidNetworkSetupsAreLoggedAndChangeNothing)
{
    RazidExoCard card(SlotNumber, &sender, logger);
    // One byte too few, one too many, a leading byte other than 00 or 01, and a 01 without its
    // setup. Length is checked exactly, so even surplus data leads to a refusal.
    const ExoMessage malformed[] = {
        frame(96, 0, {0x01, 0x00, 0xC0, 0xA8, 0x01, 0x14, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8, 0x01, 0x01}),
        frame(96, 0, {0x01, 0x00, 0xC0, 0xA8, 0x01, 0x14, 0xFF, 0xFF, 0xFF, 0x00, 0xC0, 0xA8, 0x01, 0x01, 0x00, 0x00}),
        frame(96, 0, {0x02}),
        frame(96, 0, {0x01}),
    };
    for (const auto& message : malformed) {
        SCOPED_TRACE(exoFrameText(message));
        logger->entries.clear();
        card.handleMessage(message);
        EXPECT_THAT(sender.frames, IsEmpty());
        EXPECT_EQ(logger->texts(LogLevel::Warning), Strings{"Emulating card received unknown Network setup."});
    }
    // Both ports still report their start-up values, so no malformed frame was stored in part.
    card.handleMessage(frame(96, 0, {0}));
    EXPECT_EQ(sender.takeFrames(), (Strings{Port0Report, Port1Report}));
}

TEST_F(EmulatedCardTest, ARazidDeviceNameAndControlPortsSetByTheHostAreEchoedAndKept)
{
    RazidExoCard card(SlotNumber, &sender, logger);
    // Device 2 marks a setting, whereas device 0 is a query. The card answers with device 1 and
    // the value it now holds.
    card.handleMessage(textFrame(98, 2, "Stage left"));
    EXPECT_EQ(sender.takeFrames(), Strings{textReport(98, "Stage left")});
    card.handleMessage(frame(101, 2, {0x01, 0x28, 0x23, 0x29, 0x23}));
    EXPECT_EQ(sender.takeFrames(), Strings{"101 1 01 28 23 29 23"});
    EXPECT_EQ(logger->texts(LogLevel::Info), (Strings{"Emulating card updated RAZID device name.",
                                                      "Emulating card updated external port configuration."}));

    // The first frame lacks its last byte. The second has the right length but device 1, which is
    // not a setting.
    for (const auto& wrong : {frame(101, 2, {0x01, 0x28, 0x23, 0x29}), frame(101, 1, {0x01, 0x28, 0x23, 0x29, 0x23})}) {
        SCOPED_TRACE(exoFrameText(wrong));
        logger->entries.clear();
        card.handleMessage(wrong);
        EXPECT_THAT(sender.frames, IsEmpty());
        EXPECT_EQ(logger->texts(LogLevel::Warning),
                  Strings{"Emulating card received unknown External port configuration."});
    }

    card.handleMessage(CardStatusRequest);
    const Strings reports = sender.takeFrames();
    ASSERT_EQ(reports.size(), 8u);
    // Reports 3 and 5 are the device name and the control ports, in the order of the full answer
    // to a card status request.
    EXPECT_EQ(reports[3], textReport(98, "Stage left"));
    EXPECT_EQ(reports[5], "101 1 01 28 23 29 23");
}

// --- MADI ----------------------------------------------------------------------------

namespace {

struct MadiCardTest : EmulatedCardTest
{
    // A member initialiser may use logger and sender because the base fixture is constructed
    // first.
    MadiExoCard card{SlotNumber, HostEngineType::Kestrune, &sender, ExoCardType::Madi, logger};

    // Brings the card into `mode` through the frames a host would send.
    void enter(MadiTransmitMode mode)
    {
        // Going back to Auto first is essential: from Pilotra an S/MUX frame is refused, and from
        // S/MUX a 0x40 frame keeps S/MUX, so the result would depend on the mode before.
        card.handleMessage(frame(35, 0, {1, 0}));
        switch (mode) {
        case MadiTransmitMode::Pilotra: card.handleMessage(frame(35, 0, {0, 0x39})); break;
        case MadiTransmitMode::Madi48K: card.handleMessage(frame(35, 0, {0, 0x40})); break;
        case MadiTransmitMode::Madi96kSmux: card.handleMessage(frame(55, 0, {1})); break;
        case MadiTransmitMode::Madi96HighSpeed: card.handleMessage(frame(35, 0, {0, 0xA0})); break;
        default: card.handleMessage(frame(35, 0, {1, 0})); break;
        }
        // A fatal assertion only leaves this helper, not the calling test. The answers to the
        // frames sent here are then dropped so that tests see their own alone.
        ASSERT_EQ(card.transmitMode(), mode);
        sender.frames.clear();
    }
};

} // namespace

TEST_F(MadiCardTest, TransmitModeFramesSetTheModeAndAreAnsweredForBothPorts)
{
    // 0x40 sets 48K except when S/MUX is on, which it keeps. A first byte of 1, an unknown format
    // such as 0x20 and a missing second byte each select Auto, answered as 01 00.
    const struct
    {
        MadiTransmitMode from;
        std::initializer_list<std::uint8_t> data;
        MadiTransmitMode to;
        Strings answer;
    } cases[] = {
        {MadiTransmitMode::Auto, {0, 0x39}, MadiTransmitMode::Pilotra, {"35 0 00 39", "35 1 00 39"}},
        {MadiTransmitMode::Auto, {0, 0x40}, MadiTransmitMode::Madi48K, {"35 0 00 40", "35 1 00 40"}},
        {MadiTransmitMode::Madi96kSmux, {0, 0x40}, MadiTransmitMode::Madi96kSmux, {"35 0 00 40", "35 1 00 40"}},
        {MadiTransmitMode::Pilotra, {0, 0xA0}, MadiTransmitMode::Madi96HighSpeed, {"35 0 00 A0", "35 1 00 A0"}},
        {MadiTransmitMode::Madi48K, {1, 0x40}, MadiTransmitMode::Auto, {"35 0 01 00", "35 1 01 00"}},
        {MadiTransmitMode::Madi48K, {0, 0x20}, MadiTransmitMode::Auto, {"35 0 01 00", "35 1 01 00"}},
        {MadiTransmitMode::Madi48K, {0}, MadiTransmitMode::Auto, {"35 0 01 00", "35 1 01 00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(std::vector<std::uint8_t>(c.data)));
        enter(c.from);
        // Sent to device 1 although the answer covers devices 0 and 1 alike: a mode belongs to the
        // card, not to one port.
        card.handleMessage(frame(35, 1, c.data));
        EXPECT_EQ(card.transmitMode(), c.to);
        EXPECT_EQ(sender.takeFrames(), c.answer);
    }
}

TEST_F(MadiCardTest, SmuxFramesSwitchBetween48KAndSmuxAndLeaveOtherModes)
{
    // Only the value 1 switches S/MUX on, so 2 acts as off. Switching off matters in S/MUX mode
    // alone, where it returns to 48K. Pilotra refuses to switch on, and the answer gives the
    // resulting state, not the requested one: 00.
    const struct
    {
        MadiTransmitMode from;
        std::uint8_t on;
        MadiTransmitMode to;
        std::string answer;
    } cases[] = {
        {MadiTransmitMode::Madi48K, 1, MadiTransmitMode::Madi96kSmux, "01"},
        {MadiTransmitMode::Auto, 1, MadiTransmitMode::Madi96kSmux, "01"},
        {MadiTransmitMode::Madi96HighSpeed, 1, MadiTransmitMode::Madi96kSmux, "01"},
        {MadiTransmitMode::Pilotra, 1, MadiTransmitMode::Pilotra, "00"},
        {MadiTransmitMode::Madi96kSmux, 0, MadiTransmitMode::Madi48K, "00"},
        {MadiTransmitMode::Madi96kSmux, 2, MadiTransmitMode::Madi48K, "00"},
        {MadiTransmitMode::Madi96HighSpeed, 0, MadiTransmitMode::Madi96HighSpeed, "00"},
        {MadiTransmitMode::Auto, 0, MadiTransmitMode::Auto, "00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.from)) + " " + std::to_string(c.on));
        enter(c.from);
        card.handleMessage(frame(55, 0, {c.on}));
        EXPECT_EQ(card.transmitMode(), c.to);
        EXPECT_EQ(sender.takeFrames(), (Strings{"55 0 " + c.answer, "55 1 " + c.answer}));
    }
}

TEST_F(MadiCardTest, TheCardStatusCarriesTheReceiveFormatOfTheMode)
{
    // S/MUX and Auto report the same format byte as 48K, so the status cannot tell these three
    // apart. High speed fills the second byte as well.
    const struct
    {
        MadiTransmitMode mode;
        std::string status;
    } cases[] = {
        {MadiTransmitMode::Auto, "38 20 40 00 00 00"},
        {MadiTransmitMode::Madi48K, "38 20 40 00 00 00"},
        {MadiTransmitMode::Madi96kSmux, "38 20 40 00 00 00"},
        {MadiTransmitMode::Pilotra, "38 20 39 00 00 00"},
        {MadiTransmitMode::Madi96HighSpeed, "38 20 A0 A0 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        enter(c.mode);
        card.handleMessage(CardStatusRequest);
        // The trailing 36 0 03 says that no rack is connected, and no rack type or card frames
        // follow it.
        EXPECT_EQ(sender.takeFrames(), (Strings{c.status, "33 1 FF", "36 0 03"}));
    }
}

TEST_F(MadiCardTest, PassThroughEngineTypePilotraAndUnknownFrames)
{
    card.handleMessage(frame(44, 1, {1}));
    EXPECT_EQ(sender.takeFrames(), (Strings{"44 0 01", "44 1 01"}));
    // Any first byte is not simply taken as true: 2 switches pass-through off again.
    card.handleMessage(frame(44, 0, {2}));
    EXPECT_EQ(sender.takeFrames(), (Strings{"44 0 00", "44 1 00"}));
    // The answer names the card's own engine type, 02, and not the 6 the host sent.
    card.handleMessage(frame(7, 2, {6}));
    EXPECT_EQ(sender.takeFrames(), Strings{"7 1 02"});
    // Type 31 is accepted without an answer and, unlike the types below, without a warning.
    card.handleMessage(frame(31, 0, {1, 2, 3}));
    EXPECT_THAT(sender.frames, IsEmpty());
    EXPECT_THAT(logger->entries, IsEmpty());

    // Types 36 and 41 are ones this card sends itself, yet as input they are unknown. So is 56,
    // which the generic card accepts.
    for (int type : {6, 36, 41, 56, 200}) {
        card.handleMessage(frame(type, 0));
        EXPECT_EQ(logger->texts(LogLevel::Warning).back(),
                  "Emulating MADI EXO card received unknown EXO message: " + std::to_string(type));
    }
    EXPECT_EQ(logger->entries.size(), 5u);
    EXPECT_EQ(logger->entries.front().slot, SlotNumber);
    EXPECT_THAT(sender.frames, IsEmpty());
}

TEST_F(MadiCardTest, TheEngineTypeAnswerTakesTheDeviceIdOfTheHostsSetMessage)
{
    const struct
    {
        HostEngineType type;
        std::string answer;
    } cases[] = {
        {HostEngineType::AmbrelSlave, "7 0 00"},
        {HostEngineType::AmbrelMaster, "7 0 01"},
        {HostEngineType::Kestrune, "7 1 02"},
        {HostEngineType::Fenra, "7 1 05"},
    };
    for (const auto& c : cases) {
        MadiExoCard madi(SlotNumber, c.type, &sender, ExoCardType::MadiCat5, logger);
        madi.handleMessage(frame(7, 2, {6}));
        EXPECT_EQ(sender.takeFrames(), Strings{c.answer});
    }
}

TEST_F(MadiCardTest, AConnectedRackAndItsCardsAreReportedAndFollowTheCardStatus)
{
    // No rack was connected before, so this changes nothing and sends nothing.
    card.connectExoRack(MadiRack::None);
    EXPECT_THAT(sender.frames, IsEmpty());

    card.connectExoRack(MadiRack::StageboxK3);
    EXPECT_EQ(sender.takeFrames(), (Strings{"36 0 01", "40 0 02"}));
    card.connectExoRackCard(MadiRackCard::Tdif, 3);
    EXPECT_EQ(sender.takeFrames(), Strings{"41 0 03 05"});
    // Card slots run from 0 to 13, so index 14 is ignored without a report.
    card.connectExoRackCard(MadiRackCard::Aes, 14);
    EXPECT_THAT(sender.frames, IsEmpty());

    card.handleMessage(CardStatusRequest);
    // With a rack connected, the status is followed by the rack's presence and type and then one
    // frame for each of the 14 card slots, empty ones included with 00.
    Strings expected{"38 20 40 00 00 00", "33 1 FF", "36 0 01", "40 0 02"};
    for (int index = 0; index < 14; ++index)
        expected.push_back("41 0 " + hex(exoBytes({index, index == 3 ? 5 : 0})));
    EXPECT_EQ(sender.takeFrames(), expected);

    // Another rack starts with empty card slots; no rack reports a generic device.
    card.connectExoRack(MadiRack::StageboxK1);
    sender.frames.clear();
    card.handleMessage(CardStatusRequest);
    // Four frames precede the card slots, so index 7 is slot 3, where the TDIF card of the
    // previous rack was.
    EXPECT_EQ(sender.takeFrames()[7], "41 0 03 00");
    card.connectExoRack(MadiRack::None);
    EXPECT_EQ(sender.takeFrames(), (Strings{"36 0 03", "40 0 00"}));
    card.handleMessage(CardStatusRequest);
    // Once the rack is gone, the status shrinks to three frames again.
    EXPECT_EQ(sender.takeFrames(), (Strings{"38 20 40 00 00 00", "33 1 FF", "36 0 03"}));
}
