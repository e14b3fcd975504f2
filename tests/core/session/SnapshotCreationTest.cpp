/*
 * Pins how a new snapshot gets its name, its record and its live values, and how stored rows
 * decide which snapshots carry unsaved changes. Provider tests fill an in-memory record and
 * compare name and note. Creator tests make one call against a fake repository and a recording
 * loader. Pre-loader tests put recording stores behind one object and read the log they share; the
 * stores answer through futures, so queueing, waiting and marking are checked as separate stages,
 * along with a failure or a stop request in between.
 */
#include "tests/support/QStringPrinter.h"

#include "common/StopRequest.h"
#include "core/session/DefaultSnapshotDataProvider.h"
#include "core/session/SnapshotContext.h"
#include "core/session/SnapshotContextFactory.h"
#include "core/session/SnapshotCreator.h"
#include "core/session/SnapshotDataCopyProvider.h"
#include "core/session/SnapshotDataPreLoader.h"
#include "core/session/SnapshotDataProviderFactory.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSnapshotRepository.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingSnapshotAwareRepository.h"
#include "tests/support/RecordingSnapshotDataLoader.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

using KestruneCore::DefaultSnapshotDataProvider;
using KestruneCore::SnapshotContext;
using KestruneCore::SnapshotDataCopyProvider;

TEST(SnapshotDataProviderTest, AFreshSnapshotIsNamedAfterItsNumberWithoutANote)
{
    // The id is 3 and the number 7, so the expected name can only come from the number. The old
    // note is set to show that the provider clears it.
    FakeSnapshotData record(3, 7);
    record.setNote(QStringLiteral("old"));
    DefaultSnapshotDataProvider().setDataValues(&record);
    EXPECT_EQ(record.name(), QStringLiteral("Snapshot 7"));
    EXPECT_EQ(record.note(), QString());
}

TEST(SnapshotDataProviderTest, ACopyCountsUpATrailingNumberOrIsMarkedOnce)
{
    // A trailing number is read with its sign and written back plainly: "-3" becomes -2, "007"
    // becomes 8, "+4" becomes 5. It has to end the name and fit, with its successor, into a 32-bit
    // int; otherwise the mark is appended. The mark is matched by exact case, so "(copy)" gains a
    // second one while "(Copy)" stays alone.
    const struct
    {
        const char* source;
        const char* copy;
    } cases[]{
        {"Verse 1", "Verse 2"},
        {"Snapshot 12", "Snapshot 13"},
        {"Intro -3", "Intro -2"},
        {"Mix 007", "Mix 8"},
        {"Chorus +4", "Chorus 5"},
        {"Verse", "Verse (Copy)"},
        {"Verse (Copy)", "Verse (Copy)"},
        {"Verse (copy)", "Verse (copy) (Copy)"},
        {"", " (Copy)"},
        {"Verse ", "Verse  (Copy)"},
        {"Verse 1b", "Verse 1b (Copy)"},
        {"Verse 99999999999", "Verse 99999999999 (Copy)"},
        // The largest number has no successor that fits.
        {"Verse 2147483647", "Verse 2147483647 (Copy)"},
        {"Verse 2147483646", "Verse 2147483647"},
        {"12", "13"},
    };
    const auto defaults = std::make_shared<DefaultSnapshotDataProvider>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Neither the source's note nor the target's own number 4 may reach the copy: its name is
        // derived from the source's name alone.
        auto source = FakeSnapshotData::make(1, 2, QString::fromUtf8(c.source));
        source->setNote(QStringLiteral("kept to itself"));
        SnapshotContext context(source);
        FakeSnapshotData record(9, 4);

        SnapshotDataCopyProvider(&context, defaults).setDataValues(&record);

        EXPECT_EQ(record.name(), QString::fromUtf8(c.copy));
        EXPECT_EQ(record.note(), QString());
    }
}

TEST(SnapshotDataProviderTest, ACopyOfASnapshotWhoseRecordIsGoneGetsTheDefaultName)
{
    // A context keeps its record alive; one that answers no record stands in for a gone one.
    struct GoneContext : SnapshotContext
    {
        using SnapshotContext::SnapshotContext;
        // Locking an empty weak pointer gives null, although the base class was built with a live
        // record.
        std::weak_ptr<KestruneCore::ISnapshotData> data() override { return {}; }
    } gone(FakeSnapshotData::make(1, 2, QStringLiteral("Verse 1")));
    KestruneCore::SnapshotDataProviderFactory factory(std::make_shared<DefaultSnapshotDataProvider>());
    FakeSnapshotData record(9, 4);

    factory.copySnapshotDataProvider(&gone)->setDataValues(&record);

    // The 4 is the target's number. "Verse 2" would mean that the source's name had been used
    // after all.
    EXPECT_EQ(record.name(), QStringLiteral("Snapshot 4"));
}

