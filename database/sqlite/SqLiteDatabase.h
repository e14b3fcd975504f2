#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <string>

struct sqlite3;

namespace Kestrune {
namespace Database {

class SqLiteStatement;

// One open SQLite connection; closed with the object. Every failure throws SqLiteException.
// A connection may move between threads but is never used by two threads at once.
class SqLiteDatabase
{
public:
    enum class OpenMode
    {
        ReadOnly,
        ReadWriteCreate,
    };

    SqLiteDatabase(const QString& path, OpenMode mode);
    ~SqLiteDatabase();

    SqLiteDatabase(const SqLiteDatabase&) = delete;
    SqLiteDatabase& operator=(const SqLiteDatabase&) = delete;

    sqlite3* handle() const;
    QString path() const;

    // Runs SQL without results (statements may be chained with ';').
    void execute(const std::string& sql);
    std::unique_ptr<SqLiteStatement> prepare(const std::string& sql) const;

    // Rows changed by the latest INSERT, UPDATE or DELETE.
    int changes() const;
    bool inTransaction() const;
    // Whether SQLite may only read the file: it opens a file the process cannot write
    // read-only without a word, and every write then fails.
    bool readOnly() const;
    // Whether the statements give up at a stop request, failing with SQLITE_INTERRUPT, the
    // long steps of a check included. A read-only connection always does; one that writes
    // may do so for a stretch of reads.
    void setStoppable(bool stoppable);
    // How a statement meets a lock that another connection holds on the file: it waits, in
    // short sleeps, for as long as keepWaiting answers true, and then fails with SQLITE_BUSY.
    // Without it a statement fails at once. Called on the thread that runs the statement.
    void setLockWait(std::function<bool()> keepWaiting);
    bool waitsForLocks() const;
    // Arms the lock wait anew. SQLite gives up calling it for the rest of a statement once it
    // said not to wait, and only the start of a statement arms it again: a backup, which is
    // no statement, meets another connection's lock after such a refusal without a wait.
    void rearmLockWait();
    // Whether the file under the connection's path is no longer the one it opened (renamed or
    // removed since): what the connection writes would then reach no file of that name.
    bool hasMoved() const;
    // Where the file the connection opened is now, once it has moved: its new path after a
    // rename, or an empty text when it was removed (or no path to it is known).
    QString movedTo() const;

private:
    // SQLite's progress handler of the stoppable connections.
    static int stopRequested(void*);
    // SQLite's busy handler: true to try the lock again.
    static int lockedByOther(void* self, int attempts);

    QString m_path;
    // The file opened, as the system knows it (0 and 0 when it could not be told).
    unsigned long long m_device = 0;
    unsigned long long m_inode = 0;
    sqlite3* m_handle = nullptr;
    bool m_stoppable = false;
    std::function<bool()> m_keepWaiting;
};

} // namespace Database
} // namespace Kestrune
