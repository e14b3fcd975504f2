/*
 * Runs the UI plug-in manager against plug-in libraries copied into a temporary home, together
 * with a real core plug-in manager that is created, loaded and destroyed in a separate thread. The
 * order matters: libraries are installed first, then the core manager is made and loaded, then the
 * UI manager is made and asked to load, which it does only once the core plug-ins are there. The
 * tests read the result from the manager's list, from its one load report in the log, and from the
 * calls each test plug-in notes in its view model.
 */
#include "plugins/ui/PluginManager.h"

#include "plugins/ICoreChannelController.h"
#include "plugins/PluginManager.h"
#include "plugins/api/IConsolePropertyController.h"
#include "plugins/api/IGraphicEQController.h"
#include "plugins/api/IMatrixController.h"
#include "plugins/api/IMeterController.h"
#include "plugins/api/ISnapshotController.h"
#include "plugins/api/IConsoleUIPluginFactory.h"
#include "plugins/api/IConsoleUiPlugin.h"
#include "ui/layout/UiSharedViewState.h"

#include "tests/plugins/BuiltPlugins.h"
#include "tests/plugins/PluginThread.h"
#include "tests/support/FakeConsoleSettings.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/FakeEngineManager.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/FifoRelease.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingLayoutController.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QMutex>
#include <QStringList>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>

#include <unistd.h>

using Kestrune::UI::IConsoleUiPlugin;
using Kestrune::UI::PluginInfo;

namespace {

const QString Separator = loadReportSeparator();

// Builds the report entry of a library that was loaded. The description is derived from the name,
// so "UiP" is expected with "UiP description"; the test plug-ins have to keep to that pattern.
QString uiEntry(const QString& name, const QString& path)
{
    return "\nUI PLUGIN\nPlugin name: \t" + name + "\nDescription: \t" + name + " description\nPlugin path: \t" + path;
}

class NamedConsoleSettings : public FakeConsoleSettings
{
public:
    QString consoleName() const override { return QStringLiteral("FOH left"); }
};

// A UI plug-in manager in the test's GUI thread over a real core plug-in manager in a
// plug-in thread, both loading from the ".plugins" folder of a temporary home.
class UiPluginManagerTest : public ::testing::Test
{
protected:
    ~UiPluginManagerTest() override
    {
        // The UI manager goes first because it holds a plain pointer to the core manager.
        manager.reset();
        // The core manager is destroyed in the thread it was made in. That thread still runs here,
        // as members are destroyed only after this body.
        pluginThread.run([this] { core.reset(); });
    }

    QString pluginDirectory() const { return home.path() + QStringLiteral("/.plugins"); }

    // Copies a built test library to its place and returns the full path, as the load report names
    // it. For example, folder "ui" and file "libui_echo.dylib" give ".plugins/ui/libui_echo.dylib"
    // under the home. An empty folder puts the file directly into ".plugins".
    QString install(const char* built, const QString& folder, const QString& fileName)
    {
        const QString directory = pluginDirectory() + '/' + folder;
        QDir().mkpath(directory);
        const QString target = directory + '/' + fileName;
        // QFile::copy does not overwrite, so installing twice to one place fails here. It is an
        // EXPECT because a gtest ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(QFile::copy(builtPlugin(built), target)) << target.toStdString();
        return target;
    }

