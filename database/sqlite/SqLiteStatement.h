#pragma once

#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Kestrune {
namespace Database {

// One prepared statement, finalized with the object. Failures throw SqLiteException.
class SqLiteStatement
{
public:
    SqLiteStatement(sqlite3* database, const std::string& sql);
    ~SqLiteStatement();

    SqLiteStatement(const SqLiteStatement&) = delete;
    SqLiteStatement& operator=(const SqLiteStatement&) = delete;

    // True while a result row is ready, false once the statement has run to its end.
    bool step();
    void reset();
    void clearBindings();

    // Binds by parameter name (":gain"): bool and int as integers, unsigned 64-bit as a
    // 64-bit integer, float as REAL, QString as UTF-16 text, std::string as text of its
    // exact length and QByteArray as a BLOB. Other types are logged and left unbound.
    void bind(const std::string& name, const QVariant& value);

    // Index of the result column of that exact name, -1 when there is none.
    int columnIndex(const std::string& name) const;
    // Different for every statement the program prepares, never 0.
    std::uint64_t serial() const { return m_serial; }
    std::string sql() const;
    sqlite3_stmt* handle() const;
    // How often SQLite has compiled the statement anew since it was prepared (after a change of
    // the schema): its result columns may have moved each time.
    int recompilations() const;

private:
    void check(int result) const;
    // 0 when the statement has no parameter of that name.
    int parameterIndex(const std::string& name);

    sqlite3* m_database;
    sqlite3_stmt* m_statement = nullptr;
    const std::uint64_t m_serial;
    mutable std::unordered_map<std::string, int> m_columns;
    // Result column names by position, and the position a look-up of each name answers
    // (the first column of that name; -1 for a column without a name).
    mutable std::vector<std::string> m_names;
    mutable std::vector<int> m_firstOfName;
    mutable size_t m_nextColumn = 0;
    mutable bool m_columnsKnown = false;
    // The parameter names in the order the last run bound them, with their indexes. A
    // queued statement is bound in the same order on every run, so each name is found at
    // its place instead of by SQLite's scan of every name; a name bound elsewhere is looked
    // up and takes the place.
    std::vector<std::pair<std::string, int>> m_boundNames;
    size_t m_nextBound = 0;
};

} // namespace Database
} // namespace Kestrune
