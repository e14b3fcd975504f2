/*
 * Exercises the SQLite wrappers against real database files in a temporary folder, from preparing
 * and binding through stepping to reading columns by name. Values go in through named parameters
 * and come back through a row that reads whatever row its statement stands on, so a statement must
 * be stepped before a read and reset before it is bound again. Failures are expected as exceptions
 * carrying SQLite's codes, or -1 for a column that is not found. The later tests cover change
 * counts, transactions, backup, and a process-wide stop request, which each test that raises it
 * must clear again.
 */
#include "common/StopRequest.h"
#include "database/sqlite/SqLiteBackup.h"
#include "database/sqlite/SqLiteColumnPlace.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"
#include "database/sqlite/SqlQueryParameters.h"

#include "tests/support/LogCapture.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <vector>

using namespace Kestrune::Database;

namespace {

// The explicit numbers are what the database holds: a stored 7 reads back as Blue, and Red is
// written as the integer 3.
enum class Colour
{
    Red = 3,
    Blue = 7,
};

// Each test gets a new fixture and so an empty database, which is why two tests can both create a
// table T.
class SqLiteWrappersTest : public ::testing::Test
{
protected:
    // Declared before the database, so the folder exists when the file is opened and is removed
    // only after the connection has closed.
    QTemporaryDir dir;
    SqLiteDatabase database{dir.filePath("wrappers.db"), SqLiteDatabase::OpenMode::ReadWriteCreate};

