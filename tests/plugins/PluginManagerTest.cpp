/*
 * Checks the manager that searches the ".plugins" folder of the home for libraries, loads, starts
 * and stops the plug-ins in them, and relays data, session changes and controllers. The fixture
 * runs the manager in a plug-in thread over fake settings and a fake session, and notes each block
 * of data the manager emits together with the emitting thread. A test usually installs prebuilt
 * plug-ins, then calls create and load, and only then starts plug-ins or sends them data. The
 * result of loading is read from the captured log and from the manager's list.
 */
#include "plugins/PluginManager.h"

#include "plugins/ChannelController.h"
#include "plugins/ConsolePropertyController.h"
#include "plugins/GraphicEQController.h"
#include "plugins/MatrixController.h"
#include "plugins/MeterController.h"
#include "plugins/SnapshotController.h"
#include "plugins/api/IConsolePluginFactory.h"
#include "plugins/api/IConsolePropertyChangeListener.h"
#include "plugins/api/ISnapshotChangeListener.h"

#include "tests/plugins/BuiltPlugins.h"
#include "tests/plugins/PluginThread.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/FakeConsoleSettings.h"
#include "tests/support/FifoRelease.h"
#include "tests/support/FakeSession.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingSnapshotManager.h"
#include "tests/support/TemporaryHome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include <unistd.h>

using Kestrune::Core::CorePluginInfo;
using Kestrune::Core::IPluginManager;
using Kestrune::Core::PluginManager;

namespace {

// Loading reports all its entries in one message, with this text before the first entry, between
// the entries and after the last.
const QString Separator = loadReportSeparator();

// Hears the session and snapshot changes the bridge passes on, in the plug-in thread.
class SessionListener : public Kestrune::IConsolePropertyChangeListener, public Kestrune::ISnapshotChangeListener
{
public:
    // Only new session names and created snapshots are noted, so the other changes leave no trace
    // in heard.
    bool isListening() const override { return true; }
    void sessionLoadStarted() override {}
    void sessionLoadFinished() override {}
    void sessionNameChanged(QString name) override { note("name " + name); }
    void sessionFileUrlChanged(QString) override {}
    void busModesChanged() override {}
    void busChangedToGroup() override {}
    void busChangedToAux() override {}
    void snapshotLoadStateChanged(int, quint16) override {}
    void snapshotNumberingChanged() override {}
    void snapshotCreated(quint16 number) override { note(QStringLiteral("created %1").arg(number)); }
    void snapshotDeleted(quint16) override {}
    void snapshotUpdated(quint16) override {}
    void snapshotRenamed(quint16) override {}

    // Changes arrive in the plug-in thread while the test reads in its own, so a copy is made
    // under the lock.
    QStringList heard() const
    {
        QMutexLocker lock(&m_mutex);
        return m_heard;
    }

private:
    void note(const QString& text)
    {
        QMutexLocker lock(&m_mutex);
        m_heard << text;
    }
    mutable QMutex m_mutex;
    QStringList m_heard;
};

// A plug-in manager with real controllers over a fake session, living in a plug-in thread
// of the test, and a temporary home whose ".plugins" folder the test fills.
class PluginManagerTest : public ::testing::Test
{
protected:
    PluginManagerTest()
    {
        // Which thread posted each block of data, as the manager emits it.
        postedConnection = [this](quint16 id, const QByteArray& data) {
            // This runs in the thread that emits, which may be the plug-in thread or the test's,
            // hence the lock. Both lists grow together, so the index of a text also finds its
            // thread.
            QMutexLocker lock(&m_mutex);
            m_posted.push_back(QStringLiteral("%1 %2").arg(id).arg(QString::fromUtf8(data)));
            m_postingThreads.push_back(QThread::currentThread()->objectName());
        };
    }
    ~PluginManagerTest() override
    {
        // The manager lives in the plug-in thread and has to end there; left to the members' own
        // destruction, it would end in the test's thread. If a test has already reset it, this
        // does nothing.
        pluginThread.run([this] { manager.reset(); });
    }

    QString pluginDirectory() const { return home.path() + QStringLiteral("/.plugins"); }

