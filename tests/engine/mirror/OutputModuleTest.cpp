/*
 * Drives an output module with console messages and reads back what it sends to the receivers
 * routed to it. Routing a receiver comes first, since gain, on/off, pan and tap changes are sent
 * to the receivers already held. Each test then clears the recorder, so that its counts cover only
 * the step under test. Meters follow another path: they are registered when the module is built
 * and removed when it is destroyed.
 */
#include "engine/mirror/OutputModule.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/RecordingEngineMessageSender.h"
#include "tests/support/RecordingMeterList.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using EMS::OutputModule;
using Kestrune::Engine::ChannelType;
using MirrorTest::channelMessage;
using MirrorTest::header;

namespace {

constexpr quint16 C = 16;

class OutputModuleTest : public ::testing::Test
{
protected:
    std::unique_ptr<OutputModule> make(bool stereo, ChannelType type = ChannelType::Input, bool centreLeg = false)
    {
        return std::make_unique<OutputModule>(sender, &meters, centreLeg, stereo, C, 9, type, nullptr);
    }
    // The route matters for messages that add or remove a receiver. Plain settings such as gain
    // leave it at 0.
    void receive(OutputModule& module, int parameter, const QVariant& value, EngineMessage::EngineHeader route = 0)
    {
        module.receiveConsoleMessage(channelMessage(ConsoleMessage::OutputModule, 0, parameter, value), route);
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    RecordingMeterList meters;
    const EngineMessage::EngineHeader portA = header(5, 0, EngineMessage::IOmodule, 0);
    const EngineMessage::EngineHeader portB = header(6, 0, EngineMessage::IOmodule, 0);
    const EngineMessage::EngineHeader matrix = header(80, 0, EngineMessage::Matrix, 0);
};

TEST_F(OutputModuleTest, TrimRangeDependsOnTheStrip)
{
    struct Case
    {
        ChannelType type;
        float expectedDb;
    };
    // Both strips are asked for -60 dB. The input strip stops at -20 dB, a gain of 0.1, while the
    // solo bus goes down to -60 dB, a gain of 0.001.
    for (const Case& c : { Case{ ChannelType::Input, -20.0f }, Case{ ChannelType::SoloBus, -60.0f } }) {
        sender->clear();
        auto module = make(false, c.type);
        receive(*module, ConsoleMessage::LeftSignal, 0, portA);
        receive(*module, ConsoleMessage::OutputGain, -60.0f);
        EXPECT_NEAR(sender->sent.last().floatValue(), EMS::EmsModule::dbToGain(c.expectedDb), 1e-6);
        EXPECT_TRUE(sender->sent.last().hasAddress(5, 0, EngineMessage::IOmodule, EngineMessage::InputTrim));
    }
}

TEST_F(OutputModuleTest, OffSendsZeroToPortsOnly)
{
    auto module = make(false);
    receive(*module, ConsoleMessage::LeftSignal, 0, portA);
    // The left leg now feeds a port and a matrix input. Switching off must give one message, to
    // the port on channel 5, and none to the matrix on channel 80.
    receive(*module, ConsoleMessage::LeftSignal, 0, matrix);
    sender->clear();
    receive(*module, ConsoleMessage::OutputOn, false);
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_EQ(sender->sent.at(0).channel, 5);
    EXPECT_EQ(sender->sent.at(0).floatValue(), 0.0f);
}

TEST_F(OutputModuleTest, StereoInputOutputsFollowThePan)
{
    auto module = make(true);
    receive(*module, ConsoleMessage::LeftSignal, 0, portA);
    receive(*module, ConsoleMessage::RightSignal, 0, portB);
    sender->clear();
    // Full right pan turns the left port down to 0 and leaves the right port at 1. The messages
    // come in leg order, left first.
    module->setPanPosition(1.0f);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_EQ(sender->sent.at(0).floatValue(), 0.0f);
    EXPECT_FLOAT_EQ(sender->sent.at(1).floatValue(), 1.0f);

    // A mono module has no left and right to balance, so the same pan change must send nothing
    // even with a port routed.
    auto mono = make(false);
    receive(*mono, ConsoleMessage::LeftSignal, 0, portA);
    sender->clear();
    mono->setPanPosition(1.0f);
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(OutputModuleTest, ReceiversAreFedFromTheChosenTap)
{
    auto module = make(true);
    receive(*module, ConsoleMessage::LeftSignal, 0, portA);
    receive(*module, ConsoleMessage::LeftSignal, 0, portA);
    EXPECT_EQ(sender->sent.size(), 2); // kept once, gain sent twice
    receive(*module, ConsoleMessage::RightSignal, 0, portB);
    sender->clear();

    receive(*module, ConsoleMessage::OutputPrePost, 1);
    // Two messages, one for each port, also show that the repeated portA was stored once; a second
    // entry would make it three.
    ASSERT_EQ(sender->sent.size(), 2);
    // The address names the receiver's input and the header value names the source it should
    // listen to. Tap 1 reads the fader at parameter 204, tap 5 at 203.
    EXPECT_TRUE(sender->sent.at(0).hasAddress(5, 0, EngineMessage::IOmodule, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(header(C, 0, EngineMessage::Fader, 204)));
    EXPECT_EQ(sender->sent.at(1).headerValue(), quint64(header(C + 1, 0, EngineMessage::Fader, 204)));

    receive(*module, ConsoleMessage::OutputPrePost, 5);
    EXPECT_EQ(sender->sent.last().headerValue(), quint64(header(C + 1, 0, EngineMessage::Fader, 203)));

    sender->clear();
    // Removing a receiver is silent. The proof comes with the next tap change, which reaches only
    // portB on channel 6.
    receive(*module, ConsoleMessage::ClearSignal, 0, portA);
    EXPECT_TRUE(sender->sent.isEmpty());
    receive(*module, ConsoleMessage::OutputPrePost, 0);
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_EQ(sender->sent.at(0).channel, 6);
}

TEST_F(OutputModuleTest, MonoPostFadeInsertFeedsFromTheSecondChannel)
{
    auto module = make(false);
    receive(*module, ConsoleMessage::LeftSignal, 0, portA);
    sender->clear();
    module->setPostFadeInsert(true);
    // With the insert on, the mono output is taken from channel 17, behind the insert, at
    // parameter 206. Choosing tap 1 moves it back to channel 16, because that tap lies ahead of
    // the insert.
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(header(C + 1, 0, EngineMessage::Fader, 206)));

    receive(*module, ConsoleMessage::OutputPrePost, 1);
    EXPECT_EQ(sender->sent.last().headerValue(), quint64(header(C, 0, EngineMessage::Fader, 204)));

    auto stereo = make(true);
    sender->clear();
    stereo->setPostFadeInsert(true);
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(OutputModuleTest, OutputMetersLiveWithTheModule)
{
    {
        // The inner scope destroys the module before the meter list is checked again, which shows
        // that its meters go with it.
        auto module = make(false, ChannelType::SoloBus);
        const auto standing = meters.current();
        // A solo bus registers two meters, on channels 16 and 17, although the stereo flag is
        // false here. The centre leg further down registers just one, under parameter 248.
        ASSERT_EQ(standing.size(), 2);
        EXPECT_EQ(standing.at(0).key.messageType(), ConsoleMessage::SoloChannelMessage);
        EXPECT_EQ(standing.at(0).key.parameter(), 242);
        EXPECT_EQ(standing.at(0).header, quint64(header(C, 0, EngineMessage::Fader, 206)));
        EXPECT_EQ(standing.at(1).key.parameter(), 243);
        EXPECT_EQ(standing.at(1).header, quint64(header(C + 1, 0, EngineMessage::Fader, 206)));
    }
    EXPECT_TRUE(meters.current().isEmpty());

    auto centre = make(false, ChannelType::GroupBus, true);
    ASSERT_EQ(meters.current().size(), 1);
    EXPECT_EQ(meters.current().at(0).key.parameter(), 248);
}

} // namespace
