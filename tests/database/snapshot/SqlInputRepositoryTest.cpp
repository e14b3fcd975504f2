/*
 * Exercises the store of input records per snapshot against a real SQLite session file, checking
 * both the values in the rows and the statements that reach the database. A fixture keeps a
 * recording database, a worker thread and two channels; tests open a seeded file, act through the
 * repository, then compare the recorded loads, inserts and updates. Snapshot 0 holds the
 * crash-recovery state, and higher ids are stored snapshots. Tests about timing hold the worker
 * with a blocking job, queue requests behind it and release it before waiting on any of them. Two
 * small doubles replace the id provider and the database where a failure or a bare notice is
 * wanted.
 */
#include "database/snapshot/SqlInputRepository.h"

#include "common/OscAddress.h"
#include "core/processing/Input.h"
#include "database/sqlite/IdentityProvider.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SessionFileNotOpenException.h"
#include "database/sqlite/SessionSchema.h"
#include "database/sqlite/SqLiteDatabase.h"

#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingInputCopier.h"
#include "tests/support/RecordingSnapshotChangeListener.h"
#include "tests/support/UnwritableFile.h"

#include <algorithm>
#include <future>
#include <set>

using Kestrune::Database::IIdentityProvider;
using Kestrune::Database::ISessionDatabase;
using Kestrune::Database::IQueryRepository;
using Kestrune::Database::QueryId;
using Kestrune::Database::QueryType;
using Kestrune::Database::SessionFileException;
using Kestrune::Database::SqLiteRow;
using Kestrune::Database::SqlRepository;
using KestruneCore::ChannelType;
using KestruneCore::IInput;
using KestruneCore::IInputData;
using KestruneCore::InputPolarity;
using KestruneDatabase::SqlInputData;
using KestruneDatabase::SqlInputRepository;

namespace {

constexpr size_t kInsertParameters = 18;  // 4 keys + 2 x 7 values
// Seven values with their saved twins make 14, and the id for the WHERE clause makes 15. The other
// three keys are fixed once a row exists, so an update does not bind them.
constexpr size_t kUpdateParameters = 15;

// Input rows of snapshot 7: channel 5 with an unsaved trim, channel 6 clean.
const char* const kSnapshot7 =
    "INSERT INTO Input(id, snapshotId, channelNumber, channelType, trim, trim_saved, gainTrackingEnabled, "
    "gainTrackingEnabled_saved, delay, delay_saved, delayEnabled, delayEnabled_saved, balance, balance_saved, width, "
    "width_saved, polarity, polarity_saved) VALUES "
    "(40, 7, 5, 0, 3.0, 1.0, 1, 1, 0.5, 0.5, 0, 0, 0.0, 0.0, 1.0, 1.0, 2, 2),"
    "(41, 7, 6, 0, 2.0, 2.0, 0, 0, 0.0, 0.0, 1, 1, 0.0, 0.0, 1.0, 1.0, 0, 0);";

// The same store with a provider of the test's choosing.
class ProvidedInputRepository : public SqlRepository<IInput, IInputData, SqlInputData>
{
public:
    // Takes the provider from outside, so that a test can make the drawing of an id fail while the
    // rest of the repository runs as usual.
    ProvidedInputRepository(ISessionDatabase* database, std::shared_ptr<IIdentityProvider> provider)
        : SqlRepository(database, std::string(), std::move(provider))
    {
    }

protected:
    // Takes number and type from the channel itself, so the record carries the keys by which a
    // later look-up for the same channel finds it.
    std::shared_ptr<SqlInputData> createDataItemFromEntity(unsigned long long id, unsigned long long snapshotId,
                                                           IInput* input) const override
    {
        return std::make_shared<SqlInputData>(id, snapshotId, input->channelNumber(), input->channelType());
    }
};

// Throws on each draw of an id, as if the table's largest id could not be read. The count lets a
// test tell one failed attempt from none or from a retry.
class FailingIdentityProvider : public IIdentityProvider
{
public:
    void reset() override {}
    void readAhead() override {}
    unsigned long long getNextIdentity() override
    {
        // Counted before the throw, as nothing after it would run.
        ++calls;
        throw SessionFileException("Unable to get identity for table Input");
    }
    int calls = 0;
};

class SqlInputRepositoryTest : public SnapshotRepositoryFixture
{
protected:
    // Built after the base fixture, whose database it points to, and destroyed before it. It also
    // exists before a test calls open(), so it is registered in time to hear of the file being
    // opened.
    std::unique_ptr<SqlInputRepository> repository = std::make_unique<SqlInputRepository>(&database);
    // Number 5 and type Input match the seeded row 40 of snapshot 7, so look-ups for this channel
    // are expected to give that row's values.
    KestruneCore::Input channel5{5, 5, ChannelType::Input, &state, Common::OscAddress(QStringLiteral("/channel/5")),
                                 nullptr};
    // Matches the seeded row 41, whose values all equal their saved twins; tests use it where an
    // edit must start from a record without changes.
    KestruneCore::Input channel6{6, 6, ChannelType::Input, &state, Common::OscAddress(QStringLiteral("/channel/6")),
                                 nullptr};
    RecordingInputCopier copier;
    RecordingSnapshotChangeListener listener;

    // Turns the repository's weak pointer into a strong one, null if there is no record. While the
    // result is held the record stays alive, so tests about release or removal keep a weak pointer
    // instead. With keep false, unsaved values go back to the saved ones first.
    std::shared_ptr<IInputData> find(IInput* input, unsigned long long snapshot, bool keep = true)
    {
        return repository->findData(input, snapshot, keep).lock();
    }

    std::vector<RecordingSessionDatabase::Statement> inserts() const
    {
        return statementsOf(Kestrune::Database::QueryType::Insert);
    }
    std::vector<RecordingSessionDatabase::Statement> updates() const
    {
        return statementsOf(Kestrune::Database::QueryType::Update);
    }

    // The text is compared character for character with what the repository sends, so the trailing
    // space belongs to it.
    std::string select(unsigned long long snapshot) const
    {
        return "SELECT * FROM Input WHERE snapshotId = " + std::to_string(snapshot) + " ";
    }

    // The reads of the table but the one of its largest id, which the first request of a
    // snapshot starts ahead of the first new record.
    std::vector<std::string> snapshotReads() const
    {
        // Works on a copy, so the erasing below leaves the recorded traffic as it is for other
        // checks.
        std::vector<std::string> reads = database.loads();
        reads.erase(std::remove(reads.begin(), reads.end(), std::string(kLargestId)), reads.end());
        return reads;
    }

