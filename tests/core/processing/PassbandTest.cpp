/*
 * Checks the pair of high-pass and low-pass corners that a pass-band shows, and the banks that
 * hold one such pair per mode. A corner write is clamped to 20 to 20000 Hz and pushes the other
 * corner along rather than crossing it. For crossovers and key filters a mode switch changes which
 * bank is shown, and corners written during a recall are staged until snapshotLoadEnds puts them
 * into the bank shown by then. Channel filters have a single bank, so neither modes nor staging
 * apply to them. The tests play the console by setting state.snapshot and emitting that signal
 * themselves.
 */
#include "core/processing/Passband.h"

#include "core/console/EqualiserOscAddressBuilder.h"
#include "core/console/PassbandCopyScope.h"
#include "core/processing/PassbandFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>

#include <limits>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::PassbandCopyScope;
using KestruneCore::ChannelType;
using KestruneCore::IPassband;
using KestruneCore::PassbandMode;
using KestruneCore::PassbandType;

namespace {

class PassbandTest : public ProcessingFixture
{
protected:
    KestruneCore::PassbandFactory factory;

    IPassband* create(PassbandType type, ChannelType channelType = ChannelType::Input)
    {
        // The builder is local to this call; the pass-band is handed an address builder made from
        // it and outlives it as a child of owner.
        KestruneCore::EqualiserOscAddressBuilder builder(3, OscAddress(QStringLiteral("/channel/3")), nullptr);
        return factory.createPassband(&state, type, 3, channelType, builder.createPassbandAddressBuilder(), &owner);
    }

    // Expects highPass to be no higher than lowPass. The low-pass corner is written last, so a
    // lower value would drag the high-pass one down with it: 500 and 300 would end as 300 and 300.
    static void setCorners(IPassband* passband, float highPass, float lowPass)
    {
        // Opening the low-pass corner to the top first leaves room for any high-pass value, so the
        // next write pushes nothing along.
        passband->setLowPassFilterFrequency(20000.0f);
        passband->setHighPassFilterFrequency(highPass);
        passband->setLowPassFilterFrequency(lowPass);
    }
};

TEST_F(PassbandTest, FactoryBuildsTheFullRangeInTheDefaultState)
{
    IPassband* filters = create(PassbandType::ChannelFilters, ChannelType::Solo);
    EXPECT_EQ(filters->type(), PassbandType::ChannelFilters);
    EXPECT_EQ(filters->channelNumber(), 3);
    EXPECT_EQ(filters->channelType(), ChannelType::Solo);
    EXPECT_EQ(filters->loadScope(), Kestrune::Core::DataLoadScope::SessionOnly);
    EXPECT_EQ(create(PassbandType::Crossover)->loadScope(), Kestrune::Core::DataLoadScope::Recalled);
    EXPECT_EQ(filters->passbandMode(), PassbandMode::Filters);
    EXPECT_FALSE(filters->highPassFilterEnabled());
    EXPECT_FALSE(filters->lowPassFilterEnabled());
    EXPECT_EQ(filters->highPassFilterFrequency(), 20.0f);
    EXPECT_EQ(filters->lowPassFilterFrequency(), 20000.0f);
    // The filter pair has no node of its own; each filter has.
    EXPECT_EQ(filters->address().address(), QString());

    // Both values lie outside the range and must stop at its ends, 20 and 20000, which are also
    // the corners a new pass-band starts with.
    filters->setHighPassFilterFrequency(10.0f);
    filters->setLowPassFilterFrequency(30000.0f);
    EXPECT_EQ(filters->highPassFilterFrequency(), 20.0f);
    EXPECT_EQ(filters->lowPassFilterFrequency(), 20000.0f);
}

TEST_F(PassbandTest, CentreAndWidthFollowFromTheCorners)
{
    IPassband* passband = create(PassbandType::ChannelFilters);
    setCorners(passband, 100.0f, 1000.0f);

    // The centre is the geometric mean, sqrt(100 * 1000) = 316.23, and the width is log2(1000 /
    // 100) = 3.3219 octaves. The limits of the centre keep that width inside the range: half of it
    // is a factor of sqrt(10) = 3.162, giving 20 * 3.162 = 63.25 at the bottom and 20000 / 3.162 =
    // 6324.6 at the top.
    EXPECT_NEAR(passband->centerFrequency(), 316.23f, 0.01f);
    EXPECT_NEAR(passband->bandwidthInOctaves(), 3.3219f, 0.0001f);
    EXPECT_NEAR(passband->minimumCenterFrequency(), 63.25f, 0.01f);
    EXPECT_NEAR(passband->maximumCenterFrequency(), 6324.6f, 0.1f);
}

TEST_F(PassbandTest, CentreAndWidthMoveBothCornersAndShiftAtTheEdgesOfTheRange)
{
    struct Case
    {
        const char* name;
        float highPass;
        float lowPass;
        bool setWidth;
        float argument;
        float expectedHighPass;
        float expectedLowPass;
    };
    // Setting the width keeps the centre: sqrt(100 * 10000) = 1000, and one octave around it runs
    // from 1000 / 1.4142 = 707.1 to 1414.2. Setting the centre keeps the width: two octaves around
    // 2000 are 1000 to 4000. Where the band would leave the range it is shifted, not narrowed: 25
    // Hz would need 12.5 to 50 and becomes 20 to 80, and 15000 Hz would need 7500 to 30000 and
    // becomes 5000 to 20000.
    const Case cases[] = {
        {"one octave around 1 kHz", 100.0f, 10000.0f, true, 1.0f, 707.1f, 1414.2f},
        {"two octaves to 25 Hz", 500.0f, 2000.0f, false, 25.0f, 20.0f, 80.0f},
        {"two octaves to 15 kHz", 500.0f, 2000.0f, false, 15000.0f, 5000.0f, 20000.0f},
        {"two octaves to 2 kHz", 500.0f, 2000.0f, false, 2000.0f, 1000.0f, 4000.0f},
    };
    // One pass-band serves all cases, so setCorners has to restore the starting corners before
    // each of them.
    IPassband* passband = create(PassbandType::ChannelFilters);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCorners(passband, c.highPass, c.lowPass);
        if (c.setWidth)
            passband->setBandwidthInOctaves(c.argument);
        else
            passband->setCenterFrequency(c.argument);
        EXPECT_NEAR(passband->highPassFilterFrequency(), c.expectedHighPass, 0.1f);
        EXPECT_NEAR(passband->lowPassFilterFrequency(), c.expectedLowPass, 0.1f);
    }
}

