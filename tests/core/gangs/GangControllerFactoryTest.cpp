/*
 * Checks what ganged channels and graphic equalisers pass on to each other, using the real gang
 * controller factory. One part counts the link observers on each property, which shows what is
 * ganged at all; the rest form a gang, change one member and read the others. Continuous values
 * mostly follow by delta, so members keep their offsets, while switches, modes and types follow by
 * value. Starting values that must differ between members are set before the gang is formed,
 * because afterwards the change would be carried to the others. Each follower applies its own
 * limits, and the tests pin whether an offset survives them.
 */
#include "core/console/ChannelCopyScope.h"
#include "core/console/IBusChannel.h"
#include "core/console/IChannelBusSend.h"
#include "core/console/IChannelBusSends.h"
#include "core/gangs/GangControllerFactory.h"
#include "core/processing/IDynamicsProcessor.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/processing/IInput.h"
#include "core/processing/IInsert.h"
#include "core/processing/IKeyedDynamics.h"
#include "core/processing/IMultiBandDynamics.h"
#include "core/processing/IOutput.h"
#include "core/processing/IPanner.h"
#include "core/processing/IPassband.h"
#include "core/processing/IValvora.h"
#include "tests/core/gangs/GangFixture.h"

#include <QSignalSpy>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::IGraphicEqualiserBand;
using KestruneCore::EqualiserBandType;
using KestruneCore::GangedPropertyValueObserver;
using KestruneCore::IChannel;
using KestruneCore::IChannelBusSend;
using KestruneCore::IDynamicsProcessor;
using KestruneCore::IEqualiserBand;
using KestruneCore::IGangableChannel;
using KestruneCore::IGraphicEqualiser;
using KestruneCore::IPassband;
using KestruneCore::KeyedDynamicsMode;
using KestruneCore::MultiBandDynamicsMode;

namespace {

// How many gang links watch a property.
template <typename V>
int gangLinks(const Kestrune::Common::PropertyBase<V>& property)
{
    // The cast matches only observers for channel gangs with the same value type as the property.
    // Other observers, such as those of a graphic equaliser gang, are not counted.
    int count = 0;
    for (const auto& observer : property.observers()) {
        if (dynamic_cast<GangedPropertyValueObserver<IGangableChannel, V>*>(observer.get()))
            ++count;
    }
    return count;
}

// Hands the real factory to the gang fixture and adds helpers that flatten a channel's properties
// into lists of link counts, so one comparison covers a whole channel.
class GangControllerFactoryTest : public GangFixture
{
protected:
    GangControllerFactoryTest()
        : GangFixture(std::make_shared<KestruneCore::GangControllerFactory>())
    {
    }

    // Gives nine counts per processor. A channel has four processors, three in the multi-band
    // dynamics and one in the keyed dynamics, so they make up 36 entries of gangedLinks().
    static std::vector<int> processorLinks(IDynamicsProcessor* p)
    {
        return {gangLinks(p->enabledProperty),   gangLinks(p->gainProperty),    gangLinks(p->rangeProperty),
                gangLinks(p->thresholdProperty), gangLinks(p->kneeProperty),    gangLinks(p->ratioProperty),
                gangLinks(p->attackProperty),    gangLinks(p->releaseProperty), gangLinks(p->holdProperty)};
    }

