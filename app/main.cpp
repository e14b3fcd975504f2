#include "app/ConsoleApplication.h"
#include "app/DependencyResolver.h"
#include "app/DisplayBrightness.h"
#include "app/EngineStatus.h"
#include "app/FileSystemMonitor.h"
#include "app/MessagePattern.h"
#include "app/SystemInfo.h"
#include "app/TerminationSignals.h"
#include "core/console/IConsole.h"
#include "core/gangs/IGangManager.h"
#include "core/session/ISession.h"
#include "core/session/MacroManager.h"
#include "core/session/SnapshotManager.h"
#include "engine/manager/IEngine.h"
#include "ui/session/SessionManager.h"

#include <QGuiApplication>
#include <QPointer>
#include <QStyleHints>

namespace {

constexpr int kMousePressAndHoldIntervalMs = 250;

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
    return 1;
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

    // The services of the running console; the scene will be given them once it exists.
    KestruneCore::IConsole* console = resolver.resolve<KestruneCore::IConsole>(&app);
    auto* engineStatus = new EngineStatus(resolver.resolve<Kestrune::Core::IEngine>(), &app);
    auto* snapshotManager = resolver.resolve<KestruneCore::SnapshotManager>(&app);
    if (!snapshotManager)
        return failedStartUp(resolver);
    const auto gangManager = resolver.resolve<KestruneCore::IGangManager>();
    KestruneCore::MacroManager* macroManager = KestruneCore::MacroManager::instance();
    auto* fileSystemMonitor = new FileSystemMonitor(&app);
    // The desktop has no backlight of its own to drive.
    auto* displayBrightness = new DisplayBrightness(console->session(), QString(), &app);
    Q_UNUSED(engineStatus)
    Q_UNUSED(gangManager)
    Q_UNUSED(macroManager)
    Q_UNUSED(fileSystemMonitor)
    Q_UNUSED(displayBrightness)

    // The working session, loaded before the loop runs.
    auto* sessionManager = resolver.resolve<UserInterface::SessionManager>(&app);
    if (!sessionManager)
        return failedStartUp(resolver);
    sessionManager->loadAutosaveSession();

    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&resolver, console] {
        // A normal quit: the next start is no crash recovery.
        console->session()->clearCrashRecovery();
        resolver.shutdown();
    });

    qInfo("The console's interface is not built yet: running without a window");
    terminationSignals.listen();
    return app.exec();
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