    // Runs a one-row query and hands its row to the check.
    template <typename Check>
    void withRow(const std::string& sql, Check check)
    {
        std::unique_ptr<SqLiteStatement> statement = database.prepare(sql);
        // A failed assertion returns from this helper alone: the check is skipped, but the calling
        // test goes on.
        ASSERT_TRUE(statement->step()) << sql;
        check(SqLiteRow(*statement));
    }
};

TEST_F(SqLiteWrappersTest, RowReadsWithSqLiteConversions)
{
    withRow("SELECT 70000 AS u16, 300 AS u8, -5 AS i, 2 AS flag, 0 AS off, 9223372036854775813 AS big, "
            "0.25 AS f, 'Grüße' AS text, NULL AS absent",
            [](const SqLiteRow& row) {
                // Integers too large for the type keep their low bits: 70000 - 65536 = 4464 here,
                // and 300 - 256 = 44 for the next.
                EXPECT_EQ(row.value<unsigned short>("u16"), 4464);
                EXPECT_EQ(row.value<unsigned char>("u8"), 44);
                EXPECT_EQ(row.value<int>("i"), -5);
                EXPECT_TRUE(row.value<bool>("flag"));
                EXPECT_FALSE(row.value<bool>("off"));
                // 0.25 has an exact binary form, so exact equality holds for the float.
                EXPECT_EQ(row.value<float>("f"), 0.25f);
                EXPECT_EQ(row.value<QString>("text"), QStringLiteral("Grüße"));
                EXPECT_EQ(row.value<std::string>("text"), std::string("Grüße"));

                // NULL is not an error for a reader: numbers give zero, bool gives false and
                // strings come back empty.
                EXPECT_EQ(row.value<float>("absent"), 0.0f);
                EXPECT_EQ(row.value<int>("absent"), 0);
                EXPECT_EQ(row.value<unsigned long long>("absent"), 0u);
                EXPECT_FALSE(row.value<bool>("absent"));
                EXPECT_TRUE(row.value<QString>("absent").isEmpty());
                EXPECT_TRUE(row.value<std::string>("absent").empty());
            });
    // Beyond the signed range SQLite keeps a REAL; a stored 64-bit id comes back whole.
    database.execute("CREATE TABLE Ids(id INTEGER); INSERT INTO Ids VALUES (-1), (7);");
    // SQLite compares signed integers, so -1 is the minimum, although the same 64 bits read as
    // unsigned are the largest value there is.
    withRow("SELECT MIN(id) AS low, MAX(id) AS high FROM Ids", [](const SqLiteRow& row) {
        EXPECT_EQ(row.value<unsigned long long>("low"), 0xFFFFFFFFFFFFFFFFULL);
        EXPECT_EQ(row.value<unsigned long long>("high"), 7u);
    });
}

TEST_F(SqLiteWrappersTest, ColumnsAreFoundByExactName)
{
    withRow("SELECT 7 AS colour, 1 AS Gain", [](const SqLiteRow& row) {
        EXPECT_EQ(row.value<Colour>("colour"), Colour::Blue);
        try {
            row.value<int>("gain");
            FAIL() << "a column of another case was found";
        } catch (const SqLiteException& error) {
            // The column lookup fails in the wrapper and not in SQLite, so both codes are -1 and
            // not an SQLite result code.
            EXPECT_EQ(error.errorCode(), -1);
            EXPECT_EQ(error.extendedErrorCode(), -1);
            // The message is matched whole, with the query text and the line break at its end.
            EXPECT_EQ(std::string(error.what()),
                      "Unable to find column: \"gain\" from query: \"SELECT 7 AS colour, 1 AS Gain\n");
        }
        EXPECT_THROW(row.value<QString>("foo"), SqLiteException);
    });
}

// Rows are mostly read in column order, but any order, a skipped column, a repeated name
// (the first column of the name answers) and a name that is missing read alike on every row.
TEST_F(SqLiteWrappersTest, ColumnsReadInAnyOrderOnEveryRow)
{
    database.execute("CREATE TABLE T(a INTEGER, b INTEGER, c INTEGER); INSERT INTO T VALUES (1, 2, 3), (4, 5, 6);");
    std::unique_ptr<SqLiteStatement> statement = database.prepare("SELECT a, b, c, a + 10 AS a, c * 2 AS d FROM T");
    // One row object serves the whole loop: made before the first step, it reads the row the
    // statement currently stands on.
    const SqLiteRow row(*statement);
    std::vector<std::vector<int>> read;
    while (statement->step()) {
        // In the first row the two later reads of a must give 1 and not 11, the value of the
        // second column of that name, and d is 3 * 2 = 6.
        read.push_back({row.value<int>("a"), row.value<int>("b"), row.value<int>("c"), row.value<int>("a"),
                        row.value<int>("d"), row.value<int>("b"), row.value<int>("d"), row.value<int>("a")});
        // A lookup that fails must not disturb the next one, so c is read again straight after it.
        EXPECT_THROW(row.value<int>("e"), SqLiteException);
        EXPECT_EQ(row.value<int>("c"), read.back()[2]);
    }
    EXPECT_EQ(read, (std::vector<std::vector<int>>{{1, 2, 3, 1, 6, 2, 6, 1}, {4, 5, 6, 4, 12, 5, 12, 4}}));
    // Asked directly for an index, the statement reports a missing name as -1 and does not throw.
    EXPECT_EQ(statement->columnIndex("a"), 0);
    EXPECT_EQ(statement->columnIndex("d"), 4);
    EXPECT_EQ(statement->columnIndex("A"), -1);
}

TEST_F(SqLiteWrappersTest, AColumnsRememberedPlaceFollowsTheStatementItIsReadFrom)
{
    database.execute("CREATE TABLE T(a INTEGER, b INTEGER, c INTEGER); INSERT INTO T VALUES (1, 2, 3), (4, 5, 6);");
    // The same names at other places, read alternately from two statements, as two loads of
    // one table through different columns would.
    std::unique_ptr<SqLiteStatement> forward = database.prepare("SELECT a, b, c FROM T ORDER BY rowid");
    // Here a stands at index 2 and c at 0, the reverse of the other statement, and d exists only
    // in this one, at index 3.
    std::unique_ptr<SqLiteStatement> backward = database.prepare("SELECT c, b, a, a * 100 AS d FROM T ORDER BY rowid");
    const SqLiteRow forwardRow(*forward);
    const SqLiteRow backwardRow(*backward);
    const SqLiteColumnPlace a;
    const SqLiteColumnPlace c;
    const SqLiteColumnPlace missing;
    std::vector<std::vector<int>> read;
    while (forward->step() && backward->step()) {
        // Reading a column of the wrong statement's index would swap values: in the first row a
        // would come out as 3 and c as 1.
        read.push_back({forwardRow.value<int>("a", a), backwardRow.value<int>("a", a), forwardRow.value<int>("c", c),
                        forwardRow.value<int>("c", c), backwardRow.value<int>("c", c), backwardRow.value<int>("a", a)});
        // The same place is used for a miss, a hit and a miss again: neither a failure nor a found
        // index may carry over to the other statement. The hit gives 100, then 400.
        EXPECT_THROW(forwardRow.value<int>("d", missing), SqLiteException);
        EXPECT_EQ(backwardRow.value<int>("d", missing), read.back()[0] * 100);
        EXPECT_THROW(forwardRow.value<int>("d", missing), SqLiteException);
    }
    EXPECT_EQ(read, (std::vector<std::vector<int>>{{1, 1, 3, 3, 3, 1}, {4, 4, 6, 6, 6, 4}}));

    // A statement made later, with the column elsewhere, is not read through the old place.
    std::unique_ptr<SqLiteStatement> later = database.prepare("SELECT b, a FROM T ORDER BY rowid");
    const SqLiteRow laterRow(*later);
    ASSERT_TRUE(later->step());
    // In this statement a is at index 1. Index 0, where the first statement has it, would give b's
    // value 2, and index 2 does not exist.
    EXPECT_EQ(laterRow.value<int>("a", a), 1);
    // A copy of a place starts without one.
    const SqLiteColumnPlace copied(a);
    // The place copied was last used for a at index 1. Had the copy kept that index, this read
    // would give 1 and not b's 2.
    EXPECT_EQ(laterRow.value<int>("b", copied), 2);
    try {
        // The error must quote the query of the row being read, not that of the other statement
        // the place was used with.
        forwardRow.value<int>("e", missing);
        ADD_FAILURE() << "no such column";
    } catch (const SqLiteException& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to find column: \"e\" from query: \"SELECT a, b, c FROM T ORDER BY rowid\n");
        EXPECT_EQ(error.errorCode(), -1);
    }
}

