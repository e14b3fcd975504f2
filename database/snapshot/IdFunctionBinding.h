#pragma once

#include "database/snapshot/ConstructorArgument.h"
#include "database/snapshot/SqlColumnNames.h"
#include "database/sqlite/SqlQueryParameters.h"

namespace Kestrune {
namespace Database {

// The row id column, read through the record's id getter.
template <typename SqlData, typename Getter, typename T = unsigned long long>
struct IdFunctionBinding
{
    T value(const SqlData& record) const { return (record.*getter)(); }

    ConstructorArgument<T> constructorArgument() const { return {columnNames.column}; }

    void bind(const SqlData& record, SqlQueryParameters& parameters) const
    {
        parameters.bind<T>(columnNames.parameter, value(record));
    }

    SqlColumnNames columnNames;
    Getter getter;
};

} // namespace Database
} // namespace Kestrune
