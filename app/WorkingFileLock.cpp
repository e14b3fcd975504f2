#include "app/WorkingFileLock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStringList>
#include <QSysInfo>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

const char* const kLockEnding = ".lock";
const char* const kSessionEnding = ".session";
const QByteArray kRaiseRequest = QByteArrayLiteral("raise");
const QByteArray kShownAnswer = QByteArrayLiteral("shown");
// A request is one short line; a client that says more, or nothing for this long, is dropped.
constexpr int kLongestRequest = 64;
constexpr int kRequestTimeoutMs = 2000;

// "<folder>/.autosave.session" is locked as "<folder>/.autosave.lock".
QString lockPathOf(const QString& workingFile)
{
    const QFileInfo file(workingFile);
    QString name = file.fileName();
    if (name.endsWith(QLatin1String(kSessionEnding)))
        name.chop(int(qstrlen(kSessionEnding)));
    return QDir(file.absolutePath()).filePath(name + QLatin1String(kLockEnding));
}

// Why nothing can be made in the folder, as the system says it.
QString folderFailure(const QString& folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return qt_error_string(errno);
    return QStringLiteral("the lock file cannot be made");
}

// How often the program looks whether its working file was made anew.
constexpr int kFollowIntervalMs = 1000;
// A lock file replaced between its open and its lock is opened again, this many times.
constexpr int kLockFileAttempts = 4;
// The lines read from a lock file: the process id, the application and the host.
constexpr qint64 kLockFileLinesBytes = 512;

// Closes the descriptor it holds (and with it the lock taken on it).
struct Descriptor
{
    int value = -1;
    ~Descriptor()
    {
        if (value >= 0)
            ::close(value);
    }
};

