#include "database/sqlite/ReadOnlySessionFile.h"

#include "common/ChosenFile.h"
#include "common/StopRequest.h"
#include "database/sqlite/SessionFileException.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kestrune {
namespace Database {

namespace {

// The header's file format versions (bytes 18 and 19): 1 for a rollback journal, 2 for a
// write-ahead log.
constexpr off_t kFormatOffset = 18;
constexpr char kWriteAheadLog = 2;
const char* const kLogSuffix = "-wal";
const char* const kJournalSuffix = "-journal";
const char* const kOrdinaryJournal = "PRAGMA journal_mode = DELETE";
const char* const kCopyName = "session";
const char* const kFolderStem = "mixdesk-session-copy-";
// What a private folder can hold: the copy, the file copied beside it and what SQLite
// makes beside the copy.
const char* const kCopiedNames[] = {"session", "session-wal", "session-journal", "session-shm"};
constexpr size_t kBlockBytes = 1024 * 1024;

std::string shown(const QString& path)
{
    return QDir::toNativeSeparators(path).toStdString();
}

std::string systemError(int error)
{
    return std::strerror(error);
}

// Closes the descriptor it holds.
struct Descriptor
{
    int value = -1;
    ~Descriptor()
    {
        if (value >= 0)
            ::close(value);
    }
};

// Whether the header read from the descriptor says write-ahead-log mode.
bool writeAheadLogByHeader(int descriptor)
{
    char versions[2];
    ssize_t got = -1;
    do
        got = ::pread(descriptor, versions, sizeof versions, kFormatOffset);
    while (got < 0 && errno == EINTR);
    return got == 2 && (versions[0] == kWriteAheadLog || versions[1] == kWriteAheadLog);
}

// The file opened as `source` (named `name` in messages) copied into a new file `target`,
// the program's own, in blocks; the copy gives up at a stop request and when the file grows
// past the bound meanwhile.
void copyFrom(int source, const QString& name, const QString& target)
{
    Descriptor copy;
    do
        copy.value = ::open(QFile::encodeName(target).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            0600);
    while (copy.value < 0 && errno == EINTR);
    if (copy.value < 0)
        throw SessionFileException("Unable to read " + shown(name) + " into a private copy: " + systemError(errno));
    std::vector<char> block(kBlockBytes);
    qint64 total = 0;
    for (;;) {
        if (Kestrune::Common::StopRequest::isRaised())
            throw SessionFileException("Reading " + shown(name) + " stopped: the program is stopping");
        const ssize_t got = ::read(source, block.data(), block.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw SessionFileException("Unable to read " + shown(name) + ": " + systemError(errno));
        }
        if (got == 0)
            return;
        total += got;
        if (total > ReadOnlySessionFile::maxBytes)
            throw SessionFileException(shown(name) + " grew past the " + std::to_string(ReadOnlySessionFile::maxBytes)
                                       + " bytes such a file can have while it was read");
        for (ssize_t written = 0; written < got;) {
            const ssize_t count = ::write(copy.value, block.data() + written, size_t(got - written));
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                throw SessionFileException("Unable to read " + shown(name) + " into a private copy: "
                                           + systemError(count < 0 ? errno : ENOSPC));
            written += count;
        }
    }
}

// The file SQLite keeps beside the session file, copied beside the copy through the same
// checks, when there is one.
void copyCompanion(const QString& companion, const QString& target)
{
    struct stat entry;
    if (::lstat(QFile::encodeName(companion).constData(), &entry) != 0 && errno == ENOENT)
        return;
    QString reason;
    Descriptor source;
    source.value = Kestrune::Common::ChosenFile::openRegular(companion, ReadOnlySessionFile::maxBytes, reason);
    if (source.value < 0)
        throw SessionFileException("The file " + shown(companion) + " beside the session file is not read: "
                                   + reason.toStdString());
    copyFrom(source.value, companion, target);
}

} // namespace

ReadOnlySessionFile::ReadOnlySessionFile(const QString& path)
{
    QString reason;
    Descriptor source;
    source.value = Kestrune::Common::ChosenFile::openRegular(path, maxBytes, reason);
    if (source.value < 0)
        throw SessionFileException("The session file " + shown(path) + " is not read: " + reason.toStdString());
    const bool writeAheadLog = writeAheadLogByHeader(source.value);

    m_copyFolder = std::make_unique<QTemporaryDir>(
        QDir(QDir::tempPath()).filePath(copyFolderPrefix(QCoreApplication::applicationPid()) + QStringLiteral("XXXXXX")));
    if (!m_copyFolder->isValid())
        throw SessionFileException("Unable to make a private folder for reading " + shown(path));
    const QString copy = m_copyFolder->filePath(QString::fromLatin1(kCopyName));
    copyFrom(source.value, path, copy);
    const char* const suffix = writeAheadLog ? kLogSuffix : kJournalSuffix;
    copyCompanion(path + QLatin1String(suffix), copy + QLatin1String(suffix));

    if (!writeAheadLog) {
        // A hot journal copied beside it is refused as it would be beside the file itself.
        m_database = std::make_unique<SqLiteDatabase>(copy, SqLiteDatabase::OpenMode::ReadOnly);
        return;
    }
    m_database = std::make_unique<SqLiteDatabase>(copy, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // Only the private copy is written, and it is thrown away with its folder: taking in the
    // log and every check read after it give up at a stop request, as on a read-only copy.
    m_database->setStoppable(true);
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
    QString reason;
    Descriptor file;
    file.value = Kestrune::Common::ChosenFile::openRegular(path, maxBytes, reason);
    return file.value >= 0 && writeAheadLogByHeader(file.value);
}

QString ReadOnlySessionFile::copyFolderPrefix(qint64 processId)
{
    return QString::fromLatin1(kFolderStem) + QString::number(processId) + QLatin1Char('-');
}

void ReadOnlySessionFile::removeLeftoverCopies()
{
    static const QRegularExpression kFolderName(QStringLiteral("^%1(\\d+)-[A-Za-z0-9]+$").arg(kFolderStem));
    const QDir temporary(QDir::tempPath());
    const QStringList candidates = temporary.entryList({QString::fromLatin1(kFolderStem) + QLatin1Char('*')},
                                                       QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString& name : candidates) {
        const QRegularExpressionMatch match = kFolderName.match(name);
        if (!match.hasMatch())
            continue;
        bool numeric = false;
        const qint64 owner = match.captured(1).toLongLong(&numeric);
        if (!numeric || owner <= 0 || owner == QCoreApplication::applicationPid())
            continue;
        // A process that still runs (perhaps another user's) may be reading into it.
        if (::kill(pid_t(owner), 0) == 0 || errno != ESRCH)
            continue;
        const QString folder = temporary.filePath(name);
        const QByteArray encoded = QFile::encodeName(folder);
        Descriptor opened;
        opened.value = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        struct stat status;
        if (opened.value < 0 || ::fstat(opened.value, &status) != 0 || status.st_uid != ::geteuid())
            continue;
        for (const char* copied : kCopiedNames)
            ::unlinkat(opened.value, copied, 0);
        if (::rmdir(encoded.constData()) == 0)
            qInfo().noquote() << QStringLiteral("ReadOnlySessionFile: Removed %1, the private copy of a session file "
                                                "that an earlier run left behind")
                                     .arg(QDir::toNativeSeparators(folder));
        else
            qWarning().noquote() << QStringLiteral("ReadOnlySessionFile: The private copy %1 that an earlier run left "
                                                   "behind cannot be removed: %2")
                                        .arg(QDir::toNativeSeparators(folder),
                                             QString::fromLocal8Bit(std::strerror(errno)));
    }
}

} // namespace Database
} // namespace Kestrune
