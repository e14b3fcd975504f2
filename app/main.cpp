#include "app/ConsoleApplication.h"
#include "app/DependencyResolver.h"
#include "app/DisplayBrightness.h"
#include "app/DisplayLoss.h"
#include "app/MessagePattern.h"
#include "app/RootScene.h"
#include "app/StartupTrace.h"
#include "app/SystemInfo.h"
#include "app/TerminationSignals.h"
#include "app/WindowCloseRequests.h"
#include "app/WorkingFileLock.h"
#include "common/StopRequest.h"
#include "core/console/IConsole.h"
#include "core/session/ISession.h"
#include "core/session/SnapshotManager.h"
#include "database/sqlite/SqlWorker.h"
#include "plugins/IPluginManager.h"
#include "ui/FileUtil.h"
#include "ui/session/SessionManager.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QMessageBox>
#include <QPointer>
#include <QQuickWindow>
#include <QStyleHints>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

constexpr int kMousePressAndHoldIntervalMs = 250;
constexpr int kPluginStartDelayMs = 2000;
constexpr int kFailedStatus = 1;
// Another program runs on the working session; this start changed nothing.
constexpr int kAlreadyRunningStatus = 2;
// How long the running program has to answer, and how long the message stays when nobody
// closes it.
constexpr int kRaiseAnswerMs = 2000;
constexpr int kAlreadyRunningShownMs = 5000;
// How often a start held up by another program's lock tries again.
constexpr int kOtherProgramPollMs = 250;

// Platforms that show nothing to anybody: a message there would never be read.
bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The session storage cannot be brought up: which file or folder cannot be written, and why.
void logStorageFailure(const UserInterface::SessionManager& sessions)
{
    const QString file = sessions.unwritableWorkingFile();
    if (!file.isEmpty()) {
        qCritical("The session file %s cannot be written: %s", qPrintable(file),
                  qPrintable(sessions.workingFileWriteFailure()));
        return;
    }
    const FileUtil files;
    const QString folder = files.workingFolder();
    const QString reason = files.writeFailure(folder);
    if (reason.isEmpty())
        qCritical("The session storage in %s could not be brought up", qPrintable(folder));
    else
        qCritical("The session folder %s cannot be written: %s", qPrintable(folder), qPrintable(reason));
}

// A start-up that cannot go on: the threads are asked to stop as on a normal quit, and the
// resolver waits for them when main returns.
int failedStartUp(DependencyResolver& resolver)
{
    resolver.shutdown();
    return kFailedStatus;
}

// A second start asked for the console window: it comes to the front, and what is open over it
// (a file dialog, a message, which are windows of their own) comes in front of it, the one
// that takes the input last: left under the console window, it would hold the console up
// unseen.
void showInFront(QWindow* console)
{
    console->setWindowStates(console->windowStates() & ~Qt::WindowMinimized);
    console->show();
    console->raise();
    QWindow* active = QGuiApplication::modalWindow();
    if (active && !active->isVisible())
        active = nullptr;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window == console || window == active || !window->isVisible() || window->type() == Qt::ToolTip
            || window->type() == Qt::Popup)
            continue;
        window->raise();
        if (!active && window->type() == Qt::Dialog)
            active = window;
    }
    if (!active)
        active = console;
    active->raise();
    active->requestActivate();
}

// Said of a holder that is stopped: it keeps its lock, and answers nothing, until continued.
void tellIfStopped(const WorkingFileLock& lock)
{
    if (lock.holderStopped())
        qWarning().noquote() << QStringLiteral("The process %1 that holds %2 is stopped: it keeps the lock and answers "
                                               "nothing until it is continued (kill -CONT %1)")
                                    .arg(lock.holder())
                                    .arg(lock.lockedFile());
}

// A second start while a program runs on the working session: it touches no file, asks the
// running program to show its window, says so and ends.
int alreadyRunning(const WorkingFileLock& lock, TerminationSignals& terminationSignals)
{
    const QString working = Kestrune::Database::SqlWorker::workingFilePath();
    tellIfStopped(lock);
    const bool raised = lock.askToRaise(kRaiseAnswerMs);
    const QString holder =
        lock.holder() > 0 ? QStringLiteral(" (process %1)").arg(lock.holder()) : QString();
    qCritical().noquote() << QStringLiteral("The program is already running on the session file %1%2; this start "
                                            "ends and leaves every file as it is")
                                 .arg(working, holder);
    if (raised)
        qInfo("The running program was asked to show its window and has done so");
    if (!hasDisplay())
        return kAlreadyRunningStatus;
    QMessageBox message(QMessageBox::Information, QStringLiteral("Already Running"),
                        raised ? QStringLiteral("The console software is already running. Its window has been "
                                                "brought to the front.")
                               : QStringLiteral("The console software is already running."),
                        QMessageBox::Ok);
    // Read or not, the message goes after a while, and a stop request ends it at once.
    QTimer::singleShot(kAlreadyRunningShownMs, &message, &QDialog::accept);
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &message, &QDialog::reject);
    terminationSignals.listen();
    message.exec();
    return kAlreadyRunningStatus;
}

