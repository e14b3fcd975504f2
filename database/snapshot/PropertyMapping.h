#pragma once

#include "database/snapshot/SqlColumnNames.h"
#include "database/sqlite/SqLiteRow.h"

namespace Kestrune {
namespace Database {

// Reads a value column and its saved twin straight into a record's property: no setter,
// no notification, the sync flag untouched.
template <typename SqlData, typename Member, typename T>
struct PropertyMapping
{
    void map(const SqLiteRow& row, SqlData& record) const
    {
        T current = row.value<T>(columnNames.column, place);
        T saved = row.value<T>(columnNames.savedColumn, savedPlace);
        (record.*member).value = std::move(current);
        (record.*member).savedValue = std::move(saved);
    }

    Member member;
    SqlColumnNames columnNames;
    SqLiteColumnPlace place;
    SqLiteColumnPlace savedPlace;
};

} // namespace Database
} // namespace Kestrune
