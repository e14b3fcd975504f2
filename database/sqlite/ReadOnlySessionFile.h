#pragma once

#include "database/sqlite/SqLiteDatabase.h"

#include <QString>

#include <memory>

class QTemporaryDir;

namespace Kestrune {
namespace Database {

// A session file that the user chose, opened only to be read: nothing beside it is created
// or changed. SQLite reads a file in write-ahead-log mode only through an index file
// ("-shm") and a log ("-wal") beside it, which it creates when they are missing and which a
// reader leaves behind; such a file is read from a private copy of it and of its log
// instead, turned into an ordinary file there, so that the copies made of it are ordinary
// session files too. Any other file is opened read-only where it lies. Throws as
// SqLiteDatabase does, or SessionFileException when the private copy cannot be made.
class ReadOnlySessionFile
{
public:
    explicit ReadOnlySessionFile(const QString& path);
    ~ReadOnlySessionFile();

    ReadOnlySessionFile(const ReadOnlySessionFile&) = delete;
    ReadOnlySessionFile& operator=(const ReadOnlySessionFile&) = delete;

    SqLiteDatabase& database() const;

    // Whether the SQLite file at path is in write-ahead-log mode, by its header.
    static bool inWriteAheadLogMode(const QString& path);

private:
    std::unique_ptr<QTemporaryDir> m_copyFolder;
    std::unique_ptr<SqLiteDatabase> m_database;
};

} // namespace Database
} // namespace Kestrune
