// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "tests/core/loading/LoaderTestLoader.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <QThread>

#include <functional>
#include <new>
#include <thread>
#include <type_traits>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::DataLoadScope;
using Kestrune::Core::SnapshotLoadContext;

namespace {

// Two snapshot ids that are neither equal nor 0. Id 0 means the session record throughout these
// tests.
constexpr unsigned long long Snapshot = 4;
constexpr unsigned long long OtherSnapshot = 6;

// Counts every notification of the level Property, equal values included.
class CountingObserver final : public Kestrune::Common::IValueChangeObserver<float>
{
public:
    // The counter belongs to the test and must outlive the Property that owns this observer.
    explicit CountingObserver(int* count)
        : m_count(count)
    {
    }
    void valueChanged(const float&, ValueChangeReason) override { ++*m_count; }
    void valueChanged(const float&, const float&, ValueChangeReason) override { ++*m_count; }

private:
    int* m_count;
};

// Drives the generic loader with a small entity, in-memory records and a scope object the tests
// can change. The repository logs lookups and creations in calls, records log their writes in the
// journal as id and value name, and the loader keeps a list of its loads, so tests can check order
// as well as results.
class DataLoaderTest : public ::testing::Test
{
protected:
    DataLoaderTest()
    {
        // Hands the repository the journal, through which live writes become visible as entries
        // such as 0:level for the session and 4:level for snapshot 4.
        repository->journal = &journal;
        // The mappings get the address of scopes, not its present answers, so a test can change or
        // replace them after the loader has been made.
        auto parts = LoaderTestLoader::createEntityDataMappings(scopeManager, &scopes);
        auto counting = std::make_unique<CountingMappingFactory>(std::move(parts.mappingFactory));
        // The raw pointer is taken before ownership moves into the loader. It is valid while the
        // loader lives and counts how often a mapping was made.
        factory = counting.get();
        parts.mappingFactory = std::move(counting);
        loader = std::make_unique<LoaderTestLoader>(repository, std::move(parts));
    }

    // The keep flag leaves unsaved snapshot values in place. The defaults flag resets the object
    // before a missing snapshot record is made.
    static SnapshotLoadContext context(unsigned long long id, bool keep = false, bool defaults = false)
    {
        return SnapshotLoadContext{id, keep, defaults};
    }

    // The session record is the one with id 0. The pointer is empty until the entity has been
    // bound or a test has added the record.
    std::shared_ptr<FakeLoaderTestRecord> session(LoaderTestEntity& entity) { return repository->record(&entity, 0); }