TEST(SnapshotDataProviderTest, TheFactoryHandsOutOneDefaultAndANewCopyProviderEachTime)
{
    const auto defaults = std::make_shared<DefaultSnapshotDataProvider>();
    KestruneCore::SnapshotDataProviderFactory factory(defaults);
    SnapshotContext source(FakeSnapshotData::make(1, 2, QStringLiteral("Verse 1")));

    EXPECT_EQ(factory.defaultSnapshotProvider(), defaults);
    EXPECT_EQ(factory.defaultSnapshotProvider(), factory.defaultSnapshotProvider());
    // Both results live until the end of the comparison, so different pointers mean two objects
    // and not a reused address.
    EXPECT_NE(factory.copySnapshotDataProvider(&source), factory.copySnapshotDataProvider(&source));
}

namespace {

// Members are built in the order written, so everything the creator is handed exists before it and
// is destroyed after it.
class SnapshotCreatorTest : public ::testing::Test
{
protected:
    FakeSession session;
    std::shared_ptr<FakeSnapshotRepository> repository = std::make_shared<FakeSnapshotRepository>();
    std::shared_ptr<RecordingSnapshotDataLoader> loader = std::make_shared<RecordingSnapshotDataLoader>();
    KestruneCore::SnapshotContextFactory contextFactory;
    KestruneCore::SnapshotCreator creator{&session, repository, &contextFactory, loader};
    std::shared_ptr<DefaultSnapshotDataProvider> defaults = std::make_shared<DefaultSnapshotDataProvider>();
};

} // namespace

TEST_F(SnapshotCreatorTest, MakesTheRecordAndBindsTheLiveConsoleWhileMarkedAsCreating)
{
    repository->nextId = 41;
    bool loadingDuringCreation = false;
    // The mark has to be sampled from inside the loader, because it is gone again once
    // createSnapshot returns.
    loader->onLoad = [&](KestruneCore::ISnapshotContext* snapshot) { loadingDuringCreation = snapshot->loading(); };
    LogCapture capture;

    const std::unique_ptr<KestruneCore::ISnapshotContext> created = creator.createSnapshot(6, defaults);

    ASSERT_TRUE(created);
    EXPECT_EQ(created->snapshotId(), 41u);
    EXPECT_EQ(created->snapshotNumber(), 6);
    EXPECT_EQ(created->snapshotName(), QStringLiteral("Snapshot 6"));
    // The present values are taken as they are, nothing is reset first.
    EXPECT_EQ(loader->calls(), QStringList{QStringLiteral("load 41 keep=0 defaults=0")});
    EXPECT_TRUE(loadingDuringCreation);
    EXPECT_FALSE(created->loading()) << "the first recall is still pending, but the creation is over";
    EXPECT_EQ(capture.messages(QtDebugMsg),
              QStringList{QStringLiteral("Creating new snapshot with number: 6 and id: 41")});
}

TEST_F(SnapshotCreatorTest, NoRecordMeansNoSnapshot)
{
    // The repository yields no record, and the creator gives up before it reaches the loader or
    // its log line.
    repository->refuseCreation = true;
    LogCapture capture;

    EXPECT_FALSE(creator.createSnapshot(6, defaults));
    EXPECT_TRUE(loader->calls().isEmpty());
    EXPECT_TRUE(capture.messages().isEmpty());
}

namespace {

// All stores write to one log, which makes the order across stores visible. The log is declared
// before the pre-loader, which keeps the stores alive, so their pointer to it stays valid. The
// context needs the record and comes after it.
class SnapshotDataPreLoaderTest : public ::testing::Test
{
protected:
    std::shared_ptr<RecordingSnapshotAwareRepository> store(const char* label)
    {
        return std::make_shared<RecordingSnapshotAwareRepository>(QString::fromLatin1(label), &log);
    }
    // The future is ready at once and throws when its result is fetched, not when the store is
    // called. The exception is stored before the promise dies, so the reader gets this error and
    // not a broken promise.
    static std::future<void> failing()
    {
        std::promise<void> promise;
        promise.set_exception(std::make_exception_ptr(std::runtime_error("disk gone")));
        return promise.get_future();
    }

    QStringList log;
    Kestrune::Core::SnapshotDataPreLoader preLoader;
    std::shared_ptr<FakeSnapshotData> record = FakeSnapshotData::make(17, 3, QStringLiteral("Verse"));
    SnapshotContext context{record};
};

} // namespace

