#pragma once

#include "database/snapshot/ConstructorArgument.h"
#include "database/snapshot/SqlColumnNames.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Kestrune {
namespace Database {

// A key column: the record's getter and the live object's getter return the same value
// when the record belongs to the object.
template <typename SqlData, typename Entity, typename RecordGetter, typename EntityGetter, typename T>
struct KeyFunctionBinding
{
    T value(const SqlData& record) const { return (record.*getter)(); }
    T entityValue(const Entity& entity) const { return static_cast<T>((entity.*entityGetter)()); }

    std::uint64_t hashValue(const SqlData& record) const { return widen(value(record)); }
    std::uint64_t hashValue(const Entity& entity) const { return widen(entityValue(entity)); }

    bool matches(const SqlData& record, const Entity& entity) const { return value(record) == entityValue(entity); }
    bool sameKey(const SqlData& first, const SqlData& second) const { return value(first) == value(second); }

    ConstructorArgument<T> constructorArgument() const { return {columnNames.column, {}}; }

    void bind(const SqlData& record, SqlQueryParameters& parameters) const
    {
        parameters.bind<T>(columnNames.parameter, value(record));
    }

    // " AND column = :column", bound to the record's key.
    void bindKeyCondition(const SqlData& record, SqlQueryParameters& parameters, std::string& condition) const
    {
        bind(record, parameters);
        condition += " AND " + columnNames.column + " = " + columnNames.parameter;
    }

    // Unsigned keys are zero-extended; enumerations are stored as 32-bit integers and
    // sign-extended from there.
    static std::uint64_t widen(T key)
    {
        if constexpr (std::is_enum<T>::value)
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(key)));
        else if constexpr (std::is_signed<T>::value)
            return static_cast<std::uint64_t>(static_cast<std::int64_t>(key));
        else
            return static_cast<std::uint64_t>(key);
    }

    SqlColumnNames columnNames;
    RecordGetter getter;
    EntityGetter entityGetter;
};

} // namespace Database
} // namespace Kestrune
