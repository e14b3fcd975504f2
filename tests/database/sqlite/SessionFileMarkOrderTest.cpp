#include "database/sqlite/SessionFileAside.h"
#include "database/sqlite/SessionFileLeftovers.h"
#include "database/sqlite/TemporarySessionFile.h"

#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Kestrune::Database;

namespace {

// Runs at the moment a new name exists, before the code that made it goes on: what another
// run's start would do just then.
std::function<void(const QString&)> g_afterLink;
// The same for the next file made by open(2) with O_CREAT and O_EXCL, once. An atomic
// pointer is set at compile time: files are opened before the test program's objects are made.
std::atomic<const std::function<void(const QString&)>*> g_afterCreate{nullptr};
// Runs just before the name it was armed for goes, once.
QByteArray g_unlinkedName;
std::function<void()> g_beforeUnlink;

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

ino_t inodeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

// While armed, calls the hook once for each name made.
class AfterEachLink
{
public:
    explicit AfterEachLink(std::function<void(const QString&)> hook) { g_afterLink = std::move(hook); }
    ~AfterEachLink() { g_afterLink = nullptr; }
};

// While it lives, calls the hook for the next file made.
class AfterNextCreate
{
public:
    explicit AfterNextCreate(std::function<void(const QString&)> hook)
        : m_hook(std::move(hook))
    {
        g_afterCreate = &m_hook;
    }
    ~AfterNextCreate() { g_afterCreate = nullptr; }

private:
    const std::function<void(const QString&)> m_hook;
};

// While it lives, calls the hook just before the name at the path is removed.
class BeforeUnlinkOf
{
public:
    BeforeUnlinkOf(const QString& path, std::function<void()> hook)
    {
        g_unlinkedName = QFile::encodeName(path);
        g_beforeUnlink = std::move(hook);
    }
    ~BeforeUnlinkOf()
    {
        g_beforeUnlink = nullptr;
        g_unlinkedName.clear();
    }
};

} // namespace

// Every unlink(2) of this test program is made here, so that a test can step in just before a
// name goes.
extern "C" int unlink(const char* path)
{
    if (g_beforeUnlink && !g_unlinkedName.isEmpty() && g_unlinkedName == path) {
        const auto hook = std::move(g_beforeUnlink);
        g_beforeUnlink = nullptr;
        hook();
    }
    return int(::syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

// Every open(2) of this test program by that name is made here, so that a test can step in
// between the making of a new file and what follows it. Code that opens files as open64
// passes by, which is no matter: the program's temporary files are made through this name.
extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = mode_t(va_arg(arguments, unsigned));
        va_end(arguments);
    }
    const int result = int(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
    if (result >= 0 && (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL)) {
        if (const std::function<void(const QString&)>* hook = g_afterCreate.exchange(nullptr)) {
            const int error = errno;
            (*hook)(QFile::decodeName(path));
            errno = error;
        }
    }
    return result;
}

// Every link(2) of this test program is made here, so that a test can step in between a new
// name and what follows it.
extern "C" int link(const char* from, const char* to)
{
    const int result = int(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
    if (result == 0 && g_afterLink) {
        const int error = errno;
        const auto hook = std::move(g_afterLink);
        g_afterLink = nullptr;
        hook(QFile::decodeName(to));
        g_afterLink = hook;
        errno = error;
    }
    return result;
}

// A load keeps the working file under a second name while the loaded file takes its place. A
// start of another run at the very moment that name exists finds it marked as in use and
// leaves it: the session before the load can still be put back.
TEST(SessionFileMarkOrderTest, ALoadsSecondNameOfTheWorkingFileIsMarkedFromTheMomentItExists)
{
    TemporaryHome home;
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    ASSERT_NO_FATAL_FAILURE(write(working, "the session before the load"));
    QString seen;
    bool markedWhenMade = false;
    std::unique_ptr<TemporarySessionFile> previous;
    {
        AfterEachLink hook([&](const QString& name) {
            seen = name;
            markedWhenMade = TemporarySessionFile::inUse(name);
            SessionFileLeftovers::clear(working);
        });
        previous = TemporarySessionFile::keep(working);
    }
    ASSERT_TRUE(previous);
    EXPECT_EQ(seen, previous->path());
    EXPECT_TRUE(markedWhenMade);
    EXPECT_TRUE(QFileInfo::exists(previous->path())) << "the start took the living second name for a leftover";
    EXPECT_EQ(inodeOf(previous->path()), inodeOf(working));
    // The load fails: the working file is put back from its second name.
    ASSERT_TRUE(QFile::remove(working));
    ASSERT_TRUE(previous->replace(working));
    EXPECT_EQ(bytesOf(working), QByteArray("the session before the load"));
}

// A move aside of the working file (a clean start, an unreadable file) with its journal. A
// start of another run that comes between any two of its links finds the move living and
// leaves it alone: it ends with the file and its journal whole under the kept names, and
// nothing under the old ones.
TEST(SessionFileMarkOrderTest, AStartDuringAMoveAsideLeavesTheLivingMoveAlone)
{
    for (int interrupted = 0; interrupted < 2; ++interrupted) {
        SCOPED_TRACE("a start after link " + std::to_string(interrupted + 1));
        TemporaryHome home;
        ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("Documents"))));
        const QString working = home.filePath(QStringLiteral(".autosave.session"));
        ASSERT_NO_FATAL_FAILURE(write(working, "yesterday's show"));
        ASSERT_NO_FATAL_FAILURE(write(working + "-journal", "its journal"));
        int links = 0;
        QString kept;
        {
            AfterEachLink hook([&](const QString&) {
                if (links++ == interrupted)
                    SessionFileLeftovers::clear(working);
            });
            LogCapture capture;
            kept = SessionFileAside::move(working, QStringLiteral("autosave.clean-start-"));
            EXPECT_TRUE(capture.messages().isEmpty()) << capture.messages().join('\n').toStdString();
        }
        EXPECT_EQ(links, 2);
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(bytesOf(kept), QByteArray("yesterday's show")) << "the show is lost";
        EXPECT_EQ(bytesOf(kept + "-journal"), QByteArray("its journal"));
        EXPECT_FALSE(QFileInfo::exists(working));
        EXPECT_FALSE(QFileInfo::exists(working + "-journal"));
        EXPECT_EQ(QDir(home.path()).entryList({".session-*"}, QDir::AllEntries | QDir::Hidden | QDir::System), QStringList());
    }
}

