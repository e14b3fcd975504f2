/*
 * Runs whole loads through the real ConsoleDataLoader and SessionDataLoader and checks the order
 * of calls, the resulting records and the snapshot recall. The Noting doubles append short texts
 * to one shared list, `steps`, so calls to different objects can be compared as a single sequence;
 * recalls and preload progress are kept in lists of their own. A test stores its records and then
 * usually calls load(), which starts the load, drops the context, waits for the recall and runs
 * the queued events. The scanners get their closing call in that last event round.
 */
#include "tests/support/QStringPrinter.h"

#include "core/console/IConsole.h"
#include "core/console/IMeterStore.h"
#include "core/io/IPortScanner.h"
#include "core/session/ConsoleDataLoader.h"
#include "core/session/DefaultSessionDataProvider.h"
#include "core/session/DefaultSnapshotDataProvider.h"
#include "core/session/IMacroDataLoader.h"
#include "core/session/ISessionScopeDataLoader.h"
#include "core/session/ISnapshot.h"
#include "core/session/ISnapshotContext.h"
#include "core/session/ISnapshotDataList.h"
#include "core/session/ISnapshotDataPreLoader.h"
#include "core/session/MacroManager.h"
#include "core/session/PresetManager.h"
#include "core/session/SessionDataLoader.h"
#include "core/session/SessionLoadContext.h"
#include "core/session/SnapshotContextFactory.h"
#include "core/session/SnapshotCreator.h"
#include "core/session/SnapshotDataProviderFactory.h"
#include "core/session/SnapshotManager.h"
#include "core/session/SnapshotState.h"
#include "tests/core/session/SessionFixture.h"
#include "tests/support/FakeConsole.h"
#include "tests/support/FakeGangManager.h"
#include "tests/support/FakeMacroRepository.h"
#include "tests/support/FakePresetRepository.h"
#include "tests/support/FakeSessionRepository.h"
#include "tests/support/FakeSnapshotData.h"
#include "tests/support/FakeSnapshotRepository.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingDataLoader.h"
#include "tests/support/RecordingGpioController.h"
#include "tests/support/RecordingPresetListChangeListener.h"
#include "tests/support/RecordingSnapshotDataLoader.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

using Kestrune::Core::SessionLoadContext;

