#pragma once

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

    // Enumerations read through their integer value.
    template <typename T>
    T value(const std::string& column) const
    {
        static_assert(std::is_enum<T>::value, "SqLiteRow::value: unsupported column type");
        return static_cast<T>(integerValue(column));
    }

private:
    int integerValue(const std::string& column) const;

    const SqLiteStatement& m_statement;
};

template <>
bool SqLiteRow::value<bool>(const std::string& column) const;
template <>
unsigned char SqLiteRow::value<unsigned char>(const std::string& column) const;
template <>
unsigned short SqLiteRow::value<unsigned short>(const std::string& column) const;
template <>
int SqLiteRow::value<int>(const std::string& column) const;
template <>
unsigned long long SqLiteRow::value<unsigned long long>(const std::string& column) const;
template <>
float SqLiteRow::value<float>(const std::string& column) const;
template <>
QString SqLiteRow::value<QString>(const std::string& column) const;
// The exact bytes of a BLOB or text value, zero bytes included.
template <>
std::string SqLiteRow::value<std::string>(const std::string& column) const;

} // namespace Database
} // namespace Kestrune
