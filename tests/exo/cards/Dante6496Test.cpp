// The Dante 64x96 message, protocol handler and card.
#include "exo/cards/Dante6496Message.h"
#include "exo/cards/Dante6496ProtocolHandler.h"
#include "exo/cards/ExoDante6496Card.h"

#include "tests/exo/cards/ExoCardRig.h"
#include "tests/support/RecordingExoDante6496CardListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

using namespace Quorvel::EXO;
using ::testing::Contains;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;
using std::chrono::milliseconds;

namespace {

// Top bit of the type byte; the low seven bits hold the socket type, so type 80 (0x50) with the
// flag travels as 0xD0.
constexpr std::uint8_t Flag = 0x80;

// A Dante message from its header fields and payload, the length field computed unless
// given.
std::string danteBytes(int command, int socket, int typeByte, std::initializer_list<int> payload, int version = 2,
                       int length = -1)
{
    std::string bytes = "DNTE";
    // The length field counts the four bytes from version to type plus the payload, so a 4-byte
    // payload gives 8 in a 16-byte message. A negative length asks for this computed value; 0 or
    // more is written as given, which lets a test send a wrong one.
    const int field = length >= 0 ? length : int(payload.size()) + 4;
    // The length goes out high byte first, unlike the gain word in the payload, which is low byte
    // first.
    bytes += exoBytes({field >> 8, field & 0xFF, 0, 1, version, command, socket, typeByte});
    for (int b : payload)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

ExoMessage danteFrame(const std::string& bytes)
{
    return ExoMessage(static_cast<ExoMessageType>(65), 0, bytes);
}

// An InputSocket report of a preamplifier socket.
ExoMessage preampReport(int socket, int type, bool flag, std::uint16_t word, bool phantom, bool pad)
{
    // Word 0x8500 becomes the bytes 00 85. In the third byte phantom power is bit 1 and the pad is
    // bit 0, so both on gives 3.
    return danteFrame(danteBytes(33, socket, type | (flag ? Flag : 0),
                                 {word & 0xFF, word >> 8, (phantom ? 2 : 0) | (pad ? 1 : 0), 0}));
}

class Dante6496Test : public ::testing::Test
{
protected:
    // The Dante messages of the type-65 frames pushed so far, in hex; forgets all frames.
    Strings takeDanteSent()
    {
        Strings sent;
        for (const auto& bytes : rig.queue->pushed) {
            EXPECT_EQ(static_cast<std::uint8_t>(bytes[1]), 65);
            // Drops the frame's length, type and device bytes in front and its checksum at the
            // end: a 20-byte frame leaves the 16-byte Dante message.
            sent.push_back(hex(bytes.substr(3, bytes.size() - 4)));
        }
        rig.queue->pushed.clear();
        return sent;
    }
    // A command round now, whatever the time of the last one.
    void round()
    {
        // 21 ms is enough for another round to be due, while 20 ms is not, so a shorter step here
        // would make the tests see no frames.
        rig.clock.advance(milliseconds(21));
        card->processEvents();
    }
    // Gives the socket a type through a flagged report with gain 0x8000 (0 dB), phantom and pad
    // off, then discards the resulting calls and log entries so that a test sees just its own.
    // Frames already pushed stay in the queue.
    void announce(int socket, int type)
    {
        card->process(preampReport(socket, type, true, 0x8000, false, false));
        listener->takeCalls();
        rig.logger->entries.clear();
    }

    ExoCardRig rig;
    std::shared_ptr<RecordingExoDante6496CardListener> listener = std::make_shared<RecordingExoDante6496CardListener>();
    // Takes the rig's queue, settings and logger and the listener, so it has to be declared after
    // them.
    std::shared_ptr<ExoDante6496Card> card = std::make_shared<ExoDante6496Card>(
        2, "2020-06-06", listener, rig.settings, rig.queue, rig.slotLogger, ExoCardRig::Slot);
};

} // namespace

TEST_F(Dante6496Test, CommandMessageLayout)
{
    Dante6496Message message(Dante6496CommandId::SetInputSocket, 4, rig.slotLogger);
    EXPECT_TRUE(message.valid());
    // 12 header bytes and 4 payload bytes make 16. The length field says 8 because it leaves out
    // the first eight bytes, and the payload therefore starts at offset 12.
    EXPECT_EQ(message.dataSize(), 16u);
    EXPECT_EQ(message.danteMessageSize(), 8);
    EXPECT_EQ(message.danteDataSize(), 4);
    EXPECT_EQ(message.commandId(), 32);
    EXPECT_EQ(message.protocolVersion(), 2);
    EXPECT_EQ(hex(std::string(reinterpret_cast<const char*>(message.constAllData()), message.dataSize())),
              "44 4E 54 45 00 08 00 01 02 20 00 00 00 00 00 00");
    EXPECT_EQ(message.constDantePayload(), message.constAllData() + 12);
}

TEST_F(Dante6496Test, InvalidMessagesAreLoggedAndChangeNothing)
{
    card->setReceiveOnly(false);
    rig.logger->entries.clear();
    const struct
    {
        // Each case is a flagged type-80 report for socket 5 spoiled in one way: length 7 instead
        // of 8, a wrong fourth letter, 11 bytes where the header alone needs 12, or nothing at
        // all. The reason is logged first, then the bytes received.
        std::string bytes;
        Strings errors;
    } cases[] = {
        {danteBytes(33, 5, 80 | Flag, {0, 0x80, 2, 0}, 2, 7),
         {"Invalid Dante message length 7",
          "Invalid Dante message: 44, 4e, 54, 45, 00, 07, 00, 01, 02, 21, 05, d0, 00, 80, 02, 00, "}},
        {"DNTX" + danteBytes(33, 5, 80 | Flag, {0, 0x80, 2, 0}).substr(4),
         {"Invalid Dante header.",
          "Invalid Dante message: 44, 4e, 54, 58, 00, 08, 00, 01, 02, 21, 05, d0, 00, 80, 02, 00, "}},
        {"DNTE" + exoBytes({0, 4, 0, 1, 2, 33, 5}),
         {"Invalid Dante message size 11", "Invalid Dante message: 44, 4e, 54, 45, 00, 04, 00, 01, 02, 21, 05, "}},
        {"", {"Invalid Dante message size 0", "Invalid Dante message: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(hex(c.bytes));
        card->process(danteFrame(c.bytes));
        EXPECT_EQ(rig.logger->texts(LogLevel::Error), c.errors);
        // No warning, because the card consumes a type-65 frame even when its content is unusable.
        EXPECT_THAT(rig.logger->texts(LogLevel::Warning), IsEmpty());
        rig.logger->entries.clear();
    }
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    card->requestCardStatus();
    // Status lists the sockets in order from 0, so index 5 is socket 5. It still has its starting
    // type 47, which proves that no broken report set it to 80.
    EXPECT_EQ(listener->takeCalls()[5], "inputSocketTypeChanged 5 47");
}

TEST_F(Dante6496Test, CommandRoundSendsTheConsolesValues)
{
    card->setReceiveOnly(false);
    announce(5, 80);
    card->setSocketGainAsUword(5, 0x8000);
    card->setSocketPhantomPower(5, true);
    card->setSocketInputPad(5, false);
    round();
    // Command 32 (0x20) for socket 5 carries type 0x50 without the flag, gain 0x8000 as 00 80, and
    // 02 for phantom on and pad off. The three setters end up in one message.
    EXPECT_EQ(takeDanteSent(), Strings{"44 4E 54 45 00 08 00 01 02 20 05 50 00 80 02 00"});
    EXPECT_EQ(hex(danteBytes(33, 5, 80 | Flag, {0, 0x80, 2, 0})), "44 4E 54 45 00 08 00 01 02 21 05 D0 00 80 02 00");
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug), Contains("Dante6496::setGain() channel: 5 gain: 32768"));
    // Sending clears what was pending, so a second round without new values has nothing to send.
    round();
    EXPECT_THAT(takeDanteSent(), IsEmpty());
}

TEST_F(Dante6496Test, GainWordsAndTheCardsLimits)
{
    // 0x8000 stands for 0 dB and 256 steps make 1 dB: 0x8180 is 384 steps above, hence 1.5 dB.
    EXPECT_FLOAT_EQ(Dante6496ProtocolHandler::gainWordToDb(0x8180), 1.5f);
    // Only socket 3 gets type 2; socket 4 keeps its starting type 47, so the table can compare two
    // lower limits.
    announce(3, 2);
    const struct
    {
        int socket;
        float gain;
        // Socket 3 stops at 0x6C00, which is 0x1400 = 5120 steps or 20 dB below zero, and socket 4
        // at 0x8500, or +5 dB. Both stop at 0xBC00, or +60 dB, at the top. NaN gives the lower
        // limit.
        std::uint16_t word;
    } cases[] = {{3, -30.0f, 0x6C00},           {3, -0.5f, 0x7F80},        {3, 70.0f, 0xBC00},
                 {3, std::nanf(""), 0x6C00},     {4, -30.0f, 0x8500},       {4, std::nanf(""), 0x8500},
                 {4, -INFINITY, 0x8500},        {4, INFINITY, 0xBC00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gain);
        card->setSocketGain(c.socket, c.gain);
        EXPECT_EQ(card->getGain(c.socket), c.word);
    }
    // The word itself is not limited.
    card->setSocketGainAsUword(4, 0x0100);
    EXPECT_EQ(card->getGain(4), 0x0100);
    round();
    // Many gains were set but each socket sends one message with its latest word. Socket 3 ends on
    // the NaN case, 0x6C00, and socket 4 on the unlimited 0x0100, with type 0x2F = 47.
    EXPECT_EQ(takeDanteSent(), (Strings{"44 4E 54 45 00 08 00 01 02 20 03 02 00 6C 00 00",
                                        "44 4E 54 45 00 08 00 01 02 20 04 2F 00 01 00 00"}));
    // Sockets run from 0 to 63, so 64 is ignored: its gain reads 0 and no frame follows.
    card->setSocketGainAsUword(64, 0x9000);
    EXPECT_EQ(card->getGain(64), 0);
    round();
    EXPECT_THAT(takeDanteSent(), IsEmpty());
}

TEST_F(Dante6496Test, FullControlAnnouncedTypeIsStoredWithoutReportingValues)
{
    card->setReceiveOnly(false);
    rig.logger->entries.clear();
    // The socket goes from type 47 to 80. The listener hears of the type alone, though gain,
    // phantom and pad are stored, as the getters show.
    card->process(preampReport(5, 80, true, 0x8500, true, true));
    EXPECT_EQ(listener->takeCalls(), Strings{"inputSocketTypeChanged 5 80"});
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug),
              (Strings{"Mic pre message received. Channel: 5 Gain: 34048 Phantom: true Pad: true",
                       "Informing socket type for channel: 5 type: 80"}));
    EXPECT_EQ(card->getGain(5), 0x8500);
    EXPECT_TRUE(card->getPhantomPower(5));
    EXPECT_TRUE(card->getInputPad(5));

    // A host not conformed to the socket follows the card's values, silently.
    card->process(preampReport(5, 80, true, 0x8600, false, true));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    EXPECT_EQ(card->getGain(5), 0x8600);
    // An explicit request delivers the stored values: 0x8600 is 34304, or 6 dB, and phantom is off
    // since the second report.
    card->requestSocketParameters(5);
    EXPECT_EQ(listener->takeCalls(), (Strings{"socketGainAsUWordChanged 5 34304", "socketGainChanged 5 6",
                                    "socketInputPadChanged 5 true", "socketPhantomPowerChanged 5 false"}));
}