namespace {

// What the loader asks of its neighbours, in the order asked; all in the GUI thread.
using Steps = QStringList;

struct NotingSnapshotRepository : FakeSnapshotRepository
{
    explicit NotingSnapshotRepository(Steps* steps)
        : steps(steps)
    {
    }
    // Neither this override nor the next touches `records`, so that list holds just what a test
    // stores and what the load itself creates.
    void ensureCrashRecoverySnapshotExists() override { *steps << "ensure crash recovery"; }
    void ensureSessionSnapshotExists() override { *steps << "ensure session snapshot"; }
    Steps* steps;
};

struct NotingPreLoader : Kestrune::Core::ISnapshotDataPreLoader
{
    explicit NotingPreLoader(Steps* steps)
        : steps(steps)
    {
    }
    void addRepository(const std::shared_ptr<KestruneCore::ISnapshotAwareRepository>&) override {}
    // The function passed in is not called; the step is noted at the request, and the load has to
    // go on without an answer.
    void preloadCrashRecovery(const std::function<void()>&) override { *steps << "preload crash recovery"; }
    // Notes the snapshots it is given, in the order given, and counts each one as a group.
    bool markSnapshotsWithUnsavedData(const std::vector<KestruneCore::ISnapshotContext*>& snapshots,
                                      const std::function<void(int)>& progress, const std::function<void()>&) override
    {
        int done = 0;
        // Given snapshots 1, 2 and 3, `steps` gains "preload 1" to "preload 3" and progress
        // receives 1, 2, 3. The count follows the position in the list, not the snapshot number.
        for (KestruneCore::ISnapshotContext* snapshot : snapshots) {
            *steps << QStringLiteral("preload %1").arg(snapshot->snapshotNumber());
            // Calling an empty std::function would throw, so a caller without interest in progress
            // may pass none.
            if (progress)
                progress(++done);
        }
        return true;
    }
    Steps* steps;
};

struct NotingMacroLoader : Kestrune::Core::IMacroDataLoader
{
    explicit NotingMacroLoader(Steps* steps)
        : steps(steps)
    {
    }
    std::vector<std::weak_ptr<KestruneCore::IMacroData>> loadAllMacros() override
    {
        *steps << "macros";
        // Turns the shared pointers into weak ones through the iterators. `records` remains the
        // owner here, so it has to live as long as the macros are read.
        return {records.begin(), records.end()};
    }
    Steps* steps;
    std::vector<std::shared_ptr<FakeMacroData>> records;
};

struct NotingMeterStore : Kestrune::Core::IMeterStore
{
    explicit NotingMeterStore(Steps* steps)
        : steps(steps)
    {
    }
    void registerMeter(quint32, std::weak_ptr<KestruneCore::IMeter>) override {}
    // A default weak_ptr is expired, so lock() on the result gives null: no meter is ever found.
    std::weak_ptr<KestruneCore::IMeter> findMeterFor(quint32) const override { return {}; }
    std::weak_ptr<KestruneCore::IMeter> findMeterWithId(quint64) const override { return {}; }
    void resetAllMeters() override { *steps << "reset meters"; }
    Steps* steps;
};

struct NotingScopeLoader : KestruneCore::ISessionScopeDataLoader
{
    explicit NotingScopeLoader(Steps* steps)
        : steps(steps)
    {
    }
    void loadAllSessionScopes(KestruneCore::ISession*) const override { *steps << "scopes"; }
    Steps* steps;
};

struct NotingGangManager : FakeGangManager
{
    explicit NotingGangManager(Steps* steps)
        : steps(steps)
    {
    }
    void onLoadSession() override { *steps << "gangs"; }
    Steps* steps;
};

// Puts the clearing of the preset list into the common sequence and then passes it on, so that the
// base's `events` is complete as well.
struct NotingPresetListener : RecordingPresetListChangeListener
{
    explicit NotingPresetListener(Steps* steps)
        : steps(steps)
    {
    }
    void listCleared() override
    {
        *steps << "presets";
        RecordingPresetListChangeListener::listCleared();
    }
    Steps* steps;
};

struct NotingGpio : RecordingGpioController
{
    explicit NotingGpio(Steps* steps)
        : steps(steps)
    {
    }
    void onLoadSession() override
    {
        *steps << "gpio";
        RecordingGpioController::onLoadSession();
    }
    Steps* steps;
};

// A port scanner noting the session calls; the closing call also notes its thread and
// whether a recall was still running then.
struct NotingScanner : Kestrune::Core::IPortScanner
{
    NotingScanner(QString label, Steps* steps, KestruneCore::ISnapshotManager** manager)
        : label(std::move(label))
        , steps(steps)
        , manager(manager)
    {
    }
    void start() override {}
    void loadSession(const std::weak_ptr<Kestrune::Core::ISessionData>& data) override
    {
        *steps << label + " loadSession";
        received = data;
    }
    void afterSessionLoad() override
    {
        *steps << label + " afterSessionLoad";
        inGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        // loading() is reached through the concrete manager type. The cast is not checked at run
        // time, so the pointer must really lead to a SnapshotManager.
        recallRunning = static_cast<KestruneCore::SnapshotManager*>(*manager)->loading();
    }
    void unloadSession() override { *steps << label + " unloadSession"; }
    Kestrune::Core::IPort* portToScan() const override { return nullptr; }

