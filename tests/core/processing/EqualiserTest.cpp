/*
 * Checks the channel equaliser, its bands and copying between equalisers, with the real band and
 * passband factories behind EqualiserFactory. create() runs that whole chain, while createBand()
 * goes straight to the band factory for a band number that an equaliser does not contain. Band
 * dynamics depend on the console limits in state.limits, where limits.grant decides the answer and
 * limits.calls records the requests. The tests watch values together with their signals and change
 * reasons, since listeners rely on both. state.force makes a write of an unchanged value count as
 * an update.
 */
#include "core/processing/Equaliser.h"

#include "core/console/ConsoleSettings.h"
#include "core/console/EqualiserCopyScope.h"
#include "core/console/EqualiserOscAddressBuilder.h"
#include "core/processing/EqualiserBand.h"
#include "core/processing/EqualiserBandFactory.h"
#include "core/processing/EqualiserBandsFactory.h"
#include "core/processing/EqualiserFactory.h"
#include "core/processing/IPassband.h"
#include "core/processing/PassbandFactory.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/RecordingConsoleLimits.h"
#include "tests/support/RecordingCopyLimitReporter.h"
#include "tests/support/SignalLog.h"

#include <QSignalSpy>

#include <limits>

using Common::OscAddress;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::EqualiserBandDynamicsMode;
using Kestrune::Core::EqualiserCopyScope;
using Kestrune::Core::InternalSocketType;
using KestruneCore::ChannelType;
using KestruneCore::EqualiserBandType;
using KestruneCore::IEqualiser;
using KestruneCore::IEqualiserBand;

namespace {

// Compares false with everything, itself included, so a clamp built from plain comparisons can let
// it through or send it to either end, depending on how they are written.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// The factories form a chain: bandsFactory keeps a pointer to bandFactory, and factory keeps
// pointers to bandsFactory and passbandFactory. They must stay declared in this order to be built
// before they are used.
class EqualiserTest : public ProcessingFixture
{
protected:
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    KestruneCore::EqualiserBandFactory bandFactory{meterFactory};
    KestruneCore::EqualiserBandsFactory bandsFactory{settings, &bandFactory};
    KestruneCore::PassbandFactory passbandFactory;
    Kestrune::Core::EqualiserFactory factory{&bandsFactory, &passbandFactory, meterFactory, sourceFactory};
    // Grants each request until a test sets grant to false, and lists the calls in the order they
    // arrive.
    RecordingConsoleLimits limits;

    EqualiserTest() { state.limits = &limits; }

    // The engine id goes into the address and the channel number does not. Both default to 3, so a
    // test that has to tell them apart passes different values.
    IEqualiser* create(ChannelType type = ChannelType::Input, quint16 engineChannelId = 3, quint16 channelNumber = 3)
    {
        KestruneCore::EqualiserOscAddressBuilder builder(
            engineChannelId, OscAddress(QStringLiteral("/channel/%1").arg(engineChannelId)), nullptr);
        return factory.createEqualiser(&builder, &state, channelNumber, type, nullptr, &owner);
    }