TEST_F(Dante6496Test, FullControlConformedSocketGetsTheConsolesValuesBack)
{
    card->setReceiveOnly(false);
    announce(5, 80);
    // From here the listener counts as conformed to socket 5 at type 80, which makes the console's
    // values win over a flagged report.
    listener->conformedSockets = {{5, 80}};
    card->setSocketGainAsUword(5, 0x9000);
    round();
    // The round and this call get 0x9000 out of the way, so the frame checked further down can
    // only come from the report's answer.
    takeDanteSent();

    // The flagged report brings 0x8000 and phantom on. Neither is taken: the socket is queued
    // again and the next round returns 0x9000 with phantom off.
    card->process(preampReport(5, 80, true, 0x8000, true, false));
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug), Contains("Returning preamp message for channel: 5"));
    EXPECT_EQ(card->getGain(5), 0x9000);
    round();
    EXPECT_EQ(takeDanteSent(), Strings{"44 4E 54 45 00 08 00 01 02 20 05 50 00 90 00 00"});

    // Without the flag, the conformed socket takes and reports the card's values.
    card->process(preampReport(5, 80, false, 0x9100, false, false));
    // 0x9100 is 37120, or 17 dB. Phantom and pad match what is stored, so they are not reported.
    EXPECT_EQ(listener->takeCalls(), (Strings{"socketGainAsUWordChanged 5 37120", "socketGainChanged 5 17"}));
    // ...unless its own values are waiting to be sent.
    card->setSocketInputPad(5, true);
    card->process(preampReport(5, 80, false, 0x9200, false, false));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

