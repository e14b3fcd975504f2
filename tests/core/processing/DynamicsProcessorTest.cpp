/*
 * Checks how a dynamics processor built by the factory stores, limits and announces its values.
 * Each test gets its processors from the fixture helpers keyed() or multiBand(), drives them
 * through setters, and reads the result back through getters, Qt signal spies and change logs on
 * the properties. Every processor shares the fixture's state object: raising state.force makes
 * unchanged writes speak, while raising state.snapshot makes writes wait until snapshotLoadEnds is
 * emitted. A processor holds a separate set of values for each role, so many tests switch the type
 * away and back to see which set a write landed in. Spies are created or cleared just before the
 * step under test, because setup calls emit signals too.
 */
#include "core/processing/DynamicsProcessor.h"

#include "core/console/DynamicsOscAddressBuilder.h"
#include "core/console/IDynamicsProcessorOscAddressBuilder.h"
#include "core/console/IMeter.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"

#include <QSignalSpy>

#include <limits>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::DataLoadScope;
using KestruneCore::ChannelType;
using KestruneCore::DynamicsOscAddressBuilder;
using KestruneCore::DynamicsProcessorFactory;
using KestruneCore::DynamicsProcessorType;
using KestruneCore::DynamicsType;
using KestruneCore::IControllableDynamicsProcessor;
using KestruneCore::IDynamicsProcessor;

namespace {

// The tables below fill this by position, so the field order is part of their meaning: reordering
// the floats would still compile but check the wrong parameters.
struct Values
{
    float range;
    float threshold;
    float ratio;
    float attack;
    float release;
    float hold;
};

// Also demands gain 0 and knee 0, so it fits only a bank where neither has been written. Tests
// that change them compare field by field instead.
void expectValues(const IDynamicsProcessor& processor, const Values& v)
{
    EXPECT_FLOAT_EQ(processor.range(), v.range);
    EXPECT_FLOAT_EQ(processor.threshold(), v.threshold);
    EXPECT_FLOAT_EQ(processor.ratio(), v.ratio);
    EXPECT_FLOAT_EQ(processor.attack(), v.attack);
    EXPECT_FLOAT_EQ(processor.release(), v.release);
    EXPECT_FLOAT_EQ(processor.hold(), v.hold);
    EXPECT_EQ(processor.gain(), 0.0f);
    EXPECT_EQ(processor.knee(), 0);
}

class DynamicsProcessorTest : public ProcessingFixture
{
protected:
    DynamicsProcessorFactory factory{meterFactory};
    // The engine channel number 7 comes from here, while the helpers pass 8 as the channel number.
    // Keeping them different shows up any mix-up between the two.
    DynamicsOscAddressBuilder builder{7, OscAddress(QStringLiteral("/channel/7")), nullptr};

    // Each call builds a new processor with owner as its QObject parent, so tests never delete the
    // pointer. Two calls in one test give two independent processors on the same address and the
    // same state.
    IControllableDynamicsProcessor* keyed(ChannelType channelType = ChannelType::Input)
    {
        return factory.createDynamicsProcessor(&state, builder.keyedAddressBuilder(), 8, channelType,
                                               DynamicsType::Keyed, &owner);
    }

