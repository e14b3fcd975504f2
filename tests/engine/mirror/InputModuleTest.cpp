/*
 * Checks how a strip's input stage turns console settings into engine trims and source routes.
 * Trim, polarity, balance, width and the routing flags all end up as gains addressed by channel
 * and band, while sources are sent as route headers to the same channels and bands. The tests
 * build a module through the fixture, feed it console or insert messages and read the recorded
 * output, mostly by position. They also cover what the module remembers between messages: record
 * sends, an insert return, the right source and the registered meters.
 */
#include "engine/mirror/InputModule.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using EMS::InputModule;
using Kestrune::Engine::ChannelType;
using MirrorTest::header;

namespace {

// First engine channel of the strip; its second leg is C + 1. The strip's console number is the
// separate 7 passed to the constructor, which shows up in the meter keys.
constexpr quint16 C = 20;

class InputModuleTest : public ::testing::Test
{
protected:
    // Clears the sender after construction, so tests count only what their own messages cause. The
    // meter list is left alone, because the meter test examines what the constructor registers.
    // All modules of a test share one sender, so building another also wipes what earlier ones
    // sent.
    std::unique_ptr<InputModule> make(bool stereo, ChannelType type = ChannelType::Input, bool centreLeg = false)
    {
        auto module = std::make_unique<InputModule>(sender, &meters, centreLeg, stereo, C, 7, type, nullptr);
        sender->clear();
        return module;
    }

    void receive(InputModule& module, int parameter, const QVariant& value, EngineMessage::EngineHeader route = 0,
                 int band = 0)
    {
        module.receiveConsoleMessage(MirrorTest::channelMessage(ConsoleMessage::InputModule, band, parameter, value),
                                     route);
    }

    // The trims sent last, as (channel, band, gain) in order.
    struct Trim
    {
        quint16 channel;
        quint16 band;
        float gain;
    };
    // Keeps only the gain messages, in sending order, so that source routes sent in between do not
    // shift the positions.
    QList<Trim> trims() const
    {
        QList<Trim> found;
        for (const auto& sent : sender->sent) {
            if (sent.module == EngineMessage::Input && sent.parameter == EngineMessage::InputTrim)
                found << Trim{ sent.channel, sent.band, sent.floatValue() };
        }
        return found;
    }
    // A stereo strip sends its matrix as four trims, so the last four show the state after the
    // latest setting. Call it only once at least four trims have been sent.
    QList<Trim> lastMatrix() const { return trims().mid(trims().size() - 4); }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    RecordingMeterList meters;
    const EngineMessage::EngineHeader sourceA = header(100, 0, EngineMessage::IOmodule, 206);
    const EngineMessage::EngineHeader sourceB = header(101, 0, EngineMessage::IOmodule, 206);
};

TEST_F(InputModuleTest, MonoTrimWithReversedPolarityGoesToTheFirstChannelOnly)
{
    auto module = make(false);
    receive(*module, ConsoleMessage::InputTrim, 6.0f);
    receive(*module, ConsoleMessage::InputPhase, 1);

    // Each setting sends a pair of trims, band 0 and band 1, so positions 2 and 3 belong to the
    // polarity message. Its gain still contains the 6 dB set before: -1 times 1.9953.
    const auto sent = trims();
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent.at(2).channel, C);
    EXPECT_EQ(sent.at(2).band, 0);
    EXPECT_NEAR(sent.at(2).gain, -1.9953f, 1e-3);
    EXPECT_EQ(sent.at(3).channel, C);
    EXPECT_EQ(sent.at(3).band, 1);
    EXPECT_EQ(sent.at(3).gain, 0.0f);
    // Flipping an unused band must not give negative zero, which compares equal to 0.0f and would
    // pass the check above.
    EXPECT_FALSE(std::signbit(sent.at(3).gain));
    for (const auto& message : sender->sent)
        EXPECT_TRUE(message.overridable);
}

TEST_F(InputModuleTest, TrimIsClampedToSixtyDecibels)
{
    auto module = make(false);
    receive(*module, ConsoleMessage::InputTrim, 90.0f);
    // The range is not symmetric: 90 dB is cut to 60 dB, a factor of 1000, but -80 dB is raised to
    // -40 dB, a factor of 0.01. Position 2 is the first trim of the second pair.
    EXPECT_NEAR(trims().at(0).gain, 1000.0f, 0.1f);
    receive(*module, ConsoleMessage::InputTrim, -80.0f);
    EXPECT_NEAR(trims().at(2).gain, EMS::EmsModule::dbToGain(-40.0f), 1e-6);
}