    // The address builder gives out band builders one after another, so band n needs n + 1 calls.
    // For band 4 the loop runs from 0 to 4 and the fifth builder is used; for band 0 it still runs
    // once.
    IEqualiserBand* createBand(quint8 bandNumber)
    {
        KestruneCore::EqualiserOscAddressBuilder builder(3, OscAddress(QStringLiteral("/channel/3")), nullptr);
        KestruneCore::IOscAddressBuilder* bandBuilder = nullptr;
        for (int i = 0; i <= bandNumber; ++i)
            bandBuilder = builder.createNextEqualiserBandAddressBuilder();
        return bandFactory.createEqualiserBand(bandBuilder, &state, 3, ChannelType::Input, bandNumber, &owner);
    }
};

// Engine id 7 and channel number 5 differ, so an exchange of the two would be seen in the
// equaliser, its bands or their addresses.
TEST_F(EqualiserTest, FactoryBuildsAnEqualiserThatIsOffWithFourDefaultBands)
{
    QSignalSpy created(&factory, &Kestrune::Core::IEqualiserFactory::equaliserCreated);
    // Watches the inner factory, so the count of 4 shows that each band was announced once.
    QSignalSpy bandsCreated(&bandFactory, &KestruneCore::IEqualiserBandFactory::equaliserBandCreated);

    IEqualiser* equaliser = create(ChannelType::Input, 7, 5);

    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created.at(0).at(0).value<IEqualiser*>(), equaliser);
    EXPECT_EQ(bandsCreated.size(), 4);
    EXPECT_FALSE(equaliser->enabled());
    EXPECT_EQ(equaliser->engineChannelId(), 7);
    EXPECT_EQ(equaliser->channelNumber(), 5);
    EXPECT_EQ(equaliser->loadScope(), DataLoadScope::Recalled);
    ASSERT_EQ(equaliser->bandCount(), 4);
    // An index one past the last band gives null instead of an error, so callers with an uncertain
    // index have to check the result.
    EXPECT_EQ(equaliser->band(4), nullptr);
    EXPECT_EQ(equaliser->copyableBand(4), nullptr);

    const char* names[] = {"A", "B", "C", "D"};
    const int frequencies[] = {100, 300, 1600, 6300};
    for (quint8 i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        IEqualiserBand* band = equaliser->band(i);
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(equaliser->equaliserBands().at(i), band);
        EXPECT_EQ(band->bandNumber(), i);
        EXPECT_EQ(band->engineChannelId(), 7);
        EXPECT_EQ(band->address().address(), QStringLiteral("/channel/7/eq/band/%1").arg(i));
        EXPECT_EQ(band->name(), names[i]);
        EXPECT_EQ(band->frequency(), frequencies[i]);
        EXPECT_EQ(band->bandType(), EqualiserBandType::Bell);
        EXPECT_EQ(band->gain(), 0.0f);
        EXPECT_FLOAT_EQ(band->getQValue(), 0.71f);
        EXPECT_FALSE(band->dynamicsEnabled());
        EXPECT_EQ(band->dynamicsMode(), EqualiserBandDynamicsMode::Under);
        EXPECT_EQ(band->dynamicsThreshold(), 0.0f);
        EXPECT_EQ(band->dynamicsRatio(), 3.0f);
        EXPECT_FLOAT_EQ(band->dynamicsAttack(), 0.01f);
        EXPECT_FLOAT_EQ(band->dynamicsRelease(), 0.5f);
        EXPECT_EQ(band->gainReductionMeter(),
                  registeredMeter(QStringLiteral("/channel/7/eq/band/%1/meter").arg(i)));
        // The comparison above would also pass with null on both sides, so a missing meter has to
        // be ruled out separately.
        EXPECT_NE(band->gainReductionMeter(), nullptr);
    }

    // The channel's filters come with it, switched off at the full range.
    KestruneCore::IPassband* filters = equaliser->passband();
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(filters, nullptr);
    EXPECT_EQ(filters->type(), KestruneCore::PassbandType::ChannelFilters);
    EXPECT_FALSE(filters->highPassFilterEnabled());
    EXPECT_EQ(filters->highPassFilterFrequency(), 20.0f);
    EXPECT_EQ(filters->lowPassFilterFrequency(), 20000.0f);
}

// Checks the one request that creating an equaliser sends to the source factory. The output is a
// plain pair without LCR, which is why two meters are listed.
TEST_F(EqualiserTest, OutputSignalsAreUnstoredEqualiserSocketsWithTheDisabledMeter)
{
    IEqualiser* equaliser = create(ChannelType::Bus, 64, 1);

    ASSERT_EQ(sourceFactory->requests.size(), 1);
    const RecordingAudioSourceFactory::Request& request = sourceFactory->requests.at(0);
    EXPECT_FALSE(request.lcr);
    EXPECT_EQ(request.address.address(), QStringLiteral("/channel/64/eq"));
    EXPECT_EQ(request.type, InternalSocketType::Equaliser);
    // Pins the number behind the name, so an enumerator inserted ahead of it makes this test fail.
    EXPECT_EQ(int(request.type), 13);
    EXPECT_EQ(request.scope, DataLoadScope::NotStored);
    // Compared by pointer: both sides must be given the same shared disabled meter.
    EXPECT_EQ(request.meters, (QList<std::shared_ptr<KestruneCore::IMeter>>{meterFactory->createDisabledMeter(),
                                                                             meterFactory->createDisabledMeter()}));
    // The equaliser hands on the very source it received from the factory.
    EXPECT_EQ(equaliser->outputSignals(), request.source);
}