// The locks of a program that ends without taking its objects apart; from another thread than
// the main thread, the sockets that answer a second start are left to the system.
void releaseLock(WorkingFileLock& lock, bool inMainThread)
{
    if (inMainThread)
        lock.release();
    else
        lock.releaseFiles();
}

// What a program whose display went away stores before it ends, for as long as run() has it.
class DisplayLossStop
{
public:
    DisplayLossStop(DisplayLoss& displayLoss, std::function<void(bool)> stop, std::function<void(bool)> after)
        : m_displayLoss(displayLoss)
        , m_after(std::move(after))
    {
        m_displayLoss.setStop(std::move(stop));
    }
    ~DisplayLossStop() { m_displayLoss.setStop(m_after); }

private:
    DisplayLoss& m_displayLoss;
    std::function<void(bool)> m_after;
};

// Another program (a backup or sync tool) holds the lock file or the working file: it is no
// second console, and it lets go in its time. The start waits for it, trying again, until it
// lets go or the wait is ended (SIGTERM, SIGINT, or "Quit" in the message shown meanwhile).
// False when the wait was ended; otherwise the state of the lock taken once it let go.
bool waitForAnotherProgram(WorkingFileLock& lock, TerminationSignals& terminationSignals, WorkingFileLock::State& state)
{
    const QString waiting = QStringLiteral("The file %1 is locked by another program (%2), not by a second console: "
                                           "this start waits until it lets go; SIGTERM or Ctrl+C ends the wait")
                                .arg(lock.lockedFile(), lock.holderDescription());
    qWarning().noquote() << waiting;
    tellIfStopped(lock);
    QEventLoop wait;
    bool ended = false;
    const auto end = [&ended, &wait] {
        ended = true;
        wait.quit();
    };
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &wait, end);
    terminationSignals.listen();
    std::unique_ptr<QMessageBox> message;
    if (hasDisplay()) {
        message = std::make_unique<QMessageBox>(
            QMessageBox::Information, QStringLiteral("Waiting for the Session File"),
            QStringLiteral("The session file is locked by another program (%1), not by a second console.\n\n"
                           "The console software starts as soon as that program lets go of it.")
                .arg(lock.holderDescription()),
            QMessageBox::Cancel);
        message->button(QMessageBox::Cancel)->setText(QStringLiteral("Quit"));
        QObject::connect(message.get(), &QDialog::finished, &wait, end);
        message->show();
    }
    qint64 holder = lock.holder();
    bool stopped = lock.holderStopped();
    QTimer retry;
    retry.setInterval(kOtherProgramPollMs);
    QObject::connect(&retry, &QTimer::timeout, &wait, [&] {
        state = lock.acquire();
        if (state != WorkingFileLock::State::HeldElsewhere || lock.heldByThisProgram()) {
            wait.quit();
            return;
        }
        // Another holder, or the same one stopped meanwhile, is told anew.
        if (lock.holder() != holder || (lock.holderStopped() && !stopped)) {
            qWarning().noquote() << QStringLiteral("The file %1 is now locked by another program (%2)")
                                        .arg(lock.lockedFile(), lock.holderDescription());
            tellIfStopped(lock);
        }
        holder = lock.holder();
        stopped = lock.holderStopped();
    });
    retry.start();
    wait.exec();
    if (message) {
        QObject::disconnect(message.get(), nullptr, &wait, nullptr);
        message->close();
    }
    if (ended) {
        qInfo("The wait for the other program's lock was ended: the program did not start and left every file as "
              "it is");
        return false;
    }
    qInfo("The other program has let go of the lock: the start goes on");
    return true;
}