TEST_F(Dante6496Test, UnsupportedTypesAreKeptAsNoControls)
{
    card->setReceiveOnly(false);
    announce(5, 80);
    // Type 50 is stored and reported as 47, in place of 80.
    card->process(preampReport(5, 50, true, 0x8000, false, false));
    EXPECT_EQ(listener->takeCalls(), Strings{"inputSocketTypeChanged 5 47"});
    rig.logger->entries.clear();
    // With the socket already at 47, further type-50 reports cause no call, log entry or frame,
    // flagged or not.
    card->process(preampReport(5, 50, true, 0x9000, true, false));
    card->process(preampReport(5, 50, false, 0x9000, true, false));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    EXPECT_THAT(rig.logger->entries, IsEmpty());
    round();
    EXPECT_THAT(takeDanteSent(), IsEmpty());
}

TEST_F(Dante6496Test, ReceiveOnlyTakesTheCardsValues)
{
    // Without this entry the recording listener would not count type 4 as supported.
    listener->supportedTypes.insert(4);
    card->setAlwaysReportSocketData(true);
    // The first payload byte, 1, is the sample-rate-converter bypass for this digital type. Here
    // the value is reported before the type.
    card->process(danteFrame(danteBytes(33, 9, 4 | Flag, {1, 0, 0, 0})));
    EXPECT_EQ(listener->takeCalls(), (Strings{"socketSRCBypassChanged 9 true", "inputSocketTypeChanged 9 4"}));
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug),
                Contains("Digital input message received. Channel: 9 SRC Bypass: true"));

    // A type change drops the console's pending values.
    card->setSocketGainAsUword(6, 0x9000);
    // Socket 6 changes from 47 to 2, and with that the 0x9000 set just before is never sent.
    card->process(preampReport(6, 2, true, 0x8000, false, false));
    listener->takeCalls();
    round();
    EXPECT_THAT(takeDanteSent(), IsEmpty());

    // Later reports count only for a socket the host is conformed to.
    card->process(preampReport(6, 2, false, 0x8100, false, false));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    listener->conformedSockets = {{6, 2}};
    // The gain 0x8100 is reported as new although it came once before, because the earlier report
    // was not stored. Unlike under full control, a flagged report is taken here and not answered
    // with the console's values.
    card->process(preampReport(6, 2, true, 0x8100, true, false));
    EXPECT_EQ(listener->takeCalls(), (Strings{"socketGainAsUWordChanged 6 33024", "socketGainChanged 6 1",
                                    "socketPhantomPowerChanged 6 true"}));
}

