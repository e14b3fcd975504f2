/*
 * Checks the two signal paths behind a solo system. A solo send connects a source's channels to
 * the two legs of a solo bus, with a mode word for on/off and tap and a gain for level; which
 * channel is on depends on the listening mode and on a post-fade insert. The no-solo source feeds
 * the matrix with what is routed to it, and works out its gains again as left, right and centre
 * arrive. In both, the tests read the last message sent to an address.
 */
#include "engine/mirror/MixMatrix.h"
#include "engine/mirror/NoSoloSource.h"
#include "engine/mirror/SoloBusSend.h"

#include "tests/engine/mirror/MirrorTestHelpers.h"
#include "tests/support/FakeEngineChannel.h"
#include "tests/support/FakeEngineSoloBus.h"
#include "tests/support/RecordingEngineMessageSender.h"

#include <gtest/gtest.h>

#include <memory>

using EMS::ConsoleMessage;
using EMS::EngineMessage;
using Kestrune::Engine::AudioMode;
using Kestrune::Engine::ChannelType;
using Kestrune::Engine::ISoloBusMaster;
using Kestrune::Engine::ModuleRoute;
using Kestrune::Engine::NoSoloSource;
using Kestrune::Engine::SoloBusSend;
using MirrorTest::header;

namespace {

constexpr quint16 C = 10;
constexpr quint16 S = 0; // engine solo buses 0 and 1

class SoloSendTest : public ::testing::Test
{
protected:
    // Collects mode words alone, in sending order, so gain messages in between do not disturb the
    // comparisons.
    QList<int> words() const
    {
        QList<int> found;
        for (const auto& sent : sender->sent) {
            if (sent.parameter == EngineMessage::NodeMode)
                found << sent.intValue();
        }
        return found;
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    FakeEngineChannel source{ sender, C };
};

TEST_F(SoloSendTest, PreFaderListenTapsPreMute)
{
    FakeEngineSoloBus solo(S, ISoloBusMaster::PreFaderListen);
    SoloBusSend send(&source, &source, &solo);
    send.initialize();
    // A mono source without post-fade insert: only its left channel, to both legs.
    EXPECT_EQ(words(), (QList<int>{ 1792, 1792 }));

    sender->clear();
    // Enabling lowers each word by 256, from 1792 to 1536, and the rest of the word stays the
    // same. The first message goes to leg 0 and the second to leg 1.
    send.setEnabled(true);
    EXPECT_EQ(words(), (QList<int>{ 1536, 1536 }));
    EXPECT_TRUE(sender->sent.at(0).hasAddress(C, S, EngineMessage::Bussing, EngineMessage::NodeMode));
    EXPECT_TRUE(sender->sent.at(1).hasAddress(C, S + 1, EngineMessage::Bussing, EngineMessage::NodeMode));

    sender->clear();
    // Setting the state it already has sends nothing.
    send.setEnabled(true);
    EXPECT_TRUE(sender->sent.isEmpty());
}

TEST_F(SoloSendTest, AfterFaderListenOfAnInputAddsThePanIndex)
{
    FakeEngineSoloBus solo(S, ISoloBusMaster::AfterFaderListen);
    SoloBusSend send(&source, &source, &solo);
    send.setEnabled(true);
    // After-fader listening numbers the legs in the word: 1 for the left and 2 for the right. With
    // the send on, nothing else is added.
    EXPECT_EQ(words(), (QList<int>{ 1, 2 }));

    sender->clear();
    send.sendSoloNodeGain(Kestrune::Engine::BusLeg::RightLeg);
    ASSERT_EQ(sender->sent.size(), 1);
    EXPECT_FLOAT_EQ(sender->sent.at(0).floatValue(), 1.0f);
}

TEST_F(SoloSendTest, PostFadeInsertPicksTheChannelTheListenerHears)
{
    source.postFadeInsert = true;
    FakeEngineSoloBus pfl(S, ISoloBusMaster::PreFaderListen);
    SoloBusSend send(&source, &source, &pfl);
    send.setEnabled(true);
    // Left channel on, right (after the insert) off.
    EXPECT_EQ(words(), (QList<int>{ 1536, 1536, 1792, 1792 }));

    sender->clear();
    FakeEngineSoloBus afl(S, ISoloBusMaster::AfterFaderListen);
    SoloBusSend after(&source, &source, &afl);
    after.setEnabled(true);
    // After-fader listening turns this round: channel 10 is off with 257 and 258, and channel 11,
    // behind the insert, is on with 1 and 2.
    EXPECT_EQ(words(), (QList<int>{ 256 + 1, 256 + 2, 1, 2 }));
}

TEST_F(SoloSendTest, DisableAndEnableOnlyWhileEnabled)
{
    FakeEngineSoloBus solo(S);
    SoloBusSend send(&source, &source, &solo);
    // A send that was never enabled has nothing to suspend or restore, so both calls are silent.
    send.disable();
    send.enable();
    EXPECT_TRUE(sender->sent.isEmpty());

    send.setEnabled(true);
    sender->clear();
    send.disable();
    EXPECT_EQ(words(), (QList<int>{ 1792, 1792 }));
    // Disabling sends the off words but keeps the enabled state. That is what lets enable() bring
    // back the same 1536 words.
    EXPECT_TRUE(send.enabled());
    sender->clear();
    send.enable();
    EXPECT_EQ(words(), (QList<int>{ 1536, 1536 }));
}

TEST_F(SoloSendTest, MasterSendsItsCentreAndMixMatrixGains)
{
    FakeEngineChannel master(sender, 168, ChannelType::GroupBus, AudioMode::LeftCentreRight);
    master.centre = 170;
    FakeEngineSoloBus solo(S);
    SoloBusSend send(&master, &master, &solo);
    send.initialize();
    // Three source channels, 168, 169 and the centre 170, times two legs make six words.
    EXPECT_EQ(words().size(), 6);
    EXPECT_FALSE(sender->to(170, S, EngineMessage::Bussing, EngineMessage::NodeMode).isEmpty());

    const auto gain = [&](quint16 channel, quint16 bus) {
        // Calling last() needs at least one matching message, so a gain may be read only after
        // initialize() has sent it.
        return sender->to(channel, bus, EngineMessage::Bussing, EngineMessage::NodeGain).last().floatValue();
    };
    // Left 0, centre 1, right 2 of the left-centre-right rows.
    EXPECT_EQ(gain(168, S), EMS::MixMatrix::defaultNodeGain(AudioMode::LeftCentreRight, 0, AudioMode::Stereo, 0));
    EXPECT_EQ(gain(169, S + 1), EMS::MixMatrix::defaultNodeGain(AudioMode::LeftCentreRight, 2, AudioMode::Stereo, 1));
    // The centre goes into the left leg at -10 dB, since 10^(-10/20) is 0.3162.
    EXPECT_FLOAT_EQ(gain(170, S), 0.3162f);

    sender->clear();
    // The send takes the audio mode from the source when it initializes, so the change shows
    // without building a new send. The centre now enters the right leg at full level, and the
    // right channel stays out of the left leg.
    master.audioMode = AudioMode::LeftRightPlusMono;
    send.initialize();
    EXPECT_FLOAT_EQ(gain(170, S + 1), 1.0f);
    EXPECT_FLOAT_EQ(gain(169, S + 1), 1.0f);
    EXPECT_FLOAT_EQ(gain(169, S), 0.0f);
}

TEST_F(SoloSendTest, MissingSoloLegsAreSkipped)
{
    FakeEngineSoloBus solo(S);
    // A bus number of 65535 stands for an absent leg. Only leg 0 is then served.
    solo.buses[1] = 65535;
    SoloBusSend send(&source, &source, &solo);
    send.initialize();
    for (const auto& sent : sender->sent)
        EXPECT_EQ(sent.band, S);
    EXPECT_EQ(sender->sent.size(), 2); // one word, one gain
}

class NoSoloSourceTest : public ::testing::Test
{
protected:
    void route(int parameter, EngineMessage::EngineHeader header)
    {
        source.receiveConsoleMessage(ConsoleMessage(ConsoleMessage::SoloChannelMessage, 100,
                                                    ConsoleMessage::ConfigurationModule, 0,
                                                    ConsoleMessage::Parameter(parameter), QVariant(0)),
                                     header);
    }
    // The first number is the matrix input and the second the result it feeds. Inputs 23, 24 and
    // 25 are left, centre and right; the results are 23 and 24.
    float gain(quint16 channel, quint16 result) const
    {
        return sender->to(channel, result, EngineMessage::Matrix, EngineMessage::NodeGain).last().floatValue();
    }

