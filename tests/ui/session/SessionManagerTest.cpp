#include "tests/support/QStringPrinter.h"

#include "common/FileHold.h"
#include "core/session/SessionLoadContext.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqlWorker.h"
#include "database/sqlite/UnwritableSessionFileException.h"
#include "tests/support/FakeConsole.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSnapshotDataList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingConsoleDataLoader.h"
#include "tests/support/RecordingEngine.h"
#include "tests/support/ScriptedSessionFileManager.h"
#include "tests/support/TemporaryHome.h"
#include "tests/support/ui/RecordingChannelAssigner.h"
#include "ui/session/SessionManager.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using Steps = QStringList;
using UserInterface::SessionManager;

// A console state whose snapshot recall, once started, ends after it has been asked a given
// number of times; counts the questions asked while it runs.
struct RecallingConsoleState : FakeConsoleState
{
    bool snapshotLoading() const override
    {
        if (running && pollsLeft > 0 && --pollsLeft == 0) {
            running = false;
            *steps << "recall ended";
        }
        if (running)
            ++pollsWhileRunning;
        return running;
    }
    void startRecall(int polls)
    {
        running = true;
        pollsLeft = polls;
    }
    mutable bool running = false;
    mutable int pollsLeft = 0;
    mutable int pollsWhileRunning = 0;
    Steps* steps = nullptr;
};

// A session that notes the load calls and announces a new file URL as the real one does.
struct NotingSession : FakeSession
{
    NotingSession(Steps* steps, const RecallingConsoleState* recall)
        : steps(steps)
        , recall(recall)
    {
    }
    void startSessionLoad() override
    {
        *steps << "session start load";
        loading = true;
    }
    void endSessionLoad() override
    {
        *steps << QStringLiteral("session end load (recall running: %1)").arg(recall->running ? "yes" : "no");
        loading = false;
    }
    void setSessionToDefaults() override { *steps << "session defaults"; }
    void setFileUrl(const QString& url) override
    {
        *steps << "session file url '" + url + "'";
        if (url == settingFileUrl)
            return;
        FakeSession::setFileUrl(url);
        emit fileUrlChanged(url);
    }
    Steps* steps;
    const RecallingConsoleState* recall;
};

struct CountedSnapshots : FakeSnapshotDataList
{
    int count() const override { return 2; }
};

class SessionManagerTest : public ::testing::Test
{
protected:
    static constexpr int kRecallPolls = 4;

    SessionManagerTest()
    {
        state.steps = &steps;
        session.state = &state;
        session.snapshotList = &snapshots;
        console.sessionObject = &session;
        // The data load starts the default snapshot's recall, which runs on after it.
        loader->onLoad = [this](Kestrune::Core::SessionLoadContext&) { state.startRecall(kRecallPolls); };
        make(&assigner, &files);
    }

    void make(UserInterface::IChannelAssigner* channelAssigner, Kestrune::Database::ISessionFileManager* fileManager)
    {
        manager = std::make_unique<SessionManager>(&console, fileManager, loader, channelAssigner, engine);
        // The manager's signals in the step list, where they come among the calls.
        QObject::connect(manager.get(), &SessionManager::unableLoadInvalidSessionFile,
                         [this](bool newSession, const QString& name) {
                             steps << QStringLiteral("unable to load (new session: %1) '%2'")
                                          .arg(newSession ? "yes" : "no", name);
                         });
        QObject::connect(manager.get(), &SessionManager::unrecoverableLoadFailure,
                         [this] { steps << "unrecoverable load failure"; });
        QObject::connect(manager.get(), &SessionManager::firstSessionChanged, [this] { steps << "first session over"; });
    }

    // The first load of the program, done; the steps and lines after it are the test's.
    void loadFirstSession()
    {
        manager->loadAutosaveSession();
        ASSERT_FALSE(manager->firstSession());
        steps.clear();
        log.clear();
    }

    // The 50 ms start, driven through its slot.
    void runPendingLoad()
    {
        ASSERT_TRUE(startTimer()->isActive());
        ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "startSessionLoading"));
    }

    QTimer* startTimer() const { return manager->findChild<QTimer*>(); }

    // The debug lines with every number of milliseconds made "<n>".
    QStringList debugLines() const
    {
        QStringList lines = log.messages(QtDebugMsg);
        for (QString& line : lines)
            line.replace(QRegularExpression(QStringLiteral("\\b\\d+ milliseconds$")), QStringLiteral("<n> milliseconds"));
        return lines;
    }

    TemporaryHome home;
    LogCapture log;
    Steps steps;
    RecallingConsoleState state;
    CountedSnapshots snapshots;
    NotingSession session{&steps, &state};
    FakeConsole console;
    ScriptedSessionFileManager files{&steps};
    std::shared_ptr<RecordingConsoleDataLoader> loader = std::make_shared<RecordingConsoleDataLoader>(&steps);
    std::shared_ptr<RecordingEngine> engine = std::make_shared<RecordingEngine>(&steps);
    RecordingChannelAssigner assigner{&steps};
    std::unique_ptr<SessionManager> manager;
};

TEST_F(SessionManagerTest, TheFirstLoadRunsInsideTheCallAndEndsAfterTheDefaultSnapshotRecall)
{
    QSignalSpy filenameChanges(manager.get(), &SessionManager::loadingSessionFilenameChanged);
    QSignalSpy firstSessionChanges(manager.get(), &SessionManager::firstSessionChanged);
    QSignalSpy channelsLoaded(manager.get(), &SessionManager::channelLoadingFinished);
    QSignalSpy progress(manager.get(), &SessionManager::snapshotPreLoadingProgress);
    QSignalSpy preloadFinished(manager.get(), &SessionManager::snapshotPreLoadingFinished);
    loader->onLoad = [this](Kestrune::Core::SessionLoadContext& context) {
        context.snapshotPreloadStarted(2);
        context.snapshotPreloadProgress(1);
        context.snapshotPreloadProgress(2);
        context.snapshotPreloadFinished();
        state.startRecall(kRecallPolls);
    };
    EXPECT_TRUE(manager->firstSession());

    manager->loadAutosaveSession();

    EXPECT_EQ(steps, (Steps{"session start load", "session defaults", "unload session",
                            "engine load start (first: yes)", "open working file", "load session", "engine load end",
                            "assign channels", "first session over", "recall ended",
                            "session end load (recall running: no)"}));
    EXPECT_EQ(debugLines(), (QStringList{"Starting loading of new/unsaved session",
                                         "Loading console data took <n> milliseconds",
                                         "Channel assignment took <n> milliseconds",
                                         "Loaded new/unsaved session in <n> milliseconds",
                                         "Session has number of snapshots: 2"}));
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    EXPECT_FALSE(manager->firstSession());
    EXPECT_EQ(firstSessionChanges.count(), 1);
    EXPECT_EQ(filenameChanges.count(), 2);
    EXPECT_EQ(channelsLoaded.count(), 1);
    EXPECT_EQ(progress.count(), 2);
    EXPECT_EQ(progress.at(1), (QVariantList{2, 2}));
    EXPECT_EQ(preloadFinished.count(), 1);
    EXPECT_EQ(state.pollsWhileRunning, kRecallPolls - 1);
    EXPECT_EQ(loader->console, &console);
    EXPECT_FALSE(startTimer()->isActive());
    EXPECT_TRUE(manager->untitledSession());
    // The load context goes through deleteLater, in this thread.
    ASSERT_FALSE(loader->context.isNull());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loader->context.isNull());
}

