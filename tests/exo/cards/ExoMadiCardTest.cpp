/*
 * Drives an ExoMadiCard with hand-built frames and checks three outputs: the frames it pushes to a
 * recording queue, the calls its listener records and the lines it logs. Input goes through
 * process, processCardStatus, updateCardData and the setters. Timing comes from the rig's test
 * clock, which moves when a test advances it. The recorders accumulate, so a test empties them
 * between steps: takeSent and takeCalls read and forget, while log entries stay until they are
 * cleared. Expected frames are built with the same serializer, and a few are also spelled out in
 * hex to pin the bytes.
 */
#include "exo/cards/ExoMadiCard.h"

#include "exo/cards/PilotraMessage.h"
#include "exo/cards/PilotraMessageParser.h"
#include "tests/exo/cards/ExoCardRig.h"
#include "tests/exo/cards/ChatServerChecks.h"
#include "tests/support/RecordingExoMadiCardListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using Strings = std::vector<std::string>;

namespace {

// Goes through the same ExoMessage serializer as the card, so comparing with it checks type,
// device and data but not the byte layout itself. The literal hex strings in the transmit mode
// test cover that layout.
std::string frame(int type, int device, std::initializer_list<std::uint8_t> data)
{
    return hex(exoFrame(type, device, data).serialize());
}

// The three frames that carry one port's transmit format.
Strings formatFrames(int port, std::uint8_t autoFlag, std::uint8_t count, std::uint8_t smux, std::uint8_t pass)
{
    // The order is part of the expectation: flag and count first, then SMUX, then pass-through.
    // Tests compare whole lists, so a card that sent the same frames in another order would fail.
    return {frame(35, port, {autoFlag, count}), frame(55, port, {smux}), frame(44, port, {pass})};
}

// Signal numbers on the wire are one higher than the card's socket index: signal 3 addresses
// socket 2, and signal 0 addresses no socket. The type of Value selects the payload encoding,
// which is why callers write std::int32_t(0) or 60.0f explicitly.
template<typename Value>
ExoMessage pilotraFrame(PilotraHeader header, std::uint8_t signal, Value value, int device = 0)
{
    return ExoMessage(ExoMessageType::Pilotra, static_cast<std::uint8_t>(device),
                      PilotraMessage(header, signal, value).serialize());
}

// Must give the same text as takeSent builds from a pushed frame, because expected and actual
// lists are compared as strings.
std::string pilotraSent(const std::string& payloadHex)
{
    return "frame 31 with " + payloadHex;
}

// Each test gets a new card with empty recorders. The helpers that forget what they return let a
// test check one step at a time.
class ExoMadiCardTest : public ::testing::Test
{
protected:
    ExoMadiCardTest()
    {
        // The card and its parser share the rig's slot logger, so warnings of both end up in the
        // same entries in the order they were raised.
        card = std::make_shared<ExoMadiCard>(ExoCardType::Madi, 4, "2021-03-04", rig.settings, listener, rig.queue,
                                             rig.slotLogger, std::make_shared<PilotraMessageParser>(rig.slotLogger),
                                             ExoCardRig::Slot);
    }

    // The Pilotra payloads of the type-31 frames pushed so far (all with device 0),
    // other frames as they are; forgets them.
    Strings takeSent()
    {
        Strings sent;
        for (const auto& bytes : rig.queue->pushed) {
            // A frame is length, type, device, payload and checksum. Taking size - 4 bytes from
            // index 3 drops the three leading bytes and the checksum. The size test comes first
            // because with fewer than four bytes the subtraction would wrap around.
            if (bytes.size() > 3 && bytes[1] == 31 && bytes[2] == 0)
                sent.push_back(pilotraSent(hex(bytes.substr(3, bytes.size() - 4))));
            else
                sent.push_back(hex(bytes));
        }
        rig.queue->pushed.clear();
        return sent;
    }

    // With times above 1 the later reports are repeats of the same device, which the card counts
    // instead of treating as changes.
    void reportDevice(int port, MadiDevice device, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            card->process(exoFrame(36, port, {static_cast<std::uint8_t>(device)}));
    }

    // Port A reports a rack of the given type.
    void connectRack(MadiRack rack = MadiRack::StageboxK3)
    {
        reportDevice(0, MadiDevice::Rack);
        card->process(exoFrame(40, 0, {static_cast<std::uint8_t>(rack)}));
        // Connecting a rack itself sends a tally request, calls the listener and writes log lines.
        // All three are dropped here so that the calling test sees just its own effects.
        takeSent();
        listener->takeCalls();
        rig.logger->entries.clear();
    }

    // Does not clear anything: lines from earlier steps stay in the result until the test empties
    // the logger's entries.
    Strings debugLines() const { return rig.logger->texts(LogLevel::Debug); }

