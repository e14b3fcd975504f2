#include "app/WorkingFileLock.h"

#include "tests/support/QStringPrinter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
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
    explicit OtherProgram(const QString& workingFile)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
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
        first.reset();
        EXPECT_FALSE(QFileInfo::exists(QDir(home.path()).filePath(QStringLiteral(".autosave.lock"))));
        EXPECT_EQ(second.acquire(), State::Held);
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
    EXPECT_EQ(stateForAReader(readOnly), "unavailable") << "a stale lock that cannot be removed";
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
    const auto ask = [&second](int timeoutMs) {
        std::future<bool> answer = std::async(std::launch::async, [&second, timeoutMs] { return second.askToRaise(timeoutMs); });
        while (answer.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready)
            QCoreApplication::processEvents();
        return answer.get();
    };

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
}
