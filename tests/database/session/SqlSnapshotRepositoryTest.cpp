/*
 * Tests how snapshots are created, listed, changed and deleted, along with two reserved records
 * that live in the same table but stay out of the listing. A new snapshot gets its id from the
 * identity provider, is filled in by the caller's data provider and is then inserted, in that
 * order. The repository owns the records and gives out weak pointers. The tests compare the
 * recorded statements with the rows in the table.
 */
#include "core/session/ISnapshotData.h"
#include "core/session/ISnapshotDataProvider.h"
#include "database/session/SqlSnapshotRepository.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/session/SessionTableFixture.h"
#include "tests/support/LogCapture.h"

#include <QSignalSpy>

using namespace Kestrune::Database;
using KestruneCore::ISnapshotData;
using KestruneDatabase::SqlSnapshotRepository;

namespace {

const std::string kInsert = "INSERT INTO Snapshot (id, number, name, note, hasUnsavedChanges, gpoSnapshotBehaviour) "
                            "VALUES (:id, :number, :name, :note, :hasUnsavedChanges, :gpoSnapshotBehaviour)";
const std::string kDelete = "DELETE FROM Snapshot WHERE id = :id";

// Names the new record and notes how many statements had been queued by then.
class NamingProvider : public KestruneCore::ISnapshotDataProvider
{
public:
    explicit NamingProvider(RecordingSessionDatabase& database)
        : m_database(database)
    {
    }

    void setDataValues(ISnapshotData* data) override
    {
        statementsBefore = m_database.statements().size();
        data->setName("Verse");
        data->setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour::GpoOff);
    }

    // Starts at a value that the tests' calls do not produce, so finding 99 afterwards means that
    // setDataValues() was never called, while 0 means that it ran before anything was queued.
    std::size_t statementsBefore = 99;

private:
    RecordingSessionDatabase& m_database;
};

class SqlSnapshotRepositoryTest : public SessionTableFixture
{
protected:
    SqlSnapshotRepository repository{&database, std::make_unique<IdentityProvider>("Snapshot", &database)};
};

// Dereferences each pointer without a check, so the records must still be held by the repository
// when this is called.
std::vector<quint16> numbersOf(const std::vector<std::weak_ptr<ISnapshotData>>& snapshots)
{
    std::vector<quint16> numbers;
    for (const auto& snapshot : snapshots)
        numbers.push_back(snapshot.lock()->number());
    return numbers;
}

TEST_F(SqlSnapshotRepositoryTest, TheReservedRecordsAreInsertedOnceAndNeverListed)
{
    openSession("session.db", "INSERT INTO Snapshot (id, number, name) VALUES (1, 1, 'Intro'), (2, 2, 'Chorus');");
    repository.ensureCrashRecoverySnapshotExists();
    repository.ensureCrashRecoverySnapshotExists();
    repository.ensureSessionSnapshotExists();

    const auto inserts = database.statements(kInsert);
    ASSERT_EQ(inserts.size(), 2u);
    // The recovery record has id 0 and number 65535, the session record id 9999 and number 65534.
    // These are the two highest numbers a quint16 can hold.
    EXPECT_EQ(inserts[0].value(":id").toULongLong(), 0u);
    EXPECT_EQ(inserts[0].value(":number").toInt(), 65535);
    EXPECT_EQ(inserts[1].value(":id").toULongLong(), 9999u);
    EXPECT_EQ(inserts[1].value(":number").toInt(), 65534);
    EXPECT_EQ(numbersOf(repository.loadAllSnapshots()), (std::vector<quint16>{1, 2}));
    // Unlike the listing above, the table itself does show the reserved rows.
    EXPECT_EQ(column<int>("SELECT id FROM Snapshot ORDER BY id", "id"), (std::vector<int>{0, 1, 2, 9999}));

    // A file that has them already gets no second copy.
    closeSession();
    // Drops the two earlier inserts, so that anything found below was queued after the reopening.
    database.clearStatements();
    openSession();
    repository.ensureCrashRecoverySnapshotExists();
    repository.ensureSessionSnapshotExists();
    EXPECT_TRUE(database.statements().empty());
}