// The load scope is worked out from the channel type and has to reach the bands and the passband
// as well. A part that missed it would be stored differently from the equaliser it belongs to.
TEST_F(EqualiserTest, SoloChannelBlocksAreKeptWithTheSessionOnly)
{
    IEqualiser* equaliser = create(ChannelType::Solo, 100, 1);
    EXPECT_EQ(equaliser->loadScope(), DataLoadScope::SessionOnly);
    EXPECT_EQ(equaliser->band(0)->loadScope(), DataLoadScope::SessionOnly);
    EXPECT_EQ(equaliser->passband()->loadScope(), DataLoadScope::SessionOnly);
}

// Covers the fallback for band numbers above 3. Such a band can hold only the bell, and flatten()
// must find the same 10000 Hz as the constructor did.
TEST_F(EqualiserTest, BandBeyondTheFourIsCalledEAt10kHzAndAllowsNoOtherType)
{
    IEqualiserBand* band = createBand(4);
    EXPECT_EQ(band->name(), "E");
    EXPECT_EQ(band->frequency(), 10000);
    band->setFrequency(500);
    band->flatten();
    EXPECT_EQ(band->frequency(), 10000);

    QSignalSpy typeChanged(band, &IEqualiserBand::bandTypeChanged);
    band->setBandType(EqualiserBandType::LowShelf);
    EXPECT_EQ(band->bandType(), EqualiserBandType::Bell);
    // The request is refused, yet the signal is sent with the type still held, so whoever asked
    // finds out that nothing changed.
    EXPECT_EQ(typeChanged.size(), 1);
}

// Low shelf belongs to band 0 and high shelf to band 3, while the two middle bands take neither. A
// shape that is not allowed ends as Bell.
TEST_F(EqualiserTest, EachBandTakesOnlyItsAllowedShapesAndAnnouncesTheTypeItHolds)
{
    struct Case
    {
        quint8 band;
        EqualiserBandType requested;
        EqualiserBandType held;
    };
    const Case cases[] = {
        {0, EqualiserBandType::LowShelf, EqualiserBandType::LowShelf},
        {0, EqualiserBandType::HighShelf, EqualiserBandType::Bell},
        {1, EqualiserBandType::LowShelf, EqualiserBandType::Bell},
        {2, EqualiserBandType::HighShelf, EqualiserBandType::Bell},
        {3, EqualiserBandType::HighShelf, EqualiserBandType::HighShelf},
        {3, EqualiserBandType::LowShelf, EqualiserBandType::Bell},
    };
    IEqualiser* equaliser = create();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "band " << int(c.band) << " type " << int(c.requested));
        IEqualiserBand* band = equaliser->band(c.band);
        // Reset before the spy exists, so this change is not counted and each request starts from
        // Bell.
        band->setBandType(EqualiserBandType::Bell);
        QSignalSpy typeChanged(band, &IEqualiserBand::bandTypeChanged);
        band->setBandType(c.requested);
        EXPECT_EQ(band->bandType(), c.held);
        // Exactly one signal in refused cases too. A band that passed through the requested shape
        // on its way to Bell would send two.
        ASSERT_EQ(typeChanged.size(), 1);
        EXPECT_EQ(typeChanged.at(0).at(0).value<EqualiserBandType>(), c.held);
    }

    // The type already held is not announced again unless updates are forced.
    IEqualiserBand* band = equaliser->band(0);
    // Asking for Bell on a bell band is silent, unlike the refused shelves above, which end at the
    // same Bell but are announced.
    QSignalSpy typeChanged(band, &IEqualiserBand::bandTypeChanged);
    band->setBandType(EqualiserBandType::Bell);
    EXPECT_EQ(typeChanged.size(), 0);
    state.force = true;
    band->setBandType(EqualiserBandType::Bell);
    EXPECT_EQ(typeChanged.size(), 1);
}