    // Must equal the repository's own text exactly; otherwise the filter in snapshotReads()
    // removes nothing and the read of the largest id shows up as a snapshot read.
    static constexpr const char* kLargestId = "SELECT MAX(id) AS max_id FROM Input";
};

// Needs no database: it compares the generated SQL as text, then binds one record to see that
// names and values line up with that text.
TEST(SqlInputDataTest, MappingNamesTheEighteenColumnsAndBindsTheirValues)
{
    const auto mapping = SqlInputData::createMappings();
    EXPECT_EQ(mapping.tableName, "Input");
    EXPECT_EQ(mapping.insertText,
              "INSERT INTO Input (id, snapshotId, channelNumber, channelType, gainTrackingEnabled, "
              "gainTrackingEnabled_saved, trim, trim_saved, delay, delay_saved, delayEnabled, delayEnabled_saved, "
              "balance, balance_saved, width, width_saved, polarity, polarity_saved) VALUES (:id, :snapshotId, "
              ":channelNumber, :channelType, :gainTrackingEnabled, :gainTrackingEnabled_saved, :trim, :trim_saved, "
              ":delay, :delay_saved, :delayEnabled, :delayEnabled_saved, :balance, :balance_saved, :width, "
              ":width_saved, :polarity, :polarity_saved)");
    // The SET list leaves out snapshotId, channelNumber and channelType, so an update cannot move
    // a row to another snapshot or channel.
    EXPECT_EQ(mapping.updateText,
              "UPDATE Input SET gainTrackingEnabled = :gainTrackingEnabled, gainTrackingEnabled_saved = "
              ":gainTrackingEnabled_saved, trim = :trim, trim_saved = :trim_saved, delay = :delay, delay_saved = "
              ":delay_saved, delayEnabled = :delayEnabled, delayEnabled_saved = :delayEnabled_saved, balance = "
              ":balance, balance_saved = :balance_saved, width = :width, width_saved = :width_saved, polarity = "
              ":polarity, polarity_saved = :polarity_saved WHERE id = :id");

    // Only polarity is set, and through the setter, so its current and saved values must differ
    // afterwards: 3 against the initial 0.
    auto record = std::make_shared<SqlInputData>(9, 4, 12, ChannelType::Bus);
    record->setPolarity(InputPolarity::RightReversed);
    EXPECT_EQ(mapping.insertQueryBinder->bind(record).values().size(), kInsertParameters);
    const auto update = mapping.updateQueryBinder->bind(record);
    ASSERT_EQ(update.values().size(), kUpdateParameters);
    // The id is bound first although it stands last in the SQL text; parameters are matched by
    // name, so the two orders may differ.
    EXPECT_EQ(update.values().front().first, ":id");
    for (const auto& named : update.values())
        EXPECT_TRUE(named.first != ":snapshotId" && named.first != ":channelNumber" && named.first != ":channelType")
            << named.first;
    // With the id at index 0, the value pairs follow: pair n sits at 2n - 1 and 2n. Polarity is
    // the seventh pair, hence 13 for the current value and 14 for the saved one.
    EXPECT_EQ(update.values().at(13).second.toInt(), 3);
    EXPECT_EQ(update.values().at(14).second.toInt(), 0) << "a set leaves the saved value behind";
}

// Seven requests for three snapshots must end in three SELECTs, one per snapshot, whichever
// channel asks and whether or not the snapshot has rows.
TEST_F(SqlInputRepositoryTest, ASnapshotIsReadOnceWithOneSelect)
{
    open(kSnapshot7);
    const auto record = find(&channel5, 7);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->trim(), 3.0f);
    EXPECT_EQ(record->polarity(), InputPolarity::LeftReversed);
    EXPECT_TRUE(record->gainTrackingEnabled());
    EXPECT_TRUE(find(&channel6, 7));
    EXPECT_TRUE(updates().empty()) << "keeping unsaved changes writes nothing";

    // An empty result is remembered as well: the look-up for channel 6 that follows must not send
    // a second SELECT for snapshot 3.
    EXPECT_FALSE(find(&channel5, 3)) << "snapshot 3 has no rows";
    EXPECT_FALSE(find(&channel6, 3));
    wait(repository->loadSnapshotData(7));
    // Crash-recovery data is snapshot 0, so this causes the third SELECT and the look-up below
    // finds it already read.
    wait(repository->loadCrashRecoveryData());
    EXPECT_FALSE(find(&channel5, 0));
    EXPECT_EQ(snapshotReads(), (std::vector<std::string>{select(7), select(3), select(0)}));
}

// Plain loads do not share a pending read, unlike a load that follows a read ahead. Both SELECTs
// run, and the second result must not add records beside those of the first.
TEST_F(SqlInputRepositoryTest, TwoRequestsBeforeTheReadRunsGiveTwoSelectsAndOneRecordPerRow)
{
    open(kSnapshot7);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // Occupies the database thread until released, so that both loads are surely queued before
    // either has run. Without it the first might finish early and the second would read nothing.
    std::future<void> blocker = worker->queueJob([released] { released.wait(); });
    std::future<void> first = repository->loadSnapshotData(7);
    std::future<void> second = repository->loadSnapshotData(7);
    release.set_value();
    wait(std::move(blocker));
    wait(std::move(first));
    wait(std::move(second));
    EXPECT_EQ(snapshotReads(), (std::vector<std::string>(2, select(7))));

    // Channel 5's row carries an unsaved trim: a second copy of its record would be saved too.
    repository->saveSnapshotData(7);
    // Row 40 differs in trim (3.0 against 1.0) and row 41 in nothing, so one update is right. Two
    // would mean that the second read left a duplicate of row 40's record.
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates().front().itemId, 40u);
}

TEST_F(SqlInputRepositoryTest, CreatedRecordsTakeTheLiveValuesAndAreInsertedWithNewIds)
{
    open();
    // Set on the channel before the record exists; the copier then carries the live value into the
    // new record.
    channel5.setTrim(6.0f);
    const auto created = repository->createData(&channel5, 0, &copier).lock();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->trim(), 6.0f);
    ASSERT_EQ(inserts().size(), 1u);
    // No input row is stored yet, so numbering starts at 1.
    EXPECT_EQ(inserts().front().value(":id").toULongLong(), 1u);
    EXPECT_EQ(inserts().front().value(":trim").toFloat(), 6.0f);
    // A new record starts out saved: the twin gets the same 6.0, so creation alone does not leave
    // the snapshot with unsaved changes.
    EXPECT_EQ(inserts().front().value(":trim_saved").toFloat(), 6.0f);

    // Two calls (two threads that both found nothing): one record, one row.
    EXPECT_EQ(repository->createData(&channel5, 0, &copier).lock(), created);
    EXPECT_EQ(inserts().size(), 1u);
    EXPECT_EQ(single<float>("SELECT trim_saved FROM Input WHERE id = 1", "trim_saved"), 6.0f);

    const auto snapshotRecord = repository->createData(&channel6, 7, &copier).lock();
    ASSERT_TRUE(snapshotRecord);
    // Snapshot 0 is copied with force, snapshot 7 without. Two entries for three calls also show
    // that the repeated creation returned the existing record without copying again.
    EXPECT_EQ(copier.forced, (std::vector<bool>{true, false}));
    // The largest id is read a single time, with the first request. The record for snapshot 7
    // takes its id from the provider without asking the file again.
    EXPECT_EQ(database.loads(),
              (std::vector<std::string>{select(0), "SELECT MAX(id) AS max_id FROM Input", select(7)}));
    EXPECT_TRUE(updates().empty());
}

