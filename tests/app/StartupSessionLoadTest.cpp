/*
 * Runs a StartupSessionLoad against fakes that write each noted call into one shared list of
 * steps, so a test can compare the order of a whole start-up load. A worker thread answers the
 * file opens and a timer ends the snapshot recall, so the load has to wait for both before it
 * returns. The fixture owns the list, the fakes and a log capture, and its run() does one load and
 * keeps the results. The cases are a working file that opens, one that is unreadable, one that is
 * missing, and a clean session that fails as well.
 */
#include "tests/support/QStringPrinter.h"

#include "app/StartupSessionLoad.h"
#include "core/console/IConsole.h"
#include "core/session/IConsoleDataLoader.h"
#include "core/session/SessionLoadContext.h"
#include "database/sqlite/ISessionFileManager.h"
#include "database/sqlite/SqlWorker.h"
#include "tests/support/FakeConsole.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSnapshotDataList.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Steps = QStringList;

struct NotingSession : FakeSession
{
    explicit NotingSession(Steps* steps)
        : steps(steps)
    {
    }
    void startSessionLoad() override { *steps << "session start load"; }
    // Samples the recall state at the moment of the call, so the step text itself shows an end
    // that came too early: it would then read "yes". Without a state it reads "no".
    void endSessionLoad() override
    {
        *steps << QStringLiteral("session end load (recall running: %1)")
                      .arg(state && state->snapshotLoading() ? "yes" : "no");
    }
    void setSessionToDefaults() override { *steps << "session defaults"; }
    // The quotes make an empty url visible in the step, as ''.
    void setFileUrl(const QString& url) override
    {
        *steps << "session file url '" + url + "'";
        FakeSession::setFileUrl(url);
    }
    Steps* steps;
};

// The fixed count lets a test expect the log line "Session has number of snapshots: 1" without
// filling a list.
struct CountedSnapshots : FakeSnapshotDataList
{
    int count() const override { return 1; }
};

// Opens answer from a worker of their own after a short while, so the load has to wait for
// them; each may be told to fail.
struct ScriptedFileManager : Kestrune::Database::ISessionFileManager
{
    explicit ScriptedFileManager(Steps* steps)
        : steps(steps)
    {
    }
    int checkSessionSchema(const QUrl&) const override { return 1; }
    // A default-made future has no shared state: valid() is false and nothing may wait on it.
    std::future<void> saveAs(const QUrl&) override { return {}; }
    // The step is noted in the calling thread before the worker starts, so the list needs no lock.
    std::future<void> open(bool clean) override
    {
        *steps << (clean ? "open clean" : "open working file");
        // Copied to a local so that the worker captures plain values and never reads this object.
        const bool fail = clean ? failClean : failWorkingFile;
        return std::async(std::launch::async, [fail, clean] {
            QThread::msleep(20);
            // The exception is stored in the future and thrown again by get() in the waiting
            // thread; its text is what the tests look for in the warning.
            if (fail)
                throw std::runtime_error(clean ? "no room for a clean file" : "file is not a database");
        });
    }
    std::future<void> open(const std::string&) override { return {}; }

    Steps* steps;
    bool failWorkingFile = false;
    bool failClean = false;
};

// Starts the recall of the default snapshot as the real loader does and lets it end a
// little later through the event loop; keeps the load context it was given.
struct RecallingDataLoader : Kestrune::Core::IConsoleDataLoader
{
    RecallingDataLoader(Steps* steps, FakeConsoleState* state)
        : steps(steps)
        , state(state)
    {
    }
    void loadSessionTo(KestruneCore::IConsole*, const std::shared_ptr<Kestrune::Core::SessionLoadContext>& c) override
    {
        *steps << "load session";
        // Kept as a QPointer, which owns nothing and turns null when the context is deleted.
        context = c.get();
        // The recall is already running when this call returns, so the load finds it in progress
        // and has to wait.
        state->startSnapshotLoad();
        // The timer fires only while an event loop runs in this thread, and this loader must still
        // exist then; the fixture's shared pointer sees to that.
        QTimer::singleShot(30, [this] {
            *steps << "recall ended";
            // Comes after the step is noted, so whatever the load does in answer to the end of the
            // recall is listed behind it.
            state->endSnapshotLoad();
        });
    }
    void unloadSessionFrom(KestruneCore::IConsole*) override { *steps << "unload session"; }
    Steps* steps;
    FakeConsoleState* state;
    QPointer<Kestrune::Core::SessionLoadContext> context;
};

struct NotingEngine : FakeEngine
{
    explicit NotingEngine(Steps* steps)
        : steps(steps)
    {
    }
    void informSessionDataLoadStart(bool first) override
    {
        *steps << QStringLiteral("engine load start (first: %1)").arg(first ? "yes" : "no");
    }
    void informSessionDataLoadEnd() override { *steps << "engine load end"; }
    Steps* steps;
};

class StartupSessionLoadTest : public ::testing::Test
{
protected:
    StartupSessionLoadTest()
    {
        // The fakes are joined by plain pointers: the console leads to the session, and the
        // session to the recall state and the snapshot list. The loader holds the same state, so
        // the recall it starts is the one the session reports on.
        session.state = &state;
        session.snapshotList = &snapshots;
        console.sessionObject = &session;
    }

    bool run()
    {
        StartupSessionLoad load(&console, &files, loader, engine);
        const bool loaded = load.run();
        // The load object ends with this function, so its results are copied to the fixture first.
        fellBack = load.fellBackToCleanSession();
        movedTo = load.movedAsidePath();
        return loaded;
    }