    // The links on every ganged property of a channel, one entry per property.
    static std::vector<int> gangedLinks(IGangableChannel* c)
    {
        // The fixed part comes to 106 entries: 66 outside the equaliser bands, plus ten for each
        // of four bands. A newly ganged property has to be added here and to the totals in the
        // test that checks them.
        std::vector<int> links{gangLinks(c->faderGainProperty), gangLinks(c->eqDynamicsOrderProperty)};
        const auto add = [&links](std::initializer_list<int> more) { links.insert(links.end(), more); };
        auto* input = c->input();
        add({gangLinks(input->trimProperty), gangLinks(input->delayProperty), gangLinks(input->delayEnabledProperty),
             gangLinks(input->gainTrackingEnabledProperty), gangLinks(input->widthProperty),
             gangLinks(input->balanceProperty)});
        add({gangLinks(c->valvora()->enabledProperty), gangLinks(c->valvora()->biasProperty),
             gangLinks(c->valvora()->driveProperty)});
        for (auto* insert : {c->insertA(), c->insertB()})
            add({gangLinks(insert->enabledProperty), gangLinks(insert->sendTrimProperty),
                 gangLinks(insert->returnTrimProperty)});
        add({gangLinks(c->equaliser()->enabledProperty)});
        for (IEqualiserBand* b : c->equaliser()->equaliserBands())
            add({gangLinks(b->gainProperty), gangLinks(b->frequencyProperty), gangLinks(b->qValueProperty),
                 gangLinks(b->bandTypeProperty), gangLinks(b->dynamicsEnabledProperty),
                 gangLinks(b->dynamicsModeProperty), gangLinks(b->dynamicsThresholdProperty),
                 gangLinks(b->dynamicsRatioProperty), gangLinks(b->dynamicsAttackProperty),
                 gangLinks(b->dynamicsReleaseProperty)});
        IPassband* filters = c->equaliser()->passband();
        // The equaliser's filters gang their enabled switches as well as their frequencies. The
        // filters in both dynamics sections below gang only the frequencies; their switches are
        // listed in ungangedLinks().
        add({gangLinks(filters->highPassFilterEnabledProperty), gangLinks(filters->highPassFilterFrequencyProperty),
             gangLinks(filters->lowPassFilterEnabledProperty), gangLinks(filters->lowPassFilterFrequencyProperty)});
        auto* multiBand = c->multiBandDynamics();
        add({gangLinks(multiBand->modeProperty), gangLinks(multiBand->enabledProperty)});
        for (auto* p : {multiBand->firstProcessor(), multiBand->secondProcessor(), multiBand->thirdProcessor()}) {
            const auto more = processorLinks(p);
            links.insert(links.end(), more.begin(), more.end());
        }
        add({gangLinks(multiBand->passband()->highPassFilterFrequencyProperty),
             gangLinks(multiBand->passband()->lowPassFilterFrequencyProperty)});
        auto* keyed = c->keyedDynamics();
        add({gangLinks(keyed->modeProperty), gangLinks(keyed->enabledProperty)});
        const auto more = processorLinks(keyed->processor());
        links.insert(links.end(), more.begin(), more.end());
        add({gangLinks(keyed->passband()->highPassFilterFrequencyProperty),
             gangLinks(keyed->passband()->lowPassFilterFrequencyProperty)});
        // Channels without sends return null here, as matrix outputs do, and then contribute no
        // entries. Otherwise each send adds three.
        if (c->busSends()) {
            for (IChannelBusSend* send : c->busSends()->sends())
                add({gangLinks(send->gainProperty), gangLinks(send->enabledProperty),
                     gangLinks(send->positionProperty)});
        }
        return links;
    }

    // Properties that stay with each member.
    static std::vector<int> ungangedLinks(IGangableChannel* c)
    {
        std::vector<int> links{gangLinks(c->stereoModeProperty), gangLinks(c->crossfadeTimeProperty),
                               gangLinks(c->input()->polarityProperty), gangLinks(c->output()->trimProperty),
                               gangLinks(c->panner()->balanceProperty),
                               gangLinks(c->keyedDynamics()->sideChainEnabledProperty),
                               gangLinks(c->multiBandDynamics()->passband()->highPassFilterEnabledProperty),
                               gangLinks(c->multiBandDynamics()->passband()->lowPassFilterEnabledProperty),
                               gangLinks(c->keyedDynamics()->passband()->highPassFilterEnabledProperty),
                               gangLinks(c->keyedDynamics()->passband()->lowPassFilterEnabledProperty)};
        // The recording insert and the automix settings are reached through the input channel
        // interface, so for other kinds of channel the cast gives null and these entries are left
        // out.
        if (auto* inputChannel = dynamic_cast<KestruneCore::IInputChannel*>(c)) {
            links.push_back(gangLinks(inputChannel->recordingInsert()->enabledProperty));
            links.push_back(gangLinks(inputChannel->recordingInsert()->sendTrimProperty));
            links.push_back(gangLinks(inputChannel->automixModeProperty));
            links.push_back(gangLinks(inputChannel->automixWeightProperty));
        }
        if (c->busSends()) {
            // The balance of a send's panner stays with the member, although the send's gain,
            // switch and position are ganged.
            for (IChannelBusSend* send : c->busSends()->sends())
                links.push_back(gangLinks(send->panner()->balanceProperty));
        }
        return links;
    }

