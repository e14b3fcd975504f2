// The V2424 card and its protocol handler, with the test playing the card's SPI bridge
// and the racks behind it.
#include "exo/cards/ExoV2424Card.h"

#include "exo/cards/V2424Message.h"
#include "tests/exo/cards/ExoCardRig.h"
#include "tests/support/MemoryFirmwareFile.h"
#include "tests/support/RecordingExoSlotListener.h"
#include "tests/support/RecordingExoV2424CardListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;
using Strings = std::vector<std::string>;
using std::chrono::milliseconds;

namespace {

constexpr int K7 = 16;

// A rack message as the card's bridge writes it: command, device and data, with the
// message id.
struct SentRackMessage
{
    int command;
    int device;
    int messageId;
    std::string data; // hex
};

// Plays the bridge in both directions: takeRackMessages unpacks what the card wrote, and deliver
// hands it a rack's message in the steps announce, read and reply. The messages built here start
// with their size less one, followed by device, message id and command. The card already queues
// frames while it is constructed, so a test that looks at later frames has to drain the queue
// first.
class ExoV2424CardTest : public ::testing::Test
{
protected:
    ExoV2424CardTest()
    {
        card = std::make_shared<ExoV2424Card>(4, "2019-01-01", listener, rig.queue, rig.settings, slotListener,
                                              rig.slotLogger, ExoCardRig::Slot);
    }

    // The rack messages written to the bridge since the last call; other frames as hex.
    std::vector<SentRackMessage> takeRackMessages(Strings* others = nullptr)
    {
        std::vector<SentRackMessage> messages;
        for (const auto& bytes : rig.queue->pushed) {
            // char may be signed, in which case device 255 would read as -1; hence the casts here
            // and below.
            const auto type = static_cast<std::uint8_t>(bytes[1]);
            // A rack message is wrapped in a type 62 write whose data has 3 as its first byte, 0
            // as its third and 7 as its fourth. Other type 62 frames, such as the one the
            // constructor writes for the link, do not match and go to others.
            if (type == 62 && bytes.size() > 8 && static_cast<std::uint8_t>(bytes[3]) == 3
                && static_cast<std::uint8_t>(bytes[5]) == 0 && static_cast<std::uint8_t>(bytes[6]) == 7) {
                // Leaves out the 7 bytes in front and the checksum at the end, 8 in total.
                const std::string message = bytes.substr(7, bytes.size() - 8);
                messages.push_back({static_cast<std::uint8_t>(message[3]), static_cast<std::uint8_t>(message[1]),
                                    static_cast<std::uint8_t>(message[2]), hex(message.substr(4))});
            } else if (others) {
                others->push_back(hex(bytes));
            }
        }
        // Empties the whole queue, so frames that are not rack messages are lost when others is
        // null.
        rig.queue->pushed.clear();
        return messages;
    }

    // The bridge's answer carrying one rack message: the count, the card's read request,
    // then the message behind the 4 reply bytes.
    void deliver(const std::vector<std::uint8_t>& message)
    {
        // Announces the message size less one, for example 17 for the 18 bytes of a discovery
        // reply. The pump then makes the card send its read, whose four leading bytes the reply
        // repeats. That pump also runs other tasks that are due, so it can queue further frames.
        card->process(exoFrame(63, 0, {0, 0, 8, static_cast<std::uint8_t>(message.size() - 1)}));
        card->processEvents();
        std::string data = exoBytes({2, int(message.size() - 1), 1, 8});
        data.append(message.begin(), message.end());
        card->process(ExoMessage(ExoMessageType::SpiRead, 0, data));
    }

    // The mac argument is just the last of six address bytes, enough to tell racks apart. The
    // version travels as characters: '1' and '4' become 1 * 256 + 4 = 260 in the card.
    void discoveryReply(int code = K7, int port = 0, int mac = 1, int variant = 0, char minor = '4')
    {
        deliver(byteVector({17, 255, 0, 12, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, mac, code, '1', minor, port, variant, 0, 0, 0}));
    }
    // Names the rack and the command being confirmed. The message id has to be the one the card
    // gave that message, so callers take it from takeRackMessages.
    void confirm(int id, int command, int messageId)
    {
        deliver(byteVector({5, 255, messageId, 14, id, command}));
    }
    // A sign of life from the rack: it keeps the rack from being dropped by the presence sweep and
    // brings back one that was dropped.
    void deviceStatus(int id)
    {
        deliver(byteVector({12, 255, 0, 17, id, 0, 0, 0, 0, 0, 0, 0, 0}));
    }