    QStringList journal;
    LoaderTestScopes scopes;
    std::shared_ptr<RecordingScopeManager> scopeManager = std::make_shared<RecordingScopeManager>();
    std::shared_ptr<LoaderTestRepository> repository = std::make_shared<LoaderTestRepository>();
    CountingMappingFactory* factory = nullptr;
    std::unique_ptr<LoaderTestLoader> loader;
};

TEST_F(DataLoaderTest, NotStoredObjectIsNeverBoundLoadedOrEdited)
{
    LoaderTestEntity entity(DataLoadScope::NotStored);
    // The refusal comes before any work: no mapping is made, no load is noted and the repository
    // is not asked.
    loader->loadDataTo(&entity, context(Snapshot));
    EXPECT_EQ(factory->calls, 0);
    EXPECT_TRUE(loader->loads.empty());
    EXPECT_TRUE(repository->calls.isEmpty());

    // Bound once while stored, then no longer stored: the multi-edit leaves it alone.
    entity.scope = DataLoadScope::Recalled;
    loader->loadDataTo(&entity, context(Snapshot));
    entity.scope = DataLoadScope::NotStored;
    // The load while the entity was stored has made its own calls. Only those of the multi-edit
    // may be counted below.
    repository->calls.clear();
    loader->startMultiEdit();
    loader->includeForMultiEdit(OtherSnapshot);
    loader->removeFromMultiEdit(OtherSnapshot);
    // Ending without saving would normally bring session values back, so this also covers the copy
    // at the end of an abandoned edit.
    loader->endMultiEdit(Snapshot, false);
    EXPECT_TRUE(repository->calls.isEmpty());
}

TEST_F(DataLoaderTest, SessionOnlyObjectBindsToItsSessionRecordAlone)
{
    LoaderTestEntity entity(DataLoadScope::SessionOnly);
    repository->add(&entity, 0)->store(3.0f, QStringLiteral("Kick"), 2);

    // Two different snapshot ids, to show that the id plays no part for a session-only object. The
    // session record is fetched once and used again by the second load.
    loader->loadDataTo(&entity, context(Snapshot));
    loader->loadDataTo(&entity, context(OtherSnapshot));
    EXPECT_EQ(repository->calls, (QStringList{"session"}));
    ASSERT_EQ(loader->loads.size(), 2u);
    EXPECT_TRUE(loader->loads[0].firstBind);
    EXPECT_FALSE(loader->loads[1].firstBind);
    EXPECT_EQ(entity.levelProperty.value(), 3.0f);
    EXPECT_EQ(entity.name(), "Kick");
    EXPECT_EQ(entity.mode(), 2);
    // Scope predicates decide what a snapshot recall may change. A load from the session record
    // alone asks none.
    EXPECT_TRUE(scopes.asked.isEmpty());

    // Live edits follow into the session record.
    entity.levelProperty.setValue(4.0f, false, ValueChangeReason::Direct);
    entity.setName(QStringLiteral("Snare"));
    EXPECT_EQ(journal, (QStringList{"0:level", "0:name"}));

    // A closed session drops the records: the next load is a first bind again.
    repository->dropAll();
    loader->loadDataTo(&entity, context(Snapshot));
    ASSERT_EQ(loader->loads.size(), 3u);
    EXPECT_TRUE(loader->loads[2].firstBind);
    // The mapping made at the start is kept and only its records are fetched anew. A second
    // mapping would write each edit twice.
    EXPECT_EQ(factory->calls, 1);
}

TEST_F(DataLoaderTest, FirstBindRecallsTheSnapshotThenForcesTheSessionValues)
{
    LoaderTestEntity entity(DataLoadScope::Recalled);
    int notified = 0;
    // The two records differ in each value, so the final state shows that the session's copy comes
    // after the recall.
    repository->add(&entity, Snapshot)->store(1.0f, QStringLiteral("Snap"), 3);
    repository->add(&entity, 0)->store(2.0f, QStringLiteral("Session"), 4);
    // Bound only now, so this observer comes before the store mapping and sees every set.
    entity.levelProperty.addObserver(std::make_unique<CountingObserver>(&notified));

    loader->loadDataTo(&entity, context(Snapshot));

    EXPECT_EQ(entity.levelProperty.value(), 2.0f);
    EXPECT_EQ(entity.name(), "Session");
    EXPECT_EQ(entity.mode(), 4);
    // Recall (1.0) and forced copy (2.0).
    EXPECT_EQ(notified, 2);
    // Before the first bind unsaved values are kept; the loader predicate is asked once,
    // the forced copy asks nothing.
    EXPECT_EQ(repository->calls, (QStringList{"find(4, 1)", "session"}));
    EXPECT_EQ(scopes.asked, (QStringList{"loader(4)", "level(4)", "mode(4)"}));
    // The Property rows of the forced copy write nothing; the function rows, set through
    // the object, reach the snapshot record, the only target at that moment.
    EXPECT_TRUE(session(entity)->writes.isEmpty());
    EXPECT_EQ(repository->record(&entity, Snapshot)->name(), "Session");
    EXPECT_EQ(repository->record(&entity, Snapshot)->mode(), 4);
    // The name and mode of the snapshot record follow the session, but the level stays at the
    // recalled 1.0, because the forced Property row did not write it.
    EXPECT_EQ(repository->record(&entity, Snapshot)->level(), 1.0f);
    EXPECT_TRUE(loader->loads.at(0).firstBind);

    // Forcing an equal value still tells every observer.
    repository->dropAll();
    repository->add(&entity, 0)->store(2.0f, QStringLiteral("Session"), 4);
    repository->add(&entity, Snapshot)->store(2.0f, QStringLiteral("Session"), 4);
    notified = 0;
    loader->loadDataTo(&entity, context(Snapshot));
    // The entity holds 2.0 already. Recalling the equal value tells nobody and the forced copy
    // tells once, which makes one and not two.
    EXPECT_EQ(notified, 1);
}

// Sets the order when a snapshot has no record yet: first the object goes to its defaults, if
// asked, then the record is made, then it is filled from the object if the object is recalled.
TEST_F(DataLoaderTest, MissingSnapshotRecordIsMadeAfterTheDefaultsWhenAsked)
{
    struct Case
    {
        DataLoadScope scope;
        bool defaults;
        float expectedRecordLevel;
        QString expectedRecordName;
    };
    // Without the reset the record takes the live 5.0. In the last row the object is still reset,
    // but its record is not filled and keeps the 99.0 and New it was made with.
    const Case cases[] = {
        {DataLoadScope::Recalled, true, LoaderTestEntity::DefaultLevel, QStringLiteral("Default")},
        {DataLoadScope::Recalled, false, 5.0f, QStringLiteral("Live")},
        {DataLoadScope::SnapshotNotRecalled, true, 99.0f, QStringLiteral("New")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.scope) << " defaults " << c.defaults);
        repository->dropAll();
        QStringList log;
        LoaderTestEntity entity(c.scope, &log);
        repository->add(&entity, 0);
        // Gets the first bind done, since that one keeps unsaved values and forces the session
        // copy. The load under test then looks the record up with 0 as the second argument of
        // find.
        loader->loadDataTo(&entity, context(0));
        entity.levelProperty.setValue(5.0f, false, ValueChangeReason::Direct);
        entity.setName(QStringLiteral("Live"));
        repository->calls.clear();
        repository->journal = nullptr;

        loader->loadDataTo(&entity, context(Snapshot, false, c.defaults));

        const auto record = repository->record(&entity, Snapshot);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->level(), c.expectedRecordLevel);
        EXPECT_EQ(record->name(), c.expectedRecordName);
        // The reset runs once when asked for and not at all otherwise, in the last row too, where
        // the record takes nothing from it.
        EXPECT_EQ(log, c.defaults ? QStringList{"setDefaults"} : QStringList{});
        EXPECT_EQ(repository->calls, (QStringList{"find(4, 0)", "create(4)"}));
        if (c.defaults) {
            EXPECT_EQ(entity.levelProperty.value(), LoaderTestEntity::DefaultLevel);
        }
    }
}