    // Chat listeners record here; it outlives the card.
    Strings chatReceived;
    ExoCardRig rig;
    std::shared_ptr<RecordingExoMadiCardListener> listener = std::make_shared<RecordingExoMadiCardListener>();
    // Declared last, so the fixture releases its card before the listener, the rig and the chat
    // record that the card's callbacks may reach.
    std::shared_ptr<ExoMadiCard> card;
};

} // namespace

// Setting a mode pushes the port's three format frames, and setting the same mode again pushes
// none, so two equal calls leave one set.
TEST_F(ExoMadiCardTest, TransmitModeIsSentForAChangedModeOnly)
{
    card->setCardTransmitMode(MadiPort::PortA, MadiTransmitMode::Madi48K);
    card->setCardTransmitMode(MadiPort::PortA, MadiTransmitMode::Madi48K);
    EXPECT_EQ(takeSent(), formatFrames(0, 0, 64, 0, 0));
    EXPECT_EQ(rig.queue->pushed.size(), 0u);
    // Byte by byte: 05 counts the bytes after it, 23 is type 35, 00 is port A, 00 40 is auto off
    // with 64 channels, and 68 is the sum 05 + 23 + 00 + 00 + 40.
    EXPECT_EQ(formatFrames(0, 0, 64, 0, 0)[0], "05 23 00 00 40 68");
    EXPECT_EQ(debugLines(), (Strings{"Port A transmit mode set to: Madi48K",
                                     "Sending transmit mode for Port A\nAuto:         false\nSignal count: 64\n"
                                     "True 96K:     false\nSMUX enabled: false\nPassthrough:  false"}));

    card->setCardTransmitMode(MadiPort::PortB, MadiTransmitMode::Madi96HighSpeed);
    // 0xA0 is the true 96K bit 0x80 plus a count of 32. The card's receive status byte is split
    // the same way.
    EXPECT_EQ(takeSent(), formatFrames(1, 0, 0xA0, 0, 0));
    EXPECT_EQ(formatFrames(1, 0, 0xA0, 0, 0)[0], "05 23 01 00 A0 C9");

    // Port value 2 lies past port B and must be ignored without a frame.
    card->setCardTransmitMode(static_cast<MadiPort>(2), MadiTransmitMode::Madi48K);
    EXPECT_THAT(takeSent(), IsEmpty());

    // The overload without a port applies the mode to both ports, and the frames of port A come
    // before those of port B.
    card->setCardTransmitMode(MadiTransmitMode::Madi96kSmux);
    Strings both = formatFrames(0, 0, 64, 1, 0);
    for (const auto& f : formatFrames(1, 0, 64, 1, 0))
        both.push_back(f);
    EXPECT_EQ(takeSent(), both);
}

// A reported rate close to 48000 or 96000 is stored as that standard rate. A change of the stored
// rate is logged, and the formats of both ports are sent again if the console rate is known and
// the setting allows it.
TEST_F(ExoMadiCardTest, CardSampleRateSnapsOnLargeJumpsAndResendsFormats)
{
    card->setCardTransmitMode(MadiTransmitMode::Madi48K);
    takeSent();
    rig.logger->entries.clear();

    // The stored rate starts at 0, so 48005 counts as a jump and is stored and logged as 48000.
    card->updateCardData(5, "2022-01-01", 48005);
    EXPECT_EQ(card->version(), 5);
    EXPECT_EQ(card->fpgaVersion(), "2022-01-01");
    EXPECT_EQ(rig.logger->texts(LogLevel::Info), Strings{"MADI card samplerate changed to: 48000"});
    // The console rate is unknown: only its log line.
    EXPECT_THAT(takeSent(), IsEmpty());
    EXPECT_THAT(debugLines(), Contains("Console samplerate set to: Unknown"));

    rig.logger->entries.clear();
    // Version and date are unchanged and 44100 is not taken over, so the report leaves no log
    // entry at all.
    card->updateCardData(5, "2022-01-01", 44100);
    EXPECT_THAT(rig.logger->entries, IsEmpty());

    // Resending needs a known console rate. Without this line the jump to 96000 below would be
    // logged but no formats would follow.
    card->setConsoleSampleRate(ConsoleSampleRate::Rate48k);
    card->updateCardData(5, "2022-01-01", 96003);
    EXPECT_THAT(rig.logger->texts(LogLevel::Info), Contains("MADI card samplerate changed to: 96000"));
    // The resent formats are those of the modes already set, here Madi48K on both ports. The
    // card's new rate of 96000 does not turn them into a 96K format.
    Strings both = formatFrames(0, 0, 64, 0, 0);
    for (const auto& f : formatFrames(1, 0, 64, 0, 0))
        both.push_back(f);
    EXPECT_EQ(takeSent(), both);

    // With the switch off the rate is stored and nothing is sent.
    rig.settings->updateMadiOnRateChange = false;
    card->updateCardData(5, "2022-01-01", 48000);
    EXPECT_THAT(rig.logger->texts(LogLevel::Info), Contains("MADI card samplerate changed to: 48000"));
    EXPECT_THAT(takeSent(), IsEmpty());
}

