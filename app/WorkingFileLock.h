#pragma once

#include "common/FileHold.h"

#include <QObject>
#include <QString>

class QLocalServer;
class QTimer;

// One program per working session file. Two programs on one file lose the user's work: the
// one moves or replaces the file the other has open, or their writes overwrite each other's.
//
// Two locks, held for the life of the program and taken before anything touches the session
// folder, both of them dropped by the system with the process:
// - the lock file beside the working file (the holder's process id, application and host,
//   as Qt's lock files have them), locked whole (flock), which guards the home before there is
//   a working file;
// - the working file itself, whatever path leads to it (a link from another home, a path
//   through a symbolic link), by a byte-range lock beyond its data (see FileHold), followed to
//   the new file whenever the working file is made anew.
// A lock file that no living program holds is taken over, whatever it holds (nothing, another
// host's or a killed program's lines, lines the user may not change), with a log line; an
// entry that can be no lock file (a folder, a link, a file the user may not read) is cleared
// away first, with a log line. A second start while either lock is held by a run of this
// program leaves every file alone and ends; a lock of another program (a backup or sync tool)
// is told as such, and the start may wait for it (heldByThisProgram()).
//
// The holder also answers a second start's request to show its window, on a local socket
// named after the lock file (and one named after its process, for a start through another
// path), which only the same user may reach.
class WorkingFileLock : public QObject
{
    Q_OBJECT

public:
    enum class State
    {
        Held,
        // Another living program holds it.
        HeldElsewhere,
        // No lock can be made there (a folder the user may only read, or none): the program
        // runs as it would without one, and the session storage says what it cannot do.
        Unavailable
    };

    explicit WorkingFileLock(const QString& workingFile, QObject* parent = nullptr);
    ~WorkingFileLock() override;

    WorkingFileLock(const WorkingFileLock&) = delete;
    WorkingFileLock& operator=(const WorkingFileLock&) = delete;

    // Takes the lock at once or not at all; taken, it stays until the object goes.
    State acquire();
    // Lets go of both locks and removes the lock file, as the object's end does: for a program
    // that ends without taking its objects apart.
    void release();
    // The same for the files alone, from any thread: the sockets and the timer stay.
    void releaseFiles();

    QString path() const { return m_path; }
    // The process that holds the lock (HeldElsewhere), or 0 when it cannot be read.
    qint64 holder() const { return m_holder; }
    // HeldElsewhere: the working file is held through another path (a link from another
    // home), not the lock file beside it.
    bool heldThroughAnotherPath() const { return m_throughAnotherPath; }
    // HeldElsewhere: whether the holder is a run of this program. Another program's lock (a
    // backup or sync tool's on the working file or on the lock file) is no second console.
    bool heldByThisProgram() const { return m_heldByThisProgram; }
    // HeldElsewhere: the file the holder has locked, the holder's process name as the system
    // gives it (empty when not known), and whether it is stopped (a stopped process holds its
    // locks and answers nothing until it is continued).
    QString lockedFile() const { return m_lockedFile; }
    QString holderName() const { return m_holderName; }
    bool holderStopped() const { return m_holderStopped; }
    // HeldElsewhere: the holder as a log line names it ("python3, process 1234").
    QString holderDescription() const;
    // Why no lock can be made there (Unavailable).
    QString failure() const { return m_failure; }
    bool held() const { return m_lockDescriptor >= 0; }
    // Held: the lock file taken named another run of the program. A run removes its lock file
    // as it ends, so one left behind says that the last run was cut off (a kill, a crash, a
    // power cut).
    bool lastRunLeftItsLock() const { return m_lastRunLeftItsLock; }

    // The holder: a second start's request to show the window comes as raiseRequested from
    // now on. False (logged) when the requests cannot be heard.
    bool serveRaiseRequests();
    // A second start: asks the holder to show its window. True once it has answered that it
    // did, within the time.
    bool askToRaise(int timeoutMs) const;

    // Holds the working file the path leads to now, if it is another file than the one held
    // (the session storage made it anew, or replaced it by a chosen session's copy).
    void followWorkingFile();

signals:
    void raiseRequested();

private:
    State takeLockFile();
    // Who holds the file: the process the system lists for its lock, else the one named.
    void describeHolder(const QString& lockedFile, qint64 named);
    // Clears an entry at the lock file's place that cannot be a lock file. False with the
    // reason when it cannot.
    bool clearEntry();
    void releaseLockFile();
    QString serverName() const;
    static QString processServerName(qint64 pid);
    QLocalServer* listen(const QString& name);
    void answer(QLocalServer* server);

    QString m_path;
    QString m_workingFile;
    int m_lockDescriptor = -1;
    Kestrune::Common::FileHold m_workingFileHold;
    QTimer* m_follow = nullptr;
    // Said once while the working file is another program's.
    bool m_followRefused = false;
    qint64 m_holder = 0;
    bool m_throughAnotherPath = false;
    bool m_heldByThisProgram = false;
    bool m_holderStopped = false;
    QString m_lockedFile;
    QString m_holderName;
    bool m_lastRunLeftItsLock = false;
    QString m_failure;
    QLocalServer* m_server = nullptr;
    QLocalServer* m_processServer = nullptr;
};