TEST_F(SessionManagerTest, ALaterLoadStartsFiftyMillisecondsAfterItsRequestAndRunsOnce)
{
    loadFirstSession();
    QSignalSpy firstSessionChanges(manager.get(), &SessionManager::firstSessionChanged);

    manager->loadCleanSession();

    EXPECT_EQ(steps, Steps{"session start load"}) << "nothing more before the timer";
    ASSERT_TRUE(startTimer()->isActive());
    EXPECT_TRUE(startTimer()->isSingleShot());
    EXPECT_EQ(startTimer()->interval(), 50);

    runPendingLoad();
    EXPECT_FALSE(startTimer()->isActive());
    EXPECT_EQ(steps, (Steps{"session start load", "unload session", "engine load start (first: no)", "open clean",
                            "session file url ''", "session defaults", "load session", "engine load end",
                            "assign channels", "recall ended", "session end load (recall running: no)"}));
    EXPECT_EQ(firstSessionChanges.count(), 0);

    // Neither a second call of the slot nor the timer runs it again.
    steps.clear();
    ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "startSessionLoading"));
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(SessionManagerTest, AFileLoadLeavesTheFileAsTheSessionsUrl)
{
    const QUrl file(QStringLiteral("file:///shows/Spring%20Tour/50%25%20Mix.session"));
    session.setFileUrl(QStringLiteral("file:///shows/Old.session"));
    loadFirstSession();
    QSignalSpy filenameChanges(manager.get(), &SessionManager::loadingSessionFilenameChanged);
    QSignalSpy urlChanges(manager.get(), &SessionManager::sessionFileUrlChanged);
    QSignalSpy folderChanges(manager.get(), &SessionManager::sessionFolderChanged);

    manager->loadSessionFrom(file);
    EXPECT_EQ(manager->loadingSessionFilename(), "50% Mix.session");
    EXPECT_EQ(filenameChanges.count(), 1);
    runPendingLoad();

    EXPECT_EQ(steps, (Steps{"check " + file.toString(), "session start load", "unload session",
                            "engine load start (first: no)", "open /shows/Spring Tour/50% Mix.session",
                            "load session", "session file url '" + file.toString() + "'", "engine load end",
                            "assign channels", "recall ended", "session end load (recall running: no)"}));
    EXPECT_EQ(debugLines(), (QStringList{"Starting load of session from /shows/Spring Tour/50%25 Mix.session",
                                         "Loading console data took <n> milliseconds",
                                         "Channel assignment took <n> milliseconds",
                                         "Loaded session from /shows/Spring Tour/50%25 Mix.session in <n> milliseconds",
                                         "Session has number of snapshots: 2"}));
    EXPECT_EQ(manager->sessionFileUrl(), file);
    EXPECT_EQ(manager->sessionFileName(), "50% Mix.session");
    EXPECT_EQ(manager->sessionFolder(), QUrl("file:///shows/Spring%20Tour/"));
    EXPECT_FALSE(manager->untitledSession());
    EXPECT_TRUE(manager->loadingSessionFilename().isEmpty());
    EXPECT_EQ(filenameChanges.count(), 2);
    EXPECT_EQ(urlChanges.count(), 1);
    EXPECT_EQ(folderChanges.count(), 1);
}

TEST_F(SessionManagerTest, LoadsAreRefusedWhileASnapshotIsRecalledExceptTheAutosaveLoad)
{
    loadFirstSession();
    QSignalSpy filenameChanges(manager.get(), &SessionManager::loadingSessionFilenameChanged);
    state.running = true;

    manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/A.session")));
    manager->loadCleanSession();

    EXPECT_TRUE(steps.isEmpty());
    EXPECT_EQ(filenameChanges.count(), 0);
    EXPECT_FALSE(startTimer()->isActive());
    EXPECT_EQ(log.messages(QtWarningMsg),
              (QStringList{"void UserInterface::SessionManager::loadSessionFrom(const QUrl &) Can't load a new session "
                           "while snapshot is loaded",
                           "void UserInterface::SessionManager::loadCleanSession() Can't load a new session while "
                           "snapshot is loaded"}));

    // The recall is replaced by the load's own.
    loader->onLoad = [this](Kestrune::Core::SessionLoadContext&) { state.running = false; };
    manager->loadAutosaveSession();
    EXPECT_EQ(steps.first(), "session start load");
    runPendingLoad();
    EXPECT_TRUE(steps.contains("open working file"));
}

TEST_F(SessionManagerTest, AnInvalidUrlDoesNothingAtAll)
{
    loadFirstSession();
    QSignalSpy signalCount(manager.get(), &SessionManager::loadingSessionFilenameChanged);
    QSignalSpy unable(manager.get(), &SessionManager::unableLoadInvalidSessionFile);

    manager->loadSessionFrom(QUrl(QStringLiteral("http://[::1")));

    EXPECT_TRUE(steps.isEmpty());
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(signalCount.count(), 0);
    EXPECT_EQ(unable.count(), 0);
    EXPECT_FALSE(startTimer()->isActive());
}

// The scene shows a chosen file's load from the moment of the choice, with the progress of the
// file's check, and the log's load time counts from there; a refused file takes it away again.
TEST_F(SessionManagerTest, AChosenFileIsShownFromItsChoiceThroughItsCheckAndItsLoadTimeCountsFromThere)
{
    constexpr unsigned long kCheckMs = 400;
    loadFirstSession();
    QSignalSpy checkingChanges(manager.get(), &SessionManager::checkingSessionFileChanged);
    QSignalSpy progress(manager.get(), &SessionManager::sessionFileCheckProgress);
    files.duringCheck = [](const Kestrune::Database::CheckProgress& report) {
        report(1, 4);
        report(4, 4);
        QThread::msleep(kCheckMs);
    };
    const QUrl file(QStringLiteral("file:///shows/Gala.session"));

    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer);
        files.schemaResult = answer;
        checkingChanges.clear();
        progress.clear();
        log.clear();
        // What the scene sees while the check runs, on the window's thread.
        bool seenChecking = false;
        QString seenName;
        int seenProgress = 0;
        QTimer during;
        QObject::connect(&during, &QTimer::timeout, [&] {
            seenChecking = manager->checkingSessionFile();
            seenName = manager->loadingSessionFilename();
            seenProgress = progress.count();
        });
        during.start(kCheckMs / 2);

        manager->loadSessionFrom(file);
        during.stop();
        EXPECT_TRUE(seenChecking);
        EXPECT_EQ(seenName, "Gala.session");
        // The start of the check, then its parts as they ended.
        ASSERT_EQ(seenProgress, 3);
        EXPECT_EQ(progress.at(0), (QVariantList{0, 0}));
        EXPECT_EQ(progress.at(1), (QVariantList{1, 4}));
        EXPECT_EQ(progress.at(2), (QVariantList{4, 4}));
        EXPECT_FALSE(manager->checkingSessionFile());
        EXPECT_EQ(checkingChanges.count(), 2);
        if (answer != 0) {
            EXPECT_TRUE(manager->loadingSessionFilename().isEmpty());
            EXPECT_FALSE(startTimer()->isActive());
            continue;
        }
        EXPECT_EQ(manager->loadingSessionFilename(), "Gala.session");
        runPendingLoad();
        const QStringList loaded = log.messages(QtDebugMsg).filter(QStringLiteral("Loaded session from /shows/Gala.session in"));
        ASSERT_EQ(loaded.size(), 1) << log.messages(QtDebugMsg).join('\n').toStdString();
        const QRegularExpressionMatch took = QRegularExpression(QStringLiteral(" in (\\d+) milliseconds$")).match(loaded.first());
        ASSERT_TRUE(took.hasMatch());
        EXPECT_GE(took.captured(1).toLongLong(), static_cast<qint64>(kCheckMs)) << "counted from the choice";
    }
}