    // Discovers a rack and confirms its id; returns the id given.
    int connectRack(int mac = 1)
    {
        discoveryReply(K7, 0, mac);
        const auto sent = takeRackMessages();
        const auto assign = std::find_if(sent.begin(), sent.end(), [](const auto& m) { return m.command == 3; });
        EXPECT_NE(assign, sent.end());
        // Each byte takes three characters in the hex text, so position 18 is where the seventh
        // byte starts, the id behind the six address bytes. EXPECT_NE does not leave the function,
        // so a missing message has to be turned into -1 here instead of being dereferenced.
        const int id = assign == sent.end() ? -1 : std::stoi(assign->data.substr(18, 2), nullptr, 16);
        confirm(id, 3, assign == sent.end() ? 0 : assign->messageId);
        takeRackMessages();
        return id;
    }

    void pumpAfter(milliseconds step)
    {
        rig.clock.advance(step);
        card->processEvents();
    }

    ExoCardRig rig;
    std::shared_ptr<RecordingExoV2424CardListener> listener = std::make_shared<RecordingExoV2424CardListener>();
    std::shared_ptr<RecordingExoSlotListener> slotListener = std::make_shared<RecordingExoSlotListener>();
    std::shared_ptr<ExoV2424Card> card;
};

} // namespace

// The slot's listener keeps the card it took, as the port scanner does; the card must not
// keep the listener in turn, or neither would ever be freed.
TEST_F(ExoV2424CardTest, ASlotListenerThatKeepsTheCardIsFreedWithItsOwners)
{
    // After card.reset() the listener is the card's last owner, so the reset of the listener has
    // to free both. The weak pointer watches this without keeping anything alive.
    slotListener->lastCard = card;
    const std::weak_ptr<RecordingExoSlotListener> watched = slotListener;
    card.reset();
    slotListener.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(ExoV2424CardTest, ConstructionResetsTheLinkAndEveryRack)
{
    // Nothing has been pumped yet, so these frames come from the constructor itself.
    Strings others;
    const auto messages = takeRackMessages(&others);
    EXPECT_EQ(others, Strings{"07 3E 00 01 06 01 01 4E"});
    ASSERT_EQ(messages.size(), 4u);
    // The resets go to all four ids although no rack has been discovered, with message ids
    // counting up from 0.
    for (int id = 0; id < 4; ++id) {
        EXPECT_EQ(messages[id].command, 1);
        EXPECT_EQ(messages[id].device, id);
        EXPECT_EQ(messages[id].messageId, id);
        EXPECT_EQ(messages[id].data, "00");
    }
    EXPECT_EQ(card->type(), ExoCardType::V2424);
}

TEST_F(ExoV2424CardTest, FirstPumpRunsEveryTaskInOrder)
{
    takeRackMessages();
    card->processEvents();
    Strings others;
    const auto messages = takeRackMessages(&others);
    EXPECT_EQ(others, Strings{"07 3F 00 00 00 08 00 4E"});
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].command, 8);
    EXPECT_EQ(messages[0].device, 255);
    EXPECT_EQ(messages[1].command, 2);
    EXPECT_EQ(messages[1].data, "44 69 73 63 6F 76 65 72 79 56 32 00");
    EXPECT_EQ(rig.queue->pushed.size(), 0u);
    // The count read comes first: it is the first frame pushed.
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug), Contains("Requesting device status for all V2424 racks."));

    // Nothing is due 100 ms later; the availability check is at 101 ms.
    pumpAfter(milliseconds(100));
    EXPECT_THAT(rig.queue->pushed, IsEmpty());
    pumpAfter(milliseconds(1));
    EXPECT_EQ(hex(rig.queue->pushed.at(0)), "07 3F 00 00 00 08 00 4E");
}

