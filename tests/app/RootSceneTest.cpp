/*
 * Starts the console's whole scene in a temporary home and checks it from outside: through QML
 * expressions run in the window's scope, objects found by name, simulated keys and clicks, grabbed
 * images and the captured log. SceneRun builds the resolver, then the scene, loads the window,
 * starts the working session and shows the window; SceneFixture keeps one such run per suite and
 * brings the view stack to a known state around the tests. Tests of a suite therefore share one
 * console, so what a test changes in preferences, model or lock it has to put back. The session
 * tests build on a run started on a damaged working file, and their order matters: the first one
 * reads the start-up message and the last one loses the storage. A few tests at the end and near
 * the top need no scene.
 */
#include "app/ConsoleApplication.h"
#include "app/DependencyResolver.h"
#include "app/RootScene.h"
#include "app/ScreenShotter.h"
#include "app/SystemControl.h"
#include "app/Translator.h"
#include "tests/app/StartedRootFixture.h"
#include "core/session/MacroManager.h"
#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "tests/database/sqlite/SessionFileFixtures.h"
#include "tests/support/GrownShow.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/UnwritableFile.h"
#include "tests/support/display/DrawnAlike.h"
#include "tests/support/display/TestShot.h"
#include "tests/support/ui/ItemSearch.h"
#include "tests/support/ui/MenuTileIcons.h"
#include "tests/support/ui/NearColour.h"
#include "ui/io/Headphones.h"
#include "ui/io/IOModel.h"
#include "ui/layout/Console.h"
#include "ui/presets/OrderedPresetGroupModel.h"
#include "ui/scene/ConsoleColors.h"
#include "ui/scene/ConsoleMetrics.h"
#include "ui/session/Preferences.h"
#include "ui/session/Session.h"
#include "ui/session/SessionManager.h"
#include "ui/settings/DesktopSettings.h"
#include "ui/strip/ChannelList.h"
#include "ui/strip/CombinedMeter.h"
#include "ui/scene/enums/StripBlockType.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJSValue>
#include <QPointer>
#include <QMetaMethod>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTextOption>
#include <QThread>
#include <QTimer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>

namespace {

// What the views call on the general-purpose I/O and on the card controller, counted. It
// answers what the views bind of the card controller too (no rack is updating), so that a view
// still shown when the controller is swapped reads no undefined value.
class RecordingWindowServices : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool rackUpdating READ rackUpdating CONSTANT)

public:
    // Goes up by one per gpiTriggered() call, so a test can tell one pulse from two after each
    // simulated key.
    int gpiPulses = 0;
    // Slots in the order of the calls, repeats included, so a comparison with {0, 1} checks order
    // and number at once.
    QList<int> disconnectedSlots;

    // Declared CONSTANT, so a binding that reads it needs no change signal.
    bool rackUpdating() const { return false; }

public slots:
    // These are slots because QML reaches them by name through the context property; a plain
    // member function would not be callable from there.
    void gpiTriggered() { ++gpiPulses; }
    void disconnectExoCard(int slot) { disconnectedSlots << slot; }
};

// Processes events until the condition holds, for at most five seconds.
template<typename Condition>
bool eventually(Condition condition, int timeoutMs = 5000)
{
    // The time limit starts here, before the condition is first asked. A condition that already
    // holds returns true without any event being processed.
    QDeadlineTimer deadline(timeoutMs);
    // The condition is asked before the deadline, so one that became true during the last round of
    // events still counts, even when the time has run out meanwhile.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Each round handles events for up to 20 ms and then sleeps 5 ms, which keeps the wait
        // from taking a whole processor core. Timers, posted calls and frames of the scene move on
        // only through this call, since the tests run outside an event loop of their own.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    return true;
}

// The warnings of the scene's QML among what was logged; the console's own start-up and the
// strips' drawing may log meanwhile.
QStringList qmlWarnings(const LogCapture& log)
{
    // Warnings come first and criticals after them, so the list is not in the order of logging. A
    // message counts when it mentions QML or a resource path, in any letter case.
    return (log.messages(QtWarningMsg) + log.messages(QtCriticalMsg))
        .filter(QRegularExpression(QStringLiteral("qml|qrc:|QQml"), QRegularExpression::CaseInsensitiveOption));
}

// The cast is not checked at run time: the test program has to have created a ConsoleApplication
// as its application object before a scene is built.
ConsoleApplication& application()
{
    return *static_cast<ConsoleApplication*>(QCoreApplication::instance());
}

// The program's scene over a started composition root in a temporary home: the built
// components module and the stand-in work-surface module (whose surface a test reads) on the
// import path, every message of the load kept.
class SceneRun
{
public:
    // The text left as the working file before the start, when a damaged one is asked for.
    static constexpr const char* DamagedWorkingFile = "not a session file, but somebody's work";

    // Runs the whole start in order and returns early when a step fails. The scene pointer is then
    // still null, which SetUp() reports as a console that did not start. Later outcomes are kept
    // in fields instead of asserted, because a fatal gtest assertion cannot be used in a
    // constructor.
    SceneRun(bool developerMode, bool damagedWorkingFile)
        : m_before(QCoreApplication::instance()->children())
    {
        // The damaged file has to be in the home folder before the console starts, so that the
        // session load further down finds it as the working file.
        if (damagedWorkingFile) {
            QFile working(home.filePath(QStringLiteral(".autosave.session")));
            if (!working.open(QIODevice::WriteOnly) || working.write(DamagedWorkingFile) < 0)
                return;
        }
        // The application object is handed over as the one the resolver works for; the destructor
        // later compares that object's children with those it had before this line.
        resolver = std::make_unique<DependencyResolver>(QCoreApplication::arguments(), QCoreApplication::instance());
        if (!resolver->initialize(QCoreApplication::instance(), developerMode, false))
            return;
        // Lives until the constructor returns, so it hears the creation of the scene, the load of
        // the root file and the start of the session load.
        LogCapture capture;
        scene = std::make_unique<RootScene>(*resolver, application());
        // Both import paths have to be added before load(), since the root file's imports are
        // looked up while it is loaded.
        scene->engine().addImportPath(QStringLiteral(MIXDESK_QML_MODULES));
        scene->engine().addImportPath(QStringLiteral(MIXDESK_QML_STAND_INS));
        loaded = scene->load();
        // As the program does: the working session loads once the window has.
        if (loaded)
            scene->sessionManager()->loadAutosaveSession();
        // Taken before the window is shown, so the kept warnings are those of loading, without
        // what the first frames may log.
        loadWarnings = qmlWarnings(capture);
        if (loaded) {
            // The surface's state is read now because tests change it later: choosing another
            // console model, for example, raises the connect count by one. Read in a test, the
            // count would depend on which tests ran before.
            surfaceTypeAtStart = evaluate(QStringLiteral("Surface.settings.type")).toInt();
            surfaceModeAtStart = evaluate(QStringLiteral("Surface.settings.mode")).toInt();
            connectsAtStart = evaluate(QStringLiteral("Surface.connectCount")).toInt();
            window()->show();
            window()->requestActivate();
            // Waits until the window system has put the window on screen; without that, grabs and
            // clicks would have nothing to work on. A false result makes SetUp() fail for the
            // tests of the suite.
            exposed = QTest::qWaitForWindowExposed(window());
        }
    }

