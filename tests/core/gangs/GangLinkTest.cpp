/*
 * Checks which changes of one gang member reach the others, and in what form: faders, trims and
 * gains by delta, switches by value. The test fixture declares the links in its constructor, and
 * the factory applies them to each controller as its member is built. A case then forms a gang,
 * changes one member as the leader and reads the followers. A follower's own change carries the
 * reason Gang, which is not passed on, so a move does not run back round the gang. Starting values
 * are set before joining, or with reason Copy, to give members different offsets.
 */
#include "core/console/ChannelCopyScope.h"
#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "core/processing/IInput.h"
#include "core/processing/IMultiBandDynamics.h"
#include "tests/core/gangs/GangFixture.h"

#include <QSignalSpy>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::IGraphicEqualiserBand;
using KestruneCore::GangController;
using KestruneCore::GangingMode;
using KestruneCore::IAudioChannel;
using KestruneCore::IChannel;
using KestruneCore::IEqualiser;
using KestruneCore::IEqualiserBand;
using KestruneCore::IGangableChannel;
using KestruneCore::IGraphicEqualiser;
using KestruneCore::IMultiBandDynamics;
using KestruneCore::MultiBandDynamicsMode;

namespace {

// Follows by delta, takes an absolute value, or keeps out, as the signalled mode says.
template <typename Object>
void follow(Object* follower, float value, float delta, GangingMode mode, float (Object::*get)() const,
            void (Object::*set)(float))
{
    // With value 3 and delta 3, a follower at -10 goes to 3 under FollowValue and to -7 under
    // FollowDelta. In any other mode it keeps its value.
    if (mode == GangingMode::FollowValue)
        (follower->*set)(value);
    else if (mode == GangingMode::FollowDelta)
        (follower->*set)((follower->*get)() + delta);
}

// One link of each kind: signal links with callMethod and callFunction (also per list
// element), property links on the member, on a block, on keyed list elements and behind
// an equal-value condition.
class GangLinkTest : public GangFixture
{
protected:
    // The links can be declared here because the fixture builds its members on request, after
    // construction. links() is not null because the default factory is in use.
    GangLinkTest()
    {
        links()->channelLinks = [](GangController<IGangableChannel>& controller) {
            controller.onSignal(&IChannel::mutedChanged).callMethod(&IChannel::setMuted);
            controller.gangProperty(&IChannel::faderGainProperty);
            // fromMember steps into a block of the member, so a trim change in the leader's input
            // block lands in the follower's own input block.
            controller.fromMember(&IAudioChannel::input).gangProperty(&KestruneCore::IInput::trimProperty);
            // Bands are paired by their number, so a change reaches the one band in the follower's
            // list that carries the same key.
            controller.fromMember(&IAudioChannel::equaliser)
                .forEachMemberOf(&IEqualiser::equaliserBands, &IEqualiserBand::bandNumber)
                .gangProperty(&IEqualiserBand::gainProperty);
            // The order of this chain matters: the mode link stands before the condition and
            // always applies, while the enabled link comes after it and needs equal modes.
            controller.fromMember(&IAudioChannel::multiBandDynamics)
                .gangProperty(&IMultiBandDynamics::modeProperty)
                .enableGangOnlyIfEqual(&IMultiBandDynamics::modeProperty)
                .gangProperty(&IMultiBandDynamics::enabledProperty);
        };
        links()->equaliserLinks = [](GangController<IGraphicEqualiser>& controller) {
            // The function receives the mode along with value and delta, so the same link can
            // follow by delta or take an absolute value, as each signal asks.
            controller.onSignal(&IGraphicEqualiser::outputTrimChanged)
                .callFunction([](IGraphicEqualiser* follower, float value, float delta, GangingMode mode) {
                    follow(follower, value, delta, mode, &IGraphicEqualiser::outputTrim,
                           &IGraphicEqualiser::setOutputTrim);
                });
            controller.onSignal(&IGraphicEqualiser::enabledChanged).callMethod(&IGraphicEqualiser::setEnabled);
            controller.forEach(&IGraphicEqualiser::bands, &IGraphicEqualiserBand::number)
                .onSignal(&IGraphicEqualiserBand::gainChanged)
                .callFunction([](IGraphicEqualiserBand* follower, float value, float delta, GangingMode mode) {
                    follow(follower, value, delta, mode, &IGraphicEqualiserBand::gain,
                           &IGraphicEqualiserBand::setGain);
                });
        };
    }

};

TEST_F(GangLinkTest, AMemberWithoutAGangChangesOnlyItself)
{
    setFader(input(0), -10.0f);
    setFader(input(1), -20.0f);

    // Both channels carry the links declared above; it is the lack of a gang that keeps these
    // changes local.
    setFader(input(0), -7.0f);
    input(0)->setMuted(true);

    EXPECT_FLOAT_EQ(fader(input(1)), -20.0f);
    EXPECT_FALSE(input(1)->muted());
}

// Every follower moves once by the leader's delta, and hears it as a gang change.
TEST_F(GangLinkTest, AFaderMoveMovesEveryOtherMemberByTheSameDeltaOnce)
{
    // Set before joining, so that the links do not carry these moves and the offsets of 10 and 20
    // stand.
    setFader(input(0), 0.0f);
    setFader(input(1), -10.0f);
    setFader(input(2), -20.0f);
    channelGang({input(0), input(1), input(2)});
    std::vector<ValueChangeReason> reasons;
    struct ReasonObserver : Kestrune::Common::IValueChangeObserver<float>
    {
        // Both overloads write to one list, so a change reported twice, or through both of them,
        // would show up as an extra entry.
        explicit ReasonObserver(std::vector<ValueChangeReason>& reasons) : seen(reasons) {}
        void valueChanged(const float&, ValueChangeReason reason) override { seen.push_back(reason); }
        void valueChanged(const float&, const float&, ValueChangeReason reason) override { seen.push_back(reason); }
        std::vector<ValueChangeReason>& seen;
    };
    // The property takes ownership of the observer, so what it records goes into a vector that
    // belongs to the test.
    input(1)->faderGainProperty.addObserver(std::make_unique<ReasonObserver>(reasons));
    QSignalSpy followerSignal(input(1), &IChannel::faderGainChanged);

    setFader(input(0), 3.0f);

    // The leader goes from 0 to 3, a delta of 3: -10 becomes -7 and -20 becomes -17.
    EXPECT_FLOAT_EQ(fader(input(1)), -7.0f);
    EXPECT_FLOAT_EQ(fader(input(2)), -17.0f);
    // One entry means the third member's move did not come round to input(1) a second time.
    EXPECT_EQ(reasons, std::vector<ValueChangeReason>{ValueChangeReason::Gang});
    ASSERT_EQ(followerSignal.size(), 1);
    // The signal's second argument is the follower's own delta, -7 minus -10, while its new value
    // is -7.
    EXPECT_FLOAT_EQ(followerSignal.at(0).at(1).toFloat(), 3.0f);
}

// The gang keeps a follower's offset past the end of its fader.
TEST_F(GangLinkTest, AFollowerPushedPastItsLimitComesBackToItsOffset)
{
    setFader(input(0), 0.0f);
    setFader(input(1), 8.0f);
    channelGang({input(0), input(1)});

    // 8 plus 5 is 13, but the fader stops at 10.
    setFader(input(0), 5.0f);
    EXPECT_FLOAT_EQ(fader(input(1)), 10.0f);

    // A delta of -5 taken from the visible 10 would give 5. The follower returns to 8 because the
    // move counts from the unlimited 13.
    setFader(input(0), 0.0f);
    EXPECT_FLOAT_EQ(fader(input(1)), 8.0f);
}

TEST_F(GangLinkTest, OnlyDirectChangesArePassedOn)
{
    channelGang({input(0), input(1)});
    // The gang already exists, so this direct move is passed to input(0) as well. The loop
    // therefore raises input(0) from its current value and not from a fixed one.
    setFader(input(1), -30.0f);

    for (ValueChangeReason reason : {ValueChangeReason::Copy, ValueChangeReason::Refresh, ValueChangeReason::Gang,
                                     ValueChangeReason::Defaults, ValueChangeReason::DataLoad}) {
        SCOPED_TRACE(static_cast<int>(reason));
        // Adding 1 asks for a new value on each pass, so that a reason is not tested with a write
        // that changes nothing.
        input(0)->faderGainProperty.setValue(fader(input(0)) + 1.0f, false, reason);
        input(0)->input()->trimProperty.setValue(input(0)->input()->trimProperty.value() + 1.0f, false, reason);
        EXPECT_FLOAT_EQ(fader(input(1)), -30.0f);
        EXPECT_FLOAT_EQ(input(1)->input()->trimProperty.value(), 0.0f);
    }
}

// A copy carries its gain with reason copy and its mute as a change the member keeps.
TEST_F(GangLinkTest, ACopyOntoAMemberStaysWithThatMember)
{
    channelGang({input(0), input(1)});
    setFader(input(1), -30.0f);
    // input(5) is outside the gang and serves only as the source of the copy.
    input(5)->faderGainProperty.setValue(-3.0f, false, ValueChangeReason::Copy);
    input(5)->setMuted(true);

    input(0)->copy(*input(5), Kestrune::Core::ChannelCopyScope::None(), nullptr);

    // The target is checked first, since a copy that did nothing would also leave input(1)
    // untouched.
    EXPECT_TRUE(input(0)->muted());
    EXPECT_FLOAT_EQ(fader(input(0)), -3.0f);
    EXPECT_FALSE(input(1)->muted());
    EXPECT_FLOAT_EQ(fader(input(1)), -30.0f);
}

TEST_F(GangLinkTest, NothingIsPassedOnWhileASnapshotOrASessionLoads)
{
    channelGang({input(0), input(1)});
    // The fader is linked by property, mute and output trim by signal, so both kinds of link are
    // tried while loading.
    const auto equalisers = equaliserGang({graphicEqualiser(0), graphicEqualiser(1)});
    setFader(input(1), -30.0f);

    for (bool snapshot : {true, false}) {
        SCOPED_TRACE(snapshot);
        // One flag is set at a time: the first pass has a snapshot loading, the second a session.
        state.snapshot = snapshot;
        state.loading = !snapshot;
        setFader(input(0), fader(input(0)) + 2.0f);
        input(0)->setMuted(!input(0)->muted());
        equalisers->members[0]->setOutputTrim(equalisers->members[0]->outputTrim() + 1.0f);
        EXPECT_FLOAT_EQ(fader(input(1)), -30.0f);
        EXPECT_FALSE(input(1)->muted());
        EXPECT_FLOAT_EQ(equalisers->members[1]->outputTrim(), 0.0f);
    }
    state.snapshot = state.loading = false;
    // Moves made during loading are not caught up later: only this last 2 arrives, taking -30 to
    // -28.
    setFader(input(0), fader(input(0)) + 2.0f);
    EXPECT_FLOAT_EQ(fader(input(1)), -28.0f);
}

TEST_F(GangLinkTest, ASwitchFollowsByValue)
{
    channelGang({input(0), input(1), input(2)});

    input(1)->setMuted(true);
    EXPECT_TRUE(input(0)->muted());
    EXPECT_TRUE(input(2)->muted());

    // A member that followed a moment ago now leads; the gang has no fixed leader.
    input(2)->setMuted(false);
    EXPECT_FALSE(input(0)->muted());
    EXPECT_FALSE(input(1)->muted());
}

TEST_F(GangLinkTest, BlocksAndListElementsArePairedByTheirPlaceAndKey)
{
    channelGang({input(0), input(1)});
    // Reason Copy keeps this change with input(1), which gives it an offset of 6 although the gang
    // already exists.
    input(1)->input()->trimProperty.setValue(6.0f, false, ValueChangeReason::Copy);
    // The bands start with equal gains, so this one value serves to check both neighbours of the
    // changed band.
    const float otherBands = band(input(1), 1)->gainProperty.value();

    input(0)->input()->trimProperty.setValue(3.0f, false, ValueChangeReason::Direct);
    band(input(0), 2)->gainProperty.setValue(4.0f, false, ValueChangeReason::Direct);

    // The leader's trim rises by 3, so 6 becomes 9; taking the leader's value would have given 3.
    EXPECT_FLOAT_EQ(input(1)->input()->trimProperty.value(), 9.0f);
    // band() picks by position while the link pairs by number, so this confirms that both mean the
    // same band.
    EXPECT_EQ(band(input(1), 2)->bandNumber(), band(input(0), 2)->bandNumber());
    EXPECT_FLOAT_EQ(band(input(1), 2)->gainProperty.value(), 4.0f);
    EXPECT_FLOAT_EQ(band(input(1), 1)->gainProperty.value(), otherBands);
    EXPECT_FLOAT_EQ(band(input(1), 3)->gainProperty.value(), otherBands);
}

// The mode itself reaches everyone; what hangs behind the mode condition only reaches the
// members whose mode equals the changing member's.
TEST_F(GangLinkTest, LinksBehindAnEqualValueConditionSkipMembersThatDiffer)
{
    channelGang({input(0), input(1), input(2)});
    // Reason Copy changes the mode of input(2) alone, making it the member that differs.
    input(2)->multiBandDynamics()->modeProperty.setValue(MultiBandDynamicsMode::MultiBandCompressor, false,
                                                         ValueChangeReason::Copy);
    const bool enabledBefore = input(2)->multiBandDynamics()->enabledProperty.value();

    // Writing the opposite of what input(2) holds makes a change that wrongly reached it visible.
    input(0)->multiBandDynamics()->enabledProperty.setValue(!enabledBefore, false, ValueChangeReason::Direct);
    EXPECT_EQ(input(1)->multiBandDynamics()->enabledProperty.value(), !enabledBefore);
    EXPECT_EQ(input(2)->multiBandDynamics()->enabledProperty.value(), enabledBefore);

    // The mode link is not bound by the condition, so input(1) follows. All three modes are then
    // equal.
    input(0)->multiBandDynamics()->modeProperty.setValue(MultiBandDynamicsMode::MultiBandCompressor, false,
                                                         ValueChangeReason::Direct);
    EXPECT_EQ(input(1)->multiBandDynamics()->modeProperty.value(), MultiBandDynamicsMode::MultiBandCompressor);
    input(0)->multiBandDynamics()->enabledProperty.setValue(enabledBefore, false, ValueChangeReason::Direct);
    EXPECT_EQ(input(1)->multiBandDynamics()->enabledProperty.value(), enabledBefore);
    EXPECT_EQ(input(2)->multiBandDynamics()->enabledProperty.value(), enabledBefore);
}

TEST_F(GangLinkTest, SignalLinksFollowTheSignalledModeAndStopTheirOwnEcho)
{
    IGraphicEqualiser* first = graphicEqualiser(0);
    IGraphicEqualiser* second = graphicEqualiser(1);
    IGraphicEqualiser* third = graphicEqualiser(2);
    equaliserGang({first, second, third});
    IGraphicEqualiserBand* firstBand = first->bands().at(10);
    // The links already work here, so the first call brings all three to -17 and the next two keep
    // them level.
    first->setOutputTrim(-17.0f);
    second->setOutputTrim(-17.0f);
    third->setOutputTrim(-17.0f);
    QSignalSpy secondTrim(second, &IGraphicEqualiser::outputTrimChanged);

    first->setOutputTrim(-14.0f);
    EXPECT_FLOAT_EQ(second->outputTrim(), -14.0f);
    EXPECT_FLOAT_EQ(third->outputTrim(), -14.0f);
    // A single signal shows that the change second made as a follower was not sent back to it.
    EXPECT_EQ(secondTrim.size(), 1);

    first->setEnabled(false);
    EXPECT_FALSE(second->enabled());
    EXPECT_FALSE(third->enabled());

    // Only the band with the same number follows; its neighbour stays at 0.
    firstBand->setGain(2.0f);
    EXPECT_FLOAT_EQ(second->bands().at(10)->gain(), 2.0f);
    EXPECT_FLOAT_EQ(second->bands().at(9)->gain(), 0.0f);

    // The exclusion works one way. The move to 5 is not passed on, so second's band stays at 2,
    // yet firstBand still receives second's delta of 2 and goes from 5 to 7.
    firstBand->setExludedFromGang(true);
    firstBand->setGain(5.0f);
    EXPECT_FLOAT_EQ(second->bands().at(10)->gain(), 2.0f);
    second->bands().at(10)->setGain(4.0f);
    EXPECT_FLOAT_EQ(firstBand->gain(), 7.0f);

    second->bands().at(10)->setGain(8.0f);
    // firstBand stood at 7 when second's band stood at 4. Both ending at 0 shows that flatten
    // reaches followers as a value and does not keep that offset of 3.
    second->bands().at(10)->flatten();
    EXPECT_FLOAT_EQ(firstBand->gain(), 0.0f);
    EXPECT_FLOAT_EQ(third->bands().at(10)->gain(), 0.0f);
}

} // namespace
