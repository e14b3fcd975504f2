/*
 * Tests a 32-band graphic equaliser through its public interface: construction, addressing,
 * clamping, ganging, copying, defaults and recall safe. Equalisers come from a factory wired to
 * the fixture's meter, socket and gang services, and signal spies record what each setter
 * announces. The signals for trim, gain and the on/off switch carry a ganging mode, so much of the
 * checking is whether a change is passed on as a delta, as an absolute value or not at all. The
 * fixture's shared state holds a force flag that makes setters announce even unchanged values, so
 * tests raise it after their unforced checks.
 */
#include "core/processing/GraphicEqualiser.h"

#include "core/console/ConsoleSettings.h"
#include "core/console/GraphicsEqualiserOscAddressBuilder.h"
#include "core/console/OscAddressBuilderFactory.h"
#include "core/io/IInternalSocketInfo.h"
#include "core/io/IReceiverSocket.h"
#include "core/io/ICard.h"
#include "core/io/IInternalIODevice.h"
#include "core/io/ISenderSocket.h"
#include "core/processing/GraphicEqualiserBand.h"
#include "core/processing/GraphicEqualiserFactory.h"
#include "core/processing/GraphicEqualiserModelFactory.h"
#include "core/processing/IGraphicEqualiserModel.h"
#include "tests/core/processing/ProcessingFixture.h"
#include "tests/support/RecordingGangControllerFactory.h"

#include <QSignalSpy>

#include <limits>

using Common::OscAddress;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::IGraphicEqualiserBand;
using Kestrune::Core::InternalSocketType;
using Kestrune::Core::SocketMode;
using KestruneCore::GangingMode;
using KestruneCore::IGraphicEqualiser;

namespace {

// NaN compares false with every number, so a clamp's result depends on how its comparisons are
// written. The trim and gain tests use it to pin that result down.
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// Adds an equaliser factory with a recording gang controller factory to the base fixture, which
// supplies the meter and socket factories, scope manager, state and owner used here.
class GraphicEqualiserTest : public ProcessingFixture
{
protected:
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    std::shared_ptr<RecordingGangControllerFactory> gangFactory = std::make_shared<RecordingGangControllerFactory>();
    // Must stay below gangFactory: members are initialised in declaration order, and this one
    // takes a copy of that pointer while it is being built.
    KestruneCore::GraphicEqualiserFactory factory{meterFactory, localSocketFactory, gangFactory, scopeManager};

    // Builds one equaliser with a zero-based number, so create(2) is addressed as /graphiceq/2.
    // The address builder lives only for the duration of the call, so nothing that is created may
    // keep a pointer to it.
    IGraphicEqualiser* create(quint16 number = 0)
    {
        KestruneCore::GraphicsEqualiserOscAddressBuilder builder(OscAddress(QStringLiteral("graphiceq")), number,
                                                                 nullptr);
        return factory.createGraphicEqualiser(&state, &builder, &owner);
    }

    using GainChange = std::tuple<float, float, GangingMode>;

