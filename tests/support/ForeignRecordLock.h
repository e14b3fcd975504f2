#pragma once

#include <QFile>
#include <QString>

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// Another program (a backup tool, as the process name it gets says) holding a record lock
// (fcntl, F_SETLK) over the whole of a file: a child process that takes the lock and waits
// until it is let go or killed. The child is forked and does only what a forked child of a
// threaded program may.
class ForeignRecordLock
{
public:
    static constexpr const char* ProcessName = "backup-tool";

    explicit ForeignRecordLock(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ends[0]);
            ::prctl(PR_SET_NAME, ProcessName, 0, 0, 0);
            struct flock whole;
            std::memset(&whole, 0, sizeof whole);
            whole.l_type = F_WRLCK;
            whole.l_whence = SEEK_SET;
            const int descriptor = ::open(name.constData(), O_RDWR);
            const char taken = descriptor >= 0 && ::fcntl(descriptor, F_SETLK, &whole) == 0 ? 'y' : 'n';
            (void)::write(ends[1], &taken, 1);
            for (;;)
                ::pause();
        }
        ::close(ends[1]);
        char taken = 0;
        m_holds = m_pid > 0 && ::read(ends[0], &taken, 1) == 1 && taken == 'y';
        ::close(ends[0]);
    }
    ~ForeignRecordLock() { letGo(); }

    ForeignRecordLock(const ForeignRecordLock&) = delete;
    ForeignRecordLock& operator=(const ForeignRecordLock&) = delete;

    bool holds() const { return m_holds; }
    pid_t pid() const { return m_pid; }
    void stop() const { ::kill(m_pid, SIGSTOP); }
    // The program ends, and with it its lock.
    void letGo()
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
