/*
 * Ties a record's member to one column through the whole life of a statement: it adds the column
 * to the insert and update text, binds the value, and makes the mapping that reads it back. bind
 * serves the full statement, while bindWritten builds a SET list of only the members that were
 * written. Both rely on columnNames.parameter being the same name that went into the text.
 */
#pragma once

#include "database/snapshot/SqlColumnNames.h"
#include "database/snapshot/SqlPropertyWrites.h"
#include "database/snapshot/SqlQueryText.h"
#include "database/snapshot/ValueMapping.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <cstddef>
#include <string>

namespace Kestrune {
namespace Database {

// A one-column value: bound under its plain name, with no saved twin.
template <typename SqlData, typename Member, typename T>
struct ValueBinding
{
    static constexpr std::size_t parameterCount = 1;

    void addColumns(SqlQueryText& text) const
    {
        text.addInsertColumn(columnNames.column, columnNames.parameter);
        text.addUpdateAssignment(columnNames.column, columnNames.parameter);
    }

    // The empty braces default-construct the place that map() passes along with the column name.
    ValueMapping<SqlData, Member, T> mapping() const { return {member, columnNames, {}}; }

    void bind(const SqlData& record, SqlQueryParameters& parameters) const
    {
        parameters.bind<T>(columnNames.parameter, (record.*member).value);
    }

    // No saved twin: the value alone.
    void bindWritten(const SqlData& record, const SqlPropertyWrites& written, bool, SqlQueryParameters& parameters,
                     std::string& assignments) const
    {
        // Asks by the address of the member inside this very record object, so a copy of the
        // record has other addresses.
        if (!written.contains(&(record.*member)))
            return;
        parameters.bind<T>(columnNames.parameter, (record.*member).value);
        // Several bindings can append to one list: "a = :a" followed by this one gives "a = :a, b
        // = :b", with no comma in front of the first.
        if (!assignments.empty())
            assignments += ", ";
        assignments += columnNames.column + " = " + columnNames.parameter;
    }

    void addSaveAssignment(std::string&, std::string&) const {}

    SqlColumnNames columnNames;
    Member member;
};

} // namespace Database
} // namespace Kestrune
