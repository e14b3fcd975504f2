#include "database/sqlite/SchemaMigrator.h"

#include "database/sqlite/ReadOnlySessionFile.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SessionSchema.h"
#include "database/sqlite/SqLiteBackup.h"
#include "database/sqlite/SqLiteColumnPlace.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"
#include "database/sqlite/migrations/Migration64.h"
#include "database/sqlite/migrations/Migration70.h"
#include "database/sqlite/migrations/Migration86.h"
#include "database/sqlite/migrations/Migration87.h"
#include "database/sqlite/migrations/Migration89.h"
#include "database/sqlite/migrations/Migration91.h"
#include "database/sqlite/migrations/Migration98.h"
#include "database/sqlite/migrations/Migration99.h"

#include "common/StopRequest.h"

#include <QDebug>
#include <QFileInfo>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <exception>
#include <functional>
#include <limits>
#include <future>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace Kestrune {
namespace Database {

namespace {

const char* const kBeginTransaction = "BEGIN TRANSACTION;";
const char* const kCommit = "COMMIT;";
const char* const kRollback = "ROLLBACK;";
const char* const kForeignKeysOff = "PRAGMA foreign_keys = OFF;";
const char* const kMemory = ":memory:";

int tableCount(SqLiteDatabase& database)
{
    std::unique_ptr<SqLiteStatement> statement =
        database.prepare("SELECT count(*) AS tables FROM sqlite_master WHERE type = 'table'");
    statement->step();
    return SqLiteRow(*statement).value<int>("tables");
}

SessionFileException unsupported(int version)
{
    return SessionFileException("The session file has schema version " + std::to_string(version)
                                + "; only versions " + std::to_string(SchemaMigrator::oldestVersion) + " to "
                                + std::to_string(SchemaMigrator::newestVersion) + " can be opened.");
}

// Runs work in one transaction; a failure rolls it back and is passed on.
template <typename Work>
void inTransaction(SqLiteDatabase& database, Work work)
{
    database.execute(kBeginTransaction);
    try {
        work();
        database.execute(kCommit);
    } catch (...) {
        if (database.inTransaction()) {
            try {
                database.execute(kRollback);
            } catch (const SqLiteException& error) {
                qCritical().noquote() << QStringLiteral("SchemaMigrator: Unable to roll back. The exception was: %1")
                                             .arg(QString::fromUtf8(error.what()));
            }
        }
        throw;
    }
}

void setVersion(SqLiteDatabase& database, int version)
{
    database.execute("PRAGMA user_version = " + std::to_string(version) + ";");
}

// Whether a column of the schema holds numbers: SQLite keeps text that does not read as a
// number as text even there.
bool holdsNumbers(const SessionSchema::Column& column)
{
    for (const char* type : {"INTEGER", "REAL", "BOOLEAN"}) {
        if (column.declaration.rfind(type, 0) == 0)
            return true;
    }
    return false;
}

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

// The first row of the table holding text or bytes in a number column, as "table.column
// (row n) holds text"; empty when there is none. The names come from the schema, not from
// the file.
std::string wrongTypeIn(SqLiteDatabase& database, const SessionSchema::Table& table)
{
    const std::vector<std::string> present = SessionSchema::columnNames(database, table.name);
    std::vector<std::string> columns;
    for (const SessionSchema::Column& column : table.columns) {
        // The key columns too: an id that is not the table's row number (declared otherwise
        // by hand) may hold text, which new rows would then follow.
        if (!holdsNumbers(column))
            continue;
        for (const std::string& name : {column.name, column.name + SessionSchema::SavedSuffix}) {
            if ((name == column.name || column.twin)
                && std::find(present.begin(), present.end(), name) != present.end())
                columns.push_back(name);
        }
    }
    if (columns.empty())
        return {};
    std::string name = "CASE";
    std::string kind = "CASE";
    std::string condition;
    for (const std::string& column : columns) {
        // SQLite sorts every number before any text and text before bytes, and a comparison
        // with NULL holds for no row: this picks out exactly the text and bytes, in one step a
        // value, where comparing typeof() would make and compare a string for each value. The
        // comparison is bytewise whatever collation the file gives the column.
        const std::string wrong = quoted(column) + " >= '' COLLATE BINARY";
        name += " WHEN " + wrong + " THEN '" + column + "'";
        kind += " WHEN " + wrong + " THEN typeof(" + quoted(column) + ")";
        condition += (condition.empty() ? "" : " OR ") + wrong;
    }
    std::unique_ptr<SqLiteStatement> statement =
        database.prepare("SELECT rowid AS row, " + name + " END AS name, " + kind + " END AS kind FROM "
                         + quoted(table.name) + " WHERE " + condition + " LIMIT 1");
    if (!statement->step())
        return {};
    const SqLiteRow row(*statement);
    return table.name + "." + row.value<std::string>("name") + " (row "
           + std::to_string(row.value<unsigned long long>("row")) + ") holds "
           + (row.value<std::string>("kind") == "blob" ? "bytes" : "text");
}

bool hasIndex(SqLiteDatabase& database, const std::string& table, const std::string& index)
{
    std::unique_ptr<SqLiteStatement> statement = database.prepare(
        "SELECT count(*) AS indexes FROM sqlite_master WHERE type = 'index' AND tbl_name = :table AND name = :name");
    statement->bind(":table", QVariant(QString::fromStdString(table)));
    statement->bind(":name", QVariant(QString::fromStdString(index)));
    statement->step();
    return SqLiteRow(*statement).value<int>("indexes") > 0;
}

// The program makes no triggers; one in a file would run on the program's own writes, the
// migration's included, so such a file is neither migrated nor opened.
void rejectTriggers(SqLiteDatabase& database)
{
    std::string triggers;
    {
        std::unique_ptr<SqLiteStatement> statement =
            database.prepare("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name");
        const SqLiteRow row(*statement);
        while (statement->step())
            triggers += (triggers.empty() ? "" : ", ") + row.value<std::string>("name");
    }
    if (!triggers.empty())
        throw SessionFileException("The session file holds triggers, which the program never makes: " + triggers);
}

// Internal tables that SQLite itself makes: the statistics of ANALYZE and the counters of
// AUTOINCREMENT. They change how SQLite reads, not what.
bool internalTable(const std::string& name)
{
    return name == "sqlite_sequence" || name.rfind("sqlite_stat", 0) == 0;
}

const SessionSchema::Table* schemaTable(const std::string& name)
{
    const std::vector<SessionSchema::Table>& tables = SessionSchema::tables();
    const auto found = std::find_if(tables.begin(), tables.end(),
                                    [&name](const SessionSchema::Table& table) { return table.name == name; });
    return found == tables.end() ? nullptr : &*found;
}

// A schema statement as SQLite reads it: without identifier quotes, its white space one
// blank (none beside brackets and commas), in capitals. Spellings that SQLite takes alike
// compare equal; any other difference stays.
std::string comparable(const std::string& text)
{
    std::string result;
    bool blank = false;
    for (const char c : text) {
        if (c == '"' || c == '`' || c == '[' || c == ']')
            continue;
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = true;
            continue;
        }
        if (blank && !result.empty() && c != '(' && c != ')' && c != ',' && result.back() != '('
            && result.back() != ',')
            result += ' ';
        blank = false;
        result += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    while (!result.empty() && result.back() == ';')
        result.pop_back();
    return result;
}

// The column definitions and table constraints of "CREATE TABLE name (...)", split at the
// commas between them (not at those inside brackets or quotes). False when the statement has
// another shape, or anything (WITHOUT ROWID, STRICT) after its list.
bool tableItems(const std::string& sql, std::string& head, std::vector<std::string>& items)
{
    size_t position = 0;
    int depth = 0;
    std::string item;
    bool ended = false;
    while (position < sql.size()) {
        const char c = sql[position];
        if (ended) {
            if (!std::isspace(static_cast<unsigned char>(c)) && c != ';')
                return false;
            ++position;
            continue;
        }
        if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : c;
            const size_t end = sql.find(close, position + 1);
            if (end == std::string::npos)
                return false;
            (depth == 0 ? head : item) += sql.substr(position, end + 1 - position);
            position = end + 1;
            continue;
        }
        ++position;
        if (c == '(' && ++depth == 1)
            continue;
        if (c == ')' && depth > 0 && --depth == 0) {
            items.push_back(item);
            ended = true;
            continue;
        }
        if (c == ',' && depth == 1) {
            items.push_back(item);
            item.clear();
            continue;
        }
        (depth == 0 ? head : item) += c;
    }
    return ended;
}

// Names the schema entries that no version of the program makes: tables (virtual ones,
// with the tables their module keeps, included), views and indexes other than the
// schema's. Triggers are refused on their own.
std::string foreignObjects(SqLiteDatabase& database)
{
    std::string found;
    std::unique_ptr<SqLiteStatement> statement = database.prepare(
        "SELECT type, name, tbl_name AS owner, ifnull(sql, '') AS sql FROM sqlite_master "
        "WHERE type <> 'trigger' ORDER BY type, name");
    const SqLiteRow row(*statement);
    while (statement->step()) {
        const std::string type = row.value<std::string>("type");
        const std::string name = row.value<std::string>("name");
        const std::string owner = row.value<std::string>("owner");
        const std::string sql = comparable(row.value<std::string>("sql"));
        std::string described;
        if (type == "table") {
            if (sql.rfind("CREATE VIRTUAL TABLE", 0) == 0)
                described = "virtual table " + name;
            else if (!schemaTable(name) && !internalTable(name))
                described = "table " + name;
        } else if (type == "index") {
            const SessionSchema::Table* table = schemaTable(owner);
            // An index without a statement is one that a UNIQUE or PRIMARY KEY constraint of
            // the table asks for: on the schema's tables, the table's declaration is named.
            if (sql.empty() ? !table : !table || !table->index(name))
                described = "index " + name + " on " + owner;
        } else {
            described = type + " " + name;
        }
        if (!described.empty())
            found += (found.empty() ? "" : ", ") + described;
    }
    return found;
}

// Foreign keys that name a table or a column the program does not have, each as the key it
// names and the tables whose keys name it: a write to such a table fails once foreign keys
// are on, and the open of the session with it.
std::string foreignKeysAmiss(SqLiteDatabase& database)
{
    // What is named (a table the program does not have, or a column it does not have in one
    // of its tables) and the tables that name it, in the schema's order.
    std::vector<std::pair<std::string, std::vector<std::string>>> amiss;
    for (const SessionSchema::Table& table : SessionSchema::tables()) {
        if (!SessionSchema::hasTable(database, table.name))
            continue;
        std::unique_ptr<SqLiteStatement> statement = database.prepare(
            "SELECT \"table\" AS target, ifnull(\"to\", '') AS key FROM pragma_foreign_key_list(:table) ORDER BY id, seq");
        statement->bind(":table", QVariant(QString::fromStdString(table.name)));
        const SqLiteRow row(*statement);
        while (statement->step()) {
            const std::string target = row.value<std::string>("target");
            const std::string key = row.value<std::string>("key");
            const SessionSchema::Table* parent = schemaTable(target);
            if (parent && !key.empty() && parent->column(key))
                continue;
            const std::string named = parent ? target + "(" + (key.empty() ? "its primary key" : key) + ")" : target;
            auto entry = std::find_if(amiss.begin(), amiss.end(),
                                      [&named](const auto& candidate) { return candidate.first == named; });
            if (entry == amiss.end())
                entry = amiss.insert(amiss.end(), {named, {}});
            if (entry->second.empty() || entry->second.back() != table.name)
                entry->second.push_back(table.name);
        }
    }
    std::string text;
    for (const auto& [named, tables] : amiss) {
        std::string from;
        for (const std::string& table : tables)
            from += (from.empty() ? "" : ", ") + table;
        text += (text.empty() ? "" : "; ") + named + " from " + from;
    }
    return text;
}

// Table and index statements that say more or other than the program's: a column declared
// otherwise (a key that is not the row number, another type, a default, a collation), a
// CHECK, UNIQUE or foreign-key constraint of its own, a table WITHOUT ROWID or STRICT, an
// index on other columns or a unique or partial one. A table may lack columns and
// constraints (an older version's file, before its migration); what it has must be the
// program's.
std::string definitionsAmiss(SqLiteDatabase& database)
{
    std::string amiss;
    const auto note = [&amiss](const std::string& text) { amiss += (amiss.empty() ? "" : "; ") + text; };
    std::vector<std::string> noted;
    std::unique_ptr<SqLiteStatement> statement = database.prepare(
        "SELECT type, name, tbl_name AS owner, ifnull(sql, '') AS sql FROM sqlite_master "
        "WHERE type IN ('table', 'index') ORDER BY type DESC, name");
    const SqLiteRow row(*statement);
    while (statement->step()) {
        const std::string name = row.value<std::string>("name");
        const std::string sql = row.value<std::string>("sql");
        const SessionSchema::Table* table = schemaTable(row.value<std::string>("owner"));
        if (!table)
            continue;
        if (row.value<std::string>("type") == "index" && sql.empty()) {
            // A key of the table's own whose declaration is not noted already.
            if (std::find(noted.begin(), noted.end(), table->name) == noted.end())
                note("table " + table->name + " has a key of its own (" + name + ")");
            continue;
        }
        if (row.value<std::string>("type") == "index") {
            const SessionSchema::Index* index = table->index(name);
            if (index && comparable(sql) != comparable(SessionSchema::createIndexStatement(*table, *index)))
                note("index " + name + " is " + QString::fromStdString(sql).simplified().toStdString());
            continue;
        }
        std::string head;
        std::vector<std::string> items;
        if (!tableItems(sql, head, items) || comparable(head) != comparable("CREATE TABLE " + table->name)) {
            note("table " + name + " is " + QString::fromStdString(sql).simplified().toStdString());
            noted.push_back(name);
            continue;
        }
        std::vector<std::string> known;
        for (const std::string& definition : SessionSchema::definitions(*table))
            known.push_back(comparable(definition));
        std::string unknown;
        for (const std::string& item : items) {
            if (std::find(known.begin(), known.end(), comparable(item)) == known.end())
                unknown += (unknown.empty() ? "" : ", ") + QString::fromStdString(item).simplified().toStdString();
        }
        if (!unknown.empty()) {
            note("table " + name + " has " + unknown);
            noted.push_back(name);
        }
    }
    return amiss;
}

// What the program never makes in a session file, whatever its version: a file that holds
// it is neither migrated nor opened.
void rejectForeignSchema(SqLiteDatabase& database)
{
    const std::string objects = foreignObjects(database);
    if (!objects.empty())
        throw SessionFileException("The session file holds what the program never makes: " + objects);
    const std::string keys = foreignKeysAmiss(database);
    if (!keys.empty())
        throw SessionFileException("The session file has foreign keys to tables or columns the program does not have: "
                                   + keys);
    const std::string definitions = definitionsAmiss(database);
    if (!definitions.empty())
        throw SessionFileException("The session file declares what the program does not: " + definitions);
}

// The first value of the wrong type in the tables of the schema that the file has, in the
// columns it has; empty when there is none.
std::string firstWrongType(SqLiteDatabase& database)
{
    for (const SessionSchema::Table& table : SessionSchema::tables()) {
        if (!SessionSchema::hasTable(database, table.name))
            continue;
        const std::string wrong = wrongTypeIn(database, table);
        if (!wrong.empty())
            return wrong;
    }
    return {};
}

void rejectWrongTypes(SqLiteDatabase& database)
{
    const std::string wrong = firstWrongType(database);
    if (!wrong.empty())
        throw SessionFileException("The session file holds a value of the wrong type: " + wrong);
}

// Rows whose foreign key finds no row to refer to, as "n Child rows to Parent" for each pair
// of tables, children in the schema's order; empty when there are none. A file whose parent
// rows were removed behind SQLite's back (with foreign keys off, or a table rebuilt by hand)
// keeps such rows: the program never reads them, and a snapshot it makes later could take
// up rows left by one that is gone. Tables come from the schema, whose foreign keys the
// file was found to have.
std::string danglingRows(SqLiteDatabase& database)
{
    struct Dangling
    {
        std::string child;
        std::string parent;
        unsigned long long rows;
    };
    std::vector<Dangling> found;
    std::unique_ptr<SqLiteStatement> statement = database.prepare(
        "SELECT \"table\" AS child, parent, count(*) AS n FROM pragma_foreign_key_check GROUP BY child, parent");
    const SqLiteRow row(*statement);
    while (statement->step())
        found.push_back({row.value<std::string>("child"), row.value<std::string>("parent"),
                         row.value<unsigned long long>("n")});
    const std::vector<SessionSchema::Table>& tables = SessionSchema::tables();
    const auto place = [&tables](const std::string& name) {
        return std::find_if(tables.begin(), tables.end(),
                            [&name](const SessionSchema::Table& table) { return table.name == name; })
               - tables.begin();
    };
    std::stable_sort(found.begin(), found.end(), [&place](const Dangling& left, const Dangling& right) {
        return std::make_pair(place(left.child), place(left.parent)) < std::make_pair(place(right.child), place(right.parent));
    });
    std::string text;
    for (const Dangling& dangling : found)
        text += (text.empty() ? "" : ", ") + std::to_string(dangling.rows) + " " + dangling.child
                + (dangling.rows == 1 ? " row to " : " rows to ") + dangling.parent;
    return text;
}

void rejectDanglingRows(SqLiteDatabase& database)
{
    const std::string dangling = danglingRows(database);
    if (!dangling.empty())
        throw SessionFileException("The session file has rows that refer to rows it lacks: " + dangling);
}

// Rows of a per-snapshot table whose snapshot column is no foreign key, so that SQLite's check
// does not follow it, that name a snapshot the file lacks, as "n Dynamics rows to Snapshot";
// empty when there are none. The program deletes them with their snapshot; left behind, they
// would be taken up by the next snapshot made under that id. One pass over the table, each
// row looked up by the snapshot's row number.
std::string rowsOfMissingSnapshots(SqLiteDatabase& database, const SessionSchema::Table& table)
{
    const std::string snapshot = std::string("r.") + SessionSchema::SnapshotColumn;
    // The names come from the schema, not from the file.
    std::unique_ptr<SqLiteStatement> statement =
        database.prepare("SELECT count(*) AS n FROM " + table.name + " r WHERE " + snapshot
                         + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM Snapshot s WHERE s.id = " + snapshot + ")");
    statement->step();
    const unsigned long long rows = SqLiteRow(*statement).value<unsigned long long>("n");
    if (rows == 0)
        return {};
    return std::to_string(rows) + " " + table.name + (rows == 1 ? " row" : " rows") + " to Snapshot";
}

// The first snapshot, by id, with an owner row that lacks the row the program writes with it,
// as "the snapshot numbered 2 (id 2) has no Input row for input channel 5"; empty when every
// owner row has its row. The owner's index, which starts with the snapshot, yields its rows
// grouped; each is looked up in the table's index.
std::string lackingRowsIn(SqLiteDatabase& database, const SessionSchema::WrittenWith& rows)
{
    std::string matched;
    std::string present;
    for (const auto& pair : rows.columns) {
        matched += (matched.empty() ? "" : " AND ") + ("r." + pair.first) + " = o." + pair.second;
        present += " AND o." + pair.second + " IS NOT NULL";
    }
    const std::string snapshot = "o." + rows.columns.front().second;
    // The names come from the schema, not from the file.
    std::unique_ptr<SqLiteStatement> statement = database.prepare(
        "SELECT " + snapshot + " AS snapshot, s.number AS number, count(*) AS n, min(o." + rows.objectColumn
        + ") AS first FROM " + rows.owner + " o LEFT JOIN Snapshot s ON s.id = " + snapshot + " WHERE o."
        + rows.kindColumn + " = " + std::to_string(rows.kind) + present + " AND NOT EXISTS (SELECT 1 FROM "
        + rows.table + " r WHERE " + matched + ") GROUP BY " + snapshot + " ORDER BY " + snapshot + " LIMIT 1");
    if (!statement->step())
        return {};
    const SqLiteRow row(*statement);
    const unsigned long long lacking = row.value<unsigned long long>("n");
    const std::string first = std::to_string(static_cast<long long>(row.value<unsigned long long>("first")));
    return "the snapshot numbered " + std::to_string(static_cast<long long>(row.value<unsigned long long>("number")))
           + " (id " + std::to_string(static_cast<long long>(row.value<unsigned long long>("snapshot"))) + ") has no "
           + rows.table
           + (lacking == 1 ? " row for " + rows.object + " " + first
                           : " rows for " + std::to_string(lacking) + " " + rows.object + "s, the first "
                                 + rows.objectColumn + " " + first);
}

// The numbers the program gives snapshots: 16 bits, the highest two kept for the session's own.
constexpr long long kLeastSnapshotNumber = 0;
constexpr long long kMostSnapshotNumber = std::numeric_limits<quint16>::max();

// The first snapshot, by id, numbered outside what the program can hold, as "the snapshot with
// id 4 is numbered 70000, and 2 more"; empty when there is none. The program keeps a number in
// 16 bits: one outside them would be cut to another snapshot's number.
std::string snapshotNumbersBeyond(SqLiteDatabase& database)
{
    const std::string outside = "number < " + std::to_string(kLeastSnapshotNumber) + " OR number > "
                                + std::to_string(kMostSnapshotNumber);
    std::unique_ptr<SqLiteStatement> statement =
        database.prepare("SELECT id, CAST(number AS TEXT) AS number, (SELECT count(*) FROM Snapshot WHERE " + outside
                         + ") AS n FROM Snapshot WHERE " + outside + " ORDER BY id LIMIT 1");
    if (!statement->step())
        return {};
    const SqLiteRow row(*statement);
    const unsigned long long more = row.value<unsigned long long>("n") - 1;
    return "the snapshot with id " + std::to_string(static_cast<long long>(row.value<unsigned long long>("id")))
           + " is numbered " + row.value<std::string>("number")
           + (more == 0 ? std::string() : ", and " + std::to_string(more) + " more");
}

// The first key of the per-snapshot table that more than one row holds, as "n Pan rows with
// snapshotId 1, channelNumber 3, ..."; empty when every key is held once. The program keeps one
// row for each object of a snapshot and reads no more than one; a file with thousands more
// for a key can only have been made by other means, and reading it would take the time of
// all its rows for nothing. Sorted by the key, rows that share it are neighbours; the table's
// index yields the first columns in order, so only rows that share those are sorted (by
// SQLite, in bounded memory), and the walk ends at the first repeat. Keys are compared as the
// program reads them, as whole numbers (the columns hold numbers, as checked before); a row
// with a NULL in its key is left out, as it is no repeat of another in the file.
std::string repeatedKeyIn(SqLiteDatabase& database, const SessionSchema::Table& table)
{
    const std::string key = SessionSchema::rowKey(table.name);
    if (key.empty())
        return {};
    std::vector<std::string> columns;
    std::string present;
    for (const QString& column : QString::fromStdString(key).split(QLatin1Char(','))) {
        columns.push_back(column.trimmed().toStdString());
        present += (present.empty() ? " WHERE " : " AND ") + columns.back() + " IS NOT NULL";
    }
    // Both names come from the schema, never from the file.
    std::unique_ptr<SqLiteStatement> statement =
        database.prepare("SELECT " + key + " FROM " + table.name + present + " ORDER BY " + key);
    const SqLiteRow row(*statement);
    const std::vector<SqLiteColumnPlace> places(columns.size());
    std::vector<unsigned long long> previous(columns.size());
    std::vector<unsigned long long> values(columns.size());
    const auto read = [&] {
        for (std::size_t column = 0; column < columns.size(); ++column)
            values[column] = row.value<unsigned long long>(columns[column], places[column]);
    };
    bool first = true;
    while (statement->step()) {
        read();
        if (first || values != previous) {
            first = false;
            previous.swap(values);
            continue;
        }
        unsigned long long rows = 2;
        while (statement->step()) {
            read();
            if (values != previous)
                break;
            ++rows;
        }
        std::string named;
        for (std::size_t column = 0; column < columns.size(); ++column)
            named += (named.empty() ? "" : ", ") + columns[column] + " "
                     + std::to_string(static_cast<long long>(previous[column]));
        return std::to_string(rows) + " " + table.name + " rows with " + named;
    }
    return {};
}

// quick_check answers "ok" alone, or up to this many lines that describe the damage.
constexpr int kReportedDamage = 5;
const char* const kOk = "ok";

// Every row of the schema, so that a broken schema page or an entry that does not parse is
// found here rather than by the first statement of a repository. Read on the connection that
// may write, before any other: it takes back what a hot journal holds.
void readSchema(SqLiteDatabase& database)
{
    std::unique_ptr<SqLiteStatement> schema = database.prepare("SELECT type, name, sql FROM sqlite_master");
    while (schema->step()) {
    }
}

// Every page of the file, as "PRAGMA quick_check" reads it.
void rejectDamage(SqLiteDatabase& database)
{
    std::unique_ptr<SqLiteStatement> check =
        database.prepare("PRAGMA quick_check(" + std::to_string(kReportedDamage) + ")");
    std::string damage;
    while (check->step()) {
        const std::string line = SqLiteRow(*check).value<std::string>("quick_check");
        if (line == kOk)
            continue;
        damage += (damage.empty() ? "" : "; ") + line;
    }
    if (!damage.empty())
        throw SessionFileException("The session file is damaged: " + damage);
}

// What the program reads is there, and nothing the program never makes.
void rejectMissingOrForeign(SqLiteDatabase& database)
{
    std::string missing;
    for (const SessionSchema::Table& table : SessionSchema::tables()) {
        if (!SessionSchema::hasTable(database, table.name)) {
            missing += (missing.empty() ? "" : ", ") + table.name;
            continue;
        }
        const std::vector<std::string> present = SessionSchema::columnNames(database, table.name);
        for (const SessionSchema::Column& column : table.columns) {
            for (const std::string& name : {column.name, column.name + SessionSchema::SavedSuffix}) {
                if ((name == column.name || column.twin)
                    && std::find(present.begin(), present.end(), name) == present.end())
                    missing += (missing.empty() ? "" : ", ") + table.name + "." + name;
            }
        }
        // The unique index on a channel's keys is what the per-channel tables' foreign keys
        // need; the others keep the reads fast.
        for (const SessionSchema::Index& index : table.indexes) {
            if (!hasIndex(database, table.name, index.name))
                missing += (missing.empty() ? "" : ", ") + table.name + " index " + index.name;
        }
    }
    if (!missing.empty())
        throw SessionFileException("The session file lacks what the program reads: " + missing);
    rejectTriggers(database);
    rejectForeignSchema(database);
}

// One part of the check of a file: throws SessionFileException with the reason the file is
// refused for, or SqLiteException when it cannot be read (a stop request among them).
struct CheckPart
{
    std::function<void(SqLiteDatabase&)> run;
    // It reads the whole file, not one table.
    bool wholeFile = false;
};

// The parts of the content's check, in the order whose first refusal is the reason given: the
// long ones (a read of every row of a table) one table each.
std::vector<CheckPart> contentParts(SqLiteDatabase& database)
{
    std::vector<CheckPart> parts;
    parts.push_back({rejectMissingOrForeign});
    for (const SessionSchema::Table& table : SessionSchema::tables()) {
        if (!SessionSchema::hasTable(database, table.name))
            continue;
        parts.push_back({[&table](SqLiteDatabase& connection) {
            const std::string wrong = wrongTypeIn(connection, table);
            if (!wrong.empty())
                throw SessionFileException("The session file holds a value of the wrong type: " + wrong);
        }});
    }
    parts.push_back({rejectDanglingRows, true});
    for (const SessionSchema::Table& table : SessionSchema::tables()) {
        if (!table.column(SessionSchema::SnapshotColumn) || SessionSchema::snapshotKeyIsForeign(table))
            continue;
        parts.push_back({[&table](SqLiteDatabase& connection) {
            const std::string dangling = rowsOfMissingSnapshots(connection, table);
            if (!dangling.empty())
                throw SessionFileException("The session file has rows that refer to rows it lacks: " + dangling);
        }});
    }
    for (const SessionSchema::Table& table : SessionSchema::tables()) {
        if (SessionSchema::rowKey(table.name).empty())
            continue;
        parts.push_back({[&table](SqLiteDatabase& connection) {
            const std::string repeated = repeatedKeyIn(connection, table);
            if (!repeated.empty())
                throw SessionFileException("The session file holds more than one row for what the program keeps once: "
                                           + repeated);
        }});
    }
    for (const SessionSchema::WrittenWith& rows : SessionSchema::writtenWith()) {
        parts.push_back({[&rows](SqLiteDatabase& connection) {
            const std::string lacking = lackingRowsIn(connection, rows);
            if (!lacking.empty())
                throw SessionFileException("The session file lacks rows the program always writes: " + lacking);
        }});
    }
    parts.push_back({[](SqLiteDatabase& connection) {
        const std::string beyond = snapshotNumbersBeyond(connection);
        if (!beyond.empty())
            throw SessionFileException("The session file holds snapshot numbers the program cannot hold ("
                                       + std::to_string(kLeastSnapshotNumber) + " to "
                                       + std::to_string(kMostSnapshotNumber) + "): " + beyond);
    }});
    return parts;
}

// At most this many connections read a file for its check at once.
constexpr unsigned kMostCheckConnections = 6;

// Runs the parts of a check, side by side on connections of their own to the file when it is
// one on disk, else one after the other: the file is refused for the first part, in their
// order, that refuses it, so that the reason is the one a check in that order gives; parts
// after a refusal are not started. The connection given takes parts too; the others only read,
// wait for another client's lock as it does and give up at a stop request.
void runParts(SqLiteDatabase& database, const std::vector<CheckPart>& parts, const CheckProgress& progress)
{
    const QString path = database.path();
    const int total = static_cast<int>(parts.size());
    std::atomic<int> done{0};
    const auto partEnded = [&] {
        const int ended = done.fetch_add(1) + 1;
        if (progress)
            progress(ended, total);
    };
    unsigned connections = 1;
    if (parts.size() > 1 && path != QLatin1String(kMemory) && QFileInfo(path).isFile())
        connections = std::max(1u, std::min(std::thread::hardware_concurrency(), kMostCheckConnections));
    if (connections == 1) {
        for (const CheckPart& part : parts) {
            part.run(database);
            partEnded();
        }
        return;
    }

    // The reads of the whole file take longest: they start first, the others fill in beside them.
    std::vector<std::size_t> schedule(parts.size());
    for (std::size_t index = 0; index < parts.size(); ++index)
        schedule[index] = index;
    std::stable_partition(schedule.begin(), schedule.end(),
                          [&parts](std::size_t index) { return parts[index].wholeFile; });
    std::vector<std::exception_ptr> failures(parts.size());
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> firstFailed{parts.size()};
    const auto work = [&](SqLiteDatabase& connection) {
        for (;;) {
            const std::size_t taken = next.fetch_add(1);
            if (taken >= schedule.size())
                return;
            const std::size_t index = schedule[taken];
            if (index > firstFailed.load())
                continue;
            try {
                parts[index].run(connection);
                partEnded();
            } catch (...) {
                failures[index] = std::current_exception();
                std::size_t seen = firstFailed.load();
                while (index < seen && !firstFailed.compare_exchange_weak(seen, index)) {
                }
            }
        }
    };
    const bool waits = database.waitsForLocks();
    std::vector<std::future<void>> helpers;
    for (unsigned helper = 1; helper < connections; ++helper) {
        try {
            helpers.push_back(std::async(std::launch::async, [&] {
                std::unique_ptr<SqLiteDatabase> connection;
                try {
                    connection = std::make_unique<SqLiteDatabase>(path, SqLiteDatabase::OpenMode::ReadOnly);
                    if (waits)
                        connection->setLockWait([] { return !Kestrune::Common::StopRequest::isRaised(); });
                } catch (const SqLiteException&) {
                    // The connections that could be opened take its parts.
                    return;
                }
                work(*connection);
            }));
        } catch (const std::system_error&) {
            break;
        }
    }
    work(database);
    for (std::future<void>& helper : helpers)
        helper.get();
    const std::size_t failed = firstFailed.load();
    if (failed < parts.size())
        std::rethrow_exception(failures[failed]);
}

// While it lives, the statements of a connection that writes give up at a stop request:
// for checks that only read, which take long on a file of very many rows.
struct StoppableReads
{
    explicit StoppableReads(SqLiteDatabase& connection)
        : database(connection)
    {
        database.setStoppable(true);
    }
    ~StoppableReads() { database.setStoppable(false); }
    StoppableReads(const StoppableReads&) = delete;
    StoppableReads& operator=(const StoppableReads&) = delete;