// A shelf takes a Q of at most 0.85, so a change of type can also change the Q. The old value is
// not remembered: 5 becomes 0.85 on the shelf and stays 0.85 on the bell, although the bell would
// allow 5.
TEST_F(EqualiserTest, ShelfLimitsTheQAndTheQStaysWhenTheBandGoesBackToBell)
{
    IEqualiserBand* band = create()->band(0);
    band->setQValue(5.0f);
    // Attached after the first Q is set, so the log holds nothing but the effects of the type
    // change.
    SignalLog log(band);
    QSignalSpy qChanged(band, &IEqualiserBand::QValueCanged);

    band->setBandType(EqualiserBandType::LowShelf);
    EXPECT_FLOAT_EQ(band->getQValue(), 0.85f);
    ASSERT_EQ(qChanged.size(), 1);
    EXPECT_FLOAT_EQ(qChanged.at(0).at(0).toFloat(), 0.85f);
    // The Q is back in range before the type change reaches anyone else.
    EXPECT_EQ(log.names, (QStringList{"QValueCanged", "bandTypeChanged"}));

    band->setBandType(EqualiserBandType::Bell);
    EXPECT_FLOAT_EQ(band->getQValue(), 0.85f);
    // Still one signal, because the way back to Bell does not touch the Q.
    EXPECT_EQ(qChanged.size(), 1);
}

// Values outside a range are moved to its nearest end and not rejected. The top of the Q range
// depends on the shape: 20 for a bell and 0.85 for a shelf, so 2.0 is fine on one and too high on
// the other.
TEST_F(EqualiserTest, ValuesAreClampedToTheirRanges)
{
    IEqualiserBand* band = create()->band(0);

    band->setQValue(0.05f);
    EXPECT_FLOAT_EQ(band->getQValue(), 0.1f);
    band->setQValue(25.0f);
    EXPECT_EQ(band->getQValue(), 20.0f);
    band->setBandType(EqualiserBandType::LowShelf);
    band->setQValue(2.0f);
    EXPECT_FLOAT_EQ(band->getQValue(), 0.85f);

    band->setFrequency(10);
    EXPECT_EQ(band->frequency(), 20);
    band->setFrequency(25000);
    EXPECT_EQ(band->frequency(), 20000);

    QSignalSpy gainChanged(band, &IEqualiserBand::gainChanged);
    band->setGain(20.0f);
    EXPECT_EQ(band->gain(), 18.0f);
    ASSERT_EQ(gainChanged.size(), 1);
    // The signal carries the 18 that was stored, not the 20 that was asked for, so listeners do
    // not need to clamp again.
    EXPECT_EQ(gainChanged.at(0).at(1).toFloat(), 18.0f);

    // Written straight to the property, which shows that the limits are enforced there and not
    // just in the setters. Ratio stops at 1 at the lower end and attack at 0.1 at the upper end.
    band->dynamicsRatioProperty.setValue(0.5f, false, ValueChangeReason::Direct);
    EXPECT_EQ(band->dynamicsRatio(), 1.0f);
    band->dynamicsAttackProperty.setValue(1.0f, false, ValueChangeReason::Direct);
    EXPECT_FLOAT_EQ(band->dynamicsAttack(), 0.1f);
}

