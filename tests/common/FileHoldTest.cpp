#include "common/FileHold.h"

#include "tests/support/ForeignRecordLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using Kestrune::Common::FileHold;

namespace {

QString fileIn(const QTemporaryDir& folder, const char* name)
{
    const QString path = QDir(folder.path()).filePath(QString::fromLatin1(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("a session");
    return path;
}

// A record lock of SQLite's kind (a process's, on its pending byte at 1 GiB) taken through
// another open of the file.
bool sqliteLockTaken(const QString& path)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    struct flock pending;
    std::memset(&pending, 0, sizeof pending);
    pending.l_type = F_WRLCK;
    pending.l_whence = SEEK_SET;
    pending.l_start = 0x40000000;
    pending.l_len = 1;
    const bool taken = descriptor >= 0 && ::fcntl(descriptor, F_OFD_SETLK, &pending) == 0;
    if (descriptor >= 0)
        ::close(descriptor);
    return taken;
}

} // namespace

// One hold per file, whatever path leads to it; the hold names its process; a second hold is
// refused until the first lets go.
TEST(FileHoldTest, OneHoldPerFileThatNamesItsProcess)
{
    QTemporaryDir folder;
    const QString path = fileIn(folder, "working.session");
    const QString linked = QDir(folder.path()).filePath(QStringLiteral("linked.session"));
    ASSERT_TRUE(QFile::link(path, linked));
    FileHold first;
    EXPECT_EQ(first.take(path), FileHold::Outcome::Held);
    EXPECT_TRUE(first.holdsFileAt(linked));
    EXPECT_TRUE(FileHold::heldElsewhere(linked));
    EXPECT_EQ(FileHold::holderOf(linked), qint64(::getpid()));
    FileHold second;
    EXPECT_EQ(second.take(linked), FileHold::Outcome::HeldElsewhere);
    first.release();
    EXPECT_FALSE(FileHold::heldElsewhere(path));
    EXPECT_EQ(FileHold::holderOf(path), 0);
    EXPECT_EQ(second.take(linked), FileHold::Outcome::Held);
    EXPECT_EQ(FileHold().take(QDir(folder.path()).filePath(QStringLiteral("none"))), FileHold::Outcome::Missing);
}

// The hold keeps nobody from the file itself: another open takes a whole-file flock (as a
// backup tool does) and SQLite's record locks while it is held, and a flock held first keeps
// no hold out. Another program's record lock over the whole file does, and names it.
TEST(FileHoldTest, TheHoldKeepsNobodyFromTheFileAndAWholeFileRecordLockKeepsItOut)
{
    QTemporaryDir folder;
    const QString path = fileIn(folder, "working.session");
    {
        FileHold hold;
        ASSERT_EQ(hold.take(path), FileHold::Outcome::Held);
        const int other = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0) << "a whole-file flock beside the hold";
        EXPECT_TRUE(sqliteLockTaken(path));
        hold.release();
        EXPECT_EQ(hold.take(path), FileHold::Outcome::Held) << "taken beside the flock";
        ::close(other);
    }
    ForeignRecordLock foreign(path);
    ASSERT_TRUE(foreign.holds());
    FileHold hold;
    EXPECT_EQ(hold.take(path), FileHold::Outcome::HeldElsewhere);
    EXPECT_TRUE(FileHold::heldElsewhere(path));
    EXPECT_EQ(FileHold::holderOf(path), qint64(foreign.pid()));
    foreign.letGo();
    EXPECT_EQ(hold.take(path), FileHold::Outcome::Held);
}
