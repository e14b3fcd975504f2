#include "database/sqlite/SqLiteRow.h"

#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteStatement.h"

#include <sqlite3.h>

namespace Kestrune {
namespace Database {

namespace {

int columnOf(const SqLiteStatement& statement, const std::string& column)
{
    const int index = statement.columnIndex(column);
    if (index < 0)
        throw SqLiteException("Unable to find column: \"" + column + "\" from query: \"" + statement.sql() + "\n",
                              SqLiteException::LayerError, SqLiteException::LayerError);
    return index;
}

} // namespace

SqLiteRow::SqLiteRow(const SqLiteStatement& statement)
    : m_statement(statement)
{
}

int SqLiteRow::integerValue(const std::string& column) const
{
    return sqlite3_column_int(m_statement.handle(), columnOf(m_statement, column));
}

template <>
bool SqLiteRow::value<bool>(const std::string& column) const
{
    return sqlite3_column_int64(m_statement.handle(), columnOf(m_statement, column)) != 0;
}

template <>
unsigned char SqLiteRow::value<unsigned char>(const std::string& column) const
{
    return static_cast<unsigned char>(integerValue(column) & 0xFF);
}

template <>
unsigned short SqLiteRow::value<unsigned short>(const std::string& column) const
{
    return static_cast<unsigned short>(integerValue(column) & 0xFFFF);
}

template <>
int SqLiteRow::value<int>(const std::string& column) const
{
    return integerValue(column);
}

template <>
unsigned long long SqLiteRow::value<unsigned long long>(const std::string& column) const
{
    return static_cast<unsigned long long>(sqlite3_column_int64(m_statement.handle(), columnOf(m_statement, column)));
}

template <>
float SqLiteRow::value<float>(const std::string& column) const
{
    return static_cast<float>(sqlite3_column_double(m_statement.handle(), columnOf(m_statement, column)));
}

template <>
QString SqLiteRow::value<QString>(const std::string& column) const
{
    sqlite3_stmt* statement = m_statement.handle();
    const int index = columnOf(m_statement, column);
    const void* text = sqlite3_column_text16(statement, index);
    if (!text)
        return QString();
    const int bytes = sqlite3_column_bytes16(statement, index);
    return QString::fromUtf16(static_cast<const char16_t*>(text), bytes / 2);
}

template <>
std::string SqLiteRow::value<std::string>(const std::string& column) const
{
    sqlite3_stmt* statement = m_statement.handle();
    const int index = columnOf(m_statement, column);
    // Text is asked for as UTF-8: an earlier read as QString may have left it as UTF-16.
    const void* bytes = sqlite3_column_type(statement, index) == SQLITE_BLOB
        ? sqlite3_column_blob(statement, index)
        : static_cast<const void*>(sqlite3_column_text(statement, index));
    if (!bytes)
        return std::string();
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(statement, index)));
}

} // namespace Database
} // namespace Kestrune
