// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/console/GraphicsEqualiserOscAddressBuilder.h"
#include "core/loading/GraphicEqualiserBandDataLoader.h"
#include "core/loading/GraphicEqualiserDataLoader.h"
#include "core/processing/IGraphicEqualiserBand.h"
#include "tests/core/gangs/GangFixture.h"
#include "tests/support/FakeGraphicEqualiserBandRecord.h"
#include "tests/support/FakeGraphicEqualiserRecord.h"
#include "tests/support/FakeRepository.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/SignalLog.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Joins as the gang manager's users are told a join works: the held gang is left first,
// also when it is the gang being joined.
class LeaveFirstGangController : public KestruneCore::GangController<KestruneCore::IGraphicEqualiser>
{
public:
    using GangController::GangController;

    // The count goes up first, then the held gang is left, and only then does the base class do
    // the real join. A caller that joins again with the gang it already holds therefore empties
    // that gang for a moment, which is the situation the recall tests must not run into.
    bool join(std::weak_ptr<KestruneCore::Gang<KestruneCore::IGraphicEqualiser>> gang) override
    {
        // Counted before the base class decides, so a join it refuses is counted too.
        ++joins;
        leave();
        return GangController::join(gang);
    }

    // The number of calls to join over the controller's life. The test makes one itself, so a
    // value of 2 would mean that a recall had joined again.
    int joins = 0;
};

// Only the overload for graphic equalisers hands out the leaving controller; channels get the
// ordinary one, because the interface asks for both.
class LeaveFirstControllerFactory : public KestruneCore::IGangControllerFactory
{
public:
    std::unique_ptr<KestruneCore::IGangController<KestruneCore::IGraphicEqualiser>> createControllerFor(
        KestruneCore::IGraphicEqualiser* equaliser) override
    {
        return std::make_unique<LeaveFirstGangController>(equaliser);
    }
    std::unique_ptr<KestruneCore::IGangController<KestruneCore::IGangableChannel>> createControllerFor(
        KestruneCore::IGangableChannel* channel) override
    {
        return std::make_unique<KestruneCore::GangController<KestruneCore::IGangableChannel>>(channel);
    }
};

// Real graphic equalisers with real gang controllers and the real gang manager.
class GraphicEqualiserLoaderTest : public GangFixture
{
protected:
    // The id of the recalled snapshot. The tests look up two records per object, one under this id
    // and one under 0, and expect a bound object to write to both.
    static constexpr unsigned long long Snapshot = 4;

    using EqualiserRepository =
        FakeRepository<KestruneCore::IGraphicEqualiser, KestruneCore::IGraphicEqualiserData, FakeGraphicEqualiserRecord>;
    using BandRepository = FakeRepository<Kestrune::Core::IGraphicEqualiserBand, KestruneCore::IGraphicEqualiserBandData,
                                          FakeGraphicEqualiserBandRecord>;

    // As the scope manager of the console answers.
    GraphicEqualiserLoaderTest() { loaderScopes->answers["graphicEqualiserGang"] = false; }

    // The same context serves for the first load, which binds the object, and for the later
    // recalls. The loader tells the two apart by what it has already bound.
    static Kestrune::Core::SnapshotLoadContext recall(unsigned long long id = Snapshot)
    {
        return Kestrune::Core::SnapshotLoadContext{id, false, true};
    }

    // Apart from the scopes member that the tests hand to the equaliser factories, so an answer
    // changed here steers the loaders alone.
    std::shared_ptr<RecordingScopeManager> loaderScopes = std::make_shared<RecordingScopeManager>();
    // Stays null, and both loaders receive it that way.
    std::shared_ptr<Kestrune::Core::ICrossfadeManager> crossfades;
    std::shared_ptr<EqualiserRepository> equaliserRecords = std::make_shared<EqualiserRepository>();
    std::shared_ptr<BandRepository> bandRecords = std::make_shared<BandRepository>();
    // Built from the repository, scopes and crossfades above it. Members are initialised in the
    // order they are declared, so this one has to stay below them.
    std::shared_ptr<Kestrune::Core::GraphicEqualiserBandDataLoader> bandLoader =
        std::make_shared<Kestrune::Core::GraphicEqualiserBandDataLoader>(bandRecords, loaderScopes, crossfades);
    // The fixture owns the manager; the loader only shares a pointer to it.
    std::shared_ptr<KestruneCore::IGangManager> gangManager{std::shared_ptr<void>(), &manager};
    // Holds the band loader as well, so one load of an equaliser also loads its bands. It must
    // stay below everything it is given.
    Kestrune::Core::GraphicEqualiserDataLoader loader{equaliserRecords, bandLoader, gangManager, loaderScopes,
                                                      crossfades};

