/*
 * Reads typed values out of the row on which a statement currently stands. A column name is first
 * turned into an index, by the statement's own look-up or through a remembered place, and a
 * negative index is thrown before SQLite is asked for anything. The valueAt specializations then
 * fetch the column in the form their type needs. The row holds only a reference, so the statement
 * must outlive it, and each step changes what it reads.
 */
#include "database/sqlite/SqLiteRow.h"

#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteStatement.h"

#include <sqlite3.h>

namespace Kestrune {
namespace Database {

namespace {

int found(int index, const SqLiteStatement& statement, const std::string& column)
{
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

int SqLiteRow::indexOf(const std::string& column) const
{
    return found(m_statement.columnIndex(column), m_statement, column);
}

int SqLiteRow::indexOf(const std::string& column, const SqLiteColumnPlace& place) const
{
    return found(place.find(m_statement, column), m_statement, column);
}

int SqLiteRow::integerAt(int index) const
{
    return sqlite3_column_int(m_statement.handle(), index);
}

template <>
bool SqLiteRow::valueAt<bool>(int index) const
{
    // Read as 64 bits, because a 32-bit read would cut 4294967296 down to 0 and answer false.
    return sqlite3_column_int64(m_statement.handle(), index) != 0;
}

template <>
unsigned char SqLiteRow::valueAt<unsigned char>(int index) const
{
    // Keeps the low eight bits: a stored 300 reads as 44, and -1 as 255.
    return static_cast<unsigned char>(integerAt(index) & 0xFF);
}

template <>
unsigned short SqLiteRow::valueAt<unsigned short>(int index) const
{
    return static_cast<unsigned short>(integerAt(index) & 0xFFFF);
}

template <>
int SqLiteRow::valueAt<int>(int index) const
{
    return integerAt(index);
}

template <>
unsigned long long SqLiteRow::valueAt<unsigned long long>(int index) const
{
    // SQLite integers are signed, so the cast brings back what bind stored as negative: -1 reads
    // as 18446744073709551615.
    return static_cast<unsigned long long>(sqlite3_column_int64(m_statement.handle(), index));
}

template <>
float SqLiteRow::valueAt<float>(int index) const
{
    return static_cast<float>(sqlite3_column_double(m_statement.handle(), index));
}

template <>
QString SqLiteRow::valueAt<QString>(int index) const
{
    sqlite3_stmt* statement = m_statement.handle();
    const void* text = sqlite3_column_text16(statement, index);
    if (!text)
        return QString();
    // Asked for after the text, whose fetch may convert the value to UTF-16. The count is in
    // bytes, so 6 bytes make a string of 3 units.
    const int bytes = sqlite3_column_bytes16(statement, index);
    return QString::fromUtf16(static_cast<const char16_t*>(text), bytes / 2);
}

template <>
std::string SqLiteRow::valueAt<std::string>(int index) const
{
    sqlite3_stmt* statement = m_statement.handle();
    // Text is asked for as UTF-8: an earlier read as QString may have left it as UTF-16.
    const void* bytes = sqlite3_column_type(statement, index) == SQLITE_BLOB
        ? sqlite3_column_blob(statement, index)
        : static_cast<const void*>(sqlite3_column_text(statement, index));
    // Null for SQL NULL, and also for a BLOB of no bytes.
    if (!bytes)
        return std::string();
    return std::string(static_cast<const char*>(bytes), static_cast<size_t>(sqlite3_column_bytes(statement, index)));
}

} // namespace Database
} // namespace Kestrune