// 88200 is far from both 48000 and 96000, so it is neither logged nor stored, even though the
// stored rate is still 0.
TEST_F(ExoMadiCardTest, RatesAwayFromTheStandardRatesChangeNothing)
{
    card->updateCardData(4, "x", 88200);
    EXPECT_THAT(rig.logger->entries, IsEmpty());
    // Still 0: a later 48 kHz report is a jump.
    card->updateCardData(4, "x", 48000);
    EXPECT_EQ(rig.logger->texts(LogLevel::Info), Strings{"MADI card samplerate changed to: 48000"});
}

// In Pilotra mode the SMUX flag depends on the console rate, so a rate change must send that
// port's format again. Port B has a fixed mode and gets no frames.
TEST_F(ExoMadiCardTest, ConsoleRateFlipsTheSmuxOfPilotraPorts)
{
    card->setCardTransmitMode(MadiPort::PortA, MadiTransmitMode::Pilotra);
    card->setCardTransmitMode(MadiPort::PortB, MadiTransmitMode::Madi48K);
    card->setConsoleSampleRate(ConsoleSampleRate::Rate48k);
    takeSent();
    rig.logger->entries.clear();

    card->setConsoleSampleRate(ConsoleSampleRate::Rate96k);
    EXPECT_EQ(debugLines().front(), "Console samplerate set to: 96K");
    // The Pilotra format has 57 channels. SMUX is 1 at 96K and 0 at 48K, as the rack type test
    // with forcing shows.
    EXPECT_EQ(takeSent(), formatFrames(0, 0, 57, 1, 0));

    rig.logger->entries.clear();
    // The same rate again has to stop before the log line and the frames, otherwise each repeated
    // console report would resend the format.
    card->setConsoleSampleRate(ConsoleSampleRate::Rate96k);
    EXPECT_THAT(rig.logger->entries, IsEmpty());
    EXPECT_THAT(takeSent(), IsEmpty());
}

// Each status byte belongs to the port with the same index. Its top bit is the true 96K flag and
// the rest is the channel count.
TEST_F(ExoMadiCardTest, CardStatusReportsTheReceiveFormatOfEachPortGiven)
{
    // 0xC0 is 0x80 + 0x40: true 96K with 64 channels.
    const std::uint8_t one[] = {0xC0};
    card->processCardStatus(one, 1);
    // An identical status is passed on again. There is no comparison with the previous one, so the
    // listener must cope with repeats.
    card->processCardStatus(one, 1);
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardMadiReceiveFormatChanged 0 64 true", "cardMadiReceiveFormatChanged 0 64 true"}));
    EXPECT_EQ(debugLines(), (Strings(2, "Card reports madi receive status for port Port A Signal count: 64 and is true 96K")));

    // 0x38 is 56 and 0x40 is 64, both without the top bit, so both ports report plain counts.
    const std::uint8_t two[] = {0x38, 0x40};
    card->processCardStatus(two, 2);
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardMadiReceiveFormatChanged 0 56 false", "cardMadiReceiveFormatChanged 1 64 false"}));
    EXPECT_THAT(debugLines(), Contains("Card reports madi receive status for port Port B Signal count: 64 and is not true 96K"));

    card->processCardStatus(two, 0);
    // The length decides whether the data is read: with a length of 0 a null pointer is accepted.
    card->processCardStatus(nullptr, 0);
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

// The listener call carries port, mode, channel count, SMUX and pass-through. The mode is derived
// from the stored values, so a report of one value can change it.
TEST_F(ExoMadiCardTest, WithoutForcingTheCardsReportedFormatIsTaken)
{
    card->setCardTransmitMode(MadiPort::PortA, MadiTransmitMode::Madi48K);
    takeSent();
    card->process(exoFrame(35, 0, {1, 0}));
    EXPECT_THAT(takeSent(), IsEmpty());
    EXPECT_EQ(listener->takeCalls(), Strings{"cardMadiTransmitFormatChanged 0 0 0 false false"});
    EXPECT_THAT(debugLines(), Contains("Card reports transmit mode for port Port A Data set auto: true signal count: 0 "
                                       "transmit samplerate: 48K"));

    // SMUX is added to the auto flag stored by the report before, which turns mode 0 into 5. On
    // port B the pass-through flag alone gives mode 8.
    card->process(exoFrame(55, 0, {1}));
    card->process(exoFrame(44, 1, {1}));
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardMadiTransmitFormatChanged 0 5 0 true false",
                                    "cardMadiTransmitFormatChanged 1 8 0 false true"}));
    EXPECT_THAT(rig.logger->texts(LogLevel::Info), IsEmpty());
}

