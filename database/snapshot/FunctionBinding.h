#pragma once

#include "database/snapshot/ConstructorArgument.h"
#include "database/snapshot/SqlColumnNames.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <cstdint>
#include <string>

namespace Kestrune {
namespace Database {

// A column written by the INSERT and never compared (the snapshot id, a kind column): it
// folds a zero into a comparer's hash and matches anything.
template <typename SqlData, typename Getter, typename T>
struct FunctionBinding
{
    T value(const SqlData& record) const { return (record.*getter)(); }

    template <typename Object>
    std::uint64_t hashValue(const Object&) const
    {
        return 0;
    }

    template <typename Entity>
    bool matches(const SqlData&, const Entity&) const
    {
        return true;
    }

    bool sameKey(const SqlData&, const SqlData&) const { return true; }

    ConstructorArgument<T> constructorArgument() const { return {columnNames.column, {}}; }

    void bind(const SqlData& record, SqlQueryParameters& parameters) const
    {
        parameters.bind<T>(columnNames.parameter, value(record));
    }

    // Identifies no object.
    void bindKeyCondition(const SqlData&, SqlQueryParameters&, std::string&) const {}

    SqlColumnNames columnNames;
    Getter getter;
};

} // namespace Database
} // namespace Kestrune