    SqLiteDatabase& database;
};

} // namespace

SchemaMigrator::SchemaMigrator()
{
    m_migrations.push_back(std::make_unique<Migrations::Migration64>());
    m_migrations.push_back(std::make_unique<Migrations::Migration70>());
    m_migrations.push_back(std::make_unique<Migrations::Migration86>());
    m_migrations.push_back(std::make_unique<Migrations::Migration87>());
    m_migrations.push_back(std::make_unique<Migrations::Migration89>());
    m_migrations.push_back(std::make_unique<Migrations::Migration91>());
    m_migrations.push_back(std::make_unique<Migrations::Migration98>());
    m_migrations.push_back(std::make_unique<Migrations::Migration99>());
}

SchemaMigrator::~SchemaMigrator() = default;

int SchemaMigrator::version(SqLiteDatabase& database)
{
    std::unique_ptr<SqLiteStatement> statement = database.prepare("PRAGMA user_version");
    statement->step();
    return SqLiteRow(*statement).value<int>("user_version");
}

bool SchemaMigrator::canBeMigrated(int version)
{
    return version >= oldestVersion && version <= newestVersion;
}

void SchemaMigrator::prepareWorkingFile(SqLiteDatabase& database, bool checkedWhole) const
{
    // Reading the schema and the version first fails cleanly on a file that is no
    // database at all.
    const int current = version(database);
    if (current == 0 && tableCount(database) == 0) {
        createNewest(database);
        return;
    }
    // A damaged page goes unnoticed until a read or write happens to reach it; the session
    // must not go on writing into such a file. The checks give up at a stop request, the
    // file as it was; a migration is finished once begun.
    if (current == newestVersion) {
        const StoppableReads stoppable(database);
        if (checkedWhole)
            readSchema(database);
        else
            checkWhole(database);
        return;
    }
    {
        const StoppableReads stoppable(database);
        checkReadable(database);
    }
    migrate(database);
    const StoppableReads stoppable(database);
    checkWhole(database);
}

