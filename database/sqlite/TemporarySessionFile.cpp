#include "database/sqlite/TemporarySessionFile.h"

#include "common/FolderSync.h"
#include "common/ReplacingFile.h"
#include "database/sqlite/NoReplaceRename.h"
#include "database/sqlite/SessionFileException.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace Kestrune {
namespace Database {

namespace {
using Kestrune::Common::ReplacingFile;

const char* const kJournalSuffix = "-journal";
// The write-ahead log of a file in that mode, and its index: the log holds part of what the
// file holds until a checkpoint takes it in.
const char* const kLogSuffixes[] = {"-wal", "-shm"};

constexpr int kNameAttempts = 100;
constexpr qint64 kCopyChunkBytes = 1 << 16;

bool entryExists(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// -1 when none could be set (a link, a file system without such locks): the file then only
// looks unused.
int markInUse(const QString& path)
{
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return -1;
    if (!ReplacingFile::mark(descriptor)) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

const char* const TemporarySessionFile::NewPrefix = ".session-new-";
const char* const TemporarySessionFile::PreviousPrefix = ".session-previous-";
const char* const TemporarySessionFile::LegacyPrefix = ".session-";

// Made with the permissions of any file the user makes (read and write for everyone the umask
// lets through): the file keeps them when it takes its target's place.
TemporarySessionFile::TemporarySessionFile(const QString& directory)
{
    // Marked before anything else happens to it, so that no other run's clean-up between the
    // file's creation and its mark takes it for a leftover.
    QString path;
    const int descriptor = ReplacingFile::createMarkedIn(directory, QString::fromLatin1(NewPrefix), path);
    if (descriptor >= 0) {
        m_path = path;
        m_mark = descriptor;
        return;
    }
    const int error = errno;
    throw SessionFileException("Unable to create a file in " + QDir::toNativeSeparators(directory).toStdString() + ": "
                               + qt_error_string(error).toStdString());
}

TemporarySessionFile::TemporarySessionFile(Named existing)
    : m_path(std::move(existing.path))
    , m_mark(existing.mark)
{
}

std::unique_ptr<TemporarySessionFile> TemporarySessionFile::keep(const QString& file)
{
    const QString directory = QFileInfo(file).absolutePath();
    const QByteArray source = QFile::encodeName(file);
    int error = EEXIST;
    // The file is marked before its second name exists: a start of another run between the
    // two would take an unmarked name for one a stopped run left, and remove it.
    const int held = markInUse(file);
    for (int attempt = 0; attempt < kNameAttempts && error == EEXIST; ++attempt) {
        const QString path = QDir(directory).filePath(ReplacingFile::randomName(QString::fromLatin1(PreviousPrefix)));
        // A link to a link names the link itself, as the file's own entry does.
        if (::link(source.constData(), QFile::encodeName(path).constData()) == 0)
            return std::unique_ptr<TemporarySessionFile>(new TemporarySessionFile(Named{path, held}));
        error = errno;
    }
    if (held >= 0)
        ::close(held);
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
    to.close();
    // Only a whole copy is named as the previous file: a copy stopped half-way stays a new one,
    // which the next start removes.
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QString path = QDir(directory).filePath(ReplacingFile::randomName(QString::fromLatin1(PreviousPrefix)));
        struct stat status;
        if (::lstat(QFile::encodeName(path).constData(), &status) == 0)
            continue;
        if (std::rename(QFile::encodeName(copy->m_path).constData(), QFile::encodeName(path).constData()) != 0)
            break;
        copy->m_path = path;
        return copy;
    }
    throw SessionFileException("Unable to keep " + QDir::toNativeSeparators(file).toStdString() + ": "
                               + qt_error_string(errno).toStdString());
}

TemporarySessionFile::~TemporarySessionFile()
{
    if (!m_moved)
        remove(m_path);
    release();
}

void TemporarySessionFile::release()
{
    if (m_mark >= 0)
        ::close(m_mark);
    m_mark = -1;
}

QString TemporarySessionFile::path() const
{
    return m_path;
}

bool TemporarySessionFile::replace(const QString& target)
{
    if (!ReplacingFile::rename(m_path, target))
        return false;
    moved(target);
    return true;
}

bool TemporarySessionFile::place(const QString& target)
{
    if (!NoReplaceRename::move(m_path, target))
        return false;
    moved(target);
    return true;
}

void TemporarySessionFile::moved(const QString& target)
{
    m_moved = true;
    // The new name outlasts a power cut only once the folder is on the medium too.
    if (!Kestrune::Common::FolderSync::flushFolderOf(target)) {
        qWarning().noquote() << QDir::toNativeSeparators(target) << "-"
                             << Kestrune::Common::FolderSync::notFlushedAfterWrite(errno);
    }
    // What took the target's place is no temporary file any more.
    release();
    QFile::remove(journalPath(m_path));
    QFile::remove(journalPath(target));
}

bool TemporarySessionFile::moveLog(const QString& from, const QString& to)
{
    std::vector<const char*> moved;
    for (const char* suffix : kLogSuffixes) {
        const QString name = from + QLatin1String(suffix);
        if (!entryExists(name))
            continue;
        if (std::rename(QFile::encodeName(name).constData(), QFile::encodeName(to + QLatin1String(suffix)).constData())
            != 0) {
            const int error = errno;
            for (const char* back : moved)
                std::rename(QFile::encodeName(to + QLatin1String(back)).constData(),
                            QFile::encodeName(from + QLatin1String(back)).constData());
            qWarning().noquote() << QStringLiteral("Unable to move %1 to go with %2: %3")
                                        .arg(QDir::toNativeSeparators(name), QDir::toNativeSeparators(to),
                                             qt_error_string(error));
            return false;
        }
        moved.push_back(suffix);
    }
    return true;
}

bool TemporarySessionFile::remove(const QString& path)
{
    // The journal goes only with its file: a journal that is still needed to roll the
    // file back must not be lost while the file stays.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return false;
    // So does a log: without its file it holds nothing of use, and beside a new file of the
    // name it would be taken as that file's.
    for (const char* suffix : kLogSuffixes)
        QFile::remove(path + QLatin1String(suffix));
    const QString journal = journalPath(path);
    if (QFileInfo::exists(journal))
        QFile::remove(journal);
    return !QFileInfo::exists(journal);
}

void TemporarySessionFile::removeStoppedSaves() const
{
    const QFileInfo self(m_path);
    const QDir folder(self.absolutePath());
    QStringList suffixes{QRegularExpression::escape(QString::fromLatin1(kJournalSuffix))};
    for (const char* suffix : kLogSuffixes)
        suffixes.append(QRegularExpression::escape(QString::fromLatin1(suffix)));
    const QRegularExpression stopped(QStringLiteral("^(%1[A-Za-z0-9]{%2})(?:%3)?$")
                                         .arg(QRegularExpression::escape(QString::fromLatin1(NewPrefix)))
                                         .arg(NameCharacters)
                                         .arg(suffixes.join(QLatin1Char('|'))));
    QStringList names;
    const QStringList entries = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = stopped.match(entry);
        if (match.hasMatch() && match.captured(1) != self.fileName() && !names.contains(match.captured(1)))
            names.append(match.captured(1));
    }
    const QString leftBy = QStringLiteral("a Save as");
    for (const QString& name : names) {
        const QString path = folder.filePath(name);
        // A journal or a log goes only with its file, or where its file has gone before it: a
        // file that stays, whether a living run holds it or it is no leftover, keeps them.
        if (entryExists(path) && !ReplacingFile::removeLeftover(path, leftBy))
            continue;
        QStringList companions{journalPath(path)};
        for (const char* suffix : kLogSuffixes)
            companions.append(path + QLatin1String(suffix));
        for (const QString& companion : companions) {
            if (entryExists(companion))
                ReplacingFile::removeLeftover(companion, leftBy);
        }
    }
}

QString TemporarySessionFile::journalPath(const QString& path)
{
    return path + QString::fromLatin1(kJournalSuffix);
}

int TemporarySessionFile::mark(const QString& path)
{
    return markInUse(path);
}

bool TemporarySessionFile::mark(int descriptor)
{
    return ReplacingFile::mark(descriptor);
}

bool TemporarySessionFile::inUse(const QString& path)
{
    // Both kinds of file carry the same mark.
    return ReplacingFile::inUse(path);
}

} // namespace Database
} // namespace Kestrune
