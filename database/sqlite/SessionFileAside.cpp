#include "database/sqlite/SessionFileAside.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

namespace Kestrune {
namespace Database {

namespace {

const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

bool entryExists(const QString& path)
{
    // A link that leads nowhere, or round in a loop, is there too, though QFile::exists says no.
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

bool renameEntry(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

const char* const SessionFileAside::TimeFormat = "yyyyMMdd-hhmmss";

QString SessionFileAside::move(const QString& file, const QString& suffix)
{
    if (!entryExists(file))
        return {};
    const QString target = file + suffix + QDateTime::currentDateTime().toString(QString::fromLatin1(TimeFormat));
    // A second move within the same second keeps both files.
    QString kept = target;
    for (int n = 1; taken(kept); ++n)
        kept = target + QLatin1Char('-') + QString::number(n);
    if (!renameEntry(file, kept)) {
        const QString reason = qt_error_string(errno);
        qWarning().noquote() << "Unable to move the session file" << file << "to" << kept << ":" << reason;
        return {};
    }
    for (const char* companion : kCompanions) {
        const QString from = file + QLatin1String(companion);
        if (entryExists(from) && !renameEntry(from, kept + QLatin1String(companion))) {
            const QString reason = qt_error_string(errno);
            qWarning().noquote() << "Unable to move" << from << "beside the kept session file" << kept << ":" << reason;
        }
    }
    return kept;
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