TEST_F(ExoV2424CardTest, BridgeRepliesOfEverySize)
{
    card->processEvents();
    rig.queue->pushed.clear();
    // The announced number is one less than the message size. 22 is still accepted and leads to a
    // read of 23 bytes; 23 is dropped, and the next pump sends no read.
    card->process(exoFrame(63, 0, {0, 0, 8, 23}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Error), Strings{"Available V2424 message ignored. Invalid length (23 bytes)."});
    card->processEvents();
    EXPECT_THAT(rig.queue->pushed, IsEmpty());

    card->process(exoFrame(63, 0, {0, 0, 8, 22}));
    card->processEvents();
    ASSERT_EQ(rig.queue->pushed.size(), 1u);
    // 0x1E means 30 bytes after the length: type, device, the 4 request bytes, 23 more and the
    // checksum. SPI shifts one byte out for each byte it takes in, so the read has to send as many
    // bytes as it expects back.
    EXPECT_EQ(hex(rig.queue->pushed[0]).substr(0, 20), "1E 3F 00 02 16 01 08");
    rig.queue->pushed.clear();

    rig.logger->entries.clear();
    card->process(exoFrame(63, 0, {0, 0, 8}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Error), Strings{"V2424 message rejected. Length (3 bytes) is too short."});
    // These two answers differ in their fifth byte alone, yet just one of them makes the card
    // queue a write to the bridge.
    card->process(exoFrame(63, 0, {0, 0, 8, 0, 0x04, 0, 0}));
    card->process(exoFrame(63, 0, {0, 0, 8, 0, 0x08, 0, 0}));
    EXPECT_EQ(rig.queue->pushed.size(), 1u);
    EXPECT_EQ(hex(rig.queue->pushed[0]), hex(exoFrame(62, 0, {1, 3, 2, 1}).serialize()));

    // The read of 23 bytes is answered with 6 message bytes: logged, still handled.
    rig.logger->entries.clear();
    // The six bytes form a complete confirmation of command 1, with 5 as its own length byte, so
    // it can be used although the read was longer.
    card->process(ExoMessage(ExoMessageType::SpiRead, 0, exoBytes({2, 22, 1, 8, 5, 255, 0, 14, 0, 1})));
    EXPECT_EQ(rig.logger->texts(LogLevel::Error),
              Strings{"Size of message read (6 bytes) is different from requested data (23 bytes)."});
    EXPECT_THAT(rig.logger->texts(LogLevel::Warning), IsEmpty());

    deliver(byteVector({4, 255, 0, 40, 1}));
    EXPECT_THAT(rig.logger->texts(LogLevel::Error), Contains("V2424 message not handled. Command ID = 40."));
    // A confirmation has to carry 5 in its length byte; the extra zero makes it 6.
    deliver(byteVector({6, 255, 0, 14, 1, 3, 0}));
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug), Contains("V2424 confirmation message rejected. Invalid length = 6."));
}

TEST_F(ExoV2424CardTest, AnUnansweredReadIsGivenUpAfter501Milliseconds)
{
    card->processEvents();
    card->process(exoFrame(63, 0, {0, 0, 8, 5}));
    card->processEvents();
    rig.queue->pushed.clear();
    // The wait is checked when a frame comes in, with no pump in between. It has to exceed 500 ms,
    // so 500 is not enough yet.
    rig.clock.advance(milliseconds(500));
    card->process(exoFrame(51, 0, {1}));
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug),
                Not(Contains("Timed out waiting for a reply to a read request (V2424 rack).")));
    rig.clock.advance(milliseconds(1));
    card->process(exoFrame(70, 0, {}));
    EXPECT_THAT(rig.logger->texts(LogLevel::Debug),
                Contains("Timed out waiting for a reply to a read request (V2424 rack)."));
    // Every frame counts as handled.
    EXPECT_THAT(rig.logger->texts(LogLevel::Warning), IsEmpty());
}