    // The log lines with every number of milliseconds made "<n>".
    QStringList debugLines() const
    {
        QStringList lines = log.messages(QtDebugMsg);
        // Only a number before a closing "milliseconds" is replaced: "Loaded new/unsaved session
        // in 73 milliseconds" ends in "<n> milliseconds", while "snapshots: 1" keeps its number.
        for (QString& line : lines)
            line.replace(QRegularExpression(QStringLiteral("\\b\\d+ milliseconds$")), QStringLiteral("<n> milliseconds"));
        return lines;
    }

    TemporaryHome home;
    LogCapture log;
    // Declared before the fakes that take its address, as members are built in this order and
    // destroyed in reverse; the same holds for the state, which the loader points to.
    Steps steps;
    FakeConsoleState state;
    CountedSnapshots snapshots;
    NotingSession session{&steps};
    FakeConsole console;
    ScriptedFileManager files{&steps};
    std::shared_ptr<RecallingDataLoader> loader = std::make_shared<RecallingDataLoader>(&steps, &state);
    std::shared_ptr<NotingEngine> engine = std::make_shared<NotingEngine>(&steps);
    bool fellBack = false;
    QString movedTo;
};

TEST_F(StartupSessionLoadTest, LoadsTheWorkingFileAndEndsTheLoadOnlyAfterTheDefaultSnapshotRecall)
{
    ASSERT_TRUE(run());

    // The engine hears of the end as soon as the data is loaded, but the session only after the
    // recall has ended about 30 ms later, hence "no" in the last step.
    EXPECT_EQ(steps, (Steps{"session start load", "session defaults", "unload session",
                            "engine load start (first: yes)", "open working file", "load session", "engine load end",
                            "recall ended", "session end load (recall running: no)"}));
    EXPECT_EQ(debugLines(), (QStringList{"Starting loading of new/unsaved session",
                                         "Loading console data took <n> milliseconds",
                                         "Loaded new/unsaved session in <n> milliseconds",
                                         "Session has number of snapshots: 1"}));
    EXPECT_FALSE(fellBack);
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
    // The context is deleted later in the GUI thread, never while the recall may hold it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pointer clears itself once the queued deletion has run; a context that was never deleted
    // would still show here.
    EXPECT_TRUE(loader->context.isNull());
}

TEST_F(StartupSessionLoadTest, AnUnreadableWorkingFileIsKeptAsideAndACleanSessionTakesItsPlace)
{
    const QString working = Kestrune::Database::SqlWorker::workingFilePath();
    {
        // The inner block closes the file, which flushes its content to disk before the load tries
        // to move it.
        QFile file(working);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the engineer's work");
    }
    files.failWorkingFile = true;

    ASSERT_TRUE(run());

    EXPECT_TRUE(fellBack);
    // After the failed open the clean one follows, then the url is emptied and the defaults are
    // set a second time; from "load session" on, the steps are those of a normal load.
    EXPECT_EQ(steps, (Steps{"session start load", "session defaults", "unload session",
                            "engine load start (first: yes)", "open working file", "open clean",
                            "session file url ''", "session defaults", "load session", "engine load end",
                            "recall ended", "session end load (recall running: no)"}));
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             "Unable to open autosave session. The exception was: file is not a database"));

    // Moved beside the working file under a dated name, content intact, and named in a warning.
    EXPECT_FALSE(QFile::exists(working));
    // The path is escaped because a dot in it would otherwise match any character, and the anchors
    // make the whole name count: the working path, ".unreadable-", eight digits, a hyphen and six
    // digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^%1\\.unreadable-\\d{8}-\\d{6}$")
                                       .arg(QRegularExpression::escape(working)))
                    .match(movedTo)
                    .hasMatch())
        << movedTo.toStdString();
    QFile kept(movedTo);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("the engineer's work"));
    EXPECT_TRUE(log.contains(QtWarningMsg, "The unreadable session file was moved to " + movedTo));
    EXPECT_TRUE(debugLines().contains("Session has number of snapshots: 1"));
}

// No working file is written here, so the failed open still leads to a clean session, but there is
// nothing to set aside and the moved path stays empty.
TEST_F(StartupSessionLoadTest, AMissingWorkingFileThatFailsToOpenMovesNothing)
{
    files.failWorkingFile = true;

    ASSERT_TRUE(run());

    EXPECT_TRUE(fellBack);
    EXPECT_TRUE(movedTo.isEmpty());
    // Hidden files are listed too, so a moved file whose name starts with a dot would be found.
    EXPECT_TRUE(QDir(home.path()).entryList({"*.unreadable-*"}, QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(StartupSessionLoadTest, ACleanSessionThatCannotBeOpenedEndsTheLoadWithoutLoadingData)
{
    files.failWorkingFile = true;
    files.failClean = true;

    EXPECT_FALSE(run());

    // Neither "load session" nor "engine load end" appears once both opens have failed, yet the
    // session's start is still matched by its end.
    EXPECT_EQ(steps, (Steps{"session start load", "session defaults", "unload session",
                            "engine load start (first: yes)", "open working file", "open clean",
                            "session end load (recall running: no)"}));
    EXPECT_TRUE(log.contains(QtWarningMsg,
                             "Unable to load clean session. The exception was: no room for a clean file"));
    EXPECT_FALSE(debugLines().contains("Session has number of snapshots: 1"));
}

} // namespace