    // Unpacks a recorded outputTrimChanged or gainChanged signal as new value, difference from the
    // old value, and ganging mode. enabledChanged has its mode at index 1, so it does not fit this
    // helper and is read by hand.
    static GainChange change(const QList<QVariant>& signal)
    {
        return {signal.at(0).toFloat(), signal.at(1).toFloat(), signal.at(2).value<GangingMode>()};
    }
};

TEST_F(GraphicEqualiserTest, ModelFactoryBuildsSixteenEqualisersNamedAndAddressedByNumber)
{
    KestruneCore::OscAddressBuilderFactory addressBuilders(settings);
    KestruneCore::GraphicEqualiserModelFactory modelFactory(&factory, settings, &addressBuilders);
    // The spy has to be attached before the model is built, because the sixteen equalisers are
    // created inside that call and their signals would otherwise be missed.
    QSignalSpy created(&factory, &KestruneCore::IGraphicEqualiserFactory::graphicEqualiserCreated);

    KestruneCore::IGraphicEqualiserModel* model = modelFactory.createGraphicEqualiserModel(&state, &owner);

    EXPECT_EQ(model->address().address(), QStringLiteral("/graphiceq"));
    ASSERT_EQ(model->graphicEqCount(), 16);
    ASSERT_EQ(created.size(), 16);
    // The valid numbers are 0 to 15. The first number on either side gives null instead of
    // failing.
    EXPECT_EQ(model->graphicEq(-1), nullptr);
    EXPECT_EQ(model->graphicEq(16), nullptr);
    for (int g = 0; g < 16; ++g) {
        SCOPED_TRACE(g);
        IGraphicEqualiser* equaliser = model->graphicEq(g);
        ASSERT_NE(equaliser, nullptr);
        EXPECT_EQ(created.at(g).at(0).value<IGraphicEqualiser*>(), equaliser);
        EXPECT_EQ(equaliser->equaliserNumber(), g);
        EXPECT_EQ(equaliser->address().address(), QStringLiteral("/graphiceq/%1").arg(g));
        ASSERT_NE(equaliser->audioInput(), nullptr);
        ASSERT_NE(equaliser->audioOutput(), nullptr);
        // Addresses and equaliser numbers count from 0 but socket names count from 1: equaliser 0
        // is /graphiceq/0 and its sockets are called "GEQ 1".
        EXPECT_EQ(equaliser->audioInput()->name(), QStringLiteral("GEQ %1").arg(g + 1));
        EXPECT_EQ(equaliser->audioOutput()->name(), QStringLiteral("GEQ %1").arg(g + 1));
        EXPECT_EQ(equaliser->gangController()->member(), equaliser);
    }
    // One controller request per equaliser, so none shares a gang controller with another or asks
    // for a second one.
    EXPECT_EQ(gangFactory->graphicEqualisers.size(), 16);
}

TEST_F(GraphicEqualiserTest, NewEqualiserIsOnFlatAndOutOfAnyGang)
{
    IGraphicEqualiser* equaliser = create(4);

    EXPECT_TRUE(equaliser->enabled());
    EXPECT_EQ(equaliser->outputTrim(), 0.0f);
    EXPECT_EQ(equaliser->gangId(), 0u);
    EXPECT_EQ(equaliser->loadScope(), DataLoadScope::Recalled);
    // The position in this table is the band number: band 0 is 15, band 10 is 163 and band 31, the
    // last, is 20000. Other tests pick bands by these positions.
    const std::vector<float> frequencies{15,   19,   24,   31,   40,   52,   63,   80,    100,   125,   163,
                                         200,  250,  315,  400,  500,  630,  800,  1000,  1250,  1600,  2000,
                                         2500, 3150, 4000, 5000, 6300, 8000, 10000, 12500, 16000, 20000};
    ASSERT_EQ(equaliser->bands().size(), frequencies.size());
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        SCOPED_TRACE(i);
        IGraphicEqualiserBand* band = equaliser->bands().at(i);
        EXPECT_EQ(band->number(), i);
        EXPECT_EQ(band->equaliserNumber(), 4);
        EXPECT_EQ(band->frequency(), frequencies[i]);
        EXPECT_EQ(band->gain(), 0.0f);
        EXPECT_FALSE(band->stopDataLoad());
        EXPECT_EQ(band->loadScope(), DataLoadScope::Recalled);
    }
}