TEST_F(DataLoaderTest, UnsavedSnapshotValuesAreRevertedUnlessKept)
{
    LoaderTestEntity entity(DataLoadScope::Recalled);
    repository->add(&entity, 0);
    auto snapshot = repository->add(&entity, Snapshot);
    snapshot->store(1.0f, QStringLiteral("Saved"), 0);
    loader->loadDataTo(&entity, context(Snapshot));

    // store() sets the saved value and setLevel() an unsaved one on top, so the record now holds
    // 8.0 with 1.0 as its saved twin.
    snapshot->setLevel(8.0f);
    loader->loadDataTo(&entity, context(Snapshot, true));
    EXPECT_EQ(entity.levelProperty.value(), 8.0f);

    loader->loadDataTo(&entity, context(Snapshot));
    EXPECT_EQ(entity.levelProperty.value(), 1.0f);
    // The record itself has gone back, not just the entity: the unsaved 8.0 is lost once a load
    // does not ask to keep it.
    EXPECT_EQ(snapshot->level(), 1.0f);
    // The first two calls belong to the first bind. The second argument of find is the keep flag,
    // 1 for the keeping load and 0 for the reverting one.
    EXPECT_EQ(repository->calls.mid(2), (QStringList{"find(4, 1)", "find(4, 0)"}));
}

