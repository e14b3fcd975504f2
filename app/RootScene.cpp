/*
 * Builds the QML scene of the console: it resolves the services, publishes them to QML as context
 * properties and loads the root file. The constructor does everything up to the filled context, so
 * a scene can exist without a window. load() then picks the scene graph, creates the window and
 * hands it to the screen shotter. The destructor takes the views down before the engine.
 */
#include "app/RootScene.h"

#include "app/ConsoleApplication.h"
#include "app/ConsoleStatus.h"
#include "app/DependencyResolver.h"
#include "app/EngineStatus.h"
#include "app/FileSystemMonitor.h"
#include "app/RealTimeClock.h"
#include "app/ScreenShotter.h"
#include "app/Translator.h"
#include "core/console/IConsole.h"
#include "core/console/IConsoleState.h"
#include "core/console/ISoloController.h"
#include "core/session/MacroManager.h"
#include "core/session/SnapshotManager.h"
#include "engine/manager/IEngine.h"
#include "plugins/IPluginManager.h"
#include "plugins/ui/IPluginManager.h"
#include "ui/exo/ExoController.h"
#include "ui/io/IOModel.h"
#include "ui/io/ISocketStore.h"
#include "ui/layout/BankManager.h"
#include "ui/layout/Console.h"
#include "ui/layout/UiSharedViewState.h"
#include "ui/presets/OrderedPresetGroupModel.h"
#include "ui/presets/PresetManager.h"
#include "ui/routing/RoutingManager.h"
#include "ui/scene/CartesianLogarithmicProjection.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/session/Preferences.h"
#include "ui/session/Session.h"
#include "ui/session/SessionManager.h"
#include "ui/session/UserActions.h"
#include "ui/settings/ConsoleSettingsBase.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/CombinedMeter.h"
#include "ui/strip/ConsoleLimitMonitor.h"
#include "ui/strip/GangManager.h"
#include "ui/strip/GpioController.h"
#include "ui/strip/Input.h"
#include "ui/strip/RtaSpectrumAnalyserModel.h"
#include "ui/strip/SoloController.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include <utility>
#include <vector>

namespace {

// The build puts the program in <build>/app and the QML extension modules in <build>/qml.
// That folder is searched last, after QML2_IMPORT_PATH and the other standard places, so that
// a program started from its build finds the modules without being told.
const char* const kBuiltModulesFolder = "/../qml";

// Gives null when the channel or its input is missing, so CombinedMeter may be handed null for
// either side.
UserInterface::StereoMeter* inputMeterOf(UserInterface::Channel* channel)
{
    return channel && channel->input() ? channel->input()->meter() : nullptr;
}

} // namespace

const char* const RootScene::RootFile = "qrc:/DesktopMain.qml";

// The names in the same order as the table in the constructor, available without building a scene.
// A property added to one must be added to the other; the assertion there compares only the
// counts.
const QStringList& RootScene::contextPropertyNames()
{
    static const QStringList names{
        QStringLiteral("screenShotter"),   QStringLiteral("exoController"),
        QStringLiteral("presetGroupsModel"), QStringLiteral("presetManager"),
        QStringLiteral("clock"),           QStringLiteral("metrics"),
        QStringLiteral("colors"),          QStringLiteral("consoleStatus"),
        QStringLiteral("engineStatus"),    QStringLiteral("settings"),
        QStringLiteral("storageModel"),    QStringLiteral("snapshotManager"),
        QStringLiteral("sessionManager"),  QStringLiteral("soloChannel"),
        QStringLiteral("soloMeter"),       QStringLiteral("socketStorage"),
        QStringLiteral("macroManagerHelper"), QStringLiteral("consoleLimitMonitor"),
        QStringLiteral("guiApp"),          QStringLiteral("UIViewState"),
        QStringLiteral("ioModel"),         QStringLiteral("uiModel"),
        QStringLiteral("gangManager"),     QStringLiteral("preferences"),
        QStringLiteral("automixer"),       QStringLiteral("rtaSpectrumModel"),
        QStringLiteral("gpio"),            QStringLiteral("routingManager"),
        QStringLiteral("phrase"),          QStringLiteral("cartesianLogarithmicProjection"),
        QStringLiteral("soloController"),  QStringLiteral("bankManager"),
        QStringLiteral("userActions")};
    return names;
}

void RootScene::limitTextureAtlas()
{
    // Qt sizes the atlas to the window, rounded up to powers of two: 4096 x 1024 pixels (16 MB)
    // for the two screens of the window, while the program's small images fill a corner of
    // it. An image too large for the smaller atlas gets a texture of its own, drawn the same.
    const QByteArray side = QByteArray::number(TextureAtlasSide);
    // Each variable is checked separately, so a width set from outside is kept even when the
    // height is filled in here. The scene graph reads them when it sets up its atlas, so they must
    // be set before a window is rendered.
    for (const char* name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, side);
    }
}

