#include "app/WorkingFileLock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cerrno>
#include <csignal>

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

bool processLives(qint64 pid)
{
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

WorkingFileLock::WorkingFileLock(const QString& workingFile, QObject* parent)
    : QObject(parent)
    , m_path(lockPathOf(workingFile))
    , m_lock(m_path)
{
    // Held for the life of the program, however long it runs: a lock goes stale only with its
    // process, never by its age.
    m_lock.setStaleLockTime(0);
}

WorkingFileLock::~WorkingFileLock()
{
    // The requests stop before the lock goes, so a start that finds no lock finds no server.
    delete m_server;
    m_server = nullptr;
}

WorkingFileLock::State WorkingFileLock::acquire()
{
    if (m_lock.isLocked())
        return State::Held;
    // A missing folder is made here as the session storage would make it: a lock can only be
    // taken in a folder that is there.
    const QString folder = QFileInfo(m_path).absolutePath();
    QDir().mkpath(folder);
    // A lock whose process has gone (a kill, a crash) is taken over here.
    if (m_lock.tryLock(0))
        return State::Held;
    if (m_lock.error() == QLockFile::LockFailedError) {
        qint64 pid = 0;
        QString host;
        QString application;
        // A lock only just made may hold no process yet: its holder is starting.
        if (!m_lock.getLockInfo(&pid, &host, &application) || processLives(pid)
            || (!host.isEmpty() && host != QSysInfo::machineHostName())) {
            m_holder = pid;
            return State::HeldElsewhere;
        }
        // Left by a program that has gone, in a folder that does not let it go.
        m_failure = QStringLiteral("the lock left by a stopped program cannot be removed: %1").arg(folderFailure(folder));
        return State::Unavailable;
    }
    m_failure = folderFailure(folder);
    return State::Unavailable;
}

QString WorkingFileLock::serverName() const
{
    // Keyed on the lock file and the user: another home, or another user, has its own.
    const QByteArray key = QFile::encodeName(QFileInfo(m_path).absoluteFilePath());
    return QStringLiteral("mixdesk-%1-%2")
        .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16)))
        .arg(::getuid());
}

bool WorkingFileLock::serveRaiseRequests()
{
    if (m_server)
        return true;
    if (!m_lock.isLocked())
        return false;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket that a killed holder left answers nobody; the lock's holder may take its name.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName())) {
        qWarning().noquote() << "A second start cannot ask this program to show its window:" << m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &WorkingFileLock::answer);
    return true;
}

void WorkingFileLock::answer()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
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
    QLocalSocket socket;
    socket.connectToServer(serverName());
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