TEST_F(ExoV2424CardTest, DiscoveryAssignsAnIdAndConnectsTheRack)
{
    card->processEvents();
    takeRackMessages();
    discoveryReply(K7, 0, 9, 17);
    const auto sent = takeRackMessages();
    // The rack has no id yet, so the assignment goes to device 255 and repeats the six address
    // bytes of the reply; the new id follows them. The second message is already addressed to that
    // id.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].command, 3);
    EXPECT_EQ(sent[0].device, 255);
    EXPECT_EQ(sent[0].data, "A0 B0 C0 D0 E0 09 00");
    EXPECT_EQ(sent[1].command, 38);
    EXPECT_EQ(sent[1].device, 0);
    EXPECT_EQ(sent[1].data, "01");
    EXPECT_THAT(rig.logger->texts(LogLevel::Info), Contains("Set rack type 2 to rack with id 0"));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());

    // The rack is reported as connected once it confirms command 3, not when the id is sent. The
    // repeated confirmation reports nothing more.
    confirm(0, 3, sent[0].messageId);
    confirm(0, 3, sent[0].messageId);
    EXPECT_EQ(listener->takeCalls(), Strings{"rackConnected 0 0"});
    EXPECT_EQ(card->getRackFirmwareVersion(0), 260u);
    EXPECT_EQ(card->getRackFirmwareVersion(1), 0u);

    // The request is remembered rather than answered on the spot. The first report uses it up, so
    // the second type 63 frame below brings no further call.
    card->requestCardStatus();
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    // The common messages stay with the card base; the next frame for the card reports.
    card->process(exoFrame(51, 0, {1}));
    EXPECT_EQ(listener->takeCalls(), Strings{"clockLockedToFrameChanged 0 true"});
    card->process(exoFrame(63, 0, {0, 0, 8, 0}));
    EXPECT_EQ(listener->takeCalls(), Strings{"rackConnected 0 0"});
    card->process(exoFrame(63, 0, {0, 0, 8, 0}));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

TEST_F(ExoV2424CardTest, StatusRequestWithoutRacksReportsNothing)
{
    card->requestCardStatus();
    card->process(exoFrame(63, 0, {0, 0, 8, 0}));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

TEST_F(ExoV2424CardTest, LostRacksAreDisconnectedAndComeBackWithTheirId)
{
    card->processEvents();
    const int id = connectRack();
    listener->takeCalls();
    // Dropping a rack takes two sweeps: the first clears the mark left by connecting, and the
    // second finds it still cleared.
    pumpAfter(milliseconds(2001));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    pumpAfter(milliseconds(2001));
    EXPECT_EQ(listener->takeCalls(), Strings{"rackDisconnected 0"});

    rig.logger->entries.clear();
    // One status message is enough to bring the rack back; it needs no new discovery and keeps its
    // id.
    deviceStatus(id);
    EXPECT_EQ(listener->takeCalls(), Strings{"rackConnected 0 0"});
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug),
              (Strings{"V2424 rack 0 was lost but has been added back.", "Confirm V2424 rack presence: rack 0."}));
    // Confirmed each period, it stays.
    pumpAfter(milliseconds(2001));
    deviceStatus(id);
    pumpAfter(milliseconds(2001));
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
}

TEST_F(ExoV2424CardTest, MicPreSettingsGoOutOnceACardIsCompleteAndInitializeTheRack)
{
    card->processEvents();
    connectRack();
    listener->takeCalls();
    // Sockets are grouped in cards of eight, and a card's settings are held back until gain,
    // phantom power and pad are known for all eight. Pads are set for sockets 0 to 7 here, so card
    // 0 is complete while card 1 still lacks them.
    for (int socket = 0; socket < 16; ++socket) {
        card->setSocketGain(socket, socket == 3 ? 5.0f : 30.0f);
        card->setSocketPhantomPower(socket, socket == 0);
        if (socket < 8)
            card->setSocketInputPad(socket, false);
    }
    pumpAfter(milliseconds(201));
    Strings others;
    auto sent = takeRackMessages(&others);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 9);
    EXPECT_EQ(sent[0].data, "00 16 16 00 16 16 48 16 01 16 16");
    // The count read of the same pump, then one digital gain per socket.
    ASSERT_EQ(others.size(), 9u);
    EXPECT_EQ(others[0], "07 3F 00 00 00 08 00 4E");
    // Index 4 is socket 3, behind the count read and sockets 0 to 2. Type 0x40 is 64, with the
    // socket in the device byte.
    EXPECT_EQ(others[4], "04 40 03 86 CD");

    // Card 1 completes; its settings follow at the next round.
    for (int socket = 8; socket < 16; ++socket)
        card->setSocketInputPad(socket, true);
    pumpAfter(milliseconds(201));
    const auto second = takeRackMessages(&others);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].data.substr(0, 2), "01");

    // The rack counts as initialized when both of its cards are confirmed. The first confirmation
    // therefore reports nothing, and repeating the last one does not report again.
    confirm(0, 9, sent[0].messageId);
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    confirm(0, 9, second[0].messageId);
    confirm(0, 9, second[0].messageId);
    EXPECT_EQ(listener->takeCalls(), Strings{"rackInitialized 0"});

    // Unchanged settings are not sent again; a changed gain sends its card and digital gain.
    pumpAfter(milliseconds(201));
    EXPECT_THAT(takeRackMessages(), IsEmpty());
    // Socket 9 belongs to card 1. The change resends the settings of that whole card, but the
    // digital gain of this socket alone, which leaves two other frames: the count read and that
    // gain.
    card->setSocketGain(9, 31.0f);
    pumpAfter(milliseconds(201));
    others.clear();
    EXPECT_EQ(takeRackMessages(&others).size(), 1u);
    EXPECT_EQ(others.back(), hex(exoFrame(64, 9, {0}).serialize()));
    EXPECT_EQ(others.size(), 2u);
}

