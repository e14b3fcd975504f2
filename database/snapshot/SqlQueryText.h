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
    // Replaces any earlier condition.
    void setKeyCondition(const SqlColumnNames& idColumn);

    // Without a condition; a load appends the snapshot and the table's filter.
    std::string selectAllQuery() const;
    std::string insertQuery() const;
    std::string updateQuery() const;

    std::string table;
    std::string insertColumns;
    std::string insertParameters;
    std::string updateAssignments;
    std::string keyCondition;
};

} // namespace Database
} // namespace Kestrune