TEST_F(InputModuleTest, SourceSelectMovesTheTrimToTheSecondSelector)
{
    auto module = make(false, ChannelType::AuxBus);
    receive(*module, ConsoleMessage::InputAlternate, true);
    const auto sent = trims();
    // Band 0 drops to zero and band 1 takes over the trim, here still at unity.
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.at(0).gain, 0.0f);
    EXPECT_FLOAT_EQ(sent.at(1).gain, 1.0f);
}

TEST_F(InputModuleTest, StereoBalanceShapesTheInputMatrixInOrder)
{
    auto module = make(true);
    receive(*module, ConsoleMessage::InputBalance, 0.5f);
    const auto sent = lastMatrix();
    ASSERT_EQ(sent.size(), 4);
    // Balance +0.5 halves the left gain and leaves the right at 1. Each channel sends its own band
    // first and the crossing band second, hence band 1 before band 0 on C + 1.
    const Trim expected[] = { { C, 0, 0.5f }, { C, 1, 0.0f }, { C + 1, 1, 1.0f }, { C + 1, 0, 0.0f } };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sent.at(i).channel, expected[i].channel);
        EXPECT_EQ(sent.at(i).band, expected[i].band);
        EXPECT_FLOAT_EQ(sent.at(i).gain, expected[i].gain);
    }
}

// Left gain 0.5 (balance +0.5), right gain 1, width -1 (coefficient 0.5).
TEST_F(InputModuleTest, MatrixFlagsOfAStereoInputChannel)
{
    struct Case
    {
        bool a, c, d;
        // Expected gains: c stands for channel C and d for C + 1, s for band 0 and t for band 1 as
        // long as the legs are not swapped.
        float cs, ct, ds, dt;
    };
    // In the first row each leg keeps 1 - 0.5 of itself and takes 0.5 of the other: C gets 0.5 *
    // 0.5 = 0.25 and 1 * 0.5 = 0.5. With decoding alone C is the sum (0.5, 1) and C + 1 the
    // difference (0.5, -1), without the width coefficient. Decoding with both other flags gives
    // the average of these two rows, (0.5, 0).
    const Case cases[] = {
        { false, false, false, 0.25f, 0.5f, 0.25f, 0.5f }, { false, true, false, 0.5f, 0.5f, 0.0f, 0.0f },
        { false, false, true, 0.0f, 0.0f, 1.0f, 1.0f },    { false, true, true, 0.5f, 0.5f, 1.0f, 1.0f },
        { true, false, false, 0.5f, 1.0f, 0.5f, -1.0f },   { true, true, false, 0.5f, 1.0f, 0.5f, 1.0f },
        { true, false, true, 0.5f, -1.0f, 0.5f, -1.0f },   { true, true, true, 0.5f, 0.0f, 0.5f, 0.0f },
    };
    for (bool swap : { false, true }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "A " << c.a << " C " << c.c << " D " << c.d << " B " << swap);
            // A new module for each of the sixteen combinations keeps flags from carrying over.
            auto module = make(true);
            receive(*module, ConsoleMessage::InputBalance, 0.5f);
            receive(*module, ConsoleMessage::InputWidth, -1.0f);
            receive(*module, ConsoleMessage::InputMsDecode, c.a);
            receive(*module, ConsoleMessage::InputLeftToBoth, c.c);
            receive(*module, ConsoleMessage::InputRightToBoth, c.d);
            receive(*module, ConsoleMessage::InputLrSwop, swap);
            const auto sent = lastMatrix();
            // Order (c,0), (c,1), (c+1,1), (c+1,0); s is band 1 when swapped.
            const float c0 = swap ? c.ct : c.cs;
            const float c1 = swap ? c.cs : c.ct;
            const float d1 = swap ? c.ds : c.dt;
            const float d0 = swap ? c.dt : c.ds;
            EXPECT_FLOAT_EQ(sent.at(0).gain, c0);
            EXPECT_FLOAT_EQ(sent.at(1).gain, c1);
            EXPECT_FLOAT_EQ(sent.at(2).gain, d1);
            EXPECT_FLOAT_EQ(sent.at(3).gain, d0);
        }
    }
}

