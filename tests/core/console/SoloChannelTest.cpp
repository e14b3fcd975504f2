/*
 * Tests how solo channels manage the solo state of the channels on their bus. The fixture creates
 * four fake inputs spread over two solo buses and passes the collected list to one solo channel
 * per bus. Soloing an input then makes the solo channels react: they announce the global state
 * and, in single-solo mode, clear other inputs of their bus. Further tests cover pre-fader
 * listening, width changes, gain and defaults.
 */
#include "core/console/SoloChannel.h"

#include "core/console/ControlGroupChannel.h"
#include "core/console/OutputOscAddressBuilder.h"
#include "core/processing/OutputFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/FakeChannel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::ControlGroupChannel;
using Kestrune::Core::DataLoadScope;
using namespace KestruneCore;

namespace {

// Inputs 1 and 2 are on solo bus 1, input 3 is on bus 2 and input 4 is on both, so a rule that
// works per bus can be told apart from one that works globally.
class SoloChannelTest : public ProcessingFixture
{
protected:
    SoloChannelTest()
    {
        in1 = input(1, SoloBusType::SoloBus1);
        in2 = input(2, SoloBusType::SoloBus1);
        in3 = input(3, SoloBusType::SoloBus2);
        both = input(4, SoloBusType::BothSoloBuses);
        // Created after the four inputs, because the solo channels receive the member list in
        // their constructor and it must be complete by then.
        solo1 = solo(1, SoloBusType::SoloBus1);
        solo2 = solo(2, SoloBusType::SoloBus2);
        // Sets the starting point the tests rely on: multi-solo mode with pre-fader listening on.
        solo1->setDefaults();
        solo2->setDefaults();
    }

    FakeChannel* input(unsigned short number, SoloBusType bus)
    {
        auto* channel = new FakeChannel(number - 1, number, ChannelType::Input, QStringLiteral("In %1").arg(number),
                                        &owner, &state);
        channel->setSoloTargetBus(bus);
        members.push_back(channel);
        return channel;
    }

    SoloChannel* solo(unsigned short number, SoloBusType bus, IOutput* output = nullptr)
    {
        // The engine id is 99 plus the number, so solo 1 has id 100 and solo 2 has id 101.
        return new SoloChannel(&state, static_cast<unsigned short>(99 + number), number, nullptr, output, nullptr,
                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, bus, members, nullptr, &owner);
    }

    ControlGroupChannel* group()
    {
        auto* created = new ControlGroupChannel(&state, 1, nullptr, &owner);
        created->setDefaults();
        return created;
    }

    // Lists the inputs in the order in1, in2, in3, both, which is how the expected vectors below
    // are to be read.
    std::vector<bool> soloStates() const
    {
        return {in1->soloed(), in2->soloed(), in3->soloed(), both->soloed()};
    }

