#include "tests/support/QStringPrinter.h"

#include "tests/app/StartedRootFixture.h"
#include "app/DependencyResolver.h"
#include "core/loading/ReceiverSocketDataLoader.h"
#include "core/loading/SenderSocketDataLoader.h"
#include "core/console/IConsole.h"
#include "core/session/ISession.h"
#include "core/session/ISnapshot.h"
#include "core/session/IGpioController.h"
#include "core/session/SnapshotManager.h"
#include "core/console/ChannelType.h"
#include "core/console/IChannel.h"
#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqlWorker.h"
#include "tests/database/sqlite/SessionFileFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryHome.h"
#include "ui/layout/Console.h"
#include "ui/layout/ConsoleBanks.h"
#include "ui/session/SessionManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

namespace {

using SessionFileFixtures::scalar;
using DependencyResolverStorageTest = StartedRootFixture;

TEST_F(DependencyResolverStorageTest, AskingForTheGpioControllerFirstRunsTheStoragePassOnceAndGivesItsController)
{
    start();

    const auto gpio = resolver->resolve<Kestrune::Core::IGpioController>();
    ASSERT_TRUE(gpio);
    ASSERT_EQ(snapshotManagers().size(), 1);
    KestruneCore::SnapshotManager* manager = snapshotManagers().front();
    ASSERT_EQ(sessionManagers().size(), 1);

    // Held by its slot, the session data loader and this test: the loader has no other one.
    EXPECT_EQ(gpio.use_count(), 3);
    EXPECT_EQ(resolver->resolve<Kestrune::Core::IGpioController>(), gpio);
    QObject otherParent;
    EXPECT_EQ(resolver->resolve<KestruneCore::SnapshotManager>(&otherParent), manager);
    EXPECT_EQ(resolver->resolve<UserInterface::SessionManager>(&otherParent), sessionManagers().front());
    EXPECT_EQ(snapshotManagers().size(), 1) << "no second pass";
    EXPECT_EQ(sessionManagers().size(), 1);
    EXPECT_EQ(gpio.use_count(), 3);

    // The socket loaders handed out are the pass's own, which the recalls use: a new one
    // would be held by its slot and this test alone.
    EXPECT_GT(resolver->resolve<Kestrune::Core::ReceiverSocketDataLoader>().use_count(), 3);
    EXPECT_GT(resolver->resolve<Kestrune::Core::SenderSocketDataLoader>().use_count(), 3);
}

TEST_F(DependencyResolverStorageTest, TheSnapshotManagerFirstBuildsUnderItsParentAndTheControllerFollows)
{
    start();

    KestruneCore::SnapshotManager* manager = resolver->resolve<KestruneCore::SnapshotManager>(owner.get());
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->parent(), owner.get());
    auto gpio = resolver->resolve<Kestrune::Core::IGpioController>();
    ASSERT_TRUE(gpio);
    EXPECT_EQ(gpio.use_count(), 3);
    ASSERT_EQ(sessionManagers().size(), 1);
    EXPECT_EQ(sessionManagers().front()->parent(), owner.get());

    // The pass kept nothing but its slots: the session loaders live on through the
    // interface's session manager, which holds the console data loader, and go with it.
    const std::weak_ptr<Kestrune::Core::IGpioController> controller = gpio;
    gpio.reset();
    resolver.reset();
    EXPECT_FALSE(controller.expired());
    owner.reset();
    EXPECT_TRUE(controller.expired());
}

