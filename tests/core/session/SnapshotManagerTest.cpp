#include "tests/support/QStringPrinter.h"

#include "core/console/ConsoleState.h"
#include "core/loading/ICrossfade.h"
#include "core/processing/DynamicsProcessor.h"
#include "core/processing/Passband.h"
#include "core/loading/ISnapshotLoadObserver.h"
#include "core/session/DefaultSnapshotDataProvider.h"
#include "core/session/ICrossfadeManager.h"
#include "core/session/MultiEditSnapshotModel.h"
#include "core/session/SessionLoadContext.h"
#include "core/session/SessionWideSnapshotContext.h"
#include "core/session/Snapshot.h"
#include "core/session/SnapshotContext.h"
#include "core/session/SnapshotContextFactory.h"
#include "core/session/SnapshotContextSignals.h"
#include "core/session/SnapshotCreator.h"
#include "core/session/SnapshotDataList.h"
#include "core/session/SnapshotDataProviderFactory.h"
#include "core/session/SnapshotManager.h"
#include "core/session/SnapshotState.h"
#include "core/session/SnapshotUndoStack.h"
#include "tests/support/ConcurrentReads.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/FakeSession.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSnapshotRepository.h"
#include "tests/support/LogCapture.h"
#include "tests/support/NotedActionTransactions.h"
#include "tests/support/RecordingSnapshotAwareRepository.h"
#include "tests/support/RecordingSnapshotDataLoader.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QSignalSpy>
#include <QThread>
#include <QThreadPool>

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <future>
#include <list>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

using KestruneCore::ISnapshotContext;
using KestruneCore::SnapshotManager;

namespace {

// Entries come from the test's thread and the recall worker.
class SharedLog
{
public:
    void add(const QString& entry)
    {
        QMutexLocker lock(&m_mutex);
        m_entries << entry;
    }
    QStringList entries() const
    {
        QMutexLocker lock(&m_mutex);
        return m_entries;
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_entries.clear();
    }

private:
    mutable QMutex m_mutex;
    QStringList m_entries;
};

class LoggingCrossfades : public Kestrune::Core::ICrossfadeManager
{
public:
    explicit LoggingCrossfades(SharedLog* log)
        : m_log(log)
    {
    }
    void start() override { m_log->add(QStringLiteral("crossfade start")); }
    void shutdown() override {}
    void add(std::unique_ptr<Kestrune::Core::ICrossfade>&&) override {}
    void snapshotLoadStarted() override { m_log->add(QStringLiteral("crossfade loadStarted")); }
    void snapshotLoadEnded() override { m_log->add(QStringLiteral("crossfade loadEnded")); }

private:
    SharedLog* m_log;
};

class LoggingConsoleState : public FakeConsoleState
{
public:
    explicit LoggingConsoleState(SharedLog* log)
        : m_log(log)
    {
    }
    void startSnapshotLoad() override
    {
        m_log->add(QStringLiteral("console start"));
        FakeConsoleState::startSnapshotLoad();
    }
    void endSnapshotLoad() override
    {
        m_log->add(QStringLiteral("console end"));
        FakeConsoleState::endSnapshotLoad();
    }

private:
    SharedLog* m_log;
};

class LoggingObserver : public Kestrune::Core::ISnapshotLoadObserver
{
public:
    LoggingObserver(QString label, SharedLog* log)
        : m_label(std::move(label))
        , m_log(log)
    {
    }
    void onSnapshotLoadStarted() override { m_log->add(m_label); }

private:
    QString m_label;
    SharedLog* m_log;
};

// Calls its function when a recall starts.
class CallingObserver : public Kestrune::Core::ISnapshotLoadObserver
{
public:
    explicit CallingObserver(std::function<void()> started)
        : m_started(std::move(started))
    {
    }
    void onSnapshotLoadStarted() override { m_started(); }

private:
    std::function<void()> m_started;
};

// A session that, like the real one, announces its autosave state when a multi-edit holds
// it off or lets it go, and notes each hold.
class NotingSession : public FakeSession
{
public:
    void setAutosaveTemporaryDisable(bool disable) override
    {
        holds << disable;
        FakeSession::setAutosaveTemporaryDisable(disable);
        emit autoSaveOnChanged(autoSaveOn());
    }
    QList<bool> holds;
};

// The manager over a session of snapshots 1..count with the real list, contexts, creator,
// providers and selection; the data loader, stores and crossfades are recording doubles.
struct Desk
{
    explicit Desk(int count = 5)
    {
        session.state = &consoleState;
        session.currentSnapshot = &current;
        session.snapshotList = &list;
        session.autoSave = true;
        for (int number = 1; number <= count; ++number)
            addSnapshot(number);
        manager = std::make_unique<SnapshotManager>(&session, repository, loader, &providers, creator, &state,
                                                    crossfades);
        manager->addRepository(storeA);
        manager->addRepository(storeB);
    }
    ~Desk() { manager.reset(); }

    void addSnapshot(int number)
    {
        auto data = std::static_pointer_cast<FakeSnapshotData>(
            repository->createSnapshotData(number, defaults.get()).lock());
        list.add(contextFactory.createSnapshotContext(data));
    }
    ISnapshotContext* at(int number) { return list.getByNumber(number); }
    FakeSnapshotData* record(int number) { return static_cast<FakeSnapshotData*>(at(number)->data().lock().get()); }
    void recall(int number)
    {
        manager->loadSnapshot(static_cast<quint16>(number));
        manager->waitForSnapshotLoadToFinish();
    }
    QList<int> numbersById() const
    {
        QList<int> numbers;
        for (const auto& data : repository->records)
            numbers << data->number();
        return numbers;
    }

    SharedLog log;
    QStringList storeLog;
    LoggingConsoleState consoleState{&log};
    KestruneCore::Snapshot current;
    KestruneCore::SnapshotDataList list;
    NotingSession session;
    std::shared_ptr<FakeSnapshotRepository> repository = std::make_shared<FakeSnapshotRepository>();
    std::shared_ptr<RecordingSnapshotDataLoader> loader = std::make_shared<RecordingSnapshotDataLoader>();
    std::shared_ptr<KestruneCore::DefaultSnapshotDataProvider> defaults =
        std::make_shared<KestruneCore::DefaultSnapshotDataProvider>();
    KestruneCore::SnapshotDataProviderFactory providers{defaults};
    KestruneCore::SnapshotContextFactory contextFactory;
    std::shared_ptr<KestruneCore::SnapshotCreator> creator =
        std::make_shared<KestruneCore::SnapshotCreator>(&session, repository, &contextFactory, loader);
    KestruneCore::SnapshotState state;
    std::shared_ptr<LoggingCrossfades> crossfades = std::make_shared<LoggingCrossfades>(&log);
    std::shared_ptr<RecordingSnapshotAwareRepository> storeA =
        std::make_shared<RecordingSnapshotAwareRepository>(QStringLiteral("a"), &storeLog);
    std::shared_ptr<RecordingSnapshotAwareRepository> storeB =
        std::make_shared<RecordingSnapshotAwareRepository>(QStringLiteral("b"), &storeLog);
    std::unique_ptr<SnapshotManager> manager;
};

bool inTestThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Holds a recall inside the data loader until the recall is cancelled (bounded), noting
// whether the cancel reached it.
struct HeldRecall
{
    explicit HeldRecall(RecordingSnapshotDataLoader& loader, int number)
    {
        loader.onLoad = [this, number](ISnapshotContext* snapshot) {
            if (inTestThread() || snapshot->snapshotNumber() != number)
                return;
            inside = true;
            entered.set_value();
            QElapsedTimer bound;
            bound.start();
            while (snapshot->loading() && bound.elapsed() < 5000)
                QThread::msleep(1);
            cancelled = !snapshot->loading();
            inside = false;
            done = true;
        };
    }
    void waitUntilInside() { entered.get_future().wait(); }

    std::promise<void> entered;
    std::atomic<bool> inside{false};
    std::atomic<bool> cancelled{false};
    std::atomic<bool> done{false};
};

// Holds the first read a store is asked for until it is released, as another program's lock
// on the file would; the reads after it end at once.
struct HeldRead
{
    explicit HeldRead(RecordingSnapshotAwareRepository& store)
    {
        store.load = [this]() -> std::future<void> {
            if (holding.exchange(true))
                return RecordingSnapshotAwareRepository::ready();
            asked.set_value();
            return held.get_future();
        };
    }
    bool waitUntilAsked() const { return wasAsked.wait_for(std::chrono::seconds(10)) == std::future_status::ready; }
    void release() { held.set_value(); }

    std::promise<void> held;
    std::promise<void> asked;
    std::shared_future<void> wasAsked = asked.get_future().share();
    std::atomic<bool> holding{false};
};

} // namespace

// The file is read while the loaders prepare for the recall: every store is asked for the
// records before any observer hears that the recall started, once, and the loader still gets
// the snapshot only after that.
TEST(SnapshotManagerTest, ARecallAsksEveryStoreForItsRecordsOnceBeforeItsObserversHearItStart)
{
    Desk desk;
    QStringList askedAtTheStart;
    desk.manager->registerLoadObserver(std::make_shared<CallingObserver>(
        [&] { askedAtTheStart = desk.storeLog.filter(QStringLiteral(" recall read ")); }));
    QStringList askedAtTheLoader;
    desk.loader->onLoad = [&](ISnapshotContext*) {
        if (!inTestThread())
            askedAtTheLoader = desk.storeLog.filter(QStringLiteral(" recall read "));
    };
    desk.storeLog.clear();

    desk.recall(3);

    ASSERT_EQ(askedAtTheStart.size(), 2) << askedAtTheStart.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(askedAtTheStart.at(0).startsWith(QStringLiteral("a recall read ")));
    EXPECT_TRUE(askedAtTheStart.at(1).startsWith(QStringLiteral("b recall read ")));
    EXPECT_EQ(askedAtTheLoader, askedAtTheStart) << "asked for once";
}

