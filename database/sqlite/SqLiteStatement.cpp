/*
 * Wraps one compiled SQL statement through its whole life: prepare, bind by name, step through
 * rows, reset and run again. Two caches save look-ups by name: bind remembers which parameter came
 * at which place of the last run, and columnIndex guesses that columns are read from left to
 * right. A wrong guess costs only the ordinary look-up. A run starts with reset and clearBindings,
 * then the binds, then step. SQLite errors pass through check, which turns them into exceptions.
 */
#include "database/sqlite/SqLiteStatement.h"

#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <QDebug>

#include <sqlite3.h>

#include <atomic>

namespace Kestrune {
namespace Database {

namespace {
// fetch_add returns the value before the addition, so the first statement gets 0 + 1 = 1. Relaxed
// order is enough, as only uniqueness counts.
std::atomic<std::uint64_t> lastSerial{0};
} // namespace

SqLiteStatement::SqLiteStatement(sqlite3* database, const std::string& sql)
    : m_database(database)
    , m_serial(lastSerial.fetch_add(1, std::memory_order_relaxed) + 1)
{
    // Only the first statement of the text is compiled; with no tail pointer given, whatever
    // follows it is passed over.
    const int result = sqlite3_prepare_v2(database, sql.c_str(), static_cast<int>(sql.size()), &m_statement, nullptr);
    // A throw here skips the destructor, but nothing leaks: SQLite sets the statement pointer to
    // null when compiling fails.
    check(result);
    // Text without any statement compiles to nothing; there would be nothing to run.
    if (!m_statement)
        throw SqLiteException("No statement in: \"" + sql + "\"", SqLiteException::LayerError,
                              SqLiteException::LayerError);
}

SqLiteStatement::~SqLiteStatement()
{
    sqlite3_finalize(m_statement);
}

bool SqLiteStatement::step()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    check(result);
    return false;
}

void SqLiteStatement::reset()
{
    // The result repeats the last step's error, which was reported there.
    sqlite3_reset(m_statement);
    // The next run's first bind is compared with the first remembered name again.
    m_nextBound = 0;
}

int SqLiteStatement::recompilations() const
{
    return sqlite3_stmt_status(m_statement, SQLITE_STMTSTATUS_REPREPARE, 0);
}

void SqLiteStatement::clearBindings()
{
    sqlite3_clear_bindings(m_statement);
    m_nextBound = 0;
}

void SqLiteStatement::bind(const std::string& name, const QVariant& value)
{
    const int type = value.userType();
    const bool supported = type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::ULongLong
        || type == QMetaType::Float || type == QMetaType::QString || type == QMetaType::QByteArray
        || type == qMetaTypeId<std::string>();
    // An invalid QVariant ends here too. The return comes before parameterIndex, so the skipped
    // value takes no place in the remembered order; after clearBindings its parameter stays NULL.
    if (!supported) {
        qDebug().noquote() << QStringLiteral("Unable to bind value %1 -type-> %2")
                                  .arg(QString::fromStdString(name))
                                  .arg(type);
        return;
    }

    const int index = parameterIndex(name);
    // SQLite numbers parameters from 1, so 0 is free to mean that the name is unknown.
    if (index == 0)
        throw SqLiteException("no such parameter: " + name, SQLITE_RANGE, SQLITE_RANGE);

    int result = SQLITE_OK;
    if (type == QMetaType::Bool) {
        result = sqlite3_bind_int(m_statement, index, value.toBool() ? 1 : 0);
    } else if (type == QMetaType::Int) {
        result = sqlite3_bind_int(m_statement, index, value.toInt());
    } else if (type == QMetaType::ULongLong) {
        // Values above 9223372036854775807 are stored as negative numbers of the same bits;
        // SqLiteRow casts them back.
        result = sqlite3_bind_int64(m_statement, index, static_cast<sqlite3_int64>(value.toULongLong()));
    } else if (type == QMetaType::Float) {
        result = sqlite3_bind_double(m_statement, index, static_cast<double>(value.toFloat()));
    } else if (type == QMetaType::QString) {
        const QString text = value.toString();
        static const char16_t empty = 0;
        // SQLite binds NULL for a null pointer, so a null QString is given a real address and
        // becomes empty text instead.
        const void* data = text.isNull() ? static_cast<const void*>(&empty) : static_cast<const void*>(text.utf16());
        // The length is wanted in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite
        // copy them, since text is gone after this branch.
        result = sqlite3_bind_text16(m_statement, index, data, text.size() * 2, SQLITE_TRANSIENT);
    } else if (type == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        // An empty array still binds a BLOB, never NULL.
        result = bytes.isEmpty() ? sqlite3_bind_zeroblob(m_statement, index, 0)
                                 : sqlite3_bind_blob64(m_statement, index, bytes.constData(),
                                                       static_cast<sqlite3_uint64>(bytes.size()), SQLITE_TRANSIENT);
    } else {
        const std::string text = value.value<std::string>();
        result = sqlite3_bind_text64(m_statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    check(result);
}

// If a run binds ":id" and then ":gain", both are looked up and kept at places 0 and 1; after a
// reset the same order finds each by one comparison. If ":gain" comes first instead, it is looked
// up and overwrites place 0.
int SqLiteStatement::parameterIndex(const std::string& name)
{
    const size_t place = m_nextBound++;
    if (place < m_boundNames.size() && m_boundNames[place].first == name)
        return m_boundNames[place].second;
    const int index = sqlite3_bind_parameter_index(m_statement, name.c_str());
    if (index == 0)
        return 0;
    // The list grows only at its end and never past the number of parameters, so repeated binds
    // without a reset cannot swell it. A name that was not found leaves no entry, though its place
    // is used up.
    if (place < m_boundNames.size())
        m_boundNames[place] = {name, index};
    else if (place == m_boundNames.size() && place < static_cast<size_t>(sqlite3_bind_parameter_count(m_statement)))
        m_boundNames.emplace_back(name, index);
    return index;
}

int SqLiteStatement::columnIndex(const std::string& name) const
{
    // The names are read once and kept for the object's life. A recompilation may move the
    // columns, which is why SqlWorker::startKeptLoad then prepares a new statement.
    if (!m_columnsKnown) {
        const int count = sqlite3_column_count(m_statement);
        m_names.resize(static_cast<size_t>(count));
        m_firstOfName.assign(static_cast<size_t>(count), -1);
        for (int column = 0; column < count; ++column) {
            if (const char* columnName = sqlite3_column_name(m_statement, column)) {
                // emplace leaves an existing entry alone, so the first column of a name wins:
                // columns a, b, a give m_firstOfName 0, 1, 0.
                const int first = m_columns.emplace(columnName, column).first->second;
                m_names[static_cast<size_t>(column)] = columnName;
                m_firstOfName[static_cast<size_t>(column)] = first;
            }
        }
        m_columnsKnown = true;
    }
    // A row is mostly read column after column: the column after the one found last is
    // tried before the look-up by name.
    const size_t guess = m_nextColumn;
    // With columns a, b, a read in that order, the third read matches at guess 2 and still answers
    // 0, the same as the map would. The guess then wraps to 0 for the next row.
    if (guess < m_names.size() && m_firstOfName[guess] >= 0 && m_names[guess] == name) {
        m_nextColumn = guess + 1 < m_names.size() ? guess + 1 : 0;
        return m_firstOfName[guess];
    }
    const auto found = m_columns.find(name);
    if (found == m_columns.end())
        return -1;
    const size_t next = static_cast<size_t>(found->second) + 1;
    m_nextColumn = next < m_names.size() ? next : 0;
    return found->second;
}

std::string SqLiteStatement::sql() const
{
    // The text holds the parameter names, not the bound values, so it can be prepared again, as
    // SqlWorker does for a new file.
    const char* text = sqlite3_sql(m_statement);
    return text ? std::string(text) : std::string();
}

sqlite3_stmt* SqLiteStatement::handle() const
{
    return m_statement;
}

// The result only tells that a call failed; message and codes come from the connection, which
// keeps those of its latest call. It must therefore run before anything else uses the connection.
void SqLiteStatement::check(int result) const
{
    if (result == SQLITE_OK)
        return;
    throw SqLiteException(sqlite3_errmsg(m_database), sqlite3_errcode(m_database), sqlite3_extended_errcode(m_database));
}

} // namespace Database
} // namespace Kestrune