// Must run before the first QQuickWindow is made, since Qt fixes the scene graph backend at that
// point. A backend already chosen through the environment wins and skips the probe.
void RootScene::chooseSceneGraph()
{
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QMLSCENE_DEVICE"))
        return;
    // The default scene graph needs an OpenGL context for each window and ends the program
    // when it cannot make one.
    QOpenGLContext probe;
    // Creating the context is the whole test; the probe is destroyed on return and nothing is
    // drawn with it.
    if (probe.create())
        return;
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    qWarning("RootScene: no OpenGL context can be made on the platform %s; the scene is drawn by the "
             "software scene graph",
             qPrintable(QGuiApplication::platformName()));
}

// Resolves the services first, then makes the QML engine and fills its root context. The order
// matters: later steps use pointers obtained earlier, such as the limits from m_console and the
// channels from uiConsole. The resolved pointers are used without null checks, so the resolver
// must be able to supply the console and its session.
RootScene::RootScene(DependencyResolver& resolver, ConsoleApplication& application)
{
    QObject* app = &application;
    limitTextureAtlas();

    // The services, in the order the console starts them.
    m_console = resolver.resolve<KestruneCore::IConsole>(app);
    UserInterface::Console* uiConsole = resolver.resolve<UserInterface::Console>(app);
    UserInterface::IOModel* ioModel = resolver.resolve<UserInterface::IOModel>(app);
    m_sessionManager = resolver.resolve<UserInterface::SessionManager>(app);
    Kestrune::UI::ConsoleSettingsBase* settings = resolver.resolve<Kestrune::UI::ConsoleSettingsBase>(app);
    resolver.resolve<Kestrune::Core::IPluginManager>(app);
    resolver.resolve<Kestrune::UI::IPluginManager>(app);
    UserInterface::ISocketStore* socketStore = resolver.resolve<UserInterface::ISocketStore>(app);
    // EngineStatus accepts a null engine and then shows zero values, so this step does not depend
    // on engine information being there.
    auto* engineStatus = new EngineStatus(resolver.resolve<Kestrune::Core::IEngine>(), app);
    KestruneCore::SnapshotManager* snapshotManager = resolver.resolve<KestruneCore::SnapshotManager>(app);
    UserInterface::GangManager* gangManager = resolver.resolve<UserInterface::GangManager>(app);
    KestruneCore::MacroManager* macroManager = KestruneCore::MacroManager::instance();
    auto* consoleLimitMonitor =
        new UserInterface::ConsoleLimitMonitor(m_console->consoleState()->consoleLimits(), app);
    auto* fileSystemMonitor = new FileSystemMonitor(app);
    Kestrune::UI::UiSharedViewState* viewState = resolver.resolve<Kestrune::UI::UiSharedViewState>(app);
    // The channels are taken from the session present now. The solo channel and the solo meter
    // built from it keep these pointers, as nothing here fetches them again.
    UserInterface::ChannelList* channels = uiConsole->session()->channels();
    UserInterface::Channel* soloChannel1 = channels->soloChannel1();
    auto* soloMeter =
        new UserInterface::CombinedMeter(inputMeterOf(soloChannel1), inputMeterOf(channels->soloChannel2()), app);
    UserInterface::BankManager* bankManager = resolver.resolve<UserInterface::BankManager>(app);

    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The list is read, extended and set back because addImportPath() would put the folder at the
    // front, where it would take precedence over the standard places.
    QStringList importPaths = m_engine->importPathList();
    importPaths << QDir::cleanPath(QCoreApplication::applicationDirPath() + QLatin1String(kBuiltModulesFolder));
    m_engine->setImportPathList(importPaths);

    // It has no window yet; load() supplies one once the root file has produced it.
    m_screenShotter = new ScreenShotter(app);
    auto* soloController =
        new UserInterface::SoloController(resolver.resolve<KestruneCore::ISoloController>(app), app);

    // Each name is paired with the object that QML sees under it. The context does not take
    // ownership, so these objects have to live as long as the views that use them. The socket
    // store is reached through an interface, hence the dynamic_cast, which gives null if the
    // implementation is not a QObject.
    const std::vector<std::pair<QString, QObject*>> properties{
        {QStringLiteral("screenShotter"), m_screenShotter},
        {QStringLiteral("exoController"), resolver.resolve<Kestrune::UI::ExoController>(app)},
        {QStringLiteral("presetGroupsModel"), resolver.resolve<Kestrune::UI::OrderedPresetGroupModel>(app)},
        {QStringLiteral("presetManager"), resolver.resolve<Kestrune::UI::PresetManager>(app)},
        {QStringLiteral("clock"), application.realTimeClock()},
        {QStringLiteral("metrics"), ConsoleMetrics::instance()},
        {QStringLiteral("colors"), ConsoleColors::instance()},
        {QStringLiteral("consoleStatus"), resolver.resolve<Kestrune::UI::ConsoleStatus>(app)},
        {QStringLiteral("engineStatus"), engineStatus},
        {QStringLiteral("settings"), settings},
        {QStringLiteral("storageModel"), fileSystemMonitor->storageModel()},
        {QStringLiteral("snapshotManager"), snapshotManager},
        {QStringLiteral("sessionManager"), m_sessionManager},
        {QStringLiteral("soloChannel"), soloChannel1},
        {QStringLiteral("soloMeter"), soloMeter},
        {QStringLiteral("socketStorage"), dynamic_cast<QObject*>(socketStore)},
        {QStringLiteral("macroManagerHelper"), macroManager},
        {QStringLiteral("consoleLimitMonitor"), consoleLimitMonitor},
        {QStringLiteral("guiApp"), app},
        {QStringLiteral("UIViewState"), viewState},
        {QStringLiteral("ioModel"), ioModel},
        {QStringLiteral("uiModel"), uiConsole},
        {QStringLiteral("gangManager"), gangManager},
        // The preferences of the session the console holds now; a session load refills them.
        {QStringLiteral("preferences"), uiConsole->session()->preferences()},
        {QStringLiteral("automixer"), uiConsole->session()->automixerModel()},
        {QStringLiteral("rtaSpectrumModel"),
         new Kestrune::UI::RtaSpectrumAnalyserModel(uiConsole->spectrumAnalyzerLeft(), uiConsole->spectrumAnalyzerRight(),
                                                    m_engine.get())},
        {QStringLiteral("gpio"), resolver.resolve<Kestrune::UI::GpioController>(app)},
        {QStringLiteral("routingManager"), resolver.resolve<Kestrune::UI::RoutingManager>(app)},
        {QStringLiteral("phrase"), new Translator(app)},
        {QStringLiteral("cartesianLogarithmicProjection"), new CartesianLogarithmicProjection(app)},
        {QStringLiteral("soloController"), soloController},
        {QStringLiteral("bankManager"), bankManager},
        {QStringLiteral("userActions"), resolver.resolve<Kestrune::UI::UserActions>(app)}};
    // Catches a row added to the table without its name in the list, or the reverse. It is checked
    // only in builds where Q_ASSERT is active.
    Q_ASSERT(static_cast<int>(properties.size()) == contextPropertyNames().size());

    // Filled before any file is loaded, so bindings find their names at first evaluation; setting
    // a context property later would make Qt evaluate the bindings of that context again.
    QQmlContext* context = m_engine->rootContext();
    for (const auto& property : properties)
        context->setContextProperty(property.first, property.second);
}