TEST_F(SessionManagerTest, AFileThatFailsTheSchemaCheckStartsNoLoad)
{
    session.setFileUrl(QStringLiteral("file:///shows/Current.session"));
    loadFirstSession();
    QSignalSpy filenameChanges(manager.get(), &SessionManager::loadingSessionFilenameChanged);
    files.schemaResult = 1;
    files.refusalText = QStringLiteral("it is not a regular file");

    manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/My%20Show.session")));

    EXPECT_EQ(steps, (Steps{"check file:///shows/My Show.session", "unable to load (new session: no) 'My Show.session'"}));
    // The scene names the reason as a sentence; a long one is cut short.
    EXPECT_EQ(manager->refusalReason(), "It is not a regular file.");
    files.refusalText = QStringLiteral("The session file lacks what the program reads: ") + QString(400, QLatin1Char('x'));
    manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/My%20Show.session")));
    EXPECT_EQ(manager->refusalReason().size(), SessionManager::MaxRefusalLength);
    EXPECT_TRUE(manager->refusalReason().endsWith(QChar(0x2026)));
    // A long list keeps whole items and ends with the count of the others.
    const auto items = [](const QString& name, int count, const QString& separator) {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << name + QString::number(i);
        return list.join(separator);
    };
    const QString lacks = QStringLiteral("The session file lacks what the program reads: ");
    const struct
    {
        QString reason;
        QString shown;
    } lists[] = {
        {lacks + items(QStringLiteral("Table"), 20, ", "), lacks + items(QStringLiteral("Table"), 20, ", ") + "."},
        {lacks + items(QStringLiteral("LongerTableName.column"), 30, ", "),
         lacks + items(QStringLiteral("LongerTableName.column"), 9, ", ") + QString::fromUtf8(" \u2026 and 21 more.")},
        {"The session file is damaged: " + items(QStringLiteral("Tree 4 page 9 cell 7: invalid page number "), 9, "; ") + ".",
         "The session file is damaged: " + items(QStringLiteral("Tree 4 page 9 cell 7: invalid page number "), 5, "; ")
             + QString::fromUtf8(" \u2026 and 4 more.")},
        {QStringLiteral("No list: ") + QString(400, QLatin1Char('y')),
         QStringLiteral("No list: ") + QString(SessionManager::MaxRefusalLength - 10, QLatin1Char('y')) + QChar(0x2026)},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.reason.toStdString());
        files.refusalText = list.reason;
        manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/My%20Show.session")));
        EXPECT_EQ(manager->refusalReason(), list.shown);
        EXPECT_LE(manager->refusalReason().size(), SessionManager::MaxRefusalLength);
    }
    EXPECT_FALSE(session.sessionLoading());
    EXPECT_FALSE(startTimer()->isActive());
    // Named while it was checked, no longer once refused.
    EXPECT_TRUE(manager->loadingSessionFilename().isEmpty());
    EXPECT_FALSE(manager->checkingSessionFile());
    EXPECT_EQ(manager->sessionFileName(), "Current.session");
    // Nothing is pending: the next request goes through.
    files.schemaResult = 0;
    manager->loadCleanSession();
    EXPECT_TRUE(startTimer()->isActive());
}

TEST_F(SessionManagerTest, AnUnreadableWorkingFileAtStartUpIsKeptAsideAndACleanSessionTakesItsPlace)
{
    const QString working = Kestrune::Database::SqlWorker::workingFilePath();
    {
        QFile file(working);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the engineer's work");
    }
    files.workingFileAnswer = ScriptedSessionFileManager::failing("file is not a database");
    // Where the Load dialog of the clean session opens.
    const QString documents = home.filePath(QStringLiteral("Documents"));
    ASSERT_TRUE(QDir().mkpath(documents));

    manager->loadAutosaveSession();

    EXPECT_EQ(steps, (Steps{"session start load", "session defaults", "unload session",
                            "engine load start (first: yes)", "open working file", "open clean", "session file url ''",
                            "session defaults", "load session", "engine load end", "assign channels",
                            "first session over", "recall ended", "session end load (recall running: no)",
                            "unable to load (new session: yes) ''"}));
    EXPECT_TRUE(
        log.contains(QtWarningMsg, "Unable to open autosave session. The exception was: file is not a database"));
    EXPECT_FALSE(manager->firstSession());
    EXPECT_TRUE(debugLines().contains("Session has number of snapshots: 2"));

    // In the documents folder under a visible dated name, content intact, and named in a warning.
    EXPECT_FALSE(QFile::exists(working));
    const QStringList aside = QDir(documents).entryList({"autosave.unreadable-*"}, QDir::Files | QDir::Hidden);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^autosave\\.unreadable-\\d{8}-\\d{6}\\.session$"))
                    .match(aside.front())
                    .hasMatch())
        << aside.front().toStdString();
    const QString kept = QDir(documents).filePath(aside.front());
    QFile keptFile(kept);
    ASSERT_TRUE(keptFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(keptFile.readAll(), QByteArray("the engineer's work"));
    EXPECT_TRUE(log.contains(QtWarningMsg, "The unreadable session file was moved to " + kept));
    // The scene names it to the user.
    EXPECT_EQ(manager->keptUnreadableFile(), kept);
}

// A working file the program may only read would take every change and drop it: the storage
// cannot be brought up. No clean session takes its place and the file stays where it is; the
// scene hears which file and why.
TEST_F(SessionManagerTest, AWorkingFileThatCanOnlyBeReadEndsTheLoadAsStorageThatCannotBeBroughtUp)
{
    const QString working = Kestrune::Database::SqlWorker::workingFilePath();
    {
        QFile file(working);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the engineer's work");
    }
    files.workingFileAnswer = ScriptedSessionFileManager::failingWith(std::make_exception_ptr(
        Kestrune::Database::UnwritableSessionFileException(working, QStringLiteral("Permission denied"))));

    manager->loadAutosaveSession();

    EXPECT_EQ(steps, (Steps{"session start load", "session defaults", "unload session",
                            "engine load start (first: yes)", "open working file", "unrecoverable load failure",
                            "session end load (recall running: no)"}));
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList{"Unable to open autosave session. The exception was: The session file " + working
                          + " cannot be written: Permission denied"});
    EXPECT_EQ(manager->unwritableWorkingFile(), working);
    EXPECT_EQ(manager->workingFileWriteFailure(), "Permission denied");
    EXPECT_TRUE(manager->keptUnreadableFile().isEmpty());
    EXPECT_EQ(QDir(QFileInfo(working).absolutePath()).entryList({".autosave.session*"}, QDir::Files | QDir::Hidden),
              QStringList{".autosave.session"});
    QFile file(working);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("the engineer's work"));

    // Not stuck, and the next load that opens its file forgets it.
    steps.clear();
    manager->loadCleanSession();
    EXPECT_TRUE(steps.contains("load session"));
    EXPECT_TRUE(manager->unwritableWorkingFile().isEmpty());
    EXPECT_TRUE(manager->workingFileWriteFailure().isEmpty());
}