    // Made by the base fixture, which is complete before these initialisers run.
    KestruneCore::IGraphicEqualiser* first = graphicEqualiser(1);
    KestruneCore::IGraphicEqualiser* second = graphicEqualiser(2);
};

// The first load only binds the equaliser and makes its snapshot record. The test then changes
// that record and recalls it, first with the equaliser in scope and then with it kept safe.
TEST_F(GraphicEqualiserLoaderTest, ARecallNeverTakesTheGangAndRestoresTheTrimBeforeTheSwitch)
{
    loader.loadDataTo(first, recall());
    auto record = equaliserRecords->record(first, Snapshot);
    // The live id is 0 and the fixture refuses the gang scope, so the recall must drop the 77 and
    // write the live 0 over it.
    record->gangIdValue().store(77);
    // Above the upper limit of 18, so the clamped value can be told from the stored one.
    record->outputTrimValue().store(30.0f);
    // The opposite of the live switch, or the recall would have nothing to change and
    // enabledChanged would not be emitted.
    record->enabledValue().store(!first->enabled());

    // Attached after the binding load, so it hears only the recall below.
    SignalLog emitted(first);
    loader.loadDataTo(first, recall());

    // Comparing the whole list checks the order and also that no gangIdChanged came between.
    EXPECT_EQ(emitted.names.filter("Changed"), (QStringList{"outputTrimChanged", "enabledChanged"}));
    EXPECT_EQ(first->gangId(), 0u);
    EXPECT_EQ(record->gangId(), 0u);
    // Clamped by the equaliser; the clamped trim reaches both records.
    EXPECT_EQ(first->outputTrim(), 18.0f);
    EXPECT_EQ(record->outputTrim(), 18.0f);
    // The test never stored anything in record 0, so the 18 can only have come from the live
    // equaliser.
    EXPECT_EQ(equaliserRecords->record(first, 0)->outputTrim(), 18.0f);
    EXPECT_EQ(first->enabled(), record->enabled());

    // A safe equaliser keeps its values, and the recalled record takes them.
    record->outputTrimValue().store(-6.0f);
    // With the whole equaliser refused, the live 18 wins over the stored -6 and replaces it in the
    // record.
    loaderScopes->answers["graphicEqualiser"] = false;
    loader.loadDataTo(first, recall());
    EXPECT_EQ(first->outputTrim(), 18.0f);
    EXPECT_EQ(record->outputTrim(), 18.0f);
}

TEST_F(GraphicEqualiserLoaderTest, AGangThatTheEqualiserAloneBelongsToSurvivesEveryRecall)
{
    // A controller that leaves its gang before every join, the same gang included: a re-join
    // would empty the gang, and the manager would delete it with its record.
    auto strictFactory = std::make_shared<LeaveFirstControllerFactory>();
    // Takes the leaving controllers in through strictFactory; equalisers made by the fixture would
    // not count their joins.
    KestruneCore::GraphicEqualiserFactory strict{meters, localSockets, strictFactory, scopes};
    KestruneCore::GraphicsEqualiserOscAddressBuilder builder(Common::OscAddress(QStringLiteral("graphiceq")), 6, nullptr);
    KestruneCore::IGraphicEqualiser* alone = strict.createGraphicEqualiser(&state, &builder, owner);
    // The cast gives access to the join counter. The assertion after it stops the test before a
    // null controller could be used.
    auto* controller = dynamic_cast<LeaveFirstGangController*>(alone->gangController());
    ASSERT_TRUE(controller);
    // Bound at the session load, then ganged alone.
    loader.loadDataTo(alone, recall());
    // The lock keeps the gang object alive to the end of the test, even if the manager dropped it.
    // That is why the manager is asked for it by id below instead of only checking the pointer.
    auto gang = manager.createGangForGraphicEqualiser(QStringLiteral("#ade96d")).lock();
    // The one join that the counter may show at the end.
    ASSERT_TRUE(controller->join(gang));
    // Attached after the join, whose own change of id must not be counted.
    QSignalSpy gangIds(alone, &KestruneCore::IGraphicEqualiser::gangIdChanged);

    // Two recalls in a row, so that whatever the first leaves behind is met by the second.
    loader.loadDataTo(alone, recall());
    loader.loadDataTo(alone, recall());

    EXPECT_EQ(controller->joins, 1);
    EXPECT_EQ(manager.getGraphicEqualiserGangWithId(gang->id).lock(), gang);
    EXPECT_EQ(controller->gang().lock(), gang);
    EXPECT_EQ(alone->gangId(), gang->id);
    EXPECT_TRUE(repository->deleted.isEmpty());
    EXPECT_EQ(gangIds.count(), 0);
    // The test never writes the id into a record itself; the join changed the live id, and the
    // binding carried it into both.
    EXPECT_EQ(equaliserRecords->record(alone, 0)->gangId(), gang->id);
    EXPECT_EQ(equaliserRecords->record(alone, Snapshot)->gangId(), gang->id);
}

