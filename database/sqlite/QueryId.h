#pragma once

#include <QtGlobal>

#include <limits>

namespace Kestrune {
namespace Database {

// Handle of a statement registered on the open session file. The worker hands out 1, 2,
// 3, ... per opened file; a default-constructed id has every bit set and means that no
// statement is registered.
class QueryId
{
public:
    static constexpr quint64 None = std::numeric_limits<quint64>::max();

    constexpr QueryId() = default;
    constexpr explicit QueryId(quint64 value)
        : m_value(value)
    {
    }

    constexpr quint64 value() const { return m_value; }

    constexpr bool operator==(QueryId other) const { return m_value == other.m_value; }
    constexpr bool operator!=(QueryId other) const { return m_value != other.m_value; }

private:
    quint64 m_value = None;
};

} // namespace Database
} // namespace Kestrune