// Where a clean start kept the previous working file, and where the start kept the sessions of
// loads stopped by force, is told once, when the first load has finished.
TEST_F(SessionManagerTest, TheFilesTheStartKeptAreToldOnceTheFirstLoadHasFinished)
{
    QSignalSpy kept(manager.get(), &SessionManager::cleanStartKept);
    QSignalSpy keptFromLoads(manager.get(), &SessionManager::stoppedLoadKept);
    QObject::connect(manager.get(), &SessionManager::cleanStartKept,
                     [this](const QString& file) { steps << "clean start kept " + file; });
    QObject::connect(manager.get(), &SessionManager::stoppedLoadKept,
                     [this](const QStringList& files) { steps << "stopped load kept " + files.join(' '); });
    manager->setCleanStartKeptFile(QStringLiteral("/home/engineer/Documents/autosave.clean-start-20261215-181500.session"));
    manager->setStoppedLoadKeptFiles({QStringLiteral("/home/engineer/Documents/autosave.before-load-20261215-181500.session")});

    manager->loadAutosaveSession();

    ASSERT_EQ(kept.count(), 1);
    ASSERT_EQ(keptFromLoads.count(), 1);
    EXPECT_EQ(steps.mid(steps.size() - 3),
              (Steps{"session end load (recall running: no)",
                     "clean start kept /home/engineer/Documents/autosave.clean-start-20261215-181500.session",
                     "stopped load kept /home/engineer/Documents/autosave.before-load-20261215-181500.session"}));
    manager->loadCleanSession();
    runPendingLoad();
    EXPECT_EQ(kept.count(), 1);
    EXPECT_EQ(keptFromLoads.count(), 1);
}

// The worker puts the working file back as it was when a chosen file fails to open after its
// check: the current session is loaded from it again, keeps its name, and the user hears why
// the file was not opened, with the choice of a new session.
TEST_F(SessionManagerTest, AFileThatCannotBeOpenedAfterItsCheckKeepsTheCurrentSession)
{
    session.setFileUrl(QStringLiteral("file:///shows/Current.session"));
    loadFirstSession();
    files.fileAnswer = ScriptedSessionFileManager::failing("Unable to open session file: /shows/Broken Show.session");
    files.refusalText = QStringLiteral("no such table: main.SnapshotOld");

    manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/Broken%20Show.session")));
    runPendingLoad();

    EXPECT_EQ(steps, (Steps{"check file:///shows/Broken Show.session", "session start load", "unload session",
                            "engine load start (first: no)", "open /shows/Broken Show.session", "open working file",
                            "load session", "engine load end", "assign channels", "recall ended",
                            "session end load (recall running: no)",
                            "unable to load (new session: no) 'Broken Show.session'"}));
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList{"Unable to open session /shows/Broken Show.session The exception was: Unable to open session "
                          "file: /shows/Broken Show.session"});
    EXPECT_EQ(manager->refusalReason(), "No such table: main.SnapshotOld.");
    EXPECT_EQ(manager->sessionFileName(), "Current.session");
    EXPECT_TRUE(manager->loadingSessionFilename().isEmpty());
    EXPECT_TRUE(debugLines().contains("Loaded session from /shows/Current.session in <n> milliseconds"));

    // When the working file cannot be opened either, it is kept aside and a clean session
    // takes its place, as at start-up.
    steps.clear();
    log.clear();
    files.workingFileAnswer = ScriptedSessionFileManager::failing("file is not a database");
    manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/Broken%20Show.session")));
    runPendingLoad();
    EXPECT_EQ(steps, (Steps{"check file:///shows/Broken Show.session", "session start load", "unload session",
                            "engine load start (first: no)", "open /shows/Broken Show.session", "open working file",
                            "open clean", "session file url ''", "session defaults", "load session",
                            "engine load end", "assign channels", "recall ended",
                            "session end load (recall running: no)",
                            "unable to load (new session: yes) 'Broken Show.session'"}));
    EXPECT_TRUE(log.contains(QtWarningMsg, "Unable to open autosave session. The exception was: file is not a database"));
    EXPECT_TRUE(manager->untitledSession());
}

TEST_F(SessionManagerTest, ACleanSessionThatCannotBeOpenedEndsTheLoadWithoutDataOrAssignment)
{
    files.workingFileAnswer = ScriptedSessionFileManager::failing("file is not a database");
    files.cleanAnswer = ScriptedSessionFileManager::failing("Unable to open clean session.");

    manager->loadAutosaveSession();

    EXPECT_EQ(steps, (Steps{"session start load", "session defaults", "unload session",
                            "engine load start (first: yes)", "open working file", "open clean",
                            "unrecoverable load failure", "session end load (recall running: no)"}));
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             "Unable to load clean session. The exception was: Unable to open clean session."));
    EXPECT_FALSE(debugLines().contains("Session has number of snapshots: 2"));
    EXPECT_TRUE(manager->firstSession());

    // Not stuck: the next request is taken, and as no load has completed it runs at once.
    steps.clear();
    files.cleanAnswer = ScriptedSessionFileManager::ready();
    manager->loadCleanSession();
    EXPECT_TRUE(steps.contains("load session"));
    EXPECT_FALSE(manager->firstSession());
}

// While the database thread works, the GUI thread goes on processing events, and what arrives
// then may not start a second load or save the half-loaded working file.
TEST_F(SessionManagerTest, RequestsArrivingWhileALoadRunsAreRefused)
{
    const QUrl file(QStringLiteral("file:///shows/A.session"));
    QStringList queuedDuringWait;
    files.workingFileAnswer = ScriptedSessionFileManager::readyAfter(5, [&] {
        queuedDuringWait = steps;
        manager->loadSessionFrom(file);
        manager->loadCleanSession();
        manager->loadAutosaveSession();
        manager->saveSession();
        manager->saveSessionAs(file);
        manager->saveCurrentSession();
    });

    manager->loadAutosaveSession();

    EXPECT_EQ(files.polls, 5) << "the wait processed events until the job was done";
    EXPECT_EQ(queuedDuringWait.last(), "open working file");
    EXPECT_EQ(steps, (Steps{"session start load", "session defaults", "unload session",
                            "engine load start (first: yes)", "open working file", "load session", "engine load end",
                            "assign channels", "first session over", "recall ended",
                            "session end load (recall running: no)"}));
    const QString running = QStringLiteral(" Can't do this while a session is being loaded");
    EXPECT_EQ(log.messages(QtWarningMsg),
              (QStringList{"void UserInterface::SessionManager::loadSessionFrom(const QUrl &)" + running,
                           "void UserInterface::SessionManager::loadCleanSession()" + running,
                           "void UserInterface::SessionManager::loadAutosaveSession()" + running,
                           "void UserInterface::SessionManager::saveSession()" + running,
                           "void UserInterface::SessionManager::saveSessionAs(const QUrl &)" + running,
                           "void UserInterface::SessionManager::saveSession()" + running}));
    EXPECT_TRUE(manager->untitledSession());

    // A request waiting for its timer counts as running too.
    steps.clear();
    log.clear();
    manager->loadCleanSession();
    manager->loadSessionFrom(file);
    manager->saveSession();
    EXPECT_EQ(steps, Steps{"session start load"});
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 2);
    runPendingLoad();

    // Afterwards they are taken again.
    steps.clear();
    manager->loadSessionFrom(file);
    EXPECT_EQ(steps, (Steps{"check file:///shows/A.session", "session start load"}));
}

