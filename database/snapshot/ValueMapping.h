#pragma once

#include "database/snapshot/SqlColumnNames.h"
#include "database/sqlite/SqLiteRow.h"

namespace Kestrune {
namespace Database {

// Reads a one-column value straight into a record's member, without notification.
template <typename SqlData, typename Member, typename T>
struct ValueMapping
{
    void map(const SqLiteRow& row, SqlData& record) const { (record.*member).value = row.value<T>(columnNames.column, place); }

    Member member;
    SqlColumnNames columnNames;
    SqLiteColumnPlace place;
};

} // namespace Database
} // namespace Kestrune