bool sameEntry(const struct stat& first, const struct stat& second)
{
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

int lockFile(int descriptor, int kind)
{
    int result = -1;
    do
        result = ::flock(descriptor, kind);
    while (result != 0 && errno == EINTR);
    return result;
}

int openEntry(const QByteArray& path, int flags, mode_t mode = 0)
{
    int descriptor = -1;
    do
        descriptor = ::open(path.constData(), flags | O_CLOEXEC, mode);
    while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// The lines of a lock file, as far as they can be read.
QByteArray linesOf(int descriptor)
{
    QByteArray lines(int(kLockFileLinesBytes), Qt::Uninitialized);
    ssize_t got = -1;
    do
        got = ::pread(descriptor, lines.data(), size_t(lines.size()), 0);
    while (got < 0 && errno == EINTR);
    lines.resize(got > 0 ? int(got) : 0);
    return lines;
}

// The lines Qt's lock file has: a program of an older build, which takes its lock with Qt,
// reads them the same way.
QByteArray ownLines()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + QCoreApplication::applicationName().toUtf8()
           + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
}

// The process's name as the system lists it ("python3"); empty when it cannot be read.
QString processName(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (pid <= 0 || !comm.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(comm.readAll()).trimmed();
}

// Whether the process is stopped (SIGSTOP, Ctrl+Z, a debugger): its state in /proc/<pid>/stat,
// after the name in parentheses.
bool processStopped(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const int nameEnd = line.lastIndexOf(')');
    if (nameEnd < 0 || nameEnd + 2 >= line.size())
        return false;
    const char state = line.at(nameEnd + 2);
    return state == 'T' || state == 't';
}

// The process whose flock holds the file, as the system lists its locks ("1: FLOCK  ADVISORY
// WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the number, and the device is
// in hexadecimal); 0 when not known.
qint64 flockHolderOf(const QString& path)
{
    struct stat file;
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return 0;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    const QString wanted = QStringLiteral("%1:%2:%3")
                               .arg(major(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(minor(file.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(quint64(file.st_ino));
    // The file tells no size: it is read to its end.
    const QList<QByteArray> lines = locks.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QStringList fields = QString::fromLatin1(line).simplified().split(QLatin1Char(' '));
        // A shared lock keeps the lock file out as well as an exclusive one.
        if (fields.value(1) == QLatin1String("FLOCK") && fields.value(5) == wanted)
            return fields.value(4).toLongLong();
    }
    return 0;
}

// Only one start in the folder at a time clears an entry or takes the lock file, so that no
// start clears a lock file that another has just made and taken. None (a folder the user
// may not read) leaves every step to its own checks.
int lockFolder(const QString& folder)
{
    const int descriptor = openEntry(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY);
    if (descriptor >= 0 && lockFile(descriptor, LOCK_EX) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

} // namespace

WorkingFileLock::WorkingFileLock(const QString& workingFile, QObject* parent)
    : QObject(parent)
    , m_path(lockPathOf(workingFile))
    , m_workingFile(QFileInfo(workingFile).absoluteFilePath())
{
}

WorkingFileLock::~WorkingFileLock()
{
    release();
}

void WorkingFileLock::release()
{
    // The requests stop before the locks go, so a start that finds no lock finds no server.
    if (m_follow)
        m_follow->stop();
    delete m_server;
    m_server = nullptr;
    delete m_processServer;
    m_processServer = nullptr;
    releaseFiles();
}

void WorkingFileLock::releaseFiles()
{
    releaseLockFile();
    m_workingFileHold.release();
}

WorkingFileLock::State WorkingFileLock::acquire()
{
    if (m_lockDescriptor >= 0)
        return State::Held;
    m_holder = 0;
    m_throughAnotherPath = false;
    m_heldByThisProgram = false;
    m_holderStopped = false;
    m_lockedFile.clear();
    m_holderName.clear();
    m_lastRunLeftItsLock = false;
    m_failure.clear();
    // A missing folder is made here as the session storage would make it: a lock can only be
    // taken in a folder that is there.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    const State state = takeLockFile();
    if (state == State::HeldElsewhere)
        return state;
    // The working file may be another home's too, through a link: its own lock tells.
    switch (m_workingFileHold.take(m_workingFile)) {
    case Kestrune::Common::FileHold::Outcome::HeldElsewhere:
        releaseLockFile();
        m_throughAnotherPath = true;
        describeHolder(m_workingFile, 0);
        return State::HeldElsewhere;
    case Kestrune::Common::FileHold::Outcome::Failed:
        // The session storage cannot open it either, and says so.
        qWarning().noquote() << QStringLiteral("The working file %1 cannot be locked against a second start: %2")
                                    .arg(m_workingFile, m_workingFileHold.failure());
        break;
    case Kestrune::Common::FileHold::Outcome::Held:
    case Kestrune::Common::FileHold::Outcome::Missing:
        break;
    }
    if (!m_follow) {
        m_follow = new QTimer(this);
        m_follow->setInterval(kFollowIntervalMs);
        connect(m_follow, &QTimer::timeout, this, &WorkingFileLock::followWorkingFile);
        m_follow->start();
    }
    return state;
}

void WorkingFileLock::describeHolder(const QString& lockedFile, qint64 named)
{
    m_lockedFile = lockedFile;
    // The lock tells the process that holds it, whatever the lock file says.
    qint64 pid = lockedFile == m_path ? flockHolderOf(lockedFile) : Kestrune::Common::FileHold::holderOf(lockedFile);
    if (pid <= 0)
        pid = named > 0 && (::kill(pid_t(named), 0) == 0 || errno == EPERM) ? named : 0;
    m_holder = pid;
    m_holderName = processName(pid);
    const qint64 own = QCoreApplication::applicationPid();
    m_heldByThisProgram = pid > 0 && (pid == own || (!m_holderName.isEmpty() && m_holderName == processName(own)));
    m_holderStopped = processStopped(pid);
}

QString WorkingFileLock::holderDescription() const
{
    if (m_holder <= 0)
        return QStringLiteral("its process cannot be told");
    if (m_holderName.isEmpty())
        return QStringLiteral("process %1").arg(m_holder);
    return QStringLiteral("%1, process %2").arg(m_holderName).arg(m_holder);
}

void WorkingFileLock::followWorkingFile()
{
    if (m_workingFileHold.holdsFileAt(m_workingFile))
        return;
    // No file there (moved away under the program) leaves the file the program has open held.
    const auto outcome = m_workingFileHold.take(m_workingFile);
    const bool refused = outcome == Kestrune::Common::FileHold::Outcome::HeldElsewhere;
    if (refused && !m_followRefused)
        qWarning().noquote() << QStringLiteral("The working file %1 is now another running program's working file")
                                    .arg(m_workingFile);
    m_followRefused = refused;
}

WorkingFileLock::State WorkingFileLock::takeLockFile()
{
    const QByteArray path = QFile::encodeName(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    Descriptor folderLock;
    folderLock.value = lockFolder(folder);
    for (int attempt = 0; attempt < kLockFileAttempts; ++attempt) {
        Descriptor lock;
        bool writable = true;
        struct stat before;
        const bool existed = ::lstat(path.constData(), &before) == 0 && S_ISREG(before.st_mode);
        lock.value = openEntry(path, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (lock.value < 0 && (errno == EACCES || errno == EROFS)) {
            // A lock file the user may not change still takes the lock.
            writable = false;
            lock.value = openEntry(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
        }
        struct stat opened;
        if (lock.value < 0 || ::fstat(lock.value, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            struct stat entry;
            if (::lstat(path.constData(), &entry) != 0) {
                m_failure = folderFailure(folder);
                return State::Unavailable;
            }
            if (!clearEntry())
                return State::Unavailable;
            continue;
        }
        if (lockFile(lock.value, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK) {
                m_failure = QStringLiteral("the lock file cannot be locked: %1").arg(qt_error_string(errno));
                return State::Unavailable;
            }
            describeHolder(m_path, linesOf(lock.value).split('\n').value(0).trimmed().toLongLong());
            return State::HeldElsewhere;
        }
        // Removed or replaced by its holder as it ended, between the open and the lock: the
        // lock taken is on a file nobody else finds.
        struct stat entry;
        if (::lstat(path.constData(), &entry) != 0 || !sameEntry(entry, opened))
            continue;
        const QByteArray left = linesOf(lock.value);
        m_lastRunLeftItsLock = !left.trimmed().isEmpty() && left != ownLines();
        // An empty lock file is left by a program cut off between its making and its lines,
        // or made by hand; it is taken over as any other.
        if (existed && left.trimmed().isEmpty())
            qInfo().noquote() << QStringLiteral("The lock file %1, which no running program holds, is taken over (it was "
                                                "empty)")
                                     .arg(m_path);
        if (m_lastRunLeftItsLock)
            qInfo().noquote() << QStringLiteral("The lock file %1, which no running program holds, is taken over "
                                                "(it was left by process %2 on %3)")
                                     .arg(m_path, QString::fromUtf8(left.split('\n').value(0).trimmed()),
                                          QString::fromUtf8(left.split('\n').value(2).trimmed()));
        if (writable) {
            const QByteArray lines = ownLines();
            if (::ftruncate(lock.value, 0) != 0 || ::pwrite(lock.value, lines.constData(), size_t(lines.size()), 0) != lines.size())
                qWarning().noquote() << "The lock file" << m_path << "cannot name this program:" << qt_error_string(errno);
        }
        m_lockDescriptor = std::exchange(lock.value, -1);
        return State::Held;
    }
    m_failure = QStringLiteral("the lock file is replaced again and again");
    return State::Unavailable;
}

bool WorkingFileLock::clearEntry()
{
    const QByteArray path = QFile::encodeName(m_path);
    struct stat entry;
    if (::lstat(path.constData(), &entry) != 0)
        return true;
    if (S_ISDIR(entry.st_mode)) {
        if (::rmdir(path.constData()) == 0) {
            qWarning().noquote() << QStringLiteral("The empty folder %1 in place of the lock file is removed").arg(m_path);
            return true;
        }
        // What the folder holds is kept.
        const QString kept = m_path + QStringLiteral("-left-")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz"));
        if (::rename(path.constData(), QFile::encodeName(kept).constData()) == 0) {
            qWarning().noquote() << QStringLiteral("The folder %1 in place of the lock file is kept as %2").arg(m_path, kept);
            return true;
        }
    } else {
        const QString what = S_ISLNK(entry.st_mode) ? QStringLiteral("a link")
                             : S_ISREG(entry.st_mode) ? QStringLiteral("a file this user may not read")
                                                      : QStringLiteral("no regular file");
        if (::unlink(path.constData()) == 0) {
            qWarning().noquote() << QStringLiteral("The entry %1 in place of the lock file (%2) is removed").arg(m_path, what);
            return true;
        }
    }
    m_failure = QStringLiteral("the entry in place of the lock file cannot be removed: %1").arg(qt_error_string(errno));
    return false;
}

void WorkingFileLock::releaseLockFile()
{
    if (m_lockDescriptor < 0)
        return;
    Descriptor lock{std::exchange(m_lockDescriptor, -1)};
    Descriptor folderLock;
    folderLock.value = lockFolder(QFileInfo(m_path).absolutePath());
    // Only the lock file this program holds goes; in a folder that keeps it, the next start
    // takes it over.
    struct stat held;
    struct stat entry;
    const QByteArray path = QFile::encodeName(m_path);
    if (::fstat(lock.value, &held) == 0 && ::lstat(path.constData(), &entry) == 0 && sameEntry(held, entry))
        ::unlink(path.constData());
}

QString WorkingFileLock::serverName() const
{
    // Keyed on the lock file and the user: another home, or another user, has its own.
    const QByteArray key = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    return QStringLiteral("mixdesk-%1-%2")
        .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)))
        .arg(::getuid());
}

QString WorkingFileLock::processServerName(qint64 pid)
{
    return QStringLiteral("mixdesk-process-%1-%2").arg(pid).arg(::getuid());
}

namespace {
// The lock that answers on the process's own name: one per process.
const WorkingFileLock* g_processServerOwner = nullptr;
} // namespace

QLocalServer* WorkingFileLock::listen(const QString& name)
{
    auto* server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket that a killed holder left answers nobody; the lock's holder may take its name.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        qWarning().noquote() << "A second start cannot ask this program to show its window:" << server->errorString();
        delete server;
        return nullptr;
    }
    connect(server, &QLocalServer::newConnection, this, [this, server] { answer(server); });
    return server;
}

bool WorkingFileLock::serveRaiseRequests()
{
    if (m_server || m_processServer)
        return true;
    if (m_lockDescriptor < 0 && !m_workingFileHold.holds())
        return false;
    if (m_lockDescriptor >= 0)
        m_server = listen(serverName());
    // A start through another path to the working file knows this process only.
    if (!g_processServerOwner) {
        m_processServer = listen(processServerName(QCoreApplication::applicationPid()));
        if (m_processServer) {
            g_processServerOwner = this;
            connect(m_processServer, &QObject::destroyed, [] { g_processServerOwner = nullptr; });
        }
    }
    return m_server || m_processServer;
}

void WorkingFileLock::answer(QLocalServer* server)
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kRequestTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kLongestRequest)
                    socket->abort();
                return;
            }
            if (socket->readLine(kLongestRequest).trimmed() == kRaiseRequest) {
                emit raiseRequested();
                socket->write(kShownAnswer + '\n');
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}

bool WorkingFileLock::askToRaise(int timeoutMs) const
{
    QDeadlineTimer deadline(timeoutMs);
    // The holder is found through the lock it holds, whichever path led here (a link from
    // another home, a home reached through a symbolic link or a bind mount): it answers on its
    // process's name too. The lock file's own name serves when the holder cannot be told.
    QString name = serverName();
    if (m_holder > 0)
        name = processServerName(m_holder);
    else if (m_throughAnotherPath)
        return false;
    QLocalSocket socket;
    socket.connectToServer(name);
    const auto remaining = [&deadline] { return int(qMax<qint64>(0, deadline.remainingTime())); };
    if (!socket.waitForConnected(remaining()))
        return false;
    socket.write(kRaiseRequest + '\n');
    if (!socket.waitForBytesWritten(remaining()))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(remaining()))
            return false;
    }
    return socket.readLine(kLongestRequest).trimmed() == kShownAnswer;
}