TEST(SnapshotManagerTest, ARecallRunsItsStepsInOrderAndTheSceneHearsItInItsOwnThread)
{
    Desk desk;
    desk.manager->registerLoadObserver(std::make_shared<LoggingObserver>(QStringLiteral("observer A"), &desk.log));
    const auto observerB = std::make_shared<LoggingObserver>(QStringLiteral("observer B"), &desk.log);
    desk.manager->registerLoadObserver(observerB);
    desk.manager->registerLoadObserver(observerB);
    desk.manager->registerLoadObserver(nullptr);
    desk.record(3)->setHasUnsavedChanges(true);
    desk.loader->onLoad = [&](ISnapshotContext* snapshot) {
        desk.log.add(QStringLiteral("loader loading=%1 console=%2")
                         .arg(snapshot->loading())
                         .arg(desk.consoleState.snapshotLoading()));
    };
    SnapshotManager* manager = desk.manager.get();
    const auto note = [&](const QString& what) {
        desk.log.add(what + (inTestThread() ? QString() : QStringLiteral(" (worker)")));
    };
    QObject::connect(manager, &SnapshotManager::loadingChanged, manager,
                     [&] { note(QStringLiteral("loadingChanged %1").arg(manager->loading())); });
    QObject::connect(manager, &SnapshotManager::snapshotLoadStarted, manager,
                     [&](int n) { note(QStringLiteral("snapshotLoadStarted %1").arg(n)); });
    QObject::connect(manager, &SnapshotManager::snapshotLoaded, manager,
                     [&](int n) { note(QStringLiteral("snapshotLoaded %1").arg(n)); });
    QObject::connect(manager, &SnapshotManager::currentSnapshotChanged, manager,
                     [&] { note(QStringLiteral("current %1").arg(manager->currentSnapshotNumber())); });
    QObject::connect(manager, &SnapshotManager::hasNextSnapshotChanged, manager, [&] { note(QStringLiteral("hasNext")); });
    QObject::connect(manager, &SnapshotManager::hasPreviousSnapshotChanged, manager,
                     [&] { note(QStringLiteral("hasPrevious")); });
    QObject::connect(manager->snapshotUndoStack(), &KestruneCore::SnapshotUndoStack::canUndoSnapshotChanged, manager,
                     [&] { note(QStringLiteral("canUndo")); });
    LogCapture capture;

    desk.recall(3);

    EXPECT_EQ(desk.log.entries(), (QStringList{"loadingChanged 1",
                                               "console start",
                                               "crossfade start",
                                               "observer A",
                                               "observer B",
                                               "loader loading=1 console=1",
                                               "console end",
                                               "crossfade loadStarted",
                                               "snapshotLoadStarted 3",
                                               "current 3",
                                               "hasNext",
                                               "hasPrevious",
                                               "loadingChanged 0",
                                               "crossfade loadEnded",
                                               "snapshotLoaded 3",
                                               "canUndo"}));
    EXPECT_EQ(desk.loader->calls(), QStringList{QStringLiteral("load 3 keep=0 defaults=1")});
    EXPECT_FALSE(desk.record(3)->hasUnsavedChanges()) << "an ordinary recall drops the unsaved marker";
    EXPECT_EQ(desk.state.currentSnapshot(), desk.at(3));
    EXPECT_FALSE(desk.at(3)->loading());
    EXPECT_TRUE(manager->hasNextSnapshot());
    EXPECT_TRUE(manager->hasPreviousSnapshot());
    const QStringList loaded = capture.messages(QtDebugMsg).filter(QStringLiteral("Loaded snapshot"));
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_TRUE(QRegExp(QStringLiteral("Loaded snapshot \"Snapshot 3\" in \\d+ ms")).exactMatch(loaded.front()))
        << loaded.front().toStdString();
}

TEST(SnapshotManagerTest, ANewRequestStopsTheRunningRecallBetweenObjectsAndQueuesAfterIt)
{
    Desk desk;
    HeldRecall held(*desk.loader, 3);
    QList<bool> loadingSeen;
    QObject::connect(desk.manager.get(), &SnapshotManager::loadingChanged, desk.manager.get(),
                     [&] { loadingSeen << desk.manager->loading(); });
    desk.loader->onLoad = [&, hold = desk.loader->onLoad](ISnapshotContext* snapshot) {
        if (!inTestThread() && snapshot->snapshotNumber() == 4) {
            EXPECT_TRUE(held.done) << "the second recall ran while the first was still inside";
        }
        hold(snapshot);
    };
    LogCapture capture;

    desk.manager->loadSnapshot(3);
    held.waitUntilInside();
    desk.manager->loadSnapshot(4);
    desk.manager->waitForSnapshotLoadToFinish();

    EXPECT_TRUE(held.cancelled);
    EXPECT_EQ(loadingSeen, (QList<bool>{true, false, true, false}));
    EXPECT_EQ(desk.loader->calls(), (QStringList{"load 3 keep=0 defaults=1", "load 4 keep=0 defaults=1"}));
    EXPECT_EQ(desk.state.currentSnapshot(), desk.at(4));
    EXPECT_EQ(capture.messages(QtDebugMsg).filter(QStringLiteral("Loaded snapshot")),
              QStringList{capture.messages(QtDebugMsg).filter(QStringLiteral("Loaded snapshot \"Snapshot 4\"")).value(0)})
        << "only the recall that finished is logged as loaded";
    EXPECT_EQ(capture.messages(QtDebugMsg).filter(QStringLiteral("stopped after")).size(), 1);
}

// A console of a few objects that the recording loader sets one after another, each to the
// number of the snapshot being recalled, a moment apart, looking for a stop between two.
struct SlowConsole
{
    explicit SlowConsole(RecordingSnapshotDataLoader& loader)
    {
        loader.onLoad = [this](ISnapshotContext* snapshot) {
            if (inTestThread())
                return;
            for (std::atomic<int>& object : objects) {
                if (!snapshot->loading())
                    return;
                object = snapshot->snapshotNumber();
                QThread::msleep(3);
            }
        };
    }
    bool holds(int number) const
    {
        return std::all_of(objects.begin(), objects.end(), [number](const std::atomic<int>& object) { return object == number; });
    }

    std::array<std::atomic<int>, 8> objects{};
};

// The numbers of the snapshots logged as loaded, in the order logged.
QList<int> loadedNumbers(const LogCapture& capture)
{
    QList<int> numbers;
    const QRegularExpression loaded(QStringLiteral("^Loaded snapshot \"Snapshot (\\d+)\" in \\d+ ms$"));
    for (const QString& line : capture.messages(QtDebugMsg)) {
        const QRegularExpressionMatch match = loaded.match(line);
        if (match.hasMatch())
            numbers << match.captured(1).toInt();
    }
    return numbers;
}

// Presses of Next and Previous faster than a recall (as a pulse on the general-purpose input,
// the keys or the buttons give them) each move on by one from the snapshot asked for last:
// from k, n presses end at k + n or at the last snapshot. The recalls they supersede stop
// between two objects and are not logged as loaded; the console ends holding the values of
// the snapshot asked for last, which is the current one.
TEST(SnapshotManagerTest, NextAndPreviousFasterThanARecallCountFromTheSnapshotAskedForLast)
{
    Desk desk(12);
    SlowConsole console(*desk.loader);
    desk.recall(2);
    ASSERT_TRUE(console.holds(2));
    LogCapture capture;

    for (int press = 0; press < 7; ++press)
        desk.manager->loadNextSnapshot();
    EXPECT_TRUE(desk.manager->loading());
    EXPECT_EQ(desk.state.currentSnapshot(), desk.at(9)) << "asked for at once";
    desk.manager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 9);
    EXPECT_TRUE(console.holds(9));
    EXPECT_EQ(loadedNumbers(capture).value(loadedNumbers(capture).size() - 1), 9);

    // Past the end: the last snapshot, once.
    for (int press = 0; press < 5; ++press)
        desk.manager->loadNextSnapshot();
    desk.manager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 12);
    EXPECT_TRUE(console.holds(12));
    EXPECT_FALSE(desk.manager->hasNextSnapshot());

    // Back, with the scene's thread delivering between presses.
    for (int press = 0; press < 4; ++press) {
        desk.manager->loadPreviousSnapshot();
        QCoreApplication::processEvents();
    }
    desk.manager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 8);
    EXPECT_TRUE(console.holds(8));

    // No recall was logged as loaded twice in a row or out of the presses' order, and each
    // one that did not finish says why, once.
    const QList<int> loaded = loadedNumbers(capture);
    ASSERT_FALSE(loaded.isEmpty());
    EXPECT_EQ(loaded.last(), 8);
    for (int index = 1; index < loaded.size(); ++index)
        EXPECT_NE(loaded[index], loaded[index - 1]) << "a repeated recall";
    const int stopped = capture.messages(QtDebugMsg).filter(QStringLiteral(": a newer recall was asked for")).size();
    EXPECT_EQ(loaded.size() + stopped, 7 + 3 + 4) << "one line for each recall asked for\n"
                                                  << capture.messages().join('\n').toStdString();
}