// A NaN from a plug-in or a damaged record lands on the lower end of the range, not on
// the upper one.
TEST_F(EqualiserTest, NotANumberQLandsOnTheLowestQForEitherShape)
{
    IEqualiserBand* band = create()->band(0);
    band->setQValue(NaN);
    EXPECT_FLOAT_EQ(band->getQValue(), 0.1f);
    // Moves the Q off the lower end first, otherwise the second NaN would prove nothing. The type
    // change then limits 1.0 to 0.85, and the NaN has to bring that down to 0.1.
    band->setQValue(1.0f);
    band->setBandType(EqualiserBandType::LowShelf);
    band->setQValue(NaN);
    EXPECT_FLOAT_EQ(band->getQValue(), 0.1f);
}

// Flatten is a partial reset: gain, Q and frequency go back, while the dynamics settings stay as
// they were.
TEST_F(EqualiserTest, FlattenResetsGainQAndFrequencyButKeepsTypeAndDynamics)
{
    IEqualiserBand* band = create()->band(1);
    band->setGain(6.0f);
    band->setQValue(3.0f);
    band->setFrequency(2000);
    band->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
    band->dynamicsThresholdProperty.setValue(-20.0f, false, ValueChangeReason::Direct);
    // The logs start after the setup writes, so each holds a single entry, the one made by
    // flatten().
    ChangeLog<float> gain(band->gainProperty);
    ChangeLog<float> q(band->qValueProperty);
    ChangeLog<int> frequency(band->frequencyProperty);

    band->flatten();

    ASSERT_EQ(gain.size(), 1);
    EXPECT_EQ(gain.last().value, 0.0f);
    // The reason Defaults lets listeners tell a reset from a value set by hand.
    EXPECT_EQ(gain.last().reason, ValueChangeReason::Defaults);
    ASSERT_EQ(q.size(), 1);
    EXPECT_FLOAT_EQ(q.last().value, 0.71f);
    EXPECT_EQ(q.last().reason, ValueChangeReason::Defaults);
    ASSERT_EQ(frequency.size(), 1);
    // Back to the default of this band, 300 for band 1, not to one frequency common to the bands.
    EXPECT_EQ(frequency.last().value, 300);
    EXPECT_EQ(frequency.last().reason, ValueChangeReason::Defaults);
    EXPECT_EQ(band->bandType(), EqualiserBandType::Bell);
    EXPECT_TRUE(band->dynamicsEnabled());
    EXPECT_EQ(band->dynamicsThreshold(), -20.0f);
    EXPECT_EQ(band->name(), "B");
}

// The equaliser passes flatten() on to its bands and leaves its own switch and the channel filters
// alone, so flattening does not take the equaliser out of the signal.
TEST_F(EqualiserTest, FlatteningTheEqualiserFlattensEveryBandAndLeavesSwitchAndFilters)
{
    IEqualiser* equaliser = create();
    equaliser->setEnabled(true);
    equaliser->passband()->setHighPassFilterFrequency(80.0f);
    for (IEqualiserBand* band : equaliser->equaliserBands()) {
        band->setGain(-4.0f);
        // 5000 is not the default of any of the four bands, so a band that was left out would be
        // noticed.
        band->setFrequency(5000);
    }

    equaliser->flatten();

    EXPECT_TRUE(equaliser->enabled());
    EXPECT_EQ(equaliser->passband()->highPassFilterFrequency(), 80.0f);
    for (IEqualiserBand* band : equaliser->equaliserBands()) {
        EXPECT_EQ(band->gain(), 0.0f);
        // Looks the expected value up by band number, because each band returns to a frequency of
        // its own.
        EXPECT_EQ(band->frequency(), KestruneCore::EqualiserBand::defaultFrequency(band->bandNumber()));
    }
}