TEST_F(GraphicEqualiserTest, SocketsAndMetersSitUnderTheEqualisersAddress)
{
    IGraphicEqualiser* equaliser = create(2);

    EXPECT_EQ(equaliser->inputMeter(), registeredMeter(QStringLiteral("/graphiceq/2/inputmeter")));
    EXPECT_EQ(equaliser->outputMeter(), registeredMeter(QStringLiteral("/graphiceq/2/outputmeter")));
    // Two null pointers would also satisfy the comparison with the registered meter, so the input
    // meter is checked on its own.
    ASSERT_NE(equaliser->inputMeter(), nullptr);

    const std::shared_ptr<KestruneCore::IReceiverSocket> input = equaliser->audioInput();
    const std::shared_ptr<KestruneCore::ISenderSocket> output = equaliser->audioOutput();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(input->address().address(), QStringLiteral("/graphiceq/2/source"));
    EXPECT_EQ(output->address().address(), QStringLiteral("/graphiceq/2/signal"));
    // The socket holds its meter weakly, hence the lock. It must be the same meter object that the
    // equaliser exposes, not a second one at the same address.
    EXPECT_EQ(input->meter().lock(), equaliser->inputMeter());
    EXPECT_EQ(output->meter().lock(), equaliser->outputMeter());
    EXPECT_EQ(input->mode(), SocketMode::Mono);
    EXPECT_EQ(output->mode(), SocketMode::Mono);
    EXPECT_EQ(input->loadScope(), DataLoadScope::Recalled);
    EXPECT_EQ(output->loadScope(), DataLoadScope::Recalled);
    EXPECT_EQ(input->name(), QStringLiteral("GEQ 3"));
    // For equaliser 2 the socket number is the one-based 3, matching the name, while the engine
    // number stays at the zero-based 2.
    EXPECT_EQ(input->socketNumber(), 3);
    EXPECT_EQ(output->socketEngineNumber(), 2);

    // Both are filed with the internal port as graphic-equaliser sockets.
    const std::shared_ptr<KestruneCore::ICard> card =
        internalPort->findIoDeviceForSocketType(InternalSocketType::GraphicEq)->cardAt(0).lock();
    ASSERT_NE(card, nullptr);
    // Comparing whole vectors shows that the card holds exactly this one socket in each direction,
    // with no duplicates or leftovers.
    EXPECT_EQ(card->receiverSockets(), std::vector<std::shared_ptr<KestruneCore::IReceiverSocket>>{input});
    EXPECT_EQ(card->senderSockets(), std::vector<std::shared_ptr<KestruneCore::ISenderSocket>>{output});
}

// Trim is limited to -18 to 18. The announced value and delta are worked out after clamping, so
// gang followers move by what the trim really did and not by what was asked for.
TEST_F(GraphicEqualiserTest, OutputTrimIsClampedAndFollowedByDelta)
{
    IGraphicEqualiser* equaliser = create();
    QSignalSpy trimChanged(equaliser, &IGraphicEqualiser::outputTrimChanged);

    equaliser->setOutputTrim(-30.0f);
    EXPECT_EQ(equaliser->outputTrim(), -18.0f);
    equaliser->setOutputTrim(25.0f);
    EXPECT_EQ(equaliser->outputTrim(), 18.0f);
    // A NaN lands on the bottom of the range, not the top.
    equaliser->setOutputTrim(NaN);
    EXPECT_EQ(equaliser->outputTrim(), -18.0f);
    ASSERT_EQ(trimChanged.size(), 3);
    EXPECT_EQ(change(trimChanged.at(0)), GainChange(-18.0f, -18.0f, GangingMode::FollowDelta));
    // A request for 25 is clamped to 18, and the delta is 18 - (-18) = 36, measured from the
    // clamped previous value. The raw requests would have given 55.
    EXPECT_EQ(change(trimChanged.at(1)), GainChange(18.0f, 36.0f, GangingMode::FollowDelta));

    // The trim is already at -18 after the NaN, so this is silent until the force flag is set. The
    // same call then announces a fourth time.
    equaliser->setOutputTrim(-18.0f);
    EXPECT_EQ(trimChanged.size(), 3);
    state.force = true;
    equaliser->setOutputTrim(-18.0f);
    EXPECT_EQ(trimChanged.size(), 4);
}