// A recall that does not finish (a newer request, a quit, records the file cannot give, a
// failure) leaves the snapshot on the console the current one, with its mark of unsaved
// changes as it was, is no step to undo and is logged once with its cause, never as loaded.
TEST(SnapshotManagerTest, ARecallThatDoesNotFinishIsNeitherLoadedNorCurrentNorAStepToUndo)
{
    enum class Stop
    {
        NewerRequest,
        Quit,
        SessionLoad,
        UnreadableRecords,
        Failure,
    };
    struct Case
    {
        const char* name;
        Stop stop;
        QtMsgType type;
        const char* line;
    };
    const std::vector<Case> cases{
        {"newer request", Stop::NewerRequest, QtDebugMsg, "stopped after \\d+ ms: a newer recall was asked for$"},
        {"quit", Stop::Quit, QtDebugMsg, "stopped after \\d+ ms: the program is stopping$"},
        {"session load", Stop::SessionLoad, QtDebugMsg, "stopped after \\d+ ms: a session load began$"},
        {"unreadable records", Stop::UnreadableRecords, QtWarningMsg,
         "stopped after \\d+ ms: its records could not be read: database is locked$"},
        {"failure", Stop::Failure, QtCriticalMsg, "^Snapshot recall failed. Exception was: record store gone$"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Desk desk;
        desk.recall(1);
        desk.record(3)->setHasUnsavedChanges(true);
        std::unique_ptr<HeldRecall> held;
        if (test.stop == Stop::UnreadableRecords) {
            // Both stores fail alike, as every table does while another program holds the file.
            const auto locked = [] {
                std::promise<void> read;
                read.set_exception(std::make_exception_ptr(std::runtime_error("database is locked")));
                return read.get_future();
            };
            desk.storeA->load = locked;
            desk.storeB->load = locked;
        } else if (test.stop == Stop::Failure) {
            desk.loader->onLoad = [](ISnapshotContext* snapshot) {
                if (snapshot->snapshotNumber() == 3)
                    throw std::runtime_error("record store gone");
            };
        } else {
            held = std::make_unique<HeldRecall>(*desk.loader, 3);
        }
        desk.loader->clear();
        LogCapture capture;

        desk.manager->loadSnapshot(3);
        if (held)
            held->waitUntilInside();
        switch (test.stop) {
        case Stop::NewerRequest:
            desk.manager->loadSnapshot(5);
            break;
        case Stop::Quit:
            desk.manager->cancelRecall();
            break;
        case Stop::SessionLoad:
            desk.manager->clearForSessionLoad();
            break;
        default:
            break;
        }
        desk.manager->waitForSnapshotLoadToFinish();
        QCoreApplication::processEvents();

        EXPECT_TRUE(capture.messages(QtDebugMsg).filter(QStringLiteral("Loaded snapshot \"Snapshot 3\"")).isEmpty());
        const QStringList lines = capture.messages(test.type).filter(QRegularExpression(QString::fromLatin1(test.line)));
        EXPECT_EQ(lines.size(), 1) << capture.messages().join('\n').toStdString();
        EXPECT_TRUE(desk.record(3)->hasUnsavedChanges()) << "the mark stays with the values the recall did not reach";
        if (test.stop == Stop::NewerRequest) {
            EXPECT_EQ(desk.manager->currentSnapshotNumber(), 5);
            desk.manager->undoSnapshotLoad();
            desk.manager->waitForSnapshotLoadToFinish();
            EXPECT_EQ(desk.manager->currentSnapshotNumber(), 1) << "the undo skips the stopped recall";
            continue;
        }
        EXPECT_EQ(desk.manager->currentSnapshotNumber(), 1);
        EXPECT_FALSE(desk.manager->snapshotUndoStack()->canUndoSnapshot());
        if (test.stop == Stop::UnreadableRecords) {
            EXPECT_TRUE(desk.loader->calls().isEmpty()) << "the console is untouched";
            // The next press counts from the snapshot on the console.
            desk.storeA->load = nullptr;
            desk.storeB->load = nullptr;
            EXPECT_EQ(desk.state.currentSnapshot(), desk.at(1));
            desk.manager->loadNextSnapshot();
            desk.manager->waitForSnapshotLoadToFinish();
            QCoreApplication::processEvents();
            EXPECT_EQ(desk.manager->currentSnapshotNumber(), 2);
        }
    }
}

// A recall that has set part of the console and is followed by no finished one (a newer
// recall whose records the file cannot give overtook it, or it failed half-way) leaves the
// console whole again as the current snapshot: that snapshot is recalled again with its
// unsaved changes and their mark, as no step to undo, and the log says so. A recall of the
// current snapshot itself that fails so is not tried again.
TEST(SnapshotManagerTest, AConsoleThatARecallLeftHalfSetIsSetWholeAgainAsTheCurrentSnapshot)
{
    enum class Then
    {
        OvertakenByUnreadable,
        FailsHalfWay,
    };
    const std::vector<std::pair<const char*, Then>> cases{
        {"overtaken by a recall whose records cannot be read", Then::OvertakenByUnreadable},
        {"a failure half-way", Then::FailsHalfWay},
    };
    for (const auto& [name, then] : cases) {
        SCOPED_TRACE(name);
        Desk desk;
        std::array<std::atomic<int>, 8> objects{};
        const auto holds = [&objects](int number) {
            return std::all_of(objects.begin(), objects.end(), [number](const std::atomic<int>& object) { return object == number; });
        };
        std::promise<void> halfSet;
        // Every recall sets each object to its snapshot's number; the recall of 3 sets half
        // of them and then waits for a stop, or fails.
        desk.loader->onLoad = [&, then = then](ISnapshotContext* snapshot) {
            if (inTestThread())
                return;
            const int number = snapshot->snapshotNumber();
            for (std::size_t index = 0; index < objects.size(); ++index) {
                if (number == 3 && index == objects.size() / 2) {
                    if (then == Then::FailsHalfWay)
                        throw std::runtime_error("record store gone");
                    halfSet.set_value();
                    QElapsedTimer bound;
                    bound.start();
                    while (snapshot->loading() && bound.elapsed() < 5000)
                        QThread::msleep(1);
                }
                if (!snapshot->loading())
                    return;
                objects[index] = number;
            }
        };
        desk.recall(1);
        ASSERT_TRUE(holds(1));
        desk.record(1)->setHasUnsavedChanges(true);
        // The records of the snapshot on the console and of 3 (read ahead) are in memory; any
        // other read fails.
        for (const auto& store : {desk.storeA, desk.storeB}) {
            store->held.insert(desk.at(1)->snapshotId());
            store->held.insert(desk.at(3)->snapshotId());
            store->load = [] {
                std::promise<void> read;
                read.set_exception(std::make_exception_ptr(std::runtime_error("database is locked")));
                return read.get_future();
            };
        }
        desk.loader->clear();
        LogCapture capture;

        desk.manager->loadSnapshot(3);
        if (then == Then::OvertakenByUnreadable) {
            halfSet.get_future().wait();
            desk.manager->loadSnapshot(5);
        }
        desk.manager->waitForSnapshotLoadToFinish();
        QCoreApplication::processEvents();
        desk.manager->waitForSnapshotLoadToFinish();

        EXPECT_TRUE(holds(1)) << "a console of two snapshots";
        EXPECT_EQ(desk.manager->currentSnapshotNumber(), 1);
        EXPECT_EQ(desk.state.currentSnapshot(), desk.at(1));
        EXPECT_TRUE(desk.record(1)->hasUnsavedChanges());
        EXPECT_EQ(desk.loader->calls().value(desk.loader->calls().size() - 1),
                  QStringLiteral("load %1 keep=1 defaults=1").arg(desk.at(1)->snapshotId()));
        EXPECT_FALSE(desk.manager->snapshotUndoStack()->canUndoSnapshot());
        EXPECT_EQ(capture.messages(QtWarningMsg)
                      .filter(QStringLiteral("Snapshot \"Snapshot 1\" is recalled again: a recall that did not "
                                             "finish had set part of the console"))
                      .size(),
                  1)
            << capture.messages().join('\n').toStdString();
    }

    // The current snapshot's own recall failing half-way ends there.
    Desk desk;
    desk.recall(1);
    desk.loader->onLoad = [](ISnapshotContext* snapshot) {
        if (!inTestThread() && snapshot->snapshotNumber() == 1)
            throw std::runtime_error("record store gone");
    };
    desk.loader->clear();
    LogCapture capture;
    desk.recall(1);
    QCoreApplication::processEvents();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.loader->calls().size(), 1);
    EXPECT_TRUE(capture.messages(QtWarningMsg).filter(QStringLiteral("recalled again")).isEmpty());
}

// A stop while the recall waits for its records (another program holding the file) ends the
// recall at once, before it sets anything, with one line.
TEST(SnapshotManagerTest, AStopWhileARecallWaitsForItsRecordsEndsItAtOnce)
{
    Desk desk;
    desk.recall(1);
    // The read ends only once the lock has gone.
    HeldRead heldRead(*desk.storeB);
    desk.loader->clear();
    LogCapture capture;

    desk.manager->loadSnapshot(3);
    ASSERT_TRUE(heldRead.waitUntilAsked()) << "the recall reads its records before it sets an object";
    QElapsedTimer stopping;
    stopping.start();
    desk.manager->cancelRecall();
    const qint64 stopMs = stopping.elapsed();
    heldRead.release();

    EXPECT_LT(stopMs, 2000);
    EXPECT_TRUE(desk.loader->calls().isEmpty());
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 1);
    EXPECT_EQ(capture.messages(QtDebugMsg).filter(QStringLiteral("the program is stopping")).size(), 1);
    EXPECT_TRUE(capture.messages(QtDebugMsg).filter(QStringLiteral("Loaded snapshot")).isEmpty());
}

// A keyed compressor and a crossover stage what a recall writes and apply it in their end
// step, which reaches the scene's thread in its call batch behind the recall's notices. The
// next request is taken after the recall has ended but before the scene's thread has
// delivered that batch, and the scene's thread goes on delivering while the next recall
// runs: the end steps run before the next recall writes, and the console ends as a lone
// recall of the snapshot asked for last leaves it.
TEST(SnapshotManagerTest, TheEndStepsOfTheLastRecallRunBeforeTheNextRecallWrites)
{
    // The scene's thread delivers while recall 3 loads: before or after its writes.
    for (const bool thirdWritesFirst : {false, true}) {
        SCOPED_TRACE(thirdWritesFirst);
        Desk desk;
        KestruneCore::ConsoleState console(nullptr);
        desk.session.state = &console;
        QObject owner;
        auto* compressor = new KestruneCore::DynamicsProcessor(
            &console, 1, 1, KestruneCore::ChannelType::Input, KestruneCore::DynamicsType::Keyed, 0,
            Common::OscAddress(QStringLiteral("/channel/1/keyed")), nullptr, &owner);
        compressor->setProcessorType(KestruneCore::DynamicsProcessorType::KeyedCompressor);
        auto* crossover = new KestruneCore::Passband(&console, KestruneCore::PassbandType::Crossover, 1,
                                                     KestruneCore::ChannelType::Input,
                                                     Common::OscAddress(QStringLiteral("/channel/1/crossover")),
                                                     20.0f, 20000.0f, &owner);
        crossover->setPassbandMode(KestruneCore::PassbandMode::SingleBandCompressor);
        ASSERT_FLOAT_EQ(compressor->ratio(), 3.0f);

        struct Recalled
        {
            float threshold, ratio, highPass, lowPass;
        };
        const std::map<int, Recalled> recalled{{2, {-31.0f, 6.0f, 200.0f, 3000.0f}}, {3, {-25.0f, 8.0f, 250.0f, 4000.0f}}};
        std::promise<void> thirdInside;
        std::promise<void> thirdGoesOn;
        std::shared_future<void> goOn = thirdGoesOn.get_future().share();
        Recalled shownAtThird{};
        desk.loader->onLoad = [&](ISnapshotContext* snapshot) {
            const auto found = recalled.find(snapshot->snapshotNumber());
            if (inTestThread() || found == recalled.end())
                return;
            const auto write = [&] {
                compressor->setThreshold(found->second.threshold);
                compressor->setRatio(found->second.ratio);
                crossover->setHighPassFilterFrequency(found->second.highPass);
                crossover->setLowPassFilterFrequency(found->second.lowPass);
            };
            if (found->first == 3 && thirdWritesFirst)
                write();
            if (found->first == 3) {
                shownAtThird = {compressor->threshold(), compressor->ratio(), crossover->highPassFilterFrequency(),
                                crossover->lowPassFilterFrequency()};
                thirdInside.set_value();
                goOn.wait();
            }
            if (found->first != 3 || !thirdWritesFirst)
                write();
        };

        desk.manager->loadSnapshot(2);
        QElapsedTimer bound;
        bound.start();
        while (console.snapshotLoading() && bound.elapsed() < 5000)
            QThread::msleep(1);
        ASSERT_FALSE(console.snapshotLoading());
        // Recall 2 has ended; its end steps wait in the scene thread's batch.
        desk.manager->loadSnapshot(3);
        thirdInside.get_future().wait();
        EXPECT_FLOAT_EQ(shownAtThird.threshold, -31.0f);
        EXPECT_FLOAT_EQ(shownAtThird.ratio, 6.0f);
        EXPECT_FLOAT_EQ(shownAtThird.highPass, 200.0f);
        EXPECT_FLOAT_EQ(shownAtThird.lowPass, 3000.0f);
        QCoreApplication::processEvents();
        thirdGoesOn.set_value();
        while (console.snapshotLoading() && bound.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        desk.manager->waitForSnapshotLoadToFinish();
        QCoreApplication::processEvents();

        EXPECT_FLOAT_EQ(compressor->threshold(), -25.0f);
        EXPECT_FLOAT_EQ(compressor->ratio(), 8.0f);
        EXPECT_FLOAT_EQ(crossover->highPassFilterFrequency(), 250.0f);
        EXPECT_FLOAT_EQ(crossover->lowPassFilterFrequency(), 4000.0f);
    }
}

TEST(SnapshotManagerTest, WithNothingSelectedARequestStillWaitsForTheRunningRecall)
{
    Desk desk;
    HeldRecall held(*desk.loader, 3);

    desk.manager->loadSnapshot(3);
    held.waitUntilInside();
    desk.state.clearSnapshotSelection();
    desk.manager->loadSnapshot(4);

    EXPECT_TRUE(held.done) << "the request returned while the first recall still ran";
    EXPECT_TRUE(held.cancelled);
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.state.currentSnapshot(), desk.at(4));
}