    QString label;
    Steps* steps;
    // Address of the fixture's pointer, not a copy of it: it is followed at the closing call and
    // gives the manager that is set then.
    KestruneCore::ISnapshotManager** manager;
    // Weak, so a scanner does not keep the record alive. It is also expired when loadSession was
    // called without a record.
    std::weak_ptr<Kestrune::Core::ISessionData> received;
    // This flag and the next start with the values the tests reject, so a scanner that never gets
    // its closing call fails both checks.
    bool inGuiThread = false;
    bool recallRunning = true;
};

// The real session, snapshot manager, snapshot list and contexts and the real preset
// manager; the stores, loaders and the neighbours of other parts of the program note what
// they are asked.
class SessionLoadingTest : public SessionFixture
{
protected:
    SessionLoadingTest()
    {
        manager = std::make_unique<KestruneCore::SnapshotManager>(session, snapshots, recalls, &providers, creator,
                                                                  &snapshotState, nullptr);
        managerPointer = manager.get();
        macroManager.setMacroRepository(&macroRepository);
        macroManager.setSession(session);
        // Takes the manager as a raw pointer, so the manager has to exist by now and must outlive
        // this loader.
        sessionLoader = std::make_shared<Kestrune::Core::SessionDataLoader>(
            sessions, &sessionDefaults, snapshots, manager.get(), &contextFactory, preLoader, soloLoader, macroLoader,
            meterStore, scopeLoader, gangManager, presetManager, gpio, &macroManager);
        consoleLoader = std::make_unique<Kestrune::Core::ConsoleDataLoader>(sessionLoader);
        console.sessionObject = session;
        // Two scanners, so that the order between them shows up in `steps` too.
        for (const char* label : {"A", "B"}) {
            auto scanner = std::make_shared<NotingScanner>(label, &steps, &managerPointer);
            scannerList.push_back(scanner);
            console.scanners.push_back(scanner);
        }
    }
    ~SessionLoadingTest() override
    {
        // The users go before what they use: the console loader holds the session loader, which
        // was given the raw manager pointer. Left to member order, the console and the scanners,
        // declared last, would be destroyed ahead of the loaders.
        consoleLoader.reset();
        sessionLoader.reset();
        manager.reset();
    }

    void storeSnapshots(std::initializer_list<int> numbers)
    {
        // The name keeps the number a record was stored with. After {12, 3, 7} has been
        // renumbered, "stored 7" still tells which record now has number 2. Records stay in the
        // order given, unsorted.
        for (int number : numbers)
            snapshots->records.push_back(FakeSnapshotData::make(snapshots->nextId++, static_cast<quint16>(number),
                                                                QStringLiteral("stored %1").arg(number)));
    }
    void storeSession(quint16 defaultSnapshot)
    {
        // A fresh record on each call. Its fader values, 3 and Input, differ from the defaults 25
        // and Master, so defaults written over a stored record would be noticed.
        sessions->record = std::make_shared<FakeSessionData>();
        sessions->record->setName(QStringLiteral("Stored"));
        sessions->record->setMasterFaderChannelNumber(3);
        sessions->record->setMasterFaderChannelType(KestruneCore::ChannelType::Input);
        sessions->record->setDefaultSnapshotNumber(defaultSnapshot);
    }
    // A whole load as the interface drives it, waited for to its last step.
    void load()
    {
        auto context = std::make_shared<SessionLoadContext>();
        // Connected without a receiver object, so the lambda runs directly at the emission; the
        // connection ends with the context.
        QObject::connect(context.get(), &SessionLoadContext::snapshotPreLoadingProgress,
                         [this](int current, int total) { progress << QStringLiteral("%1/%2").arg(current).arg(total); });
        QObject::connect(context.get(), &SessionLoadContext::snapshotPreLoadingFinished,
                         [this] { progress << QStringLiteral("finished"); });
        consoleLoader->loadSessionTo(&console, context);
        // Tasks attached to the context run when its last holder lets go. Held any longer here, it
        // would keep them back through the wait and the event round below.
        context.reset();
        manager->waitForSnapshotLoadToFinish();
        // The closing call to the scanners is queued and needs this event round. Waiting for the
        // recall first is what lets them find it finished.
        QCoreApplication::processEvents();
    }
    // The list's snapshots in list order: "number:name".
    QStringList listed() const
    {
        QStringList found;
        KestruneCore::ISnapshotDataList* list = session->snapshots();
        // Numbers start at 1, so the count itself is included. A missing number appears as "-"
        // instead of a null access, which makes a gap visible in the comparison.
        for (int number = 1; number <= list->count(); ++number) {
            KestruneCore::ISnapshotContext* snapshot = list->getByNumber(number);
            found << (snapshot ? QStringLiteral("%1:%2").arg(number).arg(snapshot->snapshotName()) : QString("-"));
        }
        return found;
    }

