#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Byte strings stay apart from QByteArray in a QVariant: they bind as text, byte arrays
// as BLOBs.
Q_DECLARE_METATYPE(std::string)

namespace Kestrune {
namespace Database {

// The named values of one queued statement and the id of the record it concerns. Names
// are written as in the statement text (":gain").
class SqlQueryParameters
{
public:
    using NamedValue = std::pair<std::string, QVariant>;

    SqlQueryParameters(unsigned long long itemId, size_t expectedCount);

    // Appends (name, value); an earlier value of the same name stays in the list.
    // Enumerations are held through their integer value.
    template <typename T>
    void bind(const std::string& name, T value)
    {
        static_assert(std::is_enum<T>::value, "SqlQueryParameters::bind: unsupported value type");
        append(name, QVariant(static_cast<int>(value)));
    }

    unsigned long long itemId() const;
    const std::vector<NamedValue>& values() const;

private:
    void append(const std::string& name, QVariant value);

    unsigned long long m_itemId;
    std::vector<NamedValue> m_values;
};

template <>
void SqlQueryParameters::bind<bool>(const std::string& name, bool value);
template <>
void SqlQueryParameters::bind<unsigned char>(const std::string& name, unsigned char value);
template <>
void SqlQueryParameters::bind<unsigned short>(const std::string& name, unsigned short value);
template <>
void SqlQueryParameters::bind<int>(const std::string& name, int value);
template <>
void SqlQueryParameters::bind<unsigned long long>(const std::string& name, unsigned long long value);
template <>
void SqlQueryParameters::bind<float>(const std::string& name, float value);
template <>
void SqlQueryParameters::bind<QString>(const std::string& name, QString value);
template <>
void SqlQueryParameters::bind<std::string>(const std::string& name, std::string value);
template <>
void SqlQueryParameters::bind<QByteArray>(const std::string& name, QByteArray value);
// Taken as it is; the worker binds only the types above and logs any other.
template <>
void SqlQueryParameters::bind<QVariant>(const std::string& name, QVariant value);

} // namespace Database
} // namespace Kestrune
