// The Optocore card and its module updater, with the test answering as the module.
#include "exo/cards/ExoOptocoreCard.h"

#include "exo/cards/PilotraMessage.h"
#include "exo/cards/PilotraMessageParser.h"
#include "exo/updaters/OptocoreUpdater.h"
#include "tests/exo/cards/ExoCardRig.h"
#include "tests/exo/cards/OptocoreFrames.h"
#include "tests/support/MemoryFirmwareFile.h"
#include "tests/exo/cards/ChatServerChecks.h"
#include "tests/support/RecordingExoOptocoreCardListener.h"
#include "tests/support/RecordingExoSlotListener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Quorvel::EXO;
using ::testing::Contains;
using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

namespace {

// Wraps the data in a complete frame, with length and checksum, as the queue records it.
std::string frame(int type, int device, std::initializer_list<std::uint8_t> data)
{
    return hex(exoFrame(type, device, data).serialize());
}

// Holds one card with firmware 177, whose updater is reached through card->updater(). The test
// answers as the module, so an update advances one step per answer.
class ExoOptocoreCardTest : public ::testing::Test
{
protected:
    ExoOptocoreCardTest()
    {
        card = std::make_shared<ExoOptocoreCard>(177, "2018-07-07", listener, slotListener, rig.settings, rig.queue,
                                                 rig.slotLogger, std::make_shared<PilotraMessageParser>(rig.slotLogger),
                                                 ExoCardRig::Slot);
    }

    // Puts new images into the settings the card already holds, so the updater finds them although
    // the card was built earlier. The two fill bytes differ to keep the images apart, and the
    // version text belongs to image 0.
    void setImages(std::size_t size0, std::size_t size1, std::string text = "OC 2.1")
    {
        image0 = std::make_shared<MemoryFirmwareFile>(std::string(size0, '\x11'), 0, text);
        image1 = std::make_shared<MemoryFirmwareFile>(std::string(size1, '\x22'));
        rig.settings->optocoreImages[OptocoreUpdateType::Image0] = image0;
        rig.settings->optocoreImages[OptocoreUpdateType::Image1] = image1;
    }

    // The module's answer to an update command.
    void answer(int command, std::initializer_list<std::uint8_t> data = {}) { card->process(exoFrame(49, command, data)); }
    // The packet number follows a leading 0 with its high byte first, so packet 2 is sent as 0, 0,
    // 2.
    void acknowledge(int packet) { answer(4, {0, std::uint8_t(packet >> 8), std::uint8_t(packet)}); }

    // Update frames pushed so far as "command size"; forgets all frames.
    Strings takeUpdateFrames()
    {
        Strings frames;
        for (const auto& bytes : rig.queue->pushed) {
            // Status and version requests share the queue and are skipped here. The casts matter
            // because a plain char may be signed, which would turn large command numbers negative.
            if (static_cast<std::uint8_t>(bytes[1]) == 49)
                frames.push_back(std::to_string(static_cast<std::uint8_t>(bytes[2])) + " "
                                 + std::to_string(bytes.size() - 4));
        }
        rig.queue->pushed.clear();
        return frames;
    }

    // Chat listeners record here; it outlives the card.
    Strings chatReceived;
    ExoCardRig rig;
    std::shared_ptr<RecordingExoOptocoreCardListener> listener = std::make_shared<RecordingExoOptocoreCardListener>();
    std::shared_ptr<RecordingExoSlotListener> slotListener = std::make_shared<RecordingExoSlotListener>();
    std::shared_ptr<ExoOptocoreCard> card;
    std::shared_ptr<MemoryFirmwareFile> image0;
    std::shared_ptr<MemoryFirmwareFile> image1;
};

} // namespace

