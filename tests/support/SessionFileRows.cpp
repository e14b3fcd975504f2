/*
 * Runs queries over a read-only SQLite connection and turns each row into one string;
 * rowsOnceEqual() repeats a query until the expected rows show up.
 */
#include "tests/support/SessionFileRows.h"

#include <QDeadlineTimer>
#include <QThread>

#include <sqlite3.h>

namespace {
constexpr int kBusyTimeoutMs = 5000;
constexpr int kPollMs = 50;
} // namespace

SessionFileRows::SessionFileRows(const QString& path)
{
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle to close. The null then makes rows() return an
        // empty list.
        sqlite3_close(m_db);
        m_db = nullptr;
        return;
    }
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

SessionFileRows::~SessionFileRows()
{
    sqlite3_close(m_db);
}

QStringList SessionFileRows::rows(const char* sql) const
{
    QStringList result;
    sqlite3_stmt* statement = nullptr;
    if (!m_db || sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
        return result;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QStringList columns;
        // An SQL NULL arrives as a null pointer and becomes an empty string, so (1, NULL, 'x')
        // gives "1||x".
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, i)));
        result << columns.join(QLatin1Char('|'));
    }
    sqlite3_finalize(statement);
    return result;
}

QStringList SessionFileRows::rowsOnceEqual(const QString& path, const char* sql, const QStringList& expected,
                                           int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QStringList rows;
    // The query runs at least once, even with a timeout of 0.
    do {
        rows = SessionFileRows(path).rows(sql);
        if (rows == expected)
            break;
        QThread::msleep(kPollMs);
    } while (!deadline.hasExpired());
    return rows;
}
