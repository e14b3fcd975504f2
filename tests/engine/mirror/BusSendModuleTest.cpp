/*
 * Checks how console messages for bus sends reach the node of the right bus. The fixture builds
 * one strip and three buses, has the module create a node for each bus and then clears the
 * recording sender, so a test sees only the traffic it causes itself. Messages go in through
 * receive(), and results are read from the nodes or from the sender.
 */
#include "engine/mirror/BusSend.h"
#include "engine/mirror/BusSendModule.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/FakeEngineBus.h"
#include "tests/support/FakeEngineChannel.h"
#include "tests/support/RecordingEngineMessageSender.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::BusSendModule;
using EMS::ConsoleMessage;
using EMS::EngineMessage;
using Kestrune::Engine::AudioMode;
using Kestrune::Engine::ChannelType;
using MirrorTest::channelMessage;

namespace {

class BusSendModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        module.createBusNodes(&strip, &strip, { &aux0, &aux1, &master });
        sender->clear();
    }
    void receive(int band, int parameter, const QVariant& value)
    {
        module.receiveConsoleMessage(channelMessage(ConsoleMessage::BusSendModule, band, parameter, value), 0);
    }

    // Order matters: strip is built from sender, and module comes last so that it is destroyed
    // first, while the strip and buses behind its nodes still exist.
    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    FakeEngineChannel strip{ sender, 4 };
    FakeEngineBus aux0{ ChannelType::AuxBus, AudioMode::Stereo, 4, 0 };
    FakeEngineBus aux1{ ChannelType::AuxBus, AudioMode::Mono, 6, 1 };
    FakeEngineBus master{ ChannelType::GroupBus, AudioMode::Stereo, 52, 24 };
    BusSendModule module;
};

TEST_F(BusSendModuleTest, NodesAreRegisteredWithTheirBusesAndLiveWithTheModule)
{
    ASSERT_EQ(module.nodes().size(), 3u);
    EXPECT_EQ(module.nodes().at(2)->consoleBusIndex(), 24);
    ASSERT_EQ(aux1.sends.size(), 1u);
    EXPECT_EQ(aux1.sends.front().lock(), module.nodes().at(1));

    {
        BusSendModule shortLived;
        FakeEngineBus self(ChannelType::AuxBus, AudioMode::Mono, 8, 2);
        // The source bus is in the list too but gets no node, so three buses give two nodes.
        shortLived.createBusNodes(&strip, &self, { &aux0, &self, &aux1 });
        EXPECT_EQ(shortLived.nodes().size(), 2u);
    }
    EXPECT_TRUE(aux0.sends.back().expired());
}

TEST_F(BusSendModuleTest, MessagesReachTheNodeOfTheirBusIndex)
{
    receive(1, ConsoleMessage::SendOn, true);
    EXPECT_FALSE(module.nodes().at(1)->muted());
    EXPECT_TRUE(module.nodes().at(0)->muted());

    // 40 is limited to a gain of 20, and the pan of -3 below to -1.
    receive(1, ConsoleMessage::SendGain, 40.0f);
    EXPECT_EQ(module.nodes().at(1)->gain(), 20.0f);
    receive(0, ConsoleMessage::PanPosition, -3.0f);
    EXPECT_EQ(module.nodes().at(0)->pan(), -1.0f);

    receive(0, ConsoleMessage::SendMode, 2);
    EXPECT_EQ(module.nodes().at(0)->prePostMode(), EngineMessage::PreMute);
    receive(0, ConsoleMessage::SendMode, 1);
    EXPECT_EQ(module.nodes().at(0)->prePostMode(), EngineMessage::PreFade);
    sender->clear();
    // Mode 3 is not accepted: the node stays at PreFade and sends nothing.
    receive(0, ConsoleMessage::SendMode, 3);
    EXPECT_EQ(module.nodes().at(0)->prePostMode(), EngineMessage::PreFade);
    EXPECT_TRUE(sender->sent.isEmpty());

    // Neither a band without a node nor an unknown parameter may cause traffic.
    receive(7, ConsoleMessage::SendOn, true);
    receive(0, 99, 1);
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(BusSendModuleTest, ResendsAndLrmGainGoToEveryNode)
{
    module.onSetStereo();
    const int perRound = sender->sent.size();
    EXPECT_GT(perRound, 0);
    // The sender is not cleared after the first round, so these four calls bring the total to five
    // equal rounds.
    module.onSetPostFadeInsert();
    module.onSetChannelType();
    module.resendAllBusNodes();
    module.initialiseBusNodes();
    EXPECT_EQ(sender->sent.size(), 5 * perRound);

    module.setLrmGain(-4.0f);
    for (const auto& node : module.nodes())
        EXPECT_EQ(node->lrmGain(), -4.0f);
}

} // namespace