    std::shared_ptr<RecordingEngineMessageSender> sender = std::make_shared<RecordingEngineMessageSender>();
    NoSoloSource source{ sender };
    const EngineMessage::EngineHeader a = header(1, 0, EngineMessage::IOmodule, 206);
    const EngineMessage::EngineHeader b = header(2, 0, EngineMessage::IOmodule, 206);
    const EngineMessage::EngineHeader c = header(3, 0, EngineMessage::IOmodule, 206);
};

TEST_F(NoSoloSourceTest, FixedPointsAndInitialTrims)
{
    EXPECT_EQ(source.leftInputRoute(), header(23, 0, EngineMessage::Matrix, 0));
    EXPECT_EQ(source.centerInputRoute(), header(24, 0, EngineMessage::Matrix, 0));
    EXPECT_EQ(source.rightInputRoute(), header(25, 0, EngineMessage::Matrix, 0));
    EXPECT_EQ(source.outputRoute(), ModuleRoute(header(23, 0, EngineMessage::MatResult, 206),
                                                header(24, 0, EngineMessage::MatResult, 206)));

    source.initialize();
    ASSERT_EQ(sender->sent.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(sender->sent.at(i).hasAddress(quint16(23 + i), 0, EngineMessage::Matrix, EngineMessage::InputTrim));
        EXPECT_FLOAT_EQ(sender->sent.at(i).floatValue(), 1.0f);
    }
}

TEST_F(NoSoloSourceTest, RoutingTheCentreSwitchesEverySourceToLeftCentreRight)
{
    route(ConsoleMessage::LeftSource, a);
    EXPECT_TRUE(sender->sent.at(0).hasAddress(23, 0, EngineMessage::Matrix, 0));
    EXPECT_EQ(sender->sent.at(0).headerValue(), quint64(a));
    // With only the left routed it counts as mono and goes in at -3 dB, 0.7079. The right input,
    // still without a source, has its node off, word 256.
    EXPECT_FLOAT_EQ(gain(23, 23), 0.7079f); // mono into both results
    EXPECT_EQ(sender->to(25, 23, EngineMessage::Matrix, EngineMessage::NodeMode).last().intValue(), 256);

    route(ConsoleMessage::RightSource, b);
    // A second source makes the pair stereo, so the left rises to full level in its own result and
    // falls to 0 in the other.
    EXPECT_FLOAT_EQ(gain(23, 23), 1.0f);
    EXPECT_FLOAT_EQ(gain(23, 24), 0.0f);
    EXPECT_FLOAT_EQ(gain(25, 24), 1.0f);

    sender->clear();
    route(ConsoleMessage::CenterSource, c);
    EXPECT_EQ(sender->to(24, 23, EngineMessage::Matrix, EngineMessage::NodeMode).last().intValue(), 0);
    // These gains were sent after the clear, so routing the centre also rewrote left and right: -7
    // dB (0.4467) for the sides and -10 dB (0.3162) for the centre.
    EXPECT_FLOAT_EQ(gain(23, 23), 0.4467f);
    EXPECT_FLOAT_EQ(gain(24, 23), 0.3162f);
    EXPECT_FLOAT_EQ(gain(25, 24), 0.4467f);

    sender->clear();
    // Routing the same centre again is no change, and LeftSignal is not one of the source
    // parameters, so neither sends anything.
    route(ConsoleMessage::CenterSource, c);
    route(ConsoleMessage::LeftSignal, a);
    EXPECT_TRUE(sender->sent.isEmpty());
}

} // namespace