TEST_F(DataLoaderTest, StoreWritesFollowTheReasonAndTheLoadScope)
{
    LoaderTestEntity entity(DataLoadScope::Recalled);
    repository->add(&entity, 0);
    repository->add(&entity, Snapshot);
    loader->loadDataTo(&entity, context(Snapshot));
    journal.clear();

    // A value set by a loader reaches the session record only.
    entity.levelProperty.setValue(1.0f, false, ValueChangeReason::DataLoad);
    EXPECT_EQ(journal, (QStringList{"0:level"}));

    // Other reasons: the session record, then each snapshot target in the order added.
    loader->includeForMultiEdit(OtherSnapshot);
    // Snapshot 4 has been a target since the load. Including it again must not add it twice, or
    // the journal would show two writes to it for one edit.
    loader->includeForMultiEdit(Snapshot);
    journal.clear();
    entity.levelProperty.setValue(2.0f, false, ValueChangeReason::Gang);
    entity.setName(QStringLiteral("Vox"));
    // The order is fixed: session first, then the snapshot of the load, then the one included
    // later. Property values and values set through the object follow the same rule.
    EXPECT_EQ(journal, (QStringList{"0:level", "4:level", "6:level", "0:name", "4:name", "6:name"}));

    // The scope is read at each change.
    entity.scope = DataLoadScope::SnapshotNotRecalled;
    journal.clear();
    entity.levelProperty.setValue(3.0f, false, ValueChangeReason::Direct);
    entity.setMode(9);
    // The snapshots are still targets, but the changed scope now keeps the writes away from them.
    // No new load is needed for that.
    EXPECT_EQ(journal, (QStringList{"0:level", "0:mode"}));
}

// The members of a multi-edit that were not targets (their records were not in memory) take
// the edit at its end, in the file: the last value of each edited value of a recalled object,
// and nothing else of the record; edits after the end are not part of it.
TEST_F(DataLoaderTest, AMultiEditKeepsTheLastEditOfEachValueAndWritesItIntoStoredSnapshots)
{
    // This record exists in the repository but is not included in the edit, so live edits pass it
    // by, as they would a snapshot that is not in memory.
    constexpr unsigned long long NotHeld = 8;
    LoaderTestEntity recalled(DataLoadScope::Recalled);
    LoaderTestEntity notRecalled(DataLoadScope::SnapshotNotRecalled);
    for (LoaderTestEntity* entity : {&recalled, &notRecalled}) {
        repository->add(entity, 0);
        repository->add(entity, Snapshot);
        repository->add(entity, NotHeld)->store(5.0f, QStringLiteral("Keys"), 2);
        loader->loadDataTo(entity, context(Snapshot));
    }
    loader->startMultiEdit();
    repository->calls.clear();
    // The arguments are the snapshots to write, the mark after which edits count (0 takes all that
    // were kept) and whether the snapshots are being saved.
    loader->writeMultiEditIntoStored({NotHeld}, 0, true);
    EXPECT_TRUE(repository->calls.filter(QStringLiteral("write into")).isEmpty()) << "nothing edited yet";

    recalled.levelProperty.setValue(2.0f, false, ValueChangeReason::Direct);
    // A second edit of the same value. Only this last one, 3.0, may be written at the end,
    // whatever reason each edit had.
    recalled.levelProperty.setValue(3.0f, false, ValueChangeReason::Gang);
    recalled.setName(QStringLiteral("Vox"));
    notRecalled.setName(QStringLiteral("Bass"));
    EXPECT_EQ(repository->record(&recalled, NotHeld)->level(), 5.0f) << "not a target while the edit ran";

    journal.clear();
    repository->calls.clear();
    loader->writeMultiEditIntoStored({NotHeld}, 0, true);
    // One entry for each edited value and none for the mode. Only what was edited goes into the
    // record, so its other stored values survive.
    EXPECT_EQ(journal, (QStringList{"8:level", "8:name"}));
    loader->endMultiEdit(Snapshot, true);
    // Comes after the end, so it is no part of the edit and the record's mode stays at 2.
    recalled.setMode(7);

    EXPECT_EQ(repository->calls.filter(QStringLiteral("write into")), QStringList{"write into 8 saved"})
        << "one write of the recalled object";
    const auto record = repository->record(&recalled, NotHeld);
    EXPECT_EQ(record->level(), 3.0f);
    EXPECT_EQ(record->name(), QStringLiteral("Vox"));
    EXPECT_EQ(record->mode(), 2);
    // The edit of this entity was kept out because its scope is not recalled. Its stored name is
    // untouched.
    EXPECT_EQ(repository->record(&notRecalled, NotHeld)->name(), QStringLiteral("Keys"));

    // A second edit keeps nothing of the first.
    loader->startMultiEdit();
    // Starting an edit forgets the values kept by the one before. If they stayed, the call below
    // would write Vox and 3.0 again.
    repository->calls.clear();
    loader->writeMultiEditIntoStored({NotHeld}, 0, false);
    EXPECT_TRUE(repository->calls.filter(QStringLiteral("write into")).isEmpty());
    loader->endMultiEdit(Snapshot, false);
}

