#include "database/sqlite/SessionFileLeftovers.h"

#include "database/sqlite/SessionFileAside.h"
#include "database/sqlite/TemporarySessionFile.h"

#include "common/ReplacingFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <unistd.h>

namespace Kestrune {
namespace Database {

using Kestrune::Common::ReplacingFile;

namespace {

const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

enum class Kind
{
    New,
    Previous,
    // Named before the names said what a file holds: either kind.
    Legacy
};

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

bool entryStatus(const QString& path, struct stat* status)
{
    return ::lstat(encoded(path).constData(), status) == 0;
}

bool entryExists(const QString& path)
{
    struct stat status;
    return entryStatus(path, &status);
}

bool sameEntry(const QString& first, const QString& second)
{
    struct stat firstStatus;
    struct stat secondStatus;
    return entryStatus(first, &firstStatus) && entryStatus(second, &secondStatus)
           && firstStatus.st_dev == secondStatus.st_dev && firstStatus.st_ino == secondStatus.st_ino;
}

bool hasCompanion(const QString& path)
{
    for (const char* companion : kCompanions) {
        if (entryExists(path + QLatin1String(companion)))
            return true;
    }
    return false;
}

bool isRegularFile(const QString& path)
{
    struct stat status;
    return entryStatus(path, &status) && S_ISREG(status.st_mode);
}

void removeCompanions(const QString& path)
{
    for (const char* companion : kCompanions) {
        const QString name = path + QLatin1String(companion);
        if (entryExists(name) && ::unlink(encoded(name).constData()) != 0)
            qWarning().noquote() << "Unable to remove" << name << ":" << qt_error_string(errno);
    }
}

// The name goes first, its companions after it: a journal never outlives a file that needs it.
// False when the name stays.
bool removeWithCompanions(const QString& path)
{
    if (entryExists(path) && ::unlink(encoded(path).constData()) != 0) {
        qWarning().noquote() << "Unable to remove" << path << ":" << qt_error_string(errno);
        return false;
    }
    removeCompanions(path);
    return true;
}

// A file SQLite was writing when the run stopped leaves its journal; a second name was never
// opened, and one that was only just made is empty.
bool unfinishedLegacyCopy(const QString& path)
{
    struct stat status;
    return hasCompanion(path) || !entryStatus(path, &status) || !S_ISREG(status.st_mode) || status.st_size == 0;
}

} // namespace

const char* const SessionFileLeftovers::BeforeLoadName = "autosave.before-load-";

QStringList SessionFileLeftovers::clear(const QString& workingFile)
{
    const QDir folder(QFileInfo(workingFile).absolutePath());
    const QString letters = QStringLiteral("[A-Za-z0-9]{%1}").arg(TemporarySessionFile::NameCharacters);
    const QRegularExpression temporary(
        QStringLiteral("^(%1|%2|%3)%4(?:-journal|-wal|-shm)?$")
            .arg(QRegularExpression::escape(QString::fromLatin1(TemporarySessionFile::NewPrefix)),
                 QRegularExpression::escape(QString::fromLatin1(TemporarySessionFile::PreviousPrefix)),
                 QRegularExpression::escape(QString::fromLatin1(TemporarySessionFile::LegacyPrefix)), letters));
    QStringList names;
    QList<Kind> kinds;
    for (const QString& entry : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = temporary.match(entry);
        if (!match.hasMatch())
            continue;
        const QString prefix = match.captured(1);
        const QString name = prefix + entry.mid(prefix.size(), TemporarySessionFile::NameCharacters);
        if (names.contains(name))
            continue;
        names.append(name);
        kinds.append(prefix == QLatin1String(TemporarySessionFile::NewPrefix)        ? Kind::New
                     : prefix == QLatin1String(TemporarySessionFile::PreviousPrefix) ? Kind::Previous
                                                                                    : Kind::Legacy);
    }

    QStringList moved{workingFile};
    for (int index = 0; index < names.size(); ++index) {
        if (kinds[index] != Kind::New)
            moved.append(folder.filePath(names[index]));
    }
    SessionFileAside::recover(moved);

    QStringList kept;
    for (int index = 0; index < names.size(); ++index) {
        const QString path = folder.filePath(names[index]);
        if (TemporarySessionFile::inUse(path))
            continue;
        if (!entryExists(path)) {
            removeWithCompanions(path);
            continue;
        }
        if (sameEntry(path, workingFile)) {
            if (removeWithCompanions(path))
                qInfo().noquote()
                    << QStringLiteral("Removed %1, a second name of the working session file left by a stopped run").arg(path);
            continue;
        }
        // The program makes only files under these names: a folder, a pipe or a link named so is
        // somebody else's, and stays as it is.
        if (!isRegularFile(path)) {
            qInfo().noquote() << QStringLiteral("%1 is no file the program made; it stays as it is").arg(path);
            continue;
        }
        if (kinds[index] == Kind::New) {
            // A Save as of another run may be making its copy here: the copy is removed under
            // a lock that keeps that run's mark off until the name is gone, and stays once
            // the mark is set.
            int error = 0;
            if (ReplacingFile::removeUnmarked(path, error)) {
                removeCompanions(path);
                qInfo().noquote() << QStringLiteral("Removed %1, a session file left unfinished by a stopped run").arg(path);
            } else if (error != 0) {
                qWarning().noquote() << "Unable to remove" << path << ":" << qt_error_string(error);
            }
            continue;
        }
        if (kinds[index] == Kind::Legacy && unfinishedLegacyCopy(path)) {
            if (removeWithCompanions(path))
                qInfo().noquote() << QStringLiteral("Removed %1, a session file left unfinished by a stopped run").arg(path);
            continue;
        }
        const QString keptPath = SessionFileAside::move(path, QString::fromLatin1(BeforeLoadName));
        if (keptPath.isEmpty()) {
            qWarning().noquote() << "A session load was stopped before it ended; the session open before it stays as"
                                 << path;
            continue;
        }
        qWarning().noquote() << "A session load was stopped before it ended; the session open before it was kept as"
                             << keptPath;
        kept.append(keptPath);
    }
    return kept;
}

} // namespace Database
} // namespace Kestrune
