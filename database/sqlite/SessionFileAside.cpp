#include "database/sqlite/SessionFileAside.h"

#include "common/ReplacingFile.h"
#include "database/sqlite/TemporarySessionFile.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace Kestrune {
namespace Database {

namespace {

const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool entryExists(const QString& path)
{
    // A link that leads nowhere, or round in a loop, is there too, though QFile::exists says no.
    struct stat status;
    return ::lstat(encoded(path).constData(), &status) == 0;
}

// Whether both names are entries of one file on the disk (the names themselves, not where a
// link leads).
bool sameEntry(const QString& first, const QString& second)
{
    struct stat firstStatus;
    struct stat secondStatus;
    return ::lstat(encoded(first).constData(), &firstStatus) == 0
           && ::lstat(encoded(second).constData(), &secondStatus) == 0 && firstStatus.st_dev == secondStatus.st_dev
           && firstStatus.st_ino == secondStatus.st_ino;
}

bool linkEntry(const QString& from, const QString& to)
{
    return ::link(encoded(from).constData(), encoded(to).constData()) == 0;
}

bool unlinkEntry(const QString& path)
{
    return ::unlink(encoded(path).constData()) == 0;
}

bool renameEntry(const QString& from, const QString& to)
{
    return std::rename(encoded(from).constData(), encoded(to).constData()) == 0;
}

// The file system keeps no second name of this entry: a folder, or a file system without hard
// links.
bool noHardLinks(int error)
{
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK;
}

// A kept name, or one of its companions: "<...>-<yyyyMMdd-hhmmss>[-<n>].session[<companion>]".
const QRegularExpression& keptEntry()
{
    static const QRegularExpression pattern(
        QStringLiteral("^(.+-\\d{8}-\\d{6}(?:-\\d+)?\\.session)(-journal|-wal|-shm)?$"));
    return pattern;
}

// A record names two paths, each ended by a zero byte; a longer one is none of the program's.
constexpr qint64 kLongestRecord = 2 * 4096 + 2;

const QRegularExpression& recordEntry()
{
    static const QRegularExpression pattern(
        QStringLiteral("^%1[A-Za-z0-9]{%2}$")
            .arg(QRegularExpression::escape(QString::fromLatin1(SessionFileAside::RecordPrefix)))
            .arg(Kestrune::Common::ReplacingFile::NameCharacters));
    return pattern;
}

// The file and the kept path a record names; false for one cut short (a stop while it was
// written, before any name was made) or for anything else.
bool readRecord(const QString& path, QString* file, QString* kept)
{
    const int descriptor = ::open(encoded(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    struct stat status;
    QByteArray bytes;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= kLongestRecord) {
        bytes.resize(int(status.st_size));
        if (::read(descriptor, bytes.data(), size_t(bytes.size())) != bytes.size())
            bytes.clear();
    }
    ::close(descriptor);
    const QList<QByteArray> fields = bytes.split('\0');
    // Two paths, each ended: the split leaves an empty field after the last.
    if (fields.size() != 3 || fields[0].isEmpty() || fields[1].isEmpty() || !fields[2].isEmpty())
        return false;
    *file = QFile::decodeName(fields[0]);
    *kept = QFile::decodeName(fields[1]);
    return true;
}

} // namespace

const char* const SessionFileAside::TimeFormat = "yyyyMMdd-hhmmss";
const char* const SessionFileAside::KeptEnding = ".session";
const char* const SessionFileAside::RecordPrefix = ".session-move-";

QString SessionFileAside::folder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QStringList SessionFileAside::folders(const QString& file)
{
    QStringList places{QDir(folder()).absolutePath()};
    const QString own = QFileInfo(file).absolutePath();
    if (!places.contains(own))
        places.append(own);
    return places;
}

QString SessionFileAside::move(const QString& file, const QString& name)
{
    if (!entryExists(file))
        return {};
    const QString time = QDateTime::currentDateTime().toString(QString::fromLatin1(TimeFormat));
    const QString ending = QString::fromLatin1(KeptEnding);
    const QStringList places = folders(file);
    for (const QString& place : places) {
        const QString base = QDir(place).filePath(name + time);
        // A second move within the same second keeps both files.
        QString kept = base + ending;
        for (int n = 1; taken(kept); ++n)
            kept = base + QLatin1Char('-') + QString::number(n) + ending;
        const int error = moveTo(file, kept);
        if (error == 0)
            return kept;
        if (place != places.last()) {
            qInfo().noquote() << "The session file" << file << "cannot be kept in" << place << ":" << qt_error_string(error)
                              << "; its own folder is tried";
            continue;
        }
        qWarning().noquote() << "Unable to move the session file" << file << "to" << kept << ":" << qt_error_string(error);
    }
    return {};
}

QVector<SessionFileAside::Step> SessionFileAside::steps(const QString& file, const QString& kept)
{
    QStringList names;
    for (const char* companion : kCompanions) {
        if (entryExists(file + QLatin1String(companion)))
            names.append(QLatin1String(companion));
    }
    // The file last: while it is under one name only, that name has every companion.
    names.append(QString());
    QVector<Step> result;
    for (const QString& name : names)
        result.append(Step{Step::Kind::Link, file + name, kept + name});
    for (const QString& name : names)
        result.append(Step{Step::Kind::Unlink, file + name, QString()});
    return result;
}

int SessionFileAside::record(const QString& file, const QString& kept, QString* recordPath)
{
    QString path;
    const int descriptor = Kestrune::Common::ReplacingFile::createIn(QFileInfo(file).absolutePath(),
                                                                     QString::fromLatin1(RecordPrefix), path);
    if (descriptor < 0)
        return -1;
    TemporarySessionFile::mark(descriptor);
    const QByteArray bytes = encoded(QFileInfo(file).absoluteFilePath()) + '\0' + encoded(QFileInfo(kept).absoluteFilePath()) + '\0';
    // On the medium before the first new name: after a power cut the names never outlive it.
    if (::write(descriptor, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(descriptor) != 0) {
        const int error = errno ? errno : EIO;
        ::unlink(encoded(path).constData());
        ::close(descriptor);
        errno = error;
        return -1;
    }
    *recordPath = path;
    return descriptor;
}

int SessionFileAside::moveTo(const QString& file, const QString& kept)
{
    // The file is marked and the move recorded before the first new name exists; both go once
    // the move has ended, whichever way.
    const int fileMark = TemporarySessionFile::mark(file);
    QString recordPath;
    const int recordMark = record(file, kept, &recordPath);
    if (recordMark < 0) {
        const int error = errno;
        if (fileMark >= 0)
            ::close(fileMark);
        return error;
    }
    const int error = moveRecorded(file, kept);
    unlinkEntry(recordPath);
    ::close(recordMark);
    if (fileMark >= 0)
        ::close(fileMark);
    return error;
}

int SessionFileAside::moveRecorded(const QString& file, const QString& kept)
{
    const QVector<Step> plan = steps(file, kept);
    QStringList linked;
    const auto unlinkNew = [&linked] {
        for (const QString& name : linked)
            unlinkEntry(name);
    };
    bool removing = false;
    for (const Step& step : plan) {
        if (step.kind == Step::Kind::Link) {
            if (linkEntry(step.path, step.link)) {
                linked.append(step.link);
                continue;
            }
            const int error = errno;
            unlinkNew();
            return noHardLinks(error) ? renameTo(file, kept) : error;
        }
        if (unlinkEntry(step.path)) {
            removing = true;
            continue;
        }
        const int error = errno;
        // The first removal tells whether the old folder lets names go; when it does not, the
        // new names go again and the file stays as it was.
        if (!removing) {
            unlinkNew();
            return error;
        }
        qWarning().noquote() << "Unable to remove" << step.path << "after keeping it under" << kept << ":"
                             << qt_error_string(error);
    }
    return 0;
}

int SessionFileAside::renameTo(const QString& file, const QString& kept)
{
    // No second name can be made (a folder, a file system without hard links): the file is
    // renamed, then each companion. A stop between them leaves a companion only under the old
    // name.
    if (!renameEntry(file, kept))
        return errno;
    for (const char* companion : kCompanions) {
        const QString from = file + QLatin1String(companion);
        if (entryExists(from) && !renameEntry(from, kept + QLatin1String(companion))) {
            qWarning().noquote() << "Unable to move" << from << "beside the kept session file" << kept << ":"
                                 << qt_error_string(errno);
        }
    }
    return 0;
}

void SessionFileAside::recover(const QStringList& files)
{
    QStringList own;
    QStringList places;
    for (const QString& file : files) {
        const QFileInfo info(file);
        own.append(info.absoluteFilePath());
        if (!places.contains(info.absolutePath()))
            places.append(info.absolutePath());
    }
    for (const QString& place : places) {
        const QDir dir(place);
        for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (!recordEntry().match(entry).hasMatch())
                continue;
            const QString recordPath = dir.filePath(entry);
            struct stat status;
            if (::lstat(encoded(recordPath).constData(), &status) != 0 || !S_ISREG(status.st_mode))
                continue;
            // A move that still runs, in another run that shares the folder.
            if (TemporarySessionFile::inUse(recordPath))
                continue;
            QString file;
            QString kept;
            if (!readRecord(recordPath, &file, &kept)) {
                // Cut short before the move made any name.
                unlinkEntry(recordPath);
                continue;
            }
            // The file goes last: a move without it has ended.
            if (!entryExists(file)) {
                unlinkEntry(recordPath);
                continue;
            }
            if (!own.contains(file))
                continue;
            if (!keptEntry().match(QFileInfo(kept).fileName()).hasMatch() || undo(file, kept))
                unlinkEntry(recordPath);
        }
    }
}

bool SessionFileAside::undo(const QString& file, const QString& kept)
{
    const bool fileLinked = sameEntry(kept, file);
    // The kept name leads elsewhere: it was never this move's.
    if (!fileLinked && entryExists(kept))
        return true;
    // Either the file itself is linked (every companion was, before it), or only some
    // companions are: the file with all of them is whole under its own names again before the
    // second names go.
    bool whole = true;
    for (const char* companion : kCompanions) {
        const QString from = kept + QLatin1String(companion);
        const QString to = file + QLatin1String(companion);
        if (!entryExists(from))
            continue;
        if (fileLinked && !entryExists(to) && !linkEntry(from, to)) {
            qCritical().noquote() << "Unable to put" << from << "back as" << to << ":" << qt_error_string(errno);
            whole = false;
            continue;
        }
        if (sameEntry(from, to))
            unlinkEntry(from);
    }
    if (!fileLinked)
        return true;
    if (!whole)
        return false;
    if (!unlinkEntry(kept))
        return false;
    qWarning().noquote() << "A move of the session file" << file << "to" << kept
                         << "was stopped half-way; the file stays where it was";
    return true;
}

bool SessionFileAside::taken(const QString& path)
{
    if (entryExists(path))
        return true;
    for (const char* companion : kCompanions) {
        if (entryExists(path + QLatin1String(companion)))
            return true;
    }
    return false;
}

} // namespace Database
} // namespace Kestrune