// The switch holds what the limits answered and not what was written. Switching on asks for a
// slot, and switching off gives it back.
TEST_F(EqualiserTest, DynamicsSwitchStoresWhatTheConsoleLimitsGrant)
{
    IEqualiserBand* band = create()->band(2);
    // Dropped so that the list compared below starts with the first write of this test.
    limits.calls.clear();
    QSignalSpy enabledChanged(band, &IEqualiserBand::dynamicsEnabledChanged);

    band->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
    EXPECT_TRUE(band->dynamicsEnabled());
    EXPECT_EQ(enabledChanged.size(), 1);

    // The limits are asked on every write, also of the value held.
    band->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
    EXPECT_EQ(enabledChanged.size(), 1);

    band->dynamicsEnabledProperty.setValue(false, false, ValueChangeReason::Direct);
    EXPECT_FALSE(band->dynamicsEnabled());
    // Two requests are followed by one release, so the limits have to treat a repeated request
    // from the same band as the slot it already has.
    EXPECT_EQ(limits.calls, (QStringList{"allocateLimit(band)", "allocateLimit(band)", "deallocateLimit(band)"}));

    limits.grant = false;
    band->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
    EXPECT_FALSE(band->dynamicsEnabled());
    // One signal for on and one for off. The refused write goes from false to false and adds none.
    EXPECT_EQ(enabledChanged.size(), 2);
}

// No limits object counts as a refusal. The pointer is cleared after the band is made, so it must
// be looked up at the time of the write and checked for null.
TEST_F(EqualiserTest, WithoutConsoleLimitsTheDynamicsStayOff)
{
    IEqualiserBand* band = create()->band(0);
    state.limits = nullptr;
    band->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
    EXPECT_FALSE(band->dynamicsEnabled());
}

// Moves each setting of the band away from its default, safe included, and expects one call to
// bring them all back. Safe does not hold the reset off, and is itself cleared by it.
TEST_F(EqualiserTest, BandDefaultsRestoreEverythingAndHandTheDynamicSlotBack)
{
    IEqualiserBand* band = create()->band(3);
    band->setName(QStringLiteral("Air"));
    band->setBandType(EqualiserBandType::HighShelf);
    band->setGain(-3.0f);
    band->setFrequency(9000);
    band->setQValue(0.5f);
    band->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
    band->dynamicsModeProperty.setValue(EqualiserBandDynamicsMode::Over, false, ValueChangeReason::Direct);
    band->dynamicsThresholdProperty.setValue(-30.0f, false, ValueChangeReason::Direct);
    band->dynamicsRatioProperty.setValue(6.0f, false, ValueChangeReason::Direct);
    band->dynamicsAttackProperty.setValue(0.05f, false, ValueChangeReason::Direct);
    band->dynamicsReleaseProperty.setValue(2.0f, false, ValueChangeReason::Direct);
    band->enableSafe(true);
    // Forgets the allocation made during setup, which leaves only the calls from setDefaults().
    limits.calls.clear();
    ChangeLog<KestruneCore::EqualiserBandType> type(band->bandTypeProperty);
    ChangeLog<float> gain(band->gainProperty);

    band->setDefaults();

    EXPECT_FALSE(band->safeEnabled());
    EXPECT_EQ(band->name(), "D");
    EXPECT_EQ(band->frequency(), 6300);
    EXPECT_EQ(band->bandType(), EqualiserBandType::Bell);
    ASSERT_EQ(type.size(), 1);
    // The type goes back with the reason Direct while the gain carries Defaults, so a listener
    // that filters on the reason sees the two differently.
    EXPECT_EQ(type.last().reason, ValueChangeReason::Direct);
    ASSERT_EQ(gain.size(), 1);
    EXPECT_EQ(gain.last().reason, ValueChangeReason::Defaults);
    EXPECT_EQ(band->gain(), 0.0f);
    EXPECT_FLOAT_EQ(band->getQValue(), 0.71f);
    EXPECT_FALSE(band->dynamicsEnabled());
    // Exactly one release. Turning the flag off without telling the limits would leave the slot
    // taken by a band that no longer uses it.
    EXPECT_EQ(limits.calls, QStringList{"deallocateLimit(band)"});
    EXPECT_EQ(band->dynamicsMode(), EqualiserBandDynamicsMode::Under);
    EXPECT_EQ(band->dynamicsThreshold(), 0.0f);
    EXPECT_EQ(band->dynamicsRatio(), 3.0f);
    EXPECT_FLOAT_EQ(band->dynamicsAttack(), 0.01f);
    EXPECT_FLOAT_EQ(band->dynamicsRelease(), 0.5f);
}