// A new copy is marked before anything else can happen to it, and its name is checked once
// the mark is set. Another run's Save as into the same folder that comes between the copy's
// creation and its mark takes the unmarked file for a stopped run's leftover and removes it;
// the copy then goes on as a new file under a new name, marked, which no clean-up removes.
TEST(SessionFileMarkOrderTest, ACopyTakenForALeftoverBeforeItsMarkIsMadeAgainUnderANewName)
{
    TemporaryHome home;
    const QString folder = home.filePath(QStringLiteral("shows"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QString taken;
    std::unique_ptr<TemporarySessionFile> copy;
    {
        LogCapture capture;
        AfterNextCreate hook([&](const QString& name) {
            taken = name;
            TemporarySessionFile other(folder);
            other.removeStoppedSaves();
        });
        copy = std::make_unique<TemporarySessionFile>(folder);
        ASSERT_FALSE(taken.isEmpty());
        EXPECT_TRUE(
            capture.contains(QtInfoMsg, "Removed " + taken + " left by a Save as that was stopped before its end"))
            << capture.messages().join('\n').toStdString();
    }
    EXPECT_NE(copy->path().toStdString(), taken.toStdString());
    EXPECT_FALSE(QFileInfo::exists(taken));
    EXPECT_TRUE(QFileInfo(copy->path()).isFile());
    EXPECT_TRUE(TemporarySessionFile::inUse(copy->path()));
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(copy->path()).fileName()});
}

// A start clears the copies of Save as runs that stopped before their end. Another run's Save
// as may be making its copy in that folder at that moment: should it come to mark the copy just
// before the start removes the name, its mark is refused (and it makes its copy again under a
// new name), so that no run ever writes into a copy whose name has gone.
TEST(SessionFileMarkOrderTest, AStartNeverRemovesACopyThatAnotherRunHasMarked)
{
    TemporaryHome home;
    const QString working = home.filePath(QStringLiteral(".autosave.session"));
    ASSERT_NO_FATAL_FAILURE(write(working, "the show"));
    const QString copy = home.filePath(QString::fromLatin1(TemporarySessionFile::NewPrefix) + "Ab12Cd");
    ASSERT_NO_FATAL_FAILURE(write(copy, "a copy another run is making"));
    int holder = -1;
    bool marked = false;
    bool hooked = false;
    {
        LogCapture capture;
        BeforeUnlinkOf hook(copy, [&] {
            hooked = true;
            holder = ::open(QFile::encodeName(copy).constData(), O_RDWR | O_CLOEXEC);
            marked = holder >= 0 && TemporarySessionFile::mark(holder);
        });
        SessionFileLeftovers::clear(working);
    }
    ASSERT_TRUE(hooked) << "the copy was not taken for a leftover";
    ASSERT_GE(holder, 0);
    EXPECT_FALSE(marked && !QFileInfo::exists(copy)) << "a copy another run has marked was removed";
    ::close(holder);
    EXPECT_EQ(bytesOf(working), QByteArray("the show"));
}