// The slot's listener keeps the card it took, as the port scanner does; the card's module
// updater must not keep the listener in turn, or neither would ever be freed.
TEST_F(ExoOptocoreCardTest, ASlotListenerThatKeepsTheCardIsFreedWithItsOwners)
{
    // This makes the listener an owner of the card. If the card or its updater owned the listener
    // as well, the two resets below would leave both alive and the weak pointer would not expire.
    slotListener->lastCard = card;
    const std::weak_ptr<RecordingExoSlotListener> watched = slotListener;
    card.reset();
    slotListener.reset();
    EXPECT_TRUE(watched.expired());
}

TEST_F(ExoOptocoreCardTest, RequestsAndChannelCounts)
{
    EXPECT_THAT(rig.queue->pushed, IsEmpty());
    card->requestOptocoreVersion();
    EXPECT_EQ(rig.takePushed(), Strings{frame(47, 0, {0})});

    // Counts are rounded up to a multiple of 8 and limited to 64: 10 becomes 16, 8 stays 8, and 65
    // would become 72 and is cut to 64.
    const struct
    {
        unsigned char count;
        std::uint8_t sent;
    } cases[] = {{10, 16}, {0, 0}, {8, 8}, {65, 64}, {200, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.count));
        card->setOptocoreInputs(1, c.count);
        EXPECT_EQ(rig.takePushed(), Strings{frame(58, 1, {c.sent, 0})});
    }
    // A frame carries inputs and outputs together, so the 64 inputs left by the last case are sent
    // along with 33 outputs rounded up to 40.
    card->setOptocoreOutputs(1, 33);
    EXPECT_EQ(rig.takePushed(), Strings{frame(58, 1, {64, 40})});
    // The valid indexes are 0 and 1, so 2 sends nothing.
    card->setOptocoreInputs(2, 8);
    card->setOptocoreOutputs(2, 8);
    EXPECT_THAT(rig.queue->pushed, IsEmpty());

    card->requestCardStatus();
    EXPECT_EQ(rig.takePushed(), (Strings{"03 26 00 29", frameOf(OptocoreMessageId::ReadId),
                                         frameOf(OptocoreMessageId::ReadSystemSetup), frame(47, 0, {0})}));
    card->requestOptocoreRead(OptocoreMessageId::ReadDeviceSignature);
    EXPECT_EQ(rig.takePushed(), Strings{frameOf(OptocoreMessageId::ReadDeviceSignature)});
    card->setOptocoreId(OptocoreId(3));
    // The last frame is a read of the id, so the new id is confirmed by the module's own answer.
    EXPECT_EQ(rig.takePushed().back(), frameOf(OptocoreMessageId::ReadId));
}

// The first call polls at once. After that more than 5000 ms must pass: at exactly 5000 nothing is
// sent, at 5001 the next request goes out.
TEST_F(ExoOptocoreCardTest, SetupIsPolledEveryFiveSeconds)
{
    card->processEvents();
    EXPECT_EQ(rig.takePushed(), Strings{frameOf(OptocoreMessageId::ReadSystemSetup)});
    rig.clock.advance(std::chrono::milliseconds(5000));
    card->processEvents();
    EXPECT_THAT(rig.queue->pushed, IsEmpty());
    rig.clock.advance(std::chrono::milliseconds(1));
    card->processEvents();
    EXPECT_EQ(rig.takePushed(), Strings{frameOf(OptocoreMessageId::ReadSystemSetup)});
}

