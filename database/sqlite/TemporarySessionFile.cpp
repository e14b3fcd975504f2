#include "database/sqlite/TemporarySessionFile.h"

#include "database/sqlite/SessionFileException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace Kestrune {
namespace Database {

namespace {
const char* const kPrefix = ".session-";
const char* const kJournalSuffix = "-journal";
constexpr int kNameCharacters = 6;
constexpr int kNameAttempts = 100;
constexpr qint64 kCopyChunkBytes = 1 << 16;
// Read and write for everyone the umask lets through, as for any file the user makes: the
// file keeps these permissions when it takes its target's place.
constexpr mode_t kCreationMode = S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH;

QString randomName()
{
    static const char characters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString name = QString::fromLatin1(kPrefix);
    for (int i = 0; i < kNameCharacters; ++i)
        name += QLatin1Char(characters[QRandomGenerator::global()->bounded(int(sizeof(characters) - 1))]);
    return name;
}
} // namespace

TemporarySessionFile::TemporarySessionFile(const QString& directory)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        const QString path = QDir(directory).filePath(randomName());
        const int descriptor =
            ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kCreationMode);
        if (descriptor >= 0) {
            ::close(descriptor);
            m_path = path;
            return;
        }
        error = errno;
    }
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
        const QString path = QDir(directory).filePath(randomName());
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