TEST(SnapshotManagerTest, ASessionLoadStopsAndWaitsForTheRunningRecall)
{
    Desk desk;
    HeldRecall held(*desk.loader, 3);

    desk.manager->loadSnapshot(3);
    held.waitUntilInside();
    desk.manager->clearForSessionLoad();

    EXPECT_TRUE(held.done);
    EXPECT_TRUE(held.cancelled);
    EXPECT_FALSE(desk.manager->loading());
    EXPECT_FALSE(desk.state.hasCurrentSnapshot());
    EXPECT_FALSE(desk.manager->snapshotUndoStack()->canUndoSnapshot());
}

TEST(SnapshotManagerTest, DestroyingTheManagerStopsAndWaitsForItsRecall)
{
    Desk desk;
    HeldRecall held(*desk.loader, 3);

    desk.manager->loadSnapshot(3);
    held.waitUntilInside();
    desk.manager.reset();

    EXPECT_TRUE(held.done);
    EXPECT_TRUE(held.cancelled);
    EXPECT_FALSE(desk.consoleState.snapshotLoading());
}

// A snapshot whose recall must not be cancelled once it has ended.
class CountingContext : public KestruneCore::SnapshotContext
{
public:
    CountingContext(const std::shared_ptr<KestruneCore::ISnapshotData>& data, int* cancels)
        : SnapshotContext(data)
        , m_cancels(cancels)
    {
    }
    void cancelSnapshotLoad() override
    {
        ++*m_cancels;
        SnapshotContext::cancelSnapshotLoad();
    }

private:
    int* m_cancels;
};

TEST(SnapshotManagerTest, AnEndedRecallLeavesItsSnapshotAlone)
{
    // At exit the session deletes its snapshots before the manager goes: touching the last
    // recalled one then would use a deleted object.
    Desk desk(2);
    int cancels = 0;
    auto data = std::static_pointer_cast<FakeSnapshotData>(
        desk.repository->createSnapshotData(3, desk.defaults.get()).lock());
    desk.list.add(std::make_unique<CountingContext>(data, &cancels));

    // Recalls that end on their own, as at start-up, with nobody waiting for them.
    const auto recallUnwaited = [&desk](quint16 number) {
        QSignalSpy loaded(desk.manager.get(), &SnapshotManager::snapshotLoaded);
        desk.manager->loadSnapshot(number);
        ASSERT_TRUE(loaded.wait(5000));
        QThreadPool::globalInstance()->waitForDone();
    };
    recallUnwaited(3);
    recallUnwaited(1);
    EXPECT_EQ(cancels, 0);

    recallUnwaited(3);
    desk.manager.reset();
    EXPECT_EQ(cancels, 0);
}

TEST(SnapshotManagerTest, AFailingRecallStillEndsEverythingItStarted)
{
    Desk desk;
    desk.loader->onLoad = [](ISnapshotContext*) { throw std::runtime_error("record store gone"); };
    QSignalSpy loaded(desk.manager.get(), &SnapshotManager::snapshotLoaded);
    LogCapture capture;

    desk.recall(2);

    EXPECT_FALSE(desk.manager->loading());
    EXPECT_FALSE(desk.consoleState.snapshotLoading());
    EXPECT_FALSE(desk.at(2)->loading());
    ASSERT_EQ(loaded.count(), 1);
    EXPECT_EQ(loaded.front().front().toInt(), 2);
    EXPECT_EQ(capture.messages(QtCriticalMsg),
              QStringList{QStringLiteral("Snapshot recall failed. Exception was: record store gone")});
    EXPECT_TRUE(capture.messages(QtDebugMsg).filter(QStringLiteral("Loaded snapshot")).isEmpty());

    desk.loader->onLoad = nullptr;
    desk.recall(4);
    EXPECT_EQ(desk.state.currentSnapshot(), desk.at(4));
}

// A session load waits for its default snapshot's recall through the console state: the
// recall may not look over while its task still waits for a worker of the pool.
TEST(SnapshotManagerTest, TheConsoleReportsTheRecallFromItsRequestUntilItHasEnded)
{
    Desk desk;
    QThreadPool* pool = QThreadPool::globalInstance();
    const int threads = pool->maxThreadCount();
    pool->setMaxThreadCount(1);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::promise<void> occupied;
    pool->start([&occupied, released] {
        occupied.set_value();
        released.wait_for(std::chrono::seconds(10));
    });
    occupied.get_future().wait();

    desk.manager->loadSnapshot(2, false, nullptr);
    EXPECT_TRUE(desk.consoleState.snapshotLoading()) << "the task has not started yet";

    release.set_value();
    desk.manager->waitForSnapshotLoadToFinish();
    pool->setMaxThreadCount(threads);
    EXPECT_FALSE(desk.consoleState.snapshotLoading());
    EXPECT_EQ(desk.log.entries().filter(QStringLiteral("console ")),
              (QStringList{"console start", "console end"}));
}

TEST(SnapshotManagerTest, TheSessionLoadIsHeldUntilItsRecallHasEnded)
{
    Desk desk;
    bool closed = false;
    auto sessionLoad = std::make_shared<Kestrune::Core::SessionLoadContext>();
    sessionLoad->addRunTaskBeforeSessionLoadFinished([&] { closed = true; });
    desk.loader->onLoad = [&](ISnapshotContext*) { EXPECT_FALSE(closed); };

    desk.manager->loadSnapshot(1, false, sessionLoad);
    sessionLoad.reset();
    desk.manager->waitForSnapshotLoadToFinish();

    EXPECT_TRUE(closed);
}

// A session load's own recall is the first of the session: a recall the load made before it
// (the first snapshot of a new session, made and recalled) is nothing to undo; recalls after it
// are undone as ever.
TEST(SnapshotManagerTest, ASessionLoadsRecallLeavesNothingToUndo)
{
    Desk desk;
    KestruneCore::SnapshotUndoStack* stack = desk.manager->snapshotUndoStack();
    desk.recall(2);
    desk.recall(3);
    ASSERT_TRUE(stack->canUndoSnapshot());

    auto sessionLoad = std::make_shared<Kestrune::Core::SessionLoadContext>();
    desk.manager->loadSnapshot(1, false, sessionLoad);
    sessionLoad.reset();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_FALSE(stack->canUndoSnapshot());
    EXPECT_FALSE(stack->canRedoSnapshot());

    desk.recall(2);
    ASSERT_TRUE(stack->canUndoSnapshot());
    desk.manager->undoSnapshotLoad();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 1);
}

// A session load binds every object afresh and so sets no value of its snapshot back: its
// recall keeps the unsaved values and the snapshot's mark of them, as an undo does; a recall
// asked for later sets them back and clears the mark.
TEST(SnapshotManagerTest, ASessionLoadsRecallKeepsTheUnsavedChangesAndTheirMark)
{
    Desk desk;
    desk.record(1)->setHasUnsavedChanges(true);

    auto sessionLoad = std::make_shared<Kestrune::Core::SessionLoadContext>();
    desk.manager->loadSnapshot(1, false, sessionLoad);
    sessionLoad.reset();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.loader->calls(), QStringList{QStringLiteral("load 1 keep=1 defaults=1")});
    EXPECT_TRUE(desk.record(1)->hasUnsavedChanges());
    EXPECT_TRUE(desk.current.hasUnsavedChanges());

    desk.loader->clear();
    desk.recall(1);
    EXPECT_EQ(desk.loader->calls(), QStringList{QStringLiteral("load 1 keep=0 defaults=1")});
    EXPECT_FALSE(desk.record(1)->hasUnsavedChanges());
}

TEST(SnapshotManagerTest, CreationPicksTheNumberMovesTheRestAndRecallsTheNewSnapshot)
{
    const struct
    {
        int after;
        int created;
        QList<int> numbersOfTheFirstFive;
    } cases[]{{-1, 6, {1, 2, 3, 4, 5}}, {2, 3, {1, 2, 4, 5, 6}}, {7, 6, {1, 2, 3, 4, 5}}, {0, 1, {2, 3, 4, 5, 6}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        Desk desk;
        desk.recall(2);
        desk.loader->clear();
        QSignalSpy created(desk.manager.get(), &SnapshotManager::snapshotCreated);
        QSignalSpy next(desk.manager.get(), &SnapshotManager::hasNextSnapshotChanged);
        LogCapture capture;

        const int number =
            c.after == -1 ? desk.manager->createSnapshot() : desk.manager->createSnapshot(c.after);
        desk.manager->waitForSnapshotLoadToFinish();

        EXPECT_EQ(number, c.created);
        EXPECT_EQ(desk.numbersById(), c.numbersOfTheFirstFive + QList<int>{c.created});
        EXPECT_EQ(desk.list.count(), 6);
        ASSERT_EQ(created.count(), 1);
        EXPECT_EQ(created.front().front().toInt(), c.created);
        EXPECT_GE(next.count(), 1);
        // Named after the current snapshot, holding the live console, then recalled.
        EXPECT_EQ(desk.at(c.created)->snapshotName(), QStringLiteral("Snapshot 3"));
        EXPECT_EQ(desk.loader->calls(),
                  (QStringList{"load 6 keep=0 defaults=0", "load 6 keep=0 defaults=1"}));
        EXPECT_EQ(desk.state.currentSnapshot(), desk.at(c.created));
        const QStringList debug = capture.messages(QtDebugMsg);
        EXPECT_TRUE(debug.contains(QStringLiteral("Creating new snapshot with number: %1 and id: 6").arg(c.created)));
        EXPECT_EQ(debug.filter(QRegExp(QStringLiteral("^Snapshot creation took \\d+ ms$"))).size(), 1);
    }
}

TEST(SnapshotManagerTest, CreationWithNothingSelectedGivesTheDefaultName)
{
    Desk desk;
    EXPECT_EQ(desk.manager->createSnapshot(), 6);
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.at(6)->snapshotName(), QStringLiteral("Snapshot 6"));
}

