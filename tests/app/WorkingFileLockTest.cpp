#include "app/WorkingFileLock.h"
#include "common/FileHold.h"

#include "tests/support/ForeignRecordLock.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using State = WorkingFileLock::State;

QString workingFileIn(const QString& folder)
{
    return QDir(folder).filePath(QStringLiteral(".autosave.session"));
}

// Another program holding the lock: a child process that takes it and waits to be killed.
class OtherProgram
{
public:
    // asOrdinaryUser: a user for whom file modes hold (root gives up its rights).
    explicit OtherProgram(const QString& workingFile, bool asOrdinaryUser = false)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
            if (asOrdinaryUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(10);
            WorkingFileLock lock(workingFile);
            const char taken = lock.acquire() == State::Held ? 'y' : 'n';
            (void)::write(ends[1], &taken, 1);
            for (;;)
                ::pause();
        }
        ::close(ends[1]);
        char taken = 0;
        m_holds = m_pid > 0 && ::read(ends[0], &taken, 1) == 1 && taken == 'y';
        ::close(ends[0]);
    }
    ~OtherProgram() { kill(); }

    bool holds() const { return m_holds; }
    pid_t pid() const { return m_pid; }
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_holds = false;
};

// What a lock in the folder comes to for a user who may only read it: in a child process that
// is such a user (root gives up its rights there).
std::string stateForAReader(const QString& folder)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(10);
        WorkingFileLock lock(workingFileIn(folder));
        const State state = lock.acquire();
        ::_exit(state == State::Unavailable ? (lock.failure().isEmpty() ? 11 : 0) : state == State::Held ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return "ended by a signal";
    switch (WEXITSTATUS(status)) {
    case 0:
        return "unavailable";
    case 1:
        return "held";
    case 2:
        return "held elsewhere";
    case 10:
        return "no other user";
    default:
        return "unavailable without a reason";
    }
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// A session file's bytes do not matter to the lock.
QString workingFileWith(const QString& folder)
{
    const QString working = workingFileIn(folder);
    writeFile(working, "a session");
    return working;
}

// What a second start on the home comes to while the first holds it.
State secondStart(const QString& workingFile)
{
    WorkingFileLock second(workingFile);
    return second.acquire();
}

} // namespace

// A second lock on the same working file is refused while the first is held and names its
// holder; once the first goes, with its file, the lock can be taken again. A program killed
// while holding it leaves its lock file, and the next start takes it over.
TEST(WorkingFileLockTest, ASecondLockIsRefusedWhileTheFirstIsHeldAndAKilledHoldersLockIsTakenOver)
{
    QTemporaryDir home;
    const QString working = workingFileIn(home.path());
    {
        auto first = std::make_unique<WorkingFileLock>(working);
        ASSERT_EQ(first->acquire(), State::Held);
        EXPECT_EQ(first->path(), QDir(home.path()).filePath(QStringLiteral(".autosave.lock")));
        EXPECT_TRUE(QFileInfo::exists(first->path()));
        EXPECT_FALSE(QFileInfo::exists(working)) << "the lock makes no working file";

        WorkingFileLock second(working);
        EXPECT_EQ(second.acquire(), State::HeldElsewhere);
        EXPECT_EQ(second.holder(), qint64(::getpid()));
        EXPECT_FALSE(first->lastRunLeftItsLock());
        first.reset();
        EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral(".autosave.lock"))));
        EXPECT_EQ(second.acquire(), State::Held);
        EXPECT_FALSE(second.lastRunLeftItsLock()) << "the first ended normally";
    }
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    OtherProgram other(working);
    ASSERT_TRUE(other.holds());
    {
        WorkingFileLock refused(working);
        EXPECT_EQ(refused.acquire(), State::HeldElsewhere);
        EXPECT_EQ(refused.holder(), qint64(other.pid()));
    }
    other.kill();
    const QString lockFile = QDir(home.path()).filePath(QStringLiteral(".autosave.lock"));
    ASSERT_TRUE(QFileInfo::exists(lockFile)) << "a killed program leaves its lock file";
    WorkingFileLock next(working);
    EXPECT_EQ(next.acquire(), State::Held);
    EXPECT_TRUE(next.lastRunLeftItsLock());
    WorkingFileLock after(working);
    EXPECT_EQ(after.acquire(), State::HeldElsewhere) << "the lock taken over is held";
}