TEST_F(SqlSnapshotRepositoryTest, TheUnsavedFlagIsAnnouncedOnEveryCallButWrittenOnlyWhenItChanges)
{
    openSession("session.db", "INSERT INTO Snapshot (id, number, name) VALUES (1, 1, 'Intro');");
    const std::shared_ptr<ISnapshotData> snapshot = repository.loadAllSnapshots().at(0).lock();
    QSignalSpy flags(snapshot.get(), &ISnapshotData::hasUnsavedChangesChanged);
    QSignalSpy changes(snapshot.get(), &ISnapshotData::dataChanged);

    // The first call changes the flag, so it gives both signals and an update. The second finds it
    // already set and repeats just the flag signal: 2 flag signals, 1 data signal, 1 statement.
    snapshot->setHasUnsavedChanges(true);
    snapshot->setHasUnsavedChanges(true);
    ASSERT_EQ(flags.count(), 2);
    EXPECT_TRUE(flags.at(1).at(0).toBool());
    EXPECT_EQ(changes.count(), 1);
    ASSERT_EQ(database.statements().size(), 1u);
    EXPECT_EQ(database.statements().front().type, QueryType::Update);
    EXPECT_EQ(database.statements().front().itemId, 1u);

    snapshot->setName("Intro");
    snapshot->setNumber(1);
    EXPECT_EQ(changes.count(), 1);
    snapshot->setNote("Band on stage");
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(column<QString>("SELECT note FROM Snapshot", "note"), std::vector<QString>{"Band on stage"});
    EXPECT_EQ(column<bool>("SELECT hasUnsavedChanges FROM Snapshot", "hasUnsavedChanges"), std::vector<bool>{true});
}

TEST_F(SqlSnapshotRepositoryTest, ANewSnapshotIsFilledByTheProviderBeforeItIsStored)
{
    // With 9999 as the largest id present, the new record gets 9999 + 1 = 10000, not 3 + 1 = 4.
    // The snapshot number is separate and comes from the caller.
    openSession("session.db", "INSERT INTO Snapshot (id, number) VALUES (0, 65535), (3, 1), (9999, 65534);");
    NamingProvider provider(database);
    const std::shared_ptr<ISnapshotData> created = repository.createSnapshotData(4, &provider).lock();
    ASSERT_TRUE(created);
    // The id continues after the largest one of the table, reserved records aside.
    EXPECT_EQ(created->id(), 10000u);
    EXPECT_EQ(created->number(), 4);
    EXPECT_EQ(provider.statementsBefore, 0u);
    const auto inserts = database.statements(kInsert);
    ASSERT_EQ(inserts.size(), 1u);
    // One statement in all: the name and behaviour set by the provider travel in the insert and
    // cause no update of their own.
    EXPECT_EQ(database.statements().size(), 1u);
    EXPECT_EQ(inserts.front().value(":name").toString(), "Verse");
    // The behaviour is stored as a number, 2 for GpoOff.
    EXPECT_EQ(inserts.front().value(":gpoSnapshotBehaviour").toInt(), 2);
    EXPECT_EQ(numbersOf(repository.loadAllSnapshots()), (std::vector<quint16>{1, 4}));
}

TEST_F(SqlSnapshotRepositoryTest, OnlyAHeldSnapshotIsDeleted)
{
    openSession("session.db", "INSERT INTO Snapshot (id, number) VALUES (1, 1), (2, 2);");
    // A weak pointer, so that it can show below that the repository has released the record.
    std::weak_ptr<ISnapshotData> second = repository.loadAllSnapshots().at(1);

    // No held snapshot has id 7, so no delete is queued for it.
    repository.deleteSnapshot(7);
    EXPECT_TRUE(database.statements().empty());

    repository.deleteSnapshot(2);
    const auto deletes = database.statements(kDelete);
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes.front().value(":id").toULongLong(), 2u);
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(numbersOf(repository.loadAllSnapshots()), std::vector<quint16>{1});
    EXPECT_EQ(column<int>("SELECT id FROM Snapshot", "id"), std::vector<int>{1});
}

TEST_F(SqlSnapshotRepositoryTest, WithoutAnIdNothingIsCreated)
{
    LogCapture log;
    NamingProvider provider(database);
    // No session is open, so the id cannot be read. The method gives up before it calls the
    // provider, which the untouched 99 shows, and returns an expired pointer.
    EXPECT_TRUE(repository.createSnapshotData(1, &provider).expired());
    EXPECT_EQ(provider.statementsBefore, 99u);
    EXPECT_TRUE(database.statements().empty());
    EXPECT_TRUE(log.contains(QtCriticalMsg, "Unable to get identity for table Snapshot The exception was: Unable to "
                                            "execute the load command as the database is not open."));
}

} // namespace