    // Looks a send up by its bus rather than by its place in the list, since sends are ganged by
    // bus. Returns null if the channel has no send to that bus; the channel itself must have
    // sends, as busSends() is not checked.
    static IChannelBusSend* sendTo(IGangableChannel* channel, quint16 busId)
    {
        for (IChannelBusSend* send : channel->busSends()->sends()) {
            if (send->busId() == busId)
                return send;
        }
        return nullptr;
    }
    static float trim(IGangableChannel* channel) { return channel->input()->trimProperty.value(); }
    static void setTrim(IGangableChannel* channel, float value, ValueChangeReason reason = ValueChangeReason::Direct)
    {
        channel->input()->trimProperty.setValue(value, false, reason);
    }
};

TEST_F(GangControllerFactoryTest, EveryGangedParameterCarriesOneLinkAndNoOtherParameterAny)
{
    // No gang is formed in this test: the links are already on the channel's properties before it
    // joins one.
    IGangableChannel* channel = input(0);
    ASSERT_NE(channel->busSends(), nullptr);
    const std::size_t sends = channel->busSends()->sends().size();
    ASSERT_GT(sends, 0u);

    const std::vector<int> ganged = gangedLinks(channel);
    // The size is checked separately because the next comparison builds its expected list from the
    // actual size and would pass for a list that is too short. With 10 sends the total would be
    // 106 + 30 = 136.
    EXPECT_EQ(ganged.size(), 106u + 3u * sends);
    // Comparing with exactly 1 catches a property that was linked twice as well as one that was
    // left out.
    EXPECT_EQ(ganged, std::vector<int>(ganged.size(), 1));
    const std::vector<int> unganged = ungangedLinks(channel);
    EXPECT_EQ(unganged, std::vector<int>(unganged.size(), 0));

    // Matrix outputs have no sends, and so no send links.
    const auto matrices = listFactory.createMatrixChannels(&state, owner);
    ASSERT_FALSE(matrices.empty());
    auto* matrix = dynamic_cast<IGangableChannel*>(matrices.front());
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->busSends(), nullptr);
    EXPECT_EQ(gangedLinks(matrix), std::vector<int>(106, 1));
}

TEST_F(GangControllerFactoryTest, MuteFollowsUnlessItWasCopied)
{
    channelGang({input(0), input(1)});

    // Each direction is tried once, so there is no fixed leader: whichever member is changed
    // carries the others along.
    input(0)->setMuted(true);
    EXPECT_TRUE(input(1)->muted());
    input(1)->setMuted(false);
    EXPECT_FALSE(input(0)->muted());

    input(5)->setMuted(true);
    // Channel 0 takes the mute from channel 5 even with an empty copy scope, but its gang partner
    // stays unmuted. Both were unmuted just before, so a mute carried over by the copy would show
    // in channel 1.
    input(0)->copy(*input(5), Kestrune::Core::ChannelCopyScope::None(), nullptr);
    EXPECT_TRUE(input(0)->muted());
    EXPECT_FALSE(input(1)->muted());
}

TEST_F(GangControllerFactoryTest, TrimsFollowByDeltaWithinEachMembersLimits)
{
    // Gives the follower an offset of 6 over the leader, which starts at 0.
    setTrim(input(1), 6.0f);
    channelGang({input(0), input(1)});

    // The leader's step to 3 takes the follower from 6 to 9. The step to 40 adds 37, which would
    // make 46, but the follower stops at 40. The step back to 30 subtracts 10 from that 40, so the
    // offset of 6 is gone and both stand at 30.
    const struct
    {
        float leader;
        float follower;
    } steps[] = {{3.0f, 9.0f}, {40.0f, 40.0f}, {30.0f, 30.0f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.leader);
        setTrim(input(0), step.leader);
        EXPECT_FLOAT_EQ(trim(input(0)), step.leader);
        EXPECT_FLOAT_EQ(trim(input(1)), step.follower);
    }
}