    // The scene was built on a reference to the resolver, so it goes first. What the start added
    // to the application object is removed next, with the list taken at construction as the mark
    // of what was there before. Objects that asked for deletion later are deleted by the last
    // line, as no event loop would do it before the next suite starts.
    ~SceneRun()
    {
        scene.reset();
        resolver.reset();
        deleteMadeNewestFirst(m_before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Needs a scene; with a failed start the pointer is null, and SetUp() stops the test before it
    // gets here.
    QQuickWindow* window() const { return scene->window(); }
    // A name that was not set gives an invalid variant and so a null pointer, which the callers
    // test for.
    QObject* contextObject(const char* name) const
    {
        return scene->engine().rootContext()->contextProperty(QString::fromLatin1(name)).value<QObject*>();
    }
    // Searches the object tree below the window, at any depth, and gives null when there is no
    // match. Items made by a loader are found only while the loader has them, so a pointer should
    // be fetched again after a view was closed.
    QObject* find(const char* objectName) const { return window()->findChild<QObject*>(QString::fromLatin1(objectName)); }

    // A QML expression evaluated in the window's own scope.
    QVariant evaluate(const QString& expression) const
    {
        // The window is both the context's owner and the scope object, so its functions and
        // properties, such as openMainMenu() or showOverview, can be written without a prefix.
        // Assignments work as well as reads. An error adds a failure to the running test but does
        // not end it, and the caller gets an invalid variant, which reads as 0, false or an empty
        // string.
        QQmlExpression evaluated(qmlContext(window()), window(), expression);
        const QVariant result = evaluated.evaluate();
        if (evaluated.hasError())
            ADD_FAILURE() << expression.toStdString() << ": " << evaluated.error().toString().toStdString();
        return result;
    }

    // Declared first, so the temporary home exists before the console is built and outlives the
    // resolver and the scene, which keep their files in it.
    TemporaryHome home;
    std::unique_ptr<DependencyResolver> resolver;
    std::unique_ptr<RootScene> scene;
    bool loaded = false;
    QStringList loadWarnings;
    // The starting -1 differs from the values a test expects here, so a start that never got to
    // read the surface cannot pass as a good one.
    int surfaceTypeAtStart = -1;
    int surfaceModeAtStart = -1;
    int connectsAtStart = -1;
    bool exposed = false;

private:
    // The application object's children before the resolver was made; the destructor uses the list
    // to tell the console's objects from those that were there already.
    const QObjectList m_before;
};

// One scene for the suite: starting the console takes a while. A suite started on a damaged
// working file finds the start-up's message on the view stack; the others start on an empty
// stack.
template<bool DeveloperMode, bool DamagedWorkingFile = false>
class SceneFixture : public ::testing::Test
{
protected:
    // gtest calls this once before the first test of a suite and its counterpart after the last.
    // The run is made on the heap so that the console can be taken down at that point instead of
    // at the end of the program.
    static void SetUpTestSuite() { s_run = new SceneRun(DeveloperMode, DamagedWorkingFile); }
    static void TearDownTestSuite()
    {
        delete s_run;
        s_run = nullptr;
    }

    void SetUp() override
    {
        // A fatal failure in SetUp() makes gtest skip the test's body, so the bodies use the scene
        // and the window without testing for them again.
        ASSERT_TRUE(s_run && s_run->scene) << "the console did not start";
        ASSERT_TRUE(s_run->loaded) << s_run->loadWarnings.join('\n').toStdString();
        ASSERT_TRUE(s_run->exposed);
        // Every test starts once the start-up load is over and its indicator, which covers the
        // window and takes its clicks, has gone.
        ASSERT_TRUE(eventually([this] { return !startUpLoadShown(); }, 30000)) << "the start-up load did not end";
        // The tests compare the names on the stack with exact lists, so they need an empty one.
        // The suite on the damaged file is left alone here, because its first test reads the
        // message the start put there; its other tests close the views themselves.
        if (!DamagedWorkingFile)
            closeAllViews();
    }

    bool startUpLoadShown() const
    {
        // The model's flag and the loader's active state are both asked, since the indicator can
        // still be on screen after the session has finished loading. The indicator may also be
        // missing, in which case the model's flag decides alone.
        QObject* indicator = s_run->find("sessionLoadIndicator");
        return uiConsoleLoading() || (indicator && indicator->property("active").toBool());
    }

    // Runs after a failed assertion too, so a page left open by one test does not show up in the
    // next one's list of names.
    void TearDown() override { closeAllViews(); }

    SceneRun& run() const { return *s_run; }
    QQuickWindow* window() const { return s_run->window(); }
    QObject* viewStack() const { return s_run->find("viewStack"); }
    QVariant evaluate(const QString& expression) const { return s_run->evaluate(expression); }

    void closeAllViews() const
    {
        // gtest calls TearDown() even when SetUp() failed, so this has to cope with a console that
        // did not start or load.
        if (s_run && s_run->loaded)
            QMetaObject::invokeMethod(viewStack(), "closeAll");
    }

    // The names run from the lowest view to the topmost: last() is the view on top, and an empty
    // list means the channel view is uncovered.
    QStringList stackedNames() const { return evaluate(QStringLiteral("viewStack.names()")).toStringList(); }

    // An entry of the main menu, opened by the window.
    bool uiConsoleLoading() const { return evaluate(QStringLiteral("uiModel.session.sessionLoading")).toBool(); }

    // Opens the main menu as a side effect and leaves it on the stack; TearDown() closes it. Null
    // means that the menu did not open or has no entry of that name.
    QObject* mainMenuEntry(const char* objectName) const
    {
        QObject* menu = qvariant_cast<QObject*>(evaluate(QStringLiteral("openMainMenu()")));
        return menu ? menu->findChild<QObject*>(QString::fromLatin1(objectName)) : nullptr;
    }

    // Swaps a root context object for the test's own and back.
    class ContextSwap
    {
    public:
        // The original value is read in the initialiser list, before the body sets the
        // replacement. The members have to stay declared as context, name, original, since each
        // initialiser uses the ones before it. The replacement has to outlive the swap, so tests
        // declare it first.
        ContextSwap(SceneRun& run, const char* name, QObject* replacement)
            : m_context(run.scene->engine().rootContext())
            , m_name(QString::fromLatin1(name))
            , m_original(m_context->contextProperty(m_name))
        {
            m_context->setContextProperty(m_name, replacement);
        }
        ~ContextSwap() { m_context->setContextProperty(m_name, m_original); }

    private:
        QQmlContext* m_context;
        QString m_name;
        QVariant m_original;
    };

    // One pointer per instantiation of the template. RootSceneTest and LongLoadRootSceneTest name
    // the same instantiation and share it, which works because gtest takes one suite down before
    // it sets up the next; each still gets a console of its own.
    static inline SceneRun* s_run = nullptr;
};

using RootSceneTest = SceneFixture<false>;
using DeveloperRootSceneTest = SceneFixture<true>;

TEST_F(RootSceneTest, RootContextHoldsTheConsoleObjectsUnderTheirNamesInOrder)
{
    // Compared as a whole list, so a property added, removed or moved in the scene needs the same
    // change here.
    const QStringList expected{
        "screenShotter",  "exoController",   "presetGroupsModel",  "presetManager",       "clock",
        "metrics",        "colors",          "consoleStatus",      "engineStatus",        "settings",
        "storageModel",   "snapshotManager", "sessionManager",     "soloChannel",         "soloMeter",
        "socketStorage",  "macroManagerHelper", "consoleLimitMonitor", "guiApp",           "UIViewState",
        "ioModel",        "uiModel",         "gangManager",        "preferences",         "automixer",
        "rtaSpectrumModel", "gpio",          "routingManager",     "phrase",              "cartesianLogarithmicProjection",
        "soloController", "bankManager",     "userActions"};
    EXPECT_EQ(RootScene::contextPropertyNames(), expected);
    for (const QString& name : expected) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_NE(run().contextObject(qPrintable(name)), nullptr);
    }

    QObject* app = QCoreApplication::instance();
    // The objects are compared by address with what the resolver and the singletons give, which
    // shows that QML works on the same instances as the C++ side.
    auto* uiConsole = run().resolver->resolve<UserInterface::Console>(app);
    EXPECT_EQ(run().contextObject("uiModel"), uiConsole);
    EXPECT_EQ(run().contextObject("metrics"), ConsoleMetrics::instance());
    EXPECT_EQ(run().contextObject("colors"), ConsoleColors::instance());
    EXPECT_EQ(run().contextObject("macroManagerHelper"), KestruneCore::MacroManager::instance());
    EXPECT_EQ(run().contextObject("guiApp"), app);
    EXPECT_EQ(run().contextObject("preferences"), uiConsole->session()->preferences());
    EXPECT_EQ(run().contextObject("soloChannel"), uiConsole->session()->channels()->soloChannel1());
    EXPECT_EQ(run().contextObject("sessionManager"), run().resolver->resolve<UserInterface::SessionManager>(app));
    EXPECT_EQ(run().contextObject("settings"), run().resolver->resolve<Kestrune::UI::ConsoleSettingsBase>(app));
    EXPECT_EQ(run().contextObject("presetGroupsModel"), run().resolver->resolve<Kestrune::UI::OrderedPresetGroupModel>(app));
    // For these three only the type is checked, through a cast that gives null for an object of
    // any other class.
    EXPECT_NE(qobject_cast<Translator*>(run().contextObject("phrase")), nullptr);
    EXPECT_NE(qobject_cast<UserInterface::CombinedMeter*>(run().contextObject("soloMeter")), nullptr);
    EXPECT_NE(qobject_cast<ScreenShotter*>(run().contextObject("screenShotter")), nullptr);
    // The analyser list belongs to the scene's engine.
    EXPECT_EQ(run().contextObject("rtaSpectrumModel")->parent(), &run().scene->engine());
}

// The atlas the scene packs its small images into is 1024 pixels square, not sized to the
// window, unless the environment sizes it.
TEST(RootSceneAtlasTest, TheTextureAtlasIsSmallUnlessTheEnvironmentSizesIt)
{
    const char* names[] = {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"};
    // A null byte array marks a variable that was not set, so that the end of the test can tell it
    // from one set to an empty value.
    QList<QByteArray> before;
    for (const char* name : names)
        before << (qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    // Cleared first, as a size from the surrounding environment would otherwise be kept and hide
    // the default.
    for (const char* name : names)
        qunsetenv(name);
    RootScene::limitTextureAtlas();
    EXPECT_EQ(qgetenv("QSG_ATLAS_WIDTH"), "1024");
    EXPECT_EQ(qgetenv("QSG_ATLAS_HEIGHT"), "1024");

    // One variable set and one not: the width keeps its 2048 while the height still gets 1024, so
    // the two are decided separately.
    qputenv("QSG_ATLAS_WIDTH", "2048");
    qunsetenv("QSG_ATLAS_HEIGHT");
    RootScene::limitTextureAtlas();
    EXPECT_EQ(qgetenv("QSG_ATLAS_WIDTH"), "2048");
    EXPECT_EQ(qgetenv("QSG_ATLAS_HEIGHT"), "1024");

    // The environment belongs to the whole process, so it is put back for the scenes that later
    // tests start.
    for (int i = 0; i < 2; ++i) {
        if (before.at(i).isNull())
            qunsetenv(names[i]);
        else
            qputenv(names[i], before.at(i));
    }
}

TEST_F(RootSceneTest, WindowLoadsWithoutAQmlWarningAndSpansBothScreens)
{
    EXPECT_TRUE(run().loadWarnings.isEmpty()) << run().loadWarnings.join('\n').toStdString();
    EXPECT_EQ(window()->objectName(), "mainWindow");
    // Two screens of 1280 pixels side by side, the width of the smaller console model.
    EXPECT_EQ(window()->width(), 2560);
    EXPECT_EQ(window()->minimumHeight(), 700);
    EXPECT_EQ(window()->maximumHeight(), 1200);
    auto* mainView = qobject_cast<QQuickItem*>(run().find("mainView"));
    ASSERT_NE(mainView, nullptr);
    // The window is 20 pixels higher than the main view. A view 800 high means a window of 820,
    // and the 900 set below has to give a view of 880.
    EXPECT_EQ(mainView->height(), window()->height() - 20);
    EXPECT_EQ(mainView->height(), 800) << "one screen high at first";
    // The new height lies between the minimum of 700 and the maximum of 1200, so it is not cut to
    // either. The resize can reach the scene later, hence the wait.
    window()->setHeight(900);
    EXPECT_TRUE(eventually([&] { return mainView->height() == 880; }))
        << mainView->height() << " " << window()->height() << " " << window()->property("height").toInt();
}

TEST_F(RootSceneTest, ConsoleModeMenuChoosesTheModelAndTheWindowFollows)
{
    QObject* m40 = run().find("m40Item");
    QObject* m60 = run().find("m60Item");
    ASSERT_TRUE(m40 && m60);
    EXPECT_TRUE(m40->property("checked").toBool());
    EXPECT_FALSE(m60->property("checked").toBool());

    // Counted from the present value, as the scene is shared and an earlier test may have changed
    // the model already.
    const int connects = evaluate("Surface.connectCount").toInt();
    QMetaObject::invokeMethod(m60, "trigger");
    EXPECT_EQ(evaluate("Surface.connectCount").toInt(), connects + 1) << "a surface of the new model";
    auto* settings = qobject_cast<Kestrune::UI::DesktopSettings*>(run().contextObject("settings"));
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->consoleType(), Kestrune::UI::IConsoleSettings::QuorvelM60);
    // Three screens of 1280 pixels: 3840 instead of 2560.
    EXPECT_EQ(window()->width(), 3840);
    EXPECT_TRUE(m60->property("checked").toBool());
    EXPECT_FALSE(m40->property("checked").toBool());
    // The on-screen surface plays the larger model's sections.
    EXPECT_EQ(evaluate("Surface.settings.mode").toInt(), 2);

    // Going back checks the other direction and also leaves the shared scene on two screens, which
    // other tests of the suite count on, such as the one about the section overlays.
    QMetaObject::invokeMethod(m40, "trigger");
    EXPECT_EQ(window()->width(), 2560);
    EXPECT_TRUE(m40->property("checked").toBool());
    EXPECT_EQ(evaluate("Surface.settings.mode").toInt(), 1);
}

TEST_F(RootSceneTest, SurfaceIsTheSoftwareOneOfTheModelAndConnectedOnceWhenTheWindowIsComplete)
{
    // These were read during the start, so the single connection is the window's own and not the
    // result of a model chosen by another test.
    EXPECT_EQ(run().surfaceTypeAtStart, 1);
    EXPECT_EQ(run().surfaceModeAtStart, 1);
    EXPECT_EQ(run().connectsAtStart, 1);
}

TEST_F(RootSceneTest, MediaPlayAndBKeysPulseTheGeneralPurposeInput)
{
    // Declared before the swap, so it is destroyed after the original object is back in the
    // context and nothing in the scene can call a deleted recorder.
    RecordingWindowServices recorder;
    ContextSwap swap(run(), "gpio", &recorder);
    // Key events are handled through the active window's focus, so the window has to be active
    // before the first key is sent.
    window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(window(), Qt::Key_B);
    EXPECT_EQ(recorder.gpiPulses, 1);
    QTest::keyClick(window(), Qt::Key_MediaPlay);
    EXPECT_EQ(recorder.gpiPulses, 2);
    // A key that is not assigned, to show that the pulses come from B and Media Play and not from
    // just any key.
    QTest::keyClick(window(), Qt::Key_C);
    EXPECT_EQ(recorder.gpiPulses, 2);
    // A page that had the keys gives them back when it closes.
    evaluate("openMeterPreferences()");
    // The page has been opened and closed at this point. If the focus stayed with the closed page,
    // the B key below would not reach the window and the count would stay at 2.
    evaluate("viewStack.pop()");
    QTest::keyClick(window(), Qt::Key_B);
    EXPECT_EQ(recorder.gpiPulses, 3);
}

TEST_F(RootSceneTest, ChannelContentStartsOnTheOutputBlockAndBlockChoicesClearTheAuxSelection)
{
    // The starting state the block choices are measured against: the output block, and -1 for no
    // aux chosen.
    EXPECT_EQ(evaluate("channelContent.selectedBlockType").toInt(), StripBlockType::OutputBlock);
    EXPECT_EQ(evaluate("channelContent.selectedAuxIndex").toInt(), -1);
    EXPECT_EQ(evaluate("channelContent.auxListY").toReal(), 0.0);
    EXPECT_EQ(evaluate("selectedBlock").toInt(), StripBlockType::OutputBlock);

    // The selection and both flags are moved away from their defaults, so that the clearing after
    // the EQ choice can be seen.
    evaluate("channelContent.selectedAuxIndex = 2");
    evaluate("channelContent.soloAssignedAuxesToFaders = true");
    evaluate("channelContent.pressAndHoldAssignedAuxesToRotaries = true");
    evaluate(QStringLiteral("selectChannelBlock(%1)").arg(StripBlockType::AuxBlock));
    EXPECT_EQ(evaluate("channelContent.selectedAuxIndex").toInt(), 2) << "an aux block keeps its aux";
    // Leaving the aux block for another one is what clears: the index goes from 2 to -1 and both
    // flags go back to false.
    evaluate(QStringLiteral("selectChannelBlock(%1)").arg(StripBlockType::EQBlock));
    EXPECT_EQ(evaluate("channelContent.selectedBlockType").toInt(), StripBlockType::EQBlock);
    EXPECT_EQ(evaluate("selectedBlock").toInt(), StripBlockType::EQBlock);
    EXPECT_EQ(evaluate("channelContent.selectedAuxIndex").toInt(), -1);
    EXPECT_FALSE(evaluate("channelContent.soloAssignedAuxesToFaders").toBool());
    EXPECT_FALSE(evaluate("channelContent.pressAndHoldAssignedAuxesToRotaries").toBool());
    // Clearing the selection means returning to the output block, not to a state without a block.
    evaluate("clearSelectedChannelBlock()");
    EXPECT_EQ(evaluate("channelContent.selectedBlockType").toInt(), StripBlockType::OutputBlock);
}

TEST_F(RootSceneTest, FaderAndRotaryTargetsFollowTheBlockAndThePreferences)
{
    auto* preferences = qobject_cast<UserInterface::Preferences*>(run().contextObject("preferences"));
    ASSERT_NE(preferences, nullptr);
    // One row of the table: the block chosen, two preferences and two flags of the selection as
    // input, then the block that the faders and the rotaries are expected to control.
    struct Case
    {
        int block;
        bool auxesToFaders;
        bool ammWeights;
        bool soloAssigned;
        bool heldToRotaries;
        int fader;
        int rotary;
    };
    // In the first row the aux block with auxes on faders drives both. Holding the auxes to the
    // rotaries, in the second, sends the faders back to the output block. In the fourth the EQ
    // block is chosen, but the soloed auxes still take the faders. The last two rows trade places:
    // weights on the faders put the automixer there and the output block on the rotaries, and
    // without the preference it is the reverse.
    const Case cases[] = {
        {StripBlockType::AuxBlock, true, false, false, false, StripBlockType::AuxBlock, StripBlockType::AuxBlock},
        {StripBlockType::AuxBlock, true, false, false, true, StripBlockType::OutputBlock, StripBlockType::AuxBlock},
        {StripBlockType::AuxBlock, false, false, false, false, StripBlockType::OutputBlock, StripBlockType::AuxBlock},
        {StripBlockType::EQBlock, true, false, true, false, StripBlockType::AuxBlock, StripBlockType::EQBlock},
        {StripBlockType::AmmBlock, false, true, false, false, StripBlockType::AmmBlock, StripBlockType::OutputBlock},
        {StripBlockType::AmmBlock, false, false, false, false, StripBlockType::OutputBlock, StripBlockType::AmmBlock},
    };
    // Each round sets all five inputs, so a row does not depend on what the one before it left
    // behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.block);
        preferences->setProperty("auxesToFadersEnabled", c.auxesToFaders);
        preferences->setProperty("automixerWeightsOnFaders", c.ammWeights);
        evaluate(QStringLiteral("channelContent.selectedBlockType = %1").arg(c.block));
        evaluate(QStringLiteral("channelContent.soloAssignedAuxesToFaders = %1").arg(c.soloAssigned));
        evaluate(QStringLiteral("channelContent.pressAndHoldAssignedAuxesToRotaries = %1").arg(c.heldToRotaries));
        EXPECT_EQ(evaluate("channelContent.faderControlTarget").toInt(), c.fader);
        EXPECT_EQ(evaluate("channelContent.rotaryControlTarget").toInt(), c.rotary);
    }
    // The preferences belong to the shared console, so they are switched off again for the tests
    // that follow.
    preferences->setProperty("auxesToFadersEnabled", false);
    preferences->setProperty("automixerWeightsOnFaders", false);
    evaluate("clearSelectedChannelBlock()");
}

TEST_F(RootSceneTest, OpenersAskTheViewStackForTheirPagesByFileAndName)
{
    // The spy is connected by the signal's signature as text, since the view stack is reached here
    // as a plain QObject and the signal is looked up at run time. The three arguments are the
    // file, the name and whether the view is cached.
    QSignalSpy requests(viewStack(), SIGNAL(viewRequested(QVariant, QString, bool)));
    struct Opener
    {
        // What one opener is expected to ask for. The name is what identifies the view on the
        // stack, and it need not resemble the file's name.
        const char* call;
        const char* file;
        const char* name;
        bool cached;
    };
    // The routing page takes its name from the call, "Input Selection", so the same file can stand
    // on the stack under other names too. The others have a fixed one.
    const Opener openers[] = {
        {"openChannelSetupView()", "ChannelSetup.qml", "Channel Setup", true},
        {"openEqView()", "EQView.qml", "Equaliser", true},
        {"openMultiDynamicsView()", "MultiDynamicsView.qml", "Dynamics 1", true},
        {"openKeyedDynamicsView()", "KeyedDynamicsView.qml", "Dynamics 2", true},
        {"openChannelAutoMixView()", "ChannelAutoMixView.qml", "Channel AMM Setup", false},
        {"openAutoMixerView()", "AutoMixerMenu.qml", "AMM", false},
        {"openChannelSafeSetupView()", "ChannelSafeSetupView.qml", "Channel Safe Setup", true},
        {"openInputProcessingView()", "InputProcessingView.qml", "Input Processing", true},
        {"openMeterPreferences()", "MeterPreferencesMenu.qml", "Meter Preferences", true},
        {"openMainMenu()", "MainMenu.qml", "Main Menu", true},
        {"openChannelPicker([], [], [], null, true, 1, \"\")", "ChannelPicker.qml", "Channel Picker", false},
        {"openIORoutingView(\"Input Selection\", {})", "IORoutingView.qml", "Input Selection", false},
    };
    // An input channel is chosen first, so the pages about a channel open on a known one whatever
    // the tests before selected.
    evaluate("uiModel.selectChannel(uiModel.session.channels.firstInputChannel())");
    LogCapture log;
    for (const Opener& opener : openers) {
        SCOPED_TRACE(opener.call);
        // Emptied for each opener, so the one request asserted below belongs to this call. The
        // assertion is fatal because the lines after it index into the first entry.
        requests.clear();
        evaluate(QString::fromLatin1(opener.call));
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0][0].toString(), opener.file);
        EXPECT_EQ(requests[0][1].toString(), opener.name);
        EXPECT_EQ(requests[0][2].toBool(), opener.cached);
        // A page whose file the program has shows on top; a missing one is reported.
        if (QFile::exists(QStringLiteral(":/") + opener.file))
            EXPECT_EQ(stackedNames().last(), opener.name);
        else
            EXPECT_TRUE(log.messages(QtWarningMsg).join('\n').contains(opener.file));
    }
    // The pages there are open without a complaint.
    const QStringList others =
        qmlWarnings(log).filter(QRegularExpression(QStringLiteral("^(?!.*ViewStack: cannot open)")));
    // The pattern keeps the lines without "ViewStack: cannot open": those are the expected reports
    // for pages the program lacks, and what remains would be complaints of pages that did open.
    EXPECT_TRUE(others.isEmpty()) << others.join('\n').toStdString();
}