struct LoadFault
{
    const char* name;
    bool inAssignment;
    bool standardException;
    QStringList expectedTail;
    QString critical;
};

void PrintTo(const LoadFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class SessionManagerFaultTest : public SessionManagerTest, public ::testing::WithParamInterface<LoadFault>
{
};

// A failure of the data load or the channel assignment ends the load as far as it can be
// ended: the engine and the session leave their loading state once, and the scene is told.
TEST_P(SessionManagerFaultTest, AnExceptionAfterTheOpenEndsTheLoad)
{
    const LoadFault& fault = GetParam();
    loadFirstSession();
    const auto fail = [standard = fault.standardException] {
        if (standard)
            throw std::runtime_error("broken record");
        throw 42;
    };
    if (fault.inAssignment)
        assigner.onAssign = fail;
    else
        loader->onLoad = [fail](Kestrune::Core::SessionLoadContext&) { fail(); };
    QSignalSpy filenameChanges(manager.get(), &SessionManager::loadingSessionFilenameChanged);

    manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/A.session")));
    EXPECT_EQ(manager->loadingSessionFilename(), "A.session");
    runPendingLoad();

    Steps expected{"check file:///shows/A.session", "session start load", "unload session",
                   "engine load start (first: no)", "open /shows/A.session", "load session"};
    expected += fault.expectedTail;
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{fault.critical});
    EXPECT_TRUE(manager->loadingSessionFilename().isEmpty());
    EXPECT_EQ(filenameChanges.count(), 2);
    EXPECT_FALSE(session.sessionLoading());

    // The manager takes the next load once the recall has ended.
    state.running = false;
    loader->onLoad = {};
    assigner.onAssign = {};
    steps.clear();
    manager->loadCleanSession();
    runPendingLoad();
    EXPECT_TRUE(steps.contains("assign channels"));
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SessionManagerFaultTest,
    ::testing::Values(
        LoadFault{"DataLoader",
                  false,
                  true,
                  {"engine load end", "session end load (recall running: no)", "unrecoverable load failure"},
                  "Unable to load session. The exception was: broken record"},
        LoadFault{"ChannelAssigner",
                  true,
                  true,
                  {"session file url 'file:///shows/A.session'", "engine load end", "assign channels",
                   "session end load (recall running: yes)", "unrecoverable load failure"},
                  "Unable to load session. The exception was: broken record"},
        LoadFault{"NotAStandardException",
                  false,
                  false,
                  {"engine load end", "session end load (recall running: no)", "unrecoverable load failure"},
                  "Unable to load session. The exception was: unknown exception"}),
    [](const ::testing::TestParamInfo<LoadFault>& info) { return info.param.name; });

// Where the program's shut-down finds a load, and the steps that load ends with.
struct StopMoment
{
    const char* name;
    enum
    {
        BeforeStart,
        InDataLoad,
        InAssignment,
    } where;
    QStringList expectedTail;
};

void PrintTo(const StopMoment& moment, std::ostream* out)
{
    *out << moment.name;
}

class SessionManagerStopTest : public SessionManagerTest, public ::testing::WithParamInterface<StopMoment>
{
};

// A shut-down ends a load at its next safe point: the engine and the session leave their
// loading state once, nothing is reported as a failure, and no later load starts.
TEST_P(SessionManagerStopTest, AShutDownEndsTheLoadAtItsNextSafePoint)
{
    const StopMoment& moment = GetParam();
    loadFirstSession();
    bool contextStopped = false;
    if (moment.where == StopMoment::InDataLoad) {
        loader->onLoad = [this, &contextStopped](Kestrune::Core::SessionLoadContext& context) {
            state.startRecall(kRecallPolls);
            manager->stopLoading();
            contextStopped = context.stopped();
        };
    } else if (moment.where == StopMoment::InAssignment) {
        assigner.onAssign = [this] { manager->stopLoading(); };
    }

    manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/A.session")));
    if (moment.where == StopMoment::BeforeStart) {
        manager->stopLoading();
        EXPECT_FALSE(startTimer()->isActive());
        ASSERT_TRUE(QMetaObject::invokeMethod(manager.get(), "startSessionLoading"));
    } else {
        runPendingLoad();
    }

    Steps expected{"check file:///shows/A.session", "session start load"};
    expected += moment.expectedTail;
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(contextStopped, moment.where == StopMoment::InDataLoad) << "the data load hears of the stop";
    EXPECT_EQ(log.messages(QtInfoMsg), QStringList{"Session load stopped: the program is shutting down"});
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty());
    EXPECT_TRUE(manager->loadingSessionFilename().isEmpty());
    EXPECT_FALSE(session.sessionLoading());

    // The program is going: later requests start nothing.
    state.running = false;
    steps.clear();
    manager->loadCleanSession();
    EXPECT_FALSE(startTimer()->isActive());
    EXPECT_TRUE(steps.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SessionManagerStopTest,
    ::testing::Values(
        StopMoment{"BeforeTheDelayedStart", StopMoment::BeforeStart,
                   {"stop assigning", "session end load (recall running: no)"}},
        StopMoment{"DuringTheDataLoad", StopMoment::InDataLoad,
                   {"unload session", "engine load start (first: no)", "open /shows/A.session", "load session",
                    "stop assigning", "session file url 'file:///shows/A.session'", "engine load end",
                    "session end load (recall running: yes)"}},
        StopMoment{"DuringTheAssignment", StopMoment::InAssignment,
                   {"unload session", "engine load start (first: no)", "open /shows/A.session", "load session",
                    "session file url 'file:///shows/A.session'", "engine load end", "assign channels",
                    "stop assigning", "session end load (recall running: yes)"}}),
    [](const ::testing::TestParamInfo<StopMoment>& info) { return info.param.name; });

TEST_F(SessionManagerTest, WithoutAChannelAssignerTheLoadSkipsTheAssignmentAndItsLine)
{
    make(nullptr, &files);

    manager->loadAutosaveSession();

    EXPECT_FALSE(steps.contains("assign channels"));
    EXPECT_EQ(debugLines(), (QStringList{"Starting loading of new/unsaved session",
                                         "Loading console data took <n> milliseconds",
                                         "Loaded new/unsaved session in <n> milliseconds",
                                         "Session has number of snapshots: 2"}));
}