TEST_F(GangControllerFactoryTest, SwitchesAndChoicesFollowByValueAndInsertsFollowTheirOwnLetter)
{
    channelGang({input(0), input(1)});

    input(0)->eqDynamicsOrderProperty.setValue(Kestrune::Core::EqDynamicsOrder::DynamicsFirst, false,
                                               ValueChangeReason::Direct);
    input(0)->input()->widthProperty.setValue(-0.5f, false, ValueChangeReason::Direct);
    input(0)->valvora()->biasProperty.setValue(9, false, ValueChangeReason::Direct);
    input(0)->insertA()->enabledProperty.setValue(true, false, ValueChangeReason::Direct);
    input(0)->insertB()->sendTrimProperty.setValue(4.0f, false, ValueChangeReason::Direct);

    EXPECT_EQ(input(1)->eqDynamicsOrderProperty.value(), Kestrune::Core::EqDynamicsOrder::DynamicsFirst);
    EXPECT_FLOAT_EQ(input(1)->input()->widthProperty.value(), -0.5f);
    // The leader was given 9, yet the follower ends at 6, so the value is limited on its way into
    // the follower.
    EXPECT_EQ(input(1)->valvora()->biasProperty.value(), 6);
    EXPECT_TRUE(input(1)->insertA()->enabledProperty.value());
    // Insert A was switched on and insert B was given a send trim, so each check on the other
    // letter shows that the two inserts do not mix.
    EXPECT_FALSE(input(1)->insertB()->enabledProperty.value());
    EXPECT_FLOAT_EQ(input(1)->insertB()->sendTrimProperty.value(), 4.0f);
    EXPECT_FLOAT_EQ(input(1)->insertA()->sendTrimProperty.value(), 0.0f);
}

TEST_F(GangControllerFactoryTest, WhatIsNotGangedStaysWithTheMember)
{
    channelGang({input(0), input(1)});
    const auto polarity = input(1)->input()->polarityProperty.value();
    const float outputTrim = input(1)->output()->trimProperty.value();
    const bool sideChain = input(1)->keyedDynamics()->sideChainEnabledProperty.value();
    const QString name = input(1)->name();

    // Picks a polarity that differs from the follower's present one. If the leader were set to the
    // same value, the check below would pass even with a link in place. The output trim and the
    // side chain switch are changed away from the follower's values for the same reason.
    input(0)->input()->setPolarity(polarity == KestruneCore::InputPolarity::NotReversed
                                       ? KestruneCore::InputPolarity::BothReversed
                                       : KestruneCore::InputPolarity::NotReversed);
    input(0)->output()->trimProperty.setValue(outputTrim + 3.0f, false, ValueChangeReason::Direct);
    input(0)->keyedDynamics()->sideChainEnabledProperty.setValue(!sideChain, false, ValueChangeReason::Direct);
    input(0)->setName(QStringLiteral("Lead vocal"));

    EXPECT_EQ(input(1)->input()->polarityProperty.value(), polarity);
    EXPECT_FLOAT_EQ(input(1)->output()->trimProperty.value(), outputTrim);
    EXPECT_EQ(input(1)->keyedDynamics()->sideChainEnabledProperty.value(), sideChain);
    EXPECT_EQ(input(1)->name(), name);
}

