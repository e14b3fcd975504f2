#pragma once

#include <string>

namespace Kestrune {
namespace Database {

struct SqlColumnNames;

// The growing parts of a table's three statements. Table and column names are fixed
// identifiers of the program, so nothing is quoted.
struct SqlQueryText
{
    explicit SqlQueryText(std::string tableName);

    void addInsertColumn(const std::string& column, const std::string& parameter);
    void addUpdateAssignment(const std::string& column, const std::string& parameter);
    // A value column and its saved twin: a row whose two differ holds an unsaved change.
    void addSavedPair(const std::string& column, const std::string& savedColumn);
    // Replaces any earlier condition.
    void setKeyCondition(const SqlColumnNames& idColumn);

    // Without a condition; a load appends the snapshot and the table's filter.
    std::string selectAllQuery() const;
    std::string insertQuery() const;
    std::string updateQuery() const;
    // The snapshot ids of the rows with an unsaved change, each once, ending in the condition
    // so that a range of snapshots and the table's filter can be appended; empty for a table
    // without saved twins.
    std::string unsavedSnapshotsQuery() const;

    std::string table;
    std::string insertColumns;
    std::string insertParameters;
    std::string updateAssignments;
    std::string keyCondition;
    std::string unsavedCondition;
};

} // namespace Database
} // namespace Kestrune