    void createCore()
    {
        // A QObject belongs to the thread that creates it, so making the manager here lets queued
        // calls to it run in the plug-in thread. The call blocks until the work is done, so the
        // GUI thread can use the pointer right after.
        pluginThread.run([this] {
            core = std::make_shared<Kestrune::Core::PluginManager>(nullptr, nullptr, nullptr, nullptr, nullptr,
                                                                   nullptr, settings, nullptr, nullptr, nullptr);
        });
    }
    // Separate from createCore, so that a test can look at the UI manager while the core manager
    // exists but has loaded nothing.
    void loadCore()
    {
        pluginThread.run([this] { core->loadPlugins(); });
    }
    void createUi()
    {
        auto layout = std::make_unique<RecordingLayoutController>();
        // The pointer is kept because ownership moves to the manager below; it serves to recognise
        // the object again.
        layoutController = layout.get();
        // Set before the UI manager exists, so that an engine plug-in can be given this manager
        // when it is loaded.
        engine->manager = &engineManager;
        manager = std::make_shared<Kestrune::UI::PluginManager>(settings, core.get(), &viewState, std::move(layout),
                                                                engine, QHostAddress(QStringLiteral("10.0.0.5")));
    }
    // Both managers loaded from what is installed.
    void loadBoth()
    {
        createCore();
        loadCore();
        createUi();
        manager->tryLoadPlugins();
    }

    // Finds the timer as a child object of the manager, and gives null if there is none.
    QTimer* pollTimer() const { return manager->findChild<QTimer*>(); }

    // For tests that look at a certain plug-in, since the position depends on the order in which
    // the folders are found. Plug-ins of the same name fall together into one entry, so the tests
    // check the size of the map or the presence of a key.
    std::map<QString, PluginInfo> byName() const
    {
        std::map<QString, PluginInfo> plugins;
        for (quint16 index = 0; index < manager->plugins(); ++index) {
            const PluginInfo info = manager->plugin(index);
            plugins[info.plugin->name()] = info;
        }
        return plugins;
    }
    // Keeps the manager's order and repeated names, unlike byName, so a plug-in that was loaded
    // twice would show.
    QStringList names() const
    {
        QStringList result;
        for (quint16 index = 0; index < manager->plugins(); ++index)
            result << manager->plugin(index).plugin->name();
        return result;
    }
    // What a test UI plug-in's view model noted.
    static QStringList calls(IConsoleUiPlugin* plugin) { return plugin->viewModel()->property("calls").toStringList(); }