TEST(SnapshotManagerTest, AFailedCreationChangesNothingAndReportsIt)
{
    Desk desk;
    desk.recall(2);
    desk.loader->clear();
    desk.repository->refuseCreation = true;
    QSignalSpy created(desk.manager.get(), &SnapshotManager::snapshotCreated);
    QSignalSpy loadingSignals(desk.manager.get(), &SnapshotManager::loadingChanged);
    LogCapture capture;

    EXPECT_EQ(desk.manager->createSnapshot(2), -1);

    EXPECT_EQ(desk.numbersById(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(desk.list.count(), 5);
    EXPECT_EQ(created.count(), 0);
    EXPECT_EQ(loadingSignals.count(), 0);
    EXPECT_TRUE(desk.loader->calls().isEmpty());
    EXPECT_EQ(capture.messages(QtWarningMsg).size(), 1);
}

TEST(SnapshotManagerTest, TheFirstRecallOfANewSnapshotCannotBeCancelled)
{
    Desk desk;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> stillLoading{false};
    desk.loader->onLoad = [&](ISnapshotContext* snapshot) {
        if (inTestThread())
            return;
        entered.set_value();
        released.wait();
        stillLoading = snapshot->loading();
    };

    desk.manager->createSnapshot();
    entered.get_future().wait();
    desk.at(6)->cancelSnapshotLoad();
    release.set_value();
    desk.manager->waitForSnapshotLoadToFinish();

    EXPECT_TRUE(stillLoading);
}

// Insert New from a plug-in while a recall waits for its records (another program holds the
// file): the window's thread does not wait for the recall. The new snapshot is made from the
// console once the recall has ended, and the requests asked for after it follow in their order;
// a quit drops what still waits, with one line saying so.
TEST(SnapshotManagerTest, AnInsertNewDuringARecallWaitsForItsEndOffTheWindowsThreadAndTheRequestsAfterItFollowInOrder)
{
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "a quit before the recall ends" : "the recall ends");
        Desk desk;
        desk.recall(1);
        HeldRead heldRead(*desk.storeB);
        // The lock goes after a while, whether or not the window's thread went on.
        std::atomic<bool> released{false};
        std::thread lockHolder([&] {
            if (heldRead.waitUntilAsked())
                std::this_thread::sleep_for(std::chrono::seconds(3));
            released = true;
            heldRead.release();
        });
        desk.loader->clear();
        QSignalSpy busy(desk.manager.get(), &SnapshotManager::busyChanged);
        LogCapture capture;

        desk.manager->loadSnapshot(3);
        ASSERT_TRUE(heldRead.waitUntilAsked());
        const int created = desk.manager->createSnapshot(3);
        const bool answeredWhileHeld = !released;
        desk.manager->renameSnapshot(4, QStringLiteral("Added"));
        desk.manager->loadSnapshot(2);

        EXPECT_TRUE(answeredWhileHeld) << "Insert New waited for the recall on the window's thread";
        EXPECT_EQ(created, 0);
        EXPECT_EQ(desk.list.count(), 5);
        EXPECT_TRUE(desk.manager->busy());
        EXPECT_EQ(busy.count(), 1);
        EXPECT_EQ(capture.messages(QtDebugMsg).filter(QStringLiteral("Snapshot creation waits for the recall")).size(),
                  1);
        if (quit) {
            desk.manager->cancelRecall();
            lockHolder.join();
            QCoreApplication::processEvents();
            EXPECT_EQ(desk.list.count(), 5);
            EXPECT_EQ(desk.manager->currentSnapshotNumber(), 1);
            EXPECT_FALSE(desk.manager->busy());
            EXPECT_EQ(capture.messages(QtWarningMsg),
                      QStringList{QStringLiteral("3 snapshot request(s) asked for during a recall were not carried "
                                                 "out: the program is stopping")});
            continue;
        }
        QElapsedTimer bound;
        bound.start();
        while ((desk.manager->busy() || desk.manager->loading()) && bound.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        lockHolder.join();
        desk.manager->waitForSnapshotLoadToFinish();

        // Made after snapshot 3 once its recall had ended, named and then left for snapshot 2,
        // in the order asked.
        ASSERT_EQ(desk.list.count(), 6);
        EXPECT_EQ(desk.at(4)->snapshotName(), QStringLiteral("Added"));
        EXPECT_EQ(desk.at(5)->snapshotName(), QStringLiteral("Snapshot 4"));
        EXPECT_EQ(desk.manager->currentSnapshotNumber(), 2);
        EXPECT_EQ(desk.loader->calls(), (QStringList{"load 3 keep=0 defaults=1", "load 6 keep=0 defaults=0",
                                                     "load 6 keep=0 defaults=1", "load 2 keep=0 defaults=1"}));
        EXPECT_FALSE(desk.manager->busy());
        EXPECT_EQ(busy.count(), 2);
        EXPECT_TRUE(capture.messages(QtWarningMsg).isEmpty()) << capture.messages(QtWarningMsg).join('\n').toStdString();
    }
}

// A plug-in's requests reach the manager queued. Those that come while a request waits for the
// running recall to end (a recall asked for stops it and waits) are not carried out inside it:
// they follow it, in their order, and never two recalls run at once.
TEST(SnapshotManagerTest, RequestsQueuedDuringAnotherRequestFollowItInTheirOrder)
{
    Desk desk;
    desk.recall(1);
    HeldRecall held(*desk.loader, 2);
    desk.loader->clear();
    std::atomic<int> recalling{0};
    std::atomic<bool> overlapped{false};
    desk.loader->onLoad = [&, previous = desk.loader->onLoad](ISnapshotContext* snapshot) {
        if (inTestThread())
            return;
        if (recalling.fetch_add(1) > 0)
            overlapped = true;
        previous(snapshot);
        recalling.fetch_sub(1);
    };
    desk.manager->loadSnapshot(2);
    held.waitUntilInside();
    SnapshotManager* manager = desk.manager.get();
    QMetaObject::invokeMethod(manager, [manager] { manager->loadSnapshot(3); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(manager, [manager] { manager->createSnapshot(3); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(manager, [manager] { manager->renameSnapshot(4, QStringLiteral("Added")); },
                              Qt::QueuedConnection);

    QElapsedTimer bound;
    bound.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    while ((desk.list.count() < 6 || manager->busy() || manager->loading()) && bound.elapsed() < 20000);
    manager->waitForSnapshotLoadToFinish();

    EXPECT_FALSE(overlapped) << "two recalls ran at once";
    EXPECT_TRUE(held.cancelled);
    ASSERT_EQ(desk.list.count(), 6);
    EXPECT_EQ(desk.at(4)->snapshotName(), QStringLiteral("Added"));
    EXPECT_EQ(manager->currentSnapshotNumber(), 4);
    EXPECT_EQ(desk.loader->calls(), (QStringList{"load 2 keep=0 defaults=1", "load 3 keep=0 defaults=1",
                                                 "load 6 keep=0 defaults=0", "load 6 keep=0 defaults=1"}));
}

TEST(SnapshotManagerTest, DeletingRefusesTheCurrentSnapshotAndRemovesAnyOther)
{
    Desk desk;
    desk.recall(1);
    desk.recall(3);
    ASSERT_TRUE(desk.manager->snapshotUndoStack()->canUndoSnapshot());
    desk.storeLog.clear();
    QSignalSpy deleted(desk.manager.get(), &SnapshotManager::snapshotDeleted);

    desk.manager->deleteSnapshot(3);
    desk.manager->deleteSnapshot(9);
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(desk.list.count(), 5);

    ISnapshotContext* first = desk.at(1);
    QSignalSpy deleting(first->snapshotContextSignals(), &KestruneCore::SnapshotContextSignals::deletingSnapshot);
    LogCapture capture;
    // The stores delete the rows that do not go with the snapshot's own row first: a kill
    // between the two leaves no rows of a snapshot that is gone.
    QStringList storedAtTheRowsDeletion;
    desk.repository->onDelete = [&] { storedAtTheRowsDeletion = desk.storeLog; };
    desk.manager->deleteSnapshot(1);

    EXPECT_EQ(deleting.count(), 1);
    EXPECT_FALSE(desk.manager->snapshotUndoStack()->canUndoSnapshot()) << "the undo target is gone";
    EXPECT_EQ(desk.repository->calls, QStringList{QStringLiteral("delete 1")});
    EXPECT_EQ(desk.list.count(), 4);
    EXPECT_EQ(desk.at(2)->snapshotId(), 3u) << "the gap is closed";
    EXPECT_EQ(desk.storeLog, (QStringList{"a remove 1", "b remove 1"}));
    EXPECT_EQ(storedAtTheRowsDeletion, desk.storeLog);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_EQ(deleted.front().front().toInt(), 1);
    EXPECT_EQ(capture.messages(QtDebugMsg).filter(QRegExp(QStringLiteral("^Snapshot deleting took \\d+ ms$"))).size(), 1);
}

// Once a recall has ended, the snapshots the show may go to next are read ahead: the next and
// the previous one, and the one the general-purpose input recalls; the next recall's release
// keeps them. A recall that a newer one overtook reads nothing ahead.
TEST(SnapshotManagerTest, AnEndedRecallReadsTheSnapshotsAroundItAheadAndTheReleaseKeepsThem)
{
    Desk desk(8);
    desk.session.gpiTrigger = 7;
    const auto id = [&desk](int number) { return QString::number(desk.at(number)->snapshotId()); };
    const auto readAhead = [&desk] { return desk.storeLog.filter(QStringLiteral(" read ahead ")); };

    desk.recall(3);
    QCoreApplication::processEvents();
    EXPECT_EQ(readAhead(), (QStringList{"a read ahead " + id(4), "b read ahead " + id(4), "a read ahead " + id(2),
                                        "b read ahead " + id(2), "a read ahead " + id(7), "b read ahead " + id(7)}));
    desk.storeLog.clear();
    desk.recall(4);
    EXPECT_TRUE(desk.storeLog.contains(
        QStringLiteral("a release but %1,%2,%3,%4,%5,%6")
            .arg(id(4), QString::number(KestruneCore::SessionWideSnapshotContext::SessionSnapshotId), id(3), id(4),
                 id(2), id(7))))
        << desk.storeLog.join('\n').toStdString();

    // The last snapshot has no next one; the input's own snapshot is not read twice.
    desk.session.gpiTrigger = 8;
    desk.storeLog.clear();
    desk.recall(8);
    QCoreApplication::processEvents();
    EXPECT_EQ(readAhead(), (QStringList{"a read ahead " + id(7), "b read ahead " + id(7)}));

    // Overtaken before its end: only the newer recall reads ahead.
    desk.storeLog.clear();
    HeldRecall held(*desk.loader, 5);
    desk.manager->loadSnapshot(5);
    held.waitUntilInside();
    desk.manager->loadSnapshot(2);
    desk.manager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    EXPECT_EQ(readAhead(), (QStringList{"a read ahead " + id(3), "b read ahead " + id(3), "a read ahead " + id(1),
                                        "b read ahead " + id(1), "a read ahead " + id(8), "b read ahead " + id(8)}));
}

// While the show waits after a recall, the reading ahead goes on, one snapshot at a time and
// the nearest first, until sixteen are read ahead; the next recall's release keeps them. A read
// that does not end stops it, and so does a recall, after which it starts again around the
// snapshot then current.
TEST(SnapshotManagerTest, TheShowWaitingTheSnapshotsNearestTheCurrentOneAreReadAheadOneAtATime)
{
    Desk desk(30);
    desk.storeA->readAheadEnds = true;
    desk.storeB->readAheadEnds = true;
    const auto id = [&desk](int number) { return desk.at(number)->snapshotId(); };
    const auto readAheadOf = [&desk](const QString& store) {
        QList<unsigned long long> ids;
        for (const QString& line : desk.storeLog.filter(QRegExp("^" + store + " read ahead ")))
            ids << line.section(QLatin1Char(' '), 3).toULongLong();
        return ids;
    };
    const auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };

    desk.recall(20);
    waitFor([&] { return readAheadOf("b").size() >= 16; });
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    const QList<unsigned long long> expected{id(21), id(19), id(22), id(18), id(23), id(17), id(24), id(16),
                                             id(25), id(15), id(26), id(14), id(27), id(13), id(28), id(12)};
    EXPECT_EQ(readAheadOf("a"), expected);
    EXPECT_EQ(readAheadOf("b"), expected);

    // Around snapshot 12 once its recall has ended, nearest first. A read that does not end
    // (store b holds nothing it did not read before) ends the reading further ahead.
    desk.storeLog.clear();
    desk.storeB->readAheadEnds = false;
    desk.manager->loadSnapshot(12);
    QStringList kept{QString::number(id(12)), QString::number(KestruneCore::SessionWideSnapshotContext::SessionSnapshotId),
                     QString::number(id(20))};
    for (unsigned long long ahead : expected)
        kept << QString::number(ahead);
    EXPECT_EQ(desk.storeLog.filter(QStringLiteral("a release but ")),
              QStringList{QStringLiteral("a release but ") + kept.join(QLatin1Char(','))});
    desk.manager->waitForSnapshotLoadToFinish();
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(readAheadOf("a"), (QList<unsigned long long>{id(13), id(11)}))
        << "read further while a read had not ended";
}

// Presses faster than the file is read: each newer request gives up what the recalls it
// overtook and the reads ahead asked for, so that the newest recall's read is the only one
// left waiting for the file, however many came before it; once read, that recall ends the run.
TEST(SnapshotManagerTest, ANewerRequestLeavesOnlyItsOwnReadWaitingForTheFile)
{
    Desk desk(12);
    const auto id = [&desk](int number) { return desk.at(number)->snapshotId(); };
    const auto waitFor = [](const std::function<bool()>& done) {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return done();
    };
    desk.storeA->readsWait = true;
    desk.storeB->readsWait = true;
    desk.manager->loadSnapshot(2);
    ASSERT_TRUE(waitFor([&] { return desk.storeB->askedForRecall(id(2)); }));
    desk.storeA->finishReads();
    desk.storeB->finishReads();
    desk.manager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    ASSERT_EQ(desk.storeB->waitingReads(), (std::vector<unsigned long long>{id(3), id(1)})) << "read ahead";
    LogCapture capture;

    for (int number = 3; number <= 8; ++number) {
        SCOPED_TRACE(number);
        desk.manager->loadNextSnapshot();
        // Until the recall waits for its records, as one held up by a long read does.
        ASSERT_TRUE(waitFor([&] { return desk.storeB->askedForRecall(id(number)); }));
        EXPECT_EQ(desk.storeA->waitingReads(), std::vector<unsigned long long>{id(number)});
        EXPECT_EQ(desk.storeB->waitingReads(), std::vector<unsigned long long>{id(number)});
    }
    desk.storeA->finishReads();
    desk.storeB->finishReads();
    desk.manager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 8);
    EXPECT_EQ(loadedNumbers(capture), QList<int>{8});
}

TEST(SnapshotManagerTest, RenameSaveAndStepping)
{
    Desk desk;
    QSignalSpy renamed(desk.manager.get(), &SnapshotManager::snapshotRenamed);
    QSignalSpy saved(desk.manager.get(), &SnapshotManager::snapshotSaved);
    QSignalSpy updated(desk.manager.get(), &SnapshotManager::snapshotUpdated);
    QSignalSpy loadingSignals(desk.manager.get(), &SnapshotManager::loadingChanged);

    desk.manager->renameSnapshot(2, QStringLiteral("Snapshot 2"));
    EXPECT_EQ(renamed.count(), 0);
    desk.manager->renameSnapshot(2, QStringLiteral("Chorus"));
    EXPECT_EQ(desk.manager->getSnapshotNameForNumber(2), QStringLiteral("Chorus"));
    ASSERT_EQ(renamed.count(), 1);
    EXPECT_EQ(renamed.front().front().toInt(), 2);
    EXPECT_EQ(desk.manager->getSnapshotNameForNumber(9), QString());

    desk.record(2)->setHasUnsavedChanges(true);
    desk.manager->saveSnapshot(2, false);
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(updated.count(), 1);
    EXPECT_FALSE(desk.record(2)->hasUnsavedChanges());
    EXPECT_EQ(desk.storeLog, (QStringList{"a load 2", "b load 2", "a save 2", "b save 2"}));
    desk.manager->updateSnapshot(2);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.front().front().toString(), QStringLiteral("Chorus"));
    desk.manager->saveSnapshot(8);
    EXPECT_EQ(updated.count(), 2);

    // Stepping from number 0 or past either end does nothing.
    desk.manager->loadPreviousSnapshot();
    desk.manager->loadNextSnapshot();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.state.currentSnapshot(), desk.at(1));
    desk.manager->loadPreviousSnapshot();
    desk.recall(5);
    loadingSignals.clear();
    desk.manager->loadNextSnapshot();
    EXPECT_EQ(loadingSignals.count(), 0);
    EXPECT_FALSE(desk.manager->hasNextSnapshot());
    desk.manager->loadPreviousSnapshot();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 4);
}

