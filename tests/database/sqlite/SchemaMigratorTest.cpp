/*
 * Tests how session files are created, brought up to the newest schema or refused, on real SQLite
 * files in a temporary folder. The helpers read a file's schema back as strings, tuples and sets,
 * so that a migrated file can be compared with one created anew. The newest schema is itself
 * checked against literal SQL, defaults and cascades, and then serves as the measure for the
 * migrations. Runs that are refused, fail or are stopped must leave the file behind them
 * unchanged, which is checked by hash or by version.
 */
#include "database/sqlite/SchemaMigrator.h"
#include "common/StopRequest.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SessionSchema.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include "tests/database/sqlite/SessionFileFixtures.h"

#include <QTemporaryDir>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace Kestrune::Database;
using namespace SessionFileFixtures;

namespace {

// What SQLite knows of a column: declared type, NOT NULL, default, primary key.
using ColumnFacts = std::tuple<std::string, int, std::string, int>;
using TableFacts = std::map<std::string, ColumnFacts>;

// The row object is made once, before the first step, and reads whichever row the statement stands
// on, so the statement must outlive it. A query without rows gives an empty vector.
std::vector<std::string> column(SqLiteDatabase& file, const std::string& sql, const std::string& name)
{
    std::unique_ptr<SqLiteStatement> statement = file.prepare(sql);
    const SqLiteRow row(*statement);
    std::vector<std::string> values;
    while (statement->step())
        values.push_back(row.value<std::string>(name));
    return values;
}

std::vector<std::string> tableNames(SqLiteDatabase& file)
{
    return column(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", "name");
}

TableFacts tableFacts(SqLiteDatabase& file, const std::string& table)
{
    std::unique_ptr<SqLiteStatement> statement = file.prepare(
        "SELECT name, type, \"notnull\" AS required, ifnull(dflt_value, '') AS dflt, pk FROM pragma_table_info('"
        + table + "')");
    const SqLiteRow row(*statement);
    TableFacts facts;
    while (statement->step())
        facts[row.value<std::string>("name")] = ColumnFacts(row.value<std::string>("type"), row.value<int>("required"),
                                                             row.value<std::string>("dflt"), row.value<int>("pk"));
    return facts;
}

// Indexes that SQLite makes by itself for a PRIMARY KEY or UNIQUE constraint have no SQL text and
// are left out, so just those made by CREATE INDEX are compared.
std::set<std::string> indexNames(SqLiteDatabase& file, const std::string& table)
{
    const std::vector<std::string> names = column(
        file, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name = '" + table + "'",
        "name");
    return {names.begin(), names.end()};
}

// Works for tables and indexes alike, as both are listed in sqlite_master. The text is compared to
// the letter, so even another spacing in the schema's statements fails a check.
std::string sqlOf(SqLiteDatabase& file, const std::string& name)
{
    return scalar(file, "SELECT sql FROM sqlite_master WHERE name = '" + name + "'");
}

class SchemaMigratorTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    SchemaMigrator migrator;

    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    // The file name is fixed, so a second call in one test would open the same file again rather
    // than a new one.
    std::unique_ptr<SqLiteDatabase> newestFile()
    {
        auto file = std::make_unique<SqLiteDatabase>(path("newest.session"), SqLiteDatabase::OpenMode::ReadWriteCreate);
        migrator.createNewest(*file);
        return file;
    }
};

TEST_F(SchemaMigratorTest, TheNewestSchemaHoldsTheStatedTables)
{
    std::unique_ptr<SqLiteDatabase> file = newestFile();
    EXPECT_EQ(SchemaMigrator::version(*file), 99);
    // The number is written out here and not taken from the constant, so that raising the schema
    // version has to be a deliberate change in this test too.
    EXPECT_EQ(SchemaMigrator::newestVersion, 99);

    const std::vector<std::string> expected{
        "Automixer",   "Channel",     "ChannelBusSend",   "ChannelLoadScope", "Dynamics",      "DynamicProcessor",
        "Effect",      "Equaliser",   "EqualiserBand",    "Gang",             "GraphicEqualiser",
        "GraphicEqualiserBand",       "Input",            "InsertData",       "Macro",         "MatrixBusSend",
        "Output",      "Pan",         "Passband",         "PluginData",       "Preset",        "ReceiverSocket",
        "Scope",       "SenderSocket", "Session",         "Snapshot",         "SocketInfo",    "UiBanks",
        "UiChannels",  "Valvora"};
    // SQLite orders names by their bytes, where capitals come before small letters:
    // DynamicProcessor comes before Dynamics, unlike in the list above. std::sort compares the
    // same way.
    std::vector<std::string> sorted = expected;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(tableNames(*file), sorted);

    // Statements quoted as the session file must hold them.
    EXPECT_EQ(sqlOf(*file, "Valvora"),
              "CREATE TABLE Valvora (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER, "
              "channelType INTEGER, bias INTEGER, bias_saved INTEGER, drive REAL, drive_saved REAL, enabled BOOLEAN, "
              "enabled_saved BOOLEAN, FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES "
              "Channel(snapshotId, channelNumber, type) ON DELETE CASCADE)");
    EXPECT_EQ(sqlOf(*file, "valvora1"), "CREATE INDEX valvora1 ON Valvora(snapshotId, channelNumber, channelType)");
    EXPECT_EQ(sqlOf(*file, "MatrixBusSend"),
              "CREATE TABLE MatrixBusSend (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, "
              "matrixInputNumber INTEGER, matrixBusId INTEGER, enabled BOOLEAN, enabled_saved BOOLEAN, gain REAL, "
              "gain_saved REAL, FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE)");
    EXPECT_EQ(sqlOf(*file, "matrixbussend1"), "CREATE INDEX matrixbussend1 ON MatrixBusSend(snapshotId)");
    // This index has to be unique: SQLite accepts a foreign key on these three columns, such as
    // Valvora's, only if the parent table has a unique index or key on them.
    EXPECT_EQ(sqlOf(*file, "i1"), "CREATE UNIQUE INDEX i1 ON Channel(snapshotId, channelNumber, type)");
    EXPECT_EQ(column(*file, "SELECT name FROM pragma_table_info('Automixer')", "name"),
              (std::vector<std::string>{"id", "snapshotId", "mixerAEnabled", "mixerAEnabled_saved", "mixerBEnabled",
                                        "mixerBEnabled_saved", "mixerAFloor", "mixerAFloor_saved", "mixerBFloor",
                                        "mixerBFloor_saved"}));

    // Defaults that rows written before a column existed rely on.
    const struct
    {
        const char* table;
        const char* column;
        // In the order of ColumnFacts: type, NOT NULL, default, primary key. The default is
        // compared as the text of its declaration, so 0.0 and 0 are different here.
        ColumnFacts facts;
    } defaults[] = {
        {"Pan", "lcrBlend", {"REAL", 0, "0.0", 0}},
        {"Pan", "lrmSendGain_saved", {"REAL", 0, "-150.0", 0}},
        {"EqualiserBand", "dynamicsRatio", {"REAL", 0, "0", 0}},
        {"EqualiserBand", "dynamicsMode_saved", {"INTEGER", 0, "0", 0}},
        {"Output", "position", {"INTEGER", 0, "0", 0}},
        {"Automixer", "mixerBFloor_saved", {"REAL", 0, "-130", 0}},
        {"Automixer", "mixerAEnabled", {"BOOLEAN", 0, "0", 0}},
        {"SenderSocket", "socketSwitchedToMic", {"BOOLEAN", 0, "0", 0}},
        {"GraphicEqualiser", "gangId_saved", {"INTEGER", 0, "0", 0}},
        {"Channel", "stereoMode_saved", {"INTEGER", 0, "0", 0}},
        {"Channel", "faderCrossfade", {"INTEGER", 0, "0", 0}},
        {"Channel", "automixerWeight", {"REAL", 0, "", 0}},
        {"Channel", "id", {"INTEGER", 1, "", 1}},
        {"DynamicProcessor", "threashold", {"REAL", 0, "", 0}},
    };
    for (const auto& expectation : defaults) {
        SCOPED_TRACE(std::string(expectation.table) + "." + expectation.column);
        // A column that is missing from the table is added to the temporary map with empty facts,
        // so it fails the comparison instead of crashing the test.
        EXPECT_EQ(tableFacts(*file, expectation.table)[expectation.column], expectation.facts);
    }

    // Every "_saved" column is its value column's twin, and only the crossfade has none
    // among the channel's values.
    for (const SessionSchema::Table& table : SessionSchema::tables()) {
        const TableFacts facts = tableFacts(*file, table.name);
        for (const auto& [name, column] : facts) {
            const std::string suffix = "_saved";
            // The length is tested first because the subtraction would wrap round for a name
            // shorter than the suffix. For name_saved, ten characters less six leaves name, which
            // is looked up below.
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const auto value = facts.find(name.substr(0, name.size() - suffix.size()));
            // This has to end the test when there is no value column, as the next check reads
            // through the iterator.
            ASSERT_NE(value, facts.end()) << table.name << "." << name;
            EXPECT_EQ(value->second, column) << table.name << "." << name;
        }
    }
    // The loop above goes from each twin to its value and would not notice a value without a twin,
    // so a few such columns are checked by name.
    const TableFacts channel = tableFacts(*file, "Channel");
    EXPECT_EQ(channel.count("faderCrossfade_saved"), 0u);
    EXPECT_EQ(channel.count("name_saved"), 1u);
    EXPECT_EQ(tableFacts(*file, "Session").count("name_saved"), 0u);
}

TEST_F(SchemaMigratorTest, DeletingASnapshotOrASocketDeletesTheRowsThatReferToIt)
{
    std::unique_ptr<SqLiteDatabase> file = newestFile();
    // SQLite keeps this setting per connection. Where it is off, the orphan row below would be
    // accepted and deleting a snapshot would leave its rows behind.
    file->execute("PRAGMA foreign_keys = ON;");
    // Both snapshots have a channel 5 of type 0, so a cascade that matched the channel alone and
    // not the snapshot would delete too much. Parents are inserted before the rows that refer to
    // them, since each key is checked as its statement ends.
    file->execute("INSERT INTO Snapshot (id, number) VALUES (1, 1), (2, 2);"
                  "INSERT INTO SocketInfo (id) VALUES (1), (2);"
                  "INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (1, 1, 5, 0), (2, 2, 5, 0);"
                  "INSERT INTO Input (id, snapshotId, channelNumber, channelType) VALUES (1, 1, 5, 0), (2, 2, 5, 0);"
                  "INSERT INTO Effect (id, snapshotId, effectNumber) VALUES (1, 1, 1), (2, 2, 1);"
                  "INSERT INTO Automixer (id, snapshotId) VALUES (1, 1), (2, 2);"
                  "INSERT INTO ReceiverSocket (id, snapshotId, socketId) VALUES (1, 1, 1), (2, 2, 1), (3, 2, 2);"
                  "INSERT INTO SenderSocket (id, snapshotId, socketId) VALUES (1, 1, 2), (2, 2, 2);");
    // A row of a per-channel table needs its channel's row.
    EXPECT_THROW(file->execute("INSERT INTO Input (id, snapshotId, channelNumber, channelType) VALUES (3, 1, 6, 0);"),
                 SqLiteException);

    file->execute("DELETE FROM Snapshot WHERE id = 1;");
    for (const char* table : {"Channel", "Input", "Effect", "Automixer", "ReceiverSocket", "SenderSocket"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(scalar(*file, std::string("SELECT count(*) FROM ") + table + " WHERE snapshotId = 1"), "0");
        // Rows of the other snapshot must remain, or a delete that emptied the whole table would
        // pass.
        EXPECT_NE(scalar(*file, std::string("SELECT count(*) FROM ") + table + " WHERE snapshotId = 2"), "0");
    }

    // Receiver rows 2 and 3 are left after the snapshot's delete. Row 2 refers to socket 1 and
    // goes with it, row 3 refers to socket 2 and stays, as does sender row 2.
    file->execute("DELETE FROM SocketInfo WHERE id = 1;");
    EXPECT_EQ(scalar(*file, "SELECT group_concat(id) FROM ReceiverSocket"), "3");
    EXPECT_EQ(scalar(*file, "SELECT group_concat(id) FROM SenderSocket"), "2");
}

TEST_F(SchemaMigratorTest, BaselinesMigrateToTheNewestSchemaAndKeepTheirRows)
{
    std::unique_ptr<SqLiteDatabase> newest = newestFile();
    for (int baseline : {62, 84}) {
        SCOPED_TRACE(baseline);
        const QString file = path(baseline == 62 ? "v62.session" : "v84.session");
        writeBaseline(file, baseline);
        // What the program wrote passes the content check, before and after its migration.
        EXPECT_TRUE(migrator.canOpen(file));
        SqLiteDatabase old(file, SqLiteDatabase::OpenMode::ReadWriteCreate);
        migrator.migrate(old);
        EXPECT_NO_THROW(SchemaMigrator::checkContent(old));

        EXPECT_EQ(SchemaMigrator::version(old), 99);
        EXPECT_EQ(tableNames(old), tableNames(*newest));
        for (const SessionSchema::Table& table : SessionSchema::tables()) {
            SCOPED_TRACE(table.name);
            // Facts and index names are compared, not the stored SQL, because a table that got its
            // columns one after another can have another text than one created whole.
            EXPECT_EQ(tableFacts(old, table.name), tableFacts(*newest, table.name));
            EXPECT_EQ(indexNames(old, table.name), indexNames(*newest, table.name));
        }

        // Rows written before a column existed read its default.
        EXPECT_EQ(scalar(old, "SELECT group_concat(lcrBlend || '/' || lrmSendGain_saved) FROM Pan"),
                  "0.0/-150.0,0.0/-150.0");
        // A NULL in one of the six columns would make the whole sum NULL, so one check shows that
        // each of them reads as a number. The result is 0.0 and not 0 because REAL columns take
        // part.
        EXPECT_EQ(scalar(old, "SELECT dynamicsEnabled + dynamicsMode + dynamicsThreshold + dynamicsRatio_saved"
                              " + dynamicsAttack + dynamicsRelease FROM EqualiserBand"),
                  "0.0");
        // Two rows with 0 for both columns, joined as text: 00 for each row.
        EXPECT_EQ(scalar(old, "SELECT group_concat(position || position_saved) FROM Output"), "00,00");
        EXPECT_EQ(scalar(old, "SELECT count(*) FROM Automixer"), "0");
        // This column has no default, so the old session row holds NULL, which ifnull turns into
        // text that can be compared.
        EXPECT_EQ(scalar(old, "SELECT ifnull(automixerWeightsOnFaders, 'NULL') FROM Session"), "NULL");
        EXPECT_EQ(scalar(old, "SELECT gangId FROM GraphicEqualiser"), "0");
        EXPECT_EQ(scalar(old, "SELECT trim || name FROM Input JOIN Channel USING (snapshotId, channelNumber)"),
                  "6.0Vocal");

        // The master channel moved from 17 to 25 in every table that names it, bus 17 stayed.
        EXPECT_EQ(scalar(old, "SELECT group_concat(snapshotId || ':' || channelNumber || '/' || type) FROM "
                              "(SELECT * FROM Channel ORDER BY id)"),
                  "1:25/3,1:17/1,1:5/0,2:25/3");
        // The bias tells the rows apart: the masters with 4 and 5, of type 3, went from 17 to 25,
        // while the one with 7 has type 1 and kept its 17. The inner query sets the order in which
        // the rows are joined.
        EXPECT_EQ(scalar(old, "SELECT group_concat(channelNumber || '/' || channelType || '=' || bias) FROM "
                              "(SELECT * FROM Valvora ORDER BY id)"),
                  "25/3=4,17/1=7,25/3=5");
        for (const char* table : {"Pan", "Output", "DynamicProcessor", "Dynamics", "UiChannels", "ChannelLoadScope"}) {
            SCOPED_TRACE(table);
            EXPECT_EQ(scalar(old, std::string("SELECT count(*) FROM ") + table
                                      + " WHERE channelNumber = 17 AND channelType = 3"),
                      "0");
            // The count at the new number shows that the row was moved; the check before it would
            // also pass if the row had been deleted.
            EXPECT_EQ(scalar(old, std::string("SELECT count(*) FROM ") + table
                                      + " WHERE channelNumber = 25 AND channelType = 3"),
                      "1");
        }
        EXPECT_EQ(scalar(old, "SELECT group_concat(channelNumber || '/' || parentId) FROM (SELECT * FROM Pan ORDER BY id)"),
                  "25/25,5/5")
            << "the master's own panner names it as its parent too";
        EXPECT_EQ(scalar(old, "SELECT masterFaderChannelType || '/' || masterFaderChannelNumber FROM Session"), "3/25");
        EXPECT_EQ(scalar(old, "SELECT count(*) FROM pragma_foreign_key_check"), "0");
    }
}

TEST_F(SchemaMigratorTest, AFailedMigrationLeavesTheFileAsItWas)
{
    // A master channel already at 25 in snapshot 1 collides with the moved one.
    const QString file = path("broken.session");
    // The baseline's own master of snapshot 1 is at 17, so moving it would make a second channel
    // with snapshot 1, number 25 and type 3. That fails in the midst of the migration, when there
    // is already something to undo.
    writeBaseline(file, 84, "INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES (9, 1, 25, 3);");
    const QByteArray before = fileHash(file);
    {
        // The inner block closes this connection before the file is hashed and opened again.
        SqLiteDatabase old(file, SqLiteDatabase::OpenMode::ReadWriteCreate);
        EXPECT_THROW(migrator.migrate(old), SqLiteException);
        // The rollback must be over by the time the exception arrives, not left to the closing of
        // the connection.
        EXPECT_FALSE(old.inTransaction());
    }
    EXPECT_EQ(fileHash(file), before);
    EXPECT_EQ(scalar(file, "SELECT user_version FROM pragma_user_version"), "84");
    EXPECT_EQ(scalar(file, "SELECT count(*) FROM sqlite_master WHERE name = 'Automixer'"), "0");
}

// The checks of a working file read every row: at a stop request they give up and leave the
// file as it was. Afterwards the connection writes again whatever is requested.
TEST_F(SchemaMigratorTest, AStopRequestEndsTheChecksOfAWorkingFileAndLeavesItAsItWas)
{
    using Kestrune::Common::StopRequest;
    const QString file = path("working.session");
    writeNewest(file, 4096, 1);
    {
        SqLiteDatabase filling(file, SqLiteDatabase::OpenMode::ReadWriteCreate);
        // The recursive query starts at 1 and adds one while i is below 200000, so it gives
        // exactly 200000 panner rows, the number counted at the end of the test. They are what
        // makes the checks long enough to be stopped.
        filling.execute("INSERT INTO Channel (snapshotId, channelNumber, type) VALUES (1, 1, 0);"
                        "INSERT INTO Input (snapshotId, channelNumber, channelType) VALUES (1, 1, 0);"
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200000) "
                        "INSERT INTO Pan (snapshotId, parentId, channelNumber, channelType, panType, balance) "
                        "SELECT 1, i, 1, 0, 0, 0.5 FROM n;");
    }
    const QByteArray before = fileHash(file);
    SqLiteDatabase database(file, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // Raised before the checks begin, so the result does not depend on timing.
    StopRequest::raise();
    // If the checks ran to their end without an exception, this value would stay and fail the
    // comparison below.
    int errorCode = SQLITE_OK;
    try {
        migrator.prepareWorkingFile(database);
    } catch (const SqLiteException& error) {
        errorCode = error.errorCode();
    }
    // The request is shared state and not tied to this database. It is cleared before the second
    // run, which would otherwise be stopped as well.
    StopRequest::clear();
    EXPECT_EQ(errorCode, SQLITE_INTERRUPT) << "the checks read every row";
    EXPECT_EQ(fileHash(file), before);

    // The same connection is used again on purpose: a stopped check must not leave it unusable.
    EXPECT_NO_THROW(migrator.prepareWorkingFile(database));
    StopRequest::raise();
    // After a completed preparation a raised request no longer stops statements. The count below
    // shows that the update reached each row and was not cut short.
    EXPECT_NO_THROW(database.execute("UPDATE Pan SET balance = 0.25"));
    StopRequest::clear();
    EXPECT_EQ(scalar(database, "SELECT count(*) FROM Pan WHERE balance = 0.25"), "200000");
}

TEST_F(SchemaMigratorTest, OnlyVersionsFrom62To99AreOpenedAndOnlyAnEmptyWorkingFileIsCreated)
{
    struct Case
    {
        const char* name;
        int version;
        bool withTable;
        // Says whether prepareWorkingFile accepts the file, the next field whether canOpen and
        // migrate do. The two differ just for the empty file, which may be filled as a working
        // file but is refused as a chosen one.
        bool workingFileOpens;
        bool chosenFileOpens;
    };
    const Case cases[] = {
        {"empty file", 0, false, true, false},
        {"version 0 with tables", 0, true, false, false},
        {"version 61", 61, true, false, false},
        {"version 100", 100, true, false, false},
        {"version 99", 99, true, true, true},
    };
    QByteArray newestBefore;
    // Counts files and not cases: each case makes two, first the working one and then the chosen
    // one. The empty file is thus case0 and case1, version 99 is case8 and case9, and the checks
    // after the loops rely on these numbers, so the order of the cases matters.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool working : {true, false}) {
            const QString file = dir.filePath(QStringLiteral("case%1.session").arg(index++));
            // A file at the newest version holds every table; one lacking them is refused
            // (SessionFileTest).
            if (c.version == 99) {
                writeNewest(file, 4096, 1);
                // The second pass overwrites the hash of the first, so after the loops it belongs
                // to case9, the file that was given to migrate.
                newestBefore = fileHash(file);
            } else {
                writeVersion(file, c.version, c.withTable);
            }
            const bool opens = working ? c.workingFileOpens : c.chosenFileOpens;
            // Asked in both passes with the same expected answer, since canOpen judges a file as a
            // chosen one. It comes before this test opens its own connection.
            EXPECT_EQ(migrator.canOpen(file), c.chosenFileOpens);
            SqLiteDatabase database(file, SqLiteDatabase::OpenMode::ReadWriteCreate);
            try {
                if (working)
                    migrator.prepareWorkingFile(database);
                else
                    migrator.migrate(database);
                // Reached when nothing was thrown, so a file that should have been refused fails
                // here. Exceptions of another type are not caught and fail the test too.
                EXPECT_TRUE(opens);
            } catch (const SessionFileException& error) {
                EXPECT_FALSE(opens) << error.what();
                // A refused file keeps its version number; for the empty file this is 0, so
                // migrate has not begun to fill it.
                EXPECT_EQ(SchemaMigrator::version(database), c.version);
            }
            if (opens) {
                EXPECT_EQ(SchemaMigrator::version(database), 99);
            }
        }
    }
    // The empty working file received every table; a file already at 99 was left alone.
    EXPECT_EQ(scalar(dir.filePath(QStringLiteral("case0.session")), "SELECT count(*) FROM sqlite_master "
                                                                    "WHERE type = 'table'"),
              std::to_string(SessionSchema::tables().size()));
    EXPECT_EQ(fileHash(dir.filePath(QStringLiteral("case9.session"))), newestBefore);
}

} // namespace