// The window is served while the save waits for the worker (another program's lock on the file
// may hold it up for long); a load or a save asked for meanwhile is refused. Only a save that
// reached its file is reported as saved.
TEST_F(SessionManagerTest, SavingServesTheWindowUntilTheWorkerIsDoneRefusesLoadsAndSavesMeanwhileAndReportsOnlySuccess)
{
    const QUrl file(QStringLiteral("file:///shows/A.session"));
    session.setFileUrl(file.toString());
    loadFirstSession();
    QSignalSpy saved(manager.get(), &SessionManager::sessionSaved);
    QSignalSpy failed(manager.get(), &SessionManager::sessionSaveFailed);

    bool queuedRan = false;
    bool ranBeforeSaved = false;
    QMetaObject::invokeMethod(
        manager.get(),
        [&] {
            queuedRan = true;
            manager->saveSessionAs(QUrl(QStringLiteral("file:///shows/B.session")));
            manager->loadSessionFrom(QUrl(QStringLiteral("file:///shows/C.session")));
            manager->loadCleanSession();
        },
        Qt::QueuedConnection);
    QObject::connect(manager.get(), &SessionManager::sessionSaved, [&] { ranBeforeSaved = queuedRan; });
    files.saveAnswer = ScriptedSessionFileManager::readyFromThreadAfter(300);
    manager->saveSession();
    EXPECT_EQ(steps, Steps{"save file:///shows/A.session"});
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(ranBeforeSaved) << "events are served while the save waits";
    EXPECT_EQ(session.fileUrl(), file.toString());
    const QString saving = QStringLiteral(" Can't do this while the session is being saved");
    EXPECT_EQ(log.messages(QtWarningMsg),
              QStringList({"void UserInterface::SessionManager::saveSessionAs(const QUrl &)" + saving,
                           "void UserInterface::SessionManager::loadSessionFrom(const QUrl &)" + saving,
                           "void UserInterface::SessionManager::loadCleanSession()" + saving}));
    EXPECT_EQ(log.messages(QtInfoMsg), QStringList{"Saved session to /shows/A.session"});
    QCoreApplication::processEvents();

    // The plug-in host's entry does the same.
    Kestrune::Core::ISessionManager* host = manager.get();
    host->saveCurrentSession();
    EXPECT_EQ(saved.count(), 2);

    files.saveAnswer = ScriptedSessionFileManager::failing("Unable to save session. Can't delete existing file.");
    manager->saveSession();
    EXPECT_EQ(saved.count(), 2);
    EXPECT_EQ(log.messages(QtCriticalMsg),
              QStringList{"Unable to save session. The exception was: Unable to save session. Can't delete existing "
                          "file."});
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed[0][0].toString(), "Unable to save session. Can't delete existing file.");
    EXPECT_EQ(log.messages(QtInfoMsg).size(), 2) << "a failed save is not logged as saved";
}

TEST_F(SessionManagerTest, TheFileUrlChangesOnlyToAnEmptyOrValidUrl)
{
    session.setFileUrl(QStringLiteral("file:///shows/A.session"));
    loadFirstSession();
    QSignalSpy urlChanges(manager.get(), &SessionManager::sessionFileUrlChanged);
    QSignalSpy saved(manager.get(), &SessionManager::sessionSaved);

    EXPECT_FALSE(manager->updateSessionFileUrl(QUrl(QStringLiteral("http://[::1"))));
    manager->saveSessionAs(QUrl(QStringLiteral("http://[::1")));
    EXPECT_TRUE(steps.isEmpty()) << "neither changed nor saved";
    EXPECT_EQ(manager->sessionFileName(), "A.session");

    EXPECT_TRUE(manager->updateSessionFileUrl(QUrl()));
    EXPECT_TRUE(manager->untitledSession());
    EXPECT_TRUE(manager->sessionFileName().isEmpty());
    EXPECT_EQ(urlChanges.count(), 1);

    manager->saveSessionAs(QUrl(QStringLiteral("file:///shows/B.session")));
    // Named once the file is there.
    EXPECT_EQ(steps, (Steps{"session file url ''", "save file:///shows/B.session",
                            "session file url 'file:///shows/B.session'"}));
    EXPECT_EQ(manager->sessionFileName(), "B.session");
    EXPECT_EQ(saved.count(), 1);

    // A Save as that did not write its file leaves the session named as it was.
    QSignalSpy failed(manager.get(), &SessionManager::sessionSaveFailed);
    files.saveAnswer = ScriptedSessionFileManager::failing("Unable to save session. Can't delete existing file.");
    steps.clear();
    manager->saveSessionAs(QUrl(QStringLiteral("file:///shows/C.session")));
    EXPECT_EQ(steps, (Steps{"save file:///shows/C.session"}));
    EXPECT_EQ(manager->sessionFileName(), "B.session");
    EXPECT_EQ(session.fileUrl(), "file:///shows/B.session");
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(SessionManagerTest, OnlyFilesInsideTheHomeFolderAreLocal)
{
    const QString homePath = QDir::homePath();
    const struct
    {
        QString url;
        bool local;
    } cases[] = {
        {QStringLiteral("http://[::1"), true},
        {"file://" + homePath, true},
        {"file://" + homePath + "/shows/A.session", true},
        {"file://" + homePath + "/x/../A.session", true},
        {"file://" + homePath + "2/A.session", false},
        {"file:///media/usb" + homePath + "/A.session", false},
        {"file://" + homePath + "/../A.session", false},
        {QStringLiteral("file:///tmp/A.session"), false},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.url.toStdString());
        EXPECT_EQ(manager->isLocalFile(QUrl(entry.url)), entry.local);
    }
}