TEST(SnapshotManagerTest, StoresAreRegisteredOnceAndFollowTheAutosaveState)
{
    Desk desk;
    desk.manager->addRepository(desk.storeA);
    desk.manager->addRepository(nullptr);
    EXPECT_EQ(desk.storeA->listener, &desk.list);

    desk.manager->setAutosaveState(false);
    EXPECT_EQ(desk.storeLog, (QStringList{"a autosave 0", "b autosave 0"}));
    desk.storeLog.clear();
    emit desk.session.autoSaveOnChanged(true);
    EXPECT_EQ(desk.storeLog, (QStringList{"a autosave 1", "b autosave 1"}));
}

TEST(SnapshotManagerTest, UndoAndRedoStepThroughTheRecallsKeepingUnsavedEdits)
{
    Desk desk;
    KestruneCore::SnapshotUndoStack* stack = desk.manager->snapshotUndoStack();
    desk.recall(1);
    EXPECT_FALSE(stack->canUndoSnapshot());
    desk.recall(2);
    ASSERT_TRUE(stack->canUndoSnapshot());
    desk.record(1)->setHasUnsavedChanges(true);
    desk.loader->clear();

    desk.manager->undoSnapshotLoad();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 1);
    EXPECT_EQ(desk.loader->calls(), QStringList{QStringLiteral("load 1 keep=1 defaults=1")});
    EXPECT_TRUE(desk.record(1)->hasUnsavedChanges());
    EXPECT_FALSE(stack->canUndoSnapshot());
    EXPECT_TRUE(stack->canRedoSnapshot());

    desk.manager->undoSnapshotLoad();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.loader->calls().size(), 1) << "nothing left to undo";

    desk.manager->redoSnapshotLoad();
    desk.manager->waitForSnapshotLoadToFinish();
    EXPECT_EQ(desk.manager->currentSnapshotNumber(), 2);
    EXPECT_EQ(desk.loader->calls().last(), QStringLiteral("load 2 keep=1 defaults=1"));
    EXPECT_TRUE(stack->canUndoSnapshot()) << "a redo is not pushed, it moves";
    EXPECT_FALSE(stack->canRedoSnapshot());

    desk.manager->undoSnapshotLoad();
    desk.manager->waitForSnapshotLoadToFinish();
    desk.recall(3);
    EXPECT_FALSE(stack->canRedoSnapshot()) << "a new recall drops the redo";
    EXPECT_TRUE(stack->canUndoSnapshot());
}

TEST(SnapshotManagerTest, DeletingAStepOfTheUndoStackDisablesOnlyThatDirection)
{
    Desk desk;
    KestruneCore::SnapshotUndoStack stack;
    QSignalSpy undo(&stack, &KestruneCore::SnapshotUndoStack::canUndoSnapshotChanged);
    QSignalSpy redo(&stack, &KestruneCore::SnapshotUndoStack::canRedoSnapshotChanged);
    stack.onSnapshotFired(desk.at(1));
    stack.onSnapshotFired(desk.at(2));
    undo.clear();
    redo.clear();

    stack.onDeletingSnapshot(desk.at(1));
    EXPECT_FALSE(stack.canUndoSnapshot());
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(redo.count(), 0);

    stack.onSnapshotFired(desk.at(3));
    EXPECT_EQ(stack.undo(), 2);
    undo.clear();
    redo.clear();
    stack.onDeletingSnapshot(desk.at(3));
    EXPECT_FALSE(stack.canRedoSnapshot());
    EXPECT_EQ(undo.count(), 0);
    EXPECT_EQ(redo.count(), 1);

    stack.onDeletingSnapshot(desk.at(5));
    EXPECT_EQ(redo.count(), 1) << "a snapshot the stack does not hold changes nothing";
    stack.onSnapshotFired(desk.at(4));
    stack.onDeletingSnapshot(desk.at(4));
    EXPECT_FALSE(stack.canUndoSnapshot()) << "deleting the current one forgets everything";
    EXPECT_EQ(stack.undo(), 0);
    EXPECT_EQ(stack.redo(), 0);
}

namespace {

// Snapshot 3 recalled; eight snapshots so that 5, 7 and 8 exist.
struct MultiEditDesk : Desk
{
    MultiEditDesk()
        : Desk(8)
    {
        recall(3);
        loader->clear();
        storeLog.clear();
        session.holds.clear();
    }
};

} // namespace