TEST_F(GangControllerFactoryTest, SendsToTheSameBusFollowByDeltaAndKeepTheirOffsetPastTheLimit)
{
    IChannelBusSend* leader = input(0)->busSends()->sends().at(0);
    IChannelBusSend* other = input(0)->busSends()->sends().at(1);
    // The partner is found by bus id, because the position in another channel's send list is not
    // what pairs the sends.
    IChannelBusSend* follower = sendTo(input(1), leader->busId());
    ASSERT_NE(follower, nullptr);
    leader->setGain(-130.0f);
    follower->setGain(-140.0f);
    ASSERT_FLOAT_EQ(follower->gainProperty.value(), -140.0f);
    IChannelBusSend* otherFollower = sendTo(input(1), other->busId());
    ASSERT_NE(otherFollower, nullptr);
    const float otherBefore = otherFollower->gainProperty.value();
    // A matrix output has no sends: the send links pass it by.
    auto* matrix = dynamic_cast<IGangableChannel*>(listFactory.createMatrixChannels(&state, owner).front());
    ASSERT_NE(matrix, nullptr);
    // The matrix output stands between the two inputs, so a pass over the members that stopped at
    // it would miss the last one.
    channelGang({input(0), matrix, input(1)});

    // The leader drops by 20, which would take the follower from -140 to -160, but it reads -150,
    // its limit. When the leader rises by 20 again the follower returns to -140 and not to -130,
    // so the offset of -10 outlasts the limit, unlike the offset of an input trim.
    leader->setGain(-150.0f);
    EXPECT_FLOAT_EQ(follower->gainProperty.value(), -150.0f);
    leader->setGain(-130.0f);
    EXPECT_FLOAT_EQ(follower->gainProperty.value(), -140.0f);
    EXPECT_FLOAT_EQ(otherFollower->gainProperty.value(), otherBefore);
}

// An aux bus's own send to another aux bus has no switch to take: it refuses and says
// nothing, and the members after it are still served.
TEST_F(GangControllerFactoryTest, ASendThatRefusesTheSwitchIsPassedBy)
{
    const auto buses = listFactory.createBusChannels(&state, owner);
    ASSERT_FALSE(buses.busChannels.empty());
    auto* bus = dynamic_cast<IGangableChannel*>(buses.busChannels.front());
    ASSERT_TRUE(bus && bus->busSends() && !bus->busSends()->sends().empty());
    IChannelBusSend* refusing = bus->busSends()->sends().front();
    IChannelBusSend* leader = sendTo(input(0), refusing->busId());
    IChannelBusSend* follower = sendTo(input(1), refusing->busId());
    ASSERT_TRUE(leader && follower);
    const bool before = leader->enabledProperty.value();
    const bool refusingBefore = refusing->enabledProperty.value();
    // Both switches have to start equal. Otherwise the refusing send would already have the new
    // value, and its staying unchanged would prove nothing.
    ASSERT_EQ(refusingBefore, before);
    // The bus sits between the leader and the follower, so the follower is reached only if the
    // refusal does not end the pass.
    channelGang({input(0), bus, input(1)});
    // The spies start after the gang is formed, so they count only signals caused by the switch
    // below. One signal from the follower also rules out a repeated change.
    QSignalSpy refused(refusing, &IChannelBusSend::enabledChanged);
    QSignalSpy followed(follower, &IChannelBusSend::enabledChanged);

    leader->setEnabled(!before);

    EXPECT_EQ(follower->enabledProperty.value(), !before);
    EXPECT_EQ(followed.size(), 1);
    EXPECT_EQ(refusing->enabledProperty.value(), refusingBefore);
    EXPECT_EQ(refused.size(), 0);
}

TEST_F(GangControllerFactoryTest, EqualiserBandsFollowByDeltaPairedByBandNumber)
{
    // One follower starts well inside the range and the other close to the upper limit, so the
    // same step shows both outcomes.
    band(input(1), 1)->setGain(-6.0f);
    band(input(2), 1)->setGain(17.0f);
    const float otherBand = band(input(1), 2)->gain();
    channelGang({input(0), input(1), input(2)});

    // The leader goes from 0 to 3. The first follower moves from -6 to -3, while the second would
    // reach 20 and stops at 18. Going back to 0 takes 3 off each: the first is at -6 again, but
    // the second lands on 15 instead of 17, having lost 2 of its offset. Band 2 is untouched,
    // since bands pair by number.
    band(input(0), 1)->setGain(3.0f);
    EXPECT_FLOAT_EQ(band(input(1), 1)->gain(), -3.0f);
    EXPECT_FLOAT_EQ(band(input(2), 1)->gain(), 18.0f);
    band(input(0), 1)->setGain(0.0f);
    EXPECT_FLOAT_EQ(band(input(1), 1)->gain(), -6.0f);
    EXPECT_FLOAT_EQ(band(input(2), 1)->gain(), 15.0f);
    EXPECT_FLOAT_EQ(band(input(1), 2)->gain(), otherBand);
}