// The program's start-up load through the interface's session manager: the working file with
// its content, the session's loading state over, no file name.
TEST_F(DependencyResolverStorageTest, TheSessionManagerLoadsTheWorkingSessionAtStartUp)
{
    start();
    auto* sessionManager = resolver->resolve<UserInterface::SessionManager>(owner.get());
    ASSERT_TRUE(sessionManager);
    EXPECT_EQ(sessionManager->parent(), owner.get());
    KestruneCore::IConsole* console = resolver->resolve<KestruneCore::IConsole>(owner.get());
    ASSERT_EQ(sessionManager->session(), console->session());

    LogCapture log;
    sessionManager->loadAutosaveSession();

    EXPECT_FALSE(sessionManager->firstSession());
    EXPECT_FALSE(console->session()->sessionLoading());
    EXPECT_TRUE(sessionManager->untitledSession());
    EXPECT_TRUE(log.contains(QtDebugMsg, "Session has number of snapshots: 1")) << log.messages().join('\n').toStdString();
    EXPECT_TRUE(log.messages(QtWarningMsg).filter("Unable to").isEmpty()) << log.messages().join('\n').toStdString();
    // The load placed the channels in the interface console's banks, kept in the file.
    EXPECT_EQ(log.messages(QtDebugMsg).filter("Channel assignment took").size(), 1)
        << log.messages().join('\n').toStdString();
    UserInterface::Console* uiConsole = resolver->resolve<UserInterface::Console>(nullptr);
    EXPECT_GT(uiConsole->banks()->rowCount(), 0);

    // Saved under a name, then a clean session, then the saved file loaded back through the
    // real worker, repositories and loaders.
    const QUrl show = QUrl::fromLocalFile(home.filePath(QStringLiteral("Saturday.session")));
    QSignalSpy saved(sessionManager, &UserInterface::SessionManager::sessionSaved);
    sessionManager->saveSessionAs(show);
    ASSERT_EQ(saved.count(), 1);
    for (const QUrl& next : {QUrl(), show}) {
        SCOPED_TRACE(next.toString().toStdString());
        log.clear();
        if (next.isEmpty())
            sessionManager->loadCleanSession();
        else
            sessionManager->loadSessionFrom(next);
        ASSERT_TRUE(console->session()->sessionLoading());
        ASSERT_TRUE(QMetaObject::invokeMethod(sessionManager, "startSessionLoading"));
        EXPECT_FALSE(console->session()->sessionLoading());
        EXPECT_EQ(sessionManager->sessionFileUrl(), next);
        EXPECT_TRUE(log.contains(QtDebugMsg, "Session has number of snapshots: 1"))
            << log.messages().join('\n').toStdString();
        EXPECT_TRUE(log.messages(QtWarningMsg).filter("Unable to").isEmpty()) << log.messages().join('\n').toStdString();
        EXPECT_TRUE(log.messages(QtCriticalMsg).isEmpty()) << log.messages().join('\n').toStdString();
    }
}

// A brand-new session, then the program started again on it: the second load finds every
// effect as the first stored it and leaves no snapshot with unsaved changes.
TEST_F(DependencyResolverStorageTest, ANewSessionReadsBackUnchanged)
{
    const QString working = Kestrune::Database::SqlWorker::workingFilePath();
    const std::string effects =
        "SELECT group_concat(snapshotId || '/' || effectNumber || ':' || offset || ',' || offset_saved, ' ') "
        "FROM (SELECT * FROM Effect ORDER BY snapshotId, effectNumber)";
    const std::string unsaved = "SELECT count(*) FROM Snapshot WHERE hasUnsavedChanges AND id NOT IN (0, 9999)";
    std::string stored;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "new session" : "loaded again");
        start();
        auto* sessionManager = resolver->resolve<UserInterface::SessionManager>(owner.get());
        ASSERT_TRUE(sessionManager);
        KestruneCore::IConsole* console = resolver->resolve<KestruneCore::IConsole>(owner.get());
        sessionManager->loadAutosaveSession();
        ASSERT_FALSE(console->session()->sessionLoading());
        // Whatever the recall left queued for this thread is handled before the check.
        QTest::qWait(300);
        EXPECT_FALSE(console->session()->snapshot()->hasUnsavedChanges());
        resolver.reset();
        owner = std::make_unique<QObject>();

        EXPECT_EQ(scalar(working, unsaved), "0");
        // No phaser centre below its range, which a load would raise.
        EXPECT_EQ(scalar(working, "SELECT count(*) FROM Effect WHERE offset < 0.01 - 1e-6 OR offset_saved < 0.01 - 1e-6"),
                  "0");
        const std::string now = scalar(working, effects);
        if (run == 0)
            stored = now;
        else
            EXPECT_EQ(now, stored);
    }
}