// Update, Update Multiple, Delete, Insert New and the walk of a recall each hand in their
// writes (the stores', the snapshot records' and the numbers of the snapshots after) as one
// action, which the session file takes in one transaction.
TEST(SnapshotManagerTest, EachActionHandsInItsWritesAsOne)
{
    MultiEditDesk desk;
    SnapshotManager* manager = desk.manager.get();
    const auto actions = std::make_shared<NotedActionTransactions>(&desk.storeLog);
    manager->setActionTransactions(actions);

    manager->updateSnapshot(3);
    EXPECT_EQ(desk.storeLog, (QStringList{"a load 3", "b load 3", "begin", "a save 3", "b save 3", "end"}));

    manager->beginMultiEdit();
    manager->addSnapshotToMultiEdit(5);
    manager->addSnapshotToMultiEdit(7);
    desk.storeLog.clear();
    manager->endMultiEdit(true);
    EXPECT_EQ(desk.storeLog, (QStringList{"begin", "end", "a autosave 1", "b autosave 1"}))
        << "nothing of theirs is unsaved: nothing is written";

    desk.storeLog.clear();
    int depthAtTheRowsDeletion = 0;
    desk.repository->onDelete = [&] { depthAtTheRowsDeletion = actions->depth(); };
    QList<int> numbersAtTheEnd;
    actions->onEnd = [&] { numbersAtTheEnd = desk.numbersById(); };
    manager->deleteSnapshot(1);
    EXPECT_EQ(desk.storeLog, (QStringList{"begin", "a remove 1", "b remove 1", "end"}));
    EXPECT_EQ(depthAtTheRowsDeletion, 1);
    EXPECT_EQ(numbersAtTheEnd, (QList<int>{1, 2, 3, 4, 5, 6, 7})) << "the numbers after it moved down inside";

    QList<int> depthsAtTheLoads;
    desk.loader->onLoad = [&](ISnapshotContext*) { depthsAtTheLoads << actions->depth(); };
    numbersAtTheEnd.clear();
    actions->onEnd = [&] {
        if (numbersAtTheEnd.isEmpty())
            numbersAtTheEnd = desk.numbersById();
    };
    desk.loader->clear();
    const int created = manager->createSnapshot(2);
    manager->waitForSnapshotLoadToFinish();
    ASSERT_EQ(created, 3);
    EXPECT_EQ(desk.loader->calls(), (QStringList{"load 9 keep=0 defaults=0", "load 9 keep=0 defaults=1"}));
    EXPECT_EQ(depthsAtTheLoads, (QList<int>{1, 1})) << "the new snapshot's records, then the recall's walk";
    EXPECT_EQ(numbersAtTheEnd, (QList<int>{1, 2, 4, 5, 6, 7, 8, 3})) << "the numbers after it moved up inside";
    // Delete, Insert New and the recall.
    EXPECT_EQ(desk.storeLog.filter(QRegularExpression(QStringLiteral("^(begin|end)$"))).size(), 6);
    EXPECT_EQ(actions->depth(), 0);
}

TEST(SnapshotManagerTest, AMultiEditSavesEveryEditedSnapshotWithAutosaveHeldOff)
{
    MultiEditDesk desk;
    SnapshotManager* manager = desk.manager.get();
    KestruneCore::MultiEditSnapshotModel* model = manager->multiEditSnapshotModel();
    QSignalSpy active(manager, &SnapshotManager::multiEditActiveChanged);
    QSignalSpy saved(manager, &SnapshotManager::snapshotSaved);
    QSignalSpy multipleSaved(manager, &SnapshotManager::multipleSnapshotsSaved);

    manager->beginMultiEdit();
    EXPECT_TRUE(manager->multiEditActive());
    EXPECT_EQ(active.count(), 1);
    EXPECT_EQ(desk.session.holds, QList<bool>{true});
    EXPECT_FALSE(desk.session.autoSaveOn());
    EXPECT_EQ(desk.storeLog, (QStringList{"a autosave 0", "b autosave 0"}));
    EXPECT_TRUE(model->contains(3));

    desk.record(5)->setHasUnsavedChanges(true);
    manager->addSnapshotToMultiEdit(5);
    manager->addSnapshotToMultiEdit(7);
    manager->addSnapshotToMultiEdit(7);
    manager->addSnapshotToMultiEdit(12);
    EXPECT_EQ(model->count(), 3);
    EXPECT_FALSE(desk.record(5)->hasUnsavedChanges()) << "an added snapshot starts from its saved values";
    EXPECT_FALSE(desk.at(5)->loading());

    // The first live edit lands in the snapshots as unsaved values and freezes the set.
    desk.record(7)->setHasUnsavedChanges(true);
    EXPECT_TRUE(model->hasUnsavedChanges());
    manager->addSnapshotToMultiEdit(8);
    manager->removeSnapshotFromMultiEdit(5);
    EXPECT_EQ(model->count(), 3);
    EXPECT_FALSE(model->contains(8));

    desk.storeLog.clear();
    manager->endMultiEdit(true);

    EXPECT_FALSE(manager->multiEditActive());
    EXPECT_EQ(active.count(), 2);
    ASSERT_EQ(saved.count(), 3);
    EXPECT_EQ(saved.at(0).front().toString(), QStringLiteral("Snapshot 3"));
    EXPECT_EQ(saved.at(1).front().toString(), QStringLiteral("Snapshot 5"));
    EXPECT_EQ(saved.at(2).front().toString(), QStringLiteral("Snapshot 7"));
    ASSERT_EQ(multipleSaved.count(), 1);
    EXPECT_EQ(multipleSaved.front().front().toInt(), 3);
    EXPECT_EQ(desk.storeLog, (QStringList{"a save stored 7", "b save stored 7", "a autosave 1", "b autosave 1"}))
        << "saved in the file: the one marked as holding unsaved values";
    EXPECT_EQ(desk.loader->calls(),
              (QStringList{"startMultiEdit", "include 5", "include 7", "end 3 1"}));
    EXPECT_EQ(desk.session.holds, (QList<bool>{true, false}));
    EXPECT_EQ(model->count(), 0);
    EXPECT_FALSE(model->hasUnsavedChanges());
}

// On a big show "Select all" reads nothing: snapshots in memory become targets of the live
// edits as they are, the others take the edit in the file when the edit ends. A confirm is one
// short action of the file, done when it returns: set-based writes of the edit into the
// members not in memory, the save of those in the file, the saves of the members in memory and
// every member's mark, with nothing read and nothing left to run. A member whose records came
// into memory after "Select all" (a read ahead that ended meanwhile) holds them as they were
// before the edit: it is written in the file like the others, and what memory holds or might
// still bring of the members written (a read under way) is forgotten, so that the next recall
// or Update reads them from the file. Without any edit a cancel touches none of them.
TEST(SnapshotManagerTest, SelectAllReadsNoSnapshotAndAConfirmWritesEveryMemberInOneShortAction)
{
    MultiEditDesk desk;
    SnapshotManager* manager = desk.manager.get();
    KestruneCore::MultiEditSnapshotModel* model = manager->multiEditSnapshotModel();
    const auto actions = std::make_shared<NotedActionTransactions>(&desk.storeLog);
    manager->setActionTransactions(actions);
    for (auto* store : {desk.storeA.get(), desk.storeB.get()})
        store->held = {3, 5};
    const QRegularExpression storeWork(QStringLiteral("^(. (load|save|forget) .*|begin|end)$"));

    manager->beginMultiEdit();
    manager->addAllSnapshotsToMultiEdit();
    EXPECT_EQ(model->count(), 8);
    manager->endMultiEdit(false);
    EXPECT_EQ(desk.loader->calls(), (QStringList{"startMultiEdit", "include 5", "end 3 0"}));
    EXPECT_TRUE(desk.storeLog.filter(storeWork).isEmpty()) << desk.storeLog.join(QLatin1Char('\n')).toStdString();

    desk.loader->clear();
    desk.storeLog.clear();
    manager->beginMultiEdit();
    manager->addAllSnapshotsToMultiEdit();
    manager->removeSnapshotFromMultiEdit(8);
    EXPECT_EQ(model->count(), 7);
    EXPECT_EQ(desk.loader->calls(), (QStringList{"startMultiEdit", "include 5"}));
    // 6 is read into memory now, before the edit reaches the file: no target of the live edits.
    for (auto* store : {desk.storeA.get(), desk.storeB.get()})
        store->held.insert(6);
    // An edit: the set is frozen, and 7's mark is set.
    desk.record(7)->setHasUnsavedChanges(true);
    QSignalSpy multipleSaved(manager, &SnapshotManager::multipleSnapshotsSaved);
    QSignalSpy updated(manager, &SnapshotManager::snapshotUpdated);
    std::atomic<int> markedAtTheEnd{-1};
    actions->onEnd = [&] { markedAtTheEnd = desk.record(7)->hasUnsavedChanges(); };
    manager->endMultiEdit(true);

    EXPECT_FALSE(manager->multiEditActive());
    EXPECT_FALSE(manager->busy());
    ASSERT_EQ(multipleSaved.count(), 1);
    EXPECT_EQ(multipleSaved.front().front().toInt(), 7);
    EXPECT_FALSE(desk.record(7)->hasUnsavedChanges());
    EXPECT_EQ(markedAtTheEnd.load(), 0) << "the mark went within the action";
    QList<int> updatedNumbers;
    for (const auto& arguments : updated)
        updatedNumbers << arguments.front().toInt();
    EXPECT_EQ(updatedNumbers, (QList<int>{3, 5, 1, 2, 4, 6, 7}));
    EXPECT_EQ(desk.storeLog.filter(storeWork),
              (QStringList{"begin", "a save stored 7", "a forget 1,2,4,6,7", "b save stored 7", "b forget 1,2,4,6,7",
                           "a save 3", "b save 3", "a save 5", "b save 5", "end"}))
        << "saved in the file: the one marked as holding unsaved values";
    EXPECT_EQ(desk.loader->calls(),
              (QStringList{"startMultiEdit", "include 5", "write 1,2,4,6,7 saved", "end 3 1"}));
    EXPECT_EQ(actions->depth(), 0);

    // What follows reads a member written so from the file, after the edit: a recall, an Update.
    // A store answers a load from memory without a read of the file.
    int fileReads = 0;
    desk.storeA->load = [&fileReads] {
        ++fileReads;
        return RecordingSnapshotAwareRepository::ready();
    };
    desk.storeLog.clear();
    desk.recall(6);
    EXPECT_EQ(desk.storeLog.filter(QStringLiteral("a recall read")).value(0), QStringLiteral("a recall read 6"));
    EXPECT_EQ(fileReads, 1) << "6 recalled from the records read before the edit";
    desk.storeLog.clear();
    fileReads = 0;
    manager->updateSnapshot(4);
    QTRY_VERIFY_WITH_TIMEOUT(!manager->busy(), 5000);
    EXPECT_EQ(desk.storeLog.filter(QRegularExpression(QStringLiteral("^a (load|save) 4$"))),
              (QStringList{"a load 4", "a save 4"}));
    EXPECT_EQ(fileReads, 1);
}

