#include "database/sqlite/SqLiteDatabase.h"

#include "common/StopRequest.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteStatement.h"
#include "database/sqlite/StoppableConnections.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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
    struct stat opened;
    if (::stat(QFile::encodeName(path).constData(), &opened) == 0) {
        m_device = opened.st_dev;
        m_inode = opened.st_ino;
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

void SqLiteDatabase::rearmLockWait()
{
    if (m_keepWaiting)
        sqlite3_busy_handler(m_handle, &SqLiteDatabase::lockedByOther, this);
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

QString SqLiteDatabase::movedTo() const
{
    if (m_inode == 0)
        return QString();
    // SQLite keeps the file open for as long as the connection lives: among the process's
    // open files it is the one with the device and inode opened, and the system names it by
    // the path it has now.
    const QString descriptors = QStringLiteral("/proc/self/fd");
    const QStringList entries =
        QDir(descriptors).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QByteArray link = QFile::encodeName(descriptors + QLatin1Char('/') + entry);
        struct stat status;
        if (::stat(link.constData(), &status) != 0 || status.st_dev != m_device || status.st_ino != m_inode)
            continue;
        if (status.st_nlink == 0)
            return QString();
        char target[4096];
        const ssize_t length = ::readlink(link.constData(), target, sizeof(target) - 1);
        if (length <= 0)
            return QString();
        const QString path = QFile::decodeName(QByteArray(target, int(length)));
        // Removed under the name it was opened by, though another link to it is left.
        if (path.endsWith(QLatin1String(" (deleted)")))
            return QString();
        return path;
    }
    return QString();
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
