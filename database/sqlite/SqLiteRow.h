#pragma once

#include "database/sqlite/SqLiteColumnPlace.h"

#include <QString>

#include <string>
#include <type_traits>

namespace Kestrune {
namespace Database {

class SqLiteStatement;

// The current result row of a running load; valid only inside the row callback.
// Columns are found by exact name; a missing one throws SqLiteException (-1, -1).
// NULL reads as 0, false or empty.
class SqLiteRow
{
public:
    explicit SqLiteRow(const SqLiteStatement& statement);

    // Types: bool, unsigned char, unsigned short, int, unsigned long long, float, QString,
    // std::string (the exact bytes of a BLOB or text value, zero bytes included) and
    // enumerations, read through their integer value.
    template <typename T>
    T value(const std::string& column) const
    {
        return valueAt<T>(indexOf(column));
    }

    // The same, for a column read from every row of a load: place remembers where the
    // column is in this statement's rows.
    template <typename T>
    T value(const std::string& column, const SqLiteColumnPlace& place) const
    {
        return valueAt<T>(indexOf(column, place));
    }

private:
    template <typename T>
    T valueAt(int index) const
    {
        static_assert(std::is_enum<T>::value, "SqLiteRow::value: unsupported column type");
        return static_cast<T>(integerAt(index));
    }

    // Throw when there is no such column.
    int indexOf(const std::string& column) const;
    int indexOf(const std::string& column, const SqLiteColumnPlace& place) const;
    int integerAt(int index) const;

    const SqLiteStatement& m_statement;
};

template <>
bool SqLiteRow::valueAt<bool>(int index) const;
template <>
unsigned char SqLiteRow::valueAt<unsigned char>(int index) const;
template <>
unsigned short SqLiteRow::valueAt<unsigned short>(int index) const;
template <>
int SqLiteRow::valueAt<int>(int index) const;
template <>
unsigned long long SqLiteRow::valueAt<unsigned long long>(int index) const;
template <>
float SqLiteRow::valueAt<float>(int index) const;
template <>
QString SqLiteRow::valueAt<QString>(int index) const;
template <>
std::string SqLiteRow::valueAt<std::string>(int index) const;

} // namespace Database
} // namespace Kestrune