// Ended without saving, an edit still reaches every member, as unsaved values: those in
// memory hold it as the live edits left it, the others take it in the file, in one action,
// and are marked as holding unsaved changes; none of them is saved.
TEST(SnapshotManagerTest, AMultiEditEndedWithoutSavingLeavesTheEditUnsavedInEveryMember)
{
    MultiEditDesk desk;
    SnapshotManager* manager = desk.manager.get();
    const auto actions = std::make_shared<NotedActionTransactions>(&desk.storeLog);
    manager->setActionTransactions(actions);
    for (auto* store : {desk.storeA.get(), desk.storeB.get()})
        store->held = {3};
    QSignalSpy saved(manager, &SnapshotManager::snapshotSaved);
    manager->beginMultiEdit();
    manager->addAllSnapshotsToMultiEdit();
    desk.record(3)->setHasUnsavedChanges(true);
    desk.storeLog.clear();

    manager->endMultiEdit(false);

    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(desk.storeLog.filter(QRegularExpression(QStringLiteral("^(. (load|save|forget) .*|begin|end)$"))),
              (QStringList{"begin", "a forget 1,2,4,5,6,7,8", "b forget 1,2,4,5,6,7,8", "end"}));
    EXPECT_EQ(desk.loader->calls(), (QStringList{"startMultiEdit", "write 1,2,4,5,6,7,8", "end 3 0"}));
    for (int number = 1; number <= 8; ++number)
        EXPECT_TRUE(desk.record(number)->hasUnsavedChanges()) << number;
}

// An Update of a snapshot whose records are still being read (another program holds the file)
// does not wait for them: the manager tells it is busy, and once the reads have ended the save
// follows as one action. A read that fails saves nothing and says why, once.
TEST(SnapshotManagerTest, AnUpdateOfASnapshotNotReadYetGoesOnOnceItsRecordsAreRead)
{
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the read fails" : "the read ends");
        Desk desk;
        SnapshotManager* manager = desk.manager.get();
        const auto actions = std::make_shared<NotedActionTransactions>(&desk.storeLog);
        manager->setActionTransactions(actions);
        std::list<std::promise<void>> reads;
        const auto held = [&reads] {
            reads.emplace_back();
            return reads.back().get_future();
        };
        desk.storeA->load = held;
        desk.storeB->load = held;
        QSignalSpy busy(manager, &SnapshotManager::busyChanged);
        QSignalSpy updated(manager, &KestruneCore::ISnapshotManager::snapshotUpdated);
        desk.storeLog.clear();

        manager->updateSnapshot(3);
        EXPECT_TRUE(manager->busy());
        EXPECT_EQ(desk.storeLog, (QStringList{"a load 3", "b load 3"})) << "nothing is saved before the records are read";
        EXPECT_EQ(updated.count(), 0);

        LogCapture capture;
        // Read: a store answers at once from then on.
        desk.storeA->load = nullptr;
        desk.storeB->load = nullptr;
        for (std::promise<void>& read : reads) {
            if (fails)
                read.set_exception(std::make_exception_ptr(std::runtime_error("database is locked")));
            else
                read.set_value();
        }
        QElapsedTimer waited;
        waited.start();
        while (manager->busy() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(manager->busy());
        EXPECT_EQ(busy.count(), 2);
        if (fails) {
            EXPECT_EQ(desk.storeLog, (QStringList{"a load 3", "b load 3"}));
            EXPECT_EQ(updated.count(), 0);
            EXPECT_EQ(capture.messages(QtWarningMsg),
                      QStringList{"Update of snapshot \"Snapshot 3\" stopped: its records could not be read: database is "
                                  "locked"});
        } else {
            EXPECT_EQ(desk.storeLog, (QStringList{"a load 3", "b load 3", "a load 3", "b load 3", "begin", "a save 3",
                                                  "b save 3", "end"}));
            ASSERT_EQ(updated.count(), 1);
            EXPECT_EQ(updated.front().front().toInt(), 3);
        }
    }
}

// A snapshot added to a multi-edit whose records are not in memory (another program may hold
// the file) is a member at once and read off the window's thread. Once read it becomes a target
// and takes the edits made since it was added; removed meanwhile it never does; confirmed
// meanwhile, those edits are written into it in the file; a read that fails leaves it out and
// says so.
TEST(SnapshotManagerTest, ASnapshotAddedWhileItsRecordsAreReadIsAMemberAtOnceAndATargetOnceRead)
{
    enum class Then { ReadEnds, Removed, Confirmed, ReadFails };
    for (const Then then : {Then::ReadEnds, Then::Removed, Then::Confirmed, Then::ReadFails}) {
        SCOPED_TRACE(static_cast<int>(then));
        MultiEditDesk desk;
        SnapshotManager* manager = desk.manager.get();
        KestruneCore::MultiEditSnapshotModel* model = manager->multiEditSnapshotModel();
        for (auto* store : {desk.storeA.get(), desk.storeB.get()})
            store->held = {3};
        manager->beginMultiEdit();
        desk.loader->mark = 42;
        std::mutex readsLock;
        std::list<std::promise<void>> reads;
        bool answered = false;
        desk.storeA->load = [&] {
            std::lock_guard<std::mutex> guard(readsLock);
            if (answered)
                return RecordingSnapshotAwareRepository::ready();
            reads.emplace_back();
            return reads.back().get_future();
        };
        QSignalSpy multipleSaved(manager, &SnapshotManager::multipleSnapshotsSaved);

        manager->addSnapshotToMultiEdit(7);
        EXPECT_TRUE(model->contains(7));
        EXPECT_TRUE(manager->busy());
        EXPECT_EQ(desk.loader->calls(), QStringList{"startMultiEdit"}) << "not a target before it is read";
        desk.loader->mark = 43;

        if (then == Then::Removed)
            manager->removeSnapshotFromMultiEdit(7);
        if (then == Then::Confirmed) {
            // An edit, on the snapshot on the console.
            desk.record(3)->setHasUnsavedChanges(true);
            manager->endMultiEdit(true);
        }
        LogCapture capture;
        {
            std::lock_guard<std::mutex> guard(readsLock);
            answered = then != Then::ReadFails;
            for (std::promise<void>& read : reads) {
                if (then == Then::ReadFails)
                    read.set_exception(std::make_exception_ptr(std::runtime_error("database is locked")));
                else
                    read.set_value();
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(!manager->busy(), 5000);
        switch (then) {
        case Then::ReadEnds:
            EXPECT_EQ(desk.loader->calls(), (QStringList{"startMultiEdit", "include 7 since 42"}));
            EXPECT_TRUE(model->contains(7));
            break;
        case Then::Removed:
            EXPECT_EQ(desk.loader->calls(), QStringList{"startMultiEdit"});
            EXPECT_FALSE(model->contains(7));
            break;
        case Then::Confirmed:
            EXPECT_EQ(multipleSaved.count(), 1);
            EXPECT_EQ(desk.loader->calls(), (QStringList{"startMultiEdit", "write 7 since 42 saved", "end 3 1"}));
            EXPECT_TRUE(desk.storeLog.contains(QStringLiteral("a forget 7")));
            break;
        case Then::ReadFails:
            EXPECT_EQ(desk.loader->calls(), QStringList{"startMultiEdit"});
            EXPECT_FALSE(model->contains(7));
            EXPECT_EQ(capture.messages(QtWarningMsg),
                      QStringList{"Snapshot \"Snapshot 7\" left out of the multi-edit: its records could not be read: "
                                  "database is locked"});
            break;
        }
        if (manager->multiEditActive())
            manager->endMultiEdit(false);
    }
}

TEST(SnapshotManagerTest, AMultiEditEndedWithoutSavingWritesNothing)
{
    MultiEditDesk desk;
    SnapshotManager* manager = desk.manager.get();
    QSignalSpy saved(manager, &SnapshotManager::snapshotSaved);
    manager->beginMultiEdit();
    manager->addSnapshotToMultiEdit(5);
    manager->removeSnapshotFromMultiEdit(5);
    manager->addSnapshotToMultiEdit(5);
    desk.storeLog.clear();

    manager->endMultiEdit(false);
    manager->endMultiEdit(false);

    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(desk.storeLog, (QStringList{"a autosave 1", "b autosave 1"}));
    EXPECT_EQ(desk.loader->calls(),
              (QStringList{"startMultiEdit", "include 5", "remove 5", "include 5", "end 3 0"}));
}

TEST(SnapshotManagerTest, ARecallOrASecondBeginEndsTheMultiEditWithoutSaving)
{
    MultiEditDesk desk;
    SnapshotManager* manager = desk.manager.get();
    QSignalSpy saved(manager, &SnapshotManager::snapshotSaved);

    manager->beginMultiEdit();
    manager->addSnapshotToMultiEdit(5);
    manager->beginMultiEdit();
    EXPECT_TRUE(manager->multiEditActive());
    EXPECT_EQ(desk.session.holds, (QList<bool>{true, true})) << "autosave stays off between the two";
    EXPECT_EQ(manager->multiEditSnapshotModel()->count(), 1);

    desk.recall(4);

    EXPECT_FALSE(manager->multiEditActive());
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(desk.session.holds, (QList<bool>{true, true, false}));
    EXPECT_EQ(desk.loader->calls(), (QStringList{"startMultiEdit", "include 5", "end 3 0", "startMultiEdit", "end 3 0",
                                                 "load 4 keep=0 defaults=1"}));
}

TEST(SnapshotManagerTest, AddingAllSnapshotsAndDroppingTheManagerMidEdit)
{
    MultiEditDesk desk;
    desk.manager->beginMultiEdit();
    desk.manager->addAllSnapshotsToMultiEdit();
    EXPECT_EQ(desk.manager->multiEditSnapshotModel()->count(), 8);
    desk.loader->clear();

    desk.manager.reset();

    EXPECT_TRUE(desk.loader->calls().isEmpty()) << "a dropped edit calls nothing";
    EXPECT_EQ(desk.session.holds, QList<bool>{true});
}

TEST(SnapshotManagerTest, AnotherThreadReadsCountCurrentAndNamesWhileTheGuiThreadChangesTheList)
{
    Desk desk;
    desk.current.setData(desk.at(1)->data());
    const QString encore = QStringLiteral("Encore with confetti");
    const auto extra = FakeSnapshotData::make(99, 6, encore);
    // The list announces with its lock released: a receiver may read it again.
    QList<int> countsSeen;
    QObject::connect(&desk.list, &KestruneCore::ISnapshotDataList::snapshotDataAdded, &desk.list,
                     [&] { countsSeen << desk.manager->snapshotCount(); });
    QObject::connect(&desk.list, &KestruneCore::ISnapshotDataList::snapshotDataRemoved, &desk.list,
                     [&] { countsSeen << desk.manager->snapshotCount(); });

    const int failures = readsFailingDuringWrites(
        20000,
        [&] {
            const quint16 count = desk.manager->snapshotCount();
            const quint16 current = desk.manager->currentSnapshotNumber();
            const QString last = desk.manager->getSnapshotNameForNumber(6);
            const QString first = desk.manager->getSnapshotNameForNumber(1);
            return (count == 5 || count == 6) && (current == 1 || current == 2) && (last.isEmpty() || last == encore)
                   && first == QStringLiteral("Snapshot 1");
        },
        [&](int step) {
            if (step % 2 == 0)
                desk.list.add(desk.contextFactory.createSnapshotContext(extra));
            else
                desk.list.remove(6);
            desk.current.setData(desk.at(step % 2 + 1)->data());
        });
    EXPECT_EQ(failures, 0);
    ASSERT_FALSE(countsSeen.isEmpty());
    EXPECT_EQ(countsSeen.front(), 6);
}
