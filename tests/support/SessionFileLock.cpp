/*
 * Opens its own SQLite connection and runs the given BEGIN statement on it, keeping either the
 * open transaction or the text of the error.
 */
#include "tests/support/SessionFileLock.h"

#include <sqlite3.h>

namespace {

// The program may be inside a transaction of its own when the lock is asked for.
constexpr int kTakeWithinMs = 10000;

} // namespace

SessionFileLock::SessionFileLock(const QString& path, const char* begin)
{
    // SQLite normally hands out a handle even when opening fails, so the message can be read from
    // it and the destructor still closes it.
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        m_failure = QString::fromUtf8(sqlite3_errmsg(m_handle));
        return;
    }
    sqlite3_busy_timeout(m_handle, kTakeWithinMs);
    char* message = nullptr;
    if (sqlite3_exec(m_handle, begin, nullptr, nullptr, &message) != SQLITE_OK) {
        m_failure = QString::fromUtf8(message ? message : sqlite3_errmsg(m_handle));
        sqlite3_free(message);
        return;
    }
    m_held = true;
}

SessionFileLock::~SessionFileLock()
{
    release();
    sqlite3_close_v2(m_handle);
}

void SessionFileLock::release()
{
    if (!m_held)
        return;
    m_held = false;
    sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}