TEST_F(ExoOptocoreCardTest, ModuleReports)
{
    setImages(10, 10, "OC 2.1");
    // The explicit length 6 keeps the two trailing null bytes in the message. They must not appear
    // in the reported version.
    card->process(ExoMessage(static_cast<ExoMessageType>(47), 0, std::string("V1.2\0\0", 6)));
    card->process(exoFrame(58, 0, {24, 32}));
    card->process(exoFrame(58, 2, {24, 32}));
    // One byte is too short for a pair of counts, and index 2 above is out of range. Neither
    // reaches the listener.
    card->process(exoFrame(58, 1, {24}));
    EXPECT_EQ(listener->calls, (Strings{"optocoreVersionChanged V1.2", "optocoreInputsChanged 0 24",
                                        "optocoreOutputsChanged 0 32"}));
    // The module reports V1.2 while the image's text is OC 2.1, so an update is called for. The
    // image's text comes first in the call.
    EXPECT_EQ(slotListener->calls, Strings{"updatingRequired 3 0 OC 2.1 V1.2"});

    listener->calls.clear();
    // Ids are one lower on the wire and valid from 1 to 24. Id 0 is sent as 255 and id 25 as 24,
    // and both are dropped.
    for (int id : {0, 1, 24, 25})
        card->process(moduleAnswer(OptocoreMessageId::ReadId, {std::uint8_t(id - 1)}));
    EXPECT_EQ(listener->calls, (Strings{"optocoreIdChanged 1", "optocoreIdChanged 24"}));

    card->process(exoFrame(59, 0, {}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              Strings{"Unable to handle received message with type: 59 Card type: 28"});
}

TEST_F(ExoOptocoreCardTest, ChatMessages)
{
    const PilotraMessage chat(PilotraHeader::ChatMessage, 0, {1, 2, 3, 4});
    EXPECT_EQ(chatHeardByTwoListeners(*card, chat, 6, chatReceived), (Strings{"first 6: " + hex(chat.serialize()), "second 6: " + hex(chat.serialize())}));
    EXPECT_THAT(rig.logger->entries, IsEmpty());

    // 8238 is 0x202E. This message passes the parser but has no handler here, so it leaves a debug
    // line as well as the warning for the frame.
    const PilotraMessage tallies(PilotraHeader::RackTallies, 0, std::int32_t(3));
    card->process(ExoMessage(ExoMessageType::Pilotra, 6, tallies.serialize()));
    EXPECT_EQ(rig.logger->texts(LogLevel::Debug),
              Strings{"Pilotra message with type id 8238 wasn't handled as no handling is implemented for it."});
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              Strings{"Unable to handle received message with type: 31 Card type: 28"});

    rig.logger->entries.clear();
    card->process(ExoMessage(ExoMessageType::Pilotra, 6, PilotraMessage(PilotraHeader::PhantomPower, 2, true).serialize()));
    // Without a level texts returns all entries, so this also shows that no debug line was written
    // for this message.
    EXPECT_EQ(rig.logger->texts(), Strings{"Unable to handle received message with type: 31 Card type: 28"});
    EXPECT_EQ(chatReceived.size(), 2u);

    // Unlike on the MADI card, the number 9 becomes the device of the frame.
    card->sendMessage(9, chat);
    EXPECT_EQ(rig.takePushed(), Strings{hex(ExoMessage(ExoMessageType::Pilotra, 9, chat.serialize()).serialize())});
}

// start refuses, without sending a frame, when an image is absent, empty or too large, and also
// while an update is running.
TEST_F(ExoOptocoreCardTest, UpdateStartNeedsTwoUsableImages)
{
    EXPECT_FALSE(card->updater()->start());
    setImages(300, 0);
    EXPECT_FALSE(card->updater()->start());
    setImages(0, 10);
    EXPECT_FALSE(card->updater()->start());
    // At 128 bytes per packet this size needs 65536 packets, one more than the two-byte packet
    // count can express.
    setImages(65535 * 128 + 1, 10);
    EXPECT_FALSE(card->updater()->start());
    EXPECT_THAT(rig.queue->pushed, IsEmpty());

    setImages(300, 10);
    EXPECT_TRUE(card->updater()->start());
    EXPECT_EQ(rig.takePushed(), Strings{frame(49, 0, {})});
    EXPECT_FALSE(card->updater()->start());
    EXPECT_THAT(rig.queue->pushed, IsEmpty());
}

