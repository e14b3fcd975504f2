#include "app/ConsoleApplication.h"
#include "app/DependencyResolver.h"
#include "app/DisplayBrightness.h"
#include "app/MessagePattern.h"
#include "app/RootScene.h"
#include "app/SystemInfo.h"
#include "app/TerminationSignals.h"
#include "core/console/IConsole.h"
#include "core/session/ISession.h"
#include "plugins/IPluginManager.h"
#include "ui/FileUtil.h"
#include "ui/session/SessionManager.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

namespace {

constexpr int kMousePressAndHoldIntervalMs = 250;
constexpr int kPluginStartDelayMs = 2000;
constexpr int kFailedStatus = 1;

// Platforms that show nothing to anybody: a message there would never be read.
bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The session storage cannot be brought up: which folder cannot be written, and why.
void logStorageFailure()
{
    const FileUtil files;
    const QString folder = files.workingFolder();
    const QString reason = files.writeFailure(folder);
    if (reason.isEmpty())
        qCritical("The session storage in %s could not be brought up", qPrintable(folder));
    else
        qCritical("The session folder %s cannot be written: %s", qPrintable(folder), qPrintable(reason));
}

// The application object deletes its children in the order they were made, but later services
// use earlier ones while they go (the snapshot manager cancels its recall on a snapshot that
// the session owns, model objects hand their limits back to the console state): the newest go
// first. The application's own children (made before) are left to it.
void deleteChildrenNewestFirst(QObject* parent, const QObjectList& keep)
{
    QList<QPointer<QObject>> children;
    for (QObject* child : parent->children()) {
        if (!keep.contains(child))
            children.prepend(child);
    }
    // One may delete another on its way.
    for (const QPointer<QObject>& child : children)
        delete child.data();
}

// A start-up that cannot go on: the threads are asked to stop as on a normal quit, and the
// resolver waits for them when main returns.
int failedStartUp(DependencyResolver& resolver)
{
    resolver.shutdown();
    return kFailedStatus;
}

int run(ConsoleApplication& app, TerminationSignals& terminationSignals)
{
    DependencyResolver resolver(QCoreApplication::arguments(), &app);
    // Shift held at launch starts from a clean working file.
    const bool cleanStart = QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
    if (!resolver.initialize(&app, app.developerModeGivenInStartup(), cleanStart))
        return failedStartUp(resolver);

    printSystemInfo();
    QGuiApplication::styleHints()->setMousePressAndHoldInterval(kMousePressAndHoldIntervalMs);
    installConsoleMessagePattern();

    // Made after the resolver, so the scene and its engine go before the services they show.
    RootScene scene(resolver, app);
    if (!scene.sessionManager())
        return failedStartUp(resolver);
    KestruneCore::IConsole* console = scene.console();
    // The desktop has no backlight of its own to drive.
    new DisplayBrightness(console->session(), QString(), &app);

    if (!scene.load())
        return failedStartUp(resolver);

    // Without a working file the program cannot go on. The scene tells the user why and ends
    // the program once they have read it; without a display it ends at once. Either way it
    // ends as on a quit, with the failed status, and leaves every file as it was.
    bool storageFailed = false;
    QObject::connect(scene.sessionManager(), &UserInterface::SessionManager::unrecoverableLoadFailure, &app,
                     [&storageFailed] {
                         storageFailed = true;
                         logStorageFailure();
                         if (!hasDisplay())
                             QCoreApplication::exit(kFailedStatus);
                     });
    // The working session, once the window shows it.
    scene.sessionManager()->loadAutosaveSession();
    if (storageFailed && !hasDisplay())
        return failedStartUp(resolver);

    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&resolver, console, &storageFailed] {
        // A normal quit: the next start is no crash recovery. Without a session there is no
        // file to mark.
        if (!storageFailed)
            console->session()->clearCrashRecovery();
        resolver.shutdown();
    });

    // The core plug-ins start once the loop has run for a while; the host is the timer's
    // context, so they start in its thread.
    Kestrune::Core::IPluginManager* plugins = resolver.resolve<Kestrune::Core::IPluginManager>(&app);
    QTimer::singleShot(kPluginStartDelayMs, Qt::CoarseTimer, plugins, [plugins] { plugins->startPlugins(); });

    terminationSignals.listen();
    const int status = app.exec();
    return storageFailed ? kFailedStatus : status;
}

} // namespace

int main(int argc, char* argv[])
{
    ConsoleApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(MIXDESK_VERSION));

    // Before anything runs in other threads: a termination signal from here on ends the
    // loop, once it runs, through the normal shut-down.
    TerminationSignals terminationSignals;
    QObject::connect(&terminationSignals, &TerminationSignals::terminationRequested, &app, &QCoreApplication::quit);

    // The resolver is gone when run returns; the services it built with the application
    // object as parent go after it.
    const QObjectList applicationChildren = app.children();
    const int result = run(app, terminationSignals);
    deleteChildrenNewestFirst(&app, applicationChildren);
    return result;
}