    // Copies a built plug-in (or any file) into a folder below ".plugins"; an empty folder
    // puts it into ".plugins" itself. Answers the copy's path.
    QString install(const QString& source, const QString& folder, const QString& fileName)
    {
        const QString directory = folder.isEmpty() ? pluginDirectory() : pluginDirectory() + '/' + folder;
        QDir().mkpath(directory);
        const QString target = directory + '/' + fileName;
        // QFile::copy does not overwrite, so installing the same file name twice in one folder
        // fails here.
        EXPECT_TRUE(QFile::copy(source, target)) << source.toStdString() << " to " << target.toStdString();
        return target;
    }

    void create(bool withChannelController = true)
    {
        // A QObject belongs to the thread that creates it, so the manager and its controllers are
        // made inside the plug-in thread.
        pluginThread.run([&] {
            // With false the manager gets an empty pointer, as for a console without a channel
            // controller.
            auto channels = withChannelController ? std::make_unique<Kestrune::Core::ChannelController>(&session)
                                                  : std::unique_ptr<Kestrune::Core::ChannelController>();
            auto snapshots = std::make_unique<Kestrune::Core::SnapshotController>(sharedSnapshots);
            // The tests only compare the addresses of these controllers, so null and an empty list
            // of matrix inputs are enough.
            auto meters = std::make_unique<Kestrune::Core::MeterController>(nullptr);
            auto graphicEqs = std::make_unique<Kestrune::Core::GraphicEQController>(nullptr);
            auto matrix = std::make_unique<Kestrune::Core::MatrixController>(std::vector<KestruneCore::IMatrixInput*>{});
            auto properties =
                std::make_unique<Kestrune::Core::ConsolePropertyController>(settings, &session, nullptr, nullptr);
            // The plain addresses are taken before the moves below, which leave the local pointers
            // empty. The order has to match the members of Controllers.
            controllers = {snapshots.get(), meters.get(), graphicEqs.get(), matrix.get(), properties.get(), channels.get()};
            // The settings go in twice because one fake plays two parts; one of them is the
            // reservation of ports that connectionManager hands out.
            manager = std::make_shared<PluginManager>(std::move(snapshots), std::move(meters), std::move(graphicEqs),
                                                      std::move(matrix), std::move(properties), std::move(channels),
                                                      settings, settings, &session, &snapshotManager);
            // A direct connection keeps the call in the emitting thread. A queued one would run in
            // the manager's thread and hide who really posted.
            QObject::connect(manager.get(), &IPluginManager::dataSentFromPlugin, manager.get(), postedConnection,
                             Qt::DirectConnection);
        });
    }
    void load()
    {
        pluginThread.run([this] { manager->loadPlugins(); });
    }
    void run(void (IPluginManager::*operation)())
    {
        pluginThread.run([this, operation] { (manager.get()->*operation)(); });
    }
    void listen()
    {
        pluginThread.run([this] {
            // The listener implements both interfaces, so each call converts the pointer
            // explicitly; passed as it is, it would fit more than one overload.
            manager->registerListener(std::shared_ptr<Kestrune::IConsolePropertyChangeListener>(listener));
            manager->registerListener(std::shared_ptr<Kestrune::ISnapshotChangeListener>(listener));
        });
    }

    QStringList posted() const
    {
        QMutexLocker lock(&m_mutex);
        return m_posted;
    }
    QStringList postingThreads() const
    {
        QMutexLocker lock(&m_mutex);
        return m_postingThreads;
    }
    void clearPosted()
    {
        // Both lists are emptied under one lock, so their indexes keep matching.
        QMutexLocker lock(&m_mutex);
        m_posted.clear();
        m_postingThreads.clear();
    }
    QStringList names()
    {
        QStringList result;
        for (quint16 index = 0; index < manager->plugins(); ++index)
            result << manager->plugin(index).name;
        return result;
    }