// With forcing on, the console's format wins: a report that differs from it is answered with the
// complete format, whichever of the three values differed.
TEST_F(ExoMadiCardTest, WithForcingAFixedFormatIsSentBack)
{
    rig.settings->forceMadiFormat = true;
    card->setCardTransmitMode(MadiPort::PortA, MadiTransmitMode::Madi48K);
    takeSent();

    // This report equals the format that was set, so nothing is sent back and no info line is
    // written, but the listener is still told.
    card->process(exoFrame(35, 0, {0, 64}));
    EXPECT_THAT(takeSent(), IsEmpty());
    EXPECT_THAT(rig.logger->texts(LogLevel::Info), IsEmpty());
    EXPECT_EQ(listener->takeCalls(), Strings{"cardMadiTransmitFormatChanged 0 2 64 false false"});

    card->process(exoFrame(35, 0, {1, 0}));
    EXPECT_EQ(takeSent(), formatFrames(0, 0, 64, 0, 0));
    // The listener hears the forced format, mode 2 with 64 channels, and not the Auto format the
    // card had just reported.
    EXPECT_EQ(listener->takeCalls(), Strings{"cardMadiTransmitFormatChanged 0 2 64 false false"});

    card->process(exoFrame(55, 0, {1}));
    EXPECT_EQ(takeSent(), formatFrames(0, 0, 64, 0, 0));
    card->process(exoFrame(44, 0, {1}));
    EXPECT_EQ(takeSent(), formatFrames(0, 0, 64, 0, 0));
    // The three lines come from the three refused reports in order. The pass-through line carries
    // no port name, unlike the other two.
    EXPECT_EQ(rig.logger->texts(LogLevel::Info),
              (Strings{"Port A Not allowing card to change transmit mode to (Auto/0/48K). Forcing current mode "
                       "Madi48K to card.",
                       "Port A Not allowing card to change SMUX state. Forcing current mode Madi48K to card.",
                       "Not allowing card to change pass through state. Forcing current mode Madi48K to card."}));
}

// Auto leaves the values to the card, so even with forcing its reports are stored and logged and
// no frame goes back.
TEST_F(ExoMadiCardTest, WithForcingAnAutoFormatFollowsTheCard)
{
    rig.settings->forceMadiFormat = true;
    card->setCardTransmitMode(MadiPort::PortB, MadiTransmitMode::Auto);
    takeSent();
    // 0x80 is the 96K bit with a count of 0, which the log shows as (0/96K).
    card->process(exoFrame(35, 1, {1, 0x80}));
    card->process(exoFrame(55, 1, {1}));
    EXPECT_THAT(takeSent(), IsEmpty());
    EXPECT_EQ(rig.logger->texts(LogLevel::Info),
              (Strings{"Port B Auto mode updating values (0/96K). Mode is: Auto",
                       "Port B No need to force SMUX state in Auto mode updating SMUX value to ON. Mode is: Auto Smux"}));
}

// Each frame is wrong in its port or device number, its data length or its value. For example,
// type 35 needs two bytes and gets one, and 7 is no known rack type.
TEST_F(ExoMadiCardTest, MalformedFormatAndDeviceReportsAreHandledWithoutEffect)
{
    const ExoMessage reports[] = {exoFrame(35, 2, {1, 0}), exoFrame(35, 0, {1}),     exoFrame(36, 0, {1, 1}),
                                  exoFrame(36, 3, {1}),    exoFrame(55, 0, {}),      exoFrame(44, 0, {1, 0}),
                                  exoFrame(42, 0, {1}),    exoFrame(43, 0, {0, 5}),  exoFrame(45, 1, {1}),
                                  exoFrame(54, 9, {1, 2}), exoFrame(40, 0, {7}),     exoFrame(40, 2, {1})};
    for (const auto& report : reports)
        card->process(report);
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    // No warning either: the card recognises these types as its own and does not hand them on as
    // unhandled, which would log a line.
    EXPECT_THAT(rig.logger->entries, IsEmpty());
}

// The entries are cleared in each round so that every type must produce exactly one warning of its
// own.
TEST_F(ExoMadiCardTest, TypesOfOtherCardsAreLeftToTheBase)
{
    for (int type : {32, 34, 38, 39, 46, 47, 48, 49, 50}) {
        SCOPED_TRACE(type);
        rig.logger->entries.clear();
        card->process(exoFrame(type, 0, {1}));
        EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
                  Strings{"Unable to handle received message with type: " + std::to_string(type) + " Card type: 20"});
    }
}