int run(ConsoleApplication& app, TerminationSignals& terminationSignals, WorkingFileLock& lock,
        DisplayLoss& displayLoss)
{
    // A termination signal or the closed window may come at any moment of the start-up, even
    // inside the session load, which processes events before the loop runs and would lose a
    // plain quit: the request is kept, stops a running load at its next safe point and ends
    // the loop as soon as it runs.
    bool stopRequested = false;
    QPointer<UserInterface::SessionManager> loads;
    const auto requestStop = [&stopRequested, &loads] {
        stopRequested = true;
        // The closed window stops as a signal does: work that holds the load up meanwhile on
        // another thread (the check of a large working file) gives up at its next step too.
        Kestrune::Common::StopRequest::raise();
        if (loads)
            loads->stopLoading();
        QCoreApplication::quit();
    };
    // The connections end with run, which the requests reach into.
    QObject requests;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &requests, requestStop);
    terminationSignals.listen();
    // Only the console window's own close stops the program (below). The widget windows it
    // opens over the scene (file dialogs, message boxes) have no parent: the application takes
    // the last of them for its last window, reports it closed and quits, while the console
    // window is still open.
    QGuiApplication::setQuitOnLastWindowClosed(false);

    DependencyResolver resolver(QCoreApplication::arguments(), &app);
    // Shift held at launch starts from a clean working file.
    const bool cleanStart = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    // What a stop does before the threads go, also when the display goes away: made before the
    // services start, it acts on what there is by then.
    bool storageFailed = false;
    KestruneCore::IConsole* console = nullptr;
    KestruneCore::SnapshotManager* snapshots = nullptr;
    const auto stopServices = [&resolver, &console, &snapshots, &storageFailed, &loads](bool loadEnded) {
        // A recall still running (a quit during a load, or soon after one) would go on
        // reading and writing after the session file has closed.
        if (snapshots)
            snapshots->cancelRecall();
        // A normal quit: the next start is no crash recovery. Without a session there is no
        // file to mark, and a load cut off where it stood leaves the file to the next start's
        // recovery.
        if (console && !storageFailed && (loadEnded || !loads || !loads->loadUnderWay()))
            console->session()->clearCrashRecovery();
        resolver.shutdown();
    };
    // The display gone, the program ends from wherever the main thread stands (even inside a
    // load or a Save as, which are never resumed): the services stop as on a quit, and every
    // thread is waited for, the database thread until what is queued is in the file or kept.
    // Stopped from another thread (the render thread, which the main thread waits for), the
    // main thread stands still: the crash mark is cleared and the threads stop as on a quit, but
    // a running recall is left to the stop request, and the lock's sockets to the system.
    const DisplayLossStop displayLossStop(
        displayLoss,
        [&stopServices, &resolver, &lock, &console, &storageFailed, &loads](bool inMainThread) {
            Kestrune::Common::StopRequest::raise();
            if (inMainThread) {
                stopServices(false);
            } else {
                if (console && !storageFailed && (!loads || !loads->loadUnderWay()))
                    console->session()->clearCrashRecovery();
                resolver.shutdown();
            }
            resolver.waitForThreads();
            releaseLock(lock, inMainThread);
        },
        [&lock](bool inMainThread) { releaseLock(lock, inMainThread); });
    if (!resolver.initialize(&app, app.developerModeGivenInStartup(), cleanStart))
        return failedStartUp(resolver);
    StartupTrace::mark("services started");

    printSystemInfo();
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(kMousePressAndHoldIntervalMs);

    // Made after the resolver, so the scene and its engine go before the services they show.
    RootScene scene(resolver, app);
    if (!scene.sessionManager())
        return failedStartUp(resolver);
    loads = scene.sessionManager();
    StartupTrace::mark("scene services resolved");
    console = scene.console();
    snapshots = resolver.resolve<KestruneCore::SnapshotManager>(&app);
    // The desktop has no backlight of its own to drive.
    new DisplayBrightness(console->session(), QString(), &app);

    // A stop asked for while the services started: neither the window nor the session loads.
    QCoreApplication::processEvents();
    // Without a working file the program cannot go on. The scene tells the user why and ends
    // the program once they have read it; without a display it ends at once. Either way it
    // ends as on a quit, with the failed status, and leaves every file as it was.
    if (!stopRequested) {
        if (!scene.load())
            return failedStartUp(resolver);
        // Closing the window is a stop request from the moment it shows, the session load
        // included. While changes are kept that the working file could not take, the user is
        // asked first, and the program ends once they have chosen how.
        auto* closeRequests = new WindowCloseRequests(
            scene.window(), [&loads] { return loads && loads->askBeforeQuit(); }, &requests);
        QObject::connect(closeRequests, &WindowCloseRequests::closeRequested, &requests, requestStop);
        QObject::connect(scene.sessionManager(), &UserInterface::SessionManager::quitRequested, &requests, requestStop);
        StartupTrace::mark("window loaded");
        // A second start asks for the window instead of running on the same session.
        QObject::connect(&lock, &WorkingFileLock::raiseRequested, scene.window(), [window = scene.window()] {
            showInFront(window);
            qInfo("A second start asked for this window: it is shown in front");
        });
        lock.serveRaiseRequests();
        // The working file made anew is held at once, not only at the next look.
        QObject::connect(scene.sessionManager(), &UserInterface::SessionManager::sessionFileWrittenAnew, &lock,
                         &WorkingFileLock::followWorkingFile);
        StartupTrace::markFirstFrame(scene.window());
        QObject::connect(scene.sessionManager(), &UserInterface::SessionManager::unrecoverableLoadFailure, &app,
                         [&storageFailed, &scene] {
                             storageFailed = true;
                             logStorageFailure(*scene.sessionManager());
                             if (!hasDisplay())
                                 QCoreApplication::exit(kFailedStatus);
                         });
        // Whether the last run was cut off, as its lock file tells; without a lock the file's
        // own mark tells alone.
        if (lock.held())
            scene.sessionManager()->setLastRunLeftItsLock(lock.lastRunLeftItsLock());
        // The working session, once the window shows it.
        scene.sessionManager()->loadAutosaveSession();
        StartupTrace::mark("session loaded");
        if (storageFailed && !hasDisplay())
            return failedStartUp(resolver);
    }

    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [stopServices] { stopServices(true); });

    // The core plug-ins start once the loop has run for a while; the host is the timer's
    // context, so they start in its thread. A precise timer: a coarse one may fire up to 5%
    // early, before the two seconds are over.
    Kestrune::Core::IPluginManager* plugins = resolver.resolve<Kestrune::Core::IPluginManager>(&app);
    QTimer::singleShot(kPluginStartDelayMs, Qt::PreciseTimer, plugins, [plugins] { plugins->startPlugins(); });

    // A stop asked for before the loop runs ends it at once, through the same shut-down.
    if (stopRequested)
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    const int status = app.exec();
    return storageFailed ? kFailedStatus : status;
}

} // namespace