TEST_F(RootSceneTest, ChannelPickerOpensWithTheCallersChoicesAndIsHandedBack)
{
    // The last three arguments arrive as the picker's properties: no empty selection, at most 3
    // channels, and the text to show. The function returns the view itself, so that the caller can
    // connect to its selectionDone signal.
    QObject* picker = evaluate("openChannelPicker([], [], [], null, false, 3, \"Pick some\")").value<QObject*>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("maxSelectionCount").toInt(), 3);
    EXPECT_FALSE(picker->property("allowEmptySelection").toBool());
    EXPECT_EQ(picker->property("infoText").toString(), "Pick some");
    EXPECT_EQ(evaluate("viewStack.currentView").value<QObject*>(), picker);
    // Looked up with its full signature, since a signal of the same name with another parameter
    // would not be found by callers that connect to this one.
    EXPECT_TRUE(picker->metaObject()->indexOfSignal("selectionDone(QVariant)") >= 0);
}

TEST_F(RootSceneTest, ViewStackKeepsOneViewPerNameAndPopClosesTheTopmost)
{
    // X, then Y, then X again: the second request for X raises the view already there instead of
    // making another, so the order ends as Y, X with the same object on top.
    evaluate("viewStack.openView(\"MeterPreferencesMenu.qml\", \"X\", {}, false)");
    QObject* first = evaluate("viewStack.currentView").value<QObject*>();
    evaluate("viewStack.openView(\"SoloPreferencesMenu.qml\", \"Y\", {}, false)");
    evaluate("viewStack.openView(\"MeterPreferencesMenu.qml\", \"X\", {}, false)");
    EXPECT_EQ(stackedNames(), (QStringList{"Y", "X"})) << "the view of that name comes to the top";
    EXPECT_EQ(evaluate("viewStack.currentView").value<QObject*>(), first);
    // The top view is active, the one below overlapped.
    EXPECT_EQ(first->property("viewStatus").toInt(), 2);
    EXPECT_EQ(evaluate("viewStack.find(\"Y\").viewStatus").toInt(), 4);

    // A QPointer turns null when its object is destroyed, which lets the test see the deletion
    // without touching the freed view.
    QPointer<QObject> closed = first;
    evaluate("viewStack.pop()");
    EXPECT_EQ(stackedNames(), QStringList{"Y"});
    // The closed view is only marked for deletion; delivering these events by hand deletes it, as
    // the test has no event loop that would.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull()) << "a view not cached goes";
    EXPECT_EQ(evaluate("viewStack.find(\"Y\").viewStatus").toInt(), 2);

    // A dialog is popped like any view; a cached view is kept for its next opening.
    evaluate("viewStack.openView(\"MeterPreferencesMenu.qml\", \"Z\", {}, true)");
    QObject* cached = evaluate("viewStack.currentView").value<QObject*>();
    evaluate("viewStack.pop()");
    // A closed view that was opened as cached still exists, which is why its status can be read
    // through the plain pointer. The next opening has to hand back the same object.
    EXPECT_EQ(cached->property("viewStatus").toInt(), 6);
    evaluate("viewStack.openView(\"MeterPreferencesMenu.qml\", \"Z\", {}, true)");
    EXPECT_EQ(evaluate("viewStack.currentView").value<QObject*>(), cached);
}

TEST_F(RootSceneTest, DeveloperMenusAreHiddenAndDisabledOutsideDeveloperMode)
{
    for (const char* name : {"ioMenu", "worksurfaceItem"}) {
        SCOPED_TRACE(name);
        QObject* entry = run().find(name);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->property("visible").toBool());
        EXPECT_FALSE(entry->property("enabled").toBool());
    }
}

TEST_F(RootSceneTest, SectionUpdateOverlaysCoverEveryScreen)
{
    auto* layer = qobject_cast<QQuickItem*>(run().find("sectionUpdateLayer"));
    ASSERT_NE(layer, nullptr);
    // The overlays are numbered by screen from 0, so with two screens the loaders end at 1.
    QQuickItem* loader0 = findItem(layer, "sectionUpdateLoader0");
    QQuickItem* loader1 = findItem(layer, "sectionUpdateLoader1");
    EXPECT_EQ(findItem(layer, "sectionUpdateLoader2"), nullptr) << "two screens, two overlays";
    ASSERT_TRUE(loader0 && loader1);
    // The second overlay starts where the first screen of 1280 pixels ends.
    EXPECT_EQ(loader1->x(), 1280);
    EXPECT_FALSE(loader1->property("active").toBool());
    // The section's number picks the overlay: an update of section 1 has to leave the first
    // screen's loader inactive.
    evaluate("Surface.section(1).updating = true");
    EXPECT_TRUE(loader1->property("active").toBool()) << "a running section update shows on its screen";
    EXPECT_FALSE(loader0->property("active").toBool());
    evaluate("Surface.section(1).updating = false");
    // Switched off directly, so that no overlay is left lying over the window for the tests after
    // this one.
    loader1->setProperty("active", false);
}

TEST_F(RootSceneTest, HeadphonesPotSetsTheTrimAndTheIndicatorWaitsForTheStartToPass)
{
    QObject* pot = run().find("headphonesPot");
    QObject* indicator = run().find("headphonesIndicator");
    QObject* delay = run().find("headphonesIndicatorDelay");
    ASSERT_TRUE(pot && indicator && delay);
    auto* headphones = qobject_cast<UserInterface::IOModel*>(run().contextObject("ioModel"))->headphones();
    // Checked as a property, so the test does not have to wait out the 2.5 seconds; the timer's
    // signal is raised by hand further down.
    EXPECT_EQ(delay->property("interval").toInt(), 2500);

    // Within the first 2500 ms a turn reaches the trim only.
    evaluate("headphonesIndicatorReady = false");
    // The indicator may hold a value from earlier, so the test compares with what it showed before
    // the turn instead of with a fixed number.
    const double shownBefore = indicator->property("dBValue").toDouble();
    // The pot's signal carries the trim in dB and the pot's position from 0 to 1. While the
    // indicator is not ready, the -12 reaches the headphones but not the indicator.
    QMetaObject::invokeMethod(pot, "potTurned", Q_ARG(double, -12.0), Q_ARG(double, 0.4));
    EXPECT_FLOAT_EQ(headphones->trim(), -12.0f);
    EXPECT_EQ(indicator->property("dBValue").toDouble(), shownBefore);
    EXPECT_FALSE(indicator->property("visible").toBool());

    // Stands for the delay having passed. From here a turn to -6 dB at 0.6 sets the trim and also
    // shows both numbers in the indicator.
    QMetaObject::invokeMethod(delay, "triggered");
    QMetaObject::invokeMethod(pot, "potTurned", Q_ARG(double, -6.0), Q_ARG(double, 0.6));
    EXPECT_FLOAT_EQ(headphones->trim(), -6.0f);
    EXPECT_EQ(indicator->property("dBValue").toDouble(), -6.0);
    EXPECT_EQ(indicator->property("proportion").toDouble(), 0.6);
    EXPECT_TRUE(eventually([&] { return indicator->property("visible").toBool(); }));
}

TEST_F(RootSceneTest, MainMenuOffersTheSlotsOnlyOnAConsoleOrInDeveloperMode)
{
    // This scene was started without developer mode, so the entry exists but cannot be used; the
    // developer suite checks the opposite.
    QObject* slotsEntry = mainMenuEntry("exoSlotsEntry");
    ASSERT_NE(slotsEntry, nullptr);
    EXPECT_FALSE(slotsEntry->property("enabled").toBool());
    // The menu is asked for again here. The view stack keeps one view per name, so this does not
    // pile up a second menu.
    EXPECT_FALSE(mainMenuEntry("rackUpdateWarning")->property("visible").toBool());
    // Each entry, the hidden developer ones too, shows its icon.
    auto* menu = qobject_cast<QQuickItem*>(qvariant_cast<QObject*>(evaluate(QStringLiteral("openMainMenu()"))));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(tilesWithoutIcon(menu), QStringList());
}

