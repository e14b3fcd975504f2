#include "ui/session/SessionManager.h"

#include "common/FileHold.h"
#include "common/StopRequest.h"
#include "core/console/IConsole.h"
#include "core/console/IConsoleState.h"
#include "core/session/IConsoleDataLoader.h"
#include "core/session/ISession.h"
#include "core/session/ISnapshotDataList.h"
#include "core/session/SessionLoadContext.h"
#include "database/sqlite/ISessionFileManager.h"
#include "database/sqlite/SessionFileAside.h"
#include "database/sqlite/SqlWorker.h"
#include "database/sqlite/TemporarySessionFile.h"
#include "database/sqlite/UnwritableSessionFileException.h"
#include "engine/manager/IEngine.h"
#include "ui/layout/IChannelAssigner.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <sys/stat.h>

#include <chrono>
#include <exception>
#include <future>
#include <system_error>
#include <utility>

namespace UserInterface {

const char* const SessionManager::UnreadableName = "autosave.unreadable-";

namespace {

// Pause between two looks at a running job or recall, so the wait does not spin.
constexpr unsigned long kPollPauseMs = 1;
constexpr qint64 kCopyChunkBytes = 1 << 16;
// How often a quit that waits for the kept changes looks whether they are stored.
constexpr int kStoredCheckMs = 100;

const char* const kLoadSessionFromSignature = "void UserInterface::SessionManager::loadSessionFrom(const QUrl &)";
const char* const kLoadCleanSessionSignature = "void UserInterface::SessionManager::loadCleanSession()";
const char* const kLoadAutosaveSessionSignature = "void UserInterface::SessionManager::loadAutosaveSession()";
const char* const kSaveSessionSignature = "void UserInterface::SessionManager::saveSession()";
const char* const kSaveSessionAsSignature = "void UserInterface::SessionManager::saveSessionAs(const QUrl &)";
const char* const kMoveSessionFileSignature =
    "void UserInterface::SessionManager::moveSessionFile(const QUrl &, const QUrl &)";

const char* const kRecallRunning = "Can't load a new session while snapshot is loaded";
const char* const kLoadRunning = "Can't do this while a session is being loaded";
const char* const kSaveRunning = "Can't do this while the session is being saved";

// Thrown at a safe point of a load once the program is shutting down; not a failure, so
// not a std::exception.
struct LoadStopped
{
};

// The URL as the log shows it: a local file as its path.
QString withoutScheme(const QString& url)
{
    return QString(url).remove(QStringLiteral("file://"));
}

// Streams source into target, which exists and is overwritten. False on any read or write
// failure.
bool copyContent(const QString& source, const QString& target)
{
    QFile from(source);
    QFile to(target);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(kCopyChunkBytes);
        if (chunk.isEmpty() && from.error() != QFileDevice::NoError)
            return false;
        if (to.write(chunk) != chunk.size())
            return false;
    }
    return from.error() == QFileDevice::NoError && to.flush();
}

// A reason of at most maxLength characters. A long list (what follows the first ": ", its
// items apart by "; " or ", ") keeps as many whole items as fit and ends with the count of
// the others; any other text is cut short.
QString shortened(const QString& reason, int maxLength)
{
    if (reason.size() <= maxLength)
        return reason;
    const QString head = QStringLiteral(": ");
    const int listStart = reason.indexOf(head);
    if (listStart > 0) {
        QString list = reason.mid(listStart + head.size());
        if (list.endsWith(QLatin1Char('.')))
            list.chop(1);
        const QString separator = list.contains(QLatin1String("; ")) ? QStringLiteral("; ") : QStringLiteral(", ");
        const QStringList items = list.split(separator);
        const auto more = [&items](int shown) {
            return QStringLiteral(" %1 and %2 more.").arg(QChar(0x2026)).arg(items.size() - shown);
        };
        QString text = reason.left(listStart + head.size());
        int shown = 0;
        for (; shown < items.size(); ++shown) {
            const QString longer = text + (shown > 0 ? separator : QString()) + items[shown];
            if (longer.size() + more(shown + 1).size() > maxLength)
                break;
            text = longer;
        }
        if (shown > 0)
            return text + more(shown);
    }
    return reason.left(maxLength - 1).trimmed() + QChar(0x2026);
}

// Whether anything is at the path, without following a link: a link that leads nowhere, or
// round in a loop, is there too, though QFile::exists says no.
bool entryExists(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

SessionManager::SessionManager(KestruneCore::IConsole* console,
                               Kestrune::Database::ISessionFileManager* sessionFileManager,
                               std::shared_ptr<Kestrune::Core::IConsoleDataLoader> consoleDataLoader,
                               IChannelAssigner* channelAssigner,
                               const std::shared_ptr<Kestrune::Core::IEngine>& engine, QObject* parent)
    : QObject(parent)
    , m_console(console)
    , m_sessionFileManager(sessionFileManager)
    , m_consoleDataLoader(std::move(consoleDataLoader))
    , m_channelAssigner(channelAssigner)
    , m_engine(engine)
    , m_startTimer(new QTimer(this))
{
    m_storedCheck = new QTimer(this);
    m_storedCheck->setInterval(kStoredCheckMs);
    connect(m_storedCheck, &QTimer::timeout, this, [this] {
        if (keptChangeCount() > 0)
            return;
        m_storedCheck->stop();
        qInfo("The kept changes are stored; the program quits as the user asked");
        emit quitRequested();
    });
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(LoadStartDelayMs);
    connect(m_startTimer, &QTimer::timeout, this, &SessionManager::startSessionLoading);

    if (m_channelAssigner)
        connect(m_channelAssigner, &IChannelAssigner::channelLoadingFinished, this,
                &SessionManager::channelLoadingFinished);
    // The core session is one object for the whole run; loads refill it.
    KestruneCore::ISession* coreSession = session();
    connect(coreSession, &KestruneCore::ISession::fileUrlChanged, this, &SessionManager::sessionFileUrlChanged);
    connect(coreSession, &KestruneCore::ISession::fileUrlChanged, this, &SessionManager::sessionFolderChanged);
}

QUrl SessionManager::sessionFileUrl() const
{
    return QUrl(session()->fileUrl(), QUrl::TolerantMode);
}

QUrl SessionManager::sessionFolder() const
{
    return sessionFileUrl().adjusted(QUrl::RemoveFilename);
}

QString SessionManager::sessionFileName() const
{
    return sessionFileUrl().fileName(QUrl::FullyDecoded);
}

QString SessionManager::loadingSessionFilename() const
{
    return m_loadingUrl.fileName(QUrl::FullyDecoded);
}

bool SessionManager::untitledSession() const
{
    return sessionFileUrl().isEmpty();
}

bool SessionManager::firstSession() const
{
    return m_firstSession;
}

KestruneCore::ISession* SessionManager::session() const
{
    return m_console->session();
}

bool SessionManager::loadUnderWay() const
{
    return m_phase == Phase::Requested || m_phase == Phase::Loading;
}

bool SessionManager::refuseWhileLoading(const char* signature) const
{
    if (m_phase == Phase::Idle && !m_saving)
        return false;
    qWarning().noquote() << signature << (m_saving ? kSaveRunning : kLoadRunning);
    return true;
}

QString SessionManager::heldSessionFile() const
{
    return m_heldSessionFile;
}

void SessionManager::setHeldSessionFile(const QString& file)
{
    if (file == m_heldSessionFile)
        return;
    m_heldSessionFile = file;
    emit heldSessionFileChanged();
}

void SessionManager::loadSessionFrom(const QUrl& sessionFile)
{
    if (refuseWhileLoading(kLoadSessionFromSignature))
        return;
    if (session()->consoleState()->snapshotLoading()) {
        qWarning().noquote() << kLoadSessionFromSignature << kRecallRunning;
        return;
    }
    if (!sessionFile.isValid())
        return;
    load(sessionFile, File);
}

void SessionManager::loadCleanSession()
{
    if (refuseWhileLoading(kLoadCleanSessionSignature))
        return;
    if (session()->consoleState()->snapshotLoading()) {
        qWarning().noquote() << kLoadCleanSessionSignature << kRecallRunning;
        return;
    }
    load(QUrl(), Clean);
}

void SessionManager::loadAutosaveSession()
{
    if (refuseWhileLoading(kLoadAutosaveSessionSignature))
        return;
    load(QUrl(), Autosave);
}

void SessionManager::stopLoading()
{
    if (m_stopping)
        return;
    m_stopping = true;
    if (const std::shared_ptr<Kestrune::Core::SessionLoadContext> context = m_loadContext.lock())
        context->stop();
    if (m_channelAssigner)
        m_channelAssigner->stopAssigning();
    if (m_phase != Phase::Requested)
        return;
    // Requested but not started: the file has not been touched.
    m_startTimer->stop();
    m_phase = Phase::Idle;
    endStoppedLoad(true);
}

void SessionManager::stopPoint() const
{
    if (m_stopping)
        throw LoadStopped{};
}

bool SessionManager::endedByStopRequest()
{
    // The signal handler raises the request before the event loop hears of the signal.
    if (!m_stopping && !Kestrune::Common::StopRequest::isRaised())
        return false;
    endStoppedLoad(false);
    return true;
}

void SessionManager::load(const QUrl& url, SessionLoadType type)
{
    if (m_stopping)
        return;
    m_requestTimer.start();
    if (type == File && !chosenFileReadable(url))
        return;

    // From here every further request is refused until the sequence has ended.
    m_phase = Phase::Requested;
    // A chosen file is named from its check on.
    const bool renamed = m_loadingUrl != url || type != File;
    m_loadingUrl = url;
    m_loadType = type;
    m_fellBack = false;
    m_keptCurrent = false;
    m_keptUnreadableFile.clear();
    m_unreadableReason.clear();
    m_unwritableWorkingFile.clear();
    m_workingFileWriteFailure.clear();
    if (renamed)
        emit loadingSessionFilenameChanged();
    // The scene shows the load from here on; it showed the check until now.
    endFileCheck();
    KestruneCore::ISession* coreSession = session();
    coreSession->startSessionLoad();

    if (m_firstSession) {
        // The scene starts with a loaded console.
        coreSession->setSessionToDefaults();
        startSessionLoading();
    } else {
        m_startTimer->start();
    }
}

bool SessionManager::chosenFileReadable(const QUrl& url)
{
    // The check reads the whole file, seconds for a show of hundreds of snapshots: it runs on
    // a thread of its own while the window goes on, the current session as it was, and every
    // other load or save is refused meanwhile.
    // The scene shows at once that the load has begun, with the check's progress.
    m_phase = Phase::Checking;
    m_loadingUrl = url;
    m_checkingFile = true;
    emit loadingSessionFilenameChanged();
    emit checkingSessionFileChanged();
    emit sessionFileCheckProgress(0, 0);
    QPointer<SessionManager> self(this);
    const Kestrune::Database::CheckProgress progress = [self](int done, int total) {
        // On the check's threads: the scene hears of it on the window's thread.
        QMetaObject::invokeMethod(
            self.data(),
            [self, done, total] {
                if (self && self->checkingSessionFile())
                    emit self->sessionFileCheckProgress(done, total);
            },
            Qt::QueuedConnection);
    };
    std::future<int> check;
    try {
        Kestrune::Database::ISessionFileManager* files = m_sessionFileManager;
        check = std::async(std::launch::async, [files, url, progress] { return files->checkSessionSchema(url, progress); });
    } catch (const std::system_error& error) {
        qWarning().noquote() << "The check of" << url.toLocalFile() << "runs on the window's thread:" << error.what();
    }
    const int answer =
        check.valid() ? waitProcessingEvents(std::move(check)) : m_sessionFileManager->checkSessionSchema(url, progress);
    m_phase = Phase::Idle;
    // A stop ends the check early, and the load is given up with nothing touched.
    if (m_stopping || Kestrune::Common::StopRequest::isRaised()) {
        qInfo().noquote() << "Session load stopped before it began: the program is shutting down";
        clearLoadingUrl();
        endFileCheck();
        return false;
    }
    if (answer == 0)
        return true;
    clearLoadingUrl();
    endFileCheck();
    noteRefusal();
    emit unableLoadInvalidSessionFile(false, url.fileName(QUrl::FullyDecoded));
    return false;
}

bool SessionManager::checkingSessionFile() const
{
    return m_checkingFile;
}

void SessionManager::endFileCheck()
{
    if (!m_checkingFile)
        return;
    m_checkingFile = false;
    emit checkingSessionFileChanged();
}

void SessionManager::startSessionLoading()
{
    // Reached through the timer or directly; a sequence runs once per request.
    m_startTimer->stop();
    if (m_phase != Phase::Requested)
        return;
    m_phase = Phase::Loading;
    struct BackToIdle
    {
        Phase& phase;
        ~BackToIdle() { phase = Phase::Idle; }
    } backToIdle{m_phase};

    if (m_loadingUrl.isEmpty())
        qDebug().noquote() << "Starting loading of new/unsaved session";
    else
        qDebug().noquote() << "Starting load of session from" << withoutScheme(m_loadingUrl.toString());
    bool setUrlAfterwards = !m_firstSession;
    processPendingEvents();
    // Nothing has been touched yet.
    if (m_stopping) {
        endStoppedLoad(true);
        return;
    }
    m_consoleDataLoader->unloadSessionFrom(m_console);

    QElapsedTimer loadTimer;
    loadTimer.start();
    if (m_engine)
        m_engine->informSessionDataLoadStart(m_firstSession);

    if (!openSessionDatabase(setUrlAfterwards))
        return;
    // What the open told this thread (changes a previous stop kept and could not store among
    // them) is heard before the load ends.
    processPendingEvents();

    // A failure past the open would otherwise leave the console loading for good, or end the
    // program from the timer's slot.
    bool engineLoadEnded = false;
    try {
        stopPoint();
        loadConsoleData(loadTimer, setUrlAfterwards, engineLoadEnded);
    } catch (const LoadStopped&) {
        endStoppedLoad(engineLoadEnded);
        return;
    } catch (const std::exception& error) {
        abandonLoad(QString::fromLocal8Bit(error.what()), engineLoadEnded);
        return;
    } catch (...) {
        abandonLoad(QStringLiteral("unknown exception"), engineLoadEnded);
        return;
    }
    finishLoad();
}

bool SessionManager::openSessionDatabase(bool& setUrlAfterwards)
{
    if (m_loadType == Autosave) {
        try {
            waitProcessingEvents(m_sessionFileManager->open(false));
            setUrlAfterwards = false;
            return true;
        } catch (const Kestrune::Database::UnwritableSessionFileException& error) {
            // Opened, it would take every change and drop each one; a clean session cannot
            // take its place, and the file is left as it is.
            qWarning().noquote() << "Unable to open autosave session. The exception was:" << error.what();
            m_unwritableWorkingFile = error.path();
            m_workingFileWriteFailure = error.reason();
            emit unrecoverableLoadFailure();
            session()->endSessionLoad();
            return false;
        } catch (const std::exception& error) {
            if (endedByStopRequest())
                return false;
            qWarning().noquote() << "Unable to open autosave session. The exception was:" << error.what();
            m_loadType = Clean;
            m_fellBack = true;
            if (!keepUnreadableWorkingFile())
                return false;
        }
    } else if (m_loadType == File) {
        const QString path = m_loadingUrl.toLocalFile();
        try {
            waitProcessingEvents(m_sessionFileManager->open(path.toUtf8().toStdString()));
            return true;
        } catch (const std::exception& error) {
            if (endedByStopRequest())
                return false;
            qWarning().noquote() << "Unable to open session" << path << "The exception was:" << error.what();
            noteRefusal();
        }
        // The worker has put the working file back as it was: the session the user had is
        // opened from it again, under its own file name, and the user is offered a new one.
        try {
            waitProcessingEvents(m_sessionFileManager->open(false));
            setUrlAfterwards = false;
            m_keptCurrent = true;
            return true;
        } catch (const std::exception& error) {
            if (endedByStopRequest())
                return false;
            qWarning().noquote() << "Unable to open autosave session. The exception was:" << error.what();
            m_loadType = Clean;
            m_fellBack = true;
            if (!keepUnreadableWorkingFile())
                return false;
        }
    }

    try {
        waitProcessingEvents(m_sessionFileManager->open(true));
    } catch (const std::exception& error) {
        failCleanOpen(QString::fromLocal8Bit(error.what()));
        return false;
    }
    KestruneCore::ISession* coreSession = session();
    coreSession->setFileUrl(QString());
    coreSession->setSessionToDefaults();
    setUrlAfterwards = false;
    return true;
}

bool SessionManager::keepUnreadableWorkingFile()
{
    const QString workingFile = Kestrune::Database::SqlWorker::workingFilePath();
    // The failed open of the working file left its reason.
    m_unreadableReason = refusalSentence();
    m_keptUnreadableFile = moveUnreadableWorkingFileAside(workingFile);
    if (!m_keptUnreadableFile.isEmpty() || !entryExists(workingFile))
        return true;
    failCleanOpen(QStringLiteral("the unreadable session file could not be kept"));
    return false;
}

void SessionManager::failCleanOpen(const QString& reason)
{
    emit unrecoverableLoadFailure();
    session()->endSessionLoad();
    qWarning().noquote() << "Unable to load clean session. The exception was:" << reason;
}

QString SessionManager::keptUnreadableFile() const
{
    return m_keptUnreadableFile;
}

QString SessionManager::refusalReason() const
{
    return m_refusal;
}

QString SessionManager::unreadableReason() const
{
    return m_keptUnreadableFile.isEmpty() ? QString() : m_unreadableReason;
}

void SessionManager::noteRefusal()
{
    m_refusal = refusalSentence();
}

QString SessionManager::refusalSentence() const
{
    // A sentence of its own, and no page of text: the log keeps the whole reason.
    QString reason = shortened(m_sessionFileManager->refusal().simplified(), MaxRefusalLength);
    if (!reason.isEmpty()) {
        reason[0] = reason[0].toUpper();
        if (!reason.endsWith(QLatin1Char('.')) && !reason.endsWith(QChar(0x2026)))
            reason += QLatin1Char('.');
    }
    return reason;
}

QString SessionManager::unwritableWorkingFile() const
{
    return m_unwritableWorkingFile;
}

QString SessionManager::workingFileWriteFailure() const
{
    return m_workingFileWriteFailure;
}

void SessionManager::setCleanStartKeptFile(const QString& keptFile)
{
    m_cleanStartKeptFile = keptFile;
}

void SessionManager::setStoppedLoadKeptFiles(const QStringList& keptFiles)
{
    m_stoppedLoadKeptFiles = keptFiles;
}

void SessionManager::setLostChanges(int count, const QDateTime& time, const QString& reason)
{
    m_lostCount = count;
    m_lostTime = time;
    m_lostReason = reason;
}

bool SessionManager::askBeforeQuit()
{
    if (m_stopping)
        return false;
    const Kestrune::Database::ISessionFileManager::KeptChanges kept = m_sessionFileManager->keptChanges();
    if (kept.count == 0)
        return false;
    qWarning().noquote() << QStringLiteral("The window was asked to close while %1 statements could not be stored in "
                                           "%2: %3; the user is asked what to do")
                                .arg(kept.count)
                                .arg(kept.file, kept.reason);
    emit quitWouldLoseChanges(kept.count, kept.file, kept.reason, kept.canWait);
    return true;
}

int SessionManager::keptChangeCount() const
{
    return m_sessionFileManager->keptChanges().count;
}

void SessionManager::quitOnceStored()
{
    qInfo("The program quits once the kept changes are stored, as the user chose");
    m_storedCheck->start();
}

void SessionManager::quitLosingKeptChanges()
{
    m_storedCheck->stop();
    qWarning().noquote() << QStringLiteral("The program quits without the %1 statements that could not be stored, as "
                                           "the user chose")
                                .arg(keptChangeCount());
    m_sessionFileManager->letKeptChangesGo();
    emit quitRequested();
}

void SessionManager::saveAsAndQuit(const QUrl& sessionFile)
{
    if (refuseWhileLoading(kSaveSessionAsSignature) || !saveUnderName(sessionFile))
        return;
    // The saved file holds the changes the working file could not take.
    m_storedCheck->stop();
    qInfo("The session was saved with its kept changes; the program quits as the user chose");
    m_sessionFileManager->letKeptChangesGo();
    emit quitRequested();
}

QString SessionManager::moveUnreadableWorkingFileAside(const QString& workingFile)
{
    if (!entryExists(workingFile))
        return {};
    const QString kept =
        Kestrune::Database::SessionFileAside::move(workingFile, QString::fromLatin1(UnreadableName));
    if (kept.isEmpty()) {
        qCritical().noquote() << "Unable to move the unreadable session file" << workingFile
                              << "aside; a clean session is not started over it";
        return {};
    }
    qWarning().noquote() << "The unreadable session file was moved to" << kept;
    return kept;
}

void SessionManager::loadConsoleData(const QElapsedTimer& loadTimer, bool setUrlAfterwards, bool& engineLoadEnded)
{
    KestruneCore::ISession* coreSession = session();
    {
        // Deleted in this thread once the last loader lets go of it.
        std::shared_ptr<Kestrune::Core::SessionLoadContext> context(
            new Kestrune::Core::SessionLoadContext, [](Kestrune::Core::SessionLoadContext* c) { c->deleteLater(); });
        connect(context.get(), &Kestrune::Core::SessionLoadContext::snapshotPreLoadingProgress, this,
                &SessionManager::snapshotPreLoadingProgress);
        connect(context.get(), &Kestrune::Core::SessionLoadContext::snapshotPreLoadingFinished, this,
                &SessionManager::snapshotPreLoadingFinished);
        m_loadContext = context;
        m_consoleDataLoader->loadSessionTo(m_console, context);
        m_loadContext.reset();
    }
    qDebug().noquote() << "Loading console data took" << loadTimer.elapsed() << "milliseconds";

    if (setUrlAfterwards)
        coreSession->setFileUrl(m_loadingUrl.toString());
    processPendingEvents();
    if (m_engine)
        m_engine->informSessionDataLoadEnd();
    engineLoadEnded = true;
    // The session's own data is stored; the layout records are made next.
    stopPoint();

    if (m_channelAssigner) {
        QElapsedTimer assignmentTimer;
        assignmentTimer.start();
        m_channelAssigner->assignChannels();
        qDebug().noquote() << "Channel assignment took" << assignmentTimer.elapsed() << "milliseconds";
    }
    stopPoint();

    if (m_firstSession) {
        m_firstSession = false;
        emit firstSessionChanged();
    }

    // The time the user waited: since the request, the check of a chosen file included.
    const qint64 waited = m_requestTimer.isValid() ? m_requestTimer.elapsed() : loadTimer.elapsed();
    const QString fileUrl = coreSession->fileUrl();
    if (fileUrl.isEmpty())
        qDebug().noquote() << "Loaded new/unsaved session in" << waited << "milliseconds";
    else
        qDebug().noquote() << "Loaded session from" << withoutScheme(fileUrl) << "in" << waited << "milliseconds";

    // The default snapshot's recall, started by the data load, runs on.
    KestruneCore::IConsoleState* state = coreSession->consoleState();
    while (state && state->snapshotLoading()) {
        processPendingEvents();
        // The shut-down cancels the recall.
        stopPoint();
        QThread::msleep(kPollPauseMs);
    }
}

void SessionManager::endStoppedLoad(bool engineLoadEnded)
{
    qInfo("Session load stopped: the program is shutting down");
    if (!engineLoadEnded && m_engine)
        m_engine->informSessionDataLoadEnd();
    session()->endSessionLoad();
    clearLoadingUrl();
}

void SessionManager::abandonLoad(const QString& reason, bool engineLoadEnded)
{
    qCritical().noquote() << "Unable to load session. The exception was:" << reason;
    if (!engineLoadEnded && m_engine)
        m_engine->informSessionDataLoadEnd();
    session()->endSessionLoad();
    emit unrecoverableLoadFailure();
    clearLoadingUrl();
}

void SessionManager::finishLoad()
{
    KestruneCore::ISession* coreSession = session();
    coreSession->endSessionLoad();
    if (m_fellBack)
        emit unableLoadInvalidSessionFile(true, m_loadingUrl.fileName(QUrl::FullyDecoded));
    else if (m_keptCurrent)
        emit unableLoadInvalidSessionFile(false, m_loadingUrl.fileName(QUrl::FullyDecoded));
    if (!m_cleanStartKeptFile.isEmpty())
        emit cleanStartKept(std::exchange(m_cleanStartKeptFile, QString()));
    if (!m_stoppedLoadKeptFiles.isEmpty())
        emit stoppedLoadKept(std::exchange(m_stoppedLoadKeptFiles, QStringList()));
    if (m_lostCount != 0) {
        emit changesLost(std::exchange(m_lostCount, 0), QLocale().toString(m_lostTime.toLocalTime(), QLocale::LongFormat),
                         std::exchange(m_lostReason, QString()));
    } else if (m_loadType == Autosave && coreSession->loadedWithCrashMark()) {
        // A stop that gave changes up and could note them says more above. A kill or a power
        // cut leaves only this to tell: every action in the file is whole, and only what was
        // not yet stored is gone. A run that released its lock but not the mark ended with
        // changes it could not store, and could not even note them (a full disk).
        if (m_lastRunLeftItsLock)
            qWarning().noquote() << "The last run did not end normally: changes it had not yet stored in the session "
                                    "file were lost; the session is as the file holds it.";
        else
            qWarning().noquote() << "The last run did not end normally: it ended with changes it could not store in "
                                    "the session file, which were lost; the session is as the file holds it.";
        emit lastRunEndedUnexpectedly(m_lastRunLeftItsLock);
    }
    KestruneCore::ISnapshotDataList* snapshots = coreSession->snapshots();
    qDebug().noquote() << "Session has number of snapshots:" << (snapshots ? snapshots->count() : 0);
    clearLoadingUrl();
}

void SessionManager::clearLoadingUrl()
{
    m_loadingUrl.clear();
    emit loadingSessionFilenameChanged();
}

template <typename Result>
Result SessionManager::waitProcessingEvents(std::future<Result> job)
{
    while (job.wait_until(std::chrono::steady_clock::now()) != std::future_status::ready) {
        processPendingEvents();
        QThread::msleep(kPollPauseMs);
    }
    return job.get();
}

void SessionManager::processPendingEvents()
{
    QCoreApplication::processEvents();
}

void SessionManager::saveSession()
{
    if (refuseWhileLoading(kSaveSessionSignature))
        return;
    saveToFileUrl(sessionFileUrl());
}

bool SessionManager::saveToFileUrl(const QUrl& target)
{
    // The copy is a job of the database thread, which writes what is changed meanwhile only
    // after it; the window is served while it runs (another program's lock on the working
    // file may hold it up for long).
    m_saving = true;
    try {
        waitProcessingEvents(m_sessionFileManager->saveAs(target));
        m_saving = false;
    } catch (const std::exception& error) {
        m_saving = false;
        const QString reason = QString::fromLocal8Bit(error.what());
        qCritical().noquote() << "Unable to save session. The exception was:" << reason;
        emit sessionSaveFailed(reason, target.fileName(QUrl::FullyDecoded));
        return false;
    }
    // The saved file carries its own name; the session takes it now that the file is in its
    // place, so a save that did not write it, or a stop during it, leaves the name as it was,
    // in the working file and at the next start.
    if (target.toString() != session()->fileUrl()) {
        const quint64 handedIn = m_sessionFileManager->handedIn();
        updateSessionFileUrl(target);
        // The saved file carries that name already.
        m_sessionFileManager->inSavedFile(handedIn);
    }
    qInfo().noquote() << "Saved session to" << (target.isLocalFile() ? target.toLocalFile() : target.toString());
    emit sessionSaved();
    return true;
}

void SessionManager::saveCurrentSession()
{
    saveSession();
}

bool SessionManager::updateSessionFileUrl(const QUrl& sessionFile)
{
    if (!sessionFile.isValid() && !sessionFile.isEmpty())
        return false;
    session()->setFileUrl(sessionFile.toString());
    return true;
}

void SessionManager::saveSessionAs(const QUrl& sessionFile)
{
    // The name would be lost to the load's own, and the save refused anyway.
    if (refuseWhileLoading(kSaveSessionAsSignature))
        return;
    saveUnderName(sessionFile);
}

bool SessionManager::saveUnderName(const QUrl& sessionFile)
{
    if (!sessionFile.isValid() && !sessionFile.isEmpty())
        return false;
    const QString previous = session()->fileUrl();
    if (saveToFileUrl(sessionFile))
        return true;
    qInfo().noquote() << "The session keeps its name:"
                      << (previous.isEmpty() ? QStringLiteral("untitled") : withoutScheme(previous));
    return false;
}

bool SessionManager::isLocalFile(const QUrl& sessionFile) const
{
    if (!sessionFile.isValid())
        return true;
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString path = QDir::cleanPath(sessionFile.path());
    if (path == home)
        return true;
    // A folder whose name only begins like the home folder's is not in it.
    const QString prefix = home.endsWith(QLatin1Char('/')) ? home : home + QLatin1Char('/');
    return path.startsWith(prefix);
}

void SessionManager::moveSessionFile(const QUrl& fromSessionFile, const QUrl& toSessionFile)
{
    if (!fromSessionFile.isValid())
        return;
    const QString source = fromSessionFile.toLocalFile();
    const QString target = toSessionFile.toLocalFile();
    if (source.isEmpty() || !QFileInfo(source).isFile()) {
        qWarning().noquote() << kMoveSessionFileSignature << "No session file at" << fromSessionFile.toString();
        return;
    }
    if (target.isEmpty()) {
        qWarning().noquote() << kMoveSessionFileSignature << "Not a local file:" << toSessionFile.toString();
        return;
    }
    if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath()) {
        qWarning().noquote() << kMoveSessionFileSignature << "The session file is already at" << target;
        return;
    }
    // A running program's working file (this one's too) is written while it runs: a file put
    // in its place would leave that program's session in no file.
    if (Kestrune::Common::FileHold::heldElsewhere(target)) {
        qWarning().noquote() << kMoveSessionFileSignature
                             << "Not replaced: the file is the working session file of a program that is running:"
                             << target;
        return;
    }
    // Written completely beside the target before it takes the target's place, so a failed
    // copy leaves what was there.
    try {
        Kestrune::Database::TemporarySessionFile copy(QFileInfo(target).absolutePath());
        if (!copyContent(source, copy.path())) {
            qWarning().noquote() << kMoveSessionFileSignature << "Unable to copy" << source << "to" << target;
            return;
        }
        if (!copy.replace(target))
            qWarning().noquote() << kMoveSessionFileSignature << "Unable to replace" << target;
    } catch (const std::exception& error) {
        qWarning().noquote() << kMoveSessionFileSignature << "Unable to copy" << source << "to" << target << ":"
                             << error.what();
    }
}

} // namespace UserInterface