// How the program takes itself apart. Every quit (a termination signal, the console window's
// close, the program's own quit) goes the same way, in this order:
//  1. The stop request: a running load gives up at its next safe point, work on other threads
//     that waits on the file gives up at its next step, and the event loop ends.
//  2. aboutToQuit: the running recall is cancelled and waited for, the crash mark is cleared,
//     and the core, engine, plug-in and database threads are asked to stop.
//  3. run() returns and its locals go, newest first: the scene (its QML items, then its QML
//     engine) before anything it shows, then the resolver, which waits for the core, engine and
//     plug-in threads and then for the database thread until every queued statement is in the
//     file. No scene item is left after this step, and no thread runs but one that did not
//     end within its bound, whose objects are left to it.
//  4. The services made with the application object as parent go, newest first: the view
//     models of the scene layer before the console model they show, the console model before
//     the services it was built on.
//  5. The lock on the working file, the termination signals' handler, the application object.
// The rule that keeps step 4 safe: an object that listens to a signal of an older object (one
// that goes after it) connects with itself as the context, never with the sender, so that the
// connection goes with it. A model object's destruction may still hand resources back and emit
// (a processor gives its resource back to the console's limits), and must reach only what is
// still there.

int main(int argc, char* argv[])
{
    // Every line the program logs carries its time, those of the start-up included.
    installConsoleMessagePattern();
    StartupTrace::mark("main");
    ConsoleApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIXDESK_VERSION));
    StartupTrace::mark("application object made");

    // Before anything runs in other threads: a termination signal from here on ends the
    // program through the normal shut-down.
    TerminationSignals terminationSignals;

    // One program per working session, from before anything touches the session folder until
    // every service has gone. Where no lock can be made the program runs as it would without
    // one: the session storage tells what it cannot do there.
    WorkingFileLock lock(Kestrune::Database::SqlWorker::workingFilePath());
    // The X display going away ends the program in order from here on, with its own status.
    DisplayLoss displayLoss;
    displayLoss.setStop([&lock](bool inMainThread) { releaseLock(lock, inMainThread); });
    WorkingFileLock::State state = lock.acquire();
    // Another program's lock is waited for; the wait ended, the start ends as a quit does.
    if (state == WorkingFileLock::State::HeldElsewhere && !lock.heldByThisProgram()
        && !waitForAnotherProgram(lock, terminationSignals, state))
        return 0;
    switch (state) {
    case WorkingFileLock::State::Held:
        break;
    case WorkingFileLock::State::HeldElsewhere:
        return alreadyRunning(lock, terminationSignals);
    case WorkingFileLock::State::Unavailable:
        qWarning().noquote() << QStringLiteral("The session folder %1 cannot be locked against a second start of the "
                                               "program: %2")
                                    .arg(QFileInfo(lock.path()).absolutePath(), lock.failure());
        break;
    }

    // The resolver is gone when run returns; the services it built with the application
    // object as parent go after it, newest first rather than in the application's own order
    // (the snapshot manager cancels its recall on a snapshot that the session owns, model
    // objects hand their limits back to the console state). The application's own children
    // (made before) are left to it.
    const QObjectList applicationChildren = app.children();
    const int result = run(app, terminationSignals, lock, displayLoss);
    ConsoleApplication::deleteChildrenNewestFirst(&app, applicationChildren);
    return result;
}