    // Declared first, so the temporary home is there before the other members are made and goes
    // after them.
    TemporaryHome home;
    std::shared_ptr<FakeConsoleSettings> settings = std::make_shared<FakeConsoleSettings>();
    // The manager gets plain pointers to the session and to snapshotManager, so both must outlive
    // it. The destructor sees to that by ending the manager before any member goes.
    FakeSession session;
    RecordingSnapshotManager snapshotManager;
    // This one belongs to the snapshot controller, while snapshotManager is the one whose signals
    // the manager passes on to listeners.
    std::shared_ptr<RecordingSnapshotManager> sharedSnapshots = std::make_shared<RecordingSnapshotManager>();
    std::shared_ptr<SessionListener> listener = std::make_shared<SessionListener>();
    struct Controllers
    {
        Kestrune::ISnapshotController* snapshots;
        Kestrune::IMeterController* meters;
        Kestrune::IGraphicEQController* graphicEqs;
        Kestrune::IMatrixController* matrix;
        Kestrune::IConsolePropertyController* properties;
        Kestrune::Core::ICoreChannelController* channels;
    } controllers{};
    PluginThread pluginThread;
    std::shared_ptr<PluginManager> manager;
    std::function<void(quint16, const QByteArray&)> postedConnection;

private:
    mutable QMutex m_mutex;
    QStringList m_posted;
    QStringList m_postingThreads;
};

TEST_F(PluginManagerTest, NothingToLoadIsLoggedAndTheBridgeStillHearsTheSession)
{
    // Where a library is put, if anywhere: (folder below ".plugins", file name).
    const std::vector<std::pair<const char*, std::pair<QString, QString>>> cases{
        {"no plug-in folder", {}},
        {"an empty plug-in folder", {"empty", QString()}},
        {"a library directly in the plug-in folder", {QString(), "libcore_echo.dylib"}},
        {"a library of another prefix", {"ui", "libui_x.dylib"}},
    };
    // The last two cases use the same echo plug-in that loads elsewhere. It is passed over as
    // libcore_echo.dylib in ".plugins" itself, and as libui_x.dylib in a folder below, so both the
    // place and the name of a library count.
    for (const auto& [name, placement] : cases) {
        SCOPED_TRACE(name);
        // The cases share one home, so whatever the previous case installed has to go first.
        QDir(pluginDirectory()).removeRecursively();
        if (!placement.first.isEmpty())
            QDir().mkpath(pluginDirectory() + '/' + placement.first);
        if (!placement.second.isEmpty())
            install(builtPlugin("core_echo"), placement.first, placement.second);
        create();
        listen();
        // Capturing starts after create, so only messages from loading are compared.
        LogCapture log;
        load();
        EXPECT_EQ(log.messages(QtDebugMsg),
                  QStringList{QStringLiteral("No plugins found from: \"%1\"").arg(pluginDirectory())});
        // A search that finds nothing still counts as loaded; only the number of plug-ins shows
        // the difference.
        EXPECT_TRUE(manager->pluginsLoaded());
        EXPECT_EQ(manager->plugins(), 0);

        emit session.nameChanged(QStringLiteral("Show"));
        emit snapshotManager.snapshotCreated(3);
        // The changes reach the listener in the plug-in thread. This empty task comes after them,
        // so once it has run, both have been heard.
        pluginThread.run([] {});
        EXPECT_EQ(listener->heard(), (QStringList{"name Show", "created 3"}));
        pluginThread.run([this] { manager.reset(); });
        // A fresh listener starts with an empty list, otherwise the next case would also find the
        // changes of this one.
        listener = std::make_shared<SessionListener>();
    }
}

TEST_F(PluginManagerTest, ALoadedPluginIsReportedByNameDescriptionAndPathInOneMessage)
{
    const QString path = install(builtPlugin("core_echo"), "x", "libcore_p.dylib");
    create();
    EXPECT_FALSE(manager->pluginsLoaded());
    LogCapture log;
    load();
    // Messages of every type are compared here, so a second message of any kind would fail the
    // test.
    EXPECT_EQ(log.messages(), QStringList{Separator + "\nCORE PLUGIN\nPlugin name: \tP\nDescription: \tD\nPlugin path: \t" +
                                          path + Separator});
    EXPECT_TRUE(manager->pluginsLoaded());
    ASSERT_EQ(manager->plugins(), 1);
    const CorePluginInfo info = manager->plugin(0);
    EXPECT_EQ(info.id, 7);
    EXPECT_EQ(info.name, "P");
    EXPECT_EQ(info.description, "D");
}

TEST_F(PluginManagerTest, LibrariesThatGiveNoPluginAreReportedAndLoadingGoesOn)
{
    const QString echo = install(builtPlugin("core_echo"), "echo", "libcore_echo.dylib");
    QDir().mkpath(pluginDirectory() + "/text");
    const QString text = pluginDirectory() + "/text/libcore_text.dylib";
    {
        // The block closes the file before loading, so the text is on disk by then.
        QFile file(text);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a library\n");
    }
    const QString other = install(builtPlugin("core_other_interface"), "other", "libcore_other.dylib");
    const QString null = install(builtPlugin("core_null"), "null", "libcore_null.dylib");
    const QString throwing = install(builtPlugin("core_create_throws"), "throws", "libcore_throws.dylib");
    const QString hollow = install(builtPlugin("core_hollow"), "hollow", "libcore_hollow.dylib");
    create();
    LogCapture log;
    load();

    ASSERT_EQ(log.messages().size(), 1) << log.messages().join('|').toStdString();
    QString report = log.messages().front();
    ASSERT_TRUE(report.startsWith(Separator));
    ASSERT_TRUE(report.endsWith(Separator));
    // Without the outer separators the split yields just the entries; otherwise an empty string at
    // each end would be counted too.
    report.chop(Separator.size());
    QStringList entries = report.mid(Separator.size()).split(Separator);
    // Sorting makes the test independent of the order in which the folders are searched.
    entries.sort();
    ASSERT_EQ(entries.size(), 6) << report.toStdString();
    std::map<QString, QString> failures;
    for (const QString& entry : entries) {
        // An entry has "Error: " directly after the path, so the known path is needed to cut out
        // the reason. The entry of the echo plug-in matches no prefix and is checked on its own
        // below.
        for (const QString& path : {text, other, null, throwing, hollow}) {
            const QString prefix = "Failed to load Core plugin: " + path + "Error: ";
            if (entry.startsWith(prefix))
                failures[path] = entry.mid(prefix.size());
        }
    }
    ASSERT_EQ(failures.size(), 5u) << report.toStdString();
    // Only the presence of a reason is checked for the text file, not its wording.
    EXPECT_FALSE(failures[text].isEmpty());
    // Refused by its metadata: the library was neither loaded nor its root object made.
    EXPECT_EQ(failures[other], "The plugin offers the interface \"org.mixdesk.Tests.IOtherTestInterface/1.0\", not \""
                      + QString(KESTRUNE_CONSOLE_PLUGIN_FACTORY_IID) + "\"; it was not loaded");
    EXPECT_FALSE(qEnvironmentVariableIsSet("MIXDESK_OTHER_INTERFACE_PLUGIN_LOADED"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("MIXDESK_OTHER_INTERFACE_PLUGIN_MADE"));
    EXPECT_EQ(failures[null], "The plugin factory made no plugin object");
    // The part after the colon is the text of the exception that the plug-in threw.
    EXPECT_EQ(failures[throwing], "The plugin threw while it was made: create failed");
    // Its metadata names the right interface, which its root object lacks.
    EXPECT_EQ(failures[hollow], "The plugin object (HollowCorePlugin) does not implement the interface \""
                                    + QString(KESTRUNE_CONSOLE_PLUGIN_FACTORY_IID) + "\" that the library names");
    EXPECT_TRUE(entries.contains("\nCORE PLUGIN\nPlugin name: \tP\nDescription: \tD\nPlugin path: \t" + echo));
    EXPECT_EQ(manager->plugins(), 1);
    EXPECT_EQ(names(), QStringList{"P"});
}

// A FIFO, a device, a file larger than any library and a link in a loop, named as plug-ins
// (directly or through links, as a plug-in folder may hold them): none is read, each is
// reported by name with the reason, and the plug-in beside them loads. A bound lets go of the
// FIFO should anything open it.
TEST_F(PluginManagerTest, FilesThatAreNoRegularLibrariesAreNotReadAndLoadingGoesOn)
{
    using namespace ChosenFileFixtures;
    install(builtPlugin("core_echo"), "echo", "libcore_echo.dylib");
    // The FIFO lies outside ".plugins", so the search meets only the link to it.
    const QString fifo = home.path() + "/fifo";
    ASSERT_TRUE(makeFifo(fifo));
    // Each case names its folder, builds its file at the given path and states the exact reason
    // expected in the log. The huge file has 256 * 1024 * 1024 + 1 = 268435457 bytes, one more
    // than is accepted, but is sparse and so needs hardly any disk space. The looping link points
    // to its own path, so it can never be resolved.
    const struct
    {
        const char* folder;
        std::function<bool(const QString&)> make;
        QString failure;
    } cases[] = {
        {"fifo", [&](const QString& path) { return makeLink(path, fifo); },
         "The file is not read: it is not a regular file"},
        {"zero", [](const QString& path) { return makeLink(path, "/dev/zero"); },
         "The file is not read: it is not a regular file"},
        {"huge", [](const QString& path) { return makeSparse(path, 256 * 1024 * 1024 + 1); },
         "The file is not read: it is 268435457 bytes long, more than the 268435456 bytes such a file can have"},
        // Under the library's own name, not through a link: a FIFO, and a link to itself.
        {"pipe", [](const QString& path) { return makeFifo(path); }, "The file is not read: it is not a regular file"},
        {"loop", [](const QString& path) { return ::symlink(QFile::encodeName(path).constData(),
                                                            QFile::encodeName(path).constData()) == 0; },
         "The file is not read: Too many levels of symbolic links"},
    };
    std::map<QString, QString> expected;
    for (const auto& c : cases) {
        const QString folder = pluginDirectory() + '/' + c.folder;
        ASSERT_TRUE(QDir().mkpath(folder));
        // The file gets a name that the search accepts, for example libcore_zero.dylib, so it is
        // refused for what it is and not overlooked for its name.
        const QString path = folder + "/libcore_" + c.folder + ".dylib";
        ASSERT_TRUE(c.make(path));
        expected[path] = c.failure;
    }
    create();
    LogCapture log;
    QElapsedTimer clock;
    clock.start();
    {
        // Opening a FIFO to read normally blocks until a writer comes. The release after five
        // seconds keeps a failing test from hanging for good.
        FifoRelease release(fifo, std::chrono::seconds(5));
        load();
    }
    // Less than four seconds means that loading ended before the release could have helped it.
    EXPECT_LT(clock.elapsed(), 4000);

    ASSERT_EQ(log.messages().size(), 1) << log.messages().join('|').toStdString();
    std::map<QString, QString> failures;
    // The outer separators stay here, as the empty pieces they produce match no prefix.
    for (const QString& entry : log.messages().front().split(Separator)) {
        for (const auto& [path, failure] : expected) {
            const QString prefix = "Failed to load Core plugin: " + path + "Error: ";
            if (entry.startsWith(prefix))
                failures[path] = entry.mid(prefix.size());
        }
    }
    // Comparing the whole maps fails for a missing report as well as for a wrong reason.
    EXPECT_EQ(failures, expected);
    EXPECT_EQ(names(), QStringList{"P"});
}

// A plug-in made of two libraries, the second lying beside it and found through the run path
// $ORIGIN, loads from its own folder. Without the second library beside it, it does not:
// nothing else leads to the helper.
TEST_F(PluginManagerTest, APluginFindsTheLibraryItBringsBesideItThroughItsRunPath)
{
    const QString alone = install(builtPlugin("core_beside"), "alone", "libcore_beside.dylib");
    create();
    {
        // The block ends this capture before the second load gets its own.
        LogCapture log;
        load();
        ASSERT_EQ(log.messages().size(), 1);
        // The full reason is not compared, only that it names the missing helper library.
        EXPECT_TRUE(log.messages().front().startsWith(Separator + "Failed to load Core plugin: " + alone + "Error: "))
            << log.messages().front().toStdString();
        EXPECT_TRUE(log.messages().front().contains("libmixdesk_test_plugin_helper.so"))
            << log.messages().front().toStdString();
        EXPECT_EQ(manager->plugins(), 0);
    }
    // The failed copy has to go, or the next load would report it again beside the plug-in that
    // works.
    ASSERT_TRUE(QDir(pluginDirectory() + "/alone").removeRecursively());

    const QString path = install(builtPlugin("core_beside"), "beside", "libcore_beside.dylib");
    install(QStringLiteral(MIXDESK_TEST_PLUGIN_DIR "/libmixdesk_test_plugin_helper.so"), "beside",
            "libmixdesk_test_plugin_helper.so");
    LogCapture log;
    // The same manager can search again because the first load gave no plug-in.
    load();
    EXPECT_EQ(log.messages(), QStringList{Separator + "\nCORE PLUGIN\nPlugin name: \tBeside\nDescription: \tFound beside"
                                          "\nPlugin path: \t" + path + Separator});
    EXPECT_EQ(names(), QStringList{"Beside"});
}

TEST_F(PluginManagerTest, PluginsSharingAnIdAreBothLoadedAndIdCallsReachTheFirstLoaded)
{
    install(builtPlugin("core_echo"), "a", "libcore_echo.dylib");
    install(builtPlugin("core_echo_twin"), "b", "libcore_twin.dylib");
    create();
    load();
    ASSERT_EQ(manager->plugins(), 2);
    // Which of the two is loaded first is not assumed but read from the manager; all expectations
    // below build on it.
    const QStringList loaded = names();
    const QString firstName = loaded.at(0);
    const QString secondName = loaded.at(1);
    EXPECT_EQ(manager->plugin(0).id, 7);
    EXPECT_EQ(manager->plugin(1).id, 7);

    run(&IPluginManager::startPlugins);
    EXPECT_EQ(posted(), (QStringList{"7 " + firstName + " started", "7 " + secondName + " started"}));
    clearPosted();

    EXPECT_TRUE(manager->pluginIsEnabled(7));
    // This is called from the test's own thread, while the data below is delivered in the plug-in
    // thread.
    manager->setPluginEnabled(7, false);
    EXPECT_FALSE(manager->pluginIsEnabled(7));
    pluginThread.run([this] { manager->receivePluginData(7, "hello"); });
    // The twin with the same id gets neither call. Being disabled does not hold data back either:
    // "hello" arrives after "enabled 0".
    EXPECT_EQ(posted(), (QStringList{"7 " + firstName + " enabled 0", "7 " + firstName + " received hello"}));

    // Unknown ids reach nobody.
    clearPosted();
    EXPECT_FALSE(manager->pluginIsEnabled(99));
    manager->setPluginEnabled(99, true);
    pluginThread.run([this] { manager->receivePluginData(99, "lost"); });
    EXPECT_TRUE(posted().isEmpty());

    // Past the end: id 0 and empty texts; within, the plug-in is asked at each call.
    const CorePluginInfo past = manager->plugin(manager->plugins());
    EXPECT_EQ(past.id, 0);
    EXPECT_TRUE(past.name.isEmpty());
    EXPECT_TRUE(past.description.isEmpty());
    // The echo plug-in takes data beginning with "name:" as its new name, which shows whether the
    // manager keeps a copy of the old one.
    pluginThread.run([this] { manager->receivePluginData(7, "name:Renamed"); });
    EXPECT_EQ(manager->plugin(0).name, "Renamed");
    EXPECT_EQ(manager->plugin(1).name, secondName);
}

TEST_F(PluginManagerTest, LoadingAgainAfterALoadDoesNothingButSearchesAgainAfterFindingNothing)
{
    create();
    listen();
    load();
    EXPECT_EQ(manager->plugins(), 0);

    const QString path = install(builtPlugin("core_echo"), "late", "libcore_echo.dylib");
    // The first load found nothing, so this one searches again and finds the library installed
    // since.
    load();
    ASSERT_EQ(manager->plugins(), 1);
    EXPECT_EQ(names(), QStringList{"P"});
    install(builtPlugin("core_echo_twin"), "later", "libcore_twin.dylib");
    LogCapture log;
    load();
    // An empty log shows that the third load did not even search, since a search would have
    // reported either plug-ins or their absence.
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(manager->plugins(), 1);

    // The session was registered with the bridge once.
    emit session.nameChanged(QStringLiteral("Once"));
    pluginThread.run([] {});
    // The load that found nothing and the one that succeeded both came before this change. Had
    // each connected the session, the name would be heard twice.
    EXPECT_EQ(listener->heard(), QStringList{"name Once"});
    // The echo plug-in hears the session too and posts what it heard, also just once.
    EXPECT_EQ(posted(), QStringList{"7 P sessionNameChanged Once"});
}

TEST_F(PluginManagerTest, StartingAndStoppingFollowLoadOrderAndKeepThePlugins)
{
    install(builtPlugin("core_echo"), "a", "libcore_echo.dylib");
    install(builtPlugin("core_echo_twin"), "b", "libcore_twin.dylib");
    install(builtPlugin("core_other_id"), "c", "libcore_nine.dylib");
    create();
    load();
    const QStringList loaded = names();
    ASSERT_EQ(loaded.size(), 3);
    run(&IPluginManager::startPlugins);
    run(&IPluginManager::unloadPlugins);
    // Stopping follows the order of loading and not its reverse. With three plug-ins, blocks 0 to
    // 2 are the starts and blocks 3 to 5 the stops in the same order.
    QStringList expected;
    for (const char* what : {"started", "stopped"}) {
        for (quint16 index = 0; index < loaded.size(); ++index)
            expected << QStringLiteral("%1 %2 %3").arg(manager->plugin(index).id).arg(loaded[index], what);
    }
    EXPECT_EQ(posted(), expected);
    // Unloading only stops the plug-ins, so the list stays as it was.
    EXPECT_EQ(manager->plugins(), 3);
    EXPECT_EQ(names(), loaded);
}

TEST_F(PluginManagerTest, APluginWhoseStartThrowsIsLoggedWithItsPathAndTheOthersStillStart)
{
    install(builtPlugin("core_echo"), "a", "libcore_echo.dylib");
    const QString thrower = install(builtPlugin("core_start_throws"), "b", "libcore_thrower.dylib");
    install(builtPlugin("core_other_id"), "c", "libcore_nine.dylib");
    create();
    load();
    ASSERT_EQ(manager->plugins(), 3);
    LogCapture log;
    run(&IPluginManager::startPlugins);
    // The warning joins the path of the library with the text of the exception.
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList{QStringLiteral("Core plugin %1 threw from start: start failed").arg(thrower)});
    QStringList started = posted();
    // The folders may be searched in any order, so the blocks are sorted. The plug-in that threw
    // has posted none.
    started.sort();
    EXPECT_EQ(started, (QStringList{"7 P started", "9 Nine started"}));
}

TEST_F(PluginManagerTest, TheConsoleInterfaceRelaysDataHandsOutItsPartsAndTakesListenersFromCreate)
{
    install(builtPlugin("core_echo"), "echo", "libcore_echo.dylib");
    create();
    load();

    // Data a plug-in posts reaches a receiver in the GUI thread, queued.
    QObject receiver;
    QStringList received;
    // The receiver lives in the test's thread while the data is emitted in the plug-in thread, so
    // Qt's default connection type queues the call.
    QObject::connect(manager.get(), &IPluginManager::dataSentFromPlugin, &receiver,
                     [&](quint16 id, const QByteArray& data) {
                         received << QStringLiteral("%1 %2 in %3").arg(id).arg(QString::fromUtf8(data),
                                                                             QThread::currentThread() == receiver.thread()
                                                                                 ? "receiver's thread"
                                                                                 : "another thread");
                     });
    pluginThread.run([this] {
        manager->pluginSuspendedChanged();
        manager->postDataFromPlugin(7, QByteArray("\x01\x02", 2));
    });
    // The queued call is delivered only while this thread handles events, so the test has to wait
    // for it.
    ASSERT_TRUE(waitUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received, QStringList{"7 \x01\x02 in receiver's thread"});
    // A single entry shows that the suspended change posted no data, and the thread is that of the
    // post, not of the delivery.
    EXPECT_EQ(postingThreads(), QStringList{"PluginThread"});
    EXPECT_EQ(manager->plugins(), 1);

    // The listener the echo plug-in registered from inside create hears the session.
    emit session.nameChanged(QStringLiteral("Gig"));
    ASSERT_TRUE(waitUntil([&] { return received.size() == 2; }));
    EXPECT_EQ(received.back(), "7 P sessionNameChanged Gig in receiver's thread");

    const std::shared_ptr<Kestrune::IServerConnectionManager> ports = manager->connectionManager();
    EXPECT_EQ(ports.get(), static_cast<Kestrune::IServerConnectionManager*>(settings.get()));
    EXPECT_TRUE(ports->reservePort(9000));
    // The port is still reserved from the line before, so a second request for it is refused.
    EXPECT_FALSE(ports->reservePort(9000));

    EXPECT_EQ(manager->snapshotController(), controllers.snapshots);
    EXPECT_EQ(manager->meterController(), controllers.meters);
    EXPECT_EQ(manager->graphicEQController(), controllers.graphicEqs);
    EXPECT_EQ(manager->matrixController(), controllers.matrix);
    EXPECT_EQ(manager->consoleController(), controllers.properties);
    // One object answers for six interfaces. Each cast gives the address of the matching base, so
    // the comparison fails if an accessor hands out the wrong one.
    Kestrune::Core::ICoreChannelController* channels = controllers.channels;
    EXPECT_EQ(manager->channelController(), static_cast<Kestrune::IChannelController*>(channels));
    EXPECT_EQ(manager->channelInputController(), static_cast<Kestrune::IChannelInputController*>(channels));
    EXPECT_EQ(manager->channelInsertController(), static_cast<Kestrune::IChannelInsertController*>(channels));
    EXPECT_EQ(manager->channelEqualiserController(), static_cast<Kestrune::IChannelEqualiserController*>(channels));
    EXPECT_EQ(manager->channelBusSendController(), static_cast<Kestrune::IChannelBusSendController*>(channels));
    EXPECT_EQ(manager->channelDynamicsController(), static_cast<Kestrune::IChannelDynamicsController*>(channels));

    // The second half needs a manager built without a channel controller, so the first one is
    // ended in its own thread.
    pluginThread.run([this] { manager.reset(); });
    create(false);
    // A null pointer stays null when it is converted to a base class, and each accessor has to
    // pass it on like that.
    EXPECT_EQ(manager->channelController(), nullptr);
    EXPECT_EQ(manager->channelInputController(), nullptr);
    EXPECT_EQ(manager->channelInsertController(), nullptr);
    EXPECT_EQ(manager->channelEqualiserController(), nullptr);
    EXPECT_EQ(manager->channelBusSendController(), nullptr);
    EXPECT_EQ(manager->channelDynamicsController(), nullptr);
}

TEST_F(PluginManagerTest, LoadingAndATimedStartRunInTheManagersThreadWhileTheGuiThreadReads)
{
    install(builtPlugin("core_echo"), "echo", "libcore_echo.dylib");
    create();
    // As the composition root does: load in the plug-in thread, start later by a timer whose
    // receiver is the manager.
    QMetaObject::invokeMethod(manager.get(), [this] { manager->loadPlugins(); }, Qt::QueuedConnection);
    // The manager is the timer's receiver, so the start runs in the manager's thread, where the
    // load was queued before it.
    QTimer::singleShot(0, manager.get(), &IPluginManager::startPlugins);
    // The flag is read here while the load may still be running in the other thread. Once it is
    // true, the list of plug-ins can be read as well.
    ASSERT_TRUE(waitUntil([&] { return manager->pluginsLoaded(); }));
    EXPECT_EQ(manager->plugins(), 1);
    EXPECT_EQ(manager->plugin(0).name, "P");
    EXPECT_TRUE(manager->pluginIsEnabled(7));
    // Plug-in 7 is already enabled, but the request is still passed on and posts a block of its
    // own. It may come before or after the start.
    manager->setPluginEnabled(7, true);
    ASSERT_TRUE(waitUntil([&] { return posted().contains("7 P started"); }));
    const QStringList threads = postingThreads();
    const QStringList events = posted();
    ASSERT_EQ(events.size(), 2);
    // The order of the two blocks is open, so each is found by its text, and its index then gives
    // the thread that posted it.
    EXPECT_EQ(threads.at(events.indexOf("7 P started")), "PluginThread");
    // The enable request ran in the GUI thread that made it.
    EXPECT_EQ(threads.at(events.indexOf("7 P enabled 1")), QThread::currentThread()->objectName());
    // Calls from the test's thread have not moved the manager out of the plug-in thread.
    EXPECT_EQ(manager->thread(), pluginThread.thread());
}

} // namespace