// The same name a second time is silent, but with force set it is sent again, as with the other
// values of a band.
TEST_F(EqualiserTest, NameIsAnnouncedOnlyWhenItChangesOrUpdatesAreForced)
{
    IEqualiserBand* band = create()->band(0);
    QSignalSpy nameChanged(band, &IEqualiserBand::nameChanged);
    band->setName(QStringLiteral("Kick"));
    band->setName(QStringLiteral("Kick"));
    EXPECT_EQ(nameChanged.size(), 1);
    EXPECT_EQ(band->name(), "Kick");
    state.force = true;
    band->setName(QStringLiteral("Kick"));
    EXPECT_EQ(nameChanged.size(), 2);
}

// The counterpart of flatten(): the defaults switch the equaliser off but leave band gains and
// channel filters alone. A full reset therefore also needs the defaults of the bands and the
// passband.
TEST_F(EqualiserTest, EqualiserDefaultsSwitchItOffAndLeaveTheBands)
{
    IEqualiser* equaliser = create();
    equaliser->setEnabled(true);
    equaliser->band(0)->setGain(5.0f);
    equaliser->passband()->setHighPassFilterEnabledStateTo(true);
    ChangeLog<bool> enabled(equaliser->enabledProperty);

    equaliser->setDefaults();

    EXPECT_FALSE(equaliser->enabled());
    ASSERT_EQ(enabled.size(), 1);
    // Logged as Direct, the same reason an ordinary write carries.
    EXPECT_EQ(enabled.last().reason, ValueChangeReason::Direct);
    EXPECT_EQ(equaliser->band(0)->gain(), 5.0f);
    EXPECT_TRUE(equaliser->passband()->highPassFilterEnabled());

    // Forced, an equaliser that is already off still announces it.
    state.force = true;
    equaliser->setDefaults();
    EXPECT_EQ(enabled.size(), 2);
}

// The two equalisers are made in member initialisers, which run after the EqualiserTest
// constructor, so the factories are complete and state.limits is set by then.
class EqualiserCopyTest : public EqualiserTest
{
protected:
    IEqualiser* source = create(ChannelType::Input, 1, 1);
    IEqualiser* destination = create(ChannelType::Input, 2, 2);
    RecordingCopyLimitReporter reporter;

    // Gives the source values that a default band does not have. Bands 0 and 2 have their dynamics
    // on, which decides how many refusals a copy can cause.
    void SetUp() override
    {
        source->setEnabled(true);
        IEqualiserBand* low = source->band(0);
        low->setName(QStringLiteral("Low"));
        low->setGain(4.0f);
        low->setFrequency(120);
        // Valid on a bell only. On a shelf it would be cut to 0.85, which is how a wrong copy
        // order comes to light.
        low->setQValue(10.0f);
        low->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
        low->dynamicsModeProperty.setValue(EqualiserBandDynamicsMode::Over, false, ValueChangeReason::Direct);
        low->dynamicsThresholdProperty.setValue(-12.0f, false, ValueChangeReason::Direct);
        low->dynamicsRatioProperty.setValue(4.0f, false, ValueChangeReason::Direct);
        low->dynamicsAttackProperty.setValue(0.02f, false, ValueChangeReason::Direct);
        low->dynamicsReleaseProperty.setValue(1.0f, false, ValueChangeReason::Direct);
        source->band(2)->dynamicsEnabledProperty.setValue(true, false, ValueChangeReason::Direct);
        source->band(3)->setBandType(EqualiserBandType::HighShelf);
        // A shelf on the destination: the copied bell type must come before the copied Q.
        destination->band(0)->setBandType(EqualiserBandType::LowShelf);
    }
};

