/*
 * Assembles the SQL of one table piece by piece. The add methods append a column at a time to
 * comma-separated or OR-joined lists, and the query methods put the finished lists into
 * statements, so all columns have to be added before a query is taken.
 */
#include "database/snapshot/SqlQueryText.h"

#include "database/snapshot/SqlColumnNames.h"

namespace Kestrune {
namespace Database {

namespace {
const char* const kSeparator = ", ";
const char* const kAssignment = " = ";
} // namespace

SqlQueryText::SqlQueryText(std::string tableName)
    : table(std::move(tableName))
{
}

void SqlQueryText::addInsertColumn(const std::string& column, const std::string& parameter)
{
    // The two lists always grow together, so one test decides for both.
    if (insertColumns.empty()) {
        insertColumns = column;
        insertParameters = parameter;
        return;
    }
    insertColumns += kSeparator + column;
    insertParameters += kSeparator + parameter;
}

void SqlQueryText::addUpdateAssignment(const std::string& column, const std::string& parameter)
{
    // The separator goes before every assignment but the first: a and b become "a = :a, b = :b".
    if (!updateAssignments.empty())
        updateAssignments += kSeparator;
    updateAssignments += column + kAssignment + parameter;
}

void SqlQueryText::addSavedPair(const std::string& column, const std::string& savedColumn)
{
    // IS NOT, so that NULL against a value counts as a difference and NULL against NULL not.
    if (!unsavedCondition.empty())
        unsavedCondition += " OR ";
    unsavedCondition += column + " IS NOT " + savedColumn;
}

void SqlQueryText::setKeyCondition(const SqlColumnNames& idColumn)
{
    keyCondition = idColumn.column + kAssignment + idColumn.parameter;
}

std::string SqlQueryText::selectAllQuery() const
{
    return "SELECT * FROM " + table;
}

std::string SqlQueryText::insertQuery() const
{
    return "INSERT INTO " + table + " (" + insertColumns + ") VALUES (" + insertParameters + ")";
}

std::string SqlQueryText::updateQuery() const
{
    // Needs at least one assignment and the key condition, without which the text is no valid
    // statement.
    return "UPDATE " + table + " SET " + updateAssignments + " WHERE " + keyCondition;
}

std::string SqlQueryText::unsavedSnapshotsQuery() const
{
    if (unsavedCondition.empty())
        return {};
    // The brackets matter because callers append " AND ...", which binds tighter than OR: without
    // them a range of snapshots would limit the last pair only.
    return "SELECT DISTINCT snapshotId FROM " + table + " WHERE (" + unsavedCondition + ")";
}

} // namespace Database
} // namespace Kestrune