TEST_F(ExoV2424CardTest, DisplaysAndRedundancy)
{
    card->processEvents();
    connectRack();
    // The 16 characters are two halves of eight, the channel's first and the socket's second,
    // followed by the two colours in the same order. "Kick drum" is cut to eight characters and
    // stands behind eight spaces; "Mon" is filled up with spaces.
    card->setSocketLCD(3, true, "Kick drum", V2424LCDColour(2));
    card->setChannelLCD(3, false, "Mon", V2424LCDColour(5));
    // Socket 40 here and rack 7 below belong to no connected rack and send nothing, so five calls
    // leave three messages.
    card->setSocketLCD(40, true, "None", V2424LCDColour(2));
    card->setLCDBrightness(0, 100);
    card->setLCDContrast(7, 1);
    const auto sent = takeRackMessages();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].command, 27);
    EXPECT_EQ(sent[0].data, "01 03 20 20 20 20 20 20 20 20 4B 69 63 6B 20 64 72 75 00 02");
    EXPECT_EQ(sent[1].data, "00 03 4D 6F 6E 20 20 20 20 20 20 20 20 20 20 20 20 20 05 00");
    EXPECT_EQ(sent[2].command, 28);
    // 0x64 is the brightness of 100. The contrast shares the message and goes along although just
    // the brightness was set.
    EXPECT_EQ(sent[2].data, "64 40");

    card->enableRedundancy(true);
    EXPECT_THAT(rig.queue->pushed, IsEmpty());
    // Switching redundancy off writes to the bridge and resets four racks, though just rack 0 is
    // connected. resetRack below reaches an unconnected rack in the same way.
    card->enableRedundancy(false);
    Strings others;
    const auto resets = takeRackMessages(&others);
    EXPECT_EQ(others, Strings{hex(exoFrame(62, 0, {1, 3, 2, 2}).serialize())});
    ASSERT_EQ(resets.size(), 4u);
    EXPECT_EQ(resets[3].device, 3);
    card->resetRack(2);
    EXPECT_EQ(takeRackMessages().at(0).device, 2);
}

class ExoV2424RackUpdateTest : public ExoV2424CardTest
{
protected:
    // The image enters the settings after the card was constructed, and the card still finds it
    // when a rack connects. The pump and the drain get the frames of construction and of the first
    // round out of the way.
    void SetUp() override
    {
        image = std::make_shared<MemoryFirmwareFile>(std::string(100, '\x5A'), 261);
        rig.settings->rackImages[V2424RackType::K7Stage] = image;
        card->processEvents();
        takeRackMessages();
    }

    std::shared_ptr<MemoryFirmwareFile> image;
};

TEST_F(ExoV2424RackUpdateTest, NoUpdateWithoutAReasonOrWithoutPermission)
{
    connectRack();
    // Rack type 2, rack 0, the rack's version 260 and the image's version 261. Without permission
    // for automatic updates the card reports the newer image and starts nothing.
    EXPECT_EQ(slotListener->calls, Strings{"updatingRequired 2 0 260 261"});
    EXPECT_EQ(listener->takeCalls(), Strings{"rackConnected 0 0"});

    // Up to date, or no image, or an empty one: nothing at all.
    for (auto change : {0, 1, 2}) {
        SCOPED_TRACE(change);
        // A new card starts each round without known racks. The changes to image and settings
        // build up from round to round: the second clears the images, and the third puts in one of
        // zero bytes with automatic updates allowed.
        card = std::make_shared<ExoV2424Card>(4, "2019-01-01", listener, rig.queue, rig.settings, slotListener,
                                              rig.slotLogger, ExoCardRig::Slot);
        card->processEvents();
        takeRackMessages();
        slotListener->calls.clear();
        if (change == 0)
            image->imageVersion = 260;
        if (change == 1)
            rig.settings->rackImages.clear();
        if (change == 2) {
            rig.settings->automaticRackUpdate = true;
            rig.settings->rackImages[V2424RackType::K7Stage] = std::make_shared<MemoryFirmwareFile>("", 1);
        }
        connectRack(10 + change);
        EXPECT_THAT(slotListener->calls, IsEmpty());
    }
}

