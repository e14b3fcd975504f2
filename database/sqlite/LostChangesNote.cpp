/*
 * Keeps one loss of changes on disk between two runs, as a compact JSON object beside the working
 * file. write() and take() agree only through pathBeside() and the three key names. take() uses
 * the note up: it reads the bytes, removes the entry, then parses, so an unreadable note does not
 * come back at the next start.
 */
#include "database/sqlite/LostChangesNote.h"

#include "common/ReplacingFile.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace Kestrune {
namespace Database {

namespace {

const char* const kCount = "statements";
const char* const kTime = "time";
const char* const kReason = "reason";

void removeNote(const QString& path)
{
    if (!QFile::remove(path))
        qWarning().noquote() << QStringLiteral("The note of lost changes %1 could not be removed")
                                    .arg(QDir::toNativeSeparators(path));
}

} // namespace

QString LostChangesNote::pathBeside(const QString& workingFile)
{
    // The name is fixed, so working files in one folder share one note, and a later write replaces
    // the earlier one.
    return QDir(QFileInfo(workingFile).absolutePath()).filePath(QString::fromLatin1(FileName));
}

bool LostChangesNote::write(const QString& workingFile, const Loss& loss)
{
    const QString path = pathBeside(workingFile);
    QJsonObject note;
    note.insert(QLatin1String(kCount), loss.count);
    // UTC text carries its zone, so take() gets the same moment back even if the local zone has
    // changed.
    note.insert(QLatin1String(kTime), loss.time.toUTC().toString(Qt::ISODateWithMs));
    note.insert(QLatin1String(kReason), loss.reason);
    Kestrune::Common::ReplacingFile file(path);
    QString reason;
    if (file.open(reason) && file.commit(QJsonDocument(note).toJson(QJsonDocument::Compact), reason))
        return true;
    qCritical().noquote() << QStringLiteral("The loss of %1 statements could not be noted in %2 for the next start: %3")
                                 .arg(loss.count)
                                 .arg(QDir::toNativeSeparators(path), reason);
    return false;
}

std::optional<LostChangesNote::Loss> LostChangesNote::take(const QString& workingFile)
{
    const QString path = pathBeside(workingFile);
    const QFileInfo info(path);
    // exists() follows links and is false for a dangling one; isSymLink() catches that entry so
    // that it is removed too.
    if (!info.exists() && !info.isSymLink())
        return std::nullopt;
    // Only a small regular file of its own is read: a link, a folder or a device is not the
    // program's note.
    QByteArray bytes;
    if (!info.isSymLink() && info.isFile() && info.size() <= MaxBytes) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.read(MaxBytes + 1);
    }
    if (info.isDir()) {
        qWarning().noquote() << QStringLiteral("The note of lost changes %1 is a folder; it is left as it is")
                                    .arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    // A failed removal is only logged, and the loss is still returned.
    removeNote(path);

    // Bytes left empty above parse to an empty object, so the count becomes -1 and the note is
    // rejected below.
    const QJsonObject note = QJsonDocument::fromJson(bytes).object();
    Loss loss;
    loss.count = note.value(QLatin1String(kCount)).toInt(-1);
    loss.time = QDateTime::fromString(note.value(QLatin1String(kTime)).toString(), Qt::ISODateWithMs);
    loss.reason = note.value(QLatin1String(kReason)).toString();
    // A missing reason is accepted as empty text; a count of 0 is not a loss.
    if (loss.count <= 0 || !loss.time.isValid()) {
        qWarning().noquote() << QStringLiteral("The note of lost changes %1 was not readable; it was removed")
                                    .arg(QDir::toNativeSeparators(path));
        return std::nullopt;
    }
    // The reason goes in last, so a "%1" inside it is not replaced.
    qWarning().noquote() << QStringLiteral("The previous run ended on %1 without storing %2 statements: %3")
                                .arg(loss.time.toString(Qt::ISODate))
                                .arg(loss.count)
                                .arg(loss.reason);
    return loss;
}

} // namespace Database
} // namespace Kestrune