    // Declared first, so the home exists before the managers load from it and is removed after
    // they are gone.
    TemporaryHome home;
    std::shared_ptr<NamedConsoleSettings> settings = std::make_shared<NamedConsoleSettings>();
    Kestrune::UI::UiSharedViewState viewState;
    std::shared_ptr<FakeEngine> engine = std::make_shared<FakeEngine>();
    FakeEngineManager engineManager;
    RecordingLayoutController* layoutController = nullptr;
    // Stands before both managers, so its destructor, which ends the thread, runs after theirs.
    PluginThread pluginThread;
    std::shared_ptr<Kestrune::Core::PluginManager> core;
    std::shared_ptr<Kestrune::UI::PluginManager> manager;
};

TEST_F(UiPluginManagerTest, WaitsForTheCorePluginsThenLoadsOnce)
{
    install("core_echo", "core", "libcore_echo.dylib");
    install("ui_echo", "ui", "libui_echo.dylib");
    createCore();
    createUi();
    ASSERT_NE(pollTimer(), nullptr);
    EXPECT_TRUE(pollTimer()->isActive());
    EXPECT_EQ(pollTimer()->interval(), 1000);
    EXPECT_FALSE(pollTimer()->isSingleShot());

    LogCapture log;
    // The core manager exists but has not loaded: the attempt must leave the list empty, log
    // nothing and keep the timer running for the next try.
    manager->tryLoadPlugins();
    EXPECT_EQ(manager->plugins(), 0);
    EXPECT_TRUE(pollTimer()->isActive());
    EXPECT_TRUE(log.messages().isEmpty());

    loadCore();
    // Drops whatever the loading of the core plug-ins logged, so the one message counted below is
    // the UI manager's report.
    log.clear();
    manager->tryLoadPlugins();
    EXPECT_FALSE(pollTimer()->isActive());
    EXPECT_EQ(names(), QStringList{"UiP"});
    EXPECT_EQ(log.messages(QtDebugMsg).size(), 1);

    // Later ticks load nothing, report nothing and do not restart the timer.
    manager->tryLoadPlugins();
    EXPECT_EQ(names(), QStringList{"UiP"});
    EXPECT_EQ(log.messages(QtDebugMsg).size(), 1);
    EXPECT_FALSE(pollTimer()->isActive());
}

TEST_F(UiPluginManagerTest, TheTimerPollsUntilTheCorePluginsAreLoaded)
{
    install("ui_echo", "ui", "libui_echo.dylib");
    createCore();
    createUi();
    // Shortens the wait from one second; the 50 ms below then leave room for several ticks, none
    // of which may load anything yet.
    pollTimer()->setInterval(10);
    QTest::qWait(50);
    EXPECT_EQ(manager->plugins(), 0);
    EXPECT_TRUE(pollTimer()->isActive());
    loadCore();
    // Nothing here calls tryLoadPlugins, so only a tick of the timer, run by waitUntil, can bring
    // the plug-in into the list.
    EXPECT_TRUE(waitUntil([this] { return manager->plugins() == 1; }));
    EXPECT_FALSE(pollTimer()->isActive());
}

TEST_F(UiPluginManagerTest, TheLoadReportNamesEveryLibraryAndOnlyPluginsAreListed)
{
    const QString echo = install("ui_echo", "echo", "libui_echo.dylib");
    QDir().mkpath(pluginDirectory() + "/text");
    const QString text = pluginDirectory() + "/text/libui_text.dylib";
    {
        // The inner scope closes the file, so its content is written out before the manager looks
        // at it.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
    }
    // Carries the name of a UI plug-in, so it passes the choice by file name and is refused only
    // for the interface it offers.
    const QString coreLibrary = install("core_other_interface", "other", "libui_other.dylib");
    const QString null = install("ui_null", "null", "libui_null.dylib");
    const QString throwing = install("ui_create_throws", "throws", "libui_throws.dylib");
    const QString hollow = install("ui_hollow", "hollow", "libui_hollow.dylib");
    // Neither a library directly in the plug-in folder nor one of another prefix is a UI plug-in.
    install("ui_orphan", QString(), "libui_orphan.dylib");
    // Neither orphan may appear in the report; the count of six entries below would become seven
    // or eight if one did.
    install("ui_orphan", "prefix", "libother_orphan.dylib");
    createCore();
    loadCore();
    createUi();
    LogCapture log;
    manager->tryLoadPlugins();

    // All libraries share one message; a message for each would break this count.
    ASSERT_EQ(log.messages().size(), 1) << log.messages().join('|').toStdString();
    QString report = log.messages().front();
    ASSERT_TRUE(report.startsWith(Separator));
    ASSERT_TRUE(report.endsWith(Separator));
    // The separator stands before the first entry, between entries and after the last. Cutting it
    // off at both ends keeps the split from giving an empty first and last entry.
    report.chop(Separator.size());
    const QStringList entries = report.mid(Separator.size()).split(Separator);
    // Six entries: four failures with a reason, one library that made no plug-in object, and the
    // one that was loaded.
    ASSERT_EQ(entries.size(), 6) << report.toStdString();
    std::map<QString, QString> failures;
    for (const QString& entry : entries) {
        for (const QString& path : {text, coreLibrary, throwing, hollow}) {
            // The report puts "Error: " straight after the path, without a space; what follows is
            // the reason, kept under the path of its library.
            const QString prefix = "Failed to load UI plugin: " + path + "Error: ";
            if (entry.startsWith(prefix))
                failures[path] = entry.mid(prefix.size());
        }
    }
    ASSERT_EQ(failures.size(), 4u) << report.toStdString();
    // Only the presence of a reason is checked for the text file, not its wording.
    EXPECT_FALSE(failures[text].isEmpty());
    // Refused by its metadata: the library was neither loaded nor its root object made.
    EXPECT_EQ(failures[coreLibrary], "The plugin offers the interface \"org.mixdesk.Tests.IOtherTestInterface/1.0\", not \""
                      + QString(KESTRUNE_CONSOLE_UI_PLUGIN_FACTORY_IID) + "\"; it was not loaded");
    EXPECT_FALSE(qEnvironmentVariableIsSet("MIXDESK_OTHER_INTERFACE_PLUGIN_LOADED"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("MIXDESK_OTHER_INTERFACE_PLUGIN_MADE"));
    EXPECT_EQ(failures[throwing], "The plugin threw while it was made: create failed");
    // Its metadata names the right interface, which its root object lacks.
    EXPECT_EQ(failures[hollow], "The plugin object (HollowUiPlugin) does not implement the interface \""
                                    + QString(KESTRUNE_CONSOLE_UI_PLUGIN_FACTORY_IID) + "\" that the library names");
    EXPECT_TRUE(entries.contains("Creation of plugin from path:" + null + "failed!")) << report.toStdString();
    EXPECT_TRUE(entries.contains(uiEntry("UiP", echo))) << report.toStdString();

    ASSERT_EQ(manager->plugins(), 1);
    EXPECT_EQ(manager->plugin(0).folder, pluginDirectory() + "/echo");
}

// A FIFO, a device and a link in a loop named as UI plug-ins are not read, and reported by
// name with the reason; the loading, in the scene's thread, never waits for them.
TEST_F(UiPluginManagerTest, FilesThatAreNoRegularLibrariesAreNotRead)
{
    using namespace ChosenFileFixtures;
    // A proper plug-in beside the others shows that the loading goes on past the files it refuses.
    const QString echo = install("ui_echo", "echo", "libui_echo.dylib");
    const QString fifo = home.path() + "/fifo";
    ASSERT_TRUE(makeFifo(fifo));
    ASSERT_TRUE(QDir().mkpath(pluginDirectory() + "/fifo"));
    ASSERT_TRUE(QDir().mkpath(pluginDirectory() + "/zero"));
    const QString fifoLibrary = pluginDirectory() + "/fifo/libui_fifo.dylib";
    const QString zeroLibrary = pluginDirectory() + "/zero/libui_zero.dylib";
    // The links have the names of libraries while their targets are a FIFO and a device, so the
    // kind of file has to be judged by the target and not by the link.
    ASSERT_TRUE(makeLink(fifoLibrary, fifo));
    ASSERT_TRUE(makeLink(zeroLibrary, "/dev/zero"));
    // Under the library's own name: a FIFO, and a link to itself.
    ASSERT_TRUE(QDir().mkpath(pluginDirectory() + "/pipe"));
    ASSERT_TRUE(QDir().mkpath(pluginDirectory() + "/loop"));
    const QString pipeLibrary = pluginDirectory() + "/pipe/libui_pipe.dylib";
    const QString loopLibrary = pluginDirectory() + "/loop/libui_loop.dylib";
    ASSERT_TRUE(makeFifo(pipeLibrary));
    // symlink does not need its target to exist, so the link can name itself. Following it then
    // fails with the system's "Too many levels of symbolic links", which the report has to pass
    // on.
    ASSERT_EQ(::symlink(QFile::encodeName(loopLibrary).constData(), QFile::encodeName(loopLibrary).constData()), 0);
    createCore();
    loadCore();
    createUi();
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    {
        // The release is given five seconds while the limit below is four, so a load that waits
        // until then fails the test by its time. The scope ends the release before the clock is
        // read.
        FifoRelease release(fifo, std::chrono::seconds(5));
        manager->tryLoadPlugins();
    }
    EXPECT_LT(clock.elapsed(), 4000);
    ASSERT_EQ(log.messages().size(), 1) << log.messages().join('|').toStdString();
    // The outer separators leave empty strings at both ends here, which does not matter as the
    // entries are only searched.
    const QStringList entries = log.messages().front().split(Separator);
    for (const QString& library : {fifoLibrary, zeroLibrary, pipeLibrary})
        EXPECT_TRUE(entries.contains("Failed to load UI plugin: " + library
                                     + "Error: The file is not read: it is not a regular file"))
            << log.messages().front().toStdString();
    EXPECT_TRUE(entries.contains("Failed to load UI plugin: " + loopLibrary
                                 + "Error: The file is not read: Too many levels of symbolic links"))
        << log.messages().front().toStdString();
    EXPECT_TRUE(entries.contains(uiEntry("UiP", echo))) << log.messages().front().toStdString();
}

TEST_F(UiPluginManagerTest, NothingToLoadReportsTheSeparatorAlone)
{
    // The first pass has no ".plugins" folder at all, the second an empty one; both have to give
    // the same report.
    for (const bool withFolder : {false, true}) {
        SCOPED_TRACE(withFolder ? "an empty plug-in folder" : "no plug-in folder");
        if (withFolder)
            QDir().mkpath(pluginDirectory());
        createCore();
        loadCore();
        createUi();
        LogCapture log;
        manager->tryLoadPlugins();
        // With no entries the separators before and after them fall together into one, so the
        // report is not empty and does not hold the separator twice.
        EXPECT_EQ(log.messages(), QStringList{Separator});
        EXPECT_EQ(manager->plugins(), 0);
        // Same order as in the destructor, so the next pass starts with new managers.
        manager.reset();
        pluginThread.run([this] { core.reset(); });
    }
}

TEST_F(UiPluginManagerTest, CorePluginsWithoutUiPluginGetASimpleWrapperAfterTheUiPlugins)
{
    install("core_echo", "p", "libcore_p.dylib");
    install("core_other_id", "q", "libcore_q.dylib");
    const QString echo = install("ui_echo", "uip", "libui_p.dylib");
    install("ui_orphan", "orphan", "libui_orphan.dylib");
    loadBoth();

    // Two UI plug-ins and one wrapper. The core plug-in from core_echo has a UI plug-in of its id
    // and so gets no wrapper; the one from core_other_id has none.
    ASSERT_EQ(manager->plugins(), 3);
    // The UI plug-ins come first, in the order found; the wrapper follows.
    EXPECT_EQ(manager->plugin(2).plugin->name(), "Nine");
    std::map<QString, PluginInfo> plugins = byName();
    // Checked with count first, because the map's index operator would add an empty record for a
    // missing name.
    ASSERT_EQ(plugins.count("UiP"), 1u);
    EXPECT_EQ(plugins["UiP"].folder, QFileInfo(echo).absolutePath());
    // No core plug-in has the orphan's id: it is listed all the same.
    ASSERT_EQ(plugins.count("Orphan"), 1u);

    const PluginInfo wrapper = plugins["Nine"];
    // A wrapper comes from no UI library, so its folder is empty, which tells it apart from a
    // loaded plug-in.
    EXPECT_TRUE(wrapper.folder.isEmpty());
    IConsoleUiPlugin* simple = wrapper.plugin;
    EXPECT_EQ(simple->description(), "Id nine");
    EXPECT_EQ(simple->viewHeader(), "Nine Preferences");
    EXPECT_EQ(simple->color(), QColor(Qt::white));
    EXPECT_EQ(simple->viewUrl(), "SimplePlugin.qml");
    EXPECT_EQ(simple->iconUrl(), "img/mainmenu/diagnostics");
    EXPECT_EQ(simple->layout(), nullptr);

    // The index equal to the count is the first one past the end and gives an empty record, so a
    // caller has to check the plug-in pointer.
    const PluginInfo past = manager->plugin(manager->plugins());
    EXPECT_TRUE(past.folder.isEmpty());
    EXPECT_EQ(past.plugin, nullptr);

    // The wrappers do not keep their manager alive.
    const std::weak_ptr<Kestrune::UI::PluginManager> released = manager;
    manager.reset();
    EXPECT_TRUE(released.expired());
}

TEST_F(UiPluginManagerTest, TheEnginePluginIsMadeForTheEngineAndGetsItsManager)
{
    install("ui_engine", "engine", "libui_engine.dylib");
    install("ui_echo", "echo", "libui_echo.dylib");
    loadBoth();
    std::map<QString, PluginInfo> plugins = byName();
    ASSERT_EQ(plugins.size(), 2u);
    // The address is compared as a number, which proves that the plug-in got this very object. The
    // order counts as well: the plug-in is made first and given the engine manager afterwards.
    EXPECT_EQ(calls(plugins["Engine"].plugin),
              (QStringList{"made by createEnginePlugin",
                           QStringLiteral("engineManager %1").arg(reinterpret_cast<quintptr>(&engineManager))}));
    EXPECT_EQ(calls(plugins["UiP"].plugin), QStringList{"made by create"});
}

TEST_F(UiPluginManagerTest, DataTravelsBetweenUiPluginsAndTheCorePluginOfTheirId)
{
    install("core_echo", "core", "libcore_echo.dylib");
    install("ui_echo", "a", "libui_echo.dylib");
    install("ui_echo_twin", "b", "libui_twin.dylib");
    install("ui_orphan", "c", "libui_orphan.dylib");
    install("core_other_id", "q", "libcore_q.dylib");
    loadBoth();
    std::map<QString, PluginInfo> plugins = byName();
    // Three UI plug-ins and the wrapper for the core plug-in with id 9.
    ASSERT_EQ(plugins.size(), 4u);

    // To the core plug-in, in its thread: the echo plug-in answers, and both UI plug-ins of
    // its id hear the answer in the GUI thread.
    // Noted in the plug-in thread, after the manager's own handler has passed the answer on.
    QMutex answeringMutex;
    QStringList answeringThreads;
    // Returns a copy made under the lock, so the test never reads the list while the plug-in
    // thread appends to it.
    const auto answering = [&] {
        QMutexLocker lock(&answeringMutex);
        return answeringThreads;
    };
    // A direct connection runs the lambda in the thread that emits, so the name noted is that of
    // the thread in which the core plug-in answered.
    QObject::connect(
        core.get(), &Kestrune::Core::IPluginManager::dataSentFromPlugin, core.get(),
        [&] {
            QMutexLocker lock(&answeringMutex);
            answeringThreads << QThread::currentThread()->objectName();
        },
        Qt::DirectConnection);
    manager->sendDataToCorePlugin(7, "ping");
    const QStringList expected{"made by create", "received P received ping in gui"};
    // Two threads fill the two lists, so both are awaited; either alone could be complete while
    // the other is still empty.
    EXPECT_TRUE(waitUntil([&] { return calls(plugins["UiTwin"].plugin).size() == 2 && !answering().isEmpty(); }));
    // Has to be checked before the signals emitted below, which run the same lambda in the GUI
    // thread and add further names.
    EXPECT_EQ(answering(), QStringList{"PluginThread"});
    EXPECT_EQ(calls(plugins["UiP"].plugin), expected);
    EXPECT_EQ(calls(plugins["UiTwin"].plugin), expected);
    // The orphan has another id, so the answer meant for id 7 must not reach it.
    EXPECT_EQ(calls(plugins["Orphan"].plugin), QStringList{"made by create"});

    // Data for an id without UI plug-in is dropped; the wrapper ignores what it is given.
    emit core->dataSentFromPlugin(9, "nine");
    emit core->dataSentFromPlugin(100, "nobody");
    // Gives a queued delivery the chance to run; without this, the checks that nothing arrived
    // could pass too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls(plugins["UiP"].plugin), expected);
    EXPECT_EQ(calls(plugins["Orphan"].plugin), QStringList{"made by create"});
}

TEST_F(UiPluginManagerTest, APluginThatThrowsIsNamedAndTheOthersGoOn)
{
    install("ui_echo", "a", "libui_echo.dylib");
    install("ui_echo_twin", "b", "libui_twin.dylib");
    loadBoth();
    ASSERT_EQ(manager->plugins(), 2);
    LogCapture log;
    // Called directly, without the core manager, so both plug-ins of id 7 receive the data within
    // this call. Each notes it and then throws; the second one's note shows that the first
    // exception did not end the round.
    manager->receiveDataFromCorePlugin(7, "throw now");
    for (IConsoleUiPlugin* plugin : {manager->plugin(0).plugin, manager->plugin(1).plugin})
        EXPECT_EQ(calls(plugin), (QStringList{"made by create", "received throw now in gui"}));
    const QStringList warnings = log.messages(QtWarningMsg);
    // One warning for each plug-in. Both have the id 7, so only the folder in the brackets tells
    // them apart, and the warnings follow the order of the list.
    ASSERT_EQ(warnings.size(), 2);
    for (quint16 index = 0; index < 2; ++index) {
        EXPECT_EQ(warnings.at(index), QStringLiteral("UI plugin 7 (%1) threw from receiveDataFromCore: receiving failed")
                                          .arg(manager->plugin(index).folder));
    }
}

TEST_F(UiPluginManagerTest, LayoutListenersHearOverviewEditsAndSelectedSnapshots)
{
    install("core_other_id", "q", "libcore_q.dylib");
    install("ui_echo", "a", "libui_echo.dylib");
    install("ui_echo_twin", "b", "libui_twin.dylib");
    install("ui_orphan", "c", "libui_orphan.dylib");
    loadBoth();
    std::map<QString, PluginInfo> plugins = byName();
    ASSERT_EQ(plugins.size(), 4u);

    // Three changes but only two notes: the selection of 3 is passed on, while -1 is kept from the
    // listeners.
    emit viewState.overviewEditFinished();
    viewState.setSelectedSnapshot(3);
    viewState.setSelectedSnapshot(-1);
    const QStringList heard{"made by create", "layoutEdited", "snapshotSelected 3"};
    EXPECT_EQ(calls(plugins["UiP"].plugin), heard);
    // The orphan follows the layout although no core plug-in has its id.
    EXPECT_EQ(calls(plugins["Orphan"].plugin), heard);
    // The twin does not follow the layout; the wrapper never does.
    EXPECT_EQ(calls(plugins["UiTwin"].plugin), QStringList{"made by create"});
}

TEST_F(UiPluginManagerTest, TheConsoleInterfaceAnswersFromSettingsAddressCoreManagerAndLayout)
{
    install("core_echo", "core", "libcore_echo.dylib");
    loadBoth();
    EXPECT_TRUE(manager->extendedChannelModeEnabled());
    EXPECT_EQ(manager->consoleName(), "FOH left");
    EXPECT_EQ(manager->consoleIpAddress(), QHostAddress(QStringLiteral("10.0.0.5")));
    manager->updateCurrentIpAddress(QHostAddress(QStringLiteral("192.168.1.20")));
    EXPECT_EQ(manager->consoleIpAddress(), QHostAddress(QStringLiteral("192.168.1.20")));
    // The very object that was moved into the manager, not a copy.
    EXPECT_EQ(manager->layout(), layoutController);
    // Its faces, as plug-in code that holds the QObject finds them.
    EXPECT_EQ(manager->qt_metacast("IConsoleUiInterface"),
              static_cast<Kestrune::UI::IConsoleUiInterface*>(manager.get()));
    // qt_metacast gives a void pointer, and each interface may lie at its own address within the
    // manager, so the expected pointer is cast to that interface before the two are compared.
    EXPECT_EQ(manager->qt_metacast("IPluginManager"), static_cast<Kestrune::UI::IPluginManager*>(manager.get()));

    EXPECT_TRUE(manager->corePluginIsEnabled(7));
    // Called in the GUI thread while the core manager belongs to the plug-in thread; the switch
    // has to show in both managers as soon as the call returns.
    manager->enableCorePlugin(7, false);
    EXPECT_FALSE(manager->corePluginIsEnabled(7));
    EXPECT_FALSE(core->pluginIsEnabled(7));
    // No core plug-in with id 9 is installed in this test, and an unknown id counts as not
    // enabled.
    EXPECT_FALSE(manager->corePluginIsEnabled(9));
}

} // namespace