// Each band clamps its Q to the range of its own type; a type change re-applies the Q as a
// direct change, which the gang carries on.
TEST_F(GangControllerFactoryTest, QualityAndTypeFollowByValueWithinEachBandsOwnRange)
{
    // Only the follower's band becomes a low shelf, as the gang does not exist yet. The same Q of
    // 4 then ends at 0.85 in that band.
    band(input(1), 0)->setBandType(EqualiserBandType::LowShelf);
    band(input(0), 3)->setQValue(5.0f);
    band(input(1), 3)->setQValue(5.0f);
    channelGang({input(0), input(1)});

    band(input(0), 0)->setQValue(4.0f);
    EXPECT_FLOAT_EQ(band(input(1), 0)->getQValue(), 0.85f);

    // Both bands hold a Q of 5 at this point, and a high shelf allows no more than 0.85. So the
    // type change has to bring the Q down in the leader and the follower alike.
    band(input(0), 3)->setBandType(EqualiserBandType::HighShelf);
    for (IGangableChannel* member : {input(0), input(1)}) {
        EXPECT_EQ(band(member, 3)->bandType(), EqualiserBandType::HighShelf);
        EXPECT_FLOAT_EQ(band(member, 3)->getQValue(), 0.85f);
    }

    // A type the band does not permit changes no member.
    band(input(0), 1)->setBandType(EqualiserBandType::LowShelf);
    EXPECT_EQ(band(input(0), 1)->bandType(), EqualiserBandType::Bell);
    EXPECT_EQ(band(input(1), 1)->bandType(), EqualiserBandType::Bell);
}

TEST_F(GangControllerFactoryTest, AHighPassRaisedAboveTheLowPassMovesBothFiltersOfEveryMember)
{
    channelGang({input(0), input(1)});
    IPassband* leader = input(0)->equaliser()->passband();
    // Puts the low pass below the frequency used next. Raising the high pass to 5000 then crosses
    // it, and the low pass is pushed up to 5000 too, in the follower as well as in the leader.
    leader->setLowPassFilterFrequency(2000.0f);
    const float raised = 5000.0f;

    leader->setHighPassFilterFrequency(raised);

    for (IGangableChannel* member : {input(0), input(1)}) {
        EXPECT_FLOAT_EQ(member->equaliser()->passband()->highPassFilterFrequency(), raised);
        EXPECT_FLOAT_EQ(member->equaliser()->passband()->lowPassFilterFrequency(), raised);
    }
}

TEST_F(GangControllerFactoryTest, DynamicsFollowOnlyMembersInTheSameMode)
{
    // The modes are set before the gang is formed, because the mode itself is ganged and would
    // otherwise reach channel 2 as well. Channel 2 stays in single-band mode and serves as the
    // member to be skipped.
    for (IGangableChannel* member : {input(0), input(1)})
        member->multiBandDynamics()->modeProperty.setValue(MultiBandDynamicsMode::MultiBandCompressor, false,
                                                           ValueChangeReason::Direct);
    input(1)->multiBandDynamics()->secondProcessor()->setThreshold(-58.0f);
    input(0)->multiBandDynamics()->secondProcessor()->setThreshold(-20.0f);
    channelGang({input(0), input(1), input(2)});
    IDynamicsProcessor* follower = input(1)->multiBandDynamics()->secondProcessor();
    const float skipped = input(2)->multiBandDynamics()->secondProcessor()->threshold();

    // A step of -3 would take the follower from -58 to -61, but it stops at -60. The step back of
    // +3 then gives -57, so the threshold offset shrinks by 1 at the limit. Channel 2 does not
    // move, because its mode differs.
    input(0)->multiBandDynamics()->secondProcessor()->setThreshold(-23.0f);
    EXPECT_FLOAT_EQ(follower->threshold(), -60.0f);
    input(0)->multiBandDynamics()->secondProcessor()->setThreshold(-20.0f);
    EXPECT_FLOAT_EQ(follower->threshold(), -57.0f);
    EXPECT_FLOAT_EQ(input(2)->multiBandDynamics()->secondProcessor()->threshold(), skipped);
    EXPECT_EQ(input(2)->multiBandDynamics()->modeProperty.value(), MultiBandDynamicsMode::SingleBandCompressor);
}

