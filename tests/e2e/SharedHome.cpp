#include "tests/e2e/SharedHome.h"

#include "tests/e2e/DesktopConsole.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Copies the folders and regular files below `from` into `to`, each file with its times (a
// working file's identity is its bytes and its times); true when all of it was copied.
bool copyTree(const QString& from, const QString& to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator entries(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString source = entries.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(source));
        struct stat status;
        if (::lstat(QFile::encodeName(source).constData(), &status) != 0)
            return false;
        if (S_ISDIR(status.st_mode)) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        // A socket or a lock left by a run is no part of what it left.
        if (!S_ISREG(status.st_mode))
            continue;
        QFile::remove(target);
        if (!QFile::copy(source, target))
            return false;
        const struct timespec times[2] = {status.st_atim, status.st_mtim};
        if (::utimensat(AT_FDCWD, QFile::encodeName(target).constData(), times, 0) != 0)
            return false;
    }
    return true;
}

// An exclusive hold of a lock file, let go when it goes.
class Hold
{
public:
    explicit Hold(const QString& path)
        : m_descriptor(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        while (m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~Hold()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    bool held() const { return m_descriptor >= 0; }

private:
    int m_descriptor;
};

} // namespace

void SharedHome::fill(DesktopConsole& console, const QString& name, const std::function<void()>& takeStarts)
{
    const QString shared = qEnvironmentVariable("MIXDESK_SHARED_HOMES");
    if (shared.isEmpty() || !QDir().mkpath(shared)) {
        takeStarts();
        return;
    }
    // The program's path tells the builds apart (the quit sweep may run another build's).
    const QString kept = QDir(shared).filePath(
        name + QLatin1Char('-')
        + QString::fromLatin1(
            QCryptographicHash::hash(console.programPath().toUtf8(), QCryptographicHash::Sha1).toHex().left(16)));
    const Hold hold(kept + QStringLiteral(".lock"));
    if (!hold.held()) {
        takeStarts();
        return;
    }
    if (QFileInfo(kept).isDir()) {
        ASSERT_TRUE(copyTree(kept, console.home())) << "the shared home " << kept.toStdString();
        return;
    }
    takeStarts();
    if (::testing::Test::HasFailure())
        return;
    const QString partial = kept + QStringLiteral(".partial");
    QDir(partial).removeRecursively();
    if (copyTree(console.home(), partial))
        QDir().rename(partial, kept);
    else
        QDir(partial).removeRecursively();
}