TEST_F(GraphicEqualiserTest, SwitchIsAnnouncedOnlyWhenItChangesOrUpdatesAreForced)
{
    IGraphicEqualiser* equaliser = create();
    QSignalSpy enabledChanged(equaliser, &IGraphicEqualiser::enabledChanged);
    // A new equaliser is already on, so switching it on is no change and must stay silent.
    equaliser->setEnabled(true);
    EXPECT_EQ(enabledChanged.size(), 0);
    equaliser->setEnabled(false);
    ASSERT_EQ(enabledChanged.size(), 1);
    EXPECT_FALSE(enabledChanged.at(0).at(0).toBool());
    EXPECT_EQ(enabledChanged.at(0).at(1).value<GangingMode>(), GangingMode::FollowDelta);
    state.force = true;
    equaliser->setEnabled(false);
    EXPECT_EQ(enabledChanged.size(), 2);
}

// Band gain is limited to -12 to 12. Excluding a band from its gang does not silence its signal
// but changes the mode to NoFollow, so listeners still see the new gain while the gang stays put.
TEST_F(GraphicEqualiserTest, BandGainIsClampedAndFollowedUnlessTheBandIsExcluded)
{
    IGraphicEqualiserBand* band = create()->bands().at(10);
    QSignalSpy gainChanged(band, &IGraphicEqualiserBand::gainChanged);

    band->setGain(14.0f);
    EXPECT_EQ(band->gain(), 12.0f);
    band->setGain(12.0f);
    band->setExludedFromGang(true);
    band->setGain(-14.0f);
    // NaN clamps to -12, where the band already is. Like the repeated 12 above, it adds no signal,
    // which leaves two from four calls.
    band->setGain(NaN);

    ASSERT_EQ(gainChanged.size(), 2);
    EXPECT_EQ(change(gainChanged.at(0)), GainChange(12.0f, 12.0f, GangingMode::FollowDelta));
    EXPECT_EQ(change(gainChanged.at(1)), GainChange(-12.0f, -24.0f, GangingMode::NoFollow));

    state.force = true;
    band->setGain(-12.0f);
    EXPECT_EQ(gainChanged.size(), 3);
}

// Flatten sends FollowValue so that every gang member ends at 0. With a delta, a member at 3 would
// follow a change of -5 to -2 instead. This overrides a band's exclusion from the gang, and trim
// and switch are left alone.
TEST_F(GraphicEqualiserTest, FlattenAlwaysMakesTheGangTakeTheValue)
{
    IGraphicEqualiser* equaliser = create();
    equaliser->setOutputTrim(4.0f);
    equaliser->setEnabled(false);
    IGraphicEqualiserBand* raised = equaliser->bands().at(0);
    raised->setGain(5.0f);
    raised->setExludedFromGang(true);
    // Both spies start after the set-up calls, so they count just what flatten announces.
    QSignalSpy raisedChanged(raised, &IGraphicEqualiserBand::gainChanged);
    QSignalSpy flatChanged(equaliser->bands().at(1), &IGraphicEqualiserBand::gainChanged);

    equaliser->flatten();

    ASSERT_EQ(raisedChanged.size(), 1);
    EXPECT_EQ(change(raisedChanged.at(0)), GainChange(0.0f, -5.0f, GangingMode::FollowValue));
    // Also a band already at 0 dB.
    ASSERT_EQ(flatChanged.size(), 1);
    EXPECT_EQ(change(flatChanged.at(0)), GainChange(0.0f, 0.0f, GangingMode::FollowValue));
    EXPECT_EQ(equaliser->outputTrim(), 4.0f);
    EXPECT_FALSE(equaliser->enabled());
}

