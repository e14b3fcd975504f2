#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

class QLocalServer;

// One program per working session file. Two programs on one file lose the user's work: the
// one moves or replaces the file the other has open, or their writes overwrite each other's.
// The lock is a file beside the working file (Qt's lock file: the holder's process id, and a
// lock of the open file that the system drops with the process), held for the life of the
// program and taken before anything touches the session folder. A lock a killed program left
// is taken over; a second start while the lock is held leaves every file alone and ends.
//
// The holder also answers a second start's request to show its window, on a local socket
// named after the lock file, which only the same user may reach.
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

    QString path() const { return m_path; }
    // The process that holds the lock (HeldElsewhere), or 0 when it cannot be read.
    qint64 holder() const { return m_holder; }
    // Why no lock can be made there (Unavailable).
    QString failure() const { return m_failure; }

    // The holder: a second start's request to show the window comes as raiseRequested from
    // now on. False (logged) when the requests cannot be heard.
    bool serveRaiseRequests();
    // A second start: asks the holder to show its window. True once it has answered that it
    // did, within the time.
    bool askToRaise(int timeoutMs) const;

signals:
    void raiseRequested();

private:
    QString serverName() const;
    void answer();

    QString m_path;
    QLockFile m_lock;
    qint64 m_holder = 0;
    QString m_failure;
    QLocalServer* m_server = nullptr;
};
