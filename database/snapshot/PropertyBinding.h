#pragma once

#include "database/snapshot/PropertyMapping.h"
#include "database/snapshot/SqlColumnNames.h"
#include "database/snapshot/SqlPropertyWrites.h"
#include "database/snapshot/SqlQueryText.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <cstddef>
#include <string>

namespace Kestrune {
namespace Database {

// A value column pair: the current value under the plain name, the saved value under the
// "_saved" name, each directly behind the other in every statement.
template <typename SqlData, typename Member, typename T>
struct PropertyBinding
{
    static constexpr std::size_t parameterCount = 2;

    void addColumns(SqlQueryText& text) const
    {
        text.addInsertColumn(columnNames.column, columnNames.parameter);
        text.addInsertColumn(columnNames.savedColumn, columnNames.savedParameter);
        text.addUpdateAssignment(columnNames.column, columnNames.parameter);
        text.addUpdateAssignment(columnNames.savedColumn, columnNames.savedParameter);
        text.addSavedPair(columnNames.column, columnNames.savedColumn);
    }

    PropertyMapping<SqlData, Member, T> mapping() const { return {member, columnNames, {}, {}}; }

    void bind(const SqlData& record, SqlQueryParameters& parameters) const
    {
        parameters.bind<T>(columnNames.parameter, (record.*member).value);
        parameters.bind<T>(columnNames.savedParameter, (record.*member).savedValue);
    }

    // The value, when written, as an assignment to its column (and to its saved twin with
    // saved), bound once under its plain name.
    void bindWritten(const SqlData& record, const SqlPropertyWrites& written, bool saved,
                     SqlQueryParameters& parameters, std::string& assignments) const
    {
        if (!written.contains(&(record.*member)))
            return;
        parameters.bind<T>(columnNames.parameter, (record.*member).value);
        assignWritten(saved, assignments);
    }

    void assignWritten(bool saved, std::string& assignments) const
    {
        if (!assignments.empty())
            assignments += ", ";
        assignments += columnNames.column + " = " + columnNames.parameter;
        if (saved)
            assignments += ", " + columnNames.savedColumn + " = " + columnNames.parameter;
    }

    // Its saved twin takes its value, in a row where the two differ.
    void addSaveAssignment(std::string& assignments, std::string& unsaved) const
    {
        if (!assignments.empty()) {
            assignments += ", ";
            unsaved += " OR ";
        }
        assignments += columnNames.savedColumn + " = " + columnNames.column;
        // IS NOT, so that NULL against a value counts as a difference and NULL against NULL not.
        unsaved += columnNames.column + " IS NOT " + columnNames.savedColumn;
    }

    SqlColumnNames columnNames;
    Member member;
};

} // namespace Database
} // namespace Kestrune