TEST_F(Dante6496Test, OtherReportsAndSocketsBeyondTheLast)
{
    // 64 is the first number past the last socket; neither report reaches the listener or logs an
    // error.
    card->process(preampReport(64, 80, true, 0x8000, false, false));
    card->process(preampReport(200, 80, true, 0x8000, false, false));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());

    // Four reports that differ in one respect from a good one: protocol version 3, a payload of 6
    // bytes instead of 4, command 32, which the card normally gets from the host, and command 40.
    // The first three log an error each, in this order; the last passes without error or warning.
    card->process(danteFrame(danteBytes(33, 5, 80 | Flag, {0, 0x80, 2, 0}, 3)));
    card->process(danteFrame(danteBytes(33, 5, 80 | Flag, {0, 0x80, 2, 0, 0, 0})));
    card->process(danteFrame(danteBytes(32, 5, 80, {0, 0x80, 2, 0})));
    card->process(danteFrame(danteBytes(40, 5, 80, {0, 0x80, 2, 0})));
    EXPECT_EQ(listener->takeCalls(), Strings{"invalidProtocolVersionDetected 3"});
    EXPECT_EQ(rig.logger->texts(LogLevel::Error), (Strings{"Invalid channel protocol version: 3",
                                                           "Invalid mic pre message received", "Set Input Socket Rx'd"}));
    EXPECT_THAT(rig.logger->texts(LogLevel::Warning), IsEmpty());
}