TEST_F(SqLiteWrappersTest, ParametersBoundInAnyOrderOnEveryRunLandInTheirColumns)
{
    database.execute("CREATE TABLE P(a INTEGER, b INTEGER, c INTEGER, d INTEGER)");
    std::unique_ptr<SqLiteStatement> insert = database.prepare("INSERT INTO P VALUES (:a, :b, :c, :d)");
    // Each run names the parameters in its own order, some of them twice (the later value
    // wins), some not at all (NULL), one unknown.
    const std::vector<std::vector<std::pair<std::string, int>>> runs{
        {{":a", 1}, {":b", 2}, {":c", 3}, {":d", 4}},
        {{":a", 5}, {":b", 6}, {":c", 7}, {":d", 8}},
        {{":d", 9}, {":c", 10}, {":b", 11}, {":a", 12}},
        {{":a", 13}, {":c", 14}, {":d", 15}},
        {{":a", 16}, {":a", 17}, {":b", 18}, {":e", 0}, {":c", 19}, {":d", 20}},
        {{":a", 21}, {":b", 22}, {":c", 23}, {":d", 24}, {":b", 25}},
    };
    for (const auto& run : runs) {
        // SQLite refuses to bind to a statement that has been stepped and not reset. A reset keeps
        // the old bindings, so they are cleared as well: otherwise the fourth run, which leaves
        // out :b, would store the 11 of the third.
        insert->reset();
        insert->clearBindings();
        for (const auto& [name, value] : run) {
            // The macro catches the exception, so the run goes on and :c and :d are still bound
            // after the unknown name.
            if (name == ":e")
                EXPECT_THROW(insert->bind(name, QVariant(value)), SqLiteException);
            else
                insert->bind(name, QVariant(value));
        }
        // An INSERT returns no rows, so a step that succeeds reports false.
        EXPECT_FALSE(insert->step());
    }
    std::unique_ptr<SqLiteStatement> select = database.prepare("SELECT a, b, c, d FROM P ORDER BY rowid");
    const SqLiteRow row(*select);
    std::vector<std::vector<int>> stored;
    while (select->step())
        stored.push_back({row.value<int>("a"), row.value<int>("b"), row.value<int>("c"), row.value<int>("d")});
    // The third run was bound backwards and still lands in column order. The 0 in the fourth row
    // is the unbound NULL read as an int.
    EXPECT_EQ(stored, (std::vector<std::vector<int>>{
                          {1, 2, 3, 4}, {5, 6, 7, 8}, {12, 11, 10, 9}, {13, 0, 14, 15}, {17, 18, 19, 20}, {21, 25, 23, 24}}));
}

