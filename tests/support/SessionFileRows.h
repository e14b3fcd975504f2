#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// Read-only looks into a session file while a program may be writing it.
class SessionFileRows
{
public:
    // How long the program's writes, which go through a worker thread, may take to show.
    static constexpr int WriteTimeoutMs = 15000;

    explicit SessionFileRows(const QString& path);
    ~SessionFileRows();

    SessionFileRows(const SessionFileRows&) = delete;
    SessionFileRows& operator=(const SessionFileRows&) = delete;

    // The rows of a query, each row's columns joined by "|"; empty when it cannot be read.
    QStringList rows(const char* sql) const;

    // The rows of the query once they equal the expected ones, or as they are when the time is
    // up.
    static QStringList rowsOnceEqual(const QString& path, const char* sql, const QStringList& expected,
                                     int timeoutMs = WriteTimeoutMs);

private:
    sqlite3* m_db = nullptr;
};