// Where no lock can be made (the home lies under a plain file, or the user may only read it,
// even with a lock a killed program left there), the lock is unavailable with the reason, and
// never taken for another program's.
TEST(WorkingFileLockTest, AFolderThatCannotTakeALockLeavesTheLockUnavailableWithItsReason)
{
    QTemporaryDir root;
    {
        const QString plain = QDir(root.path()).filePath(QStringLiteral("plain"));
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        WorkingFileLock lock(workingFileIn(plain + QStringLiteral("/home")));
        EXPECT_EQ(lock.acquire(), State::Unavailable);
        EXPECT_EQ(lock.failure(), QStringLiteral("Not a directory"));
    }

    const QString readOnly = QDir(root.path()).filePath(QStringLiteral("readonly"));
    ASSERT_TRUE(QDir().mkpath(readOnly));
    ASSERT_EQ(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    const std::string empty = stateForAReader(readOnly);
    if (empty == "no other user")
        GTEST_SKIP() << "no user who may only read the folder";
    EXPECT_EQ(empty, "unavailable");

    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0777), 0);
    {
        OtherProgram killed(workingFileIn(readOnly));
        ASSERT_TRUE(killed.holds());
        killed.kill();
    }
    ASSERT_TRUE(QFileInfo::exists(QDir(readOnly).filePath(QStringLiteral(".autosave.lock"))));
    ASSERT_EQ(::chmod(QFile::encodeName(readOnly).constData(), 0555), 0);
    EXPECT_EQ(stateForAReader(readOnly), "held") << "a left lock in a folder the user may only read is taken over";
    ::chmod(QFile::encodeName(readOnly).constData(), 0755);
}

// A second start asks the holder to show its window: the holder hears it and answers. A holder
// that does not listen yet (still starting) answers nothing, and the asking start does not wait
// beyond its time.
TEST(WorkingFileLockTest, ASecondStartAsksTheHolderToShowItsWindow)
{
    QTemporaryDir home;
    const QString working = workingFileIn(home.path());
    WorkingFileLock holder(working);
    ASSERT_EQ(holder.acquire(), State::Held);
    WorkingFileLock second(working);
    ASSERT_EQ(second.acquire(), State::HeldElsewhere);
    const auto askThrough = [](const WorkingFileLock& asking, int timeoutMs) {
        std::future<bool> answer = std::async(std::launch::async, [&asking, timeoutMs] { return asking.askToRaise(timeoutMs); });
        while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return answer.get();
    };
    const auto ask = [&second, &askThrough](int timeoutMs) { return askThrough(second, timeoutMs); };

    EXPECT_FALSE(ask(300)) << "nobody listens yet";
    QSignalSpy raised(&holder, &WorkingFileLock::raiseRequested);
    ASSERT_TRUE(holder.serveRaiseRequests());
    EXPECT_TRUE(ask(5000));
    EXPECT_EQ(raised.count(), 1);
    EXPECT_TRUE(ask(5000));
    EXPECT_EQ(raised.count(), 2);

    // The program of another home hears only its own.
    WorkingFileLock otherHome(workingFileIn(home.path() + QStringLiteral("/other")));
    ASSERT_EQ(otherHome.acquire(), State::Held);
    ASSERT_TRUE(otherHome.serveRaiseRequests());
    QSignalSpy otherRaised(&otherHome, &WorkingFileLock::raiseRequested);
    EXPECT_TRUE(ask(5000));
    EXPECT_EQ(raised.count(), 3);
    EXPECT_EQ(otherRaised.count(), 0);

    // A start through a symbolic link to the home reaches the same lock file by another name,
    // and finds the same holder.
    QTemporaryDir links;
    const QString linkedHome = links.path() + QStringLiteral("/home");
    ASSERT_TRUE(QFile::link(home.path(), linkedHome));
    WorkingFileLock throughLink(workingFileIn(linkedHome));
    ASSERT_EQ(throughLink.acquire(), State::HeldElsewhere);
    EXPECT_FALSE(throughLink.heldThroughAnotherPath());
    EXPECT_TRUE(askThrough(throughLink, 5000));
    EXPECT_EQ(raised.count(), 4);
    EXPECT_EQ(otherRaised.count(), 0);
}


