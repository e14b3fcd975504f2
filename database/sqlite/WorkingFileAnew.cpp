#include "database/sqlite/WorkingFileAnew.h"

#include "database/sqlite/LinkedFile.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SqLiteBackup.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/TemporarySessionFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace Kestrune {
namespace Database {

WorkingFileAnew::Result WorkingFileAnew::write(SqLiteDatabase& open, const Prepare& prepare)
{
    Result result;
    const QString path = open.path();
    // Through a link, the file it leads to is written anew: the link stays.
    QString unreachable;
    const QString target = LinkedFile::target(path, &unreachable);
    if (target.isEmpty()) {
        result.failure = QStringLiteral("it was moved or removed while the program had it open, and no new file can "
                                        "be written in its place: %1")
                             .arg(unreachable);
        return result;
    }
    // A file the user put at the path is theirs: it is not written over.
    if (QFileInfo::exists(target)) {
        result.outcome = Outcome::UserFile;
        return result;
    }
    // Emptied, the journal is no journal; that takes no change of the folder, which may be
    // what cannot be written.
    const QString journal = TemporarySessionFile::journalPath(path);
    if (QFileInfo(journal).size() > 0 && !QFile::resize(journal, 0)) {
        result.failure = QStringLiteral("it was moved or removed while the program had it open, and its journal %1 "
                                        "cannot be emptied")
                             .arg(QDir::toNativeSeparators(journal));
        return result;
    }
    result.movedTo = QDir::toNativeSeparators(open.movedTo());
    const QString what =
        result.movedTo.isEmpty() ? QStringLiteral("removed") : QStringLiteral("moved to %1").arg(result.movedTo);
    bool placed = false;
    try {
        TemporarySessionFile copy(QFileInfo(target).absolutePath());
        {
            SqLiteDatabase destination(copy.path(), SqLiteDatabase::OpenMode::ReadWriteCreate);
            SqLiteBackup(destination, open).copyAll();
        }
        // Only where no file has appeared while the copy was written: one that has is the
        // user's, and stays. The copy goes.
        if (!copy.place(target)) {
            if (errno == EEXIST) {
                qWarning().noquote() << QStringLiteral("SqlWorker: A file was put at %1 while the session was being "
                                                       "written anew there; it is left as it is.")
                                            .arg(QDir::toNativeSeparators(target));
                result.outcome = Outcome::UserFile;
                return result;
            }
            throw SessionFileException("Unable to move the new file to " + target.toStdString() + ": "
                                       + std::strerror(errno));
        }
        placed = true;
        auto reopened = std::make_unique<SqLiteDatabase>(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
        prepare(*reopened);
        result.database = std::move(reopened);
    } catch (const std::exception& error) {
        // The old file stays open and keeps the session; a file made at the path but not
        // taken up would be taken for the user's own the next time.
        if (placed)
            TemporarySessionFile::remove(target);
        result.failure = QStringLiteral("it was %1 while the program had it open, and no new file could be written in "
                                        "its place: %2")
                             .arg(what, QString::fromUtf8(error.what()));
        return result;
    }
    result.outcome = Outcome::Written;
    return result;
}

} // namespace Database
} // namespace Kestrune