TEST_F(SnapshotDataPreLoaderTest, EveryStoreOnceInRegistrationOrder)
{
    const auto a = store("a");
    const auto b = store("b");
    // One null and one repeated store: neither may add a line, and the repeat must not move "a"
    // behind "b".
    preLoader.addRepository(a);
    preLoader.addRepository(nullptr);
    preLoader.addRepository(b);
    preLoader.addRepository(a);

    // One snapshot makes a range with equal ends, 17-17. Empty callbacks for progress and turns
    // are accepted.
    EXPECT_TRUE(preLoader.markSnapshotsWithUnsavedData({&context}, {}, {}));
    preLoader.preloadCrashRecovery({});

    // No snapshot's records are read: only the file is asked which hold unsaved values.
    EXPECT_EQ(log, (QStringList{"a unsaved 17-17", "b unsaved 17-17", "a crashRecovery", "b crashRecovery"}));
}

TEST_F(SnapshotDataPreLoaderTest, AFailingStoreIsLoggedAndTheOthersAreStillWaitedForWhileTheCallerGetsOn)
{
    std::promise<void> slow;
    std::atomic<bool> slowDone{false};
    // The thread starts inside the load hook but is kept out here, since it must be joined before
    // its destructor runs; destroying a joinable thread ends the process.
    std::thread database;
    const auto a = store("a");
    a->load = [&] {
        database = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            // Set before the promise is fulfilled, so whoever has waited for the future sees true.
            // The other way round, the check below would race with this thread.
            slowDone = true;
            slow.set_value();
        });
        return slow.get_future();
    };
    const auto b = store("b");
    b->load = &SnapshotDataPreLoaderTest::failing;
    // The failing store also reports snapshot 17, and it is the only one that does, so the mark
    // below must come from it.
    b->unsavedSnapshots = {17};
    const auto c = store("c");
    for (const auto& repository : {a, b, c})
        preLoader.addRepository(repository);
    LogCapture capture;
    int turns = 0;

    // The result stays true: a store's failure is logged but doesn't count as an unfinished
    // search.
    EXPECT_TRUE(preLoader.markSnapshotsWithUnsavedData({&context}, {}, [&] { ++turns; }));

    EXPECT_TRUE(slowDone);
    database.join();
    // Every search is queued before the first wait; the caller had its turns meanwhile.
    EXPECT_EQ(log, (QStringList{"a unsaved 17-17", "b unsaved 17-17", "c unsaved 17-17"}));
    // A wait of 200 ms reaches five turns only when it is cut into slices with the callback run in
    // between.
    EXPECT_GE(turns, 5);
    EXPECT_EQ(capture.messages(QtCriticalMsg), QStringList{QStringLiteral("Preload failed. Exception was: disk gone")});
    EXPECT_TRUE(record->hasUnsavedChanges()) << "what the failing store found before it failed";
    EXPECT_FALSE(context.loading());
}

TEST_F(SnapshotDataPreLoaderTest, ACrashRecoveryFailureHasItsOwnLine)
{
    const auto a = store("a");
    // The first store fails, so the second one's log line shows that the failure doesn't keep
    // later stores from being asked.
    a->load = &SnapshotDataPreLoaderTest::failing;
    preLoader.addRepository(a);
    preLoader.addRepository(store("b"));
    LogCapture capture;

    preLoader.preloadCrashRecovery({});

    EXPECT_EQ(capture.messages(QtCriticalMsg),
              QStringList{QStringLiteral("Crash recovery preload failed. Exception was: disk gone")});
    EXPECT_EQ(log, (QStringList{"a crashRecovery", "b crashRecovery"}));
}