// Whatever a lock file that no living program holds was left as, the next start takes the lock,
// with a log line where it had to clear something away, and a second start is still refused.
TEST(WorkingFileLockTest, ALeftLockFileThatNoLivingProgramHoldsNeverBlocksAStart)
{
    struct Case
    {
        const char* name;
        std::function<void(const QString& lockFile)> leave;
        // Said in the log, if anything.
        const char* logged;
    };
    const Case cases[] = {
        {"an empty file", [](const QString& lock) { writeFile(lock, QByteArray()); }, nullptr},
        {"a folder with something in it",
         [](const QString& lock) {
             QDir().mkpath(lock);
             writeFile(lock + QStringLiteral("/notes"), "kept");
         },
         "in place of the lock file is kept as"},
        {"an empty folder", [](const QString& lock) { QDir().mkpath(lock); }, "in place of the lock file is removed"},
        {"a link to nothing", [](const QString& lock) { QFile::link(lock + QStringLiteral(".gone"), lock); },
         "in place of the lock file (a link) is removed"},
        {"a file nobody may read",
         [](const QString& lock) {
             writeFile(lock, "4242\nTessel\nthishost\n");
             ::chmod(QFile::encodeName(lock).constData(), 0);
         },
         nullptr},
        {"a killed program's lock written on another host",
         [](const QString& lock) { writeFile(lock, "4242\nTessel\nanother-host.example\n"); },
         "is taken over (it was left by process 4242 on another-host.example)"},
        {"a process id that no process has", [](const QString& lock) { writeFile(lock, "999999999\nTessel\n\n"); },
         "is taken over (it was left by process 999999999 on )"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        QTemporaryDir home;
        const QString working = workingFileIn(home.path());
        const QString lockFile = QDir(home.path()).filePath(QStringLiteral(".autosave.lock"));
        entry.leave(lockFile);
        ASSERT_TRUE(QFileInfo::exists(lockFile) || QFileInfo(lockFile).isSymLink());
        LogCapture log;
        {
            WorkingFileLock lock(working);
            ASSERT_EQ(lock.acquire(), State::Held) << lock.failure().toStdString();
            EXPECT_TRUE(QFileInfo(lockFile).isFile());
            QFile written(lockFile);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readLine().trimmed().toLongLong(), qint64(::getpid())) << "the lock names its holder";
            EXPECT_EQ(secondStart(working), State::HeldElsewhere);
        }
        if (entry.logged) {
            EXPECT_EQ(log.messages().filter(QString::fromLatin1(entry.logged)).size(), 1)
                << log.messages().join('\n').toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(lockFile)) << "the lock goes with its holder";
        if (QString::fromLatin1(entry.name).contains(QLatin1String("something in it"))) {
            const QStringList kept = QDir(home.path()).entryList({".autosave.lock-left-*"}, QDir::Dirs | QDir::Hidden);
            ASSERT_EQ(kept.size(), 1);
            EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath(kept[0] + QStringLiteral("/notes"))));
        }
    }
}

// A lock file the user may not change still takes the lock: a second start is refused while a
// living program holds it, and the lock is taken once that program has gone.
TEST(WorkingFileLockTest, ALockFileTheUserMayNotWriteStillGuardsTheHome)
{
    QTemporaryDir home;
    ASSERT_EQ(::chmod(QFile::encodeName(home.path()).constData(), 0777), 0);
    const QString working = workingFileIn(home.path());
    const QString lockFile = QDir(home.path()).filePath(QStringLiteral(".autosave.lock"));
    writeFile(lockFile, QByteArray());
    ASSERT_EQ(::chmod(QFile::encodeName(lockFile).constData(), 0444), 0);
    {
        OtherProgram reader(working, true);
        ASSERT_TRUE(reader.holds());
        EXPECT_EQ(secondStart(working), State::HeldElsewhere);
    }
    EXPECT_EQ(secondStart(working), State::Held);
}