void SchemaMigrator::migrateChecked(SqLiteDatabase& database) const
{
    checkReadable(database);
    const int current = version(database);
    migrate(database);
    // A file already at the newest version is left as it was checked.
    if (current != newestVersion)
        checkMigrated(database);
}

void SchemaMigrator::checkMigrated(SqLiteDatabase& database, const CheckProgress& progress)
{
    readSchema(database);
    const int migrated = version(database);
    if (migrated != newestVersion) {
        rejectDamage(database);
        throw SessionFileException("The session file is at schema version " + std::to_string(migrated)
                                   + " after its migration, not " + std::to_string(newestVersion) + ".");
    }
    checkWhole(database, progress);
}

void SchemaMigrator::checkReadable(SqLiteDatabase& database)
{
    readSchema(database);
    rejectDamage(database);
}

void SchemaMigrator::checkContent(SqLiteDatabase& database, const CheckProgress& progress)
{
    runParts(database, contentParts(database), progress);
}

void SchemaMigrator::checkWhole(SqLiteDatabase& database, const CheckProgress& progress)
{
    readSchema(database);
    std::vector<CheckPart> parts{{rejectDamage, true}};
    for (CheckPart& part : contentParts(database))
        parts.push_back(std::move(part));
    runParts(database, parts, progress);
}