TEST_F(DeveloperRootSceneTest, IoMenuOpensTheExoSetupAndDisconnectsEachSlot)
{
    QObject* ioMenu = run().find("ioMenu");
    ASSERT_NE(ioMenu, nullptr);
    EXPECT_TRUE(ioMenu->property("visible").toBool());
    EXPECT_TRUE(ioMenu->property("enabled").toBool());

    LogCapture log;
    QObject* exoSetup = run().find("exoSetupItem");
    ASSERT_NE(exoSetup, nullptr);
    EXPECT_EQ(exoSetup->property("shortcut").toString(), "Ctrl+Shift+D");
    // Created after the item was found and before it is triggered, so that it hears exactly this
    // opening.
    QSignalSpy requests(viewStack(), SIGNAL(viewRequested(QVariant, QString, bool)));
    QMetaObject::invokeMethod(exoSetup, "trigger");
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0][0].toString(), "IOEditorView.qml");
    EXPECT_EQ(stackedNames(), QStringList{"EXO Setup"});
    // The page is closed again so that finding it on the stack a second time proves that the
    // shortcut opened it.
    closeAllViews();
    window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::keyClick(window(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(stackedNames(), QStringList{"EXO Setup"}) << "through its shortcut";

    // The pages that follow the controller go before it is swapped.
    closeAllViews();
    // Closing only schedules the deletion. The views have to be really gone before the controller
    // is replaced, otherwise their bindings would be evaluated on the recorder, which offers few
    // of the controller's members.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    RecordingWindowServices recorder;
    ContextSwap swap(run(), "exoController", &recorder);
    // The menu counts the slots from 1 and the controller from 0: the first item has to disconnect
    // slot 0 and the second slot 1.
    QMetaObject::invokeMethod(run().find("disconnectExo1Item"), "trigger");
    QMetaObject::invokeMethod(run().find("disconnectExo2Item"), "trigger");
    EXPECT_EQ(recorder.disconnectedSlots, (QList<int>{0, 1}));
    EXPECT_TRUE(qmlWarnings(log).isEmpty()) << qmlWarnings(log).join('\n').toStdString();
}

TEST_F(DeveloperRootSceneTest, WorksurfaceEntryShowsAndHidesTheControlsWindow)
{
    QObject* entry = run().find("worksurfaceItem");
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->property("visible").toBool());
    EXPECT_TRUE(entry->property("enabled").toBool());
    EXPECT_EQ(entry->property("shortcut").toString(), "Ctrl+W");
    EXPECT_EQ(entry->property("text").toString(), "Worksurface");

    // The controls of the built work-surface module are tested with it; here a window of the
    // same title stands in.
    QTemporaryDir folder;
    // The file lives in a temporary folder that lasts until the end of the test, longer than the
    // window made from it is used.
    QFile file(folder.filePath("Controls.qml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick.Window 2.15\nWindow { title: \"Worksurface controls\" }\n");
    // Closed before it is used, so that its text is on disk when the engine reads it.
    file.close();
    window()->setProperty("worksurfaceControlsSource", QUrl::fromLocalFile(file.fileName()));

    QMetaObject::invokeMethod(entry, "trigger");
    // The item exists once the entry has been triggered; the loader is asked for it only then.
    QObject* loader = run().find("worksurfaceControls");
    auto* controls = loader->property("item").value<QQuickWindow*>();
    ASSERT_NE(controls, nullptr);
    EXPECT_EQ(controls->title(), "Worksurface controls");
    EXPECT_TRUE(controls->isVisible());
    // The entry works as a switch on one window: shown by the first trigger, hidden by the second
    // and shown again by the third.
    QMetaObject::invokeMethod(entry, "trigger");
    EXPECT_FALSE(controls->isVisible());
    QMetaObject::invokeMethod(entry, "trigger");
    EXPECT_TRUE(controls->isVisible());
    // Left hidden, so that it does not compete with the main window for activation in later tests.
    controls->setVisible(false);
}

TEST_F(DeveloperRootSceneTest, MainMenuOffersTheSlotsInDeveloperMode)
{
    QObject* slotsEntry = mainMenuEntry("exoSlotsEntry");
    ASSERT_NE(slotsEntry, nullptr);
    EXPECT_TRUE(slotsEntry->property("enabled").toBool());
    LogCapture log;
    auto* entry = qobject_cast<QQuickItem*>(slotsEntry);
    ASSERT_NE(entry, nullptr);
    // The click is sent to a window position, so the window has to be active and the menu laid out
    // before the entry's place is worked out.
    window()->requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    QTest::qWait(100);
    // The centre of the entry is mapped to the scene, whose coordinates are those the window's
    // mouse events use.
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                      entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
    // The slots page opens on top of the menu, so two names are expected, and opening it may take
    // a few rounds of events.
    EXPECT_TRUE(eventually([&] { return stackedNames().size() == 2; }));
    EXPECT_EQ(stackedNames(), (QStringList{"Main Menu", "EXO Slots"}));
    EXPECT_TRUE(qmlWarnings(log).isEmpty()) << qmlWarnings(log).join('\n').toStdString();
}

TEST_F(RootSceneTest, OverviewSpillSetIndicatorAndLockAreTheWindowsToggle)
{
    LogCapture log;
    // The same call opens and closes the page; the window's showOverview property has to follow
    // both times.
    evaluate("toggleOverview()");
    EXPECT_EQ(stackedNames(), QStringList{"Overview"});
    EXPECT_TRUE(evaluate("showOverview").toBool());
    evaluate("toggleOverview()");
    EXPECT_TRUE(stackedNames().isEmpty());
    EXPECT_FALSE(evaluate("showOverview").toBool());

    // Without pinned channels there is no spill set to show.
    evaluate("toggleSpillSet()");
    // Both the window's property and the shared selection state are checked, because the views
    // read the one and the other.
    EXPECT_FALSE(evaluate("showSpillSet").toBool());
    EXPECT_FALSE(evaluate("channelContent.spillSetShown").toBool());

    evaluate("openMeterPreferences(); openMainMenu()");
    EXPECT_EQ(stackedNames(), (QStringList{"Meter Preferences", "Main Menu"}));
    evaluate("closeAllViews()");
    EXPECT_TRUE(stackedNames().isEmpty());

    QObject* indicator = run().find("windowIndicator");
    ASSERT_NE(indicator, nullptr);
    // The text and the smaller text come from the two arguments. The lock further down uses the
    // same indicator and replaces the text.
    evaluate("showIndicator(\"Weights reset\", \"All weights\")");
    EXPECT_TRUE(indicator->property("visible").toBool());
    EXPECT_EQ(indicator->property("text").toString(), "Weights reset");
    EXPECT_EQ(indicator->property("subText").toString(), "All weights");

    evaluate("lockConsole()");
    EXPECT_TRUE(evaluate("surfaceLocked").toBool());
    EXPECT_EQ(indicator->property("text").toString(), "Surface locked");
    // Calling it a second time unlocks. Without this the surface would stay locked for the tests
    // that share the scene.
    evaluate("lockConsole()");
    EXPECT_FALSE(evaluate("surfaceLocked").toBool());
    EXPECT_TRUE(qmlWarnings(log).isEmpty()) << qmlWarnings(log).join('\n').toStdString();
}

TEST_F(RootSceneTest, ChannelViewIsTheMainViewAndKnowsWhetherItIsOnTop)
{
    auto* loader = qobject_cast<QQuickItem*>(run().find("channelViewLoader"));
    ASSERT_NE(loader, nullptr);
    QObject* channelView = loader->property("item").value<QObject*>();
    ASSERT_NE(channelView, nullptr);
    // The window's channelView property has to name the very item that the loader made.
    EXPECT_EQ(evaluate("channelView").value<QObject*>(), channelView);
    // True while the view stack is empty; opening a page covers the channel view and closing the
    // pages uncovers it.
    EXPECT_TRUE(channelView->property("isTopView").toBool());
    evaluate("openMeterPreferences()");
    EXPECT_FALSE(channelView->property("isTopView").toBool());
    evaluate("closeAllViews()");
    EXPECT_TRUE(channelView->property("isTopView").toBool());

    evaluate("lockConsole()");
    // The lock reaches the strips through this property, and it is released again so that the
    // surface works in later tests.
    EXPECT_TRUE(channelView->property("surfaceDisabled").toBool());
    evaluate("lockConsole()");
    EXPECT_FALSE(channelView->property("surfaceDisabled").toBool());

    // The surface's overview button asks the window.
    QMetaObject::invokeMethod(channelView, "overviewRequested");
    EXPECT_EQ(stackedNames(), QStringList{"Overview"});
}

TEST_F(RootSceneTest, TopBarShowsTheViewOnTopAndOpensTheMainMenu)
{
    auto* loader = qobject_cast<QQuickItem*>(run().find("topBarLoader"));
    ASSERT_NE(loader, nullptr);
    QObject* topBar = loader->property("item").value<QObject*>();
    ASSERT_NE(topBar, nullptr);
    // A null view is how the bar learns that the strips are showing; as soon as a page is on top
    // the property holds that page.
    EXPECT_EQ(topBar->property("currentView").value<QObject*>(), nullptr) << "the channel view is on top";
    QObject* view = evaluate("openMeterPreferences()").value<QObject*>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(topBar->property("currentView").value<QObject*>(), view);
    evaluate("closeAllViews()");
    EXPECT_EQ(topBar->property("currentView").value<QObject*>(), nullptr);
    // The page area starts below the bar.
    auto* stack = qobject_cast<QQuickItem*>(viewStack());
    // Compared with the loader's present height instead of a fixed number, and the check below
    // rules out that both are merely 0.
    EXPECT_EQ(stack->y(), loader->height());
    EXPECT_GT(loader->height(), 0);
}

// The set-up page of an input channel has ten actions, more than a screen's bar holds at a strip
// each: they share the room the other entries leave, so the menu button and "Close All" stay in
// sight, drawn as anywhere else, and "Close All" leads back to the strips.
TEST_F(RootSceneTest, ChannelSetupPageKeepsTheWayBackToTheStripsInSight)
{
    auto* loader = qobject_cast<QQuickItem*>(run().find("topBarLoader"));
    ASSERT_NE(loader, nullptr);
    auto* topBar = loader->property("item").value<QQuickItem*>();
    ASSERT_NE(topBar, nullptr);
    QQuickItem* menu = findItem(topBar, QStringLiteral("menuButton"));
    QQuickItem* closeAll = findItem(topBar, QStringLiteral("closeAllButton"));
    ASSERT_TRUE(menu && closeAll);
    // Turns an item's place into pixels of a grabbed image, which is larger than the scene by the
    // device pixel ratio. With a ratio of 2 an item at (10, 20) of 30 by 40 becomes (20, 40) of 60
    // by 80. The result is widened to whole pixels.
    const auto sceneRect = [this](QQuickItem* item) {
        const QRectF rect(item->mapToScene(QPointF(0, 0)), QSizeF(item->width(), item->height()));
        return QRectF(rect.topLeft() * window()->devicePixelRatio(), rect.size() * window()->devicePixelRatio())
            .toAlignedRect();
    };
    // Drawn once the page's entries have settled.
    const auto settledGrab = [this] {
        // Gives layout and animations a moment, since a grab taken in the middle of them would
        // differ from a settled one.
        QTest::qWait(100);
        return window()->grabWindow();
    };

    // The page offers its ten actions for an input channel, so one is selected before the page is
    // opened.
    evaluate("uiModel.selectChannel(uiModel.session.channels.firstInputChannel())");
    // The menu button as it looks on the strips, the model for the comparison below. "Close All"
    // is not shown there, so its model comes from a page with few actions.
    const QImage strips = settledGrab();
    const QRect menuRect = sceneRect(menu);
    evaluate("openMeterPreferences()");
    // The button appears only with a page open and has no usable place until it has a width.
    ASSERT_TRUE(eventually([&] { return closeAll->isVisible() && closeAll->width() > 0; }));
    const QImage fewActions = settledGrab();
    const QRect closeAllRect = sceneRect(closeAll);
    evaluate("closeAllViews()");

    evaluate("openChannelSetupView()");
    ASSERT_EQ(stackedNames(), QStringList{"Channel Setup"});
    const QImage setup = settledGrab();
    saveTestShot(setup, QStringLiteral("channel-setup-page"));
    // The places are compared first: the cut-outs below are taken at the older rectangles and
    // would show something else if a button had moved.
    EXPECT_EQ(sceneRect(menu), menuRect);
    EXPECT_EQ(sceneRect(closeAll), closeAllRect);
    EXPECT_TRUE(drawnAlike(setup.copy(menuRect), strips.copy(menuRect))) << "the menu button is drawn as on the strips";
    EXPECT_TRUE(drawnAlike(setup.copy(closeAllRect), fewActions.copy(closeAllRect))) << "\"Close All\" is drawn as on a page";

    std::vector<QQuickItem*> actions;
    // A std::function because the lambda calls itself. It goes down the visual children, so it
    // also finds buttons that a repeater or loader made.
    std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        if (item->objectName() == QStringLiteral("viewActionButton"))
            actions.push_back(item);
        for (QQuickItem* child : item->childItems())
            collect(child);
    };
    collect(topBar);
    // Fatal, because the later checks need entries: the smallest text size is taken from a set
    // that must not be empty.
    ASSERT_EQ(actions.size(), 10u);
    QQuickItem* title = findItem(topBar, QStringLiteral("viewTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Channel Setup"));
    const QRect titleRect = sceneRect(title);
    // The implicit width is what the whole text needs, so a narrower title would be cut or
    // shortened.
    EXPECT_GE(title->width(), title->implicitWidth()) << "the title is not cut";
    // Each action's text shows whole inside its entry, broken between words at most, and all
    // of them in one size.
    QSet<int> textSizes;
    QStringList texts;
    for (QQuickItem* action : actions) {
        SCOPED_TRACE(action->property("text").toString().toStdString());
        const QRect rect = sceneRect(action);
        EXPECT_GT(rect.width(), 0);
        EXPECT_GE(rect.left(), titleRect.right()) << "right of the title, clear of the way back";
        // The rectangle is in device pixels, so the window's width is scaled in the same way
        // before the two are compared.
        EXPECT_LE(rect.right(), window()->width() * window()->devicePixelRatio());
        QQuickItem* label = findItem(action, QStringLiteral("topBarMenuText"));
        ASSERT_NE(label, nullptr);
        texts << label->property("text").toString();
        EXPECT_FALSE(label->property("truncated").toBool()) << "cut";
        // Half a pixel is allowed for, because text sizes are fractions while items are often
        // placed on whole pixels.
        EXPECT_LE(label->property("contentWidth").toReal(), label->width() + 0.5);
        EXPECT_LE(label->property("contentHeight").toReal(), label->height() + 0.5);
        EXPECT_LE(label->property("lineCount").toInt(), 2);
        // The label's rectangle is expressed in the action's own coordinates, which makes the
        // check independent of where the entry stands in the bar.
        const QRectF drawn = label->mapRectToItem(action, QRectF(0, 0, label->width(), label->height()));
        EXPECT_TRUE(QRectF(0, 0, action->width(), action->height()).contains(drawn)) << "inside the entry";
        // The size really used after the text was fitted to its room, which can be smaller than
        // the one asked for. Collected in a set, ten equal sizes leave one element.
        textSizes << label->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toInt();
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Mode: Group")) && texts.contains(QStringLiteral("Copy Channel")))
        << texts.join(", ").toStdString();
    EXPECT_EQ(textSizes.size(), 1) << "one text size across the actions";
    // The fitted size may shrink to share the room, but not below the smallest size the console's
    // metrics define.
    EXPECT_GE(*std::min_element(textSizes.begin(), textSizes.end()),
              ConsoleMetrics::instance()->property("fontSizeExtraSmall").toInt());

    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, closeAll->mapToScene(QPointF(closeAll->width() / 2,
                                                                                              closeAll->height() / 2))
                                                                    .toPoint());
    EXPECT_TRUE(eventually([&] { return stackedNames().isEmpty(); })) << stackedNames().join(' ').toStdString();
    EXPECT_TRUE(evaluate("channelView.isTopView").toBool());
}

