/*
 * Checks that a generic card handles the common messages itself and hands a message it does not
 * know, whole, to its listener. Each test builds a card for a type code, drives it, and compares
 * the listener's recorded calls or the frames taken from the queue with the expected ones. Cards
 * of one test share the rig's queue and logger and one listener, so results add up in call order
 * across cards.
 */
#include "exo/cards/GenericExoCard.h"

#include "tests/exo/cards/ExoCardRig.h"
#include "tests/support/RecordingGenericExoCardListener.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

namespace {

class GenericExoCardTest : public ::testing::Test
{
protected:
    std::shared_ptr<GenericExoCard> card(ExoCardType code)
    {
        return std::make_shared<GenericExoCard>(code, 3, "2019-05-05", rig.settings, listener, rig.queue,
                                                rig.slotLogger, ExoCardRig::Slot);
    }

    ExoCardRig rig;
    std::shared_ptr<RecordingGenericExoCardListener> listener = std::make_shared<RecordingGenericExoCardListener>();
};

} // namespace

TEST_F(GenericExoCardTest, UnknownMessagesReachTheListenerUnchanged)
{
    auto c = card(ExoCardType::SoundGrid);
    c->process(exoFrame(40, 4, {9, 8}));
    EXPECT_EQ(listener->calls, std::vector<std::string>{"handle " + hex(exoFrame(40, 4, {9, 8}).serialize())});
    EXPECT_TRUE(rig.logger->entries.empty());
}

TEST_F(GenericExoCardTest, CommonMessagesDoNotReachHandle)
{
    auto c = card(ExoCardType::SoundGrid);
    c->process(exoFrame(33, 0, {0}));
    EXPECT_EQ(listener->calls, std::vector<std::string>{"syncSourceChanged 0 false"});
}

TEST_F(GenericExoCardTest, CardStatusBecomesACardStatusMessageWithTheCode)
{
    auto c = card(ExoCardType::SoundGrid);
    const std::uint8_t status[] = {1, 2};
    // The card's code becomes the device number of a type-38 frame: SoundGrid gives 25. Code 50
    // works the same way, and null with length 0 gives a frame without data.
    c->processCardStatus(status, 2);
    EXPECT_EQ(listener->calls, std::vector<std::string>{"handle " + hex(exoFrame(38, 25, {1, 2}).serialize())});

    auto unnamed = card(static_cast<ExoCardType>(50));
    unnamed->processCardStatus(nullptr, 0);
    EXPECT_EQ(listener->calls.back(), "handle " + hex(exoFrame(38, 50, {}).serialize()));
}

TEST_F(GenericExoCardTest, SendsPreparedAndRawMessages)
{
    auto c = card(ExoCardType::LineOut);
    IGenericExoCard& host = *c;
    const ExoMessage prepared = exoFrame(44, 1, {5, 6, 7});
    host.sendMessage(prepared);
    const std::uint8_t bytes[] = {0x10, 0x20};
    host.sendMessage(static_cast<ExoMessageType>(40), 0, bytes, 2);
    EXPECT_EQ(rig.takePushed(), (std::vector<std::string>{hex(prepared.serialize()),
                                                          hex(exoFrame(40, 0, {0x10, 0x20}).serialize())}));
}

TEST_F(GenericExoCardTest, SyncSourcesFollowTheCodeItWasCreatedWith)
{
    auto soundGrid = card(ExoCardType::SoundGrid);
    soundGrid->setSyncSource(ExoSyncSource::SyncSource_0);
    auto lineIn = card(ExoCardType::LineIn);
    lineIn->setSyncSource(ExoSyncSource::SyncSource_0);
    // The last byte is the low byte of the sum of the others: 04+21+00+FF is 124 hex, kept as 24.
    // LineIn does not take source 0 and sends FF with a warning; SoundGrid sends 00 and logs
    // nothing.
    EXPECT_EQ(rig.takePushed(), (std::vector<std::string>{"04 21 00 00 25", "04 21 00 FF 24"}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              std::vector<std::string>{"Invalid sync source option (0) set for card with type (21). Defaulting to Sync to Host."});
}