// The working file is guarded as the file it is, whatever path leads to it: a home whose working
// file is a symbolic or a hard link to another home's, or a home reached through a link to
// the folder. The refused start names the holder and leaves every file as it was; once the
// holder has gone, the other home's program may start.
TEST(WorkingFileLockTest, ALivingHolderIsFoundThroughEveryPathToItsWorkingFile)
{
    QTemporaryDir root;
    const QString first = QDir(root.path()).filePath(QStringLiteral("first"));
    ASSERT_TRUE(QDir().mkpath(first));
    const QString working = workingFileWith(first);
    struct Path
    {
        const char* name;
        std::function<QString(const QString& home)> make;
        bool throughAnotherPath;
    };
    const Path paths[] = {
        {"a symbolic link in another home",
         [&](const QString& home) {
             QFile::link(working, workingFileIn(home));
             return workingFileIn(home);
         },
         true},
        {"a hard link in another home",
         [&](const QString& home) {
             ::link(QFile::encodeName(working).constData(), QFile::encodeName(workingFileIn(home)).constData());
             return workingFileIn(home);
         },
         true},
        {"the home through a link to its folder",
         [&](const QString& home) {
             QDir().rmdir(home);
             QFile::link(first, home);
             return workingFileIn(home);
         },
         false},
    };
    OtherProgram other(working);
    ASSERT_TRUE(other.holds());
    int homes = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const QString home = QDir(root.path()).filePath(QStringLiteral("home%1").arg(++homes));
        ASSERT_TRUE(QDir().mkpath(home));
        const QString linked = path.make(home);
        ASSERT_TRUE(QFileInfo::exists(linked));
        const QStringList before = QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        WorkingFileLock lock(linked);
        EXPECT_EQ(lock.acquire(), State::HeldElsewhere);
        EXPECT_EQ(lock.holder(), qint64(other.pid()));
        EXPECT_EQ(lock.heldThroughAnotherPath(), path.throughAnotherPath);
        EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    }
    other.kill();
    WorkingFileLock linked(workingFileIn(QDir(root.path()).filePath(QStringLiteral("home2"))));
    EXPECT_EQ(linked.acquire(), State::Held);
}

// A working file made anew under the running program (a load puts a copy in its place) is the
// one guarded from then on: a link to the new file is refused, one to the file it replaced is
// free. A second start through another path asks the holder to show its window.
TEST(WorkingFileLockTest, TheGuardFollowsTheWorkingFileMadeAnewAndAStartThroughALinkAsksForTheWindow)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/first")));
    const QString working = workingFileWith(root.path() + QStringLiteral("/first"));
    WorkingFileLock holder(working);
    ASSERT_EQ(holder.acquire(), State::Held);
    const QString old = root.path() + QStringLiteral("/old.session");
    ASSERT_EQ(::link(QFile::encodeName(working).constData(), QFile::encodeName(old).constData()), 0);
    {
        WorkingFileLock throughOld(old);
        EXPECT_EQ(throughOld.acquire(), State::HeldElsewhere);
    }
    const QString copy = root.path() + QStringLiteral("/first/copy");
    writeFile(copy, "another session");
    ASSERT_EQ(::rename(QFile::encodeName(copy).constData(), QFile::encodeName(working).constData()), 0);
    holder.followWorkingFile();
    {
        WorkingFileLock throughOld(old);
        EXPECT_EQ(throughOld.acquire(), State::Held) << "the replaced file is let go";
    }
    ASSERT_TRUE(QDir().mkpath(root.path() + QStringLiteral("/second")));
    const QString second = workingFileIn(root.path() + QStringLiteral("/second"));
    ASSERT_EQ(::link(QFile::encodeName(working).constData(), QFile::encodeName(second).constData()), 0);
    WorkingFileLock linked(second);
    ASSERT_EQ(linked.acquire(), State::HeldElsewhere);
    EXPECT_TRUE(linked.heldThroughAnotherPath());
    EXPECT_EQ(linked.holder(), qint64(::getpid()));

    QSignalSpy raised(&holder, &WorkingFileLock::raiseRequested);
    ASSERT_TRUE(holder.serveRaiseRequests());
    std::future<bool> answer = std::async(std::launch::async, [&linked] { return linked.askToRaise(5000); });
    while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
        QCoreApplication::processEvents();
    EXPECT_TRUE(answer.get());
    EXPECT_EQ(raised.count(), 1);
}