TEST_F(SqLiteWrappersTest, BindingKeepsTypesAndExactBytes)
{
    // The value column has no declared type, so SQLite applies no conversion and typeof shows the
    // type that was really bound.
    database.execute("CREATE TABLE Value(kind TEXT, value)");
    std::unique_ptr<SqLiteStatement> insert = database.prepare("INSERT INTO Value(kind, value) VALUES (:kind, :value)");

    // The lengths are given explicitly because both values contain zero bytes, at which a plain C
    // string would end.
    const QByteArray bytes("a\0b\0\0c", 6);
    const std::string text("x\0y", 3);
    // The 2 is no upper limit: twelve values are bound below. They share one name, and each is
    // kept as an entry of its own in the order it was bound.
    SqlQueryParameters parameters(1, 2);
    parameters.bind<bool>(":value", true);
    parameters.bind<unsigned char>(":value", 200);
    parameters.bind<unsigned short>(":value", 65535);
    parameters.bind<int>(":value", -12);
    // This exceeds the signed 64-bit range. It has to be stored as the integer with the same bits,
    // -9223372036854775803, since a REAL would lose the low digits.
    parameters.bind<unsigned long long>(":value", 0x8000000000000005ULL);
    parameters.bind<float>(":value", 0.1f);
    parameters.bind<QString>(":value", QStringLiteral("Grüße"));
    // A null QString must become empty text and not NULL. Likewise the null QByteArray below must
    // become an empty blob.
    parameters.bind<QString>(":value", QString());
    parameters.bind<std::string>(":value", text);
    parameters.bind<QByteArray>(":value", bytes);
    parameters.bind<QByteArray>(":value", QByteArray());
    parameters.bind(":value", Colour::Red);
    EXPECT_EQ(parameters.itemId(), 1u);
    ASSERT_EQ(parameters.values().size(), 12u);

    int kind = 0;
    for (const SqlQueryParameters::NamedValue& value : parameters.values()) {
        EXPECT_EQ(value.first, ":value");
        insert->reset();
        insert->clearBindings();
        // The running number, from 0, is stored with each value so that a failing check below can
        // name its entry.
        insert->bind(":kind", QVariant::fromValue(std::to_string(kind++)));
        insert->bind(value.first, value.second);
        EXPECT_FALSE(insert->step());
    }

    struct Expected
    {
        const char* type;
        std::function<void(const SqLiteRow&)> check;
    };
    // Matched to the stored rows by position, so the entries must stay in the order of the bind
    // calls above.
    const std::vector<Expected> expected = {
        {"integer", [](const SqLiteRow& row) { EXPECT_TRUE(row.value<bool>("value")); }},
        {"integer", [](const SqLiteRow& row) { EXPECT_EQ(row.value<unsigned char>("value"), 200); }},
        {"integer", [](const SqLiteRow& row) { EXPECT_EQ(row.value<unsigned short>("value"), 65535); }},
        {"integer", [](const SqLiteRow& row) { EXPECT_EQ(row.value<int>("value"), -12); }},
        {"integer",
         [](const SqLiteRow& row) { EXPECT_EQ(row.value<unsigned long long>("value"), 0x8000000000000005ULL); }},
        {"real", [](const SqLiteRow& row) { EXPECT_EQ(row.value<float>("value"), 0.1f); }},
        {"text", [](const SqLiteRow& row) { EXPECT_EQ(row.value<QString>("value"), QStringLiteral("Grüße")); }},
        {"text", [](const SqLiteRow& row) { EXPECT_TRUE(row.value<QString>("value").isEmpty()); }},
        {"text", [&text](const SqLiteRow& row) { EXPECT_EQ(row.value<std::string>("value"), text); }},
        {"blob",
         [&bytes](const SqLiteRow& row) {
             // The blob is read through std::string, which carries its length, so the zero bytes
             // inside survive the comparison.
             const std::string read = row.value<std::string>("value");
             EXPECT_EQ(QByteArray(read.data(), static_cast<int>(read.size())), bytes);
         }},
        {"blob", [](const SqLiteRow& row) { EXPECT_TRUE(row.value<std::string>("value").empty()); }},
        {"integer", [](const SqLiteRow& row) { EXPECT_EQ(row.value<Colour>("value"), Colour::Red); }},
    };
    std::unique_ptr<SqLiteStatement> select =
        database.prepare("SELECT kind, typeof(value) AS type, value FROM Value ORDER BY rowid");
    for (const Expected& entry : expected) {
        ASSERT_TRUE(select->step());
        const SqLiteRow row(*select);
        SCOPED_TRACE(row.value<std::string>("kind"));
        EXPECT_EQ(row.value<std::string>("type"), entry.type);
        entry.check(row);
    }
    // There are as many rows as expected entries, so nothing may be left.
    EXPECT_FALSE(select->step());
}