// Ids belong to the open file, so the provider has to start over when another file is opened.
TEST_F(SqlInputRepositoryTest, IdsContinueAfterTheLargestStoredOneOfTheOpenFile)
{
    open(kSnapshot7);
    const auto record = repository->createData(&channel5, 3, &copier).lock();
    ASSERT_TRUE(record);
    // The seed's largest id is 41, and 41 + 1 = 42.
    EXPECT_EQ(std::dynamic_pointer_cast<SqlInputData>(record)->id(), 42u);

    close();
    // A gap up to 99 tells the two cases apart: a provider that was reset gives 100, while one
    // still counting from the first file would give 43.
    open("INSERT INTO Input(id, snapshotId, channelNumber, channelType) VALUES (99, 3, 6, 0);");
    const auto next = repository->createData(&channel5, 3, &copier).lock();
    ASSERT_TRUE(next);
    EXPECT_EQ(std::dynamic_pointer_cast<SqlInputData>(next)->id(), 100u) << "the provider was reset on close";
}

// Once a snapshot has been asked for, a snapshot just made gets its records while the database
// thread is held (as by another program's lock on the file): neither its rows, which the file
// cannot hold yet, nor the largest id are read then, and the ids go on after the stored ones.
TEST_F(SqlInputRepositoryTest, ANewSnapshotsRecordsAreMadeWithoutWaitingForTheFile)
{
    open(kSnapshot7);
    // This first request also starts the read of the largest id. It has to be done before the
    // thread is held, or the new record would have to wait for its id.
    wait(repository->loadSnapshotData(7));
    forgetTraffic();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::future<void> blocker = worker->queueJob([released] { released.wait(); });

    // Marks snapshot 12 as known to be empty, so the look-up below can answer "no record" from
    // memory instead of queueing a SELECT behind the blocker.
    repository->startNewSnapshot(12);
    // Runs on its own thread so that a wait for the database shows up as a timeout below and does
    // not hang the test.
    std::future<std::shared_ptr<IInputData>> made = std::async(std::launch::async, [this] {
        std::shared_ptr<IInputData> record = repository->findData(&channel5, 12, true).lock();
        return record ? record : repository->createData(&channel5, 12, &copier).lock();
    });
    const bool madeAtOnce = made.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    // Released before the assertion: a failed ASSERT leaves the test at once, and with the worker
    // still held the cleanup would wait for a job that cannot end.
    release.set_value();
    wait(std::move(blocker));
    ASSERT_TRUE(madeAtOnce) << "the record waited for the database thread";
    const std::shared_ptr<IInputData> record = made.get();
    ASSERT_TRUE(record);
    EXPECT_EQ(std::dynamic_pointer_cast<SqlInputData>(record)->id(), 42u);
    EXPECT_TRUE(database.loads().empty());
    wait(repository->loadSnapshotData(12));
    EXPECT_TRUE(database.loads().empty()) << "its recall reads nothing";
}

// The flag decides what happens to unsaved values: kept, they are handed out as they are; not
// kept, they go back to their saved twins, and a record that changed by this is written.
TEST_F(SqlInputRepositoryTest, LookUpWithoutKeepingEditsRevertsAndWritesOnlyARecordThatChanged)
{
    open(kSnapshot7);
    const auto kept = find(&channel5, 7, true);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->trim(), 3.0f);
    EXPECT_TRUE(updates().empty());

    // Row 40 has trim 3.0 with 1.0 saved, so going back sets 1.0 and needs one update.
    const auto reverted = find(&channel5, 7, false);
    EXPECT_EQ(reverted->trim(), 1.0f);
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates().front().value(":trim").toFloat(), 1.0f);

    // Channel 5 was already set back and channel 6 never differed, so neither look-up has anything
    // to write and the count stays at 1.
    find(&channel5, 7, false);
    find(&channel6, 7, false);
    EXPECT_EQ(updates().size(), 1u);
    EXPECT_EQ(single<float>("SELECT trim FROM Input WHERE id = 40", "trim"), 1.0f);
}

// Follows one clean record through the three cases: an edit that leaves it unsaved, an edit under
// autosave, and an edit of the crash-recovery record.
TEST_F(SqlInputRepositoryTest, ChangesAreWrittenAndReportedAsTheAutosaveFlagSays)
{
    open(kSnapshot7);
    repository->setSnapshotChangeListener(&listener);
    const auto record = find(&channel6, 7);

    // Delay goes from 0.0 to 0.25 to 0.3; the third call sets what is already there and does
    // nothing. Hence two updates and two reports for three calls.
    record->setDelay(0.25f);
    record->setDelay(0.3f);
    record->setDelay(0.3f);
    EXPECT_EQ(listener.changed(), (std::vector<unsigned long long>{7, 7}));
    ASSERT_EQ(updates().size(), 2u);
    EXPECT_EQ(updates().back().value(":delay").toFloat(), 0.3f);
    EXPECT_EQ(updates().back().value(":delay_saved").toFloat(), 0.0f);

    // The file still holds 0.3, so the step back to 0.0 must be written, but a record equal to its
    // saved values is no change to report.
    record->setDelay(0.0f);
    EXPECT_EQ(updates().size(), 3u) << "back to the saved value: written, not reported";
    EXPECT_EQ(listener.changed().size(), 2u);

    // With autosave on, the saved twin takes the new value in the same update, so nothing is left
    // unsaved and the listener stays silent.
    repository->setAutosaveState(true);
    record->setWidth(0.5f);
    ASSERT_EQ(updates().size(), 4u);
    EXPECT_EQ(updates().back().value(":width").toFloat(), 0.5f);
    EXPECT_EQ(updates().back().value(":width_saved").toFloat(), 0.5f);
    EXPECT_EQ(listener.changed().size(), 2u);

    // Switched off first, so that the twin moving along below is due to the record being that of
    // snapshot 0 and not to autosave.
    repository->setAutosaveState(false);
    const auto session = repository->findOrCreateSessionData(&channel6, &copier).lock();
    ASSERT_TRUE(session);
    session->setTrim(-3.0f);
    session->setTrim(-3.0f);
    EXPECT_EQ(listener.changed().size(), 2u) << "the crash-recovery record keeps its twins in step";
    EXPECT_EQ(updates().back().value(":trim_saved").toFloat(), -3.0f);
    // The second request finds the record made by the first, so there is still one insert.
    EXPECT_EQ(repository->findOrCreateSessionData(&channel6, &copier).lock(), session);
    EXPECT_EQ(inserts().size(), 1u);
}