void SchemaMigrator::migrate(SqLiteDatabase& database) const
{
    const int current = version(database);
    if (!canBeMigrated(current))
        throw unsupported(current);
    if (current < newestVersion) {
        upgrade(database, current);
        qInfo().noquote() << QStringLiteral("SchemaMigrator: Migrated the session file from version %1 to %2.")
                                 .arg(current)
                                 .arg(newestVersion);
    }
}

void SchemaMigrator::createNewest(SqLiteDatabase& database) const
{
    inTransaction(database, [&database] {
        SessionSchema::create(database);
        setVersion(database, newestVersion);
    });
}

bool SchemaMigrator::canOpen(const QString& path, std::unique_ptr<SqLiteDatabase>* migrated, QString* reason,
                             const CheckProgress& progress) const
{
    try {
        const ReadOnlySessionFile chosen(path);
        SqLiteDatabase& file = chosen.database();
        // One read transaction: the copy and the check of the file read the same bytes.
        file.execute(kBeginTransaction);
        const int current = version(file);
        if (!canBeMigrated(current))
            throw unsupported(current);
        // Nothing to try on a file at the newest version: reading it whole is the check.
        if (current == newestVersion) {
            checkWhole(file, progress);
            return true;
        }
        auto copy = std::make_unique<SqLiteDatabase>(QString::fromLatin1(kMemory),
                                                     SqLiteDatabase::OpenMode::ReadWriteCreate);
        SqLiteBackup(*copy, file).copyAll();
        // The file is read whole while its copy is migrated; the two share no connection.
        std::future<void> readWhole =
            std::async(std::launch::async | std::launch::deferred, [&file] { checkReadable(file); });
        try {
            migrate(*copy);
        } catch (...) {
            // Damage that the check finds is the reason to give.
            readWhole.get();
            throw;
        }
        readWhole.get();
        checkMigrated(*copy, progress);
        if (migrated)
            *migrated = std::move(copy);
        return true;
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("SchemaMigrator: The session file %1 can't be opened. The exception was: %2")
                                    .arg(path, QString::fromUtf8(error.what()));
        if (reason)
            *reason = QString::fromUtf8(error.what());
        return false;
    }
}

const std::vector<std::unique_ptr<Migrations::Migration>>& SchemaMigrator::migrations() const
{
    return m_migrations;
}

void SchemaMigrator::upgrade(SqLiteDatabase& database, int from) const
{
    // A file that would be refused after its migration is refused before it is changed.
    rejectTriggers(database);
    rejectForeignSchema(database);
    rejectWrongTypes(database);
    try {
        rejectDanglingRows(database);
    } catch (const SqLiteException&) {
        // Keys SQLite cannot follow yet (a parent's unique index that the migration adds):
        // the migrated file is checked.
    }
    // Steps move rows between parent and child tables; the keys are only whole again at
    // the end. The pragma has no effect inside a transaction, so it comes first.
    database.execute(kForeignKeysOff);
    inTransaction(database, [this, &database, from] {
        for (const auto& migration : m_migrations) {
            if (migration->version() > from)
                migration->apply(database);
        }
        SessionSchema::conform(database);
        setVersion(database, newestVersion);
    });
}

} // namespace Database
} // namespace Kestrune