TEST_F(InputModuleTest, PositiveWidthWidensAndPolarityFlipsLegs)
{
    auto module = make(true);
    receive(*module, ConsoleMessage::InputWidth, 1.0f); // coefficient -1
    auto sent = lastMatrix();
    // The own leg gets 1 - (-1) = 2 and the other leg -1, so each side has the opposite one
    // subtracted.
    EXPECT_FLOAT_EQ(sent.at(0).gain, 2.0f);
    EXPECT_FLOAT_EQ(sent.at(1).gain, -1.0f);
    EXPECT_FLOAT_EQ(sent.at(2).gain, 2.0f);
    EXPECT_FLOAT_EQ(sent.at(3).gain, -1.0f);

    receive(*module, ConsoleMessage::InputWidth, 0.0f);
    // The phase value is not a bit mask: 3 leaves C positive and flips only C + 1, whereas 1 flips
    // the first channel in the mono test above.
    receive(*module, ConsoleMessage::InputPhase, 3);
    sent = lastMatrix();
    EXPECT_FLOAT_EQ(sent.at(0).gain, 1.0f);
    EXPECT_FLOAT_EQ(sent.at(2).gain, -1.0f);
    receive(*module, ConsoleMessage::InputPhase, 9); // clamped to 3
    EXPECT_FLOAT_EQ(lastMatrix().at(2).gain, -1.0f);
}

TEST_F(InputModuleTest, BusStripsTakeSourcesOnTheSecondSelectorOnly)
{
    auto module = make(true, ChannelType::GroupBus);
    // The last argument is the band. A bus strip ignores a source for band 0 and takes the same
    // source for band 1.
    receive(*module, ConsoleMessage::LeftSource, 0, sourceA, 0);
    EXPECT_TRUE(sender->sent.isEmpty());

    receive(*module, ConsoleMessage::LeftSource, 0, sourceA, 1);
    receive(*module, ConsoleMessage::RightSource, 0, sourceB, 1);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 1, EngineMessage::Input, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(sourceA));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(C + 1, 1, EngineMessage::Input, 0));
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(sourceB));

    // A mono aux bus drops a right source, yet a mono solo bus still accepts one.
    auto mono = make(false, ChannelType::AuxBus);
    receive(*mono, ConsoleMessage::RightSource, 0, sourceB, 1);
    EXPECT_TRUE(sender->sent.isEmpty());
    auto solo = make(false, ChannelType::SoloBus);
    receive(*solo, ConsoleMessage::RightSource, 0, sourceB, 1);
    EXPECT_EQ(sender->sent.size(), 1);
}

TEST_F(InputModuleTest, MonoInputChannelSourcesAndRecordSends)
{
    auto module = make(false);
    const auto recorder = header(40, 2, EngineMessage::IOmodule, 9);
    receive(*module, ConsoleMessage::LeftSignal, 0, 0);
    EXPECT_TRUE(sender->sent.isEmpty()); // a zero record send is neither kept nor sent

    receive(*module, ConsoleMessage::LeftSignal, 0, recorder);
    receive(*module, ConsoleMessage::LeftSource, 0, sourceA, 0);
    ASSERT_EQ(sender->sent.size(), 4);
    // The record send before the source itself, both with the new source.
    EXPECT_TRUE(sender->sent.at(1).hasAddress(40, 2, EngineMessage::IOmodule, 0));
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(sourceA));
    EXPECT_TRUE(sender->sent.at(2).hasAddress(C, 0, EngineMessage::Input, 0));
    EXPECT_EQ(sender->sent.at(2).headerValue(), quint64(sourceA));
    // A mono strip has its second channel disconnected explicitly with a zero route.
    EXPECT_TRUE(sender->sent.at(3).hasAddress(C + 1, 0, EngineMessage::Input, 0));
    EXPECT_EQ(sender->sent.at(3).headerValue(), 0u);

    sender->clear();
    // A source for band 1 goes to the second selector and does not touch the record send, which
    // follows band 0.
    receive(*module, ConsoleMessage::LeftSource, 0, sourceB, 1);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 1, EngineMessage::Input, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(sourceB));

    // Removing the record send sends nothing; later re-sends leave it out.
    sender->clear();
    module->receiveInsertMessage(MirrorTest::channelMessage(ConsoleMessage::InsertModule, 2,
                                                            ConsoleMessage::ClearSignal, 0),
                                 recorder);
    EXPECT_TRUE(sender->sent.isEmpty());
    receive(*module, ConsoleMessage::LeftSource, 0, sourceA, 0);
    // Two messages instead of the earlier three: the strip's own two channels without the
    // recorder.
    EXPECT_EQ(sender->sent.size(), 2);
}