TEST_F(PassbandTest, CornerWrittenPastTheOtherPushesItAlongAndBothAreAnnounced)
{
    IPassband* passband = create(PassbandType::ChannelFilters);
    setCorners(passband, 100.0f, 1000.0f);
    QSignalSpy highPass(passband, &IPassband::highPassFilterFrequencyChanged);
    QSignalSpy lowPass(passband, &IPassband::lowPassFilterFrequencyChanged);

    // 5000 lies above the low-pass corner at 1000, so that corner moves up to 5000 as well. Each
    // corner is announced once, and the pushed one carries its new value.
    passband->setHighPassFilterFrequency(5000.0f);
    EXPECT_EQ(passband->highPassFilterFrequency(), 5000.0f);
    EXPECT_EQ(passband->lowPassFilterFrequency(), 5000.0f);
    ASSERT_EQ(highPass.size(), 1);
    ASSERT_EQ(lowPass.size(), 1);
    EXPECT_EQ(lowPass.at(0).at(0).toFloat(), 5000.0f);

    // The same rule downwards: 300 lies below the high-pass corner at 5000 and pulls it down.
    passband->setLowPassFilterFrequency(300.0f);
    EXPECT_EQ(passband->highPassFilterFrequency(), 300.0f);
    EXPECT_EQ(passband->lowPassFilterFrequency(), 300.0f);
}

