/*
 * Drives a single send between a fake source channel and a fake bus and checks the node modes and
 * gains it sends to the engine. The tests vary the source type, the audio modes, the tap point and
 * the pan, since these decide which source channel feeds which bus leg. word() and gain() look up
 * the last message for one such pair, so a test need not care about the order of messages. Where a
 * count matters, the sender is cleared first.
 */
#include "engine/mirror/BusSend.h"

#include "tests/support/FakeEngineBus.h"
#include "tests/support/FakeEngineChannel.h"
#include "tests/support/RecordingEngineMessageSender.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::EngineMessage;
using Kestrune::Engine::AudioMode;
using Kestrune::Engine::BusSend;
using Kestrune::Engine::ChannelType;

namespace {

constexpr quint16 C = 10; // left source channel; right is 11
constexpr quint16 B = 40; // left engine bus; right 41, centre 42 where there is one

class BusSendTest : public ::testing::Test
{
protected:
    // Gives the last node mode sent from channel into bus. -1 means that none was sent, which
    // keeps it apart from 0, the word of an unmuted post-fade send.
    int word(quint16 channel, quint16 bus) const
    {
        const auto sent = sender->to(channel, bus, EngineMessage::Bussing, EngineMessage::NodeMode);
        return sent.isEmpty() ? -1 : sent.last().intValue();
    }
    // Here too -1 means that nothing was sent, so a gain of 0 in a test proves that a zero really
    // went out.
    float gain(quint16 channel, quint16 bus) const
    {
        const auto sent = sender->to(channel, bus, EngineMessage::Bussing, EngineMessage::NodeGain);
        return sent.isEmpty() ? -1.0f : sent.last().floatValue();
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    FakeEngineChannel source{ sender, C };
};

TEST_F(BusSendTest, NewSendFromMonoInputToStereoAuxStartsMutedAndCentred)
{
    FakeEngineBus aux(ChannelType::AuxBus, AudioMode::Stereo, B);
    BusSend send(&source, &source, &aux);
    // Construction alone is silent; the state goes out with initialize().
    EXPECT_TRUE(sender->sent.isEmpty());
    send.initialize();

    for (quint16 channel : { C, quint16(C + 1) }) {
        // 256 is the word of a muted node, and it goes to both channels and both legs.
        EXPECT_EQ(word(channel, B), 256);
        EXPECT_EQ(word(channel, B + 1), 256);
    }
    EXPECT_FLOAT_EQ(gain(C, B), 0.7f);
    EXPECT_FLOAT_EQ(gain(C, B + 1), 0.7f);
    EXPECT_EQ(gain(C + 1, B), -1.0f); // nothing from the right channel
    for (const auto& sent : sender->sent)
        EXPECT_TRUE(sent.overridable);
}

TEST_F(BusSendTest, MonoSourceFeedsAMonoBusFromItsLeftChannelOnly)
{
    FakeEngineBus aux(ChannelType::AuxBus, AudioMode::Mono, B);
    BusSend send(&source, &source, &aux);
    send.setMute(false);
    // Two source channels times two bus legs make four words, even though source and bus are mono.
    ASSERT_EQ(sender->sent.size(), 4);
    EXPECT_EQ(word(C, B), 0);
    EXPECT_EQ(word(C, B + 1), 0);
    EXPECT_EQ(word(C + 1, B), 256);
    EXPECT_EQ(word(C + 1, B + 1), 256);

    sender->clear();
    // The send is already unmuted, so this repeat adds nothing and the two messages counted below
    // come from setGain() alone.
    send.setMute(false);
    send.setGain(-6.0f);
    ASSERT_EQ(sender->sent.size(), 2); // both source channels into leg 0
    // -6 dB is 10^(-6/20) = 0.5012. No pan factor is applied on the way into a mono bus.
    EXPECT_NEAR(gain(C, B), 0.5012f, 1e-4);
    EXPECT_NEAR(gain(C + 1, B), 0.5012f, 1e-4);
}

TEST_F(BusSendTest, PostFadeInsertMovesTheSendToTheRightChannel)
{
    source.postFadeInsert = true;
    FakeEngineBus aux(ChannelType::AuxBus, AudioMode::Stereo, B);
    BusSend send(&source, &source, &aux);
    send.setMute(false);
    // After the insert the signal is on the right channel, so the left one is muted although the
    // send is on.
    EXPECT_EQ(word(C, B), 256);
    EXPECT_EQ(word(C + 1, B), 0);

    send.setPrePostMode(EngineMessage::PreFade);
    // Pre-fade adds 512. The left channel is on again with 512, and the right one is muted with
    // 512 + 256 = 768.
    EXPECT_EQ(word(C, B), 512);
    EXPECT_EQ(word(C + 1, B), 768);
    EXPECT_EQ(send.prePostMode(), EngineMessage::PreFade);

    sender->clear();
    send.setGain(0.0f);
    send.setPan(1.0f);
    // Pre-fade the signal is taken before the insert, from the left channel.
    EXPECT_FLOAT_EQ(gain(C, B), 0.0f);
    EXPECT_FLOAT_EQ(gain(C, B + 1), 1.0f);
}

TEST_F(BusSendTest, TapCountsOnlyOnAuxBuses)
{
    FakeEngineBus group(ChannelType::GroupBus, AudioMode::Stereo, B);
    source.channelType = ChannelType::AuxBus; // a bus source: no pan index
    BusSend send(&source, &source, &group);
    send.setMute(false);
    send.setPrePostMode(EngineMessage::PreMute);
    // A group bus takes no tap change: the mode stays PostFade and no 512 appears in the words.
    EXPECT_EQ(send.prePostMode(), EngineMessage::PostFade);
    EXPECT_EQ(word(C, B), 0);
    EXPECT_EQ(send.getMutedNodeMode(), 256);
}

TEST_F(BusSendTest, MonoInputToTheLcrMasterCarriesPanIndices)
{
    FakeEngineBus master(ChannelType::GroupBus, AudioMode::LeftCentreRight, B, 24);
    master.buses[2] = B + 2;
    BusSend send(&source, &source, &master);
    send.setMute(false);
    // An unmuted word is the pan index here instead of 0: 3 for left, 4 for centre and 5 for
    // right.
    EXPECT_EQ(word(C, B), 3);
    EXPECT_EQ(word(C, B + 1), 5);
    EXPECT_EQ(word(C, B + 2), 4);
    EXPECT_EQ(word(C + 1, B + 2), 256 + 4); // a mono source's right channel stays off
    EXPECT_EQ(send.consoleBusIndex(), 24);

    // -10 dB would be a factor of 0.316, yet all three legs get 1.0: the node gain does not follow
    // the send's gain in this case.
    send.setGain(-10.0f);
    for (quint16 leg = 0; leg < 3; ++leg)
        EXPECT_FLOAT_EQ(gain(C, quint16(B + leg)), 1.0f);
}

TEST_F(BusSendTest, GroupBusesIntoTheLcrMaster)
{
    struct Case
    {
        AudioMode mode;
        float left, centre, right;
        bool crossTerms;
    };
    // The factors equal -1 dB, -8 dB and -3 dB. They are compared exactly, so they must be the
    // very floats that are sent.
    const Case cases[] = {
        { AudioMode::Stereo, 0.8913f, 0.3981f, 0.8913f, true },
        { AudioMode::Mono, 0.7079f, 0.0f, 0.7079f, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        sender->clear();
        FakeEngineChannel group(sender, C, ChannelType::GroupBus, c.mode);
        FakeEngineBus master(ChannelType::GroupBus, AudioMode::LeftCentreRight, B, 24);
        master.buses[2] = B + 2;
        BusSend send(&group, &group, &master);
        send.initialize();
        EXPECT_EQ(gain(C, B), c.left);
        EXPECT_EQ(gain(C, B + 2), c.centre);
        // A mono group feeds the right leg from its left channel, as it has no other signal.
        const quint16 rightChannel = c.mode == AudioMode::Stereo ? C + 1 : C;
        EXPECT_EQ(gain(rightChannel, B + 1), c.right);
        if (c.crossTerms) {
            EXPECT_EQ(gain(C + 1, B + 2), c.centre);
            EXPECT_EQ(gain(C, B + 1), 0.0f);
            EXPECT_EQ(gain(C + 1, B), 0.0f);
        }
    }
}

TEST_F(BusSendTest, StereoSourceKeepsItsLegsApart)
{
    source.audioMode = AudioMode::Stereo;
    FakeEngineBus aux(ChannelType::AuxBus, AudioMode::Stereo, B);
    BusSend send(&source, &source, &aux);
    // Fully left keeps the left channel at 1.0 and takes the right channel down to 0 in its own
    // leg instead of moving it across.
    send.setPan(-1.0f);
    EXPECT_FLOAT_EQ(gain(C, B), 1.0f);
    EXPECT_EQ(gain(C + 1, B), 0.0f);
    EXPECT_EQ(gain(C + 1, B + 1), 0.0f);
    EXPECT_EQ(gain(C, B + 1), 0.0f);

    // A bus without a right leg gets nothing for it.
    sender->clear();
    aux.buses[1] = Kestrune::Engine::IBusMaster::NoBus;
    send.setPan(0.0f);
    // Two source channels into the one remaining leg make two messages.
    EXPECT_EQ(sender->sent.size(), 2);
}

TEST_F(BusSendTest, LrmGainWaitsForTheLeftRightMonoMaster)
{
    FakeEngineBus master(ChannelType::GroupBus, AudioMode::Stereo, B, 24);
    master.buses[2] = B + 2;
    auto send = std::make_shared<BusSend>(&source, &source, &master);
    // The bus must know the send before the mode change, or notifyChanged() would not reach it.
    master.registerSend(send);

    // A stereo master does not use this gain, so it is stored without being sent, although a
    // centre bus number is set.
    send->setLrmGain(-6.0f);
    EXPECT_TRUE(sender->sent.isEmpty());
    EXPECT_EQ(send->lrmGain(), -6.0f);

    master.audioMode = AudioMode::LeftRightPlusMono;
    master.notifyChanged();
    EXPECT_NEAR(gain(C, B + 2), 0.5012f, 1e-4);
    EXPECT_NEAR(gain(C + 1, B + 2), 0.5012f, 1e-4);

    sender->clear();
    send->setLrmGain(-12.0f);
    EXPECT_NEAR(gain(C, B + 2), 0.2512f, 1e-4);

    FakeEngineChannel bus(sender, 50, ChannelType::AuxBus);
    BusSend fromBus(&bus, &bus, &master);
    sender->clear();
    // A send from an aux bus refuses this gain: the stored value stays 0 and nothing goes out.
    fromBus.setLrmGain(-3.0f);
    EXPECT_EQ(fromBus.lrmGain(), 0.0f);
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(BusSendTest, UnchangedValuesSendNothing)
{
    FakeEngineBus aux(ChannelType::AuxBus, AudioMode::Stereo, B);
    BusSend send(&source, &source, &aux);
    // These four values are the ones a new send starts with, so no setter sees a change.
    send.setMute(true);
    send.setGain(0.0f);
    send.setPan(0.0f);
    send.setPrePostMode(EngineMessage::PostFade);
    EXPECT_TRUE(sender->sent.isEmpty());
}

} // namespace