    // Declared ahead of the doubles that keep its address, so it is destroyed after them.
    Steps steps;
    QStringList progress;
    std::shared_ptr<FakeSessionRepository> sessions = std::make_shared<FakeSessionRepository>();
    KestruneCore::DefaultSessionDataProvider sessionDefaults;
    std::shared_ptr<NotingSnapshotRepository> snapshots = std::make_shared<NotingSnapshotRepository>(&steps);
    std::shared_ptr<RecordingSnapshotDataLoader> recalls = std::make_shared<RecordingSnapshotDataLoader>();
    std::shared_ptr<KestruneCore::DefaultSnapshotDataProvider> snapshotDefaults =
        std::make_shared<KestruneCore::DefaultSnapshotDataProvider>();
    KestruneCore::SnapshotDataProviderFactory providers{snapshotDefaults};
    KestruneCore::SnapshotContextFactory contextFactory;
    // May use `session` in an initialiser because the base constructor, which creates the session,
    // has finished before the members of this class are initialised.
    std::shared_ptr<KestruneCore::SnapshotCreator> creator =
        std::make_shared<KestruneCore::SnapshotCreator>(session, snapshots, &contextFactory, recalls);
    KestruneCore::SnapshotState snapshotState;
    std::unique_ptr<KestruneCore::SnapshotManager> manager;
    // A second, non-owning view of `manager`. The scanners need the address of an interface
    // pointer, which a unique_ptr to the concrete type cannot offer.
    KestruneCore::ISnapshotManager* managerPointer = nullptr;
    std::shared_ptr<NotingPreLoader> preLoader = std::make_shared<NotingPreLoader>(&steps);
    std::shared_ptr<RecordingDataLoader<KestruneCore::ISoloChannel>> soloLoader =
        std::make_shared<RecordingDataLoader<KestruneCore::ISoloChannel>>(QStringLiteral("solo"), &steps);
    std::shared_ptr<NotingMacroLoader> macroLoader = std::make_shared<NotingMacroLoader>(&steps);
    std::shared_ptr<NotingMeterStore> meterStore = std::make_shared<NotingMeterStore>(&steps);
    std::shared_ptr<NotingScopeLoader> scopeLoader = std::make_shared<NotingScopeLoader>(&steps);
    std::shared_ptr<NotingGangManager> gangManager = std::make_shared<NotingGangManager>(&steps);
    NotingPresetListener presetListener{&steps};
    std::shared_ptr<FakePresetRepository> presets = std::make_shared<FakePresetRepository>();
    std::shared_ptr<Kestrune::Core::PresetManager> presetManager =
        std::make_shared<Kestrune::Core::PresetManager>(&presetListener, presets, settings, session, registry);
    std::shared_ptr<NotingGpio> gpio = std::make_shared<NotingGpio>(&steps);
    FakeMacroRepository macroRepository;
    KestruneCore::MacroManager macroManager;
    std::shared_ptr<Kestrune::Core::SessionDataLoader> sessionLoader;
    std::unique_ptr<Kestrune::Core::ConsoleDataLoader> consoleLoader;
    FakeConsole console;
    // Keeps the concrete type, so tests can read what each scanner noted. To let a scanner go, a
    // test has to clear this list as well as the console's.
    std::vector<std::shared_ptr<NotingScanner>> scannerList;
};

} // namespace

