#pragma once

#include "database/sqlite/SqLiteDatabase.h"

#include <QString>
#include <QtGlobal>

#include <memory>

class QTemporaryDir;

namespace Kestrune {
namespace Database {

// A session file that the user chose, opened only to be read: nothing beside it is created
// or changed, and SQLite never opens it by name. The file is opened once, without blocking,
// checked on what was opened (a regular file of at most maxBytes) and copied from there
// into a private folder; so is the file SQLite keeps beside it (the log "-wal" of a file in
// write-ahead-log mode, the rollback journal "-journal" of any other), when there is one.
// Only the private copy is opened. A FIFO renamed over the path meanwhile is refused for what
// it is, and a stop request ends the copying and every statement on the copy. A copy in
// write-ahead-log mode is turned into an ordinary file, so that the copies made of it are
// ordinary session files too. Throws as SqLiteDatabase does, or SessionFileException when
// the file or the one beside it is refused or the private copy cannot be made.
class ReadOnlySessionFile
{
public:
    // Far more than a session with every snapshot the console keeps takes; the file beside
    // it is held to the same.
    static constexpr qint64 maxBytes = qint64(1) << 30;

    explicit ReadOnlySessionFile(const QString& path);
    ~ReadOnlySessionFile();

    ReadOnlySessionFile(const ReadOnlySessionFile&) = delete;
    ReadOnlySessionFile& operator=(const ReadOnlySessionFile&) = delete;

    SqLiteDatabase& database() const;

    // Whether the SQLite file at path is in write-ahead-log mode, by its header.
    static bool inWriteAheadLogMode(const QString& path);

    // The temporary folder's private copies that an earlier run left behind (killed while it
    // read a chosen file) are removed: only folders of this program's naming, of this user,
    // of a process that has ended, and in them only the files a copy is made of.
    static void removeLeftoverCopies();
    // The name a private folder of the process starts with, in the temporary folder.
    static QString copyFolderPrefix(qint64 processId);

private:
    std::unique_ptr<QTemporaryDir> m_copyFolder;
    std::unique_ptr<SqLiteDatabase> m_database;
};

} // namespace Database
} // namespace Kestrune