TEST_F(GangControllerFactoryTest, ModesReachEveryMemberAfterTheirOwnClamp)
{
    channelGang({input(0), input(1)});

    // The mode asked for is not the one that is kept: value 5 ends as Ducker here, and DeEsser
    // ends as MultiBandCompressor in the multi-band section below. The follower must show the same
    // final mode as the leader.
    input(0)->keyedDynamics()->setMode(static_cast<KeyedDynamicsMode>(5));
    EXPECT_EQ(input(0)->keyedDynamics()->modeProperty.value(), KeyedDynamicsMode::Ducker);
    EXPECT_EQ(input(1)->keyedDynamics()->modeProperty.value(), KeyedDynamicsMode::Ducker);

    input(0)->multiBandDynamics()->setMode(MultiBandDynamicsMode::DeEsser);
    EXPECT_EQ(input(0)->multiBandDynamics()->modeProperty.value(), MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_EQ(input(1)->multiBandDynamics()->modeProperty.value(), MultiBandDynamicsMode::MultiBandCompressor);
}

// Every follower asks for its own tube; one that gets none stays off and says nothing.
TEST_F(GangControllerFactoryTest, ATubeRefusedForLackOfResourcesStaysOff)
{
    const int tubes = limits->freeLimitCount(Kestrune::Core::ConsoleLimitType::Valvora);
    ASSERT_GT(tubes, 0);
    // Uses up all free tubes but one, on channels from 10 upwards that are outside the gang. With
    // 4 free, channels 10 to 12 take three; the leader gets the last and the follower finds none
    // left.
    for (int i = 0; i < tubes - 1; ++i)
        input(10 + i)->valvora()->setEnabled(true);
    channelGang({input(0), input(1)});
    QSignalSpy followerTube(input(1)->valvora(), &KestruneCore::IValvora::enabledChanged);

    input(0)->valvora()->setEnabled(true);

    EXPECT_TRUE(input(0)->valvora()->enabled());
    EXPECT_FALSE(input(1)->valvora()->enabled());
    EXPECT_EQ(followerTube.size(), 0);
}

TEST_F(GangControllerFactoryTest, GraphicEqualiserBandsFollowByDeltaWithTheirOwnClamp)
{
    IGraphicEqualiser* first = graphicEqualiser(0);
    IGraphicEqualiser* second = graphicEqualiser(1);
    // Both bands are set before ganging, so band 10 has an offset of -6 and band 12 starts 1 below
    // the follower's limit of 12.
    first->bands().at(10)->setGain(2.0f);
    second->bands().at(10)->setGain(-4.0f);
    second->bands().at(12)->setGain(11.0f);
    equaliserGang({first, second});

    first->bands().at(10)->setGain(5.0f);
    EXPECT_FLOAT_EQ(second->bands().at(10)->gain(), -1.0f);

    // The follower's band 12 would go from 11 to 14 and stops at 12. Taking the 3 back leads to 9,
    // not 11, so graphic bands lose their offset at the limit.
    first->bands().at(12)->setGain(3.0f);
    EXPECT_FLOAT_EQ(second->bands().at(12)->gain(), 12.0f);
    first->bands().at(12)->setGain(0.0f);
    EXPECT_FLOAT_EQ(second->bands().at(12)->gain(), 9.0f);
    EXPECT_FLOAT_EQ(second->bands().at(11)->gain(), 0.0f);
}

TEST_F(GangControllerFactoryTest, GraphicEqualiserTrimsLoseTheirOffsetAtTheLimit)
{
    IGraphicEqualiser* first = graphicEqualiser(0);
    IGraphicEqualiser* second = graphicEqualiser(1);
    first->setOutputTrim(-17.0f);
    equaliserGang({first, second});

    // The trims start at -17 and 0. A step of +3 moves the follower to 3; the next, +18, would
    // make 21 but stops at 18. The last step of -18 leaves it at 0, where the untouched offset
    // would have given 3.
    const struct
    {
        float leader;
        float follower;
    } steps[] = {{-14.0f, 3.0f}, {4.0f, 18.0f}, {-14.0f, 0.0f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.leader);
        first->setOutputTrim(step.leader);
        EXPECT_FLOAT_EQ(second->outputTrim(), step.follower);
    }

    first->setEnabled(false);
    EXPECT_FALSE(second->enabled());
}

TEST_F(GangControllerFactoryTest, GraphicEqualiserTogglesFlattensAndExclusions)
{
    IGraphicEqualiser* first = graphicEqualiser(0);
    IGraphicEqualiser* second = graphicEqualiser(1);
    IGraphicEqualiser* third = graphicEqualiser(2);
    first->bands().at(4)->setGain(6.0f);
    second->bands().at(4)->setGain(2.0f);
    equaliserGang({first, second, third});

    // The toggle takes the leader's band from 6 to 0, a change of -6 that moves the follower from
    // 2 to -4. The second toggle restores the 6, and the follower returns to 2.
    first->bands().at(4)->toggleToDefaultGain();
    EXPECT_FLOAT_EQ(second->bands().at(4)->gain(), -4.0f);
    first->bands().at(4)->toggleToDefaultGain();
    EXPECT_FLOAT_EQ(second->bands().at(4)->gain(), 2.0f);

    // Exclusion works in one direction only. The excluded band no longer leads, so the second
    // equaliser stays at 0, but it still follows: the second's change of -2 takes it from 3 to 1.
    first->bands().at(7)->setExludedFromGang(true);
    first->bands().at(7)->setGain(3.0f);
    EXPECT_FLOAT_EQ(second->bands().at(7)->gain(), 0.0f);
    second->bands().at(7)->setGain(-2.0f);
    EXPECT_FLOAT_EQ(first->bands().at(7)->gain(), 1.0f);

    // Spreads the third equaliser's gains from -8 to 7.5 so that the members differ before the
    // flatten. By delta alone, band 4 would end at 4 in the first and -2 in the third, so zeros
    // everywhere show that flattening reaches the members by value.
    for (int b = 0; b < 32; ++b)
        third->bands().at(b)->setGain(0.5f * b - 8.0f);
    second->flatten();
    for (IGraphicEqualiser* member : {first, second, third}) {
        ASSERT_EQ(member->bands().size(), 32u);
        for (IGraphicEqualiserBand* equaliserBand : member->bands())
            EXPECT_FLOAT_EQ(equaliserBand->gain(), 0.0f);
    }
}

TEST_F(GangControllerFactoryTest, AGraphicEqualiserResetToDefaultsLeavesItsGang)
{
    IGraphicEqualiser* first = graphicEqualiser(0);
    IGraphicEqualiser* second = graphicEqualiser(1);
    IGraphicEqualiser* third = graphicEqualiser(2);
    const auto gang = equaliserGang({first, second, third});

    second->setDefaults();

    // Gang id 0 stands for no gang. The member list is checked as well, since both records have to
    // agree, and the remaining members keep their order.
    EXPECT_EQ(second->gangId(), 0u);
    EXPECT_EQ(gang->members, (std::vector<IGraphicEqualiser*>{first, third}));
    // The gang goes on working for those left in it: the third follows to 5 while the one that was
    // reset keeps its default.
    first->setOutputTrim(5.0f);
    EXPECT_FLOAT_EQ(second->outputTrim(), 0.0f);
    EXPECT_FLOAT_EQ(third->outputTrim(), 5.0f);
}

} // namespace
