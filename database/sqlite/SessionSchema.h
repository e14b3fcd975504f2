#pragma once

#include <string>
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

    static constexpr const char* SavedSuffix = "_saved";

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
