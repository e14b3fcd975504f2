#include "app/StartupSessionLoad.h"

#include "core/console/IConsole.h"
#include "core/console/IConsoleState.h"
#include "core/session/IConsoleDataLoader.h"
#include "core/session/ISession.h"
#include "core/session/ISnapshotDataList.h"
#include "core/session/SessionLoadContext.h"
#include "database/sqlite/ISessionFileManager.h"
#include "database/sqlite/SqlWorker.h"
#include "engine/manager/IEngine.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <chrono>
#include <exception>

const char* const StartupSessionLoad::UnreadableSuffix = ".unreadable-";
const char* const StartupSessionLoad::UnreadableTimeFormat = "yyyyMMdd-hhmmss";

namespace {

// Pause between two looks at a running job or recall, so the wait does not spin.
constexpr unsigned long kPollPauseMs = 1;

void processPendingEvents()
{
    QCoreApplication::processEvents();
}

} // namespace

StartupSessionLoad::StartupSessionLoad(KestruneCore::IConsole* console,
                                       Kestrune::Database::ISessionFileManager* fileManager,
                                       std::shared_ptr<Kestrune::Core::IConsoleDataLoader> consoleDataLoader,
                                       std::shared_ptr<Kestrune::Core::IEngine> engine)
    : m_console(console)
    , m_fileManager(fileManager)
    , m_consoleDataLoader(std::move(consoleDataLoader))
    , m_engine(std::move(engine))
{
}

void StartupSessionLoad::waitProcessingEvents(std::future<void> job)
{
    while (job.wait_until(std::chrono::steady_clock::now()) != std::future_status::ready) {
        processPendingEvents();
        QThread::msleep(kPollPauseMs);
    }
    job.get();
}

QString StartupSessionLoad::moveUnreadableWorkingFileAside(const QString& workingFile)
{
    if (!QFile::exists(workingFile))
        return {};
    const QString target = workingFile + QString::fromLatin1(UnreadableSuffix) +
                           QDateTime::currentDateTime().toString(QString::fromLatin1(UnreadableTimeFormat));
    // A second failure within the same second keeps both files.
    QString free = target;
    for (int n = 1; QFile::exists(free); ++n)
        free = target + QLatin1Char('-') + QString::number(n);
    if (!QFile::rename(workingFile, free)) {
        qCritical().noquote() << "Unable to move the unreadable session file" << workingFile
                              << "aside; a clean session is not started over it";
        return {};
    }
    qWarning().noquote() << "The unreadable session file was moved to" << free;
    return free;
}

bool StartupSessionLoad::openClean()
{
    KestruneCore::ISession* session = m_console->session();
    try {
        waitProcessingEvents(m_fileManager->open(true));
    } catch (const std::exception& error) {
        session->endSessionLoad();
        qWarning().noquote() << "Unable to load clean session. The exception was:" << error.what();
        return false;
    }
    session->setFileUrl(QString());
    session->setSessionToDefaults();
    return true;
}

bool StartupSessionLoad::run()
{
    KestruneCore::ISession* session = m_console->session();

    // The request: the session enters its loading state; the first load starts from the
    // defaults and runs at once.
    session->startSessionLoad();
    session->setSessionToDefaults();

    // The load itself. The working file is loaded under no file name, so nothing is set
    // afterwards.
    qDebug().noquote() << "Starting loading of new/unsaved session";
    processPendingEvents();
    m_consoleDataLoader->unloadSessionFrom(m_console);

    QElapsedTimer loadTimer;
    loadTimer.start();
    if (m_engine)
        m_engine->informSessionDataLoadStart(true);

    try {
        waitProcessingEvents(m_fileManager->open(false));
    } catch (const std::exception& error) {
        qWarning().noquote() << "Unable to open autosave session. The exception was:" << error.what();
        m_fellBack = true;
        // Whatever is in the working file is kept: the clean start would delete it.
        const QString workingFile = Kestrune::Database::SqlWorker::workingFilePath();
        m_movedAsidePath = moveUnreadableWorkingFileAside(workingFile);
        if (m_movedAsidePath.isEmpty() && QFile::exists(workingFile)) {
            session->endSessionLoad();
            qWarning().noquote() << "Unable to load clean session. The exception was:"
                                 << "the unreadable session file could not be kept";
            return false;
        }
        if (!openClean())
            return false;
    }

    // Progress of the snapshot preload reaches the scene through the interface's session
    // manager; here the context only has to outlive the recall it is handed to, and is
    // deleted in this thread.
    std::shared_ptr<Kestrune::Core::SessionLoadContext> context(new Kestrune::Core::SessionLoadContext,
                                                                [](QObject* object) { object->deleteLater(); });
    m_consoleDataLoader->loadSessionTo(m_console, context);
    context.reset();
    qDebug().noquote() << "Loading console data took" << loadTimer.elapsed() << "milliseconds";

    processPendingEvents();
    if (m_engine)
        m_engine->informSessionDataLoadEnd();

    if (session->fileUrl().isEmpty())
        qDebug().noquote() << "Loaded new/unsaved session in" << loadTimer.elapsed() << "milliseconds";
    else
        qDebug().noquote() << "Loaded session from" << session->fileUrl().remove(QStringLiteral("file://")) << "in"
                           << loadTimer.elapsed() << "milliseconds";

    KestruneCore::IConsoleState* state = session->consoleState();
    while (state && state->snapshotLoading()) {
        processPendingEvents();
        QThread::msleep(kPollPauseMs);
    }
    session->endSessionLoad();

    const int snapshots = session->snapshots() ? session->snapshots()->count() : 0;
    qDebug().noquote() << "Session has number of snapshots:" << snapshots;
    return true;
}