// The first report of a device is a change and is not counted. The repeats after it are, and the
// count appears in a warning at 50 or in a debug line when the device changes.
TEST_F(ExoMadiCardTest, RepeatedDeviceTypesAreCountedAndLoggedEveryFiftyTimes)
{
    reportDevice(0, MadiDevice::Console);
    // A change on one port reports the devices of both ports, so port B appears with 0 although
    // nothing was received for it.
    EXPECT_EQ(listener->takeCalls(), (Strings{"portDeviceTypeChanged 0 2", "portDeviceTypeChanged 1 0"}));
    EXPECT_EQ(debugLines(), Strings{"MADI device type in port Port A changed to: Console"});

    reportDevice(0, MadiDevice::Console, 49);
    EXPECT_THAT(rig.logger->texts(LogLevel::Warning), IsEmpty());
    // This is the fiftieth repeat: 49 came from the call before, and the initial report does not
    // count. The next one, number 51, adds no second warning.
    reportDevice(0, MadiDevice::Console);
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning), Strings{"MADI device type Console was reported 50 times."});
    reportDevice(0, MadiDevice::Console);
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(listener->takeCalls(), IsEmpty());

    reportDevice(1, MadiDevice::Generic);
    reportDevice(1, MadiDevice::Generic, 3);
    rig.logger->entries.clear();
    reportDevice(1, MadiDevice::Console);
    // Generic was reported four times in all, of which three were repeats. The count is logged
    // before the line about the change.
    EXPECT_EQ(debugLines(), (Strings{"MADI device type Generic was reported 3 times before changing to Console",
                                     "MADI device type in port Port B changed to: Console"}));
}

// Rack state is shared by the two ports: it is kept as long as one of them reports a rack and is
// reset when the last one stops.
TEST_F(ExoMadiCardTest, ARackAsksForTalliesAndStaysWhileEitherPortReportsIt)
{
    reportDevice(0, MadiDevice::Rack);
    // The payload is header and signal 202E, length 4, value 3 and a checksum, each least
    // significant byte first. The checksum adds the 16-bit words: 202E + 0004 + 0003 + 0000 =
    // 2035.
    EXPECT_EQ(takeSent(), Strings{pilotraSent("2E 20 04 00 03 00 00 00 35 20")});
    EXPECT_EQ(listener->takeCalls(), (Strings{"portDeviceTypeChanged 0 1", "portDeviceTypeChanged 1 0"}));
    EXPECT_TRUE(card->rackConnected());

    card->process(exoFrame(40, 0, {2}));
    EXPECT_EQ(listener->takeCalls(), Strings{"connectedRackTypeChanged 0 0 2"});
    EXPECT_THAT(debugLines(), Contains("MADI rack: Stagebox K3 connected to port: Port A with id: 0"));
    card->process(exoFrame(40, 0, {2}));
    EXPECT_EQ(listener->takeCalls(), Strings{"connectedRackTypeChanged 0 0 2"});

    // A pending gain and an output pad set by the rack, to see them reset.
    card->setSocketGain(5, 30.0f);
    // Moves past the 100 ms window of the gain change, so a later gain report would not be dropped
    // merely for coming too soon.
    rig.clock.advance(std::chrono::milliseconds(200));
    card->process(pilotraFrame(PilotraHeader::OutputPad, 3, std::int32_t(0)));
    listener->takeCalls();

    reportDevice(1, MadiDevice::Rack);
    // Port A loses its rack while port B has one, so the listener gets device changes but no rack
    // change.
    reportDevice(0, MadiDevice::Console);
    EXPECT_EQ(listener->takeCalls(), (Strings{"portDeviceTypeChanged 0 1", "portDeviceTypeChanged 1 1",
                                    "portDeviceTypeChanged 0 2", "portDeviceTypeChanged 1 1"}));

    // Now no port reports a rack, so the listener is told that the rack is gone before it hears
    // about the devices.
    reportDevice(1, MadiDevice::NoDevice);
    EXPECT_FALSE(card->rackConnected());
    EXPECT_EQ(listener->takeCalls(), (Strings{"connectedRackTypeChanged 1 1 0", "portDeviceTypeChanged 0 2",
                                    "portDeviceTypeChanged 1 0"}));
    // Port B had no rack of its own: port A's rack stays.
    card->process(exoFrame(40, 0, {0}));
    EXPECT_EQ(listener->takeCalls(), Strings{"connectedRackTypeChanged 0 0 0"});

    // Every socket record is back at its default.
    card->process(pilotraFrame(PilotraHeader::InputGain, 6, -20.0f));
    // The pad was already on before the reset, so being reported as a change again shows that it
    // went back to off. The gain of -20 above causes no call because it equals the default, where
    // a leftover 30 would have differed.
    card->process(pilotraFrame(PilotraHeader::OutputPad, 3, std::int32_t(0)));
    EXPECT_EQ(listener->takeCalls(), Strings{"outputSocketPadChanged 2 true"});
}