TEST_F(SessionLoadingTest, ALoadRunsItsStepsInOrderAndEndsWithTheScannersAfterTheRecall)
{
    // Default 2 rather than 1, so recalling the first snapshot regardless of the record would be
    // caught.
    storeSession(2);
    storeSnapshots({1, 2, 3});
    presets->store(4, QStringLiteral("kept preset"));
    macroLoader->records = {std::make_shared<FakeMacroData>(1, 0, 5), std::make_shared<FakeMacroData>(2, 1, 6)};
    load();

    // One entry for each of the two solo channels; 9999 is the snapshot id checked on their
    // contexts further down.
    const QStringList solo{"solo load 9999", "solo load 9999"};
    // Comparing the whole list also rules out extra and repeated steps. The recall of snapshot 2
    // is missing from it because `recalls` keeps its own list.
    EXPECT_EQ(steps, QStringList({"ensure crash recovery", "ensure session snapshot", "A loadSession", "B loadSession",
                                  "presets", "gangs", "gpio", "preload crash recovery", "preload 1", "preload 2",
                                  "preload 3"})
                         + solo
                         + QStringList({"macros", "scopes", "reset meters", "A afterSessionLoad", "B afterSessionLoad"}));
    for (const auto& scanner : scannerList) {
        EXPECT_EQ(scanner->received.lock(), sessions->record);
        EXPECT_TRUE(scanner->inGuiThread);
        EXPECT_FALSE(scanner->recallRunning);
    }
    // The stored record is used as it is, and snapshot 2 was recalled keeping what it holds
    // unsaved.
    EXPECT_EQ(sessions->calls, QStringList({"load", "load"}));
    EXPECT_EQ(session->name(), "Stored");
    EXPECT_EQ(sessions->record->masterFaderChannelNumber(), 3);
    EXPECT_EQ(recalls->calls(), QStringList({"load 2 keep=1 defaults=1"}));
    EXPECT_EQ(manager->currentSnapshotNumber(), 2);
    EXPECT_EQ(sessions->record->defaultSnapshotNumber(), 2);
    // The numbers 1, 2, 3 have no gap to close, so a load has nothing to write back to the
    // records.
    for (const auto& record : snapshots->records)
        EXPECT_EQ(record->writes, 0);

    // Solo channels from the session snapshot, made from defaults where it has no records.
    ASSERT_EQ(soloLoader->loaded, session->soloChannels());
    // Unlike the recall above, which ran with keep=1, solo channels are loaded without keeping
    // unsaved changes.
    for (const auto& context : soloLoader->contexts) {
        EXPECT_EQ(context.snapshotId, 9999u);
        EXPECT_FALSE(context.keepUnsavedChanges);
        EXPECT_TRUE(context.setDefaultsForNewData);
    }
    EXPECT_EQ(presetListener.events, QStringList({"cleared", "added kept preset"}));
    EXPECT_EQ(session->macros()->size(), 2);
    EXPECT_EQ(progress, QStringList({"1/3", "2/3", "3/3", "finished"}));
    // After a load the record carries this mark while the session object reports false, so one
    // cannot stand in for the other.
    EXPECT_FALSE(session->inCrashRecoveryMode());
    EXPECT_TRUE(sessions->record->inCrashRecoveryMode());
}

TEST_F(SessionLoadingTest, AFileWithoutASessionRecordGetsTheSessionDefaults)
{
    storeSnapshots({1});
    // Muted beforehand, so the unmuted state checked below has to come from the load and not from
    // an untouched channel.
    session->masterChannel()->setMuted(true);
    QSignalSpy named(session, &KestruneCore::ISession::nameChanged);
    load();
    ASSERT_TRUE(sessions->record);
    // The first load finds no record, one is created, and then it is loaded again. With a stored
    // record the middle entry is absent.
    EXPECT_EQ(sessions->calls, QStringList({"load", "create New Session", "load"}));
    EXPECT_EQ(sessions->record->name(), "Session");
    EXPECT_EQ(sessions->record->masterFaderChannelNumber(), 25);
    EXPECT_EQ(sessions->record->masterFaderChannelType(), KestruneCore::ChannelType::Master);
    EXPECT_FALSE(session->masterChannel()->muted());
    // An assertion, not an expectation: last() on an empty spy would be invalid. How often the
    // name changes is left open; the final one counts.
    ASSERT_GE(named.count(), 1);
    EXPECT_EQ(named.last().at(0).toString(), "Session");
}

