#include "database/sqlite/SqLiteDatabase.h"

#include "common/StopRequest.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteStatement.h"
#include "database/sqlite/StoppableConnections.h"

#include <QThread>

#include <sqlite3.h>

namespace Kestrune {
namespace Database {

namespace {

// How often a read-only statement looks for a stop request, in virtual machine steps: a
// few thousand times a second.
constexpr int kStopCheckInstructions = 10000;
// The pause between two tries of a lock another connection holds: short, since such locks
// usually last milliseconds.
constexpr unsigned long kLockRetryMs = 5;

SqLiteException errorOf(sqlite3* handle, int result)
{
    if (!handle)
        return SqLiteException(sqlite3_errstr(result), result, result);
    return SqLiteException(sqlite3_errmsg(handle), sqlite3_errcode(handle), sqlite3_extended_errcode(handle));
}

} // namespace

SqLiteDatabase::SqLiteDatabase(const QString& path, OpenMode mode)
    : m_path(path)
{
    // A connection is only ever used by one thread at a time (the worker's by its own
    // thread), so SQLite need not lock it around every call.
    const int flags = (mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
                      | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(path.toUtf8().constData(), &m_handle, flags, nullptr);
    if (result != SQLITE_OK) {
        SqLiteException error = errorOf(m_handle, result);
        sqlite3_close_v2(m_handle);
        m_handle = nullptr;
        throw error;
    }
    // A read-only connection reads a file the user chose, or checks a copy of one: at a
    // stop request it gives up, rather than hold the program for as long as reading a large
    // file takes. A connection that writes finishes what it writes.
    if (mode == OpenMode::ReadOnly)
        setStoppable(true);
}

void SqLiteDatabase::setStoppable(bool stoppable)
{
    if (stoppable == m_stoppable)
        return;
    m_stoppable = stoppable;
    if (stoppable) {
        sqlite3_progress_handler(m_handle, kStopCheckInstructions, &SqLiteDatabase::stopRequested, nullptr);
        StoppableConnections::add(m_handle);
    } else {
        StoppableConnections::remove(m_handle);
        sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    }
}

int SqLiteDatabase::stopRequested(void*)
{
    return Kestrune::Common::StopRequest::isRaised() ? 1 : 0;
}

void SqLiteDatabase::setLockWait(std::function<bool()> keepWaiting)
{
    m_keepWaiting = std::move(keepWaiting);
    if (m_keepWaiting)
        sqlite3_busy_handler(m_handle, &SqLiteDatabase::lockedByOther, this);
    else
        sqlite3_busy_handler(m_handle, nullptr, nullptr);
}

bool SqLiteDatabase::waitsForLocks() const
{
    return bool(m_keepWaiting);
}

int SqLiteDatabase::lockedByOther(void* self, int)
{
    auto* database = static_cast<SqLiteDatabase*>(self);
    if (!database->m_keepWaiting || !database->m_keepWaiting())
        return 0;
    QThread::msleep(kLockRetryMs);
    return 1;
}

bool SqLiteDatabase::hasMoved() const
{
    int moved = 0;
    // Compares the file under the path with the one the connection has open.
    if (sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        return false;
    return moved != 0;
}

SqLiteDatabase::~SqLiteDatabase()
{
    if (m_stoppable)
        StoppableConnections::remove(m_handle);
    sqlite3_close_v2(m_handle);
}

sqlite3* SqLiteDatabase::handle() const
{
    return m_handle;
}

QString SqLiteDatabase::path() const
{
    return m_path;
}

void SqLiteDatabase::execute(const std::string& sql)
{
    char* message = nullptr;
    const int result = sqlite3_exec(m_handle, sql.c_str(), nullptr, nullptr, &message);
    if (result == SQLITE_OK)
        return;
    std::string text = message ? message : sqlite3_errstr(result);
    sqlite3_free(message);
    throw SqLiteException(text, sqlite3_errcode(m_handle), sqlite3_extended_errcode(m_handle));
}

std::unique_ptr<SqLiteStatement> SqLiteDatabase::prepare(const std::string& sql) const
{
    return std::make_unique<SqLiteStatement>(m_handle, sql);
}

int SqLiteDatabase::changes() const
{
    return sqlite3_changes(m_handle);
}

bool SqLiteDatabase::inTransaction() const
{
    return sqlite3_get_autocommit(m_handle) == 0;
}

bool SqLiteDatabase::readOnly() const
{
    return sqlite3_db_readonly(m_handle, "main") == 1;
}

} // namespace Database
} // namespace Kestrune
