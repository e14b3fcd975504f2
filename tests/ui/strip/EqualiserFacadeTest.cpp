/*
 * Drives the interface's equaliser facades over a real core block and checks both directions: a
 * facade write must arrive in the core, and a core change must be readable through the facade and
 * announced by signals. Tests compare three levels, namely the block, its list of four bands and
 * the single band, because a band change may or may not be passed on to the list. Signal spies are
 * created just before the writes they count, so earlier set-up does not disturb the totals.
 * Limits, forced writes and dynamics slots are steered through the state inherited from the
 * fixture.
 */
#include "tests/ui/strip/EqualiserDynamicsFixture.h"

#include "core/processing/IEqualiser.h"
#include "core/processing/IEqualiserBand.h"
#include "core/processing/IPassband.h"
#include "tests/support/ChangeLog.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SignalLog.h"
#include "tests/support/ui/ModelChecker.h"
#include "ui/strip/Equaliser.h"
#include "ui/strip/EqualiserBand.h"
#include "ui/strip/EqualiserBands.h"

#include <QSignalSpy>

using Kestrune::Common::ValueChangeReason;
using KestruneCore::EqualiserBandType;
using UserInterface::Equaliser;
using UserInterface::EqualiserBand;
using UserInterface::EqualiserBands;

namespace {

// Holds one core equaliser and the facade made for it, so a test can write on one side and read on
// the other.
class EqualiserFacadeTest : public EqualiserDynamicsFixture
{
protected:
    // The core pointer is declared before the facade and therefore set first; swapping the two
    // fields would pass an unset pointer to the facade factory.
    EqualiserFacadeTest()
        : core(coreEqualiser())
        , facade(equalisers.createEqualiserFor(core, &facadeParent))
    {
    }

    KestruneCore::IEqualiserBand* coreBand(int index) const { return core->equaliserBands().at(index); }
    EqualiserBand* band(int index) const { return facade->bands()->at(index); }