TEST_F(SqLiteWrappersTest, UnsupportedValueIsLoggedAndLeftUnbound)
{
    std::unique_ptr<SqLiteStatement> select = database.prepare("SELECT :value IS NULL AS unbound");
    LogCapture log;
    // A type that cannot be bound does not throw. It is logged at debug level and the parameter
    // stays unbound, which SQLite treats as NULL, so the query below yields 1.
    select->bind(":value", QVariant(QDate(2020, 1, 1)));
    EXPECT_EQ(log.messages(QtDebugMsg),
              QStringList{QStringLiteral("Unable to bind value :value -type-> %1").arg(int(QMetaType::QDate))});
    ASSERT_TRUE(select->step());
    EXPECT_TRUE(SqLiteRow(*select).value<bool>("unbound"));
}

TEST_F(SqLiteWrappersTest, FailuresCarrySqLiteCodes)
{
    try {
        database.prepare("SELEC 1");
        FAIL() << "bad SQL was prepared";
    } catch (const SqLiteException& error) {
        EXPECT_EQ(error.errorCode(), SQLITE_ERROR);
        EXPECT_NE(std::string(error.what()).find("syntax error"), std::string::npos);
    }
    // SQLite itself accepts blank text and hands back no statement, so the wrapper has to turn
    // that into an exception.
    EXPECT_THROW(database.prepare("  "), SqLiteException);

    std::unique_ptr<SqLiteStatement> select = database.prepare("SELECT :a");
    try {
        // The statement knows only :a, and a name it does not have is reported with SQLite's range
        // code.
        select->bind(":b", QVariant(1));
        FAIL() << "an unknown parameter was bound";
    } catch (const SqLiteException& error) {
        EXPECT_EQ(error.errorCode(), SQLITE_RANGE);
    }

    database.execute("CREATE TABLE Unique1(id INTEGER PRIMARY KEY); INSERT INTO Unique1 VALUES (1);");
    std::unique_ptr<SqLiteStatement> duplicate = database.prepare("INSERT INTO Unique1 VALUES (1)");
    try {
        // The insert compiles without trouble; the duplicate key shows only when it runs. The
        // plain code names the kind of failure, the extended one the primary key.
        duplicate->step();
        FAIL() << "a duplicate key was stored";
    } catch (const SqLiteException& error) {
        EXPECT_EQ(error.errorCode(), SQLITE_CONSTRAINT);
        EXPECT_EQ(error.extendedErrorCode(), SQLITE_CONSTRAINT_PRIMARYKEY);
    }
    EXPECT_THROW(database.execute("INSERT INTO Missing VALUES (1)"), SqLiteException);

    try {
        // The create mode makes a missing file, but not the folders leading to it.
        SqLiteDatabase missing(dir.filePath("no/such/dir/file.db"), SqLiteDatabase::OpenMode::ReadWriteCreate);
        FAIL() << "a file was opened in a missing folder";
    } catch (const SqLiteException& error) {
        EXPECT_EQ(error.errorCode(), SQLITE_CANTOPEN);
    }
    // Opening read-only must fail on a file that is not there, and must not leave an empty one
    // behind.
    EXPECT_THROW(SqLiteDatabase(dir.filePath("absent.db"), SqLiteDatabase::OpenMode::ReadOnly), SqLiteException);
    EXPECT_FALSE(QFile::exists(dir.filePath("absent.db")));
}

