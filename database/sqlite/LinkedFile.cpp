#include "database/sqlite/LinkedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include <unistd.h>

namespace Kestrune {
namespace Database {

namespace {

// As many links as the system itself follows in one path before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

QString refuse(QString* refusal, const QString& reason)
{
    if (refusal)
        *refusal = reason;
    return QString();
}

} // namespace

QString LinkedFile::target(const QString& path, QString* refusal)
{
    QString current = QFileInfo(path).absoluteFilePath();
    for (int links = 0; links <= kMaxLinks; ++links) {
        const QByteArray encoded = QFile::encodeName(current);
        struct stat status;
        if (::lstat(encoded.constData(), &status) != 0) {
            if (errno != ENOENT)
                return refuse(refusal, QStringLiteral("%1 cannot be read: %2")
                                           .arg(QDir::toNativeSeparators(current), qt_error_string(errno)));
            // Nothing there yet: the file is made there, in a folder that must exist.
            if (!QFileInfo(QFileInfo(current).absolutePath()).isDir())
                return refuse(refusal, QStringLiteral("the folder of %1 is not there")
                                           .arg(QDir::toNativeSeparators(current)));
            return current;
        }
        if (S_ISREG(status.st_mode))
            return current;
        if (!S_ISLNK(status.st_mode))
            return refuse(refusal, QStringLiteral("%1 is no regular file").arg(QDir::toNativeSeparators(current)));
        char buffer[PATH_MAX];
        const ssize_t length = ::readlink(encoded.constData(), buffer, sizeof(buffer) - 1);
        if (length <= 0)
            return refuse(refusal, QStringLiteral("the link %1 cannot be read: %2")
                                       .arg(QDir::toNativeSeparators(current), qt_error_string(errno)));
        const QString leadsTo = QFile::decodeName(QByteArray(buffer, int(length)));
        // A relative link is read from the folder the link is in, as the system reads it: a
        // ".." in it is left to the system, which takes it after any link to the folder.
        current = leadsTo.startsWith(QLatin1Char('/'))
                      ? leadsTo
                      : current.left(current.lastIndexOf(QLatin1Char('/')) + 1) + leadsTo;
    }
    return refuse(refusal, QStringLiteral("the links of %1 go round or too deep").arg(QDir::toNativeSeparators(path)));
}

} // namespace Database
} // namespace Kestrune
