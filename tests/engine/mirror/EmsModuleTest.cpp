/*
 * Checks the calculations and the default message handling that EmsModule offers. The first group
 * calls static functions: decibel conversion, pan gains, pan table indices and the mapping of
 * console blocks to engine modules. The second group builds a module on a recording sender and
 * follows a console message through its translation into an engine message and on to consecutive
 * engine channels. It also covers a module that was given no sender.
 */
#include "engine/mirror/EmsModule.h"
#include "engine/protocol/ConsoleMessage.h"

#include "tests/support/LogCapture.h"
#include "tests/support/RecordingEngineMessageSender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using EMS::ConsoleMessage;
using EMS::EmsModule;
using EMS::EngineMessage;
using Kestrune::Engine::AudioMode;
using Kestrune::Engine::BusLeg;

namespace {

TEST(EmsModuleLawTest, DecibelsToGain)
{
    // At -145 dB and below the gain is exactly zero, a true mute; just above, at -144.9 dB, a tiny
    // gain of about 5.7e-8 remains.
    EXPECT_EQ(EmsModule::dbToGain(-145.0f), 0.0f);
    EXPECT_EQ(EmsModule::dbToGain(-1000.0f), 0.0f);
    EXPECT_GT(EmsModule::dbToGain(-144.9f), 0.0f);
    EXPECT_FLOAT_EQ(EmsModule::dbToGain(0.0f), 1.0f);
    EXPECT_NEAR(EmsModule::dbToGain(6.0f), 1.9953f, 1e-4);
    EXPECT_NEAR(EmsModule::dbToGain(-6.0f), 0.5012f, 1e-4);
    // The input is capped at 770 dB because 10^(770/20) is about 3.16e38, just under the largest
    // float of about 3.40e38. A little more would give infinity.
    EXPECT_EQ(EmsModule::dbToGain(1000.0f), EmsModule::dbToGain(770.0f));
    EXPECT_TRUE(std::isfinite(EmsModule::dbToGain(770.0f)));
}

TEST(EmsModuleLawTest, GainToDecibels)
{
    // Zero has no logarithm, so it gets the fixed value -150, which dbToGain turns back into zero.
    // That value is no lower limit: a gain of 1e-10 gives -200.
    EXPECT_EQ(EmsModule::gainToDb(0.0f), -150.0f);
    EXPECT_NEAR(EmsModule::gainToDb(1.0f), 0.0f, 1e-6);
    EXPECT_NEAR(EmsModule::gainToDb(10.0f), 20.0f, 1e-4);
    // No clamping on the way back.
    EXPECT_NEAR(EmsModule::gainToDb(1e-10f), -200.0f, 1e-3);
}

TEST(EmsModuleLawTest, TwoLegPanLaw)
{
    struct Case
    {
        float position, left, right;
    };
    // Both gains are 0.7 in the centre, and one reaches 1 as the other reaches 0. The halfway
    // values lie on straight lines between those points: at 0.5 the left gain is 0.7 * 0.5 = 0.35
    // and the right is 0.7 + 0.3 * 0.5 = 0.85. The right gain mirrors the left.
    const Case cases[] = {
        { 0.0f, 0.7f, 0.7f }, { -1.0f, 1.0f, 0.0f }, { 1.0f, 0.0f, 1.0f },
        { 0.5f, 0.35f, 0.85f }, { -0.5f, 0.85f, 0.35f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_NEAR(EmsModule::leftPanGain(c.position), c.left, 1e-6);
        EXPECT_NEAR(EmsModule::rightPanGain(c.position), c.right, 1e-6);
    }
}

TEST(EmsModuleLawTest, PanIndexByModeAndLeg)
{
    struct Case
    {
        int mode, centre, right, left;
    };
    // Columns are mode, centre, right, left. Modes 1 and 3 share indices 1 and 2 and have no
    // centre entry of their own, mode 2 uses 3 to 5, and modes 0 and 4 give 0 for the three legs.
    const Case cases[] = { { 0, 0, 0, 0 }, { 1, 0, 2, 1 }, { 2, 4, 5, 3 }, { 3, 0, 2, 1 }, { 4, 0, 0, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto mode = AudioMode(c.mode);
        EXPECT_EQ(EmsModule::panIndex(mode, BusLeg::CentreLeg), c.centre);
        EXPECT_EQ(EmsModule::panIndex(mode, BusLeg::RightLeg), c.right);
        EXPECT_EQ(EmsModule::panIndex(mode, BusLeg::LeftLeg), c.left);
    }
}

TEST(EmsModuleLawTest, PanIndexByChannelCount)
{
    struct Case
    {
        int n, k, index;
    };
    // Two, three and four channels end at 2, 5 and 9, so their ranges follow one another. From
    // five channels on, entries are shared: (6,5) and (7,5) both give 15, (7,4) and (8,7) both
    // give 17. Counts outside 2 to 8 give 0.
    const Case cases[] = {
        { 2, 0, 1 },  { 2, 1, 2 },  { 3, 2, 5 },  { 4, 3, 9 },   { 5, 2, 8 },  { 5, 3, 13 }, { 6, 5, 15 },
        { 7, 4, 17 }, { 7, 5, 15 }, { 8, 7, 17 }, { 1, 0, 0 },   { 9, 0, 0 },  { 0, 3, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << "," << c.k);
        EXPECT_EQ(EmsModule::panIndex(c.n, c.k), c.index);
    }
}

TEST(EmsModuleLawTest, ConsoleBlockToEngineModule)
{
    // The position is the console block and the value the engine module. The mapping cannot be
    // reversed: blocks 1 to 4 all end in module 1.
    const int expected[] = { 0, 1, 1, 1, 1, 2, 3, 0, 4, 4, 16, 16 };
    for (int module = 0; module < 12; ++module) {
        SCOPED_TRACE(module);
        EXPECT_EQ(int(EmsModule::consoleToEngineModule(ConsoleMessage::ChannelModule(module))), expected[module]);
    }
    // Numbers past the known blocks are passed through unchanged.
    EXPECT_EQ(int(EmsModule::consoleToEngineModule(ConsoleMessage::ChannelModule(12))), 12);
    EXPECT_EQ(int(EmsModule::consoleToEngineModule(ConsoleMessage::ChannelModule(20))), 20);
}

class EmsModuleTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
};

TEST_F(EmsModuleTest, DefaultMessageGoesToBothLegsEvenWhenMono)
{
    // The address comes from the module's engine channel, 10, and not from the console channel, 5,
    // in the message. Channel 11 is written too, although the module is mono.
    EmsModule module(sender, false, 10, nullptr);
    module.receiveConsoleMessage(ConsoleMessage(ConsoleMessage::ChannelMessage, 5, ConsoleMessage::TubeModule, 0,
                                                ConsoleMessage::TubeDrive, QVariant(2.5f)),
                                 0);

    ASSERT_EQ(sender->sent.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const auto& sent = sender->sent.at(i);
        EXPECT_TRUE(sent.hasAddress(quint16(10 + i), 0, EngineMessage::Input, EngineMessage::TubeDrive));
        EXPECT_FLOAT_EQ(sent.floatValue(), 2.5f);
        EXPECT_TRUE(sent.overridable);
    }
}

TEST_F(EmsModuleTest, EffectMessagesAlwaysAddressTheEffectControlModule)
{
    EmsModule module(sender, true, 40, nullptr);
    // This just builds the message. The console block, here the EQ, is replaced by FXcontrol,
    // while band 3 and parameter 15 are copied and the channel is the module's 40.
    const EngineMessage message = module.createEngineMessage(ConsoleMessage(
        ConsoleMessage::EffectMessage, 2, ConsoleMessage::EqModule, 3, ConsoleMessage::Parameter(15), QVariant(7)));

    EXPECT_EQ(message.header().module(), EngineMessage::FXcontrol);
    EXPECT_EQ(message.header().channel(), 40);
    EXPECT_EQ(message.header().band(), 3);
    EXPECT_EQ(message.header().parameter(), 15);
    EXPECT_EQ(message.header().sequence(), 0);
    EXPECT_TRUE(message.canBeOverriden());
}

TEST_F(EmsModuleTest, SendEngineMessagesCountsUpFromTheChannelAndRestoresIt)
{
    EmsModule module(sender, false, 0, nullptr);
    EngineMessage message(10, 0, EngineMessage::Fader, EngineMessage::FaderGain, true);
    message.setValue(1.0f);

    // Counting starts at the message's own channel, 10, not at the module's, which is 0. The
    // channel is put back afterwards, so the caller can use the same message again, as the next
    // calls do.
    module.sendEngineMessages(message, 3);
    ASSERT_EQ(sender->sent.size(), 3);
    EXPECT_EQ(sender->sent.at(0).channel, 10);
    EXPECT_EQ(sender->sent.at(1).channel, 11);
    EXPECT_EQ(sender->sent.at(2).channel, 12);
    EXPECT_EQ(message.header().channel(), 10);

    // Zero and negative counts send nothing, so the total stays at three and the next messages
    // land at positions 3 and 4.
    module.sendEngineMessages(message, 0);
    module.sendEngineMessages(message, -2);
    EXPECT_EQ(sender->sent.size(), 3);

    // The channel field wraps at its end.
    EngineMessage last(65535, 0, EngineMessage::Fader, EngineMessage::FaderGain, true);
    // The channel has 16 bits, so 65535 + 1 becomes 0; restoring must still yield 65535.
    module.sendEngineMessages(last, 2);
    EXPECT_EQ(sender->sent.at(3).channel, 65535);
    EXPECT_EQ(sender->sent.at(4).channel, 0);
    EXPECT_EQ(last.header().channel(), 65535);
}

TEST_F(EmsModuleTest, ClearingPendingMessagesGoesToTheSender)
{
    EmsModule module(sender, false, 4, nullptr);
    // The module does not track pending messages itself here; the request must arrive at the
    // sender with channel and module unchanged.
    module.clearAllPendingMessages(4, EngineMessage::EQ);
    ASSERT_EQ(sender->cleared.size(), 1);
    EXPECT_EQ(sender->cleared.at(0).first, 4);
    EXPECT_EQ(sender->cleared.at(0).second, EngineMessage::EQ);
}

TEST_F(EmsModuleTest, ModuleWithoutSenderWarnsAndSendsNothing)
{
    // The capture has to exist before the module, because the warning is issued while the module
    // is being constructed.
    LogCapture log;
    EmsModule module(nullptr, true, 4, nullptr);
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("NULL MESSAGE SENDER!!!")));

    // Without a sender these calls must simply return; the check is that the test gets past them.
    module.receiveConsoleMessage(ConsoleMessage(ConsoleMessage::ChannelMessage, 1, ConsoleMessage::TubeModule, 0,
                                                ConsoleMessage::TubeOn, QVariant(true)),
                                 0);
    module.clearAllPendingMessages(4, EngineMessage::Input);
    EXPECT_EQ(module.engineMessageSender(), nullptr);
}

TEST_F(EmsModuleTest, AccessorsAndStereoFlag)
{
    EmsModule module(sender, false, 4, nullptr);
    EXPECT_FALSE(module.isStereo());
    module.setStereo(true);
    EXPECT_TRUE(module.isStereo());
    module.setEngineChannelNumber(30);
    EXPECT_EQ(module.engineChannelNumber(), 30);
    EXPECT_EQ(module.engineMessageSender(), sender);
}

} // namespace