TEST_F(SessionLoadingTest, StoredNumbersAreClosedUpAndTheDefaultFollowsItsSnapshot)
{
    // Snapshots are sorted by stored number and numbered from 1: 12, 3, 7 become 3, 1, 2. In the
    // second case the default 2 would be a valid number after that, yet the result is 1, because
    // the default is matched against the stored numbers.
    const struct
    {
        std::initializer_list<int> stored;
        quint16 storedDefault;
        QStringList listed;
        quint16 newDefault;
    } cases[] = {
        // The default names snapshot 7 by its stored number: it is recalled as 2.
        {{12, 3, 7}, 7, {"1:stored 3", "2:stored 7", "3:stored 12"}, 2},
        // A default that names no snapshot falls on the first one.
        {{3, 7, 12}, 2, {"1:stored 3", "2:stored 7", "3:stored 12"}, 1},
        {{1, 2, 3}, 3, {"1:stored 1", "2:stored 2", "3:stored 3"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed.join(' ').toStdString());
        // The cases share one fixture and one session. Without emptying both lists, the snapshots
        // and recalls of the case before would count in this one.
        snapshots->records.clear();
        recalls->clear();
        storeSession(c.storedDefault);
        storeSnapshots(c.stored);
        load();
        EXPECT_EQ(listed(), c.listed);
        EXPECT_EQ(sessions->record->defaultSnapshotNumber(), c.newDefault);
        EXPECT_EQ(manager->currentSnapshotNumber(), c.newDefault);
        EXPECT_EQ(recalls->calls().size(), 1);
        // Numbers were written back to the records.
        for (const auto& record : snapshots->records) {
            // Looks up the record's name in the expected list: "stored 7" matches "2:stored 7" at
            // index 1, so the position is 2. The anchors keep "stored 1" from matching "stored
            // 12", and a name not found gives 0, which is no snapshot number.
            const int position = c.listed.indexOf(QRegularExpression(QStringLiteral("^\\d+:%1$").arg(record->name()))) + 1;
            EXPECT_EQ(record->number(), position);
        }
    }
}

TEST_F(SessionLoadingTest, ASessionWithoutSnapshotsGetsSnapshotOneAsItsDefault)
{
    // Nothing is stored that the default 4 could name, so the load has to create a snapshot and
    // rewrite the default to 1.
    storeSession(4);
    load();
    EXPECT_EQ(listed().size(), 1);
    ASSERT_EQ(snapshots->records.size(), 1u);
    EXPECT_EQ(snapshots->records[0]->number(), 1);
    EXPECT_EQ(sessions->record->defaultSnapshotNumber(), 1);
    EXPECT_EQ(manager->currentSnapshotNumber(), 1);
    // Bound to the live console when made, recalled then, and once more as the default,
    // keeping what it holds unsaved.
    EXPECT_EQ(recalls->calls(), QStringList({"load 1 keep=0 defaults=0", "load 1 keep=0 defaults=1",
                                             "load 1 keep=1 defaults=1"}));
    // Without stored snapshots no progress step is reported, but the finish still is, so a
    // listener waiting for it gets its end.
    EXPECT_EQ(progress, QStringList({"finished"}));
}

TEST_F(SessionLoadingTest, WithoutASessionRecordNothingIsLoadedButTheFailureIsLogged)
{
    // With neither a stored record nor a new one, the load has to stop before presets, gangs and
    // snapshots, although snapshot 1 is stored.
    sessions->refuseCreation = true;
    storeSnapshots({1});
    LogCapture logs;
    load();
    // The scanners are still closed after the failed load, so each loadSession keeps its matching
    // afterSessionLoad.
    EXPECT_EQ(steps, QStringList({"ensure crash recovery", "ensure session snapshot", "A loadSession", "B loadSession",
                                  "A afterSessionLoad", "B afterSessionLoad"}));
    // `steps` shows that loadSession did reach the scanner; what it was handed was a pointer to no
    // record.
    EXPECT_TRUE(scannerList[0]->received.expired());
    EXPECT_EQ(logs.messages(QtCriticalMsg).size(), 1);
}

TEST_F(SessionLoadingTest, TheQueuedClosingCallKeepsNoScannerOfTheConsoleAlive)
{
    storeSession(1);
    storeSnapshots({1});
    auto context = std::make_shared<SessionLoadContext>();
    // Called directly instead of through load(), which would run the event round and deliver the
    // closing call too early for this test.
    consoleLoader->loadSessionTo(&console, context);
    context.reset();
    manager->waitForSnapshotLoadToFinish();

    // The console lets its scanners go before the closing call is delivered: they go at
    // once, not whenever the queued call is dropped.
    const std::weak_ptr<NotingScanner> first = scannerList.front();
    // Both lists hold the scanners, so both have to be emptied before `first` can expire.
    console.scanners.clear();
    scannerList.clear();
    // Checked before events are processed: a strong reference inside the queued call would still
    // keep the scanner alive at this point.
    EXPECT_TRUE(first.expired());
    QCoreApplication::processEvents();
    // `steps` belongs to the fixture and outlives the scanner, so a closing call made after all
    // would be visible here.
    EXPECT_FALSE(steps.contains("A afterSessionLoad"));
}

TEST_F(SessionLoadingTest, UnloadingTouchesOnlyThePortScanners)
{
    storeSession(1);
    storeSnapshots({1});
    load();
    // Drops what the load noted, so the lists below hold the effects of unloading alone.
    steps.clear();
    recalls->clear();
    consoleLoader->unloadSessionFrom(&console);
    EXPECT_EQ(steps, QStringList({"A unloadSession", "B unloadSession"}));
    EXPECT_TRUE(recalls->calls().isEmpty());
    // The snapshot list survives the unloading; its one entry is still there.
    EXPECT_EQ(listed().size(), 1);
}

TEST_F(SessionLoadingTest, WhileSnapshotsPreloadTheSceneCanStartNeitherALoadNorASnapshotRequest)
{
    storeSession(1);
    storeSnapshots({1, 2});
    // Scene requests queued before the load arrive in its first event round.
    QObject sceneSide;
    QStringList refusedLater;
    // Queued, so nothing runs here: the lambda waits until the load below processes events, and by
    // then the load is under way.
    QMetaObject::invokeMethod(
        &sceneSide,
        [this] {
            consoleLoader->loadSessionTo(&console, std::make_shared<SessionLoadContext>());
            consoleLoader->unloadSessionFrom(&console);
            manager->loadSnapshot(2);
            manager->createSnapshot();
            manager->deleteSnapshot(2);
            manager->renameSnapshot(2, QStringLiteral("renamed"));
        },
        Qt::QueuedConnection);
    LogCapture logs;
    load();

    EXPECT_EQ(listed(), QStringList({"1:stored 1", "2:stored 2"}));
    // The filter matches parts of words, and "unloadSession" contains "loadSession". A count of 2
    // leaves room for the two scanners' first calls and nothing else.
    EXPECT_EQ(steps.filter("loadSession").size(), 2);
    EXPECT_EQ(steps.filter("unloadSession").size(), 0);
    // Snapshot 1 is the default recall of the load itself; the request for snapshot 2 from the
    // lambda leaves no entry.
    EXPECT_EQ(recalls->calls(), QStringList({"load 1 keep=1 defaults=1"}));
    // One warning for each of the six requests in the lambda: load, unload, and the four snapshot
    // calls.
    EXPECT_EQ(logs.messages(QtWarningMsg).size(), 6);

    // Once the load is over the same requests are taken again.
    manager->renameSnapshot(2, QStringLiteral("renamed"));
    EXPECT_EQ(listed(), QStringList({"1:stored 1", "2:renamed"}));
}
