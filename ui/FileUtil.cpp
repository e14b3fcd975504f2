/*
 * File helpers for the user interface: checking for files, choosing the folder a dialog opens in,
 * testing whether a folder can be written to, and flushing writes to disk on the console.
 */
#include "ui/FileUtil.h"

#include "database/sqlite/SessionFileAside.h"
#include "database/sqlite/SqlWorker.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <unistd.h>

bool FileUtil::fileExists(const QUrl& url) const
{
    // Remote and malformed URLs count as not existing.
    if (!url.isValid() || !url.isLocalFile())
        return false;
    return QFileInfo::exists(url.toLocalFile());
}

QUrl FileUtil::startFolderFor(const QUrl& place) const
{
    if (place.isValid() && place.isLocalFile()) {
        // A folder is used as it is, a file gives the folder it is in. If that folder is gone as
        // well, the fallback below applies.
        const QFileInfo info(place.toLocalFile());
        const QFileInfo folder = info.isDir() ? info : QFileInfo(info.absolutePath());
        if (folder.isDir())
            return QUrl::fromLocalFile(folder.absoluteFilePath());
    }
    // Where files kept aside are, so that the Load dialog of the clean session lists them.
    return QUrl::fromLocalFile(Kestrune::Database::SessionFileAside::folder());
}

QString FileUtil::workingFolder() const
{
    return QFileInfo(Kestrune::Database::SqlWorker::workingFilePath()).absolutePath();
}

QString FileUtil::writeFailure(const QString& folder) const
{
    // Really creates a file, which the destructor removes again. An empty result means that this
    // worked, otherwise it is Qt's error text.
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".write-check-XXXXXX")));
    if (probe.open())
        return {};
    return probe.errorString();
}

void FileUtil::sync()
{
    syncFor(Kestrune::Core::RunningPlatform);
}

// Returns whether a flush was requested; on other platforms nothing happens.
bool FileUtil::syncFor(Kestrune::Core::HardwarePlatform platform)
{
    if (platform != Kestrune::Core::HardwarePlatform::Console)
        return false;
    ::sync();
    return true;
}
