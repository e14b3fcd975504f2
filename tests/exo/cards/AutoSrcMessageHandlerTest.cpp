/*
 * Checks how a type-45 status byte becomes listener calls, log entries and outgoing frames. In the
 * bytes used here, bit 0 says auto SRC is on, bit 1 is the error and the upper half is the
 * direction. The first four tests call a free-standing handler and pass the card as its context,
 * so the effects land in the rig and the listener, where they are read back. The last test goes
 * through the card's own dispatch, which adds the installed handler and the base's fallback.
 */
#include "exo/cards/AutoSrcMessageHandler.h"

#include "exo/cards/ExoCardBase.h"
#include "exo/cards/IExoCard.h"
#include "tests/exo/cards/ExoCardRig.h"
#include "tests/support/RecordingAutoSrcCardListener.h"

#include <gtest/gtest.h>

using namespace Quorvel::EXO;

namespace {

// A card of one port with the auto-SRC handler installed, as the Dante 64x96 and AVB
// cards have it; it knows no messages of its own.
class AutoSrcCard : public ExoCardBase<IExoCard, IExoAutoSrcCardListener, 1>
{
public:
    AutoSrcCard(ExoCardRig& rig, std::shared_ptr<IExoAutoSrcCardListener> listener)
        : ExoCardBase(ExoCardType::Dante6496, 1, "", rig.settings, std::move(listener), rig.queue, rig.slotLogger,
                      ExoCardRig::Slot, {std::make_shared<AutoSrcMessageHandler<IExoAutoSrcCardListener>>()})
    {
    }

protected:
    // Returning false sends whatever the handler declines on to the base's "Unable to handle"
    // warning.
    bool processCardMessage(const ExoMessage&) override { return false; }
};

class AutoSrcMessageHandlerTest : public ::testing::Test
{
protected:
    ExoCardRig rig;
    std::shared_ptr<RecordingAutoSrcCardListener<>> listener = std::make_shared<RecordingAutoSrcCardListener<>>();
    // Built from the rig and the listener, so it must stay declared after both.
    AutoSrcCard card{rig, listener};
    AutoSrcMessageHandler<IExoAutoSrcCardListener> handler;
};

} // namespace

TEST_F(AutoSrcMessageHandlerTest, StatusWithAutoSrcOnIsReportedQuietly)
{
    // 0x21 has bit 0 set and bit 1 clear, with 2 in the upper half: no error, direction 2, nothing
    // to correct.
    EXPECT_TRUE(handler.handle(exoFrame(45, 0, {0x21}), &card));
    EXPECT_TRUE(rig.logger->entries.empty());
    EXPECT_TRUE(rig.queue->pushed.empty());
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"cardSrcErrorChanged false", "cardSrcDirectionChanged 2"}));
}

TEST_F(AutoSrcMessageHandlerTest, AutoSrcOffIsForcedOnOrWarnedAboutBySetting)
{
    rig.settings->forceAutoSrc = true;
    // 0x02 has bit 0 clear and bit 1 set, so auto SRC is off while an error is reported.
    EXPECT_TRUE(handler.handle(exoFrame(45, 0, {0x02}), &card));
    EXPECT_EQ(rig.logger->texts(LogLevel::Info), std::vector<std::string>{"Forcing Auto SRC to enabled."});
    // Length 4 counts the bytes after it, 2D is type 45, 01 switches auto SRC on, and the last
    // byte is the sum 04+2D+00+01 = 32.
    EXPECT_EQ(rig.takePushed(), std::vector<std::string>{"04 2D 00 01 32"});
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"cardSrcErrorChanged true", "cardSrcDirectionChanged 0"}));

    rig.logger->entries.clear();
    listener->calls.clear();
    rig.settings->forceAutoSrc = false;
    EXPECT_TRUE(handler.handle(exoFrame(45, 0, {0x00}), &card));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning), std::vector<std::string>{"EXO should have Auto SRC enabled."});
    EXPECT_TRUE(rig.queue->pushed.empty());
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"cardSrcErrorChanged false", "cardSrcDirectionChanged 0"}));
}

TEST_F(AutoSrcMessageHandlerTest, ReportsEveryStatusChangedOrNot)
{
    handler.handle(exoFrame(45, 0, {0x11}), &card);
    handler.handle(exoFrame(45, 0, {0x11}), &card);
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"cardSrcErrorChanged false", "cardSrcDirectionChanged 1",
                                                         "cardSrcErrorChanged false", "cardSrcDirectionChanged 1"}));
}

TEST_F(AutoSrcMessageHandlerTest, DoesNotConsumeWhatItCannotRead)
{
    // One obstacle at a time: another type, no payload, no context and, below, a context without a
    // listener.
    EXPECT_FALSE(handler.handle(exoFrame(44, 0, {0x21}), &card));
    EXPECT_FALSE(handler.handle(exoFrame(45, 0, {}), &card));
    EXPECT_FALSE(handler.handle(exoFrame(45, 0, {0x21}), nullptr));

    ExoCardRig other;
    AutoSrcCard withoutListener(other, nullptr);
    EXPECT_FALSE(handler.handle(exoFrame(45, 0, {0x21}), &withoutListener));
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_TRUE(rig.logger->entries.empty());
}

TEST_F(AutoSrcMessageHandlerTest, InstalledInACardItTakesStatusesAndLeavesEmptyOnesToTheBase)
{
    card.process(exoFrame(45, 0, {0x21}));
    EXPECT_EQ(listener->calls.size(), 2u);
    // The handler declines the empty status and the card has no use for it, so the base warns.
    card.process(exoFrame(45, 0, {}));
    EXPECT_EQ(rig.logger->texts(LogLevel::Warning),
              std::vector<std::string>{"Unable to handle received message with type: 45 Card type: 31"});
}
