#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Kestrune {
namespace Database {

class SqLiteDatabase;

// The tables of the session file at the newest schema version, as data: both the script
// that creates a new file and the pass that completes a migrated one are made from it, so
// the two cannot drift apart.
class SessionSchema
{
public:
    struct Column
    {
        std::string name;
        std::string declaration;
        // A per-snapshot value column has a "_saved" twin with the same declaration,
        // declared right behind it.
        bool twin;
    };

    struct Index
    {
        std::string name;
        std::string columns;
        bool unique;
    };

    struct Table
    {
        std::string name;
        std::vector<Column> columns;
        std::vector<std::string> constraints;
        std::vector<Index> indexes;

        const Column* column(const std::string& columnName) const;
        const Index* index(const std::string& indexName) const;
    };

    // Rows that the program always writes in the same pass as a row of another table (the
    // owner): every owner row whose kindColumn holds kind has, in the table, a row for the same
    // object, found by the table's columns equal to the owner's (pairs in the same order, the
    // snapshot first). A file that lacks such a row was not left so by the program: a recall
    // would make the row from the object's defaults and take them as the snapshot's values.
    struct WrittenWith
    {
        std::string table;
        std::string owner;
        std::string kindColumn;
        int kind;
        // What an owner row of that kind is, and the column that numbers it, for the user.
        std::string object;
        std::string objectColumn;
        std::vector<std::pair<std::string, std::string>> columns;
    };

    static constexpr const char* SavedSuffix = "_saved";
    static constexpr const char* SnapshotColumn = "snapshotId";

    // Parents first (Snapshot, SocketInfo, Channel), as the foreign keys read.
    static const std::vector<Table>& tables();
    // Throws SessionFileException for a name the schema does not have.
    static const Table& table(const std::string& name);
    // The columns that name what a row of a per-snapshot table belongs to (a channel's pan of
    // one kind, a bus send, a snapshot's automixer), as the program matches rows to the
    // console's objects: the program keeps one row for each, and reads no more than one.
    // Comma-separated, the snapshot first and the order of the table's index after it; empty
    // for a table without such a key, or one whose unique index keeps it already.
    static std::string rowKey(const std::string& table);
    static const std::vector<WrittenWith>& writtenWith();
    // Whether the table's snapshot column is one of its foreign keys (to the snapshot, or to the
    // channel, whose row refers to the snapshot in turn); false for a table without one.
    static bool snapshotKeyIsForeign(const Table& table);

    // The column definitions (each value column followed by its twin) and the table
    // constraints, in the order the table is created with.
    static std::vector<std::string> definitions(const Table& table);
    static std::string createTableStatement(const Table& table);
    static std::string createIndexStatement(const Table& table, const Index& index);

    // Every table and index of the newest schema, into a file that has none of them.
    static void create(SqLiteDatabase& database);
    // Adds, with their newest declaration and default, the tables, columns (with their
    // twins) and indexes that the file lacks. Existing tables keep their constraints.
    static void conform(SqLiteDatabase& database);

    // Building blocks of the migration steps, all doing nothing where the file already
    // matches. Columns and indexes are named as in the newest schema; a table the file
    // does not have is left to conform().
    static bool hasTable(SqLiteDatabase& database, const std::string& table);
    static std::vector<std::string> columnNames(SqLiteDatabase& database, const std::string& table);
    static void createTable(SqLiteDatabase& database, const Table& table);
    static void addColumns(SqLiteDatabase& database, const std::string& table, const std::vector<std::string>& columns);
    static void createIndexes(SqLiteDatabase& database, const std::string& table,
                              const std::vector<std::string>& indexes);
};

} // namespace Database
} // namespace Kestrune
