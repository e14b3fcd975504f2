#include "database/sqlite/ReadOnlySessionFile.h"

#include "database/sqlite/SessionFileException.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace Kestrune {
namespace Database {

namespace {

// The header's file format versions (bytes 18 and 19): 1 for a rollback journal, 2 for a
// write-ahead log.
constexpr qint64 kFormatOffset = 18;
constexpr char kWriteAheadLog = 2;
const char* const kLogSuffix = "-wal";
const char* const kOrdinaryJournal = "PRAGMA journal_mode = DELETE";

// The copy is the program's own, writable whatever the permissions of the original.
void copyInto(const QString& source, const QString& target)
{
    if (!QFile::copy(source, target) || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner))
        throw SessionFileException("Unable to read " + QDir::toNativeSeparators(source).toStdString()
                                   + " into a private copy");
}

} // namespace

ReadOnlySessionFile::ReadOnlySessionFile(const QString& path)
{
    if (!inWriteAheadLogMode(path)) {
        m_database = std::make_unique<SqLiteDatabase>(path, SqLiteDatabase::OpenMode::ReadOnly);
        return;
    }
    m_copyFolder = std::make_unique<QTemporaryDir>();
    if (!m_copyFolder->isValid())
        throw SessionFileException("Unable to make a private folder for reading "
                                   + QDir::toNativeSeparators(path).toStdString());
    const QString copy = m_copyFolder->filePath(QStringLiteral("session"));
    copyInto(path, copy);
    const QString log = path + QLatin1String(kLogSuffix);
    if (QFile::exists(log))
        copyInto(log, copy + QLatin1String(kLogSuffix));
    m_database = std::make_unique<SqLiteDatabase>(copy, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // Takes in what the log holds; from here the copy is an ordinary file.
    m_database->execute(kOrdinaryJournal);
}

ReadOnlySessionFile::~ReadOnlySessionFile()
{
    // The connection goes before its folder.
    m_database.reset();
}

SqLiteDatabase& ReadOnlySessionFile::database() const
{
    return *m_database;
}

bool ReadOnlySessionFile::inWriteAheadLogMode(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kFormatOffset))
        return false;
    const QByteArray versions = file.read(2);
    return versions.size() == 2 && (versions.at(0) == kWriteAheadLog || versions.at(1) == kWriteAheadLog);
}

} // namespace Database
} // namespace Kestrune