// With forcing on, a new rack type sends the Pilotra format again even though the port is already
// in that mode: 57 channels and, at 48K, no SMUX.
TEST_F(ExoMadiCardTest, RackTypeChangeWithForcingPutsAValidPortIntoPilotra)
{
    rig.settings->forceMadiFormat = true;
    card->setCardTransmitMode(MadiPort::PortA, MadiTransmitMode::Pilotra);
    card->setConsoleSampleRate(ConsoleSampleRate::Rate48k);
    reportDevice(0, MadiDevice::Rack);
    takeSent();
    card->process(exoFrame(40, 0, {1}));
    EXPECT_EQ(takeSent(), formatFrames(0, 0, 57, 0, 0));
}

TEST_F(ExoMadiCardTest, RackCardsNeedARackAndValidNumbers)
{
    // No rack has been reported on port A yet, so the card type is refused with a warning and does
    // not reach the listener.
    card->process(exoFrame(41, 0, {3, 2}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              Strings{"Rack card type message received for port Port A but no rack connected to that port."});

    connectRack();
    // Slots run from 0 to 13 and card types end at 12, so slot 14 and type 13 are each just out of
    // range. Both are dropped silently.
    card->process(exoFrame(41, 0, {14, 2}));
    card->process(exoFrame(41, 0, {3, 13}));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    card->process(exoFrame(41, 0, {3, 2}));
    // The same card in the same slot is no change, so two reports lead to one call and one log
    // line.
    card->process(exoFrame(41, 0, {3, 2}));
    EXPECT_EQ(listener->takeCalls(), Strings{"connectedRackCardTypeChanged 0 3 2"});
    EXPECT_EQ(debugLines(), Strings{"MADI rack card with id 0 in slot 3 changed to: AnalogIn"});
}

TEST_F(ExoMadiCardTest, CodeDateAndSupplyVoltagesReportTheRackInfo)
{
    connectRack();
    // The date is packed with two decimal digits per byte: 0x15 is day 15, not 21, and 0x20 0x21
    // together make 2021.
    card->process(exoFrame(42, 0, {0x15, 0x06, 0x20, 0x21}));
    EXPECT_EQ(listener->takeCalls(), Strings{"connectedRackInfoChanged 0 15/6/2021 0 0 0 0 0 0 0 0"});
    EXPECT_EQ(debugLines(), Strings{"Rack code date (15/6/2021)"});
    card->process(exoFrame(42, 0, {0x15, 0x06, 0x20, 0x21}));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());

    rig.logger->entries.clear();
    // The bytes are supply, nominal voltage and measured value in tenths: supply A, 5 V, 51
    // tenths, so 5.1 V.
    card->process(exoFrame(43, 0, {0, 5, 51}));
    // 0xF1 read as a signed byte is -15. The measured 150 tenths carries no sign and takes that of
    // the nominal voltage, which gives -15. The repeat below changes nothing and is silent.
    card->process(exoFrame(43, 0, {1, 0xF1, 150}));
    card->process(exoFrame(43, 0, {1, 0xF1, 150}));
    EXPECT_EQ(listener->takeCalls(), (Strings{"connectedRackInfoChanged 0 15/6/2021 5.1 0 0 0 0 0 0 0",
                                    "connectedRackInfoChanged 0 15/6/2021 5.1 0 0 0 0 0 0 -15"}));
    EXPECT_EQ(debugLines(), (Strings{"Rack PSU voltage changed for PSU A for voltage 5V to: 5.1V",
                                     "Rack PSU voltage changed for PSU B for voltage -15V to: -15V"}));

    // Without a rack on the port both are dropped.
    card->process(exoFrame(42, 1, {0x15, 0x06, 0x20, 0x21}));
    card->process(exoFrame(43, 1, {0, 5, 51}));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

TEST_F(ExoMadiCardTest, SrcAndPortModeReportsAndSettings)
{
    // One byte carries mode, error flag and direction, and the listener gets a separate call for
    // each of them.
    card->process(exoFrame(45, 0, {0x13}));
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardSrcModeChanged 1", "cardSrcErrorChanged true", "cardSrcDirectionChanged 1"}));
    // The card already reported Auto.
    card->setCardAutoSrc(SrcMode::Auto);
    EXPECT_THAT(takeSent(), IsEmpty());
    card->setCardAutoSrc(SrcMode::Off);
    // The mode is stored when it is set, so the second Off is no change and sends no frame.
    card->setCardAutoSrc(SrcMode::Off);
    EXPECT_EQ(takeSent(), Strings{frame(45, 0, {0})});

    // The listener is told the port mode on each report, while the debug line is written for a
    // change. Redundant was already the stored mode, so nothing is logged.
    card->process(exoFrame(53, 0, {0}));
    EXPECT_EQ(listener->takeCalls(), Strings{"cardPortModeChanged 0"});
    EXPECT_THAT(debugLines(), IsEmpty());

    card->setCardPortMode(MadiPortMode::Dual);
    card->setCardPortMode(MadiPortMode::Dual);
    EXPECT_EQ(takeSent(), Strings{frame(53, 0, {1})});
    EXPECT_EQ(debugLines(), Strings{"MADI port mode set to: Dual"});

    // The device number is not checked for this type: 3 is no port, yet the report is taken and
    // changes the mode from Dual back to Redundant.
    card->process(exoFrame(53, 3, {0}));
    EXPECT_EQ(listener->takeCalls(), Strings{"cardPortModeChanged 0"});
    EXPECT_THAT(debugLines(), Contains("MADI card changed port mode to: Redundant"));
}

// Besides asking the card, a status request replays the stored state to the listener: devices,
// rack type, rack cards, then the rack info.
TEST_F(ExoMadiCardTest, StatusRequestReReportsDevicesAndRacks)
{
    connectRack(MadiRack::StageboxK6);
    card->process(exoFrame(41, 0, {13, 12}));
    reportDevice(0, MadiDevice::Rack, 3);
    listener->takeCalls();

    card->requestCardStatus();
    EXPECT_EQ(takeSent(), Strings{frame(38, 0, {})});
    Strings expected{"portDeviceTypeChanged 0 1", "portDeviceTypeChanged 1 0", "connectedRackTypeChanged 0 0 1"};
    // All 14 slots are replayed, including empty ones. Slots 0 to 12 have type 0, and slot 13 has
    // the type 12 reported above.
    for (int slot = 0; slot < 13; ++slot)
        expected.push_back("connectedRackCardTypeChanged 0 " + std::to_string(slot) + " 0");
    expected.push_back("connectedRackCardTypeChanged 0 13 12");
    expected.push_back("connectedRackInfoChanged 0 0/0/0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(listener->takeCalls(), expected);

    // The repeat count starts again.
    rig.logger->entries.clear();
    reportDevice(0, MadiDevice::Rack, 50);
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning), Strings{"MADI device type Rack was reported 50 times."});
}

