/*
 * Collects the values for one statement as pairs of name and QVariant, in the order of the bind
 * calls. Each specialization brings its C++ type to a QVariant type that SqLiteStatement::bind
 * accepts, except the QVariant one, which passes its value through. SqlWorker later binds values()
 * from front to back.
 */
#include "database/sqlite/SqlQueryParameters.h"

namespace Kestrune {
namespace Database {

SqlQueryParameters::SqlQueryParameters(unsigned long long itemId, size_t expectedCount)
    : m_itemId(itemId)
{
    // Only reserves room: more values than expected may still be bound.
    m_values.reserve(expectedCount);
}

unsigned long long SqlQueryParameters::itemId() const
{
    return m_itemId;
}

const std::vector<SqlQueryParameters::NamedValue>& SqlQueryParameters::values() const
{
    return m_values;
}

void SqlQueryParameters::append(const std::string& name, QVariant value)
{
    m_values.emplace_back(name, std::move(value));
}

template <>
void SqlQueryParameters::bind<bool>(const std::string& name, bool value)
{
    append(name, QVariant(value));
}

template <>
void SqlQueryParameters::bind<unsigned char>(const std::string& name, unsigned char value)
{
    // Widened to int, because the statement accepts no narrower number type.
    append(name, QVariant(static_cast<int>(value)));
}

template <>
void SqlQueryParameters::bind<unsigned short>(const std::string& name, unsigned short value)
{
    append(name, QVariant(static_cast<int>(value)));
}

template <>
void SqlQueryParameters::bind<int>(const std::string& name, int value)
{
    append(name, QVariant(value));
}

template <>
void SqlQueryParameters::bind<unsigned long long>(const std::string& name, unsigned long long value)
{
    // Still unsigned here; the turn into SQLite's signed integer happens in SqLiteStatement::bind.
    append(name, QVariant(static_cast<qulonglong>(value)));
}

template <>
void SqlQueryParameters::bind<float>(const std::string& name, float value)
{
    append(name, QVariant(value));
}

template <>
void SqlQueryParameters::bind<QString>(const std::string& name, QString value)
{
    append(name, QVariant(std::move(value)));
}

template <>
void SqlQueryParameters::bind<std::string>(const std::string& name, std::string value)
{
    // fromValue keeps the string under its own metatype, by which the statement recognises it and
    // binds its bytes as UTF-8 text.
    append(name, QVariant::fromValue(std::move(value)));
}

template <>
void SqlQueryParameters::bind<QByteArray>(const std::string& name, QByteArray value)
{
    append(name, QVariant(std::move(value)));
}

template <>
void SqlQueryParameters::bind<QVariant>(const std::string& name, QVariant value)
{
    append(name, std::move(value));
}

} // namespace Database
} // namespace Kestrune