// A toggle from a non-zero gain goes to 0 and remembers where it was, and a toggle from 0 returns
// there. Both steps are ordinary delta changes for the gang: 6 to 0 is -6, and back is +6.
TEST_F(GraphicEqualiserTest, ToggleGoesToZeroAndBackToTheRememberedGain)
{
    IGraphicEqualiserBand* band = create()->bands().at(5);
    band->setGain(6.0f);
    QSignalSpy gainChanged(band, &IGraphicEqualiserBand::gainChanged);

    band->toggleToDefaultGain();
    EXPECT_EQ(band->gain(), 0.0f);
    band->toggleToDefaultGain();
    EXPECT_EQ(band->gain(), 6.0f);
    ASSERT_EQ(gainChanged.size(), 2);
    EXPECT_EQ(change(gainChanged.at(0)), GainChange(0.0f, -6.0f, GangingMode::FollowDelta));
    EXPECT_EQ(change(gainChanged.at(1)), GainChange(6.0f, 6.0f, GangingMode::FollowDelta));

    // A gain set in between is what the next toggle remembers.
    band->toggleToDefaultGain();
    band->setGain(-3.0f);
    band->toggleToDefaultGain();
    EXPECT_EQ(band->gain(), 0.0f);
    band->toggleToDefaultGain();
    EXPECT_EQ(band->gain(), -3.0f);

    // Nothing can be remembered at 0 dB, yet every toggle is announced.
    band->setGain(0.0f);
    gainChanged.clear();
    band->setExludedFromGang(true);
    band->toggleToDefaultGain();
    band->toggleToDefaultGain();
    EXPECT_EQ(band->gain(), 0.0f);
    ASSERT_EQ(gainChanged.size(), 2);
    EXPECT_EQ(change(gainChanged.at(1)), GainChange(0.0f, 0.0f, GangingMode::NoFollow));
}

// A copy is announced as NoFollow, so the destination's gang partners do not move with it. The
// gang id belongs to the destination and stays at 42.
TEST_F(GraphicEqualiserTest, CopyTakesSwitchTrimAndBandsWithoutPassingThemOnAndKeepsTheGang)
{
    IGraphicEqualiser* source = create(0);
    IGraphicEqualiser* destination = create(1);
    source->setEnabled(false);
    source->setOutputTrim(-6.0f);
    source->bands().at(3)->setGain(7.5f);
    source->bands().at(31)->setGain(-2.0f);
    destination->setGangId(42);
    QSignalSpy enabledChanged(destination, &IGraphicEqualiser::enabledChanged);
    QSignalSpy trimChanged(destination, &IGraphicEqualiser::outputTrimChanged);
    QSignalSpy bandChanged(destination->bands().at(3), &IGraphicEqualiserBand::gainChanged);
    // Band 4 is at 0 on both sides, so copying it changes nothing and must not be announced.
    QSignalSpy untouchedBand(destination->bands().at(4), &IGraphicEqualiserBand::gainChanged);

    EXPECT_TRUE(destination->copyFrom(source));

    EXPECT_FALSE(destination->enabled());
    EXPECT_EQ(destination->outputTrim(), -6.0f);
    EXPECT_EQ(destination->bands().at(3)->gain(), 7.5f);
    EXPECT_EQ(destination->bands().at(31)->gain(), -2.0f);
    EXPECT_EQ(destination->gangId(), 42u);
    ASSERT_EQ(enabledChanged.size(), 1);
    EXPECT_EQ(enabledChanged.at(0).at(1).value<GangingMode>(), GangingMode::NoFollow);
    ASSERT_EQ(trimChanged.size(), 1);
    EXPECT_EQ(change(trimChanged.at(0)), GainChange(-6.0f, -6.0f, GangingMode::NoFollow));
    ASSERT_EQ(bandChanged.size(), 1);
    EXPECT_EQ(change(bandChanged.at(0)), GainChange(7.5f, 7.5f, GangingMode::NoFollow));
    EXPECT_EQ(untouchedBand.size(), 0);

    // Null and self are refused with false, both for a whole equaliser and for a single band.
    EXPECT_FALSE(destination->copyFrom(nullptr));
    EXPECT_FALSE(destination->copyFrom(destination));
    EXPECT_FALSE(destination->bands().at(0)->copyFrom(nullptr));
    EXPECT_FALSE(destination->bands().at(0)->copyFrom(destination->bands().at(0)));
}