// A new session has recalled its first snapshot and nothing before it: "Undo Snapshot Recall"
// is off, on the first start and after "New"; a recall of the user's turns it on.
TEST_F(RootSceneTest, UndoSnapshotRecallIsOffUntilARecallCanBeUndone)
{
    // Opens the session page and finds its button. When the opener hands back no view, the one now
    // on top is used instead. The page is fetched anew each time because the views are closed in
    // between.
    const auto undoButton = [this]() -> QObject* {
        QObject* menu = evaluate("viewStack.openView(\"SessionMenu.qml\", \"Session\", {}, true)").value<QObject*>();
        if (!menu)
            menu = evaluate("viewStack.currentView").value<QObject*>();
        return menu ? menu->findChild<QObject*>(QStringLiteral("undoRecallButton")) : nullptr;
    };
    // Two different things have to be over: the recall of a snapshot and the load of the session
    // around it.
    const auto recallsOver = [this] { return !evaluate("snapshotManager.loading").toBool() && !uiConsoleLoading(); };

    QObject* undo = undoButton();
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->property("enabled").toBool()) << "the first start";
    closeAllViews();

    run().scene->sessionManager()->loadCleanSession();
    bool loading = false;
    // The load may not have begun when the wait starts, and at that moment nothing is loading
    // either. Remembering that loading was seen once keeps the wait from ending too early.
    ASSERT_TRUE(eventually([&] {
        loading = loading || uiConsoleLoading();
        return loading && recallsOver() && !startUpLoadShown();
    }, 30000));
    undo = undoButton();
    ASSERT_NE(undo, nullptr);
    EXPECT_FALSE(undo->property("enabled").toBool()) << "a new session";
    // A clean session leaves nothing to redo either, so both ends of the undo stack are empty.
    EXPECT_FALSE(evaluate("snapshotManager.snapshotUndoStack.canRedoSnapshot").toBool());

    evaluate("snapshotManager.loadSnapshot(1)");
    // The same button, still on the open page, has to change its state by itself when the recall
    // has gone through.
    EXPECT_TRUE(eventually([&] { return recallsOver() && undo->property("enabled").toBool(); }))
        << "a recall can be undone";
}

TEST_F(RootSceneTest, SessionLoadIndicatorIsThereWhileASessionLoads)
{
    QObject* loader = run().find("sessionLoadIndicator");
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->property("active").toBool());
    // Remembers that the indicator was there at some time. The condition holds only after it was
    // seen and has gone again, so a load that never showed it runs into the 30 second limit.
    bool shown = false;
    LogCapture log;
    run().scene->sessionManager()->loadCleanSession();
    EXPECT_TRUE(eventually([&] {
        shown = shown || loader->property("item").value<QObject*>() != nullptr;
        return shown && !loader->property("active").toBool();
    }, 30000)) << "shown during the load, taken away after it: " << shown << " "
               << loader->property("active").toBool() << " " << uiConsoleLoading();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(qmlWarnings(log).isEmpty()) << qmlWarnings(log).join('\n').toStdString();
}