// The type has to be copied ahead of the Q. The destination's band 0 is a shelf, so in the other
// order the 10 would be limited to 0.85 and stay there after the change to Bell.
TEST_F(EqualiserCopyTest, CopyTakesSwitchAndEveryBandWithTheTypeBeforeTheQ)
{
    ChangeLog<float> gain(destination->band(0)->gainProperty);
    ChangeLog<EqualiserBandType> type(destination->band(0)->bandTypeProperty);

    destination->copy(*source, EqualiserCopyScope(true), &reporter);

    EXPECT_TRUE(destination->enabled());
    IEqualiserBand* low = destination->band(0);
    EXPECT_EQ(low->name(), "Low");
    EXPECT_EQ(low->bandType(), EqualiserBandType::Bell);
    EXPECT_EQ(low->gain(), 4.0f);
    EXPECT_EQ(low->frequency(), 120);
    EXPECT_EQ(low->getQValue(), 10.0f);
    EXPECT_TRUE(low->dynamicsEnabled());
    EXPECT_EQ(low->dynamicsMode(), EqualiserBandDynamicsMode::Over);
    EXPECT_EQ(low->dynamicsThreshold(), -12.0f);
    EXPECT_EQ(low->dynamicsRatio(), 4.0f);
    EXPECT_FLOAT_EQ(low->dynamicsAttack(), 0.02f);
    EXPECT_EQ(low->dynamicsRelease(), 1.0f);
    EXPECT_EQ(destination->band(3)->bandType(), EqualiserBandType::HighShelf);
    ASSERT_EQ(gain.size(), 1);
    // Copied values carry the reason Copy, which keeps them apart from direct writes and resets.
    EXPECT_EQ(gain.last().reason, ValueChangeReason::Copy);
    // One entry, straight from the shelf to the copied Bell, with no step in between.
    ASSERT_EQ(type.size(), 1);
    EXPECT_EQ(type.last().reason, ValueChangeReason::Copy);
    EXPECT_TRUE(reporter.calls.isEmpty());
    // The filters belong to the channel's own copy.
    EXPECT_EQ(destination->passband()->highPassFilterFrequency(), 20.0f);
}

// A refused slot costs a band its dynamics switch and nothing else. This differs from the
// multiband dynamics block, where a refused mode stops the whole copy.
TEST_F(EqualiserCopyTest, EachBandWhoseDynamicsAreRefusedIsReportedOnce)
{
    // Changed after SetUp(), so the source already has its two slots and only the destination is
    // turned down.
    limits.grant = false;

    destination->copy(*source, EqualiserCopyScope(true), &reporter);

    EXPECT_FALSE(destination->band(0)->dynamicsEnabled());
    EXPECT_FALSE(destination->band(2)->dynamicsEnabled());
    // One report for band 0 and one for band 2. Bands 1 and 3 have their dynamics off in the
    // source, so there is nothing to refuse.
    EXPECT_EQ(reporter.calls,
              (QStringList{"informEqualiserDynamicsCanNotBeEnabled", "informEqualiserDynamicsCanNotBeEnabled"}));
    // The rest of a refused band is copied all the same.
    EXPECT_EQ(destination->band(0)->gain(), 4.0f);

    // Without a reporter a refusal goes unreported.
    destination->copy(*source, EqualiserCopyScope(true), nullptr);
    // Still the two reports from before: the reporter is optional and null is accepted.
    EXPECT_EQ(reporter.calls.size(), 2);
}

// Source and destination differ in switch, name, gain and more, so a copy that ignored its scope
// would fill the logs at once.
TEST_F(EqualiserCopyTest, CopyFromItselfOrOutsideTheScopeChangesNothing)
{
    SignalLog equaliserLog(destination);
    SignalLog bandLog(destination->band(0));

    destination->copy(*source, EqualiserCopyScope(false), &reporter);
    destination->copy(*destination, EqualiserCopyScope(true), &reporter);
    // A band checks for itself separately from the equaliser, since it can also be copied on its
    // own.
    destination->band(0)->copy(*destination->band(0));

    EXPECT_TRUE(equaliserLog.names.isEmpty());
    EXPECT_TRUE(bandLog.names.isEmpty());
    EXPECT_FALSE(destination->enabled());
    EXPECT_TRUE(reporter.calls.isEmpty());
}

} // namespace
