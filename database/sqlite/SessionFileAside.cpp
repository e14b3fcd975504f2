#include "database/sqlite/SessionFileAside.h"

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

} // namespace

const char* const SessionFileAside::TimeFormat = "yyyyMMdd-hhmmss";
const char* const SessionFileAside::KeptEnding = ".session";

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

int SessionFileAside::moveTo(const QString& file, const QString& kept)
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
    for (const QString& file : files) {
        if (!entryExists(file))
            continue;
        for (const QString& place : folders(file)) {
            QDir dir(place);
            QStringList keptNames;
            for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                const QRegularExpressionMatch match = keptEntry().match(entry);
                if (match.hasMatch() && !keptNames.contains(match.captured(1)))
                    keptNames.append(match.captured(1));
            }
            for (const QString& name : keptNames) {
                const QString kept = dir.filePath(name);
                const bool fileLinked = sameEntry(kept, file);
                if (!fileLinked && entryExists(kept))
                    continue;
                // Either the file itself is linked (every companion was, before it), or only
                // some companions are: the file with all of them is whole under its own
                // names again before the second names go.
                bool whole = true;
                for (const char* companion : kCompanions) {
                    const QString from = kept + QLatin1String(companion);
                    const QString to = file + QLatin1String(companion);
                    if (!entryExists(from))
                        continue;
                    if (fileLinked && !entryExists(to) && !linkEntry(from, to)) {
                        qCritical().noquote() << "Unable to put" << from << "back as" << to << ":"
                                              << qt_error_string(errno);
                        whole = false;
                        continue;
                    }
                    if (sameEntry(from, to))
                        unlinkEntry(from);
                }
                if (!fileLinked)
                    continue;
                if (whole && unlinkEntry(kept))
                    qWarning().noquote() << "A move of the session file" << file << "to" << kept
                                         << "was stopped half-way; the file stays where it was";
            }
        }
    }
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