RootScene::~RootScene()
{
    // The views go before the services they show. Objects whose creation was still under way
    // (the rows a list makes in the background) are cancelled with their view and deleted
    // later; they must go while the engine that made them is still there.
    const QList<QObject*> roots = m_engine->rootObjects();
    // rootObjects() returned a list by value, so the loop is not disturbed if the engine changes
    // its own list as the roots disappear.
    qDeleteAll(roots);
    // Carries out the pending deleteLater() calls now, for every receiver in this thread, instead
    // of leaving them to an event loop that may not run again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Reset by hand to fix its place in the order: after the roots and the deferred deletions.
    m_engine.reset();
}

// Succeeds only if the first root object is a QQuickWindow. The result is examined right after the
// engine's load() returns, which suits local and qrc URLs; a remote one is loaded asynchronously
// and would have no root object yet.
bool RootScene::load(const QUrl& url)
{
    // Only a program that goes on to show its window pays for the probe.
    chooseSceneGraph();
    // The lambda holds a reference to this local list, so the connection has to be cut before the
    // function returns. Only warnings raised during the load are collected.
    QList<QQmlError> errors;
    const QMetaObject::Connection collecting =
        QObject::connect(m_engine.get(), &QQmlEngine::warnings,
                         [&errors](const QList<QQmlError>& warnings) { errors += warnings; });
    m_engine->load(url);
    QObject::disconnect(collecting);

    QQuickWindow* root = window();
    // Also reached when the file loads without errors but its root is not a window, for example a
    // plain Item; the list of errors can then be empty.
    if (!root) {
        QStringList lines;
        for (const QQmlError& error : errors)
            lines << error.toString();
        // With no errors the message is just the URL. With two it is the URL and two further
        // lines, and the handler from installConsoleMessagePattern(), if installed, stamps each of
        // the three with time and level.
        qCritical("Failed to load %s%s%s", qPrintable(url.toString()), lines.isEmpty() ? "" : "\n",
                  qPrintable(lines.join(QLatin1Char('\n'))));
        return false;
    }
    // Done only on success, so the screen shotter is not given a null window from here.
    m_screenShotter->setWindow(root);
    qInfo("Loaded %s", qPrintable(url.toString()));
    return true;
}

// Looks at the first root object alone. The result is null before load(), after a failed load and
// when that object is of another type, so callers must check it.
QQuickWindow* RootScene::window() const
{
    const QList<QObject*> roots = m_engine->rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}