// The preload of a session load sets no value back: a snapshot whose stored rows hold a value
// that was never saved is marked as having unsaved changes, whatever its stored mark said,
// and a stored mark is kept.
TEST_F(SnapshotDataPreLoaderTest, TheMarkOfUnsavedChangesFollowsTheRowsAndIsNeverCleared)
{
    // This store is given no unsaved snapshots in any case, so a finding in the other one alone is
    // enough for the mark.
    const auto a = store("a");
    const auto b = store("b");
    preLoader.addRepository(a);
    preLoader.addRepository(b);
    // The expected mark is the stored one or a finding for id 17. With {4} and no stored mark it
    // stays false, because 4 isn't the id of the searched snapshot.
    struct Case
    {
        const char* name;
        bool stored;
        std::set<unsigned long long> unsavedInB;
        bool marked;
    };
    const Case cases[] = {
        {"nothing unsaved", false, {}, false},
        {"a value of this snapshot unsaved", false, {17}, true},
        {"only another snapshot's value unsaved", false, {4}, false},
        {"the stored mark with nothing unsaved", true, {}, true},
        {"the stored mark with a value unsaved", true, {17}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record->setHasUnsavedChanges(c.stored);
        b->unsavedSnapshots = c.unsavedInB;
        // Created after the stored mark is set, so that change isn't counted.
        QSignalSpy told(record.get(), &KestruneCore::ISnapshotData::hasUnsavedChangesChanged);

        EXPECT_TRUE(preLoader.markSnapshotsWithUnsavedData({&context}, {}, {}));

        EXPECT_EQ(record->hasUnsavedChanges(), c.marked);
        // A set's count is 0 or 1 and serves as the expected number of signals. In the last case
        // the mark is already true and one signal is still expected: it follows the finding, not a
        // change of value.
        EXPECT_EQ(told.count(), c.unsavedInB.count(17)) << "told when the rows call for the mark";
        EXPECT_FALSE(context.loading());
    }
}

// Many snapshots, in any order of numbers and ids: they are searched a group at a time by
// ranges of ids, each snapshot in exactly one range, the progress counts every group, and
// each snapshot found in its range, and only it, is marked.
TEST_F(SnapshotDataPreLoaderTest, ManySnapshotsAreSearchedInGroupsOfIdRangesWithTheProgressOfEach)
{
    const auto a = store("a");
    preLoader.addRepository(a);
    constexpr int kSnapshots = 45;
    std::vector<std::shared_ptr<FakeSnapshotData>> records;
    std::vector<std::unique_ptr<SnapshotContext>> contexts;
    std::vector<KestruneCore::ISnapshotContext*> listed;
    for (int number = 1; number <= kSnapshots; ++number) {
        // Ids out of the numbers' order, with gaps.
        const unsigned long long id = 1000 - 3 * number;
        records.push_back(FakeSnapshotData::make(id, number, QStringLiteral("Cue %1").arg(number)));
        // The contexts are owned here; the list passed to the pre-loader only borrows them.
        contexts.push_back(std::make_unique<SnapshotContext>(records.back()));
        listed.push_back(contexts.back().get());
    }
    // Ids 997 and 865 sit at the outer ends of their ranges, so both bounds must be inclusive; 910
    // lies inside one. 9999 and 0 belong to no listed snapshot and must have no effect.
    a->unsavedSnapshots = {1000 - 3 * 1, 1000 - 3 * 30, 1000 - 3 * 45, 9999, 0};
    std::vector<int> progress;

    EXPECT_TRUE(preLoader.markSnapshotsWithUnsavedData(listed, [&](int done) { progress.push_back(done); }, {}));

    // Groups of 20 are cut after sorting by id: numbers 45 to 26 give 865-922, numbers 25 to 6
    // give 925-982, and the last five give 985-997. The progress is the running sum, 20, 40, 45.
    EXPECT_EQ(log, (QStringList{"a unsaved 865-922", "a unsaved 925-982", "a unsaved 985-997"}));
    EXPECT_EQ(progress, (std::vector<int>{20, 40, 45}));
    for (int number = 1; number <= kSnapshots; ++number) {
        SCOPED_TRACE(number);
        EXPECT_EQ(records[number - 1]->hasUnsavedChanges(), number == 1 || number == 30 || number == 45);
    }
}

// A stop request while the stores read ends the wait: nothing more is marked or counted.
TEST_F(SnapshotDataPreLoaderTest, AStopRequestEndsTheSearch)
{
    const auto a = store("a");
    // Kept alive outside the hook and never fulfilled: destroying it would make the future ready
    // with an error, and the wait would end without the stop request.
    std::promise<void> never;
    a->load = [&never] { return never.get_future(); };
    a->unsavedSnapshots = {17};
    preLoader.addRepository(a);
    int turns = 0;
    bool counted = false;

    const bool whole = preLoader.markSnapshotsWithUnsavedData(
        {&context}, [&](int) { counted = true; },
        [&] {
            // The request raised in the third turn has to be noticed before a fourth, which the
            // exact count below checks.
            if (++turns == 3)
                Kestrune::Common::StopRequest::raise();
        });
    // The request is raised through a static call and isn't tied to this pre-loader, so it is
    // withdrawn before other tests run.
    Kestrune::Common::StopRequest::clear();

    EXPECT_FALSE(whole);
    EXPECT_EQ(turns, 3);
    EXPECT_FALSE(counted);
    EXPECT_FALSE(record->hasUnsavedChanges());
}