// A member added while its records were still being read becomes a target once they are:
// it takes the values edited since it was added (the mark), not those edited only before,
// and the live edits from then on.
TEST_F(DataLoaderTest, AMemberReadAfterItWasAddedTakesTheEditsMadeSinceItWasAddedAndNoneBefore)
{
    constexpr unsigned long long Late = 8;
    LoaderTestEntity entity(DataLoadScope::Recalled);
    repository->add(&entity, 0);
    repository->add(&entity, Snapshot);
    repository->add(&entity, Late)->store(5.0f, QStringLiteral("Keys"), 2);
    loader->loadDataTo(&entity, context(Snapshot));
    loader->startMultiEdit();

    entity.setName(QStringLiteral("Vox"));
    entity.setMode(4);
    // The mark is a point in the running order of kept edits. Name and mode lie before it, level
    // and the second mode edit after it.
    const unsigned long long mark = Kestrune::Core::keptWriteMark();
    repository->calls.clear();
    loader->writeMultiEditIntoStored({Late}, mark, false);
    // The edits made so far are still kept, but all lie before the mark, so there is nothing to
    // write for this member.
    EXPECT_TRUE(repository->calls.filter(QStringLiteral("write into")).isEmpty()) << "nothing edited since the mark";
    entity.levelProperty.setValue(3.0f, false, ValueChangeReason::Direct);
    entity.setMode(6);

    journal.clear();
    // Brings the record up to date first and makes it a live target second, so no edit falls
    // between the two.
    loader->includeLateForMultiEdit(Late, mark);
    const auto record = repository->record(&entity, Late);
    EXPECT_EQ(record->level(), 3.0f);
    EXPECT_EQ(record->mode(), 6) << "edited before and again since";
    EXPECT_EQ(record->name(), QStringLiteral("Keys")) << "edited only before it was added";
    // Mode comes first because it was first edited before level was. Its later edit replaced the
    // kept value without moving it to the end of the order.
    EXPECT_EQ(journal, (QStringList{"8:mode", "8:level"})) << "in the order they were first kept";

    entity.setName(QStringLiteral("Bass"));
    EXPECT_EQ(record->name(), QStringLiteral("Bass")) << "a target of the live edits";
    loader->endMultiEdit(Snapshot, true);
}

TEST_F(DataLoaderTest, ChangeBeforeTheFirstBindWritesNothing)
{
    LoaderTestEntity entity(DataLoadScope::SessionOnly);
    // With creation refused the session record cannot be made, so the load leaves the entity
    // without a target and the edit below has nowhere to go.
    repository->refuseCreation = true;
    loader->loadDataTo(&entity, context(Snapshot));
    entity.levelProperty.setValue(4.0f, false, ValueChangeReason::Direct);
    EXPECT_TRUE(journal.isEmpty());

    // Without a session record the next load is a first bind again.
    repository->refuseCreation = false;
    loader->loadDataTo(&entity, context(Snapshot));
    ASSERT_EQ(loader->loads.size(), 2u);
    EXPECT_TRUE(loader->loads[0].firstBind);
    EXPECT_TRUE(loader->loads[1].firstBind);
    // The edit is not lost. The new session record is filled from the entity, which still holds
    // 4.0.
    EXPECT_EQ(session(entity)->level(), 4.0f);
}