TEST_F(SessionManagerTest, CopyingASessionFileReplacesTheTargetOnlyWithACompleteCopy)
{
    QTemporaryDir folder;
    const auto path = [&](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    const auto write = [](const QString& file, const QByteArray& content) {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(content);
    };
    const auto read = [](const QString& file) {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    };
    write(path("Show.session"), "tonight");
    write(path("Internal.session"), "last week");
    session.setFileUrl(QUrl::fromLocalFile(path("Show.session")).toString());
    loadFirstSession();

    manager->moveSessionFile(QUrl::fromLocalFile(path("Show.session")), QUrl::fromLocalFile(path("Internal.session")));
    EXPECT_EQ(read(path("Internal.session")), "tonight");
    EXPECT_EQ(read(path("Show.session")), "tonight");
    EXPECT_EQ(manager->sessionFileName(), "Show.session");
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";

    // Onto itself, also through another spelling: the only copy stays.
    manager->moveSessionFile(QUrl::fromLocalFile(path("Show.session")),
                             QUrl::fromLocalFile(folder.path() + "/./Show.session"));
    EXPECT_EQ(read(path("Show.session")), "tonight");
    // A missing source, a target folder that does not exist: nothing changes.
    manager->moveSessionFile(QUrl::fromLocalFile(path("Gone.session")), QUrl::fromLocalFile(path("Internal.session")));
    manager->moveSessionFile(QUrl::fromLocalFile(path("Show.session")),
                             QUrl::fromLocalFile(path("no such folder/Internal.session")));
    EXPECT_EQ(read(path("Internal.session")), "tonight");
    EXPECT_EQ(log.messages(QtWarningMsg).size(), 3);
    for (const QString& warning : log.messages(QtWarningMsg))
        EXPECT_TRUE(warning.startsWith("void UserInterface::SessionManager::moveSessionFile(const QUrl &, const QUrl &) "))
            << warning.toStdString();

    // An invalid source is passed over without a word.
    log.clear();
    manager->moveSessionFile(QUrl(QStringLiteral("http://[::1")), QUrl::fromLocalFile(path("Internal.session")));
    EXPECT_TRUE(log.messages().isEmpty());
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// A close of the window while the file manager keeps changes it could not store asks first,
// with their count, file and reason; each answer ends in one quit request: at once (the kept
// changes let go), once they are stored, or once a Save as has put them in another file. A
// close with nothing kept, or once the program stops, is let through.
TEST_F(SessionManagerTest, AQuitWithKeptChangesAsksAndEndsAsTheUserChooses)
{
    loadFirstSession();
    QSignalSpy asked(manager.get(), &SessionManager::quitWouldLoseChanges);
    QSignalSpy quit(manager.get(), &SessionManager::quitRequested);
    EXPECT_FALSE(manager->askBeforeQuit()) << "nothing kept";
    EXPECT_EQ(asked.count(), 0);

    const auto keep = [this] { files.kept = {3, "/home/show/.autosave.session", "another program holds a lock on it"}; };
    keep();
    ASSERT_TRUE(manager->askBeforeQuit());
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0], (QVariantList{3, "/home/show/.autosave.session", "another program holds a lock on it", true}));
    EXPECT_EQ(quit.count(), 0);
    EXPECT_EQ(manager->keptChangeCount(), 3);

    // Quit and lose them.
    manager->quitLosingKeptChanges();
    EXPECT_EQ(steps, QStringList{"let kept changes go"});
    EXPECT_EQ(quit.count(), 1);

    // Wait: the quit comes once nothing is kept any more.
    steps.clear();
    manager->quitOnceStored();
    QTimer* storedCheck = nullptr;
    for (QTimer* timer : manager->findChildren<QTimer*>())
        storedCheck = timer->isActive() ? timer : storedCheck;
    ASSERT_TRUE(storedCheck);
    ASSERT_TRUE(QMetaObject::invokeMethod(storedCheck, "timeout"));
    EXPECT_EQ(quit.count(), 1) << "still kept";
    files.kept = {};
    ASSERT_TRUE(QMetaObject::invokeMethod(storedCheck, "timeout"));
    EXPECT_EQ(quit.count(), 2);
    EXPECT_FALSE(storedCheck->isActive());
    EXPECT_TRUE(steps.isEmpty()) << "nothing let go";

    // Save as elsewhere: a failed save keeps the program and the name; a save that reached its
    // file ends it.
    keep();
    const QString before = session.fileUrl();
    files.saveAnswer = ScriptedSessionFileManager::failing("disk full");
    manager->saveAsAndQuit(QUrl::fromLocalFile(home.filePath("Elsewhere.session")));
    EXPECT_EQ(quit.count(), 2);
    EXPECT_EQ(session.fileUrl(), before);
    files.saveAnswer = ScriptedSessionFileManager::ready();
    steps.clear();
    manager->saveAsAndQuit(QUrl::fromLocalFile(home.filePath("Elsewhere.session")));
    EXPECT_TRUE(steps.contains("save " + QUrl::fromLocalFile(home.filePath("Elsewhere.session")).toString()));
    EXPECT_TRUE(steps.contains("let kept changes go"));
    EXPECT_EQ(quit.count(), 3);

    manager->stopLoading();
    EXPECT_FALSE(manager->askBeforeQuit()) << "the program stops already";
    EXPECT_EQ(asked.count(), 1);
}

// What the previous run's stop could not store is told once, after the first load.
TEST_F(SessionManagerTest, ChangesThePreviousRunLostAreToldAfterTheFirstLoad)
{
    QSignalSpy lost(manager.get(), &SessionManager::changesLost);
    const QDateTime when(QDate(2026, 12, 16), QTime(21, 30));
    manager->setLostChanges(4, when, "another program holds a lock on it");
    EXPECT_EQ(lost.count(), 0);
    loadFirstSession();
    ASSERT_EQ(lost.count(), 1);
    EXPECT_EQ(lost[0], (QVariantList{4, QLocale().toString(when.toLocalTime(), QLocale::LongFormat), "another program holds a lock on it"}));
    manager->loadCleanSession();
    runPendingLoad();
    EXPECT_EQ(lost.count(), 1);

    // A loss whose count is not known (its record could not be read) is told all the same.
    manager->setLostChanges(-1, when, "the record is unreadable");
    manager->loadCleanSession();
    runPendingLoad();
    ASSERT_EQ(lost.count(), 2);
    EXPECT_EQ(lost[1][0].toInt(), -1);
}

// A working file that still carries the mark of a run without a normal quit is always told after
// the start's load, as a run cut off when it left its lock behind, else as one that ended with
// changes it could neither store nor note; a clean session, and a start whose stop told its
// losses already, say nothing more.
TEST_F(SessionManagerTest, ALastRunThatDidNotEndNormallyIsToldAfterTheStartsLoadOnly)
{
    QSignalSpy ended(manager.get(), &SessionManager::lastRunEndedUnexpectedly);
    QSignalSpy lost(manager.get(), &SessionManager::changesLost);
    session.crashMark = true;
    manager->setLostChanges(2, QDateTime::currentDateTime(), "the disk is full");
    loadFirstSession();
    EXPECT_EQ(lost.count(), 1);
    EXPECT_EQ(ended.count(), 0) << "the stop's own account is enough";

    manager->loadCleanSession();
    runPendingLoad();
    EXPECT_EQ(ended.count(), 0) << "a clean session is no run's file";
    manager->loadAutosaveSession();
    runPendingLoad();
    ASSERT_EQ(ended.count(), 1);
    EXPECT_EQ(ended[0], QVariantList{true});
    session.crashMark = false;
    manager->loadAutosaveSession();
    runPendingLoad();
    EXPECT_EQ(ended.count(), 1);

    // The mark of a run that released its lock as it ended: its stop could not store its end
    // (a full disk), nor note what it lost.
    session.crashMark = true;
    manager->setLastRunLeftItsLock(false);
    LogCapture capture;
    manager->loadAutosaveSession();
    runPendingLoad();
    ASSERT_EQ(ended.count(), 2);
    EXPECT_EQ(ended[1], QVariantList{false});
    EXPECT_EQ(capture.messages(QtWarningMsg).filter(QStringLiteral("The last run did not end normally: it ended with "
                                                                   "changes it could not store")).size(),
              1)
        << capture.messages().join('\n').toStdString();
}

// The same manager over the real database worker, on files in the temporary home.
class SessionManagerWorkerTest : public SessionManagerTest
{
protected:
    SessionManagerWorkerTest()
    {
        worker.start();
        make(&assigner, &worker);
    }

    Kestrune::Database::SqlWorker worker{false};
};