    KestruneCore::IEqualiser* core;
    Equaliser* facade;
};

TEST_F(EqualiserFacadeTest, FactoryBuildsTheBlockWithItsPassbandBandsAndOutputSignalsUnderTheParent)
{
    // The fatal checks come first because the lines below dereference these pointers and index the
    // bands.
    ASSERT_NE(facade->passband(), nullptr);
    ASSERT_NE(facade->outputSignals(), nullptr);
    EqualiserBands* bands = facade->bands();
    ASSERT_EQ(bands->count(), 4);
    // The casts give the braced list a single element type. Passband, bands, output signals and
    // meter are siblings under the given parent rather than children of the block's facade, so
    // deleting that facade alone would not delete them through Qt's parent link.
    for (QObject* object : {static_cast<QObject*>(facade), static_cast<QObject*>(facade->passband()),
                            static_cast<QObject*>(bands), static_cast<QObject*>(facade->outputSignals()),
                            static_cast<QObject*>(band(0)), static_cast<QObject*>(band(0)->gainReductionMeter())})
        EXPECT_EQ(object->parent(), &facadeParent);

    // The facades read the core, never a copy.
    core->passband()->setHighPassFilterFrequency(120.0f);
    EXPECT_FLOAT_EQ(facade->passband()->highPassFilterFrequency(), 120.0f);
    // 4.5 is exact in binary, so the core's float compares equal to the facade's double without a
    // tolerance.
    coreBand(2)->setGain(4.5f);
    EXPECT_DOUBLE_EQ(bands->at(2)->gain(), 4.5);
}

TEST_F(EqualiserFacadeTest, SwitchAndRecallSafeReachTheCoreAndComeBackAsSignals)
{
    QSignalSpy enabled(facade, &Equaliser::enabledChanged);
    QSignalSpy safe(facade, &Equaliser::safeEnabledChanged);

    // Writing by property name takes Qt's meta-object route. A misspelt name would just create a
    // dynamic property on the object, so the core getters below are what prove that the write
    // arrived.
    facade->setProperty("enabled", true);
    facade->setProperty("safeEnabled", true);

    EXPECT_TRUE(core->enabled());
    EXPECT_TRUE(core->safeEnabled());
    EXPECT_TRUE(facade->enabled());
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(safe.count(), 1);

    // Writing the value already held must stay silent, so the count remains 1.
    facade->setEnabled(true);
    EXPECT_EQ(enabled.count(), 1);
}

TEST_F(EqualiserFacadeTest, ShapesMapToTheCoreBandTypesBothWays)
{
    // Only the outer bands take a shelf: the low one on band 0, the high one on band 3.
    struct Case
    {
        int band;
        EqualiserBandType core;
        EqualiserBand::EqualiserBandShape shape;
        const char* name;
    };
    // The bell case runs on band 3 because the step below parks it on a high shelf, which band 0
    // does not take.
    const Case cases[] = {{3, EqualiserBandType::Bell, EqualiserBand::BellCurve, "Bell"},
                          {0, EqualiserBandType::LowShelf, EqualiserBand::LowShelf, "L. Shelf"},
                          {3, EqualiserBandType::HighShelf, EqualiserBand::HighShelf, "H. Shelf"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coreBand(c.band)->setBandType(c.core);
        EXPECT_EQ(band(c.band)->shape(), c.shape);
        EXPECT_EQ(band(c.band)->shapeName(), QString::fromLatin1(c.name));

        // Moves the core off the expected type before the write back, to a high shelf for the bell
        // case and to a bell for the shelves. Without this the last check would pass even if the
        // facade wrote nothing.
        coreBand(c.band)->setBandType(c.core == EqualiserBandType::Bell ? EqualiserBandType::HighShelf
                                                                        : EqualiserBandType::Bell);
        band(c.band)->setProperty("shape", int(c.shape));
        EXPECT_EQ(coreBand(c.band)->bandType(), c.core);
    }
}

TEST_F(EqualiserFacadeTest, AShapeChangeAnnouncesTheShapeThenItsNameAndValuesOutsideTheTableAreIgnored)
{
    // The log keeps the order of emission, which two separate spies could not show.
    SignalLog log(band(3));
    band(3)->setShape(EqualiserBand::HighShelf);
    EXPECT_EQ(log.names, (QStringList{"shapeChanged", "shapeNameChanged"}));

    log.names.clear();
    // The casts force numbers that have no shape in the table. The band must keep its high shelf
    // and emit nothing, which is why the log is cleared first.
    for (int outside : {0, 4}) {
        band(3)->setShape(static_cast<EqualiserBand::EqualiserBandShape>(outside));
        EXPECT_EQ(coreBand(3)->bandType(), EqualiserBandType::HighShelf);
    }
    EXPECT_TRUE(log.names.isEmpty());
}

TEST_F(EqualiserFacadeTest, BandValueChangesReachTheListButShapeAndDynamicsChangesDoNot)
{
    QSignalSpy listChanged(facade->bands(), &EqualiserBands::equaliserBandsChanged);
    QSignalSpy gain(band(1), &EqualiserBand::gainChanged);
    QSignalSpy otherGain(band(2), &EqualiserBand::gainChanged);

    // A single gain write must raise one signal on its own band, none on the neighbour and one on
    // the list.
    band(1)->setGain(-6.0);
    EXPECT_EQ(gain.count(), 1);
    EXPECT_EQ(otherGain.count(), 0);
    EXPECT_FLOAT_EQ(coreBand(1)->gain(), -6.0f);
    EXPECT_EQ(listChanged.count(), 1);

    // Name, frequency and Q each add one list change, so the count goes from 1 to 4.
    band(1)->setName(QStringLiteral("Low mid"));
    band(1)->setFrequency(450);
    band(1)->setQValue(2.0);
    EXPECT_EQ(coreBand(1)->name(), QStringLiteral("Low mid"));
    EXPECT_EQ(coreBand(1)->frequency(), 450);
    EXPECT_FLOAT_EQ(coreBand(1)->getQValue(), 2.0f);
    EXPECT_EQ(listChanged.count(), 4);

    // Three writes that the list does not pass on, so its count stays at 4. Shape goes to band 0
    // because that is the band that takes a low shelf.
    band(0)->setShape(EqualiserBand::LowShelf);
    band(1)->setDynamicsEnabled(true);
    band(1)->setDynamicsRatio(4.0f);
    EXPECT_EQ(listChanged.count(), 4);
}

TEST_F(EqualiserFacadeTest, TheBandListHasOneObjectRoleAndRefusesRowsOutsideIt)
{
    EqualiserBands* bands = facade->bands();
    ModelChecker checker(bands, ModelChecker::RoleTypes::Free);

    // 257 is Qt::UserRole + 1. The display role, 0, is not served, so a request for it yields an
    // invalid variant.
    EXPECT_EQ(bands->roleNames(), (QHash<int, QByteArray>{{257, "modelData"}}));
    EXPECT_EQ(bands->rowCount(), 4);
    EXPECT_EQ(bands->data(bands->index(2), 257).value<EqualiserBand*>(), band(2));
    EXPECT_FALSE(bands->data(bands->index(2), 0).isValid());
    // A list of four has rows 0 to 3, so index(4) is already an invalid model index when data()
    // receives it.
    EXPECT_FALSE(bands->data(bands->index(4), 257).isValid());

    // Capture starts here so that just the two bad at() calls below are counted, one past the end
    // and one before the start.
    LogCapture log;
    EXPECT_EQ(bands->at(4), nullptr);
    EXPECT_EQ(bands->at(-1), nullptr);
    const QStringList warnings = log.messages(QtWarningMsg);
    ASSERT_EQ(warnings.size(), 2);
    // The text is matched exactly, double spaces included, and it opens with the method's
    // signature, so renaming the class or changing the method's parameters breaks this check.
    EXPECT_EQ(warnings.at(0), QStringLiteral("UserInterface::EqualiserBand *UserInterface::EqualiserBands::at(int) "
                                             "Index out of range! Index:  4 Size:  4"));
}

TEST_F(EqualiserFacadeTest, BandDynamicsOnOneBandSwitchTheListsFlagUnlessNoSlotIsLeft)
{
    EqualiserBands* bands = facade->bands();
    QSignalSpy listDynamics(bands, &EqualiserBands::dynamicsEnabledChanged);
    QSignalSpy bandDynamics(band(2), &EqualiserBand::dynamicsEnabledChanged);

    // A refused slot must leave the band, the core's flag and the list untouched and emit nothing.
    // The spies stay in place for the second try, so the final counts of 1 come from the granted
    // write alone.
    limits.grant = false;
    band(2)->setProperty("dynamicsEnabled", true);
    EXPECT_FALSE(band(2)->dynamicsEnabled());
    EXPECT_FALSE(bands->dynamicsEnabled());
    EXPECT_EQ(bandDynamics.count(), 0);
    EXPECT_EQ(listDynamics.count(), 0);

    limits.grant = true;
    band(2)->setProperty("dynamicsEnabled", true);
    EXPECT_TRUE(coreBand(2)->dynamicsEnabled());
    EXPECT_TRUE(bands->property("dynamicsEnabled").toBool());
    EXPECT_EQ(bandDynamics.count(), 1);
    EXPECT_EQ(listDynamics.count(), 1);
}

TEST_F(EqualiserFacadeTest, DynamicWritesSetTheCorePropertiesDirectlyAndNeverForced)
{
    // Force is switched on first to show that the dynamics writes ignore it: they are still
    // recorded as direct, and a repeated value still counts as no change.
    state.force = true;
    EqualiserBand* facadeBand = band(1);
    KestruneCore::IEqualiserBand* coreBand1 = coreBand(1);
    ChangeLog<float> thresholds(coreBand1->dynamicsThresholdProperty);
    QSignalSpy threshold(facadeBand, &EqualiserBand::dynamicsThresholdChanged);

    // -80 is held at the lower limit of -60. The second write ends at the same -60, so one change
    // is recorded and one signal sent.
    facadeBand->setProperty("dynamicsThreshold", -80.0f);
    facadeBand->setProperty("dynamicsThreshold", -80.0f);

    EXPECT_FLOAT_EQ(coreBand1->dynamicsThreshold(), -60.0f);
    EXPECT_FLOAT_EQ(facadeBand->dynamicsThreshold(), -60.0f);
    ASSERT_EQ(thresholds.size(), 1u);
    EXPECT_EQ(thresholds.last().reason, ValueChangeReason::Direct);
    EXPECT_EQ(threshold.count(), 1);

    QSignalSpy mode(facadeBand, &EqualiserBand::dynamicsModeChanged);
    facadeBand->setProperty("dynamicsMode", int(EqualiserBand::Over));
    // A ratio of 20 and a release of 20 are both cut to 10, while an attack of 0.05 lies within
    // its range and is kept.
    facadeBand->setDynamicsRatio(20.0f);
    facadeBand->setDynamicsAttack(0.05f);
    facadeBand->setDynamicsRelease(20.0f);
    EXPECT_EQ(coreBand1->dynamicsMode(), Kestrune::Core::EqualiserBandDynamicsMode::Over);
    EXPECT_EQ(facadeBand->dynamicsMode(), EqualiserBand::Over);
    EXPECT_EQ(mode.count(), 1);
    EXPECT_FLOAT_EQ(coreBand1->dynamicsRatio(), 10.0f);
    EXPECT_FLOAT_EQ(facadeBand->dynamicsAttack(), 0.05f);
    EXPECT_FLOAT_EQ(facadeBand->dynamicsRelease(), 10.0f);

    // The gain-like writes go through the band's setters, which pass the console's force.
    QSignalSpy gain(facadeBand, &EqualiserBand::gainChanged);
    // Two equal writes give two signals here because force makes the repeat count as a change; the
    // threshold above gave one for the same pattern.
    facadeBand->setGain(3.0);
    facadeBand->setGain(3.0);
    EXPECT_EQ(gain.count(), 2);
}

TEST_F(EqualiserFacadeTest, ResetFlattensTheBandsAndLeavesShapesDynamicsPassbandAndSwitch)
{
    core->setEnabled(true);
    core->passband()->setHighPassFilterFrequency(200.0f);
    // Moves every band off its defaults, so a reset that skipped a band or one of its values would
    // show.
    for (int index = 0; index < 4; ++index) {
        band(index)->setGain(5.0);
        band(index)->setFrequency(2000);
        band(index)->setQValue(0.5);
    }
    band(0)->setShape(EqualiserBand::LowShelf);
    band(1)->setDynamicsEnabled(true);

    facade->reset();

    // The default frequency differs from band to band, so the array is indexed by band.
    const int defaults[] = {100, 300, 1600, 6300};
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        EXPECT_DOUBLE_EQ(band(index)->gain(), 0.0);
        // 0.71 has no exact binary form and its float and double values differ slightly, hence the
        // tolerance.
        EXPECT_NEAR(band(index)->QValue(), 0.71, 1e-6);
        EXPECT_EQ(band(index)->frequency(), defaults[index]);
    }
    // These four were set before the reset and must come through it, which limits reset() to gain,
    // Q and frequency.
    EXPECT_EQ(band(0)->shape(), EqualiserBand::LowShelf);
    EXPECT_TRUE(band(1)->dynamicsEnabled());
    EXPECT_FLOAT_EQ(facade->passband()->highPassFilterFrequency(), 200.0f);
    EXPECT_TRUE(facade->enabled());
}

} // namespace