// The band first remembers 6 and sits at 0, then the copy brings in a gain of 2. The toggle
// afterwards has to go from 2 to 0 and not back to 6.
TEST_F(GraphicEqualiserTest, CopiedBandForgetsTheRememberedGain)
{
    IGraphicEqualiser* source = create(0);
    IGraphicEqualiserBand* band = create(1)->bands().at(0);
    band->setGain(6.0f);
    band->toggleToDefaultGain();
    source->bands().at(0)->setGain(2.0f);

    band->copyFrom(source->bands().at(0));
    band->toggleToDefaultGain();

    EXPECT_EQ(band->gain(), 0.0f);
}

// Defaults turn the equaliser on, set the trim to 0 and clear the gang id, but band gains survive:
// band 2 keeps its 4. Clearing the bands is a separate job, done by flatten or by each band's own
// defaults.
TEST_F(GraphicEqualiserTest, DefaultsSwitchOnResetTrimAndLeaveTheGangButNotTheBands)
{
    IGraphicEqualiser* equaliser = create();
    equaliser->setEnabled(false);
    equaliser->setOutputTrim(3.0f);
    equaliser->setGangId(7);
    equaliser->bands().at(2)->setGain(4.0f);
    QSignalSpy enabledChanged(equaliser, &IGraphicEqualiser::enabledChanged);
    QSignalSpy trimChanged(equaliser, &IGraphicEqualiser::outputTrimChanged);
    QSignalSpy gangIdChanged(equaliser, &IGraphicEqualiser::gangIdChanged);

    equaliser->setDefaults();

    EXPECT_TRUE(equaliser->enabled());
    EXPECT_EQ(equaliser->outputTrim(), 0.0f);
    EXPECT_EQ(equaliser->gangId(), 0u);
    ASSERT_EQ(enabledChanged.size(), 1);
    ASSERT_EQ(trimChanged.size(), 1);
    EXPECT_EQ(change(trimChanged.at(0)), GainChange(0.0f, -3.0f, GangingMode::FollowDelta));
    EXPECT_EQ(gangIdChanged.size(), 1);
    EXPECT_EQ(equaliser->bands().at(2)->gain(), 4.0f);

    // At its defaults nothing is announced unless updates are forced.
    equaliser->setDefaults();
    EXPECT_EQ(enabledChanged.size(), 1);
    EXPECT_EQ(gangIdChanged.size(), 1);
    // Forcing repeats the switch and trim signals but not the gang id signal, which stays at one
    // because the id is already 0.
    state.force = true;
    equaliser->setDefaults();
    EXPECT_EQ(enabledChanged.size(), 2);
    EXPECT_EQ(trimChanged.size(), 2);
    EXPECT_EQ(gangIdChanged.size(), 1);
}