TEST_F(SqlInputRepositoryTest, SavingASnapshotWritesOnlyItsChangedRecordsOnce)
{
    // Row 42 names no values and gets the column defaults. A record read from such a row must not
    // count as changed.
    open(kSnapshot7
         + std::string("INSERT INTO Channel(id, snapshotId, channelNumber, type) VALUES (20, 7, 7, 0);"
                       "INSERT INTO Input(id, snapshotId, channelNumber, channelType) VALUES (42, 7, 7, 0);"));
    KestruneCore::Input channel7{7, 7, ChannelType::Input, &state, Common::OscAddress(QStringLiteral("/channel/7")),
                                 nullptr};
    // Leaves balance at 0.5 with 0.0 saved. The edit itself is written at once, which is why the
    // traffic is forgotten before the save.
    find(&channel6, 7)->setBalance(0.5f);
    ASSERT_TRUE(find(&channel7, 7));
    forgetTraffic();

    repository->saveSnapshotData(7);
    EXPECT_EQ(updates().size(), 2u) << "channel 5 from its row, channel 6 from its edit";
    // After the first save current and saved values agree, so a second one has nothing to write.
    // Snapshot 3 has no rows, and saving it must pass without an update too.
    repository->saveSnapshotData(7);
    repository->saveSnapshotData(3);
    EXPECT_EQ(updates().size(), 2u);
    EXPECT_EQ(single<float>("SELECT balance_saved FROM Input WHERE id = 41", "balance_saved"), 0.5f);
    EXPECT_EQ(single<float>("SELECT trim_saved FROM Input WHERE id = 40", "trim_saved"), 3.0f);
}

// The edit of many snapshots reaches those not in memory in the file: one statement over
// their rows of the object, matched by the row's own key, sets each value the writes set
// (whatever it was before, and its saved twin with saved) and nothing else; a snapshot with
// no row of the object is left as it is, and none of them is read. The save of those
// snapshots then saves every value of their rows.
TEST_F(SqlInputRepositoryTest, AnEditIsWrittenIntoTheRowsOfStoredSnapshotsWithoutReadingThem)
{
    open(kSnapshot7
         + std::string("INSERT INTO Snapshot(id, number) VALUES (8, 8);"
                       "INSERT INTO Input(id, snapshotId, channelNumber, channelType, trim, trim_saved, balance, "
                       "balance_saved, width, width_saved) VALUES (50, 3, 6, 0, 1.0, 1.0, 0.0, 0.0, 1.0, 1.0), "
                       "(51, 3, 5, 0, 4.0, 4.0, 0.0, 0.0, 1.0, 1.0);"));
    // The balance is set to the 0.0 it already has, and the trim to a new value. Both count as
    // set, because nobody knows the stored value without reading the row.
    const std::vector<std::function<void(IInputData&)>> writes{
        [](IInputData& record) { record.setBalance(0.0f); },
        [](IInputData& record) { record.setTrim(-6.0f); },
    };
    // Joins five columns into one string, in the order trim, saved trim, balance, saved balance,
    // width, so a single comparison also catches a column that should have been left alone.
    const auto rowOf = [this](int id) {
        return QString::fromStdString(
            single<std::string>("SELECT trim || '|' || trim_saved || '|' || balance || '|' || balance_saved || '|' || "
                                "width AS v FROM Input WHERE id = "
                                    + std::to_string(id),
                                "v"));
    };
    struct Case
    {
        bool saved;
        const char* row41;
        const char* row50;
    };
    // The cases build on each other. The first moves row 41's trim from 2.0 to -6.0 and leaves the
    // saved 2.0; the second sets -6.0 again and now brings the saved value along.
    for (const Case& edit : {Case{false, "-6.0|2.0|0.0|0.0|1.0", "-6.0|1.0|0.0|0.0|1.0"},
                             Case{true, "-6.0|-6.0|0.0|0.0|1.0", "-6.0|-6.0|0.0|0.0|1.0"}}) {
        SCOPED_TRACE(edit.saved);
        forgetTraffic();
        // Snapshots 3 and 7 have a row for channel 6, snapshot 8 has none. Rows 40 and 51 lie in
        // the same snapshots but belong to channel 5.
        repository->writeIntoStoredSnapshots(&channel6, {3, 7, 8}, writes, edit.saved);
        EXPECT_EQ(rowOf(41), QString::fromLatin1(edit.row41));
        EXPECT_EQ(rowOf(50), QString::fromLatin1(edit.row50));
        EXPECT_EQ(rowOf(40), QStringLiteral("3.0|1.0|0.0|0.0|1.0")) << "another object's row";
        EXPECT_EQ(rowOf(51), QStringLiteral("4.0|4.0|0.0|0.0|1.0")) << "another object's row";
        EXPECT_EQ(single<int>("SELECT count(*) AS v FROM Input WHERE snapshotId = 8", "v"), 0) << "no row is made";
        EXPECT_TRUE(snapshotReads().empty()) << "nothing is read";
    }
    // Saving covers whole snapshots and not just the edited channel: channel 5's row 40 has its
    // saved trim raised from 1.0 to 3.0 although no edit touched it.
    repository->saveStoredSnapshots({7});
    EXPECT_EQ(rowOf(40), QStringLiteral("3.0|3.0|0.0|0.0|1.0")) << "every value of the snapshot's rows is saved";
    EXPECT_EQ(rowOf(51), QStringLiteral("4.0|4.0|0.0|0.0|1.0"));
    EXPECT_TRUE(snapshotReads().empty());
}