    // The first, second and third multiband processors carry the numbers 0, 2 and 1.
    IControllableDynamicsProcessor* multiBand(quint16 processorNumber)
    {
        // Any number other than 0 or 2 falls through to the third builder, so 1 is the value to
        // pass for it.
        KestruneCore::IDynamicsProcessorOscAddressBuilder* processorBuilder =
            processorNumber == 0   ? builder.firstMultiBandAddressBuilder()
            : processorNumber == 2 ? builder.secondMultiBandAddressBuilder()
                                   : builder.thirdMultiBandAddressBuilder();
        return factory.createDynamicsProcessor(&state, processorBuilder, 8, ChannelType::Input,
                                               DynamicsType::MultiBand, &owner);
    }
};

TEST_F(DynamicsProcessorTest, FactoryBuildsTheProcessorAtItsEngineAddressAndAnnouncesIt)
{
    // The spy has to exist before keyed() runs, since the factory announces the processor during
    // creation.
    QSignalSpy created(&factory, &KestruneCore::IDynamicsProcessorFactory::dynamicsProcessorCreated);
    IControllableDynamicsProcessor* processor = keyed();

    ASSERT_EQ(created.count(), 1);
    // The signal carries the base interface pointer, so it is unpacked as IDynamicsProcessor* and
    // the derived pointer is converted for the comparison.
    EXPECT_EQ(created.at(0).at(0).value<IDynamicsProcessor*>(), processor);
    EXPECT_EQ(processor->parent(), &owner);
    EXPECT_EQ(processor->address().address(), QStringLiteral("/channel/7/dynamics/band/3"));
    // The engine id follows the address builder (7) and the channel number follows the factory
    // argument (8).
    EXPECT_EQ(processor->engineChannelId(), 7);
    EXPECT_EQ(processor->channelNumber(), 8);
    EXPECT_EQ(processor->channelType(), ChannelType::Input);
    EXPECT_EQ(processor->dynamicsType(), DynamicsType::Keyed);
    // The keyed processor takes number 3, after the multiband numbers 0 to 2, and the same number
    // ends its address.
    EXPECT_EQ(processor->processorNumber(), 3);
    EXPECT_EQ(processor->type(), DynamicsProcessorType::NoProcessor);
    EXPECT_EQ(processor->loadScope(), DataLoadScope::Recalled);

    // The gain-reduction meter is the one the engine's readings reach.
    EXPECT_EQ(processor->meter().lock(), registeredMeter(QStringLiteral("/channel/7/dynamics/band/3/meter")));
    // Without this check the comparison above would also pass if both pointers were null.
    EXPECT_NE(processor->meter().lock(), nullptr);

    // Builds a second processor, which is why the creation count is asserted earlier. A solo
    // channel's processor is loaded with the session only, whereas the input channel's one is
    // recalled.
    EXPECT_EQ(keyed(ChannelType::Solo)->loadScope(), DataLoadScope::SessionOnly);

    // Number 2 belongs to the second builder, and the address ends in that number rather than in
    // the builder's position.
    EXPECT_EQ(multiBand(2)->address().address(), QStringLiteral("/channel/7/dynamics/band/2"));
}

// Walks one processor through its four types, so a default leaking from one bank into the next
// would show in the following row.
TEST_F(DynamicsProcessorTest, KeyedProcessorKeepsOneDefaultBankPerRole)
{
    IControllableDynamicsProcessor* processor = keyed();
    const struct
    {
        DynamicsProcessorType type;
        Values values;
    } banks[] = {
        {DynamicsProcessorType::NoProcessor, {-40.0f, -20.0f, 1.0f, 0.002f, 0.14f, 0.14f}},
        {DynamicsProcessorType::Gate, {-40.0f, -20.0f, 1.0f, 0.002f, 0.14f, 0.14f}},
        {DynamicsProcessorType::Ducker, {-15.0f, -20.0f, 1.0f, 0.005f, 0.4f, 0.08f}},
        {DynamicsProcessorType::KeyedCompressor, {0.0f, -20.0f, 3.0f, 0.01f, 0.5f, 0.002f}},
    };
    for (const auto& bank : banks) {
        SCOPED_TRACE(int(bank.type));
        processor->setProcessorType(bank.type);
        expectValues(*processor, bank.values);
    }
}

// For the multiband type only attack and release depend on the band; the single-band and de-esser
// defaults are the same on all three processors.
TEST_F(DynamicsProcessorTest, MultiBandProcessorDefaultsDependOnRoleAndBand)
{
    const Values singleBand{0.0f, -20.0f, 3.0f, 0.01f, 0.5f, 0.002f};
    const Values deEsser{0.0f, -25.0f, 3.0f, 0.005f, 0.1f, 0.002f};
    const struct
    {
        // Keyed by processor number, not by position: number 1 is the third processor and expects
        // attack 0.025 and release 0.4.
        quint16 number;
        float attack;
        float release;
    } bands[] = {{0, 0.01f, 0.7f}, {1, 0.025f, 0.4f}, {2, 0.005f, 0.2f}};
    for (const auto& band : bands) {
        SCOPED_TRACE(band.number);
        IControllableDynamicsProcessor* processor = multiBand(band.number);
        // Guards the helper's mapping; with the wrong builder the attack and release checks below
        // would be comparing another band.
        ASSERT_EQ(processor->processorNumber(), band.number);
        // A freshly built multiband processor has no type yet but already shows the single-band
        // compressor values.
        expectValues(*processor, singleBand);
        // The same type is set on all three processors, so the differing attack and release can
        // only come from the processor number.
        processor->setProcessorType(DynamicsProcessorType::MultiBandBand2);
        expectValues(*processor, {0.0f, -20.0f, 2.0f, band.attack, band.release, 0.002f});
        processor->setProcessorType(DynamicsProcessorType::SingleBandCompressor);
        expectValues(*processor, singleBand);
        processor->setProcessorType(DynamicsProcessorType::DeEsser);
        expectValues(*processor, deEsser);
    }
}

TEST_F(DynamicsProcessorTest, ValuesAreClampedToTheirRanges)
{
    // NaN compares false with everything, so a plain min/max clamp can let it through. The table
    // expects it to end at the lower limit, -60 for the threshold.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    IControllableDynamicsProcessor* processor = keyed();
    processor->setProcessorType(DynamicsProcessorType::Gate);
    using P = IDynamicsProcessor;
    // Each row pairs a setter with its own getter through member pointers, which still dispatch
    // virtually. Rows run in turn on one processor: ratio 80 is stored as 50, and the final 12.5
    // shows that a value inside the limits is kept as written.
    const struct
    {
        void (P::*set)(float);
        float (P::*get)() const;
        float written;
        float stored;
    } cases[] = {
        {&P::setRatio, &P::ratio, 0.5f, 1.0f},        {&P::setRatio, &P::ratio, 80.0f, 50.0f},
        {&P::setAttack, &P::attack, 0.0f, 0.0005f},   {&P::setAttack, &P::attack, 1.0f, 0.1f},
        {&P::setGain, &P::gain, 50.0f, 40.0f},        {&P::setGain, &P::gain, -3.0f, 0.0f},
        {&P::setRange, &P::range, -100.0f, -90.0f},   {&P::setRange, &P::range, 3.0f, 0.0f},
        {&P::setThreshold, &P::threshold, -70.0f, -60.0f}, {&P::setThreshold, &P::threshold, 1.0f, 0.0f},
        {&P::setRelease, &P::release, 0.001f, 0.005f}, {&P::setRelease, &P::release, 9.0f, 5.0f},
        {&P::setHold, &P::hold, 0.0f, 0.002f},        {&P::setHold, &P::hold, 3.0f, 2.0f},
        {&P::setThreshold, &P::threshold, nan, -60.0f}, {&P::setRatio, &P::ratio, 12.5f, 12.5f},
    };
    for (const auto& c : cases) {
        (processor->*c.set)(c.written);
        EXPECT_FLOAT_EQ((processor->*c.get)(), c.stored) << c.written;
    }
    // The knee is an integer limited to 0 to 3, so it cannot share the float table: 7 becomes 3
    // and -1 becomes 0.
    processor->setKnee(7);
    EXPECT_EQ(processor->knee(), 3);
    processor->setKnee(-1);
    EXPECT_EQ(processor->knee(), 0);
}

TEST_F(DynamicsProcessorTest, EachRoleKeepsItsOwnValuesAndTheShownBankIsAnnouncedOnASwitch)
{
    IControllableDynamicsProcessor* processor = keyed();
    processor->setProcessorType(DynamicsProcessorType::Gate);
    // Moves the gate threshold off its default of -20, so that it can be told apart from the
    // ducker's default of -20 after the switch.
    processor->setThreshold(-35.0f);

    QSignalSpy thresholdChanged(processor, &IDynamicsProcessor::thresholdChanged);
    ChangeLog<float> thresholds(processor->thresholdProperty);
    ChangeLog<int> knees(processor->kneeProperty);
    processor->setProcessorType(DynamicsProcessorType::Ducker);

    EXPECT_FLOAT_EQ(processor->threshold(), -20.0f);
    ASSERT_EQ(thresholdChanged.count(), 1);
    EXPECT_FLOAT_EQ(thresholdChanged.at(0).at(0).toFloat(), -20.0f);
    // The second argument is the change in value. It is 0 on a bank switch although the shown
    // threshold went from -35 to -20, because another bank came into view and nobody moved the
    // value.
    EXPECT_EQ(thresholdChanged.at(0).at(1).toFloat(), 0.0f);
    EXPECT_EQ(thresholds.last().reason, ValueChangeReason::Refresh);
    // The knee is 0 in both banks, yet it is announced: a switch refreshes a parameter whether or
    // not its number differs.
    EXPECT_EQ(knees.last().reason, ValueChangeReason::Refresh);

    processor->setProcessorType(DynamicsProcessorType::Gate);
    // The gate bank kept -35 while the ducker bank was shown.
    EXPECT_FLOAT_EQ(processor->threshold(), -35.0f);
}

TEST_F(DynamicsProcessorTest, TypeChangeAnnouncesTypeThenEnabledThenEveryParameterInOrder)
{
    IControllableDynamicsProcessor* processor = multiBand(0);
    QStringList order;
    // Makes a slot that appends a fixed name. It takes no arguments, which Qt allows for a functor
    // connected to a signal that has some, and it runs directly inside the emit, so the list
    // records the true order.
    const auto note = [&order](const char* name) { return [&order, name] { order << name; }; };
    QObject::connect(processor, &IDynamicsProcessor::processorTypeChanged, note("type"));
    QObject::connect(processor, &IDynamicsProcessor::enabledChanged, note("enabled"));
    QObject::connect(processor, &IDynamicsProcessor::gainChanged, note("gain"));
    QObject::connect(processor, &IDynamicsProcessor::rangeChanged, note("range"));
    QObject::connect(processor, &IDynamicsProcessor::thresholdChanged, note("threshold"));
    QObject::connect(processor, &IDynamicsProcessor::kneeChanged, note("knee"));
    QObject::connect(processor, &IDynamicsProcessor::ratioChanged, note("ratio"));
    QObject::connect(processor, &IDynamicsProcessor::attackChanged, note("attack"));
    QObject::connect(processor, &IDynamicsProcessor::releaseChanged, note("release"));
    QObject::connect(processor, &IDynamicsProcessor::holdChanged, note("hold"));
    ChangeLog<bool> enabled(processor->enabledProperty);

    // Leaving the idle type turns the enabled state true by itself, with no setEnabled call.
    processor->setProcessorType(DynamicsProcessorType::SingleBandCompressor);
    EXPECT_EQ(order, QStringList({"type", "enabled", "gain", "range", "threshold", "knee", "ratio", "attack",
                                  "release", "hold"}));
    EXPECT_EQ(enabled.last().reason, ValueChangeReason::Refresh);
    EXPECT_TRUE(enabled.last().value);

    // Back to idle: only the type and the enabled state, which now reads false.
    order.clear();
    processor->setProcessorType(DynamicsProcessorType::NoProcessor);
    EXPECT_EQ(order, QStringList({"type", "enabled"}));
    EXPECT_FALSE(enabled.last().value);

    order.clear();
    processor->setProcessorType(DynamicsProcessorType::NoProcessor);
    // Setting the type it already has is silent; with force raised below, the same call repeats
    // the type and enabled announcements.
    EXPECT_TRUE(order.isEmpty());
    state.force = true;
    processor->setProcessorType(DynamicsProcessorType::NoProcessor);
    EXPECT_EQ(order, QStringList({"type", "enabled"}));
}

// On a multiband processor the enabled state is derived from the type: false when idle, true
// otherwise. Writes cannot change it and at most trigger an announcement of the real state.
TEST_F(DynamicsProcessorTest, MultiBandEnabledStateFollowsTheTypeWhateverIsWritten)
{
    IControllableDynamicsProcessor* processor = multiBand(0);
    QSignalSpy enabledChanged(processor, &IDynamicsProcessor::enabledChanged);

    // Type 0: the write is ignored and nothing is said unless the console forces.
    processor->setEnabled(true);
    EXPECT_FALSE(processor->enabled());
    EXPECT_EQ(enabledChanged.count(), 0);
    state.force = true;
    processor->setEnabled(true);
    ASSERT_EQ(enabledChanged.count(), 1);
    // The announced value is the effective state, false, and not the true that was written.
    EXPECT_FALSE(enabledChanged.at(0).at(0).toBool());
    state.force = false;

    processor->setProcessorType(DynamicsProcessorType::SingleBandCompressor);
    // Drops the announcement made by the type change, so the count below belongs to the write
    // alone.
    enabledChanged.clear();
    processor->setEnabled(false);
    // Here the refused write is answered even without force, unlike the idle case above: writing
    // false is met with a signal carrying true, which lets a listener correct itself.
    ASSERT_EQ(enabledChanged.count(), 1);
    EXPECT_TRUE(enabledChanged.at(0).at(0).toBool());
    EXPECT_TRUE(processor->enabled());
}

// Unlike the multiband case, a keyed processor with a type has a real switch, but while idle it
// reads off whatever was written.
TEST_F(DynamicsProcessorTest, KeyedProcessorKeepsItsSwitchButReadsOffWhileIdle)
{
    IControllableDynamicsProcessor* processor = keyed();
    processor->setEnabled(true);
    EXPECT_FALSE(processor->enabled());

    processor->setProcessorType(DynamicsProcessorType::Gate);
    QSignalSpy enabledChanged(processor, &IDynamicsProcessor::enabledChanged);
    processor->setEnabled(true);
    EXPECT_TRUE(processor->enabled());
    ASSERT_EQ(enabledChanged.count(), 1);
    processor->setProcessorType(DynamicsProcessorType::Ducker);
    // The switch is not part of a bank: turned on under the gate, it stays on under the ducker
    // without another write.
    EXPECT_TRUE(processor->enabled());

    processor->setDefaults();
    EXPECT_FALSE(processor->enabled());
}

TEST_F(DynamicsProcessorTest, ListenSignalsOnlyChangesUnlessForcedAndDefaultsClearIt)
{
    IControllableDynamicsProcessor* processor = keyed();
    QSignalSpy listenChanged(processor, &IDynamicsProcessor::listenChanged);
    // Listen starts off, so this write changes nothing and stays silent.
    processor->setListen(false);
    EXPECT_EQ(listenChanged.count(), 0);
    processor->setListen(true);
    EXPECT_TRUE(processor->listen());
    ASSERT_EQ(listenChanged.count(), 1);

    processor->setDefaults();
    EXPECT_FALSE(processor->listen());
    // The defaults go through the same change check: turning listen off from on is signalled once.
    ASSERT_EQ(listenChanged.count(), 2);
    EXPECT_FALSE(listenChanged.at(1).at(0).toBool());

    state.force = true;
    processor->setListen(false);
    processor->setDefaults();
    // Listen is already off, so under force the write and the defaults each add one signal, taking
    // the count from 2 to 4.
    EXPECT_EQ(listenChanged.count(), 4);
}

TEST_F(DynamicsProcessorTest, DefaultsRestoreEveryBankAndAnnounceTheShownOne)
{
    IControllableDynamicsProcessor* processor = keyed();
    // Puts non-default values in two banks, leaving the gate shown and the ducker hidden, so the
    // reset has to reach both.
    processor->setProcessorType(DynamicsProcessorType::Ducker);
    processor->setRange(-60.0f);
    processor->setGain(12.0f);
    processor->setProcessorType(DynamicsProcessorType::Gate);
    processor->setRange(-10.0f);

    ChangeLog<float> ranges(processor->rangeProperty);
    processor->setDefaults();
    // A single entry, carrying the gate's -40, shows that the hidden ducker bank is restored
    // without being announced.
    ASSERT_EQ(ranges.size(), 1);
    EXPECT_FLOAT_EQ(ranges.last().value, -40.0f);
    EXPECT_EQ(ranges.last().reason, ValueChangeReason::Refresh);
    processor->setProcessorType(DynamicsProcessorType::Ducker);
    EXPECT_FLOAT_EQ(processor->range(), -15.0f);
    EXPECT_EQ(processor->gain(), 0.0f);
}

TEST_F(DynamicsProcessorTest, RecalledValueIsStagedAndAnnouncedWhenTheRecallEnds)
{
    IControllableDynamicsProcessor* processor = keyed();
    processor->setProcessorType(DynamicsProcessorType::Gate);
    processor->setGain(4.0f);
    QSignalSpy gainChanged(processor, &IDynamicsProcessor::gainChanged);
    ChangeLog<float> gains(processor->gainProperty);

    // From here a setter stages its value instead of showing it, until the end-of-recall signal
    // arrives.
    state.snapshot = true;
    processor->setGain(10.0f);
    ASSERT_EQ(gainChanged.count(), 1);
    // The staged write is still answered, with the value that remains shown (4) and a change of 0,
    // so listeners do not display 10 early.
    EXPECT_EQ(gainChanged.at(0).at(0).toFloat(), 4.0f);
    EXPECT_EQ(gainChanged.at(0).at(1).toFloat(), 0.0f);
    EXPECT_EQ(processor->gain(), 4.0f);

    // The flag is lowered before the signal, the usual order at the end of a recall; a later test
    // covers the signal arriving while the flag is up.
    state.snapshot = false;
    emit state.snapshotLoadEnds();
    ASSERT_EQ(gainChanged.count(), 2);
    EXPECT_EQ(gainChanged.at(1).at(0).toFloat(), 10.0f);
    // The change is measured from the shown value: 10 - 4 = 6.
    EXPECT_EQ(gainChanged.at(1).at(1).toFloat(), 6.0f);
    // A recalled value: it reaches the live record only, not the snapshot's, and no gang.
    EXPECT_EQ(gains.last().reason, ValueChangeReason::DataLoad);
    EXPECT_EQ(processor->gain(), 10.0f);

    // Nothing staged: a later end of a recall says nothing.
    emit state.snapshotLoadEnds();
    EXPECT_EQ(gainChanged.count(), 2);
}

// Runs both orders of type and threshold within one recall. The threshold must end in the ducker
// bank either way, since the target bank is chosen when the recall ends and not when the value is
// written.
TEST_F(DynamicsProcessorTest, RecalledValuesLandInTheBankOfTheTypeCurrentWhenTheRecallEnds)
{
    // The owner's mode may be recalled before or after the processor's values.
    for (const bool typeFirst : {true, false}) {
        SCOPED_TRACE(typeFirst);
        IControllableDynamicsProcessor* processor = keyed();
        processor->setProcessorType(DynamicsProcessorType::Gate);
        state.snapshot = true;
        if (typeFirst)
            processor->setProcessorType(DynamicsProcessorType::Ducker);
        processor->setThreshold(-30.0f);
        if (!typeFirst)
            processor->setProcessorType(DynamicsProcessorType::Ducker);
        state.snapshot = false;
        emit state.snapshotLoadEnds();

        EXPECT_FLOAT_EQ(processor->threshold(), -30.0f);
        // Values not recalled come from the bank staged first.
        EXPECT_FLOAT_EQ(processor->range(), typeFirst ? -15.0f : -40.0f);
        processor->setProcessorType(DynamicsProcessorType::Gate);
        // The gate bank still holds its default, so the recalled -30 went to the ducker bank only.
        EXPECT_FLOAT_EQ(processor->threshold(), -20.0f);
    }
}

// At an object's first bind, the live record's values are forced onto it after the
// snapshot's: one equal to the value shown still replaces the snapshot's staged value.
TEST_F(DynamicsProcessorTest, AForcedLoadOfTheShownValueReplacesTheStagedOne)
{
    IControllableDynamicsProcessor* processor = keyed();
    processor->setProcessorType(DynamicsProcessorType::KeyedCompressor);
    processor->setRatio(2.0f);

    state.snapshot = true;
    processor->ratioProperty.setValue(6.0f, false, ValueChangeReason::DataLoad);
    // The second argument forces the write. 2.0 equals the shown ratio, so a check for an
    // unchanged value would drop it and leave the staged 6.0 to be applied.
    processor->ratioProperty.setValue(2.0f, true, ValueChangeReason::DataLoad);
    state.snapshot = false;
    emit state.snapshotLoadEnds();
    EXPECT_FLOAT_EQ(processor->ratio(), 2.0f);
}

// The end step of a recall may reach the processor only once the next recall has marked the
// console as loading: it still applies every value it staged, and the next recall stages
// afresh from there.
TEST_F(DynamicsProcessorTest, ALateEndStepAppliesEveryStagedValueWhileTheNextRecallLoads)
{
    IControllableDynamicsProcessor* processor = keyed();
    processor->setProcessorType(DynamicsProcessorType::KeyedCompressor);
    QSignalSpy ratioChanged(processor, &IDynamicsProcessor::ratioChanged);

    state.snapshot = true;
    // Writes all eight parameters, so any one missed by the end step shows up below.
    processor->setThreshold(-31.0f);
    processor->setRatio(6.0f);
    processor->setAttack(0.02f);
    processor->setRelease(1.0f);
    processor->setHold(0.5f);
    processor->setRange(-10.0f);
    processor->setKnee(2);
    processor->setGain(3.0f);
    // The next recall has begun before this one's end step arrives.
    emit state.snapshotLoadEnds();
    // Checked field by field because gain and knee are no longer 0. The snapshot flag is still up
    // here, so applying must not pass through the staging path, or the values would only be staged
    // again.
    const Values first{-10.0f, -31.0f, 6.0f, 0.02f, 1.0f, 0.5f};
    EXPECT_FLOAT_EQ(processor->range(), first.range);
    EXPECT_FLOAT_EQ(processor->threshold(), first.threshold);
    EXPECT_FLOAT_EQ(processor->ratio(), first.ratio);
    EXPECT_FLOAT_EQ(processor->attack(), first.attack);
    EXPECT_FLOAT_EQ(processor->release(), first.release);
    EXPECT_FLOAT_EQ(processor->hold(), first.hold);
    EXPECT_EQ(processor->knee(), 2);
    EXPECT_FLOAT_EQ(processor->gain(), 3.0f);
    ASSERT_FALSE(ratioChanged.isEmpty());
    // Takes the last signal because the staged write already sent one with the old ratio.
    EXPECT_FLOAT_EQ(ratioChanged.last().at(0).toFloat(), 6.0f) << "the applied value is announced";

    // The next recall writes part of the values and ends.
    processor->setThreshold(-25.0f);
    processor->setRatio(8.0f);
    EXPECT_FLOAT_EQ(processor->ratio(), 6.0f) << "staged again, from the values now shown";
    state.snapshot = false;
    emit state.snapshotLoadEnds();
    EXPECT_FLOAT_EQ(processor->threshold(), -25.0f);
    EXPECT_FLOAT_EQ(processor->ratio(), 8.0f);
    // Attack, hold and knee were not written by the second recall, so they keep what the first one
    // applied; stale or default values here would mean staging did not restart from the shown
    // bank.
    EXPECT_FLOAT_EQ(processor->attack(), first.attack);
    EXPECT_FLOAT_EQ(processor->hold(), first.hold);
    EXPECT_EQ(processor->knee(), 2);
}

TEST_F(DynamicsProcessorTest, ExplicitStagingKeepsTheShownValuesWhenNothingIsRecalled)
{
    IControllableDynamicsProcessor* processor = keyed();
    processor->setProcessorType(DynamicsProcessorType::Gate);
    processor->setHold(1.0f);
    // Called by name through the meta-object system, so the method must stay invokable under
    // exactly this name; invokeMethod returns false otherwise and the assertion stops the test.
    ASSERT_TRUE(QMetaObject::invokeMethod(processor, "prepareForSnapshotLoad"));
    QSignalSpy holdChanged(processor, &IDynamicsProcessor::holdChanged);
    emit state.snapshotLoadEnds();
    // The staged hold equals the shown one, so ending the recall changes nothing and sends no
    // signal.
    EXPECT_EQ(holdChanged.count(), 0);
    EXPECT_FLOAT_EQ(processor->hold(), 1.0f);
}

TEST_F(DynamicsProcessorTest, TypeChangeResetsTheGainReductionMeter)
{
    IControllableDynamicsProcessor* processor = keyed();
    // Holding the shared pointer keeps the meter alive for the whole test, as the processor hands
    // out only a weak one.
    const std::shared_ptr<KestruneCore::IMeter> meter = processor->meter().lock();
    // The resting reading depends on the type: 255 for the ducker and keyed compressor, 0 for the
    // gate and idle. The rows alternate so that each switch has to move the meter; two equal
    // neighbours would pass without a reset.
    const struct
    {
        DynamicsProcessorType type;
        quint8 rest;
    } cases[] = {{DynamicsProcessorType::Ducker, 255},
                 {DynamicsProcessorType::Gate, 0},
                 {DynamicsProcessorType::KeyedCompressor, 255},
                 {DynamicsProcessorType::NoProcessor, 0}};
    for (const auto& c : cases) {
        processor->setProcessorType(c.type);
        EXPECT_EQ(meter->value(), c.rest) << int(c.type);
        EXPECT_EQ(meter->peak(), c.rest) << int(c.type);
    }
}

TEST_F(DynamicsProcessorTest, CopyTakesTheSourceValuesIntoTheShownBank)
{
    IControllableDynamicsProcessor* source = keyed();
    IControllableDynamicsProcessor* target = keyed();
    source->setProcessorType(DynamicsProcessorType::Gate);
    target->setProcessorType(DynamicsProcessorType::Ducker);

    // Equal values: nothing to say.
    target->setProcessorType(DynamicsProcessorType::Gate);
    QSignalSpy thresholdChanged(target, &IDynamicsProcessor::thresholdChanged);
    QSignalSpy listenChanged(target, &IDynamicsProcessor::listenChanged);
    target->copy(*source);
    EXPECT_EQ(thresholdChanged.count(), 0);
    EXPECT_EQ(listenChanged.count(), 0);

    source->setEnabled(true);
    source->setListen(true);
    source->setThreshold(-42.0f);
    source->setKnee(2);
    // The target shows its ducker bank at its default threshold of -20 before the copy, which
    // fixes the change expected below.
    target->setProcessorType(DynamicsProcessorType::Ducker);
    thresholdChanged.clear();
    ChangeLog<float> thresholds(target->thresholdProperty);
    ChangeLog<bool> enabled(target->enabledProperty);
    target->copy(*source);

    EXPECT_TRUE(target->listen());
    EXPECT_TRUE(target->enabled());
    EXPECT_EQ(enabled.last().reason, ValueChangeReason::Copy);
    EXPECT_FLOAT_EQ(target->threshold(), -42.0f);
    EXPECT_EQ(target->knee(), 2);
    // The ducker bank took gate values; the processor type is not copied.
    EXPECT_FLOAT_EQ(target->range(), -40.0f);
    EXPECT_EQ(target->type(), DynamicsProcessorType::Ducker);
    ASSERT_EQ(thresholdChanged.count(), 1);
    // From the target's -20 to the source's -42 is a change of -22. Unlike a bank switch, a copy
    // reports the real difference.
    EXPECT_FLOAT_EQ(thresholdChanged.at(0).at(1).toFloat(), -22.0f);
    EXPECT_EQ(thresholds.last().reason, ValueChangeReason::Copy);
    target->setProcessorType(DynamicsProcessorType::Gate);
    // Only the shown bank was overwritten; the target's gate bank keeps its default.
    EXPECT_FLOAT_EQ(target->threshold(), -20.0f);

    QSignalSpy anything(source, &IDynamicsProcessor::thresholdChanged);
    // Copying a processor onto itself must leave it silent.
    source->copy(*source);
    EXPECT_EQ(anything.count(), 0);
}

} // namespace