TEST_F(SessionManagerWorkerTest, SavesASessionFileAndLoadsItBack)
{
    QSignalSpy saved(manager.get(), &SessionManager::sessionSaved);
    QSignalSpy unable(manager.get(), &SessionManager::unableLoadInvalidSessionFile);
    manager->loadAutosaveSession();
    ASSERT_TRUE(QFile::exists(Kestrune::Database::SqlWorker::workingFilePath()));
    ASSERT_TRUE(manager->untitledSession());
    log.clear();

    // An untitled session has nowhere to go.
    manager->saveSession();
    EXPECT_EQ(saved.count(), 0);
    ASSERT_EQ(log.messages(QtCriticalMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtCriticalMsg).front().startsWith("Unable to save session. The exception was: "));

    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("shows")));
    const QUrl show = QUrl::fromLocalFile(home.filePath(QStringLiteral("shows/Friday Show.session")));
    manager->saveSessionAs(show);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(QFile::exists(show.toLocalFile()));
    EXPECT_EQ(manager->sessionFileUrl(), show);
    EXPECT_EQ(manager->sessionFileName(), "Friday Show.session");

    // The working file itself, a missing file and a file that is no session fail the check.
    {
        QFile garbage(home.filePath(QStringLiteral("shows/Notes.session")));
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write("not a database");
    }
    for (const QString& path : {Kestrune::Database::SqlWorker::workingFilePath(),
                                home.filePath(QStringLiteral("shows/Missing.session")),
                                home.filePath(QStringLiteral("shows/Notes.session"))}) {
        SCOPED_TRACE(path.toStdString());
        unable.clear();
        manager->loadSessionFrom(QUrl::fromLocalFile(path));
        ASSERT_EQ(unable.count(), 1);
        EXPECT_EQ(unable.at(0), (QVariantList{false, QFileInfo(path).fileName()}));
        EXPECT_FALSE(startTimer()->isActive());
    }

    manager->loadCleanSession();
    runPendingLoad();
    EXPECT_TRUE(manager->untitledSession());

    steps.clear();
    log.clear();
    unable.clear();
    manager->loadSessionFrom(show);
    runPendingLoad();
    EXPECT_EQ(manager->sessionFileUrl(), show);
    EXPECT_TRUE(steps.contains("load session"));
    EXPECT_EQ(unable.count(), 0);
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty()) << log.messages().join('\n').toStdString();
    EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();
    EXPECT_TRUE(debugLines().contains("Loaded session from " + show.toLocalFile() + " in <n> milliseconds"));
}

// Another running program's working file, by its path or through a link to it: a Save as onto
// it is refused with that reason and leaves the session's name and the file as they were; a
// Load of it is refused with that reason, and a copy of a session file onto it replaces
// nothing. Once nobody holds it, it is a file as any other.
TEST_F(SessionManagerWorkerTest, AnotherRunningProgramsWorkingFileIsNeitherReplacedByASaveAsNorLoaded)
{
    QSignalSpy saveFailed(manager.get(), &SessionManager::sessionSaveFailed);
    QSignalSpy unable(manager.get(), &SessionManager::unableLoadInvalidSessionFile);
    manager->loadAutosaveSession();
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("other")));
    const QString others = home.filePath(QStringLiteral("other/.autosave.session"));
    ASSERT_TRUE(QFile::copy(Kestrune::Database::SqlWorker::workingFilePath(), others));
    const QString link = home.filePath(QStringLiteral("link.session"));
    ASSERT_TRUE(QFile::link(others, link));
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray othersBefore = bytes(others);
    const QString named = QUrl::fromLocalFile(home.filePath(QStringLiteral("Named.session"))).toString();
    session.setFileUrl(named);
    // The other program's hold of its working file.
    auto othersHold = std::make_unique<Kestrune::Common::FileHold>();
    ASSERT_EQ(othersHold->take(others), Kestrune::Common::FileHold::Outcome::Held);

    for (const QString& path : {others, link}) {
        SCOPED_TRACE(path.toStdString());
        saveFailed.clear();
        manager->saveSessionAs(QUrl::fromLocalFile(path));
        ASSERT_EQ(saveFailed.count(), 1);
        EXPECT_EQ(saveFailed[0][0].toString(),
                  "Unable to save session. The file is the working session file of another program that is running: " + path);
        EXPECT_EQ(session.fileUrl(), named);
        EXPECT_EQ(bytes(others), othersBefore);
        EXPECT_TRUE(QFileInfo(link).isSymLink());

        unable.clear();
        manager->loadSessionFrom(QUrl::fromLocalFile(path));
        ASSERT_EQ(unable.count(), 1);
        EXPECT_EQ(manager->refusalReason(), "It is the working session file of another program that is running.");
        EXPECT_FALSE(startTimer()->isActive());

        log.clear();
        manager->moveSessionFile(QUrl::fromLocalFile(Kestrune::Database::SqlWorker::workingFilePath()),
                                 QUrl::fromLocalFile(path));
        EXPECT_EQ(bytes(others), othersBefore);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(log.messages(QtWarningMsg),
                  QStringList{"void UserInterface::SessionManager::moveSessionFile(const QUrl &, const QUrl &) Not replaced: "
                              "the file is the working session file of a program that is running: "
                              + path});
    }

    othersHold.reset();
    manager->saveSessionAs(QUrl::fromLocalFile(link));
    EXPECT_EQ(saveFailed.count(), 1);
    EXPECT_EQ(session.fileUrl(), QUrl::fromLocalFile(link).toString());
}

// A chosen file that passed its check and then failed to open (here it changed in between):
// the session the user had stays, under its name, and the working file is as it was.
TEST_F(SessionManagerWorkerTest, AChosenFileThatFailsToOpenAfterItsCheckLeavesTheSessionAndTheWorkingFile)
{
    QSignalSpy unable(manager.get(), &SessionManager::unableLoadInvalidSessionFile);
    manager->loadAutosaveSession();
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("shows")));
    const QUrl current = QUrl::fromLocalFile(home.filePath(QStringLiteral("shows/Current.session")));
    manager->saveSessionAs(current);
    ASSERT_EQ(manager->sessionFileUrl(), current);
    const QString working = Kestrune::Database::SqlWorker::workingFilePath();
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray workingBefore = bytes(working);
    ASSERT_FALSE(workingBefore.isEmpty());

    // A session saved elsewhere passes the check; before the load starts it is replaced by a
    // file whose foreign keys name a table it lacks.
    const QString chosen = home.filePath(QStringLiteral("shows/Other.session"));
    ASSERT_TRUE(QFile::copy(current.toLocalFile(), chosen));
    steps.clear();
    log.clear();
    manager->loadSessionFrom(QUrl::fromLocalFile(chosen));
    // The check passed: the load waits for its start.
    ASSERT_EQ(unable.count(), 0);
    ASSERT_TRUE(startTimer()->isActive());
    {
        ASSERT_TRUE(QFile::remove(chosen));
        ASSERT_TRUE(QFile::copy(current.toLocalFile(), chosen));
        Kestrune::Database::SqLiteDatabase file(chosen, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        file.execute("ALTER TABLE Snapshot RENAME TO SnapshotOld; CREATE TABLE Snapshot (id INTEGER NOT NULL "
                     "PRIMARY KEY ASC, number INTEGER, name TEXT, note TEXT, hasUnsavedChanges BOOLEAN, "
                     "gpoSnapshotBehaviour INTEGER); DROP TABLE SnapshotOld;");
    }
    runPendingLoad();

    // Loaded again from the working file: no clean session's defaults.
    EXPECT_TRUE(steps.contains("load session"));
    EXPECT_FALSE(steps.contains("session defaults"));
    EXPECT_TRUE(log.messages(QtWarningMsg).filter("Unable to open autosave session.").isEmpty());
    ASSERT_EQ(unable.count(), 1);
    EXPECT_EQ(unable.at(0), (QVariantList{false, QStringLiteral("Other.session")}));
    EXPECT_EQ(manager->refusalReason(), "The session file has foreign keys to tables or columns the program does not "
                                        "have: SnapshotOld from Channel, GraphicEqualiserBand, ReceiverSocket, "
                                        "SenderSocket, GraphicEqualiser, MatrixBusSend, Effect, Automixer.");
    EXPECT_EQ(manager->sessionFileUrl(), current);
    EXPECT_EQ(bytes(working), workingBefore);
    EXPECT_EQ(QDir(home.path()).entryList({".session-*"}, QDir::Files | QDir::Hidden), QStringList());
}

} // namespace