TEST_F(SqLiteWrappersTest, ChangesAndTransactionState)
{
    database.execute("CREATE TABLE Counted(id INTEGER); INSERT INTO Counted VALUES (1), (2), (3);");
    EXPECT_EQ(database.changes(), 3);
    EXPECT_FALSE(database.inTransaction());
    database.execute("BEGIN TRANSACTION;");
    EXPECT_TRUE(database.inTransaction());
    // An update that matches no row sets the count to 0; the 3 of the earlier insert must not
    // linger.
    database.execute("UPDATE Counted SET id = 0 WHERE id = 99");
    EXPECT_EQ(database.changes(), 0);
    database.execute("COMMIT;");
    EXPECT_FALSE(database.inTransaction());
}

TEST_F(SqLiteWrappersTest, BackupCopiesEveryPage)
{
    database.execute("CREATE TABLE Copied(id INTEGER PRIMARY KEY, name TEXT);"
                     "INSERT INTO Copied VALUES (1, 'one'), (2, 'two');");
    {
        // The inner scope ends the backup and then closes the destination, before the file is
        // opened again read-only.
        SqLiteDatabase copy(dir.filePath("copy.db"), SqLiteDatabase::OpenMode::ReadWriteCreate);
        // A backup replaces the destination's whole content, so this table must be gone
        // afterwards.
        copy.execute("CREATE TABLE Stale(id INTEGER)");
        SqLiteBackup backup(copy, database);
        backup.copyAll();
    }
    SqLiteDatabase copy(dir.filePath("copy.db"), SqLiteDatabase::OpenMode::ReadOnly);
    {
        // This statement lives in a scope of its own because SQLite will not start a backup into a
        // connection that still has a read open.
        std::unique_ptr<SqLiteStatement> select = copy.prepare(
            "SELECT group_concat(name) AS names, (SELECT count(*) FROM sqlite_master WHERE name = 'Stale') AS stale "
            "FROM Copied");
        ASSERT_TRUE(select->step());
        EXPECT_EQ(SqLiteRow(*select).value<std::string>("names"), "one,two");
        EXPECT_EQ(SqLiteRow(*select).value<int>("stale"), 0);
    }

    // A read-only destination cannot take the copy.
    SqLiteBackup refused(copy, database);
    try {
        // Making the backup object is expected to succeed even here; the refusal comes when pages
        // are copied.
        refused.copyAll();
        FAIL() << "a read-only file was overwritten";
    } catch (const SqLiteException& error) {
        EXPECT_EQ(error.errorCode(), SQLITE_READONLY);
    }
}

} // namespace