// The update is a dialogue: version text, size and packets of image 0, then the same for image 1,
// then the final command. Each step waits for the module's answer to the one before.
TEST_F(ExoOptocoreCardTest, AFullUpdate)
{
    // 300 bytes make packets of 128, 128 and 44, and 129 bytes make 128 and 1. A text of 63
    // characters is the longest that leaves room for its closing null in the 64-byte field.
    setImages(300, 129, std::string(63, 'v'));
    ASSERT_TRUE(card->updater()->start());
    rig.queue->pushed.clear();
    answer(0);
    ASSERT_EQ(rig.queue->pushed.size(), 1u);
    const std::string version = rig.queue->pushed[0];
    EXPECT_EQ(version.size(), 64u + 4);
    EXPECT_EQ(version.substr(3, 63), std::string(63, 'v'));
    EXPECT_EQ(version[66], '\0');
    rig.queue->pushed.clear();

    answer(1);
    EXPECT_EQ(rig.takePushed(), Strings{frame(49, 2, {0, 3})});
    answer(2);
    acknowledge(0);
    acknowledge(1);
    // Each packet has a two-byte number before its data, so the sizes are 130, 130 and 44 + 2 =
    // 46.
    EXPECT_EQ(takeUpdateFrames(), (Strings{"4 130", "4 130", "4 46"}));
    acknowledge(2);
    // The answer to the last packet of image 0 starts image 1 directly, with its count of 2
    // packets.
    EXPECT_EQ(rig.takePushed(), Strings{frame(49, 3, {0, 2})});
    answer(3);
    acknowledge(0);
    EXPECT_EQ(takeUpdateFrames(), (Strings{"4 130", "4 3"}));
    acknowledge(1);
    // After the final command the card asks for its status again, which brings in the version the
    // module now reports.
    EXPECT_EQ(rig.takePushed(), (Strings{frame(49, 5, {}), "03 26 00 29", frameOf(OptocoreMessageId::ReadId),
                                         frameOf(OptocoreMessageId::ReadSystemSetup), frame(47, 0, {0})}));
    answer(5);
    // Progress is in whole percent and starts again for each image: 1 of 3 packets gives 33, 2 of
    // 3 gives 66, and 1 of 2 gives 50. No 100 is reported; a last 0 comes before the finish.
    EXPECT_EQ(slotListener->calls,
              (Strings{"updatingStarted 3 0", "updatingProgress 3 0 0", "updatingProgress 3 0 33",
                       "updatingProgress 3 0 66", "updatingProgress 3 0 0", "updatingProgress 3 0 50",
                       "updatingProgress 3 0 0", "updatingFinished 3 0 true"}));
}

TEST_F(ExoOptocoreCardTest, LongVersionTextsAndWrongAcknowledgements)
{
    // 64 characters fill the field and leave no room for the closing null, so no version frame is
    // sent.
    setImages(300, 10, std::string(64, 'v'));
    ASSERT_TRUE(card->updater()->start());
    rig.queue->pushed.clear();
    answer(0);
    EXPECT_THAT(rig.queue->pushed, IsEmpty());

    setImages(300, 10);
    // A new card brings an idle updater, whatever state the first attempt left behind. The parser
    // may be null because this test sends no Pilotra frames.
    card = std::make_shared<ExoOptocoreCard>(177, "x", listener, slotListener, rig.settings, rig.queue, rig.slotLogger,
                                             nullptr, ExoCardRig::Slot);
    ASSERT_TRUE(card->updater()->start());
    answer(0);
    answer(1);
    answer(2);
    // Only two data bytes: packet 0.
    answer(4, {0, 0});
    slotListener->calls.clear();
    rig.queue->pushed.clear();
    // Packet 0 was already acknowledged and packet 1 is expected, so this repeat aborts the
    // update. Progress goes back to 0 and the finish is reported as failed.
    answer(4, {0, 0});
    EXPECT_EQ(rig.logger->texts(LogLevel::Error),
              Strings{"Optocore update aborted, reason: Invalid packet number in download packet response message."});
    EXPECT_EQ(slotListener->calls, (Strings{"updatingProgress 3 0 0", "updatingFinished 3 0 false"}));
    EXPECT_THAT(rig.queue->pushed, IsEmpty());
    // Idle again: a new update may start.
    EXPECT_TRUE(card->updater()->start());
}