// Records in memory, or a read under way, of a snapshot written so in the file are forgotten:
// the next use reads the snapshot again, after the write, and finds it.
TEST_F(SqlInputRepositoryTest, AForgottenSnapshotIsReadAgainWithWhatTheFileTookSince)
{
    open(kSnapshot7);
    ASSERT_TRUE(find(&channel6, 7));
    // Starts a read for snapshot 3 that may still be under way when both snapshots are forgotten,
    // so that forgetting is tried on records in memory and on a pending read.
    repository->readAheadSnapshotData(3);
    const std::vector<std::function<void(IInputData&)>> writes{[](IInputData& record) { record.setBalance(0.5f); }};
    // Changes the row in the file but not the record in memory, which still has balance 0.0.
    // Without forgetting, the look-up below would answer from that stale record.
    repository->writeIntoStoredSnapshots(&channel6, {7}, writes, false);
    repository->forgetSnapshotData({7, 3});
    EXPECT_FALSE(repository->holdsSnapshotData(7));
    forgetTraffic();
    const std::shared_ptr<IInputData> again = find(&channel6, 7);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->balance(), 0.5f);
    EXPECT_EQ(snapshotReads(), std::vector<std::string>{select(7)});
    EXPECT_TRUE(inserts().empty()) << "no second row";
}

// Which snapshots hold a value never saved, as the file has it with every change handed in:
// a session load asks so to mark its snapshots without reading their records. A value against
// NULL counts; a row of another snapshot or outside the range does not.
TEST_F(SqlInputRepositoryTest, TheSnapshotsWithUnsavedValuesAreFoundInTheFileWithoutReadingTheirRecords)
{
    // Row 31 makes snapshot 3 unsaved through a width of 1.0 against NULL. A plain "not equal"
    // with NULL gives NULL in SQL and would miss it. The row of snapshot 0 is clean.
    open(kSnapshot7
         + std::string("INSERT INTO Input(id, snapshotId, channelNumber, channelType, trim, trim_saved, width, "
                       "width_saved) VALUES (30, 3, 5, 0, 1.0, 1.0, 1.0, 1.0), (31, 3, 6, 0, 2.0, 2.0, 1.0, NULL);"
                       "INSERT INTO Input(id, snapshotId, channelNumber, channelType, trim, trim_saved) VALUES "
                       "(10, 0, 5, 0, 1.0, 1.0);"));
    // Waits for the query to end before returning, so the callback's reference to the local set
    // stays valid. The set also exposes a snapshot reported twice for two unsaved rows.
    const auto unsaved = [this](unsigned long long first, unsigned long long last) {
        std::set<unsigned long long> found;
        wait(repository->findSnapshotsWithUnsavedData(first, last, [&found](unsigned long long id) {
            EXPECT_TRUE(found.insert(id).second) << "each snapshot once";
        }));
        return found;
    };
    // Snapshot 7 is found through row 40 and snapshot 3 through row 31; snapshot 0 is in range but
    // has nothing unsaved.
    EXPECT_EQ(unsaved(0, 100), (std::set<unsigned long long>{3, 7}));
    EXPECT_EQ(unsaved(4, 100), (std::set<unsigned long long>{7}));
    // Both ends of the range belong to it, so 3 to 3 still finds snapshot 3.
    EXPECT_EQ(unsaved(3, 3), (std::set<unsigned long long>{3}));
    EXPECT_EQ(unsaved(8, 9999), (std::set<unsigned long long>{}));
    EXPECT_EQ(unsaved(7, 3), (std::set<unsigned long long>{})) << "an empty range";
    // Searching from position 0 only makes this a "starts with" test: every load must be the
    // DISTINCT query on ids, and none may fetch records.
    for (const std::string& load : database.loads())
        EXPECT_EQ(load.rfind("SELECT DISTINCT snapshotId FROM Input WHERE (", 0), 0u) << load;

    // Saved before it was ever read: its rows are read and their values saved.
    repository->saveSnapshotData(7);
    EXPECT_EQ(unsaved(7, 7), (std::set<unsigned long long>{}));
    EXPECT_EQ(single<float>("SELECT trim_saved FROM Input WHERE id = 40", "trim_saved"), 3.0f);
    find(&channel6, 7)->setBalance(0.5f);
    EXPECT_EQ(unsaved(7, 7), (std::set<unsigned long long>{7})) << "a change handed in is seen";
    // Looking up without keeping edits returns the balance to its saved 0.0 and writes that, so
    // the next query no longer finds the snapshot.
    find(&channel6, 7, false);
    EXPECT_EQ(unsaved(7, 7), (std::set<unsigned long long>{})) << "set back";
}

// While a change of a record has not reached the file (here: the file cannot be written), no
// snapshot is let go: read again, it would come back without the change, and its next edit
// would write the old values over it for good.
TEST_F(SqlInputRepositoryTest, NoSnapshotIsLetGoWhileAChangeHasNotReachedTheFile)
{
    std::string others;
    for (int id = 10; id < 20; ++id)
        others += "INSERT INTO Snapshot(id, number) VALUES (" + std::to_string(id) + ", " + std::to_string(id) + ");";
    // A file on disk is needed here, because the test blocks its journal by name.
    const QString file = dir.filePath(QStringLiteral("kept.db"));
    const std::string seed = std::string(Parents) + kSnapshot7 + others;
    // Schema and seed go into one transaction, so the file is filled completely or not at all.
    openFile(file, [seed](Kestrune::Database::SqLiteDatabase& database) {
        database.execute("BEGIN TRANSACTION;");
        Kestrune::Database::SessionSchema::create(database);
        database.execute(seed);
        database.execute("COMMIT;");
    });
    // This first edit has to reach the file while writing still works; it brings the journal into
    // being that is made unwritable next.
    find(&channel6, 7)->setBalance(0.25f);
    wait(worker->flush());
    ASSERT_TRUE(database.allStored());
    // The journal the file keeps from its first write can no longer be written.
    UnwritableFile journal(file + QStringLiteral("-journal"));
    ASSERT_TRUE(journal.failure().isEmpty()) << journal.failure().toStdString();
    // Weak, because a record held by the test would stay alive anyway and prove nothing about the
    // repository's own reason for keeping it.
    const std::weak_ptr<IInputData> record = repository->findData(&channel6, 7, true);
    record.lock()->setBalance(0.5f);
    wait(worker->flush());
    // Confirms that the second edit is really stuck, since the rest of the test depends on it.
    ASSERT_FALSE(database.allStored());

    // Ten later reads push snapshot 7 out of the recently read ones, so that being recent cannot
    // be what keeps it.
    for (unsigned long long id = 10; id < 20; ++id)
        wait(repository->loadSnapshotData(id));
    // An empty set means that no snapshot is in use, which leaves the pending change as the sole
    // ground for keeping the record.
    repository->releaseSnapshotData({});
    EXPECT_FALSE(record.expired()) << "kept while its change is not in the file";
    const std::shared_ptr<IInputData> again = find(&channel6, 7);
    ASSERT_TRUE(again);
    // The file has 0.25 at best; 0.5 can come only from the record kept in memory.
    EXPECT_EQ(again->balance(), 0.5f);
}