// A fader moved and left unsaved in the current snapshot, then the program stopped and started
// again: the snapshot holds the move unsaved and is marked so ("Update" is offered), and the
// live fader is where it was left. A Load that fails after its check opens the same session
// again and keeps both. Only a recall of the snapshot sets its saved level back and the mark
// with it.
TEST_F(DependencyResolverStorageTest, AnUnsavedMoveKeepsItsLevelAndItsMarkThroughEverySessionLoad)
{
    const QString working = Kestrune::Database::SqlWorker::workingFilePath();
    // The first input's fader in snapshot 1: "mark gain saved-gain".
    const std::string row = "SELECT s.hasUnsavedChanges || ' ' || c.gain || ' ' || c.gain_saved FROM Channel c "
                            "JOIN Snapshot s ON s.id = c.snapshotId WHERE s.number = 1 AND c.type = 0 AND "
                            "c.channelNumber = 1";
    KestruneCore::IConsole* console = nullptr;
    UserInterface::SessionManager* sessionManager = nullptr;
    const auto startAndLoad = [&] {
        start();
        sessionManager = resolver->resolve<UserInterface::SessionManager>(owner.get());
        console = resolver->resolve<KestruneCore::IConsole>(owner.get());
        ASSERT_TRUE(sessionManager && console);
        sessionManager->loadAutosaveSession();
        ASSERT_FALSE(console->session()->sessionLoading());
        // Whatever the recall left queued for this thread is handled before the checks.
        QTest::qWait(300);
    };
    const auto fader = [&] {
        return console->session()->getChannelFor(KestruneCore::ChannelType::Input, 1);
    };

    ASSERT_NO_FATAL_FAILURE(startAndLoad());
    ASSERT_NE(fader(), nullptr);
    const float saved = fader()->gainPropertyGetter();
    ASSERT_NE(saved, -50.0f);
    fader()->setFaderGain(-50.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return console->session()->snapshot()->hasUnsavedChanges(); }));
    resolver.reset();
    owner = std::make_unique<QObject>();
    const std::string moved = "1 -50.0 " + scalar(working, "SELECT c.gain_saved FROM Channel c JOIN Snapshot s ON "
                                                          "s.id = c.snapshotId WHERE s.number = 1 AND c.type = 0 AND "
                                                          "c.channelNumber = 1");
    ASSERT_EQ(scalar(working, row), moved);

    ASSERT_NO_FATAL_FAILURE(startAndLoad());
    EXPECT_TRUE(console->session()->snapshot()->hasUnsavedChanges()) << "restarted";
    EXPECT_EQ(fader()->gainPropertyGetter(), -50.0f);

    // A chosen file that passes its check and is then replaced by one that is no session.
    const QString chosen = home.filePath(QStringLiteral("other.session"));
    {
        Kestrune::Database::SqLiteDatabase file(chosen, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        Kestrune::Database::SchemaMigrator().createNewest(file);
    }
    sessionManager->loadSessionFrom(QUrl::fromLocalFile(chosen));
    ASSERT_TRUE(QFile::remove(chosen));
    {
        QFile text(chosen);
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("set list: intro, verse, chorus");
    }
    ASSERT_TRUE(QMetaObject::invokeMethod(sessionManager, "startSessionLoading"));
    ASSERT_FALSE(sessionManager->refusalReason().isEmpty()) << "the load failed";
    QTest::qWait(300);
    EXPECT_TRUE(console->session()->snapshot()->hasUnsavedChanges()) << "the current session opened again";
    EXPECT_EQ(fader()->gainPropertyGetter(), -50.0f);
    EXPECT_EQ(scalar(working, row), moved);

    KestruneCore::SnapshotManager* manager = resolver->resolve<KestruneCore::SnapshotManager>(owner.get());
    manager->loadSnapshot(1);
    manager->waitForSnapshotLoadToFinish();
    QTest::qWait(300);
    EXPECT_FALSE(console->session()->snapshot()->hasUnsavedChanges());
    EXPECT_EQ(fader()->gainPropertyGetter(), saved);
}

// Shift held at launch reaches initialize as the clean-start flag: the working file is moved
// aside before the database thread opens anything, and the session manager tells of the kept
// file once its first load has made the clean session; without the flag the file stays as it
// is and is loaded.
TEST_F(DependencyResolverStorageTest, TheCleanStartFlagKeepsTheWorkingFileAsideAndOnlyThen)
{
    for (const bool cleanStart : {false, true}) {
        SCOPED_TRACE(cleanStart);
        const QString working = Kestrune::Database::SqlWorker::workingFilePath();
        {
            QFile file(working);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("yesterday's show");
        }
        LogCapture log;
        start(cleanStart);
        const QStringList kept = QDir(home.path()).entryList({"autosave.clean-start-*.session"}, QDir::Files);
        ASSERT_EQ(kept.size(), cleanStart ? 1 : 0);
        EXPECT_EQ(QFile::exists(working), !cleanStart);
        if (cleanStart) {
            const QString keptPath = home.filePath(kept.front());
            QFile file(keptPath);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("yesterday's show"));
            EXPECT_TRUE(log.contains(QtInfoMsg, "Started with a clean session as asked; the previous session file was "
                                                "moved to " + keptPath));
            auto* sessionManager = resolver->resolve<UserInterface::SessionManager>(owner.get());
            QSignalSpy told(sessionManager, &UserInterface::SessionManager::cleanStartKept);
            sessionManager->loadAutosaveSession();
            EXPECT_TRUE(sessionManager->keptUnreadableFile().isEmpty());
            ASSERT_EQ(told.count(), 1);
            EXPECT_EQ(told[0][0].toString(), keptPath);
            EXPECT_EQ(scalar(working, "SELECT count(*) FROM Session"), "1");
            QFile::remove(keptPath);
        }
        resolver.reset();
        if (!cleanStart) {
            QFile file(working);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("yesterday's show"));
        }
    }
}

} // namespace
