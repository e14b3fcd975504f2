#pragma once

#include <QString>

struct sqlite3;

// Another SQLite client on a session file: a connection of its own that holds a lock on the
// file, as a transaction of the kind asked for, until it is released or goes. It writes
// nothing: the transaction is rolled back.
class SessionFileLock
{
public:
    // A write lock that keeps every other connection out, readers included.
    static constexpr const char* Exclusive = "BEGIN EXCLUSIVE";
    // A write lock that lets readers in but no other writer.
    static constexpr const char* Immediate = "BEGIN IMMEDIATE";
    // A read lock, which keeps a writer from committing.
    static constexpr const char* Read = "BEGIN; SELECT count(*) FROM sqlite_master";

    explicit SessionFileLock(const QString& path, const char* begin = Exclusive);
    ~SessionFileLock();

    SessionFileLock(const SessionFileLock&) = delete;
    SessionFileLock& operator=(const SessionFileLock&) = delete;

    // Empty while the lock is held; otherwise why it is not.
    QString failure() const { return m_failure; }
    bool held() const { return m_held; }
    void release();

private:
    sqlite3* m_handle = nullptr;
    QString m_failure;
    bool m_held = false;
};