TEST_F(InputModuleTest, InputInsertReturnFeedsTheStripWhileOn)
{
    auto module = make(true);
    receive(*module, ConsoleMessage::LeftSource, 0, sourceA);
    const auto insertReturn = header(60, 0, EngineMessage::IOmodule, 206);
    sender->clear();
    module->receiveInsertMessage(MirrorTest::channelMessage(ConsoleMessage::InsertModule, 2, 0, 0), insertReturn);
    EXPECT_TRUE(sender->sent.isEmpty()); // stored until the insert is on

    module->receiveInsertMessage(MirrorTest::channelMessage(ConsoleMessage::InsertModule, 2, 180, true), 0);
    ASSERT_GE(sender->sent.size(), 2);
    // Band 0 of both channels carries the left leg on a stereo strip, so a left return has to
    // reach C and C + 1.
    EXPECT_EQ(sender->to(C, 0, EngineMessage::Input, 0).first().headerValue(), quint64(insertReturn));
    EXPECT_EQ(sender->to(C + 1, 0, EngineMessage::Input, 0).first().headerValue(), quint64(insertReturn));

    sender->clear();
    // Switching off restores source A without a new source message, so the module has to keep the
    // normal source while the insert is active.
    receive(*module, InputModule::InputInsertOn, false);
    EXPECT_EQ(sender->to(C, 0, EngineMessage::Input, 0).first().headerValue(), quint64(sourceA));
}

TEST_F(InputModuleTest, GoingMonoForgetsTheRightSource)
{
    auto module = make(true);
    receive(*module, ConsoleMessage::RightSource, 0, sourceB);
    EXPECT_EQ(module->getInputSource(true), sourceB);

    // Going mono erases the stored right source rather than hiding it, which is why the return to
    // stereo below cannot bring source B back.
    module->setStereo(false);
    EXPECT_EQ(module->getInputSource(true), 0u);
    sender->clear();
    module->setStereo(true);
    // The right leg goes back without a source.
    const auto right = sender->to(C, 1, EngineMessage::Input, 0);
    ASSERT_FALSE(right.isEmpty());
    EXPECT_EQ(right.last().headerValue(), 0u);
}

TEST_F(InputModuleTest, MetersFollowTheStereoFlag)
{
    {
        // The inner scope destroys the module before the last check of the list, which shows that
        // its meters leave with it.
        auto module = make(false, ChannelType::SoloBus);
        ASSERT_EQ(meters.added().size(), 1);
        const auto left = meters.added().first();
        EXPECT_EQ(left.key.messageType(), ConsoleMessage::SoloChannelMessage);
        EXPECT_EQ(left.key.channel(), 7);
        EXPECT_EQ(left.key.module(), ConsoleMessage::InputModule);
        EXPECT_EQ(left.key.parameter(), 240);
        // The key uses console number 7 while the header uses engine channel C; mixing them up
        // would tie the meter to another strip.
        EXPECT_EQ(left.header, quint64(header(C, 0, EngineMessage::Input, 202)));

        module->setStereo(true);
        EXPECT_EQ(meters.current().size(), 2);
        EXPECT_EQ(meters.current().last().header, quint64(header(C + 1, 0, EngineMessage::Input, 202)));
        module->setStereo(false);
        EXPECT_EQ(meters.current().size(), 1);
    }
    EXPECT_TRUE(meters.current().isEmpty());

    // The recorded changes from the block above would otherwise still come first in added(). A
    // centre leg is then registered under parameter 247 instead of 240.
    meters.changes.clear();
    auto centre = make(false, ChannelType::GroupBus, true);
    EXPECT_EQ(meters.added().first().key.parameter(), 247);
    EXPECT_EQ(meters.added().first().key.messageType(), ConsoleMessage::ChannelMessage);
}

} // namespace