    std::vector<ISoloable*> members;
    FakeChannel* in1;
    FakeChannel* in2;
    FakeChannel* in3;
    FakeChannel* both;
    SoloChannel* solo1;
    SoloChannel* solo2;
};

TEST_F(SoloChannelTest, InMultiSoloSolosAddUpAndTheGlobalStateFollowsTheFirstAndLastSolo)
{
    QSignalSpy global1(solo1, &ISoloChannel::globalSoloStateChanged);
    QSignalSpy global2(solo2, &ISoloChannel::globalSoloStateChanged);

    in1->setSoloed(true);
    in2->setSoloed(true);
    in3->setSoloed(true);
    EXPECT_EQ(soloStates(), (std::vector<bool>{true, true, true, false}));
    // Three solos give one signal per solo channel: only the step from no solo to the first one is
    // announced, and it reaches both buses.
    for (QSignalSpy* spy : {&global1, &global2}) {
        ASSERT_EQ(spy->count(), 1);
        EXPECT_TRUE(spy->at(0).at(0).toBool());
    }
    // The total also includes in3, which is on the other bus from solo1.
    EXPECT_EQ(solo1->totalNumberOfSoloedChannelsInAllBusses(), 3u);

    in1->setSoloed(false);
    in3->setSoloed(false);
    // Input 2 is still soloed, so the global state has not changed and nothing new is announced.
    EXPECT_EQ(global1.count(), 1);
    EXPECT_EQ(global2.count(), 1);

    in2->setSoloed(false);
    for (QSignalSpy* spy : {&global1, &global2}) {
        ASSERT_EQ(spy->count(), 2);
        EXPECT_FALSE(spy->at(1).at(0).toBool());
    }
}

TEST_F(SoloChannelTest, InSingleSoloASoloClearsTheOtherDirectSolosOfItsBusOnly)
{
    in1->setSoloed(true);
    in3->setSoloed(true);
    both->setSoloed(true);
    solo1->setSoloMode(SoloMode::SingleSolo);

    in2->setSoloed(true);
    // Soloing in2 clears in1 and the channel on both buses, while in3 stays because it is only on
    // bus 2.
    EXPECT_EQ(soloStates(), (std::vector<bool>{false, true, true, false}));

    // A channel on both buses is cleared by either solo channel in single-solo mode.
    solo2->setSoloMode(SoloMode::SingleSolo);
    both->setSoloed(true);
    // With both buses in single-solo mode, solo1 clears in2 and solo2 clears in3, leaving the
    // shared channel alone.
    EXPECT_EQ(soloStates(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(SoloChannelTest, ASoloHeldByAControlGroupClearsNothing)
{
    solo1->setSoloMode(SoloMode::SingleSolo);
    in1->setSoloed(true);
    ControlGroupChannel* cg = group();
    in2->addToControlGroup(cg);

    // The group solo reaches in2 through its membership; in1 keeps its direct solo even though bus
    // 1 is in single-solo mode.
    cg->setSoloed(true);
    EXPECT_TRUE(in2->controlGroupSolo());
    EXPECT_EQ(soloStates(), (std::vector<bool>{true, true, false, false}));

    // Group solos are left alone when another channel is soloed.
    in3->setSoloTargetBus(SoloBusType::SoloBus1);
    in3->setSoloed(true);
    // Moving in3 to bus 1 makes it clear the direct solo of in1, but in2 is held by the group and
    // survives.
    EXPECT_EQ(soloStates(), (std::vector<bool>{false, true, true, false}));
    EXPECT_EQ(solo1->totalNumberOfSoloedChannelsInAllBusses(), 2u);
    EXPECT_EQ(solo2->totalNumberOfSoloedChannelsInAllBusses(), 2u);
}

TEST_F(SoloChannelTest, PreFaderListenAndSoloModeChanges)
{
    in1->setSoloed(true);
    in3->setSoloed(true);
    QSignalSpy pfl(solo1, &ISoloChannel::preFaderListenEnabledChanged);
    QSignalSpy modes(solo1, &ISoloChannel::soloModeChanged);
    QSignalSpy global(solo1, &ISoloChannel::globalSoloStateChanged);

    // Pre-fader listening is already on by default, so an equal value neither signals nor clears
    // the bus.
    solo1->setPreFaderListenEnabled(true);
    EXPECT_EQ(pfl.count(), 0);
    EXPECT_TRUE(in1->soloed());

    solo1->setPreFaderListenEnabled(false);
    EXPECT_FALSE(solo1->preFaderListenEnabled());
    ASSERT_EQ(pfl.count(), 1);
    EXPECT_FALSE(pfl.at(0).at(0).toBool());
    // An actual change un-solos bus 1 only; in3 on bus 2 is untouched.
    EXPECT_EQ(soloStates(), (std::vector<bool>{false, false, true, false}));

    // The solo mode leaves the solos alone.
    in1->setSoloed(true);
    solo1->setSoloMode(SoloMode::SingleSolo);
    solo1->setSoloMode(SoloMode::SingleSolo);
    // The repeated call with the same mode is silent. The signal carries the old mode first and
    // the new one second.
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.at(0).at(0).value<SoloMode>(), SoloMode::MultiSolo);
    EXPECT_EQ(modes.at(0).at(1).value<SoloMode>(), SoloMode::SingleSolo);
    EXPECT_TRUE(in1->soloed());

    // Forced, a repeated flag clears the bus again and announces no solo.
    global.clear();
    state.force = true;
    solo1->setPreFaderListenEnabled(false);
    // With force set, an equal value is handled like a change, so the second signal arrives and
    // in1 is cleared again.
    EXPECT_EQ(pfl.count(), 2);
    EXPECT_FALSE(in1->soloed());
    EXPECT_TRUE(in3->soloed());
    ASSERT_GE(global.count(), 1);
    EXPECT_FALSE(global.last().at(0).toBool());
}

TEST_F(SoloChannelTest, AWidthChangeUnSolosTheBusFirst)
{
    in1->setSoloed(true);
    in3->setSoloed(true);
    solo1->stereoModeProperty.setValue(ChannelMode::Mono, false, ValueChangeReason::Direct);
    EXPECT_EQ(solo1->stereoMode(), ChannelMode::Mono);
    // The solo of in1 on bus 1 is gone after the switch to mono, and in3 on bus 2 keeps its own.
    EXPECT_EQ(soloStates(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(SoloChannelTest, TheGainDrivesTheOutputTrimAndTheChannelNeverSolosOrMutes)
{
    OutputFactory outputs{sourceFactory, meterFactory};
    OutputOscAddressBuilder builder(100, OscAddress(QStringLiteral("/channel/100")), nullptr);
    // The output has to exist before the solo channel, which takes it as a constructor argument.
    IOutput* output = outputs.createOutput(&state, &builder, 1, ChannelType::Solo, nullptr, &owner);
    SoloChannel* channel = solo(1, SoloBusType::SoloBus1, output);
    channel->setDefaults();

    channel->setFaderGain(20.0f);
    EXPECT_FLOAT_EQ(channel->faderGain(), 10.0f);
    // The fader itself stops at 10, but the trim receives the 20 that was asked for. At the lower
    // end both stop at -150.
    EXPECT_FLOAT_EQ(output->trim(), 20.0f);
    channel->setFaderGain(-200.0f);
    EXPECT_FLOAT_EQ(channel->faderGain(), -150.0f);
    EXPECT_FLOAT_EQ(output->trim(), -150.0f);

    QSignalSpy soloed(channel, &ISoloable::soloedChanged);
    QSignalSpy muted(channel, &IChannel::mutedChanged);
    // Both setters are ignored on a solo channel: the flags stay false and no signal is sent.
    channel->setSoloed(true);
    channel->setMuted(true);
    EXPECT_FALSE(channel->soloed());
    EXPECT_FALSE(channel->muted());
    EXPECT_EQ(soloed.count(), 0);
    EXPECT_EQ(muted.count(), 0);
}

TEST_F(SoloChannelTest, KindNamesAndDefaults)
{
    EXPECT_EQ(solo1->name(), "Solo 1");
    EXPECT_EQ(solo2->name(), "Solo 2");
    EXPECT_EQ(solo1->type(), ChannelType::Solo);
    EXPECT_EQ(solo1->channelType(), ChannelType::Solo);
    EXPECT_EQ(solo1->engineChannelId(), 100u);
    EXPECT_EQ(solo1->loadScope(), DataLoadScope::SessionOnly);
    EXPECT_EQ(solo1->stereoMode(), ChannelMode::Stereo);
    EXPECT_EQ(solo1->valvora(), nullptr);
    EXPECT_EQ(solo1->soloBus(), SoloBusType::SoloBus1);
    EXPECT_EQ(solo2->soloBus(), SoloBusType::SoloBus2);
    const Kestrune::Core::ChannelCopyScope scope = solo1->scope();
    EXPECT_TRUE(scope.name() && scope.stereo() && scope.gain() && scope.mute());
    EXPECT_FALSE(scope.input() || scope.equaliser() || scope.pan());
    // The lookup must return the address of the ISoloBus part, which can differ from the object's
    // own address under multiple inheritance; hence the cast before comparing.
    EXPECT_EQ(solo1->qt_metacast("ISoloBus"), static_cast<void*>(static_cast<ISoloBus*>(solo1)));

    solo1->setSoloMode(SoloMode::SingleSolo);
    solo1->setPreFaderListenEnabled(false);
    // Mode and listening flag were both moved away from their defaults first, so the checks show
    // that this call really restores them.
    solo1->setDefaults();
    EXPECT_EQ(solo1->soloMode(), SoloMode::MultiSolo);
    EXPECT_TRUE(solo1->preFaderListenEnabled());
}

} // namespace