TEST_F(ExoV2424RackUpdateTest, AnImageIsSentInPacketsAndTheRackLeaves)
{
    rig.settings->automaticRackUpdate = true;
    connectRack();
    EXPECT_EQ(listener->takeCalls(), Strings{"rackConnected 0 0"});
    pumpAfter(milliseconds(21));
    auto sent = takeRackMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].command, 5);
    // The rack has to confirm command 5 before updatingStarted is reported and the first data
    // packets go out.
    confirm(0, 5, sent[0].messageId);
    EXPECT_EQ(slotListener->calls, Strings{"updatingStarted 2 0"});

    pumpAfter(milliseconds(21));
    sent = takeRackMessages();
    // This pump sends six packets of 16 bytes. The four bytes after the leading 00 are 0x02080000
    // plus the image bytes sent by the end of the packet: 0x10 for the first and 0x60 = 96 for the
    // sixth. The next pump sends the remaining 4 bytes, filled up with 12 zeros, under 0x64 = 100.
    ASSERT_EQ(sent.size(), 6u);
    EXPECT_EQ(sent[0].data.substr(0, 14), "00 02 08 00 10");
    EXPECT_EQ(sent[5].data.substr(0, 14), "00 02 08 00 60");
    EXPECT_EQ(sent[5].data.substr(15, 5), "5A 5A");
    pumpAfter(milliseconds(21));
    sent = takeRackMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, "00 02 08 00 64 5A 5A 5A 5A 00 00 00 00 00 00 00 00 00 00 00 00");
    // Progress is reported once for each of the two pumps, not for each packet. With an image of
    // 100 bytes, the bytes sent and the percentage are the same number.
    EXPECT_EQ(slotListener->calls,
              (Strings{"updatingStarted 2 0", "updatingProgress 2 0 96", "updatingProgress 2 0 100"}));

    // The first data confirmation after the image moves on to the closing packet.
    confirm(0, 6, sent[0].messageId);
    pumpAfter(milliseconds(21));
    sent = takeRackMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].data, "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    // A confirmation with another message id changes nothing. The matching one ends the update;
    // the rack is then dropped, and its version reads 0 again.
    confirm(0, 6, sent[0].messageId + 1);
    EXPECT_THAT(listener->takeCalls(), IsEmpty());
    confirm(0, 6, sent[0].messageId);
    EXPECT_EQ(slotListener->calls.back(), "updatingFinished 2 0 true");
    EXPECT_EQ(listener->takeCalls(), Strings{"rackDisconnected 0"});
    EXPECT_EQ(card->getRackFirmwareVersion(0), 0u);
}

TEST_F(ExoV2424RackUpdateTest, ARackThatNeverEntersItsUpdateIsLost)
{
    rig.settings->automaticRackUpdate = true;
    connectRack();
    listener->takeCalls();
    card->setSocketGain(0, 20.0f);
    // The first sweep clears its presence, the next three end its initialization, the
    // fifth finds it lost.
    for (int sweep = 0; sweep < 4; ++sweep)
        pumpAfter(milliseconds(2001));
    // Four sweeps, 8004 ms, have passed and the rack is still kept, while a rack without a pending
    // initialization is gone after two.
    EXPECT_THAT(slotListener->calls, IsEmpty());
    pumpAfter(milliseconds(2001));
    // The rack did not confirm command 5, so there is no updatingStarted before this; losing the
    // rack still ends the update with a failure.
    EXPECT_EQ(slotListener->calls, Strings{"updatingFinished 2 0 false"});
    EXPECT_EQ(listener->takeCalls(), Strings{"rackDisconnected 0"});
}