TEST_F(DataLoaderTest, RecallAsksTheLoaderPredicateOnceAndWritesRefusedValuesBack)
{
    LoaderTestEntity entity(DataLoadScope::Recalled);
    repository->add(&entity, 0)->store(1.0f, QStringLiteral("Live"), 1);
    auto snapshot = repository->add(&entity, Snapshot);
    // The first bind is done with another snapshot. Had it been done with this one, the session
    // values would have been forced over the recalled ones and hidden what the predicates do.
    loader->loadDataTo(&entity, context(OtherSnapshot));
    snapshot->store(7.0f, QStringLiteral("Stored"), 5);

    // The first three fields are the answers of the predicates. The fields ending in an underscore
    // are the values expected afterwards in both entity and record.
    struct Case
    {
        bool loader, level, mode;
        float level_;
        const char* name;
        int mode_;
    };
    // The loader predicate governs the name, which has no predicate of its own, while level and
    // mode each follow theirs. In the second row the loader refuses, so the name stays Live
    // although level and mode are taken.
    const Case cases[] = {
        {true, true, true, 7.0f, "Stored", 5},
        {false, true, true, 7.0f, "Live", 5},
        {true, false, false, 1.0f, "Stored", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loader << c.level << c.mode);
        entity.levelProperty.setValue(1.0f, false, ValueChangeReason::Direct);
        entity.setName(QStringLiteral("Live"));
        entity.setMode(1);
        // Must follow the three edits above. After the first round this snapshot is a live target,
        // and the edits would overwrite what is stored here.
        snapshot->store(7.0f, QStringLiteral("Stored"), 5);
        // Replaces the answers and empties the list of questions in one go. The mapping sees the
        // new ones because it holds the address of this object.
        scopes = LoaderTestScopes{c.loader, c.level, c.mode, {}};

        loader->loadDataTo(&entity, context(Snapshot));

        // Each question is asked once per recall, and always, even when the loader has already
        // refused.
        EXPECT_EQ(scopes.asked, (QStringList{"loader(4)", "level(4)", "mode(4)"}));
        EXPECT_EQ(entity.levelProperty.value(), c.level_);
        EXPECT_EQ(entity.name(), c.name);
        EXPECT_EQ(entity.mode(), c.mode_);
        // Afterwards record and object agree in every value.
        EXPECT_EQ(snapshot->level(), c.level_);
        EXPECT_EQ(snapshot->name(), c.name);
        EXPECT_EQ(snapshot->mode(), c.mode_);
    }
}

TEST_F(DataLoaderTest, NewSnapshotRecordIsFilledOnlyForRecalledObjects)
{
    for (auto scope : {DataLoadScope::Recalled, DataLoadScope::SnapshotNotRecalled}) {
        SCOPED_TRACE(int(scope));
        repository->dropAll();
        LoaderTestEntity entity(scope);
        entity.levelProperty.setValue(3.0f, false, ValueChangeReason::Direct);
        entity.setName(QStringLiteral("Live"));
        loader->loadDataTo(&entity, context(Snapshot));
        const auto record = repository->record(&entity, Snapshot);
        // For a recalled entity the new record takes the live 3.0. Otherwise it keeps the 99.0 it
        // was made with.
        EXPECT_EQ(record->level(), scope == DataLoadScope::Recalled ? 3.0f : 99.0f);
        // The session record is always filled from the object.
        EXPECT_EQ(session(entity)->name(), "Live");
        // A Property whose loading is disabled keeps its value on a recall, and the
        // record keeps the stored one.
        record->store(6.0f, QStringLiteral("Live"), 0);
        entity.levelProperty.setLoadEnabled(false);
        loader->loadDataTo(&entity, context(Snapshot));
        EXPECT_EQ(entity.levelProperty.value(), 3.0f);
        // This differs from a refusal by a predicate, which writes the live value back. Here
        // entity and record stay apart, at 3.0 and 6.0.
        EXPECT_EQ(record->level(), 6.0f);
    }
}

