/*
 * Checks how pan and fader settings become engine messages. Pan messages are turned into twelve
 * coefficients for a channel, one to a band, and the tests read back the last value sent to each
 * band, so a later message replaces an earlier one. Fader messages go to the strip's channel pair,
 * and the fader also owns the sends to the two solo buses. A post-fade insert changes which
 * channel of a mono strip does the work, in both modules.
 */
#include "engine/mirror/FaderModule.h"
#include "engine/mirror/PanModule.h"
#include "engine/mirror/SoloBusSend.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/FakeEngineChannel.h"
#include "tests/support/FakeEngineSoloBus.h"
#include "tests/support/RecordingEngineMessageSender.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using EMS::FaderModule;
using EMS::PanModule;
using MirrorTest::channelMessage;

namespace {

constexpr quint16 C = 12;

class PanFaderModuleTest : public ::testing::Test
{
protected:
    // The coefficients last sent to a channel, bands 1 to 12.
    QList<float> coefficients(quint16 channel) const
    {
        QList<float> bands;
        for (quint16 band = 1; band <= 12; ++band) {
            const auto sent = sender->to(channel, band, EngineMessage::Bussing, EngineMessage::PanCoefficient);
            // A band that was never sent reads as -1, which no expected coefficient equals, so a
            // missing message fails the comparison instead of passing as 0.
            bands << (sent.isEmpty() ? -1.0f : sent.last().floatValue());
        }
        return bands;
    }
    void pan(PanModule& module, int parameter, const QVariant& value)
    {
        module.receiveConsoleMessage(channelMessage(ConsoleMessage::PanModule, 0, parameter, value), 0);
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
};

void expectBands(const QList<float>& actual, const QList<float>& expected)
{
    // The size check guards the indexing below. A failed ASSERT leaves only this helper, and the
    // calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual.at(i), expected.at(i), 1e-6) << "band " << i + 1;
}

TEST_F(PanFaderModuleTest, MonoCentrePanCoefficients)
{
    PanModule module(sender, false, C, nullptr);
    pan(module, ConsoleMessage::PanPosition, 0.0f);
    expectBands(coefficients(C), { 0.7f, 0.7f, 0.7f, 0.0f, 0.7f, 0.7f, 0.0f, 0.7f, 0.0f, 0.0f, 0.0f, 0.0f });
    // One pan message resends the whole set, twelve bands, even those whose coefficient is 0.
    EXPECT_EQ(sender->sent.size(), 12);
    for (const auto& sent : sender->sent)
        EXPECT_TRUE(sent.overridable);

    pan(module, ConsoleMessage::PanLcrBlend, 1.0f);
    const auto bands = coefficients(C);
    // The list starts at band 1, so index 2 is band 3. Full blend moves the signal out of bands 3
    // and 5 and puts it into band 4 alone.
    EXPECT_NEAR(bands.at(2), 0.0f, 1e-6);
    EXPECT_NEAR(bands.at(3), 1.0f, 1e-6);
    EXPECT_NEAR(bands.at(4), 0.0f, 1e-6);
}

TEST_F(PanFaderModuleTest, RearLevelSplitsFrontAndRear)
{
    PanModule module(sender, false, C, nullptr);
    pan(module, ConsoleMessage::PanPosition, -1.0f);
    pan(module, ConsoleMessage::PanFrontBack, 0.25f);
    // Full left: band 1 = 1, band 2 = 0; front share 0.75, rear 0.25.
    expectBands(coefficients(C), { 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.75f, 0.0f, 0.0f, 0.25f, 0.25f, 0.0f, 0.0f });
}

TEST_F(PanFaderModuleTest, StereoSpreadAndLfeStates)
{
    PanModule module(sender, true, C, nullptr);
    pan(module, ConsoleMessage::PanPosition, 0.0f);
    // Before any width message, the left channel goes only to band 1 and the right channel only to
    // band 2. A width of 0.25 then leaves 0.75 of the left channel in band 1 and puts 0.25 of the
    // right channel there.
    EXPECT_NEAR(coefficients(C).at(0), 1.0f, 1e-6);
    EXPECT_NEAR(coefficients(C).at(1), 0.0f, 1e-6);
    EXPECT_NEAR(coefficients(C + 1).at(0), 0.0f, 1e-6);
    EXPECT_NEAR(coefficients(C + 1).at(1), 1.0f, 1e-6);

    pan(module, ConsoleMessage::PanWidth, 0.25f);
    EXPECT_NEAR(coefficients(C).at(0), 0.75f, 1e-6);
    EXPECT_NEAR(coefficients(C + 1).at(0), 0.25f, 1e-6);

    pan(module, ConsoleMessage::PanLfeGain, 6.0f);
    EXPECT_EQ(coefficients(C).at(11), 0.0f); // LFE state 0 mutes band 12
    pan(module, ConsoleMessage::PanLfeState, 1);
    auto bands = coefficients(C);
    // The 6 dB set earlier was kept while muted: 10^(6/20) is 1.9953. State 1 lets band 12 through
    // but silences bands 3 to 11, while band 1 keeps its 0.75.
    EXPECT_NEAR(bands.at(11), 1.9953f, 1e-4);
    for (int band = 2; band < 11; ++band)
        EXPECT_EQ(bands.at(band), 0.0f) << band + 1;
    EXPECT_NEAR(bands.at(0), 0.75f, 1e-6);
    // State 7 brings band 3 back to 0.75 and leaves band 12 open.
    pan(module, ConsoleMessage::PanLfeState, 7);
    EXPECT_NEAR(coefficients(C).at(2), 0.75f, 1e-6);
    EXPECT_NEAR(coefficients(C).at(11), 1.9953f, 1e-4);
}

TEST_F(PanFaderModuleTest, PostFadeInsertMovesMonoPanToTheSecondChannel)
{
    PanModule mono(sender, false, C, nullptr);
    mono.setPostFadeInsert(true);
    // Turning the insert on resends all twelve coefficients, now to channel 13. A stereo pan
    // already uses both channels, so there the switch sends nothing.
    EXPECT_EQ(sender->sent.size(), 12);
    EXPECT_EQ(sender->sent.first().channel, C + 1);

    PanModule stereo(sender, true, 20, nullptr);
    sender->clear();
    stereo.setPostFadeInsert(true);
    EXPECT_TRUE(sender->sent.isEmpty());
}

class FaderModuleTest : public PanFaderModuleTest
{
protected:
    void fader(int parameter, const QVariant& value)
    {
        module.receiveConsoleMessage(channelMessage(ConsoleMessage::FaderModule, 0, parameter, value), 0);
    }