// A NaN corner lands on the bottom of the range, not the top.
TEST_F(PassbandTest, NotANumberCornerLandsOnTheLowestFrequency)
{
    IPassband* passband = create(PassbandType::ChannelFilters);
    setCorners(passband, 100.0f, 1000.0f);
    // Comparisons with NaN are false, so a clamp built on plain comparisons could let it through.
    // Once the low-pass corner is at 20, the ordinary pushing rule brings the high-pass one down
    // from 100 to 20 too.
    passband->setLowPassFilterFrequency(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(passband->lowPassFilterFrequency(), 20.0f);
    EXPECT_EQ(passband->highPassFilterFrequency(), 20.0f);
}

TEST_F(PassbandTest, WritingTheCornerShownIsAnnouncedOnlyWhenForced)
{
    IPassband* passband = create(PassbandType::ChannelFilters);
    setCorners(passband, 100.0f, 1000.0f);
    QSignalSpy highPass(passband, &IPassband::highPassFilterFrequencyChanged);
    // 100 is already shown, so this write is silent. The same write counts once the console forces
    // updates.
    passband->setHighPassFilterFrequency(100.0f);
    EXPECT_EQ(highPass.size(), 0);
    state.force = true;
    passband->setHighPassFilterFrequency(100.0f);
    EXPECT_EQ(highPass.size(), 1);
}

TEST_F(PassbandTest, EachDynamicsModeShowsItsOwnBank)
{
    struct Case
    {
        PassbandType type;
        PassbandMode mode;
        float highPass;
        float lowPass;
    };
    // Two modes start with corners of their own, the multi-band compressor with 130 to 1000 and
    // the de-esser with 5000 to 10000; the others listed start with the full range.
    const Case cases[] = {
        {PassbandType::Crossover, PassbandMode::Unset, 20.0f, 20000.0f},
        {PassbandType::Crossover, PassbandMode::MultiBandCompressor, 130.0f, 1000.0f},
        {PassbandType::Crossover, PassbandMode::SingleBandCompressor, 20.0f, 20000.0f},
        {PassbandType::Crossover, PassbandMode::DeEsser, 5000.0f, 10000.0f},
        {PassbandType::KeyFilter, PassbandMode::Ducker, 20.0f, 20000.0f},
        {PassbandType::KeyFilter, PassbandMode::Gate, 20.0f, 20000.0f},
        {PassbandType::KeyFilter, PassbandMode::KeyedCompressor, 20.0f, 20000.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int(c.type) << " mode " << int(c.mode));
        // A new pass-band for each case, so the corners read are the untouched starting values of
        // the bank.
        IPassband* passband = create(c.type);
        passband->setPassbandMode(c.mode);
        EXPECT_EQ(passband->passbandMode(), c.mode);
        EXPECT_EQ(passband->highPassFilterFrequency(), c.highPass);
        EXPECT_EQ(passband->lowPassFilterFrequency(), c.lowPass);
    }

    // The index picks the bank of a mode. The integers 8 and -1, cast to the enum, fall back to
    // bank 0, so a stray mode value cannot produce an index outside the banks.
    EXPECT_EQ(KestruneCore::Passband::getIndexForMode(PassbandMode::Filters), 0);
    EXPECT_EQ(KestruneCore::Passband::getIndexForMode(PassbandMode::Gate), 1);
    EXPECT_EQ(KestruneCore::Passband::getIndexForMode(PassbandMode::Ducker), 2);
    EXPECT_EQ(KestruneCore::Passband::getIndexForMode(PassbandMode::KeyedCompressor), 3);
    EXPECT_EQ(KestruneCore::Passband::getIndexForMode(static_cast<PassbandMode>(8)), 0);
    EXPECT_EQ(KestruneCore::Passband::getIndexForMode(static_cast<PassbandMode>(-1)), 0);
}

TEST_F(PassbandTest, ModeSwitchReannouncesBothCornersOfTheNewBank)
{
    IPassband* crossover = create(PassbandType::Crossover);
    crossover->setPassbandMode(PassbandMode::MultiBandCompressor);
    // Attached after the first mode switch, so the logs hold nothing but what the later switches
    // announce.
    ChangeLog<float> highPass(crossover->highPassFilterFrequencyProperty);
    ChangeLog<float> lowPass(crossover->lowPassFilterFrequencyProperty);

    crossover->setPassbandMode(PassbandMode::DeEsser);
    EXPECT_EQ(crossover->highPassFilterFrequency(), 5000.0f);
    EXPECT_EQ(crossover->lowPassFilterFrequency(), 10000.0f);
    // A switch announces each corner once, with reason Refresh: another bank has come into view,
    // but no corner was edited.
    ASSERT_EQ(highPass.size(), 1);
    EXPECT_EQ(highPass.last().value, 5000.0f);
    EXPECT_EQ(highPass.last().reason, ValueChangeReason::Refresh);
    ASSERT_EQ(lowPass.size(), 1);
    EXPECT_EQ(lowPass.last().reason, ValueChangeReason::Refresh);

    // The multi-band bank kept its 130 and 1000 while the de-esser bank was shown.
    crossover->setPassbandMode(PassbandMode::MultiBandCompressor);
    EXPECT_EQ(crossover->highPassFilterFrequency(), 130.0f);
    EXPECT_EQ(crossover->lowPassFilterFrequency(), 1000.0f);

    // The same mode again changes nothing.
    crossover->setPassbandMode(PassbandMode::MultiBandCompressor);
    // Two entries stand for the switch to the de-esser and the switch back; the repeated mode
    // added none.
    EXPECT_EQ(highPass.size(), 2);
}

TEST_F(PassbandTest, ChannelFiltersIgnoreTheModeAndKeepTheirOneBank)
{
    IPassband* filters = create(PassbandType::ChannelFilters);
    setCorners(filters, 80.0f, 12000.0f);
    // Ducker is not a mode of channel filters: the mode stays Filters and the corners stay where
    // they were set.
    filters->setPassbandMode(PassbandMode::Ducker);
    EXPECT_EQ(filters->passbandMode(), PassbandMode::Filters);
    EXPECT_EQ(filters->highPassFilterFrequency(), 80.0f);
    EXPECT_EQ(filters->lowPassFilterFrequency(), 12000.0f);
}

TEST_F(PassbandTest, DefaultsOfChannelFiltersSwitchThemOffAndReannounceTheRange)
{
    IPassband* filters = create(PassbandType::ChannelFilters);
    filters->setHighPassFilterEnabledStateTo(true);
    filters->setLowPassFilterEnabledStateTo(true);
    setCorners(filters, 80.0f, 12000.0f);
    ChangeLog<bool> highPassEnabled(filters->highPassFilterEnabledProperty);
    ChangeLog<float> highPass(filters->highPassFilterFrequencyProperty);
    ChangeLog<float> lowPass(filters->lowPassFilterFrequencyProperty);

    // The two kinds of value are reset in different ways. The switches go through an ordinary
    // change with reason Direct, while the corners are reset in the bank and then announced with
    // reason Refresh.
    filters->setDefaults();

    EXPECT_FALSE(filters->highPassFilterEnabled());
    EXPECT_FALSE(filters->lowPassFilterEnabled());
    ASSERT_EQ(highPassEnabled.size(), 1);
    EXPECT_EQ(highPassEnabled.last().reason, ValueChangeReason::Direct);
    ASSERT_EQ(highPass.size(), 1);
    EXPECT_EQ(highPass.last().value, 20.0f);
    EXPECT_EQ(highPass.last().reason, ValueChangeReason::Refresh);
    ASSERT_EQ(lowPass.size(), 1);
    EXPECT_EQ(lowPass.last().value, 20000.0f);

    // Re-announced even when nothing changed.
    filters->setDefaults();
    // The corners were already at 20 and 20000, so the second entry comes from the unconditional
    // announcement.
    EXPECT_EQ(highPass.size(), 2);
}

TEST_F(PassbandTest, DefaultsOfACrossoverResetItsBanksButNotTheSwitchesOrTheMode)
{
    IPassband* crossover = create(PassbandType::Crossover);
    crossover->setHighPassFilterEnabledStateTo(true);
    crossover->setPassbandMode(PassbandMode::DeEsser);
    // These corners go into the de-esser bank, since that mode is shown.
    setCorners(crossover, 2000.0f, 3000.0f);

    crossover->setDefaults();

    EXPECT_TRUE(crossover->highPassFilterEnabled());
    EXPECT_EQ(crossover->passbandMode(), PassbandMode::DeEsser);
    // The bank returns to the starting values of its mode, 5000 and 10000, not to the full range.
    EXPECT_EQ(crossover->highPassFilterFrequency(), 5000.0f);
    EXPECT_EQ(crossover->lowPassFilterFrequency(), 10000.0f);
}

// A keyed dynamics block in gate mode is recalled into ducker mode: the recalled corners
// arrive before the recalled mode and must end up in the ducker bank.
TEST_F(PassbandTest, RecalledCornersAreStagedAndLandInTheBankOfTheModeAtTheEndOfTheRecall)
{
    IPassband* keyFilter = create(PassbandType::KeyFilter);
    keyFilter->setPassbandMode(PassbandMode::Gate);
    setCorners(keyFilter, 100.0f, 2000.0f);

    // From here on, corner writes to a key filter are staged instead of reaching the bank shown.
    state.snapshot = true;
    keyFilter->setHighPassFilterFrequency(300.0f);
    keyFilter->setLowPassFilterFrequency(3000.0f);
    // Staged: the bank shown is untouched for now.
    EXPECT_EQ(keyFilter->highPassFilterFrequency(), 100.0f);
    keyFilter->setPassbandMode(PassbandMode::Ducker);
    state.snapshot = false;
    // The signal applies the staged corners to the bank of the mode reached by now. The flag is
    // cleared first, as at the ordinary end of a recall.
    emit state.snapshotLoadEnds();

    EXPECT_EQ(keyFilter->highPassFilterFrequency(), 300.0f);
    EXPECT_EQ(keyFilter->lowPassFilterFrequency(), 3000.0f);
    // The gate bank still holds 100 and 2000, although it was the one shown when the recalled
    // corners arrived.
    keyFilter->setPassbandMode(PassbandMode::Gate);
    EXPECT_EQ(keyFilter->highPassFilterFrequency(), 100.0f);
    EXPECT_EQ(keyFilter->lowPassFilterFrequency(), 2000.0f);

    // Once handled, a later end of a recall has nothing to apply.
    keyFilter->setHighPassFilterFrequency(150.0f);
    emit state.snapshotLoadEnds();
    // Had the staged corners been kept, this second signal would have put 300 back over the 150.
    EXPECT_EQ(keyFilter->highPassFilterFrequency(), 150.0f);
}

// The end step of a recall may reach the pass-band only once the next recall has marked the
// console as loading: the staged corners still go to the bank shown, rather than onto
// themselves in bank 0 with the latch cleared.
TEST_F(PassbandTest, ALateEndStepAppliesTheStagedCornersWhileTheNextRecallLoads)
{
    // The first round has a next recall that brings no corners, the second one that recalls the
    // low-pass corner only.
    for (const bool nextWrites : {false, true}) {
        SCOPED_TRACE(nextWrites);
        IPassband* crossover = create(PassbandType::Crossover);
        crossover->setPassbandMode(PassbandMode::SingleBandCompressor);
        ChangeLog<float> highPass(crossover->highPassFilterFrequencyProperty);

        state.snapshot = true;
        crossover->setHighPassFilterFrequency(200.0f);
        crossover->setLowPassFilterFrequency(3000.0f);
        // The next recall has begun before this one's end step arrives.
        emit state.snapshotLoadEnds();
        // The staged corners are applied although state.snapshot is still set; waiting for the
        // flag to clear would mix them with those of the next recall.
        EXPECT_EQ(crossover->highPassFilterFrequency(), 200.0f);
        EXPECT_EQ(crossover->lowPassFilterFrequency(), 3000.0f);
        // Announced as the recall's own value: the live record takes it, the snapshot's does not.
        EXPECT_EQ(highPass.last().reason, ValueChangeReason::DataLoad);

        // Staged on top of what the first recall left, 200 and 3000, so the second round must end
        // with 200 and 4000.
        if (nextWrites)
            crossover->setLowPassFilterFrequency(4000.0f);
        state.snapshot = false;
        emit state.snapshotLoadEnds();
        // The second end step must not bring back older corners: without a further write 200 and
        // 3000 stand.
        EXPECT_EQ(crossover->highPassFilterFrequency(), 200.0f);
        EXPECT_EQ(crossover->lowPassFilterFrequency(), nextWrites ? 4000.0f : 3000.0f);
    }
}

TEST_F(PassbandTest, StagingStartsFromTheBankShownWhenTheRecallBegan)
{
    IPassband* crossover = create(PassbandType::Crossover);
    crossover->setPassbandMode(PassbandMode::MultiBandCompressor);

    // Only the low-pass corner is recalled; the high-pass one keeps the bank's value.
    state.snapshot = true;
    // The stage begins with both corners of the multi-band bank, 130 and 1000, and this write
    // replaces the second.
    crossover->setLowPassFilterFrequency(2000.0f);
    crossover->setPassbandMode(PassbandMode::SingleBandCompressor);
    state.snapshot = false;
    emit state.snapshotLoadEnds();

    // 130 comes from the stage. The single-band bank starts at 20, so a stage holding the low-pass
    // corner alone would have left 20 here.
    EXPECT_EQ(crossover->highPassFilterFrequency(), 130.0f);
    EXPECT_EQ(crossover->lowPassFilterFrequency(), 2000.0f);
}

TEST_F(PassbandTest, PreparingARecallLatchesTheBankShown)
{
    IPassband* keyFilter = create(PassbandType::KeyFilter);
    keyFilter->setPassbandMode(PassbandMode::Gate);
    setCorners(keyFilter, 200.0f, 800.0f);

    // Called by name through the meta-object, so the method must stay invokable under this name;
    // invokeMethod returns false otherwise. state.snapshot stays clear and no corner is written,
    // which leaves the latch as the sole source of the values below.
    ASSERT_TRUE(QMetaObject::invokeMethod(keyFilter, "prepareForSnapshotLoad"));
    keyFilter->setPassbandMode(PassbandMode::KeyedCompressor);
    emit state.snapshotLoadEnds();

    // The corners latched from the gate bank end up in the keyed compressor bank, whose own
    // starting values are 20 and 20000.
    EXPECT_EQ(keyFilter->highPassFilterFrequency(), 200.0f);
    EXPECT_EQ(keyFilter->lowPassFilterFrequency(), 800.0f);
}

TEST_F(PassbandTest, ChannelFiltersAreRecalledStraightIntoTheirBank)
{
    IPassband* filters = create(PassbandType::ChannelFilters);
    state.snapshot = true;
    filters->setHighPassFilterFrequency(120.0f);
    // With a single bank there is no mode to wait for, so the recalled corner shows at once and
    // the end step has nothing left to announce.
    EXPECT_EQ(filters->highPassFilterFrequency(), 120.0f);
    state.snapshot = false;
    QSignalSpy highPass(filters, &IPassband::highPassFilterFrequencyChanged);
    emit state.snapshotLoadEnds();
    EXPECT_EQ(highPass.size(), 0);
}

TEST_F(PassbandTest, CopyTakesSwitchesAndCornersIntoTheBankOfTheCurrentMode)
{
    IPassband* source = create(PassbandType::KeyFilter);
    source->setPassbandMode(PassbandMode::Gate);
    source->setHighPassFilterEnabledStateTo(true);
    setCorners(source, 250.0f, 4000.0f);
    IPassband* destination = create(PassbandType::KeyFilter);
    // The two sides are in different modes on purpose, to show that the corners go to the
    // destination's current bank rather than to the bank matching the source's mode.
    destination->setPassbandMode(PassbandMode::Ducker);
    ChangeLog<float> highPass(destination->highPassFilterFrequencyProperty);

    destination->copy(*source, PassbandCopyScope(true));

    EXPECT_TRUE(destination->highPassFilterEnabled());
    EXPECT_FALSE(destination->lowPassFilterEnabled());
    EXPECT_EQ(destination->highPassFilterFrequency(), 250.0f);
    EXPECT_EQ(destination->lowPassFilterFrequency(), 4000.0f);
    ASSERT_EQ(highPass.size(), 1);
    EXPECT_EQ(highPass.last().reason, ValueChangeReason::Copy);
    // The gate bank of the destination still has its starting value, so the copy touched the
    // ducker bank alone.
    destination->setPassbandMode(PassbandMode::Gate);
    EXPECT_EQ(destination->highPassFilterFrequency(), 20.0f);
}

TEST_F(PassbandTest, CopyFromItselfOrOutsideTheScopeChangesNothing)
{
    IPassband* source = create(PassbandType::ChannelFilters);
    // Gives source and destination a difference, so a copy that ignored the scope would switch the
    // filter on and be logged.
    source->setHighPassFilterEnabledStateTo(true);
    IPassband* destination = create(PassbandType::ChannelFilters);
    SignalLog log(destination);

    destination->copy(*source, PassbandCopyScope(false));
    destination->copy(*destination, PassbandCopyScope(true));

    EXPECT_TRUE(log.names.isEmpty());
    EXPECT_FALSE(destination->highPassFilterEnabled());
}

} // namespace