TEST_F(DataLoaderTest, LoadStartLeavesOnlyTheSessionRecordAsTarget)
{
    LoaderTestEntity entity(DataLoadScope::Recalled);
    loader->loadDataTo(&entity, context(Snapshot));
    // Makes two snapshot targets, so the check shows that the start of a load drops them all and
    // not just the one that was recalled.
    loader->includeForMultiEdit(OtherSnapshot);
    loader->onSnapshotLoadStarted();
    journal.clear();
    entity.levelProperty.setValue(2.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(journal, (QStringList{"0:level"}));

    loader->loadDataTo(&entity, context(Snapshot));
    // Has the same effect as the start of a load, asked for directly. The load above had made the
    // snapshot a target again.
    loader->clearSnapshotTargets();
    journal.clear();
    entity.setName(QStringLiteral("After"));
    EXPECT_EQ(journal, (QStringList{"0:name"}));
}

// Follows one multi-edit from start to end, first given up and then a second one saved, and checks
// after each step which records an edit reaches.
TEST_F(DataLoaderTest, MultiEditAddsSnapshotRecordsAndEndsOnTheCurrentOne)
{
    QStringList log;
    LoaderTestEntity entity(DataLoadScope::Recalled, &log);
    repository->add(&entity, 0)->store(1.0f, QStringLiteral("Session"), 1);
    auto current = repository->add(&entity, Snapshot);
    current->store(1.0f, QStringLiteral("Session"), 1);
    loader->loadDataTo(&entity, context(Snapshot));
    auto other = repository->add(&entity, OtherSnapshot);
    other->store(0.0f, QStringLiteral("Other"), 0);
    // An unsaved 8.0 over a saved 0.0. Including the record must bring the saved value back, so
    // that the edit starts from what is stored.
    other->setLevel(8.0f);
    repository->calls.clear();

    loader->startMultiEdit();
    loader->includeForMultiEdit(OtherSnapshot);
    // No record exists for this id, which covers the branch that makes one.
    loader->includeForMultiEdit(12);
    // Unsaved values of an included record go back to their saved twins; a missing
    // record is made.
    EXPECT_EQ(other->level(), 0.0f);
    EXPECT_EQ(repository->calls, (QStringList{"find(6, 0)", "find(12, 0)", "create(12)"}));
    ASSERT_TRUE(repository->record(&entity, 12));

    // Taking a snapshot out stops its live writes at once, as the journal below shows by its
    // missing entry for 12.
    loader->removeFromMultiEdit(12);
    journal.clear();
    entity.levelProperty.setValue(5.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(journal, (QStringList{"0:level", "4:level", "6:level"}));

    // Given up: one target left, and the session values come back under the predicates.
    scopes.mode = false;
    // The edit has already reached the session record, so the entity keeps 3 whether or not the
    // mode is copied back at the end.
    entity.setMode(3);
    loader->endMultiEdit(Snapshot, false);
    EXPECT_EQ(entity.levelProperty.value(), 5.0f); // the session record followed the edit
    EXPECT_EQ(entity.mode(), 3);
    EXPECT_EQ(repository->calls.mid(4), (QStringList{"find(4, 1)"}));
    journal.clear();
    entity.setName(QStringLiteral("End"));
    // Snapshot 6 is no longer a target. The edit ends on the one snapshot named in the call.
    EXPECT_EQ(journal, (QStringList{"0:name", "4:name"}));

    // Saved: nothing is copied.
    loader->includeForMultiEdit(OtherSnapshot);
    // Written straight into the record, past the entity. If a saved end copied session values, the
    // entity would now take -3.0 and Stored.
    session(entity)->store(-3.0f, QStringLiteral("Stored"), 0);
    loader->endMultiEdit(Snapshot, true);
    EXPECT_EQ(entity.levelProperty.value(), 5.0f);
    EXPECT_EQ(entity.name(), "End");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DataLoaderTest, EndOfAnAbandonedMultiEditRecallsTheSessionValues)
{
    LoaderTestEntity entity(DataLoadScope::Recalled);
    repository->add(&entity, 0);
    loader->loadDataTo(&entity, context(Snapshot));
    loader->includeForMultiEdit(OtherSnapshot);
    // Makes session record and entity differ. Ordinary edits keep them equal, and the copy at the
    // end could then not be seen.
    session(entity)->store(4.0f, QStringLiteral("Session"), 2);
    scopes.asked.clear();

    loader->endMultiEdit(Snapshot, false);

    EXPECT_EQ(entity.levelProperty.value(), 4.0f);
    EXPECT_EQ(entity.name(), "Session");
    EXPECT_EQ(entity.mode(), 2);
    // The values come from the session record, but the questions carry the id of the snapshot on
    // which the edit ends, as in a normal recall.
    EXPECT_EQ(scopes.asked, (QStringList{"loader(4)", "level(4)", "mode(4)"}));
}

TEST_F(DataLoaderTest, TwoThreadsBindingOneObjectMakeOneBinding)
{
    LoaderTestEntity entity(DataLoadScope::SessionOnly);
    // Whether the two loads meet inside the binding depends on timing, so it is tried 20 times,
    // each time with an entity that has no binding yet.
    for (int round = 0; round < 20; ++round) {
        LoaderTestEntity fresh(DataLoadScope::SessionOnly);
        QThread* first = QThread::create([&] { loader->loadDataTo(&fresh, context(Snapshot)); });
        QThread* second = QThread::create([&] { loader->loadDataTo(&fresh, context(Snapshot)); });
        first->start();
        second->start();
        // Both threads hold references to the entity of this round, so they must have ended before
        // it is checked and destroyed.
        first->wait();
        second->wait();
        delete first;
        delete second;
        // The owner's signal observer and one store mapping.
        ASSERT_EQ(fresh.levelProperty.observers().size(), 2u);
    }
    // One mapping per round although 40 loads were made. A second mapping for the same entity
    // would write each edit twice.
    EXPECT_EQ(factory->calls, 20);
}

// Placement new puts both entities at one address. A binding found by address alone would be taken
// over from the destroyed entity, and the second one would have no observer of its own.
TEST_F(DataLoaderTest, ObjectMadeWhereADestroyedOneLivedGetsItsOwnBinding)
{
    std::aligned_storage_t<sizeof(LoaderTestEntity), alignof(LoaderTestEntity)> storage;
    auto* first = new (&storage) LoaderTestEntity(DataLoadScope::SessionOnly);
    loader->loadDataTo(first, context(Snapshot));
    first->~LoaderTestEntity();
    // The records are looked up by address as well, so those of the first entity have to go before
    // the second one is loaded.
    repository->dropAll();

    auto* second = new (&storage) LoaderTestEntity(DataLoadScope::SessionOnly);
    loader->loadDataTo(second, context(Snapshot));
    EXPECT_EQ(factory->calls, 2);
    // The two observers are the entity's own signal observer and one store mapping. The edit below
    // then proves that this mapping writes to the new session record.
    EXPECT_EQ(second->levelProperty.observers().size(), 2u);
    second->levelProperty.setValue(6.0f, false, ValueChangeReason::Direct);
    EXPECT_EQ(session(*second)->level(), 6.0f);
    // The raw storage does not run the destructor, so the entity is ended by hand while the loader
    // and repository still exist.
    second->~LoaderTestEntity();
}

// Walks the bound entities in the multi-edit calls while a second thread keeps adding to them. It
// guards the locking around the loader's bindings.
TEST_F(DataLoaderTest, MultiEditWalksWhileAnotherThreadBinds)
{
    LoaderTestEntity edited(DataLoadScope::Recalled);
    loader->loadDataTo(&edited, context(Snapshot));
    std::vector<std::unique_ptr<LoaderTestEntity>> entities;
    // All entities are made beforehand, so the second thread does nothing but bind, and the
    // container does not change while it runs.
    for (int i = 0; i < 400; ++i)
        entities.push_back(std::make_unique<LoaderTestEntity>(DataLoadScope::SessionOnly));
    QThread* binder = QThread::create([&] {
        for (auto& entity : entities)
            loader->loadDataTo(entity.get(), context(Snapshot));
    });
    binder->start();
    while (!binder->isFinished()) {
        loader->startMultiEdit();
        loader->includeForMultiEdit(OtherSnapshot);
    }
    // The entities and the loader are used by that thread until it ends, so it is joined before
    // the count is read.
    binder->wait();
    delete binder;
    // The 400 entities of the thread and the one that was bound before it started.
    EXPECT_EQ(factory->calls, 401);
}

TEST_F(DataLoaderTest, FailingRecordWriteIsLoggedAndTheOtherTargetsAreWritten)
{
    LoaderTestEntity entity(DataLoadScope::Recalled);
    loader->loadDataTo(&entity, context(Snapshot));
    loader->includeForMultiEdit(OtherSnapshot);
    // Snapshot 4 stands between the session and snapshot 6 in the order of writes. A failure that
    // stopped the round would leave 6 unwritten.
    repository->record(&entity, Snapshot)->failWrites = true;
    journal.clear();
    // Has to exist before the edit, since the warning is given while the edit is being written.
    LogCapture log;

    entity.setName(QStringLiteral("Bass"));

    // The failing record leaves no entry, and the ones before and after it are written as usual.
    EXPECT_EQ(journal, (QStringList{"0:name", "6:name"}));
    EXPECT_TRUE(log.contains(QtWarningMsg, "DataLoader: a record write failed: record is read-only"));
}

} // namespace