// The records of a snapshot not in use go once more snapshots than a show run goes back to
// have been read since, unless something holds one of them; the next look-up reads the
// snapshot again, changes and all, and makes no second row for an object.
TEST_F(SqlInputRepositoryTest, ReleasedSnapshotsAreReadAgainWithTheirChangesWhenNextNeeded)
{
    std::string others;
    for (int id = 10; id < 20; ++id)
        others += "INSERT INTO Snapshot(id, number) VALUES (" + std::to_string(id) + ", " + std::to_string(id) + ");";
    open(kSnapshot7 + others);
    find(&channel6, 7)->setBalance(0.25f);
    // Weak pointers watch the records without holding them, as a strong one would block the very
    // release under test.
    const std::weak_ptr<IInputData> first = repository->findData(&channel6, 7, true);
    const std::weak_ptr<IInputData> crashRecovery = repository->findOrCreateSessionData(&channel6, &copier);
    ASSERT_FALSE(crashRecovery.expired());

    repository->releaseSnapshotData({});
    // No other stored snapshot has been read since, so snapshot 7 is still recent and stays
    // although nobody uses it.
    EXPECT_FALSE(first.expired()) << "read last";
    for (unsigned long long id = 10; id < 20; ++id)
        wait(repository->loadSnapshotData(id));
    // By now ten other snapshots were read later. The three calls from here take the remaining
    // grounds in turn: named as in use, held by someone, and finally neither.
    repository->releaseSnapshotData({7});
    EXPECT_FALSE(first.expired()) << "in use";
    {
        // The scope ends the hold before the last release; otherwise the record would stay there
        // too.
        const std::shared_ptr<IInputData> held = first.lock();
        repository->releaseSnapshotData({});
        EXPECT_FALSE(first.expired()) << "held";
    }
    repository->releaseSnapshotData({});
    EXPECT_TRUE(first.expired());
    EXPECT_FALSE(crashRecovery.expired()) << "the live state stays";

    forgetTraffic();
    const std::shared_ptr<IInputData> again = find(&channel6, 7);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->balance(), 0.25f);
    // The one load is the snapshot's SELECT. The largest id is not asked for again, and channel 5
    // below is served from the same read.
    EXPECT_EQ(database.loads(), std::vector<std::string>{select(7)});
    EXPECT_TRUE(inserts().empty()) << "no second row";
    ASSERT_TRUE(find(&channel5, 7));
    EXPECT_EQ(database.loads().size(), 1u);
}

// A read ahead can be joined: later requests for the same snapshot wait for it and do not queue a
// SELECT of their own.
TEST_F(SqlInputRepositoryTest, ASnapshotReadAheadIsReadOnceAndItsRecallWaitsForThatRead)
{
    open(kSnapshot7);
    // The database thread is busy: the recall's request comes while the read ahead waits.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::future<void> blocker = worker->queueJob([released] { released.wait(); });
    repository->readAheadSnapshotData(7);
    // A repeated read ahead while the first is still waiting must not queue another read.
    repository->readAheadSnapshotData(7);
    std::future<void> recall = repository->loadSnapshotData(7);
    release.set_value();
    wait(std::move(blocker));
    wait(std::move(recall));
    const auto reads = database.loads();
    EXPECT_EQ(std::count(reads.begin(), reads.end(), select(7)), 1) << "one SELECT for the read ahead and the recall";

    forgetTraffic();
    ASSERT_TRUE(find(&channel5, 7));
    EXPECT_EQ(find(&channel5, 7)->trim(), 3.0f);
    repository->readAheadSnapshotData(7);
    wait(repository->loadSnapshotData(7));
    EXPECT_TRUE(database.loads().empty()) << "a snapshot in memory is not read again";
}

// A read ahead has no caller waiting for its result, so its failure must not be remembered as
// "snapshot 7 is empty".
TEST_F(SqlInputRepositoryTest, AReadAheadThatFailedIsReadAgainWhenTheRecallNeedsIt)
{
    open(kSnapshot7);
    // Without the column under its usual name, building a record from a row fails. The statement
    // goes through the worker, as the database belongs to that thread.
    wait(worker->load("ALTER TABLE Input RENAME COLUMN width_saved TO held", [](const SqLiteRow&) {}, [] {}));
    {
        LogCapture log;
        repository->readAheadSnapshotData(7);
        // An empty job used as a barrier: jobs run in order, so once it is done the read ahead has
        // failed, before the column gets its name back.
        wait(worker->queueJob([] {}));
    }
    // The file is whole again by the time the snapshot is recalled.
    wait(worker->load("ALTER TABLE Input RENAME COLUMN held TO width_saved", [](const SqLiteRow&) {}, [] {}));
    forgetTraffic();
    wait(repository->loadSnapshotData(7));
    EXPECT_EQ(snapshotReads(), std::vector<std::string>{select(7)});
    ASSERT_TRUE(find(&channel5, 7));
    EXPECT_EQ(find(&channel5, 7)->trim(), 3.0f);
}