// The views are tested against a stand-in of the window: whatever it offers them, the window
// offers under the same name.
TEST_F(RootSceneTest, WindowOffersWhatItsStandInOffersTheViews)
{
    QQmlComponent component(&run().scene->engine(),
                            QUrl::fromLocalFile(QStringLiteral(MIXDESK_QML_STAND_INS "/WindowStandIn.qml")));
    std::unique_ptr<QObject> standIn(component.create());
    ASSERT_TRUE(standIn) << component.errorString().toStdString();
    // What the stand-in keeps for the tests alone.
    const QStringList testOnly{"channelPicker", "channelPickerStandIn", "presetsViewOptions"};
    const QMetaObject* offered = standIn->metaObject();
    const QMetaObject* real = window()->metaObject();
    for (int i = offered->methodOffset(); i < offered->methodCount(); ++i) {
        const QMetaMethod method = offered->method(i);
        const QString name = QString::fromLatin1(method.name());
        // Only functions are compared here. The change signals that QML adds for each property are
        // passed over; the properties get a loop of their own.
        if (method.methodType() != QMetaMethod::Method || testOnly.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        bool found = false;
        // The name and the number of parameters have to agree. The parameters' names and types are
        // not compared, and for the window inherited methods count too.
        for (int j = 0; j < real->methodCount() && !found; ++j)
            found = real->method(j).name() == method.name() && real->method(j).parameterCount() == method.parameterCount();
        EXPECT_TRUE(found);
    }
    for (int i = offered->propertyOffset(); i < offered->propertyCount(); ++i) {
        const QString name = QString::fromLatin1(offered->property(i).name());
        if (testOnly.contains(name))
            continue;
        SCOPED_TRACE(name.toStdString());
        EXPECT_GE(real->indexOfProperty(offered->property(i).name()), 0);
    }
    // The shared selection state has the same members.
    QObject* content = standIn->property("channelContent").value<QObject*>();
    QObject* realContent = window()->property("channelContent").value<QObject*>();
    ASSERT_TRUE(content && realContent);
    for (int i = content->metaObject()->propertyOffset(); i < content->metaObject()->propertyCount(); ++i) {
        SCOPED_TRACE(content->metaObject()->property(i).name());
        EXPECT_GE(realContent->metaObject()->indexOfProperty(content->metaObject()->property(i).name()), 0);
    }
}

// A root file that gives no window: the load fails with the file named and the QML errors.
TEST_F(RootSceneTest, ARootFileThatDoesNotLoadIsReportedAsCritical)
{
    QTemporaryDir folder;
    QFile broken(folder.filePath("Broken.qml"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The property on the second line has no value, which is a syntax error at that line; the
    // report is therefore expected to contain "Broken.qml:2".
    broken.write("import QtQuick 2.15\nItem { nonsense: }\n");
    broken.close();
    // A second scene over the same resolver, so the failed load does not touch the window the
    // suite shares.
    RootScene scene(*run().resolver, application());
    LogCapture log;
    const QUrl url = QUrl::fromLocalFile(broken.fileName());
    EXPECT_FALSE(scene.load(url));
    const QStringList critical = log.messages(QtCriticalMsg);
    // Exactly one message: the file and the QML errors are reported together, not as one critical
    // line per error.
    ASSERT_EQ(critical.size(), 1);
    EXPECT_TRUE(critical[0].startsWith("Failed to load " + url.toString())) << critical[0].toStdString();
    EXPECT_TRUE(critical[0].contains("Broken.qml:2")) << critical[0].toStdString();
    // A scene whose load failed has no window to hand out.
    EXPECT_EQ(scene.window(), nullptr);
}

// A show of many snapshots opened through the open command, in a console of its own.
using LongLoadRootSceneTest = SceneFixture<false>;

// The item's place in the scene as it is now (a text's size follows what it shows).
QRect placeOf(QQuickItem* item)
{
    // Widened to whole pixels, so that the edges of a text at a fractional position are still
    // inside the rectangle.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
}

// The light pixels of the image within a place of the scene.
int lightPixelsUnder(const QImage& image, const QRect& place)
{
    // The place is cut to the image, so a rectangle that hangs over an edge is counted as far as
    // it goes and one outside gives 0. A pixel is light above 150 on a lightness scale of 0 to
    // 255.
    int light = 0;
    for (int y = std::max(0, place.top()); y <= std::min(image.height() - 1, place.bottom()); ++y) {
        for (int x = std::max(0, place.left()); x <= std::min(image.width() - 1, place.right()); ++x)
            light += image.pixelColor(x, y).lightness() > 150 ? 1 : 0;
    }
    return light;
}

// Pixels of a place of the scene that differ between two images of it.
int changedPixelsUnder(const QImage& before, const QImage& after, QRect place)
{
    // Cut to both images, as reading a pixel outside either would be invalid. Without common
    // ground the loops do not run and the result is 0.
    place = place.intersected(before.rect()).intersected(after.rect());
    int changed = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    }
    return changed;
}

// All the while a long load checks the chosen file and goes through the show's snapshots the
// window is served every few milliseconds and never held for 100 ms; the indicator tells which
// snapshot the load has got to, and the drawn ring moves on with it.
TEST_F(LongLoadRootSceneTest, ALongLoadTellsWhichSnapshotItIsAtWhileTheWindowRunsOn)
{
    // Enough snapshots for the load to last while the timer below looks at it many times.
    constexpr int kSnapshots = 300;
    const QString show = run().home.filePath(QStringLiteral("Tour.session"));
    UserInterface::SessionManager* sessions = run().scene->sessionManager();
    // The show is first saved by the program itself, so that the file that is then grown has the
    // program's own tables and a real first snapshot.
    sessions->saveSessionAs(QUrl::fromLocalFile(show));
    ASSERT_TRUE(GrownShow::grow(show, kSnapshots));

    QElapsedTimer clock;
    clock.start();
    // The time of the last look at the running load; -1 means that no stretch is open, so the next
    // look starts one without counting the time before it.
    qint64 lastTurn = -1;
    qint64 longestHold = 0;
    // The texts the indicator showed, each change once and in order.
    QStringList told;
    QImage first;
    QImage last;
    QString lastGrabbed;
    // Where the count and the ring were drawn in the first and the last grab.
    QRect firstText;
    QRect lastText;
    QRect ringPlace;
    // The check of the chosen file, before the load begins: the longest stretch the window was
    // not served in. Both stretches are counted without the time frames took to draw (drawing
    // the whole console takes its time in a debug build on a busy machine, load or not).
    bool loadBegun = false;
    // The same idea as lastTurn, for the stretch before the load begins; it goes back to -1 once
    // the load has been seen.
    qint64 lastCheckTurn = -1;
    qint64 longestCheckHold = 0;
    // Atomic because the handlers below run directly in the thread that emits the signals, which
    // can be a render thread, while the timer reads the values in the main thread.
    std::atomic<qint64> drawingStarted{0};
    std::atomic<qint64> drawingMs{0};
    QTimer turns;
    // From the start of synchronising to the swapped frame counts as drawing. The timer object is
    // the connections' context, so they end with it and cannot touch the local variables
    // afterwards.
    QObject::connect(
        window(), &QQuickWindow::beforeSynchronizing, &turns, [&] { drawingStarted = clock.elapsed(); },
        Qt::DirectConnection);
    QObject::connect(
        window(), &QQuickWindow::frameSwapped, &turns, [&] { drawingMs += clock.elapsed() - drawingStarted; },
        Qt::DirectConnection);
    // Looking every 5 ms leaves a wide margin below the 100 ms that count as a hold.
    turns.setInterval(5);
    QObject::connect(&turns, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        // Read and reset in one step, so that a frame's time is taken off one stretch and not also
        // off the next. With looks at 100 and 160 ms and 40 ms of drawing between them, the hold
        // counts as 20 ms.
        const qint64 drawn = drawingMs.exchange(0);
        // The stretch since the last turn of the check counts, the one that ends in the load's
        // start too.
        if (lastCheckTurn >= 0)
            longestCheckHold = std::max(longestCheckHold, now - lastCheckTurn - drawn);
        // Once true it stays true, so the end of the load does not reopen the measuring of the
        // check.
        loadBegun = loadBegun || uiConsoleLoading();
        // Closes the first measurement when the load starts. The stretch that ended in the start
        // was already counted above.
        lastCheckTurn = loadBegun ? -1 : now;
        auto* text = qobject_cast<QQuickItem*>(run().find("loadIndicatorProgressText"));
        const QString shown = text ? text->property("text").toString() : QString();
        // Without a count on show there is nothing to measure; the stretch is dropped, so that a
        // pause between two loads is not taken for a hold.
        if (shown.isEmpty()) {
            lastTurn = -1;
            return;
        }
        if (lastTurn >= 0)
            longestHold = std::max(longestHold, now - lastTurn - drawn);
        if (told.isEmpty() || told.last() != shown)
            told << shown;
        // A new count is drawn: grabbed, the grab being the test's own time.
        if (shown != lastGrabbed && text->isVisible()) {
            // Which of each pair is filled depends on whether the first image is still empty. The
            // text's place therefore has to be stored before the grab: the other way round the
            // first place would land among the later ones. Each further grab overwrites the last
            // image and its place.
            auto* ring = qobject_cast<QQuickItem*>(run().find("loadIndicatorRing"));
            if (ring)
                ringPlace = placeOf(ring);
            (first.isNull() ? firstText : lastText) = placeOf(text);
            (first.isNull() ? first : last) = window()->grabWindow();
            // One grab per count: the next happens when the text differs, which keeps the costly
            // grabs few.
            lastGrabbed = shown;
        }
        // A grab takes the test's own time.
        lastTurn = clock.elapsed();
    });
    turns.start();
    LogCapture log;
    // The window is served before the request, so that a request that holds it counts.
    QElapsedTimer served;
    served.start();
    // Events are processed until the timer has looked once, so that lastCheckTurn holds a time
    // before the file is chosen. Otherwise a request that blocked from its first moment would have
    // no earlier look to be measured from.
    while (lastCheckTurn < 0 && !loadBegun && served.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    sessions->loadSessionFrom(QUrl::fromLocalFile(show));
    // The load is over when the session's address is the show and nothing is loading. The address
    // alone is not enough, nor is the flag, which is also false before the load begins. Three
    // minutes allow for a slow machine.
    ASSERT_TRUE(eventually(
        [&] { return sessions->sessionFileUrl() == QUrl::fromLocalFile(show) && !uiConsoleLoading(); }, 180000))
        << log.messages().join('\n').toStdString();
    turns.stop();

    // At least two different counts are needed to speak of progress, and the comparison of images
    // needs two grabs.
    ASSERT_GE(told.size(), 2) << told.join(" | ").toStdString();
    int previous = 0;
    const QRegularExpression count(QStringLiteral("^Loading snapshot (\\d+) of %1$").arg(kSnapshots));
    // The numbers have to rise strictly but may skip, since the timer sees only some of them: 12,
    // 57, 140 is fine, while 57, 12 fails. The last may not exceed the number of snapshots.
    for (const QString& shown : told) {
        const QRegularExpressionMatch match = count.match(shown);
        ASSERT_TRUE(match.hasMatch()) << shown.toStdString();
        EXPECT_GT(match.captured(1).toInt(), previous) << told.join(" | ").toStdString();
        previous = match.captured(1).toInt();
    }
    EXPECT_LE(previous, kSnapshots);
    EXPECT_LT(longestHold, 100) << "the window was held for " << longestHold << " ms";
    EXPECT_TRUE(loadBegun);
    EXPECT_LT(longestCheckHold, 100) << "the check of the chosen file held the window for " << longestCheckHold << " ms";

    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(last.isNull());
    saveTestShot(first, QStringLiteral("scene-long-load-first"));
    saveTestShot(last, QStringLiteral("scene-long-load-later"));
    // An empty place would make the pixel counts below 0 for a reason that has nothing to do with
    // the drawing.
    ASSERT_FALSE(firstText.isEmpty() || lastText.isEmpty() || ringPlace.isEmpty());
    EXPECT_GT(lightPixelsUnder(first, firstText), 50) << "the count is drawn";
    EXPECT_GT(lightPixelsUnder(last, lastText), 50);
    // Only the ring's own place is compared, so a changed count beside it cannot pass for a
    // turning ring.
    EXPECT_GT(changedPixelsUnder(first, last, ringPlace), 20) << "the ring moved on";
    // The two texts can differ in width, so the area that holds both is compared.
    EXPECT_GT(changedPixelsUnder(first, last, firstText.united(lastText)), 0) << "the count moved on";
    EXPECT_TRUE(qmlWarnings(log).isEmpty()) << qmlWarnings(log).join('\n').toStdString();
}

// What became of the session and its files, as the user reads it: the program started on a
// damaged working file.
class SessionMessagesRootSceneTest : public SceneFixture<false, true>
{
protected:
    // The dialog on top of the view stack, once it is there.
    QQuickItem* dialogNamed(const QString& name) const
    {
        // The load that led to it may still be fading its indicator out, which covers the window.
        if (!eventually([&] { return stackedNames().contains(name) && !startUpLoadShown(); }, 30000))
            return nullptr;
        // Null after 30 seconds without the dialog. Callers assert on the result before they use
        // it.
        return qobject_cast<QQuickItem*>(evaluate(QStringLiteral("viewStack.find(\"%1\")").arg(name)).value<QObject*>());
    }

    static QString textOf(QQuickItem* dialog) { return dialog->property("text").toString(); }

    // A file name as the messages show it: a word joiner after each "-".
    static QString unbroken(QString name) { return name.replace(QLatin1Char('-'), QStringLiteral("-\u2060")); }

    // Each part lies within one line of the message as laid out, at the size it is drawn in.
    static void expectOnOneLine(QQuickItem* dialog, const QStringList& parts)
    {
        // Lays the message out a second time, since a QML text does not tell where its lines
        // break, and then looks up the line each part falls into.
        QQuickItem* text = findItem(dialog, QStringLiteral("confirmText"));
        ASSERT_NE(text, nullptr);
        QFont font = text->property("font").value<QFont>();
        // The size is the one used after fitting; with the size asked for, the lines would break
        // elsewhere.
        font.setPixelSize(text->property("fontInfo").value<QJSValue>().property(QStringLiteral("pixelSize")).toInt());
        QString shown = text->property("text").toString();
        // A text layout takes a whole paragraph and does not break at "\n"; the line separator is
        // the character that it does break at. Both are one character, so positions stay the same.
        shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
        QTextLayout layout(shown, font);
        QTextOption option(Qt::AlignHCenter);
        // The scene's wrap modes are the text layout's.
        option.setWrapMode(QTextOption::WrapMode(text->property("wrapMode").toInt()));
        layout.setTextOption(option);
        layout.beginLayout();
        // An invalid line is how the layout says that the text is used up. Each line gets the
        // item's width, at which it wraps.
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(text->width());
        }
        layout.endLayout();
        // Guards the method itself: with another number of lines than the scene drew, the copy
        // would say nothing about the real message.
        EXPECT_EQ(layout.lineCount(), text->property("lineCount").toInt());
        for (const QString& part : parts) {
            SCOPED_TRACE(part.toStdString());
            // A part that begins at 90 with 20 characters ends at 110, so it fits on a line that
            // covers 80 to 115 and fails on one that ends at 105.
            const int start = shown.indexOf(part);
            ASSERT_GE(start, 0);
            const QTextLine line = layout.lineForTextPosition(start);
            ASSERT_TRUE(line.isValid());
            EXPECT_LE(start + part.size(), line.textStart() + line.textLength());
        }
    }

    // The dialog as drawn: its frame on the last screen, and the button asked for at the
    // frame's lower corner; the button that is not shown leaves the frame's colour there.
    void expectDrawn(QQuickItem* dialog, bool cancelShown, const char* shot)
    {
        QQuickItem* frame = findItem(dialog, QStringLiteral("confirmFrame"));
        ASSERT_NE(frame, nullptr);
        // The dialog fades in; before it is fully opaque its colours would be mixed with those
        // behind it.
        ASSERT_TRUE(eventually([&] { return dialog->opacity() == 1.0 && dialog->isVisible(); }));
        QTest::qWait(100);
        const QImage image = window()->grabWindow();
        saveShot(image, shot);
        // Maps a point of an item to the grabbed image, which counts device pixels while the scene
        // does not.
        const auto colourAt = [&](QQuickItem* item, QPointF point) {
            return image.pixelColor((item->mapToScene(point) * window()->devicePixelRatio()).toPoint());
        };
        const QColor frameColour = ConsoleColors::instance()->property("channelLightBg").value<QColor>();
        const QPointF frameTopLeft = frame->mapToScene(QPointF(0, 0));
        // The last of two screens begins at 1280, so a frame there has its left edge at that or
        // beyond.
        EXPECT_GE(frameTopLeft.x(), 1280) << "on the last screen";
        EXPECT_TRUE(near(colourAt(frame, QPointF(12, 12)), frameColour));
        // Each button's square at its left edge, clear of its icon.
        const struct
        {
            const char* button;
            const char* colour;
            bool shown;
        } buttons[] = {{"okButton", "darkGreen", true}, {"cancelButton", "darkRed", cancelShown}};
        for (const auto& button : buttons) {
            SCOPED_TRACE(button.button);
            // Both buttons have a part of the same name, so the search starts from the button and
            // not from the dialog.
            QQuickItem* square = findItem(findItem(dialog, QString::fromLatin1(button.button)), QStringLiteral("buttonBackground"));
            ASSERT_NE(square, nullptr);
            // Four pixels in and halfway down, still on the bare square.
            const QColor drawn = colourAt(square, QPointF(4, square->height() / 2));
            if (button.shown) {
                // The square is shaded: its hue is the button's.
                const QColor expected = ConsoleColors::instance()->property(button.colour).value<QColor>();
                // The shading changes the lightness, so only the hue is compared. The saturation
                // check keeps a grey, whose hue says nothing, from being accepted.
                EXPECT_EQ(drawn.hslHue(), expected.hslHue()) << drawn.name().toStdString();
                EXPECT_GT(drawn.hslSaturation(), 200) << drawn.name().toStdString();
            } else {
                // A hidden button keeps its place, so the point can be worked out as for a visible
                // one and has to show the frame behind it.
                EXPECT_TRUE(near(drawn, frameColour));
            }
        }
        // The text is within the frame.
        QQuickItem* text = findItem(dialog, QStringLiteral("confirmText"));
        ASSERT_NE(text, nullptr);
        // The text may wrap and shrink but not spill over its item; half a pixel covers rounding.
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5);
        EXPECT_LE(text->property("contentHeight").toReal(), text->height() + 0.5);
    }

    static void saveShot(const QImage& image, const char* name) { saveTestShot(image, QLatin1String(name)); }

    void click(QQuickItem* item) const
    {
        // A real mouse event at the item's centre, so the click fails to arrive if something else
        // covers the button.
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    UserInterface::SessionManager* sessionManager() const { return run().scene->sessionManager(); }

    void waitForLoadEnd() const
    {
        // Both have to be over: the model's loading flag and the name of the file the session
        // manager is loading. A failed wait ends only this helper, not the test that called it.
        ASSERT_TRUE(eventually([&] { return !uiConsoleLoading() && sessionManager()->loadingSessionFilename().isEmpty(); },
                               30000));
    }

    QStringList homeEntries() const
    {
        // Hidden entries are included because the working file's name begins with a dot.
        return QDir(run().home.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

TEST_F(SessionMessagesRootSceneTest, ADamagedWorkingFileAtStartUpIsNamedWhereItWasKept)
{
    // Has to run first in its suite: the message comes from the start of the program, and SetUp()
    // leaves it on the stack for this test.
    QQuickItem* message = dialogNamed(QStringLiteral("Session Not Read"));
    ASSERT_NE(message, nullptr) << stackedNames().join(", ").toStdString();
    // No documents folder: kept in the home folder, under a name the Load dialog lists.
    const QStringList kept = QDir(run().home.path()).entryList({"autosave.unreadable-*.session"}, QDir::Files);
    // Exactly one: the damaged file is kept once, under a name whose middle part varies, which is
    // why it is matched by a pattern.
    ASSERT_EQ(kept.size(), 1);
    const QString keptPath = QDir(run().home.path()).filePath(kept.front());
    // With the reason the log has.
    EXPECT_EQ(textOf(message), "The session could not be read. File is not a database. A clean session was loaded. The "
                               "unreadable file was kept as\n"
                                   + unbroken(kept.front()) + "\nin " + run().home.path() + ".");
    EXPECT_EQ(message->property("title").toString(), "Session Not Read");
    QFile keptFile(keptPath);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    // The bytes are those written before the start, so the file was put aside without being
    // changed.
    EXPECT_EQ(keptFile.readAll(), QByteArray(SceneRun::DamagedWorkingFile));
    expectDrawn(message, false, "session-not-read");
    expectOnOneLine(message, {unbroken(kept.front()), "in " + run().home.path() + "."});

    // Read and put away; the clean session is there.
    click(findItem(message, QStringLiteral("okButton")));
    EXPECT_TRUE(eventually([&] { return stackedNames().isEmpty(); }));
    // A clean session has no file of its own yet, and one snapshot to start from.
    EXPECT_TRUE(sessionManager()->untitledSession());
    EXPECT_EQ(evaluate("uiModel.session.snapshots.rowCount()").toInt(), 1);
}

TEST_F(SessionMessagesRootSceneTest, AChosenFileThatIsNoSessionIsRefusedWithTheChoiceOfANewSession)
{
    // SetUp() does not clear the stack in this suite, so the test does it before it waits for a
    // dialog by name.
    closeAllViews();
    QFile notes(run().home.filePath(QStringLiteral("notes.session")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("set list: intro, verse, chorus");
    notes.close();
    // A mark on the open session: as long as the name reads "Kept", no other session has replaced
    // it.
    evaluate("uiModel.session.currentSnapshot.name = \"Kept\"");
    const QUrl url = QUrl::fromLocalFile(notes.fileName());

    // Keeping comes first, because it needs the marked session; the new session of the second
    // round replaces it.
    for (const char* choice : {"cancelButton", "okButton"}) {
        SCOPED_TRACE(choice);
        sessionManager()->loadSessionFrom(url);
        QQuickItem* offer = dialogNamed(QStringLiteral("Cannot Open Session"));
        ASSERT_NE(offer, nullptr);
        // With the reason that the log has.
        EXPECT_EQ(textOf(offer), "notes.session cannot be opened as a session. File is not a database. Start a new "
                                 "session, or keep the current one?");
        EXPECT_EQ(offer->property("okText").toString(), "New Session");
        EXPECT_EQ(offer->property("cancelText").toString(), "Keep Current");
        EXPECT_FALSE(uiConsoleLoading()) << "nothing is loading while the user chooses";
        // Here both buttons have to be drawn, unlike the messages that only inform.
        expectDrawn(offer, true, "cannot-open-session");
        click(findItem(offer, QString::fromLatin1(choice)));
        EXPECT_TRUE(eventually([&] { return !stackedNames().contains("Cannot Open Session"); }));
        if (QByteArray(choice) == "cancelButton") {
            // The current session stays loaded as it was.
            QTest::qWait(200);
            // The short wait before this gives a load that should not happen the time to show
            // itself.
            EXPECT_FALSE(uiConsoleLoading());
            EXPECT_EQ(evaluate("uiModel.session.currentSnapshot.name").toString(), "Kept");
        } else {
            // Holds as soon as the load is seen or has already replaced the name, so a load that
            // is over quickly is not missed. Only then does waiting for its end make sense.
            EXPECT_TRUE(eventually([&] { return uiConsoleLoading() || evaluate("uiModel.session.currentSnapshot.name").toString() != "Kept"; }, 30000));
            waitForLoadEnd();
            EXPECT_NE(evaluate("uiModel.session.currentSnapshot.name").toString(), "Kept") << "a new session";
            EXPECT_TRUE(sessionManager()->untitledSession());
        }
    }
    // The refused file is the user's, and two attempts to open it may not have altered it.
    QFile unchanged(notes.fileName());
    ASSERT_TRUE(unchanged.open(QIODevice::ReadOnly));
    EXPECT_EQ(unchanged.readAll(), QByteArray("set list: intro, verse, chorus"));
}

// A show whose snapshot table was rebuilt by hand, its rows gone while its channels' rows
// remain, is refused with the reason instead of loading as an empty show, and the session
// the user had is kept.
TEST_F(SessionMessagesRootSceneTest, AChosenFileWithRowsOfMissingSnapshotsIsRefusedWithItsReason)
{
    closeAllViews();
    evaluate("uiModel.session.currentSnapshot.name = \"Kept\"");
    const QString chosen = run().home.filePath(QStringLiteral("damaged.session"));
    SessionFileFixtures::writeRowsOfMissingSnapshots(chosen);
    // Taken before the attempt and compared at the end, to show that checking the file does not
    // write to it.
    const QByteArray chosenBefore = SessionFileFixtures::fileHash(chosen);

    sessionManager()->loadSessionFrom(QUrl::fromLocalFile(chosen));
    QQuickItem* offer = dialogNamed(QStringLiteral("Cannot Open Session"));
    ASSERT_NE(offer, nullptr) << stackedNames().join(", ").toStdString();
    // The counts per table come from the rows the fixture wrote, and the singular of "1 Effect
    // row" is part of what is checked.
    EXPECT_EQ(textOf(offer), "damaged.session cannot be opened as a session. The session file has rows that refer to "
                             "rows it lacks: 3 Channel rows to Snapshot, 1 Effect row to Snapshot. Start a new "
                             "session, or keep the current one?");
    EXPECT_EQ(offer->property("cancelText").toString(), "Keep Current");
    expectDrawn(offer, true, "cannot-open-session-rows-of-missing-snapshots");

    click(findItem(offer, QStringLiteral("cancelButton")));
    EXPECT_TRUE(eventually([&] { return !stackedNames().contains("Cannot Open Session"); }));
    QTest::qWait(200);
    EXPECT_FALSE(uiConsoleLoading());
    EXPECT_EQ(evaluate("uiModel.session.currentSnapshot.name").toString(), "Kept");
    EXPECT_EQ(SessionFileFixtures::fileHash(chosen), chosenBefore);
}

// A file at the newest version that lacks nearly every table: the reason names as many
// whole tables as a message takes and ends with the count of the others.
TEST_F(SessionMessagesRootSceneTest, ALongReasonKeepsWholeItemsAndCountsTheRest)
{
    closeAllViews();
    const QString chosen = run().home.filePath(QStringLiteral("lacking.session"));
    {
        // The block closes the database before the file is checked, so nothing of it is still held
        // open. The version is set to the newest, which leaves the missing tables as the reason
        // for the refusal and not the file's age.
        Kestrune::Database::SqLiteDatabase file(chosen, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        file.execute("CREATE TABLE Notes (id INTEGER PRIMARY KEY); PRAGMA user_version = "
                     + std::to_string(Kestrune::Database::SchemaMigrator::newestVersion) + ";");
    }
    QString full;
    // The migrator gives the whole reason; the message in the dialog is the shortened form of it.
    ASSERT_FALSE(Kestrune::Database::SchemaMigrator().canOpen(chosen, nullptr, &full));
    const QString head = QStringLiteral("The session file lacks what the program reads: ");
    ASSERT_TRUE(full.startsWith(head)) << full.toStdString();
    // The whole list of what is missing, the measure for the shortened one.
    const QStringList all = full.mid(head.size()).split(QStringLiteral(", "));

    sessionManager()->loadSessionFrom(QUrl::fromLocalFile(chosen));
    QQuickItem* offer = dialogNamed(QStringLiteral("Cannot Open Session"));
    ASSERT_NE(offer, nullptr) << stackedNames().join(", ").toStdString();
    const QString text = textOf(offer);
    const QString start = QStringLiteral("lacking.session cannot be opened as a session. ") + head;
    const QString end = QStringLiteral(" Start a new session, or keep the current one?");
    ASSERT_TRUE(text.startsWith(start) && text.endsWith(end)) << text.toStdString();
    // What lies between the fixed beginning and end is split into the items shown and the number
    // of those left out. The fixed parts are cut off by length, which the assertion above has made
    // sure of.
    const QRegularExpressionMatch counted = QRegularExpression(QStringLiteral("^(.*) \u2026 and (\\d+) more\\.$"))
                                                .match(text.mid(start.size(), text.size() - start.size() - end.size()));
    ASSERT_TRUE(counted.hasMatch()) << text.toStdString();
    const QStringList shown = counted.captured(1).split(QStringLiteral(", "));
    // The items shown are the first of the full list, in order and none cut short, since a
    // shortened name would differ from its counterpart.
    EXPECT_EQ(shown, all.mid(0, shown.size()));
    // Nothing is lost: with 5 items shown and "12 more", the full list has to hold 17.
    EXPECT_EQ(shown.size() + counted.captured(2).toInt(), all.size());
    // The limit applies to the reason, which includes its opening words. Those are part of the
    // start that is subtracted, so their length is added back.
    EXPECT_LE(text.size() - start.size() - end.size() + head.size(), UserInterface::SessionManager::MaxRefusalLength);
    expectDrawn(offer, true, "cannot-open-session-long-reason");

    click(findItem(offer, QStringLiteral("cancelButton")));
    EXPECT_TRUE(eventually([&] { return !stackedNames().contains("Cannot Open Session"); }));
}

// A chosen file that passed its check but fails to open (it changed in between) is met as a
// refused one: the session the user had stays loaded, and the message says why.
TEST_F(SessionMessagesRootSceneTest, AChosenFileThatFailsToOpenAfterItsCheckKeepsTheCurrentSessionAndSaysWhy)
{
    closeAllViews();
    evaluate("uiModel.session.currentSnapshot.name = \"Kept\"");
    // Kept to show that the refused file has not become the session's file, not even by name.
    const QString fileName = sessionManager()->sessionFileName();
    const QString chosen = run().home.filePath(QStringLiteral("other.session"));
    // Makes a new file of the newest form and applies one change to it. The old file is removed
    // first, as the tables could not be created twice, and the database closes when the lambda
    // ends.
    const auto write = [&chosen](const char* change) {
        QFile::remove(chosen);
        Kestrune::Database::SqLiteDatabase file(chosen, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        Kestrune::Database::SchemaMigrator().createNewest(file);
        file.execute(change);
    };
    write("INSERT INTO Snapshot (id, number, name) VALUES (1, 1, 'Other');");

    sessionManager()->loadSessionFrom(QUrl::fromLocalFile(chosen));
    // The check has already passed when loadSessionFrom() returns, while the load itself begins
    // only later, when events are processed. The change of the file below fits exactly into that
    // gap.
    ASSERT_FALSE(stackedNames().contains("Cannot Open Session")) << "the file passed its check";
    // Before the load starts, the file becomes one whose foreign keys name a table it lacks.
    write("ALTER TABLE Snapshot RENAME TO SnapshotOld; CREATE TABLE Snapshot (id INTEGER NOT NULL PRIMARY KEY ASC, "
          "number INTEGER, name TEXT, note TEXT, hasUnsavedChanges BOOLEAN, gpoSnapshotBehaviour INTEGER); "
          "DROP TABLE SnapshotOld;");

    // Waiting for the dialog is what processes events and lets the load run into the changed file.
    // SQLite rewrote the other tables' foreign keys when the table was renamed, so they still name
    // SnapshotOld after that table was dropped.
    QQuickItem* offer = dialogNamed(QStringLiteral("Cannot Open Session"));
    ASSERT_NE(offer, nullptr) << stackedNames().join(", ").toStdString();
    // The failed load has to be over before the session's name and mark are compared.
    waitForLoadEnd();
    EXPECT_EQ(textOf(offer), "other.session cannot be opened as a session. The session file has foreign keys to tables "
                             "or columns the program does not have: SnapshotOld from Channel, GraphicEqualiserBand, "
                             "ReceiverSocket, SenderSocket, GraphicEqualiser, MatrixBusSend, Effect, Automixer. Start "
                             "a new session, or keep the current one?");
    EXPECT_EQ(offer->property("cancelText").toString(), "Keep Current");
    expectDrawn(offer, true, "cannot-open-session-after-check");
    // The working session was not the one that failed, so the message about an unreadable session
    // has no place here.
    EXPECT_FALSE(stackedNames().contains("Session Not Read"));
    EXPECT_EQ(evaluate("uiModel.session.currentSnapshot.name").toString(), "Kept");
    EXPECT_EQ(sessionManager()->sessionFileName(), fileName);

    click(findItem(offer, QStringLiteral("cancelButton")));
    EXPECT_TRUE(eventually([&] { return !stackedNames().contains("Cannot Open Session"); }));
    QTest::qWait(200);
    EXPECT_FALSE(uiConsoleLoading());
    EXPECT_EQ(evaluate("uiModel.session.currentSnapshot.name").toString(), "Kept");
    // The home folder may hold no entry whose name begins with ".session-" once the failed load is
    // over.
    EXPECT_EQ(homeEntries().filter(QRegularExpression(QStringLiteral("^\\.session-"))), QStringList());
}

TEST_F(SessionMessagesRootSceneTest, SaveAsAddsTheEndingTakesTheUmaskAndIsLogged)
{
    closeAllViews();
    QObject* menu = evaluate("viewStack.openView(\"SessionMenu.qml\", \"Session\", {}, false)").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    QObject* saveAs = menu->findChild<QObject*>(QStringLiteral("sessionSaveAsDialog"));
    QObject* load = menu->findChild<QObject*>(QStringLiteral("sessionLoadDialog"));
    ASSERT_TRUE(saveAs && load);
    // The test uses the dialog drawn in QML, which it can accept by a call; the system's own could
    // not be driven from here.
    saveAs->setProperty("systemDialogEnabled", false);

    // With this mask a file created with 0666 ends up as 0640: read and write for the owner, read
    // for the group, nothing for others. It applies to the whole process and is put back after the
    // save.
    const mode_t before = ::umask(027);
    LogCapture log;
    QMetaObject::invokeMethod(menu, "saveSessionAs");
    ASSERT_TRUE(saveAs->property("isOpen").toBool());
    const QString typed = run().home.filePath(QStringLiteral("show1"));
    QMetaObject::invokeMethod(saveAs, "accept", Q_ARG(QVariant, QUrl::fromLocalFile(typed)));
    ::umask(before);

    // The user typed no ending, so the program adds it; a file under the bare name must not appear
    // as well.
    const QString saved = typed + QStringLiteral(".session");
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_EQ(sessionManager()->sessionFileName(), "show1.session");
    // Qt reports the current user's rights in bits of their own next to the owner's. These are
    // masked out, so that what remains is the file's mode.
    EXPECT_EQ(QFile::permissions(saved) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    EXPECT_EQ(log.messages(QtInfoMsg).filter("Saved session to"), QStringList{"Saved session to " + saved});
    // The load dialog's filter lists it.
    QStringList patterns;
    // A filter may read like "Name (*.a *.b)" or be a bare pattern. The part in brackets is taken
    // if there is one, then split at the spaces.
    for (const QString& filter : load->property("nameFilters").toStringList()) {
        const QRegularExpressionMatch inBrackets = QRegularExpression(QStringLiteral("\\((.*)\\)")).match(filter);
        patterns += (inBrackets.hasMatch() ? inBrackets.captured(1) : filter).split(QLatin1Char(' '));
    }
    EXPECT_EQ(patterns, QStringList{"*.session"});
    // The pattern is applied to the real folder, which ties the ending that saving adds to the one
    // that the load dialog lists.
    EXPECT_TRUE(QDir(run().home.path()).entryList(patterns, QDir::Files).contains("show1.session"));

    // A save that cannot reach its file says why.
    QMetaObject::invokeMethod(menu, "saveSessionAs");
    // The folder "missing" does not exist, so the file cannot be created there.
    const QString unreachable = run().home.filePath(QStringLiteral("missing/show2"));
    QMetaObject::invokeMethod(saveAs, "accept", Q_ARG(QVariant, QUrl::fromLocalFile(unreachable)));
    QQuickItem* failed = dialogNamed(QStringLiteral("Session Not Saved"));
    ASSERT_NE(failed, nullptr);
    // The reason is taken from the log and looked for in the dialog, so that the user and the log
    // are told the same thing without the full system text being repeated here.
    const QStringList critical = log.messages(QtCriticalMsg).filter("Unable to save session. The exception was:");
    ASSERT_EQ(critical.size(), 1);
    const QString reason = QString(critical.front()).remove("Unable to save session. The exception was: ");
    EXPECT_TRUE(reason.contains("No such file or directory")) << reason.toStdString();
    EXPECT_EQ(textOf(failed), "The session could not be saved as show2.session. " + reason);
    expectDrawn(failed, false, "session-not-saved");
    // A failed save does not create the folder it lacked.
    EXPECT_FALSE(QFileInfo::exists(run().home.filePath(QStringLiteral("missing"))));
}

TEST_F(SessionMessagesRootSceneTest, FileDialogsStartInTheDocumentsOrTheHomeFolder)
{
    closeAllViews();
    // Without a session file the dialogs have no folder of their own to start in and have to
    // choose one.
    sessionManager()->updateSessionFileUrl(QUrl());
    QObject* menu = evaluate("viewStack.openView(\"SessionMenu.qml\", \"Session\", {}, false)").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    QObject* load = menu->findChild<QObject*>(QStringLiteral("sessionLoadDialog"));
    QObject* saveAs = menu->findChild<QObject*>(QStringLiteral("sessionSaveAsDialog"));
    ASSERT_TRUE(load && saveAs);
    const QString documents = run().home.filePath(QStringLiteral("Documents"));
    // Removed so that the first round really runs without a documents folder, whatever an earlier
    // test left.
    QDir(documents).removeRecursively();
    // Started from elsewhere, as from a source tree.
    QTemporaryDir elsewhere;
    // The current directory belongs to the process; it is moved so that a dialog starting there
    // would be noticed, and put back at the end.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));

    // First without the folder and then with it: the dialogs have to look again at each opening,
    // not once when the menu is made.
    for (bool withDocuments : {false, true}) {
        SCOPED_TRACE(withDocuments);
        if (withDocuments) {
            ASSERT_TRUE(QDir().mkpath(documents));
        }
        const QUrl expected = QUrl::fromLocalFile(withDocuments ? documents : run().home.path());
        for (QObject* dialog : {load, saveAs}) {
            dialog->setProperty("systemDialogEnabled", false);
            QMetaObject::invokeMethod(dialog, "open");
            // The system's dialog stays switched off in this part, so opening only works out the
            // folder and shows the one drawn in QML.
            EXPECT_EQ(dialog->property("startFolder").toUrl().toString(), expected.toString());
            QMetaObject::invokeMethod(dialog, "close");
        }
        // The system's own dialog opens there.
        load->setProperty("systemDialogEnabled", true);
        QMetaObject::invokeMethod(load, "open");
        // The system's dialog is made by a loader when it is opened, so it can be asked for its
        // folder only now.
        QObject* system = load->findChild<QObject*>(QStringLiteral("systemDialogLoader"))->property("item").value<QObject*>();
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(system->property("folder").toUrl().toString(), expected.toString());
        QMetaObject::invokeMethod(load, "close");
        load->setProperty("systemDialogEnabled", false);
    }
    QDir::setCurrent(before);
}

// A clean start (Shift held at launch), and a start after a load was stopped by force, name
// where they kept the previous session once the first load has ended: the file's name on a
// line of its own, whole, and its folder on the next.
TEST_F(SessionMessagesRootSceneTest, TheStartNamesWhereItKeptThePreviousSessionOnLinesOfTheirOwn)
{
    // The folder appears only in the messages: the kept files are named to the session manager but
    // not created.
    const QString folder = run().home.filePath(QStringLiteral("Documents"));
    const struct
    {
        // The title names the dialog on the stack and also decides below which of the two
        // announcements is prepared.
        const char* title;
        const char* shot;
        const char* name;
        QString text;
    } cases[] = {
        {"Clean Session Started", "clean-session-started", "autosave.clean-start-20261215-181500.session",
         "Shift was held at start, so a clean session was loaded. The previous session was kept as"},
        {"Previous Session Kept", "previous-session-kept", "autosave.before-load-20261215-181500.session",
         "A session load was stopped before it ended. The session open before it was kept as"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        closeAllViews();
        const QString kept = QDir(folder).filePath(QString::fromLatin1(c.name));
        // The two ways of starting are told apart by what was handed to the session manager. The
        // list takes one file here but could hold more.
        if (QLatin1String(c.title) == QLatin1String("Clean Session Started"))
            sessionManager()->setCleanStartKeptFile(kept);
        else
            sessionManager()->setStoppedLoadKeptFiles({kept});
        // The message appears when the load has ended, so a load has to follow the announcement.
        sessionManager()->loadCleanSession();
        QQuickItem* message = dialogNamed(QString::fromLatin1(c.title));
        ASSERT_NE(message, nullptr) << stackedNames().join(", ").toStdString();
        EXPECT_EQ(textOf(message), c.text + "\n" + unbroken(QString::fromLatin1(c.name)) + "\nin " + folder + ".");
        expectDrawn(message, false, c.shot);
        // The name with its word joiners has to stay on one line, and so does the folder with the
        // full stop after it.
        expectOnOneLine(message, {unbroken(QString::fromLatin1(c.name)), "in " + folder + "."});
        click(findItem(message, QStringLiteral("okButton")));
        EXPECT_TRUE(eventually([&] { return stackedNames().isEmpty(); }));
    }
}

// A working file that can only be read would drop every change: the storage cannot be brought
// up on it. The message names the file and why; the file is left as it was.
TEST_F(SessionMessagesRootSceneTest, AWorkingFileThatCanOnlyBeReadIsNamedAndTheProgramEndsWithStatusOne)
{
    closeAllViews();
    QQmlApplicationEngine& engine = run().scene->engine();
    // The test keeps running: the exit is only heard.
    QObject::disconnect(&engine, &QQmlEngine::exit, QCoreApplication::instance(), nullptr);
    // The spy is connected after the application's own reaction to the signal was removed, so the
    // exit is recorded without ending the test program.
    QSignalSpy exits(&engine, &QQmlEngine::exit);
    QSignalSpy failures(sessionManager(), &UserInterface::SessionManager::unrecoverableLoadFailure);

    QTemporaryDir elsewhere;
    const QString working = QDir(elsewhere.path()).filePath(QStringLiteral(".autosave.session"));
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("a session of the user's");
    file.close();
    // Takes away the right to write for the length of the test. Where that cannot be achieved it
    // gives a reason, and the test is skipped because its condition is not there.
    UnwritableFile readOnly(working);
    if (!readOnly.failure().isEmpty())
        GTEST_SKIP() << readOnly.failure().toStdString();
    const QByteArray home = qgetenv("HOME");
    // The working file is looked for below HOME, so pointing it at the other folder makes the next
    // load meet the read-only file.
    qputenv("HOME", QFile::encodeName(elsewhere.path()));
    sessionManager()->loadAutosaveSession();
    QQuickItem* message = dialogNamed(QStringLiteral("Session Storage Failed"));
    // Restored before the assertion below, as a failed one would leave the test at once and the
    // scene with the wrong home.
    qputenv("HOME", home);
    ASSERT_NE(message, nullptr) << stackedNames().join(", ").toStdString();
    EXPECT_EQ(failures.count(), 1);
    // The reason is asked from the session manager, as its wording depends on the system.
    const QString reason = sessionManager()->workingFileWriteFailure();
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(textOf(message), "The session file " + working + " cannot be written: " + reason + ". The program will close.");
    // There is no choice to offer, so the dialog can only be confirmed.
    EXPECT_FALSE(message->property("allowCancelling").toBool());
    expectDrawn(message, false, "session-file-storage-failed");
    EXPECT_EQ(exits.count(), 0) << "not before the user has read it";

    click(findItem(message, QStringLiteral("okButton")));
    // Confirming the message is what ends the program; the signal's argument is the status, 1 for
    // a failure.
    ASSERT_TRUE(eventually([&] { return exits.count() == 1; }));
    EXPECT_EQ(exits[0][0].toInt(), 1);
    // The same object as above, which was closed before it was made read-only and can therefore be
    // opened again for reading.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("a session of the user's"));
    // Nothing of the session's beside it (".qttest" is the test mode's settings folder of the
    // scene that runs with this home meanwhile).
    QStringList entries = QDir(elsewhere.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    entries.removeAll(QStringLiteral(".qttest"));
    EXPECT_EQ(entries, QStringList{".autosave.session"});
}

// Last of the suite: the session storage is gone for good.
TEST_F(SessionMessagesRootSceneTest, AnUnwritableSessionFolderIsNamedAndTheProgramEndsWithStatusOne)
{
    closeAllViews();
    QQmlApplicationEngine& engine = run().scene->engine();
    // The test keeps running: the exit is only heard.
    QObject::disconnect(&engine, &QQmlEngine::exit, QCoreApplication::instance(), nullptr);
    QSignalSpy exits(&engine, &QQmlEngine::exit);
    QSignalSpy failures(sessionManager(), &UserInterface::SessionManager::unrecoverableLoadFailure);
    // Taken before the failure, so that the end of the test can show that the real home has
    // neither gained nor lost an entry.
    const QStringList homeBefore = homeEntries();

    // A home folder that cannot be made, whoever runs the test.
    QTemporaryDir outside;
    // An ordinary file stands where a folder would be needed. A path below it cannot be created by
    // anyone, including a user whom permissions do not stop.
    QFile plain(outside.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString unwritable = plain.fileName() + QStringLiteral("/home");
    const QByteArray home = qgetenv("HOME");
    // A home that cannot be made leaves the session without a place for its storage, so the load
    // below fails before it has changed a session file.
    qputenv("HOME", QFile::encodeName(unwritable));
    LogCapture log;
    sessionManager()->loadCleanSession();
    QQuickItem* message = dialogNamed(QStringLiteral("Session Storage Failed"));
    // Put back as soon as the dialog is there or the wait is over, before an assertion can leave
    // the test.
    qputenv("HOME", home);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(failures.count(), 1);
    // Only the beginning and the end are fixed; the system's reason stands between them.
    EXPECT_TRUE(textOf(message).startsWith("The folder " + unwritable + " cannot be written: ")) << textOf(message).toStdString();
    EXPECT_TRUE(textOf(message).endsWith(". The program will close.")) << textOf(message).toStdString();
    EXPECT_FALSE(message->property("allowCancelling").toBool());
    expectDrawn(message, false, "session-storage-failed");
    EXPECT_EQ(exits.count(), 0) << "not before the user has read it";

    click(findItem(message, QStringLiteral("okButton")));
    ASSERT_TRUE(eventually([&] { return exits.count() == 1; }));
    EXPECT_EQ(exits[0][0].toInt(), 1);
    EXPECT_EQ(homeEntries(), homeBefore) << "nothing made or taken away";
    // Only the plain file is in the folder, so the failed attempt left nothing beside it.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"plain"});
}

TEST(ScreenShotterTest, WritesTheWindowIntoTheHomeFolderUnderTheTimeOfTheShot)
{
    TemporaryHome home;
    ScreenShotter shotter;
    {
        // The capture ends with this block, so messages from creating and showing the window below
        // are not mixed in.
        LogCapture log;
        // Without a window there is no image and no file: the result is an empty path, and one
        // warning says why.
        EXPECT_TRUE(shotter.takeScreenShot().isEmpty());
        EXPECT_EQ(log.messages(QtWarningMsg), QStringList{"ScreenShotter: there is no window to take a screen shot of"});
    }
    QQuickWindow window;
    window.resize(64, 48);
    // One even colour, so that any pixel of the picture tells whether the window's content was
    // written.
    window.setColor(Qt::red);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    shotter.setWindow(&window);
    const QString path = shotter.takeScreenShot();
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(home.path()).absolutePath());
    // The name carries the date and the time down to the millisecond, which keeps shots taken in
    // quick succession apart.
    EXPECT_TRUE(QFileInfo(path).fileName().contains(QRegularExpression(
        QStringLiteral("^screenshot_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d-\\d{3}\\.png$"))));
    const QImage image(path);
    // The image is in device pixels: a window of 64 by 48 at a ratio of 2 gives 128 by 96.
    EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
    EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::red));
    // Shows the padding: 7 March at 9:05:01 and 20 ms becomes 03-07, 09-05-01 and 020, so that the
    // names sort by time.
    EXPECT_EQ(ScreenShotter::fileNameFor(QDateTime(QDate(2026, 3, 7), QTime(9, 5, 1, 20))),
              "screenshot_2026-03-07_09-05-01-020.png");
}

TEST(SystemControlTest, UpdatingIsRefusedOnTheDesktop)
{
    LogCapture log;
    UserInterface::SystemControl control;
    // The refusal shows only in the log, since the call gives no result; the list is compared
    // whole, so no other warning may appear.
    control.update();
    EXPECT_EQ(log.messages(QtWarningMsg), QStringList{"Updating is only supported on consoles"});
}

} // namespace

#include "RootSceneTest.moc"
