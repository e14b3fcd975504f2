#include "database/sqlite/TemporarySessionFile.h"

#include "common/ReplacingFile.h"
#include "database/sqlite/SessionFileException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <unistd.h>

namespace Kestrune {
namespace Database {

namespace {
using Kestrune::Common::ReplacingFile;

const char* const kPrefix = ".session-";
const char* const kJournalSuffix = "-journal";
constexpr int kNameAttempts = 100;
constexpr qint64 kCopyChunkBytes = 1 << 16;
} // namespace

// Made with the permissions of any file the user makes (read and write for everyone the umask
// lets through): the file keeps them when it takes its target's place.
TemporarySessionFile::TemporarySessionFile(const QString& directory)
{
    QString path;
    const int descriptor = ReplacingFile::createIn(directory, QString::fromLatin1(kPrefix), path);
    if (descriptor >= 0) {
        ::close(descriptor);
        m_path = path;
        return;
    }
    const int error = errno;
    throw SessionFileException("Unable to create a file in " + QDir::toNativeSeparators(directory).toStdString() + ": "
                               + qt_error_string(error).toStdString());
}

TemporarySessionFile::TemporarySessionFile(Named existing)
    : m_path(std::move(existing.path))
{
}

std::unique_ptr<TemporarySessionFile> TemporarySessionFile::keep(const QString& file)
{
    const QString directory = QFileInfo(file).absolutePath();
    const QByteArray source = QFile::encodeName(file);
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        const QString path = QDir(directory).filePath(ReplacingFile::randomName(QString::fromLatin1(kPrefix)));
        // A link to a link names the link itself, as the file's own entry does.
        if (::link(source.constData(), QFile::encodeName(path).constData()) == 0)
            return std::unique_ptr<TemporarySessionFile>(new TemporarySessionFile(Named{path}));
        error = errno;
    }
    auto copy = std::make_unique<TemporarySessionFile>(directory);
    QFile from(file);
    QFile to(copy->path());
    bool copied = from.open(QIODevice::ReadOnly) && to.open(QIODevice::WriteOnly | QIODevice::Truncate);
    while (copied && !from.atEnd()) {
        const QByteArray chunk = from.read(kCopyChunkBytes);
        copied = !(chunk.isEmpty() && from.error() != QFileDevice::NoError) && to.write(chunk) == chunk.size();
    }
    if (!copied || from.error() != QFileDevice::NoError || !to.flush())
        throw SessionFileException("Unable to keep " + QDir::toNativeSeparators(file).toStdString() + ": "
                                   + qt_error_string(error).toStdString() + "; "
                                   + (from.error() != QFileDevice::NoError ? from : to).errorString().toStdString());
    return copy;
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
    if (!ReplacingFile::rename(m_path, target))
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