// Recalls asked for faster than the file is read: each newer one gives up the reads that the
// recalls it overtook and the reads ahead asked for and that have not begun, so that its own
// read is the next the database thread runs. A read that something else waits for (an update,
// a look-up) goes on, and a snapshot given up is read when next needed.
TEST_F(SqlInputRepositoryTest, ANewerRecallGivesUpTheReadsOfOlderOnesAndOfTheReadsAhead)
{
    open(kSnapshot7);
    // The database thread is busy (a long read, another program's lock) while they come.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::future<void> blocker = worker->queueJob([released] { released.wait(); });
    repository->readAheadSnapshotData(11);
    repository->readAheadSnapshotData(12);
    // Joins the read ahead of snapshot 12 queued above. With an update now waiting for it, that
    // read must survive the recalls that follow.
    std::future<void> update = repository->loadSnapshotData(12);
    std::vector<std::shared_future<void>> overtaken;
    // In turn, the recall of 13 gives up 11, the recall of 14 gives up 13, and the one of 7 below
    // gives up 14. Snapshot 12 is passed over each time.
    for (const unsigned long long snapshot : {13ull, 14ull}) {
        repository->giveUpReadsOtherThan(snapshot);
        overtaken.push_back(repository->readSnapshotDataForRecall(snapshot));
    }
    repository->giveUpReadsOtherThan(7);
    std::shared_future<void> newest = repository->readSnapshotDataForRecall(7);
    release.set_value();
    wait(std::move(blocker));
    // Limited to five seconds, so a read that never completes fails the test and does not hang it.
    ASSERT_EQ(newest.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    newest.get();
    wait(std::move(update));
    for (const std::shared_future<void>& read : overtaken) {
        ASSERT_EQ(read.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        // Giving up ends the future with an exception. Whoever waits for an overtaken recall is
        // woken and can tell that no data came.
        EXPECT_THROW(read.get(), SessionFileException);
    }
    // Lets whatever is still queued run first, so the checks below would notice a given-up read
    // that ran late.
    wait(worker->queueJob([] {}));

    EXPECT_TRUE(repository->holdsSnapshotData(7));
    EXPECT_TRUE(repository->holdsSnapshotData(12)) << "the update's read went on";
    for (const unsigned long long snapshot : {11ull, 13ull, 14ull})
        EXPECT_FALSE(repository->holdsSnapshotData(snapshot)) << snapshot << " was read though given up";
    ASSERT_TRUE(find(&channel5, 7));
    EXPECT_EQ(find(&channel5, 7)->trim(), 3.0f);

    // Giving up is no lasting mark on the snapshot: a new request queues a fresh read.
    std::shared_future<void> again = repository->readSnapshotDataForRecall(13);
    ASSERT_EQ(again.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    again.get();
    EXPECT_TRUE(repository->holdsSnapshotData(13)) << "read again when next needed";
}

// Hands the repository's notices to the test instead of a worker.
class NoticeCapture : public ISessionDatabase, public IQueryRepository
{
public:
    // The future already carries the exception when it is returned, which keeps it valid after the
    // local promise is gone. Neither callback is called, just as with a closed database.
    std::future<void> load(const std::string&, std::function<void(const SqLiteRow&)>, std::function<void()>) override
    {
        std::promise<void> none;
        none.set_exception(std::make_exception_ptr(Kestrune::Database::SessionFileNotOpenException(
            "Unable to execute the load command as the database is not open.")));
        return none.get_future();
    }
    // Drops the parameters and the cancel flag, since no statement is ever run.
    std::future<void> loadPrepared(const std::string& sql, Kestrune::Database::SqlQueryParameters,
                                   std::function<void(const SqLiteRow&)> onRow, std::function<void()> onDone,
                                   std::shared_ptr<const std::atomic<bool>>) override
    {
        return load(sql, std::move(onRow), std::move(onDone));
    }
    void execute(QueryId, Kestrune::Database::SqlQueryParameters&&) override {}
    void executeText(const std::string&, Kestrune::Database::SqlQueryParameters&&) override {}
    // Keeps the plain pointer without owning it; the test calls it back by hand while the
    // repository is still alive.
    void registerObserver(Kestrune::Database::IDatabaseObserver* observer) override { observers.push_back(observer); }
    // The id is the size of the list after the append, so ids start at 1 and are distinct over
    // both opens.
    QueryId registerQuery(QueryType type, const std::string& sql) override
    {
        registered.emplace_back(type, sql);
        return QueryId(registered.size());
    }

    std::vector<Kestrune::Database::IDatabaseObserver*> observers;
    std::vector<std::pair<QueryType, std::string>> registered;
};

// The observer has to be there from construction, since a repository that registered later could
// miss the opening. Statements belong to an open file and are registered anew for each one.
TEST(SqlInputRepositoryNoticeTest, RegistersWithTheDatabaseAtOnceAndItsInsertBeforeItsUpdateOnEachOpen)
{
    NoticeCapture capture;
    SqlInputRepository repository(&capture);
    ASSERT_EQ(capture.observers.size(), 1u);
    EXPECT_TRUE(capture.registered.empty());
    const auto mapping = SqlInputData::createMappings();
    // Opening twice shows that the close clears enough for the second open to register both
    // statements again.
    for (int file = 0; file < 2; ++file) {
        capture.observers.front()->databaseOpen(&capture);
        capture.observers.front()->databaseClosed();
    }
    const std::pair<QueryType, std::string> insert(QueryType::Insert, mapping.insertText);
    const std::pair<QueryType, std::string> update(QueryType::Update, mapping.updateText);
    EXPECT_EQ(capture.registered, (std::vector<std::pair<QueryType, std::string>>{insert, update, insert, update}));
}

TEST_F(SqlInputRepositoryTest, OpeningAFileStartsWithAnEmptyCacheAndAutosaveOff)
{
    open(kSnapshot7);
    repository->setSnapshotChangeListener(&listener);
    // Set on the first file in order to see it fall back to off with the next one. The edit of
    // snapshot 3 proves that it was in effect before.
    repository->setAutosaveState(true);
    find(&channel5, 7);
    repository->createData(&channel5, 3, &copier);
    find(&channel5, 3)->setTrim(1.5f);
    ASSERT_EQ(inserts().size(), 1u);
    ASSERT_EQ(updates().size(), 1u);
    const auto mapping = SqlInputData::createMappings();
    EXPECT_EQ(inserts().front().sql, mapping.insertText);
    EXPECT_EQ(updates().front().sql, mapping.updateText);
    EXPECT_EQ(updates().front().value(":trim_saved").toFloat(), 1.5f) << "autosave on";

    open(kSnapshot7);
    const auto record = find(&channel5, 7);
    ASSERT_TRUE(record);
    EXPECT_EQ(database.loads(), std::vector<std::string>{select(7)}) << "the cache was emptied";
    record->setTrim(5.0f);
    // The edit under autosave was not reported, so the single 7 comes from this edit. Had autosave
    // stayed on, the list would be empty.
    EXPECT_EQ(listener.changed(), std::vector<unsigned long long>{7}) << "autosave is off again";
}

// The model may keep a record after its file is closed. Editing it must do no harm, and must not
// surface in the file opened next.
TEST_F(SqlInputRepositoryTest, AChangeWhileNoFileIsOpenIsDroppedByTheWorker)
{
    open(kSnapshot7);
    const auto held = find(&channel5, 7);
    close();
    held->setTrim(12.0f);
    EXPECT_TRUE(database.statements().empty()) << "no statement is registered";

    {
        // Captures the warning that a look-up without an open file logs.
        LogCapture log;
        EXPECT_FALSE(find(&channel5, 7));
    }
    open(kSnapshot7);
    // The reopened file shows the seeded 3.0 and not the 12.0 set while none was open.
    EXPECT_EQ(single<float>("SELECT trim FROM Input WHERE id = 40", "trim"), 3.0f);
}

// A look-up reports the failure in the log and returns nothing, while loadSnapshotData() passes
// the exception to its caller through the future.
TEST_F(SqlInputRepositoryTest, WithoutAFileLookUpLogsOnceAndCreationMakesNothing)
{
    LogCapture log;
    EXPECT_FALSE(find(&channel5, 3));
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList{"DB ERROR \"in load all data for snapshot 3\"  >>> Database reported error:  \"Unable to "
                          "execute the load command as the database is not open.\""});

    // Both ways of creating give up before an id is drawn or a live value is copied, because the
    // snapshot's existing rows could not be read.
    EXPECT_TRUE(repository->createData(&channel5, 3, &copier).expired());
    EXPECT_TRUE(repository->findOrCreateSessionData(&channel5, &copier).expired());
    EXPECT_TRUE(database.statements().empty());
    EXPECT_TRUE(copier.forced.empty());
    for (const std::string& load : database.loads())
        EXPECT_EQ(load.find("MAX(id)"), std::string::npos) << "no id is drawn";

    EXPECT_THROW(repository->loadSnapshotData(3).get(), Kestrune::Database::SessionFileNotOpenException);

    // The failure is not kept as an empty snapshot, or the look-up in the opened file would find
    // nothing.
    open(kSnapshot7);
    EXPECT_TRUE(find(&channel5, 7)) << "opening a file lets the next request read";
}

TEST_F(SqlInputRepositoryTest, AfterAFailedReadNoSecondRowIsCreatedForTheObject)
{
    // The file is damaged once open: the rows of table Input lose a saved column.
    open(kSnapshot7);
    wait(worker->load("ALTER TABLE Input DROP COLUMN width_saved", [](const SqLiteRow&) {}, [] {}));
    LogCapture log;
    // Two requests, two attempts: the look-up fails and logs, then the creation reads again, fails
    // and logs once more. As the rows are unknown, a new record could double row 40, so none is
    // made.
    EXPECT_FALSE(find(&channel5, 7));
    EXPECT_TRUE(repository->createData(&channel5, 7, &copier).expired());
    ASSERT_EQ(log.messages(QtWarningMsg).size(), 2);
    EXPECT_TRUE(log.messages(QtWarningMsg).front().startsWith(
        "DB ERROR \"in load all data for snapshot 7\"  >>> Database reported error:  \"Unable to find column: "));
    EXPECT_TRUE(inserts().empty());
    EXPECT_EQ(database.loads(), std::vector<std::string>(2, select(7))) << "each request reads again";
    // Rows 40 and 41 are still the only ones of the snapshot.
    EXPECT_EQ(single<int>("SELECT COUNT(*) AS n FROM Input WHERE snapshotId = 7", "n"), 2);
}

TEST_F(SqlInputRepositoryTest, AFailedIdLeavesNoRecordAndWritesNothing)
{
    auto provider = std::make_shared<FailingIdentityProvider>();
    // Constructed before the file is opened, so that it hears of the opening like the fixture's
    // own repository.
    ProvidedInputRepository failing(&database, provider);
    open(kSnapshot7);
    EXPECT_TRUE(failing.createData(&channel5, 3, &copier).expired());
    EXPECT_EQ(provider->calls, 1);
    // The copier was not called, which shows that the id is drawn before any live value is copied.
    EXPECT_TRUE(copier.forced.empty());
    EXPECT_TRUE(database.statements().empty());
    EXPECT_FALSE(failing.findData(&channel5, 3, true).lock()) << "nothing was cached";
    EXPECT_TRUE(failing.findOrCreateSessionData(&channel5, &copier).expired());
    // Removing a snapshot for which no record was ever cached must pass without error.
    failing.removeSnapshotData(3);
    // The local repository is destroyed at the end of this test, before the fixture with its
    // worker. The thread is therefore ended here, so that it no longer runs while the repository
    // goes away.
    worker->stop();
    worker->wait(5000);
}

// Removal leaves the snapshot known as empty. Forgetting it instead would make the next look-up
// read the file and could bring the records back.
TEST_F(SqlInputRepositoryTest, ARemovedSnapshotIsNeverReadAgain)
{
    open(kSnapshot7);
    ASSERT_TRUE(find(&channel5, 7));
    repository->removeSnapshotData(7);
    EXPECT_FALSE(find(&channel5, 7));
    EXPECT_FALSE(find(&channel6, 7));
    EXPECT_EQ(database.loads(), std::vector<std::string>{select(7)});

    // Creating after the removal starts a new set in which channel 6 has its new record and
    // channel 5 still has none.
    const auto created = repository->createData(&channel6, 7, &copier).lock();
    ASSERT_TRUE(created);
    EXPECT_EQ(find(&channel6, 7), created);
    EXPECT_FALSE(find(&channel5, 7)) << "the new set holds only the new record";
    repository->saveSnapshotData(7);
}

// A snapshot's records share one block of memory with its cache; a record the model still
// holds must outlive the cache, its removal and the close of the file, values intact.
TEST_F(SqlInputRepositoryTest, ARecordHeldPastItsCacheKeepsItsValuesAndItsRow)
{
    open(kSnapshot7);
    const auto held = find(&channel5, 7);
    ASSERT_TRUE(held);
    // The strong pointer returned by the look-up ends with this statement, leaving the cache as
    // the sole owner.
    const std::weak_ptr<IInputData> dropped = find(&channel6, 7);
    repository->removeSnapshotData(7);
    EXPECT_TRUE(dropped.expired()) << "only the cache held it";
    EXPECT_EQ(held->trim(), 3.0f);
    EXPECT_EQ(held->delay(), 0.5f);
    EXPECT_EQ(held->polarity(), InputPolarity::LeftReversed);

    // The record still writes itself by its own id, 40, although the repository no longer lists
    // it.
    held->setTrim(-4.0f);
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates().front().itemId, 40u);
    EXPECT_EQ(single<float>("SELECT trim FROM Input WHERE id = 40", "trim"), -4.0f);

    // After the close there is no file to read from, so these values must come from the record's
    // own memory.
    close();
    EXPECT_EQ(held->trim(), -4.0f);
    EXPECT_EQ(held->width(), 1.0f);
}

// Two threads ask for different channels of the same unread snapshot, so either may come first or
// arrive while the read is running. Both must wait for the rows and get their record.
TEST_F(SqlInputRepositoryTest, RecordsAreLookedUpFromOtherThreadsWhileTheDatabaseThreadReads)
{
    open(kSnapshot7);
    std::future<bool> other = std::async(std::launch::async, [this] { return bool(find(&channel6, 7)); });
    EXPECT_TRUE(find(&channel5, 7));
    EXPECT_TRUE(other.get());
}

} // namespace
