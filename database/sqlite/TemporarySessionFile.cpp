#include "database/sqlite/TemporarySessionFile.h"

#include "database/sqlite/SessionFileException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

namespace Kestrune {
namespace Database {

namespace {
const char* const kTemplate = ".session-XXXXXX";
const char* const kJournalSuffix = "-journal";
} // namespace

TemporarySessionFile::TemporarySessionFile(const QString& directory)
{
    QTemporaryFile file(QDir(directory).filePath(QString::fromLatin1(kTemplate)));
    file.setAutoRemove(false);
    if (!file.open())
        throw SessionFileException("Unable to create a file in " + QDir::toNativeSeparators(directory).toStdString()
                                   + ": " + file.errorString().toStdString());
    m_path = file.fileName();
}

TemporarySessionFile::~TemporarySessionFile()
{
    if (!m_moved)
        remove(m_path);
}

QString TemporarySessionFile::path() const
{
    return m_path;
}

bool TemporarySessionFile::replace(const QString& target)
{
    // QFile::rename never replaces an existing file; rename(2) does, atomically.
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
        return false;
    m_moved = true;
    QFile::remove(journalPath(m_path));
    QFile::remove(journalPath(target));
    return true;
}

bool TemporarySessionFile::remove(const QString& path)
{
    // The journal goes only with its file: a journal that is still needed to roll the
    // file back must not be lost while the file stays.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    const QString journal = journalPath(path);
    if (QFileInfo::exists(journal))
        QFile::remove(journal);
    return !QFileInfo::exists(journal);
}

QString TemporarySessionFile::journalPath(const QString& path)
{
    return path + QString::fromLatin1(kJournalSuffix);
}

} // namespace Database
} // namespace Kestrune