// On the first bind the gang id in record 0 is taken over, although the fixture refuses the gang
// scope for recalls. One equaliser gets the id of a real gang, the other an id that no gang has.
TEST_F(GraphicEqualiserLoaderTest, TheFirstBindJoinsTheStoredGangAndAnUnknownIdJoinsNothing)
{
    auto gang = equaliserGang({second});
    // Has to be stored before the load, because the load is what binds the equaliser to this
    // record.
    equaliserRecords->add(first, 0)->gangIdValue().store(gang->id);
    KestruneCore::IGraphicEqualiser* third = graphicEqualiser(3);
    equaliserRecords->add(third, 0)->gangIdValue().store(999);

    loader.loadDataTo(first, recall());
    loader.loadDataTo(third, recall());

    EXPECT_EQ(first->gangController()->gang().lock(), gang);
    // Members stand in the order they joined: second when the gang was made, first through the
    // load.
    EXPECT_EQ(gang->membersSnapshot(), (std::vector<KestruneCore::IGraphicEqualiser*>{second, first}));
    EXPECT_EQ(first->gangId(), gang->id);
    // The unknown id stays on the equaliser even though no gang was found for it.
    EXPECT_EQ(third->gangId(), 999u);
    EXPECT_TRUE(third->gangController()->gang().expired());
}

TEST_F(GraphicEqualiserLoaderTest, AnEqualiserWithoutGangControllerStillLoadsItsBands)
{
    // The null controller factory is what leaves the equaliser without a gang controller.
    KestruneCore::GraphicEqualiserFactory withoutGangs{meters, localSockets, nullptr, scopes};
    KestruneCore::GraphicsEqualiserOscAddressBuilder builder(Common::OscAddress(QStringLiteral("graphiceq")), 5, nullptr);
    KestruneCore::IGraphicEqualiser* loose = withoutGangs.createGraphicEqualiser(&state, &builder, owner);
    ASSERT_EQ(loose->gangController(), nullptr);
    auto gang = equaliserGang({second});
    equaliserRecords->add(loose, 0)->gangIdValue().store(gang->id);

    loader.loadDataTo(loose, recall());

    // The id is loaded like any other value; only the join is left out, so the gang still has its
    // single member.
    EXPECT_EQ(loose->gangId(), gang->id);
    EXPECT_EQ(gang->membersSnapshot().size(), 1u);
    // A snapshot record for a band exists only if the load went on to the bands after the missing
    // controller.
    EXPECT_TRUE(bandRecords->record(loose->bands().front(), Snapshot));
}

TEST_F(GraphicEqualiserLoaderTest, BandsHoldingTheirLoadsBackStayUnboundAndTheOthersAreRecalled)
{
    const auto& bands = first->bands();
    // The test uses the bands at index 2 and 3, so it needs at least four.
    ASSERT_GT(bands.size(), 3u);
    Kestrune::Core::IGraphicEqualiserBand* held = bands.at(2);
    // Set before the very first load, so this band is never bound at all.
    held->setStopDataLoad(true);
    loader.loadDataTo(first, recall());
    EXPECT_FALSE(bandRecords->record(held, 0));
    EXPECT_FALSE(bandRecords->record(held, Snapshot));

    auto record = bandRecords->record(bands.at(3), Snapshot);
    ASSERT_TRUE(record);
    record->gainValue().store(20.0f);
    // The load made no record for the held band, so one is added by hand. Its 5 must neither reach
    // the band nor be overwritten.
    bandRecords->add(held, Snapshot)->gainValue().store(5.0f);
    const float heldGain = held->gain();
    loader.loadDataTo(first, recall());

    // Clamped by the band, written back into both records.
    EXPECT_EQ(bands.at(3)->gain(), 12.0f);
    EXPECT_EQ(record->gain(), 12.0f);
    EXPECT_EQ(bandRecords->record(bands.at(3), 0)->gain(), 12.0f);
    EXPECT_EQ(held->gain(), heldGain);
    // Not bound, so its edits reach no record.
    held->setGain(-4.0f);
    EXPECT_FALSE(bandRecords->record(held, 0));
    EXPECT_EQ(bandRecords->record(held, Snapshot)->gain(), 5.0f);

    // A safe equaliser's bands keep their gains; their records take them.
    record->gainValue().store(-9.0f);
    // The bands answer to a scope of their own. With it refused, the live 12 stays and replaces
    // the stored -9.
    loaderScopes->answers["graphicEqualiserBand"] = false;
    loader.loadDataTo(first, recall());
    EXPECT_EQ(bands.at(3)->gain(), 12.0f);
    EXPECT_EQ(record->gain(), 12.0f);
}

} // namespace