TEST_F(Dante6496Test, SpidVersionAndCardStatus)
{
    card->requestCardStatus();
    Strings calls = listener->takeCalls();
    // One call for each of the 64 sockets, then one for the version.
    ASSERT_EQ(calls.size(), 65u);
    EXPECT_EQ(calls.front(), "inputSocketTypeChanged 0 47");
    EXPECT_EQ(calls[63], "inputSocketTypeChanged 63 47");
    EXPECT_EQ(calls.back(), "spidVersionChanged No Version");

    card->process(danteFrame(danteBytes(37, 0, 0, {4, 2, 0, 0})));
    card->process(danteFrame(danteBytes(37, 0, 0, {4, 2, 0, 0})));
    // Payload bytes 4 and 2 read as V4.2 and are reported again when repeated. With two bytes
    // instead of four the message is refused, and the version stored before remains, as the later
    // status shows.
    card->process(danteFrame(danteBytes(37, 0, 0, {4, 2})));
    EXPECT_EQ(listener->takeCalls(), (Strings{"spidVersionChanged UF V4.2", "spidVersionChanged UF V4.2"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Error), Strings{"Invalid version message received"});
    card->requestCardStatus();
    EXPECT_EQ(listener->takeCalls().back(), "spidVersionChanged UF V4.2");
}

TEST_F(Dante6496Test, RoundsSendEightSocketsAtMostEvery21Milliseconds)
{
    for (int socket = 0; socket < 64; ++socket)
        card->setSocketGainAsUword(socket, 0x8000);
    // The first pump after construction always runs a round.
    card->processEvents();
    // 64 waiting sockets at eight a round take eight rounds. Each pass checks the frames of the
    // pump before it, shows that 20 ms is too early, then adds the last millisecond and pumps
    // again. The loop variable hides the fixture's round(), so the clock is moved by hand.
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const Strings sent = takeDanteSent();
        ASSERT_EQ(sent.size(), 8u);
        char socket[4];
        std::snprintf(socket, sizeof socket, "%02X", round * 8);
        // A byte takes three characters in the hex text, so the socket, byte 10 of the message,
        // starts at 30. In round 3 it is 24, written 18.
        EXPECT_EQ(sent.front().substr(30, 2), socket);
        rig.clock.advance(milliseconds(20));
        card->processEvents();
        EXPECT_THAT(rig.queue->pushed, IsEmpty());
        rig.clock.advance(milliseconds(1));
        card->processEvents();
    }
    EXPECT_THAT(takeDanteSent(), IsEmpty());
}

TEST_F(Dante6496Test, TypeSixtyFiveIsAlwaysHandledAndAutoSrcGoesToItsHandler)
{
    // Not a Dante message, yet no warning follows; type 66 below does get one.
    card->process(danteFrame("junk"));
    EXPECT_THAT(rig.logger->texts(LogLevel::Warning), IsEmpty());
    card->process(exoFrame(66, 0, {1}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning), Strings{"Unable to handle received message with type: 66 Card type: 31"});
    // 0x13 has bits 0 and 1 set and 1 in the upper half: auto SRC on, error, direction 1.
    card->process(exoFrame(45, 0, {0x13}));
    EXPECT_EQ(listener->takeCalls(), (Strings{"cardSrcErrorChanged true", "cardSrcDirectionChanged 1"}));
}

TEST_F(Dante6496Test, ReceiveOnlySwitchIsLogged)
{
    card->setReceiveOnly(false);
    card->setReceiveOnly(true);
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug),
              (Strings{"Dante6496::setReceiveOnly() false", "Dante6496::setReceiveOnly() true"}));
}