// A reset leaves the gang through the controller, so the stored id never says "no gang"
// while the equaliser still follows one.
TEST_F(GraphicEqualiserTest, DefaultsLeaveTheGangThroughTheController)
{
    // Records the equaliser's gang id at the moment leave is called, which shows both how often it
    // is called and whether the id was still set. It returns false, yet the id is expected to be 0
    // afterwards.
    struct LeaveCountingController : MemberOnlyGangController<IGraphicEqualiser>
    {
        using MemberOnlyGangController::MemberOnlyGangController;
        bool leave() override
        {
            gangIdOnLeave << member()->gangId();
            return false;
        }
        QList<quint64> gangIdOnLeave;
    };
    struct CountingFactory : RecordingGangControllerFactory
    {
        std::unique_ptr<KestruneCore::IGangController<IGraphicEqualiser>> createControllerFor(
            IGraphicEqualiser* equaliser) override
        {
            // The raw pointer is kept so that the test can read the record after ownership has
            // passed to the caller. Moving the unique_ptr does not move the controller, but the
            // pointer is valid only while the new owner keeps it alive.
            auto controller = std::make_unique<LeaveCountingController>(equaliser);
            made = controller.get();
            return controller;
        }
        using RecordingGangControllerFactory::createControllerFor;
        LeaveCountingController* made = nullptr;
    };
    auto counting = std::make_shared<CountingFactory>();
    // The fixture's own factory is tied to gangFactory, so a separate one is needed to supply the
    // counting controllers.
    KestruneCore::GraphicEqualiserFactory countingFactory{meterFactory, localSocketFactory, counting, scopeManager};
    KestruneCore::GraphicsEqualiserOscAddressBuilder builder(OscAddress(QStringLiteral("graphiceq")), 0, nullptr);
    IGraphicEqualiser* equaliser = countingFactory.createGraphicEqualiser(&state, &builder, &owner);
    ASSERT_NE(counting->made, nullptr);
    equaliser->setGangId(7);

    equaliser->setDefaults();

    // A list holding just 7 means leave was called exactly once and before the id was cleared.
    // Clearing first would have recorded 0.
    EXPECT_EQ(counting->made->gangIdOnLeave, QList<quint64>{7});
    EXPECT_EQ(equaliser->gangId(), 0u);
}

// The band is excluded, so its reset from 2 to 0 is announced as NoFollow with a delta of -2.
TEST_F(GraphicEqualiserTest, BandDefaultsGoToZeroDecibelsAndForgetTheRememberedGain)
{
    IGraphicEqualiserBand* band = create()->bands().at(8);
    band->setGain(-5.0f);
    band->toggleToDefaultGain();
    band->setGain(2.0f);
    band->setExludedFromGang(true);
    QSignalSpy gainChanged(band, &IGraphicEqualiserBand::gainChanged);

    band->setDefaults();
    band->setDefaults();
    // The second reset finds the band at 0 and is silent. This toggle gives the second signal and
    // stays at 0, so the -5 remembered earlier is gone.
    band->toggleToDefaultGain();

    EXPECT_EQ(band->gain(), 0.0f);
    ASSERT_EQ(gainChanged.size(), 2);
    EXPECT_EQ(change(gainChanged.at(0)), GainChange(0.0f, -2.0f, GangingMode::NoFollow));
}

TEST_F(GraphicEqualiserTest, GangIdIsAnnouncedOnlyWhenItChanges)
{
    IGraphicEqualiser* equaliser = create();
    QSignalSpy gangIdChanged(equaliser, &IGraphicEqualiser::gangIdChanged);
    equaliser->setGangId(3);
    equaliser->setGangId(3);
    EXPECT_EQ(gangIdChanged.size(), 1);
    EXPECT_EQ(equaliser->gangId(), 3u);
}

// Safe set on the equaliser reaches each of its bands, and so does the clearing done by the
// defaults, even though those defaults leave the band gains alone.
TEST_F(GraphicEqualiserTest, RecallSafeOfTheEqualiserCoversItsBandsAndDefaultsClearIt)
{
    IGraphicEqualiser* equaliser = create();
    equaliser->enableSafe(true);
    for (IGraphicEqualiserBand* band : equaliser->bands())
        EXPECT_TRUE(band->safeEnabled());

    equaliser->setDefaults();
    EXPECT_FALSE(equaliser->safeEnabled());
    for (IGraphicEqualiserBand* band : equaliser->bands())
        EXPECT_FALSE(band->safeEnabled());
}

// The flag is off on a new band, so it is set and then cleared to show that both values read back.
TEST_F(GraphicEqualiserTest, StopDataLoadIsKeptForTheLoaders)
{
    IGraphicEqualiserBand* band = create()->bands().at(0);
    band->setStopDataLoad(true);
    EXPECT_TRUE(band->stopDataLoad());
    band->setStopDataLoad(false);
    EXPECT_FALSE(band->stopDataLoad());
}

} // namespace
