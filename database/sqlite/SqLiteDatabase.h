#pragma once

#include <QString>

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

private:
    // SQLite's progress handler of the stoppable connections.
    static int stopRequested(void*);

    QString m_path;
    sqlite3* m_handle = nullptr;
    bool m_stoppable = false;
};

} // namespace Database
} // namespace Kestrune