// A stop request ends a statement of a read-only connection (one that reads a file the user
// chose, or checks a copy of one) within its next steps; a connection that writes finishes
// what it does.
TEST_F(SqLiteWrappersTest, AStopRequestEndsTheStatementsOfReadOnlyConnectionsOnly)
{
    using Kestrune::Common::StopRequest;
    database.execute("CREATE TABLE t(x); INSERT INTO t VALUES(1);");
    SqLiteDatabase reader(dir.filePath("wrappers.db"), SqLiteDatabase::OpenMode::ReadOnly);
    // The count over 100000 generated rows is computed inside a single step, so a stop has to take
    // effect within that step and not between two.
    const std::string counting = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                                 "SELECT count(*) FROM n";
    // Until the request is cleared, results are only noted in flags. An assertion that returned
    // early here would leave the request raised for the tests that follow.
    StopRequest::raise();
    bool readerStopped = false;
    try {
        reader.prepare(counting)->step();
    } catch (const SqLiteException&) {
        readerStopped = true;
    }
    bool writerFinished = false;
    try {
        writerFinished = database.prepare(counting)->step();
    } catch (const SqLiteException&) {
    }
    StopRequest::clear();
    EXPECT_TRUE(readerStopped);
    EXPECT_TRUE(writerFinished);
    // The interrupted connection stays usable: the same query completes once the request is gone.
    EXPECT_TRUE(reader.prepare(counting)->step());
}

// An integrity check walks the whole file in one step, between two calls of the progress
// handler. A stop request ends it within that walk: it gives up, having read a small part of
// the file's pages, on a connection that only reads and on one that writes while it checks.
TEST_F(SqLiteWrappersTest, AStopRequestEndsAnIntegrityCheckWithinItsWalkOfTheFile)
{
    using Kestrune::Common::StopRequest;
    // About 64 MB: the walk takes a tenth of a second or more.
    database.execute("CREATE TABLE Filler(data); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                     "WHERE i < 16384) INSERT INTO Filler SELECT zeroblob(4000) FROM n;");
    std::unique_ptr<SqLiteStatement> counting = database.prepare("PRAGMA page_count");
    ASSERT_TRUE(counting->step());
    // Each 4000-byte blob needs about a page of its own at SQLite's usual 4096-byte page size, so
    // 16384 rows give more than the 16000 pages required below.
    const int pages = SqLiteRow(*counting).value<int>("page_count");
    // Releasing the statement ends its read of the file before the checks begin.
    counting.reset();
    ASSERT_GT(pages, 16000);

    SqLiteDatabase reader(dir.filePath("wrappers.db"), SqLiteDatabase::OpenMode::ReadOnly);
    // Runs a check under a raised stop request and returns how many pages the connection had to
    // read from the file, expecting the interrupt code on the way.
    const auto pagesReadByAStoppedCheck = [](SqLiteDatabase& connection) {
        StopRequest::raise();
        int errorCode = SQLITE_OK;
        try {
            std::unique_ptr<SqLiteStatement> check = connection.prepare("PRAGMA quick_check");
            // The rows themselves do not matter. A check that ran to its end would leave errorCode
            // at SQLITE_OK and fail the expectation below.
            while (check->step()) {
            }
        } catch (const SqLiteException& error) {
            errorCode = error.errorCode();
        }
        StopRequest::clear();
        int read = 0;
        int highest = 0;
        // Cache misses stand for pages read from the file. The count runs since the connection was
        // opened, so earlier statements on it weigh against the limit too; the final 1 resets it.
        sqlite3_db_status(connection.handle(), SQLITE_DBSTATUS_CACHE_MISS, &read, &highest, 1);
        EXPECT_EQ(errorCode, SQLITE_INTERRUPT);
        return read;
    };
    EXPECT_LT(pagesReadByAStoppedCheck(reader), pages / 2);
    // A connection that writes is not ended by a stop request unless it is made stoppable, so this
    // is switched on for the one check and off again.
    database.setStoppable(true);
    EXPECT_LT(pagesReadByAStoppedCheck(database), pages / 2);
    database.setStoppable(false);

    // Once the request is served, the check runs whole.
    std::unique_ptr<SqLiteStatement> check = reader.prepare("PRAGMA quick_check");
    ASSERT_TRUE(check->step());
    EXPECT_EQ(SqLiteRow(*check).value<std::string>("quick_check"), "ok");
}