// These setters do not compare with the stored value, so equal calls are sent again. The sockets
// allowed are 0 to 63.
TEST_F(ExoMadiCardTest, SocketSettersSendEveryCallAndRefuseSocket64)
{
    // 75 dB is limited to 60: the payload bytes 00 00 70 42 are 60.0 as a float, least significant
    // byte first. Socket 3 goes out as signal 4.
    card->setSocketGain(3, 75.0f);
    card->setSocketGain(3, 75.0f);
    card->setOutputPad(2, true);
    card->setSocketPhantomPower(4, true);
    card->setSocketInputPad(0, false);
    card->setInputSrcBypass(63, true);
    card->setOutputSampleRate(1, AesOutputSampleRate(2));
    card->requestRackTallies();
    EXPECT_EQ(takeSent(), (Strings{pilotraSent("04 48 04 00 00 00 70 42 78 8A"),
                                   pilotraSent("04 48 04 00 00 00 70 42 78 8A"),
                                   pilotraSent("03 46 04 00 01 00 00 00 08 46"),
                                   pilotraSent("05 44 04 00 01 00 00 00 0A 44"),
                                   pilotraSent("01 42 04 00 00 00 00 00 05 42"),
                                   pilotraSent("40 47 04 00 01 00 00 00 45 47"),
                                   pilotraSent("02 62 04 00 02 00 00 00 08 62"),
                                   pilotraSent("2E 20 04 00 03 00 00 00 35 20")}));

    card->setSocketGain(64, 1.0f);
    card->setSocketPhantomPower(64, true);
    card->setSocketInputPad(64, true);
    card->setInputSrcBypass(64, true);
    card->setOutputSampleRate(64, AesOutputSampleRate(1));
    // 300 has to be refused as it is. Cut down to a byte it would become 44, which is a valid
    // socket.
    card->setOutputPad(300, true);
    EXPECT_THAT(takeSent(), IsEmpty());

    // The clamped gain was stored: the rack's 60 dB confirms it.
    rig.clock.advance(std::chrono::seconds(1));
    card->process(pilotraFrame(PilotraHeader::InputGain, 4, 60.0f));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

// For outputs the record follows the rack's reports and not the setter, so a report right after a
// local change takes effect at once.
TEST_F(ExoMadiCardTest, OutputReportsFollowTheRackWithoutATimeRule)
{
    card->setOutputPad(2, true);
    // Value 1 means pad off, as stored: nothing to report.
    card->process(pilotraFrame(PilotraHeader::OutputPad, 3, std::int32_t(1)));
    card->process(pilotraFrame(PilotraHeader::OutputPad, 3, std::int32_t(0)));
    card->process(pilotraFrame(PilotraHeader::OutputSampleRate, 3, std::int32_t(4)));
    // Sample rate 4 is stored by the report before, so the repeat is silent.
    card->process(pilotraFrame(PilotraHeader::OutputSampleRate, 3, std::int32_t(4)));
    EXPECT_EQ(listener->takeCalls(), (Strings{"outputSocketPadChanged 2 true", "outputSocketSampleRateChanged 2 4"}));
}

// After a local change, reports that differ from it are dropped for 100 ms, since the rack may
// have sent them before it received the change.
TEST_F(ExoMadiCardTest, AReportJustAfterALocalChangeIsTakenAsStale)
{
    card->setSocketPhantomPower(0, true);
    // The limit is inclusive: at exactly 100 ms the report is still dropped, and one millisecond
    // later it is accepted.
    rig.clock.advance(std::chrono::milliseconds(100));
    card->process(pilotraFrame(PilotraHeader::PhantomPower, 1, std::int32_t(0)));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    rig.clock.advance(std::chrono::milliseconds(1));
    card->process(pilotraFrame(PilotraHeader::PhantomPower, 1, std::int32_t(0)));
    EXPECT_EQ(listener->takeCalls(), Strings{"socketPhantomPowerChanged 0 false"});

    // A confirmation ends the window at once.
    card->setSocketInputPad(7, true);
    // Any nonzero value means on, so 5 confirms the pad that was set. The 0 that follows is then
    // reported at once, although the clock has not moved.
    card->process(pilotraFrame(PilotraHeader::InputPad, 8, std::int32_t(5)));
    card->process(pilotraFrame(PilotraHeader::InputPad, 8, std::int32_t(0)));
    card->setInputSrcBypass(9, true);
    card->process(pilotraFrame(PilotraHeader::InputSrcBypass, 10, std::int32_t(1)));
    card->process(pilotraFrame(PilotraHeader::InputSrcBypass, 10, std::int32_t(0)));
    EXPECT_EQ(listener->takeCalls(), (Strings{"socketInputPadChanged 7 false", "inputSocketSrcBypassChanged 9 false"}));
}

// Two gains closer than about 0.05 dB count as equal, which absorbs rounding by the rack.
TEST_F(ExoMadiCardTest, GainReportsWithinAHalfTenthOfADecibelConfirm)
{
    card->setSocketGain(2, 10.0f);
    card->process(pilotraFrame(PilotraHeader::InputGain, 3, 10.04f));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    // 10.04 ended the waiting window but was not stored. Against the stored 10.0 the difference is
    // 0.06, which is reported; against 10.04 it would be 0.02 and pass unnoticed.
    card->process(pilotraFrame(PilotraHeader::InputGain, 3, 10.06f));
    EXPECT_EQ(listener->takeCalls(), Strings{"socketGainChanged 2 10.06"});

    // Pending again, and within 100 ms: the change is stale.
    card->setSocketGain(2, 20.0f);
    card->process(pilotraFrame(PilotraHeader::InputGain, 3, 30.0f));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

TEST_F(ExoMadiCardTest, ReportsWithoutASocketOrWithoutHandlingAreDropped)
{
    // Signal 65 would be socket 64, one past the last, and signal 0 belongs to no socket. Both are
    // dropped without a log line.
    card->process(pilotraFrame(PilotraHeader::PhantomPower, 65, std::int32_t(1)));
    card->process(pilotraFrame(PilotraHeader::PhantomPower, 0, std::int32_t(1)));
    card->process(pilotraFrame(PilotraHeader::InputGain, 0, 12.0f));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    EXPECT_THAT(rig.logger->entries, IsEmpty());

    // 0x4900 is 18688, the number in the log, and signal 6 is shown as socket 5.
    card->process(pilotraFrame(static_cast<PilotraHeader>(0x4900), 6, std::int32_t(1)));
    EXPECT_EQ(debugLines(),
              Strings{"Pilotra message with type id 18688 for socket 5 wasn't handled as no handling is implemented for it."});

    // The 16-bit words 4401, 0004, 0001 and 0000 add up to 4406, so the checksum 0000 at the end
    // is wrong. The parser warns first, then the card skips the message.
    const ExoMessage broken(ExoMessageType::Pilotra, 0, exoBytes({0x01, 0x44, 0x04, 0x00, 1, 0, 0, 0, 0, 0}));
    card->process(broken);
    EXPECT_THAT(rig.logger->texts(LogLevel::Warning),
                ElementsAre("PilotraMessageParser: The control message checksum was invalid.",
                            "Invalid rack message received. Skipping the message..."));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

TEST_F(ExoMadiCardTest, ChatMessagesReachEachListenerOnceInOrder)
{
    const PilotraMessage chat(PilotraHeader::ChatMessage, 0, {0x41, 0x42, 0x43, 0x44});
    EXPECT_EQ(chatHeardByTwoListeners(*card, chat, 7, chatReceived),
              (Strings{"first 7: " + hex(chat.serialize()), "second 7: " + hex(chat.serialize())}));

    // The 9 does not become the frame's device number: the MADI card sends chat with device 0,
    // which is what takeSent recognises.
    card->sendMessage(9, chat);
    EXPECT_EQ(takeSent(), Strings{pilotraSent(hex(chat.serialize()))});
}
