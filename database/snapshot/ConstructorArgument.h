#pragma once

#include "database/sqlite/SqLiteRow.h"

#include <string>

namespace Kestrune {
namespace Database {

// A column whose value is an argument of the record's constructor.
template <typename T>
struct ConstructorArgument
{
    using ValueType = T;

    T read(const SqLiteRow& row) const { return row.value<T>(columnName, place); }

    std::string columnName;
    SqLiteColumnPlace place;
};

} // namespace Database
} // namespace Kestrune