    // The base fixture is built first, so its sender exists by the time the module takes it.
    FaderModule module{ sender, false, C, nullptr };
};

TEST_F(FaderModuleTest, LevelAndMute)
{
    fader(ConsoleMessage::FaderGain, 40.0f);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, 0, EngineMessage::Fader, EngineMessage::FaderGain));
    // The request for 40 dB is held at 30 dB, a gain of about 31.6. Both channels of the pair are
    // set, although the strip is mono.
    EXPECT_NEAR(sender->sent.at(0).floatValue(), EMS::EmsModule::dbToGain(30.0f), 1e-2);
    EXPECT_EQ(sender->sent.at(1).channel, C + 1);

    sender->clear();
    // The strip starts unmuted, so this changes nothing and must stay silent.
    fader(ConsoleMessage::FaderMute, false);
    EXPECT_TRUE(sender->sent.isEmpty());
    fader(ConsoleMessage::FaderMute, true);
    ASSERT_EQ(sender->sent.size(), 2);
    EXPECT_EQ(sender->sent.at(1).intValue(), 1);
    EXPECT_EQ(module.inputRoute(), Kestrune::Engine::ModuleRoute(C, EngineMessage::Fader, 0));
}

TEST_F(FaderModuleTest, PostFadeInsertLeavesTheSecondChannelAtUnity)
{
    fader(ConsoleMessage::FaderGain, -6.0f);
    fader(ConsoleMessage::FaderMute, true);
    sender->clear();
    module.setPostFadeInsert(true);
    // The gains come first, then the mutes. Channel 12 keeps -6 dB (0.5012) and the mute, while
    // channel 13, behind the insert, passes the signal at gain 1 and unmuted, so that the level is
    // not applied twice.
    ASSERT_EQ(sender->sent.size(), 4);
    EXPECT_NEAR(sender->sent.at(0).floatValue(), 0.5012f, 1e-4);
    EXPECT_FLOAT_EQ(sender->sent.at(1).floatValue(), 1.0f);
    EXPECT_EQ(sender->sent.at(1).channel, C + 1);
    EXPECT_EQ(sender->sent.at(2).intValue(), 1);
    EXPECT_EQ(sender->sent.at(3).intValue(), 0);
}

TEST_F(FaderModuleTest, SoloNodesNeedExactlyTwoSoloBuses)
{
    FakeEngineChannel strip(sender, C);
    FakeEngineSoloBus first(0);
    FakeEngineSoloBus second(2);
    FakeEngineSoloBus third(4);

    // One bus or three are refused outright: no node is made and no bus is told of a send. Only a
    // pair gives nodes 0 and 1.
    module.createSoloNodes(&strip, &strip, { &first });
    module.createSoloNodes(&strip, &strip, { &first, &second, &third });
    EXPECT_EQ(module.soloNode(0), nullptr);
    EXPECT_TRUE(first.sends.empty());

    module.createSoloNodes(&strip, &strip, { &first, &second });
    ASSERT_NE(module.soloNode(1), nullptr);
    // The bus holds the send weakly, so it has to be locked before it can be compared with the
    // node.
    EXPECT_EQ(second.sends.front().lock(), module.soloNode(1));

    sender->clear();
    fader(ConsoleMessage::FaderSolo2, true);
    EXPECT_TRUE(module.soloNode(1)->enabled());
    EXPECT_FALSE(module.soloNode(0)->enabled());
    ASSERT_FALSE(sender->sent.isEmpty());
    // Band 2 is the first engine bus of the second solo bus, so the message went to the right one.
    EXPECT_EQ(sender->sent.at(0).band, 2);

    sender->clear();
    module.disableSolo();
    EXPECT_EQ(sender->sent.size(), 2); // only the enabled node
    module.initializeSoloNodes();
    // The recorder is not cleared in between. The 2 mode words from disabling are followed by a
    // mode word and a gain for both legs of both nodes, 2 x 4, making 10.
    EXPECT_EQ(sender->sent.size(), 2 + 2 * 4);
}

} // namespace