// Who holds the lock, as the system lists it: a run of this program (here a child of the test,
// which is the same program) is one, another program (util-linux's flock, on the lock file or on
// the working file, shared or exclusive) is none and is named; a stopped holder is told so.
TEST(WorkingFileLockTest, TheHolderIsToldAsThisProgramOrAnotherAndWhetherItIsStopped)
{
    QTemporaryDir home;
    const QString working = workingFileWith(home.path());
    {
        OtherProgram other(working);
        ASSERT_TRUE(other.holds());
        WorkingFileLock second(working);
        ASSERT_EQ(second.acquire(), State::HeldElsewhere);
        EXPECT_TRUE(second.heldByThisProgram());
        EXPECT_EQ(second.holder(), qint64(other.pid()));
        EXPECT_FALSE(second.holderStopped());
        ::kill(other.pid(), SIGSTOP);
        // The state changes once the signal is delivered.
        for (int tries = 0; tries < 100 && (second.acquire(), !second.holderStopped()); ++tries)
            ::usleep(10000);
        EXPECT_TRUE(second.holderStopped()) << "a stopped console";
        EXPECT_TRUE(second.heldByThisProgram());
    }
    const QString lockFile = QDir(home.path()).filePath(QStringLiteral(".autosave.lock"));
    struct Case
    {
        const char* name;
        QString locked;
        const char* kind;
    };
    const Case cases[] = {{"the lock file, exclusive", lockFile, "--exclusive"},
                          {"the lock file, shared", lockFile, "--shared"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(lockFile);
        writeFile(lockFile, QByteArray());
        QProcess holder;
        holder.start(QStringLiteral("flock"),
                     {QString::fromLatin1(c.kind), QStringLiteral("--close"), c.locked, QStringLiteral("cat")});
        ASSERT_TRUE(holder.waitForStarted()) << "util-linux's flock";
        for (int tries = 0; tries < 500 && Kestrune::Common::FileHold::holderOf(c.locked) != holder.processId(); ++tries)
            ::usleep(10000);
        WorkingFileLock lock(working);
        ASSERT_EQ(lock.acquire(), State::HeldElsewhere);
        EXPECT_FALSE(lock.heldByThisProgram());
        EXPECT_EQ(lock.holder(), holder.processId());
        EXPECT_EQ(lock.holderName(), QStringLiteral("flock"));
        EXPECT_EQ(lock.lockedFile(), c.locked);
        EXPECT_EQ(lock.holderDescription(), QStringLiteral("flock, process %1").arg(holder.processId()));
        holder.closeWriteChannel();
        ASSERT_TRUE(holder.waitForFinished());
        EXPECT_EQ(lock.acquire(), State::Held) << "taken once the other program lets go";
    }

    // On the working file a flock keeps nothing out: the hold is a lock of its own bytes. A
    // record lock over the whole file does, and its program is named.
    {
        QProcess holder;
        holder.start(QStringLiteral("flock"),
                     {QStringLiteral("--exclusive"), QStringLiteral("--close"), working, QStringLiteral("cat")});
        ASSERT_TRUE(holder.waitForStarted());
        for (int tries = 0; tries < 500 && !QFileInfo(working).exists(); ++tries)
            ::usleep(10000);
        ::usleep(100000);
        WorkingFileLock lock(working);
        EXPECT_EQ(lock.acquire(), State::Held) << "a backup tool's flock on the working file";
        holder.closeWriteChannel();
        holder.waitForFinished();
    }
    ForeignRecordLock foreign(working);
    ASSERT_TRUE(foreign.holds());
    WorkingFileLock lock(working);
    ASSERT_EQ(lock.acquire(), State::HeldElsewhere);
    EXPECT_FALSE(lock.heldByThisProgram());
    EXPECT_EQ(lock.holder(), qint64(foreign.pid()));
    EXPECT_EQ(lock.holderName(), QString::fromLatin1(ForeignRecordLock::ProcessName));
    EXPECT_EQ(lock.lockedFile(), QFileInfo(working).absoluteFilePath());
    EXPECT_FALSE(lock.holderStopped());
    foreign.stop();
    for (int tries = 0; tries < 100 && (lock.acquire(), !lock.holderStopped()); ++tries)
        ::usleep(10000);
    EXPECT_TRUE(lock.holderStopped()) << "a stopped backup tool";
    foreign.letGo();
    EXPECT_EQ(lock.acquire(), State::Held);
}
