// One recall of a snapshot that differs from the console in every value the built entity
// loaders recall: from the request, through the recall task on the thread pool and the
// gain ramps run to their end, to the last console message the core-to-engine connector
// sends for it. The console, the loaders, the scope manager and the snapshot manager are
// the real ones; the records are kept in memory.
//
// Then the same through the program's own composition root in a temporary home, with the
// real database worker, repositories, loaders, connector and engine thread: a recall from
// the session file to the last frame on the engine link, and the open of a session file to
// the model. Their time is the CPU time of every thread of the process; "wall_ms" is the
// time on the clock. Then a recall through the program asked for as the scene asks for it,
// and two recalls in quick succession: the second asked for while the first runs, or while
// its notices are still being delivered.
#include "bench/QuietApplication.h"
#include "core/console/IConsoleState.h"
#include "bench/ProcessCpuClock.h"
#include "tests/app/RecallSessionFile.h"
#include "tests/app/StartedRootFixture.h"
#include "core/console/IBusChannel.h"
#include "core/console/IInputChannel.h"
#include "core/loading/BusChannelDataLoader.h"
#include "core/loading/DynamicsProcessorDataLoader.h"
#include "core/loading/EqualiserBandDataLoader.h"
#include "core/loading/EqualiserDataLoader.h"
#include "core/loading/InputChannelDataLoader.h"
#include "core/loading/InputDataLoader.h"
#include "core/loading/InsertDataLoader.h"
#include "core/loading/KeyedDynamicsDataLoader.h"
#include "core/loading/MultiBandDynamicsDataLoader.h"
#include "core/loading/OutputDataLoader.h"
#include "core/loading/PanDataLoader.h"
#include "core/loading/PassbandDataLoader.h"
#include "core/loading/ValvoraDataLoader.h"
#include "core/session/DefaultSnapshotDataProvider.h"
#include "core/session/ScopeManager.h"
#include "core/session/Snapshot.h"
#include "core/session/SnapshotContextFactory.h"
#include "core/session/SnapshotCreator.h"
#include "core/session/SnapshotDataList.h"
#include "core/session/SnapshotDataLoader.h"
#include "core/session/SnapshotDataProviderFactory.h"
#include "core/session/SnapshotManager.h"
#include "core/session/SnapshotState.h"
#include "tests/support/ConnectedConsoleFixture.h"
#include "tests/support/FakeBusChannelRecord.h"
#include "tests/support/FakeChannelScopeRepository.h"
#include "tests/support/FakeDynamicsProcessorRecord.h"
#include "tests/support/FakeEqualiserBandRecord.h"
#include "tests/support/FakeEqualiserRecord.h"
#include "tests/support/FakeGangManager.h"
#include "tests/support/FakeInputChannelRecord.h"
#include "tests/support/FakeInputRecord.h"
#include "tests/support/FakeInsertRecord.h"
#include "tests/support/FakeKeyedDynamicsRecord.h"
#include "tests/support/FakeMultiBandDynamicsRecord.h"
#include "tests/support/FakeOutputRecord.h"
#include "tests/support/FakePanRecord.h"
#include "tests/support/FakePassbandRecord.h"
#include "tests/support/FakeRepository.h"
#include "tests/support/FakeScopeRepository.h"
#include "tests/support/FakeSnapshotRepository.h"
#include "tests/support/FakeValvoraRecord.h"
#include "tests/support/ManualCrossfadeManager.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>

using namespace KestruneCore;
namespace Core = Kestrune::Core;

namespace {

void prepareApplication()
{
    prepareQuietApplication("bench_snapshotrecallbench");
}

// Loaders still to be built (channel bus sends) take their objects and do nothing.
template <typename Entity>
class IgnoringLoader : public Core::IDataLoader<Entity>
{
public:
    void loadDataTo(Entity*, const Core::SnapshotLoadContext&) override {}
    void startMultiEdit() override {}
    void includeForMultiEdit(unsigned long long) override {}
    void includeLateForMultiEdit(unsigned long long, unsigned long long) override {}
    void removeFromMultiEdit(unsigned long long) override {}
    void endMultiEdit(unsigned long long, bool) override {}
    void clearSnapshotTargets() override {}
    void writeMultiEditIntoStored(const std::vector<unsigned long long>&, unsigned long long, bool) override {}
};

template <typename Entity, typename Data, typename Record>
std::shared_ptr<FakeRepository<Entity, Data, Record>> store()
{
    return std::make_shared<FakeRepository<Entity, Data, Record>>();
}

class RecallDesk : public ConnectedConsoleFixture
{
public:
    RecallDesk()
    {
        buildConsole();
        session.state = &state;
        session.currentSnapshot = &current;
        session.snapshotList = &list;
        session.inputs = inputs;
        session.buses = busChannels.busChannels;
        session.master = busChannels.masterChannel;
        session.matrices = matrices;
        for (IBusChannel* bus : busChannels.busChannels)
            scopeManager->registerBusChannel(bus);

        // Snapshot 1 holds the console as built; snapshot 2 differs from it in every value.
        manager.createSnapshot();
        manager.createSnapshot();
        manager.waitForSnapshotLoadToFinish();
        settle();
        const auto vary = [](auto& record) { record.varyAll(); };
        inputChannelRecords->forEachRecord(2, vary);
        busChannelRecords->forEachRecord(2, vary);
        inputRecords->forEachRecord(2, vary);
        valvoraRecords->forEachRecord(2, vary);
        outputRecords->forEachRecord(2, vary);
        equaliserRecords->forEachRecord(2, vary);
        bandRecords->forEachRecord(2, vary);
        passbandRecords->forEachRecord(2, vary);
        panRecords->forEachRecord(2, vary);
        processorRecords->forEachRecord(2, vary);
        multiBandRecords->forEachRecord(2, vary);
        keyedRecords->forEachRecord(2, vary);
        insertRecords->forEachRecord(2, vary);
        takeMessages();
    }
    ~RecallDesk() override { manager.waitForSnapshotLoadToFinish(); }
    void TestBody() override {}

    // Recalls the snapshot and returns the console messages it caused.
    std::size_t recall(quint16 number)
    {
        manager.loadSnapshot(number);
        manager.waitForSnapshotLoadToFinish();
        crossfades->advance(std::chrono::hours(1));
        return settle();
    }

private:
    // Delivers what reached the connector queued until nothing more arrives.
    std::size_t settle()
    {
        std::size_t total = 0;
        for (;;) {
            QCoreApplication::processEvents();
            const std::size_t arrived = takeMessages().size();
            total += arrived;
            if (arrived == 0)
                return total;
        }
    }

    KestruneCore::Snapshot current;
    SnapshotDataList list;
    std::shared_ptr<ScopeManager> scopeManager = std::make_shared<ScopeManager>(
        std::make_shared<FakeChannelScopeRepository>(), std::make_shared<FakeScopeRepository>());
    std::shared_ptr<ManualCrossfadeManager> crossfades = std::make_shared<ManualCrossfadeManager>();
    std::shared_ptr<FakeGangManager> gangManager = std::make_shared<FakeGangManager>();

    std::shared_ptr<FakeRepository<IInputChannel, IInputChannelData, FakeInputChannelRecord>> inputChannelRecords =
        store<IInputChannel, IInputChannelData, FakeInputChannelRecord>();
    std::shared_ptr<FakeRepository<IBusChannel, IBusChannelData, FakeBusChannelRecord>> busChannelRecords =
        store<IBusChannel, IBusChannelData, FakeBusChannelRecord>();
    std::shared_ptr<FakeRepository<IInput, IInputData, FakeInputRecord>> inputRecords =
        store<IInput, IInputData, FakeInputRecord>();
    std::shared_ptr<FakeRepository<IValvora, IValvoraData, FakeValvoraRecord>> valvoraRecords =
        store<IValvora, IValvoraData, FakeValvoraRecord>();
    std::shared_ptr<FakeRepository<IOutput, IOutputData, FakeOutputRecord>> outputRecords =
        store<IOutput, IOutputData, FakeOutputRecord>();
    std::shared_ptr<FakeRepository<IEqualiser, IEqualiserData, FakeEqualiserRecord>> equaliserRecords =
        store<IEqualiser, IEqualiserData, FakeEqualiserRecord>();
    std::shared_ptr<FakeRepository<IEqualiserBand, Core::IEqualiserBandData, FakeEqualiserBandRecord>> bandRecords =
        store<IEqualiserBand, Core::IEqualiserBandData, FakeEqualiserBandRecord>();
    std::shared_ptr<FakeRepository<IPassband, IPassbandData, FakePassbandRecord>> passbandRecords =
        store<IPassband, IPassbandData, FakePassbandRecord>();
    std::shared_ptr<FakeRepository<Core::IPanner, IPanData, FakePanRecord>> panRecords =
        store<Core::IPanner, IPanData, FakePanRecord>();
    std::shared_ptr<FakeRepository<IDynamicsProcessor, IDynamicsProcessorData, FakeDynamicsProcessorRecord>>
        processorRecords = store<IDynamicsProcessor, IDynamicsProcessorData, FakeDynamicsProcessorRecord>();
    std::shared_ptr<FakeRepository<IMultiBandDynamics, IMultiBandDynamicsData, FakeMultiBandDynamicsRecord>>
        multiBandRecords = store<IMultiBandDynamics, IMultiBandDynamicsData, FakeMultiBandDynamicsRecord>();
    std::shared_ptr<FakeRepository<IKeyedDynamics, IKeyedDynamicsData, FakeKeyedDynamicsRecord>> keyedRecords =
        store<IKeyedDynamics, IKeyedDynamicsData, FakeKeyedDynamicsRecord>();
    std::shared_ptr<FakeRepository<IInsert, IInsertData, FakeInsertRecord>> insertRecords =
        store<IInsert, IInsertData, FakeInsertRecord>();

    std::shared_ptr<Core::EqualiserBandDataLoader> bandLoader =
        std::make_shared<Core::EqualiserBandDataLoader>(bandRecords, scopeManager, crossfades);
    std::shared_ptr<Core::PassbandDataLoader> passbandLoader =
        std::make_shared<Core::PassbandDataLoader>(passbandRecords, scopeManager, crossfades);
    std::shared_ptr<Core::PanDataLoader> panLoader =
        std::make_shared<Core::PanDataLoader>(panRecords, scopeManager, crossfades);
    std::shared_ptr<Core::DynamicsProcessorDataLoader> processorLoader =
        std::make_shared<Core::DynamicsProcessorDataLoader>(processorRecords, scopeManager, crossfades);
    std::shared_ptr<Core::ValvoraDataLoader> valvoraLoader =
        std::make_shared<Core::ValvoraDataLoader>(valvoraRecords, scopeManager, crossfades);
    std::shared_ptr<Core::InsertDataLoader> insertLoader =
        std::make_shared<Core::InsertDataLoader>(insertRecords, scopeManager, crossfades);
    std::shared_ptr<Core::OutputDataLoader> outputLoader =
        std::make_shared<Core::OutputDataLoader>(outputRecords, scopeManager, crossfades);
    std::shared_ptr<Core::InputDataLoader> inputLoader =
        std::make_shared<Core::InputDataLoader>(inputRecords, scopeManager, crossfades);
    std::shared_ptr<Core::EqualiserDataLoader> equaliserLoader =
        std::make_shared<Core::EqualiserDataLoader>(equaliserRecords, bandLoader, passbandLoader, scopeManager, crossfades);
    std::shared_ptr<Core::MultiBandDynamicsDataLoader> multiBandLoader = std::make_shared<Core::MultiBandDynamicsDataLoader>(
        multiBandRecords, processorLoader, passbandLoader, scopeManager, crossfades);
    std::shared_ptr<Core::KeyedDynamicsDataLoader> keyedLoader = std::make_shared<Core::KeyedDynamicsDataLoader>(
        keyedRecords, processorLoader, passbandLoader, scopeManager, crossfades);
    std::shared_ptr<IgnoringLoader<IChannelBusSend>> sendLoader = std::make_shared<IgnoringLoader<IChannelBusSend>>();
    std::shared_ptr<Core::InputChannelDataLoader> inputChannelLoader = std::make_shared<Core::InputChannelDataLoader>(
        inputChannelRecords, inputLoader, valvoraLoader, outputLoader, equaliserLoader, panLoader, sendLoader,
        multiBandLoader, keyedLoader, insertLoader, gangManager, scopeManager, crossfades);
    std::shared_ptr<Core::BusChannelDataLoader> busChannelLoader = std::make_shared<Core::BusChannelDataLoader>(
        busChannelRecords, inputLoader, valvoraLoader, outputLoader, equaliserLoader, panLoader, sendLoader,
        multiBandLoader, keyedLoader, insertLoader, gangManager, scopeManager, crossfades);

    std::shared_ptr<SnapshotDataLoader> dataLoader = std::make_shared<SnapshotDataLoader>(
        inputChannelLoader, busChannelLoader, nullptr, inputLoader, valvoraLoader, insertLoader, outputLoader,
        equaliserLoader, bandLoader, passbandLoader, panLoader, sendLoader, multiBandLoader, keyedLoader,
        processorLoader, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &soloController,
        nullptr);
    std::shared_ptr<FakeSnapshotRepository> snapshotRecords = std::make_shared<FakeSnapshotRepository>();
    SnapshotDataProviderFactory providers{std::make_shared<DefaultSnapshotDataProvider>()};
    SnapshotContextFactory contextFactory;
    SnapshotState selection;
    SnapshotManager manager{&session,
                            snapshotRecords,
                            dataLoader,
                            &providers,
                            std::make_shared<SnapshotCreator>(&session, snapshotRecords, &contextFactory, dataLoader),
                            &selection,
                            crossfades};
};

void BM_RecallOfAWholeConsoleToItsLastConsoleMessage(benchmark::State& state)
{
    prepareApplication();
    RecallDesk desk;
    quint16 target = 2;
    std::size_t sent = 0;
    for (auto _ : state) {
        sent += desk.recall(target);
        target = target == 2 ? 1 : 2;
    }
    state.counters["messages/recall"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecallOfAWholeConsoleToItsLastConsoleMessage)->Unit(benchmark::kMillisecond)->UseRealTime();

// Counts the frames written to the engine link that are not the engine's own polls; written
// to in the engine thread. Quits the armed event loop of the waiting thread once the count
// reaches its target, so that the wait costs no polling of its own.
class FrameCounter : public Kestrune::Engine::IEngineConnection
{
public:
    void write(const QByteArray& data) override
    {
        const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
        int position = 0;
        int counted = 0;
        while (position + EMS::EngineMessage::FrameHeaderSize <= data.size()) {
            const int size = (bytes[position] + 1) * EMS::EngineMessage::FrameWordSize;
            if (!RecallSessionFile::isPoll(EMS::EngineMessage(data.mid(position, size))))
                ++counted;
            position += size;
        }
        const long now = frames.fetch_add(counted) + counted;
        if (counted > 0 && stamping.load()) {
            lastFrameCpu.store(processCpuSeconds());
            lastFrameWall.store(std::chrono::steady_clock::now());
        }
        QMutexLocker lock(&m_armed);
        if (m_loop && now >= m_target) {
            QMetaObject::invokeMethod(m_loop, "quit", Qt::QueuedConnection);
            m_loop = nullptr;
        }
    }

    // The loop is quit once `target` frames have come; false when they already have.
    bool arm(QEventLoop* loop, long target)
    {
        QMutexLocker lock(&m_armed);
        if (frames.load() >= target)
            return false;
        m_loop = loop;
        m_target = target;
        return true;
    }

    void disarm()
    {
        QMutexLocker lock(&m_armed);
        m_loop = nullptr;
    }

    std::atomic<long> frames{0};
    // When stamping, the process's CPU time and the clock at the last counted frame.
    std::atomic<bool> stamping{false};
    std::atomic<double> lastFrameCpu{0};
    std::atomic<std::chrono::steady_clock::time_point> lastFrameWall{};

private:
    QMutex m_armed;
    QEventLoop* m_loop = nullptr;
    long m_target = 0;
};

// The program started in the temporary home with a new working session, and a session file
// of `snapshots` snapshots whose second differs from the first in every value.
class StartedProgram
{
public:
    explicit StartedProgram(int snapshots)
        : m_before(QCoreApplication::instance()->children())
    {
        resolver = std::make_unique<DependencyResolver>(QCoreApplication::arguments(), QCoreApplication::instance());
        if (!resolver->initialize(QCoreApplication::instance(), false, true))
            return;
        sessions = resolver->resolve<UserInterface::SessionManager>(&owner);
        snapshotManager = resolver->resolve<KestruneCore::SnapshotManager>(&owner);
        sessions->loadAutosaveSession();
        path = m_dir.filePath(QStringLiteral("Show.session"));
        if (!RecallSessionFile::write(*resolver, &owner, path, snapshots))
            return;
        tap = std::make_unique<RecallSessionFile::EngineTap>(*resolver);
        if (!tap->isValid())
            return;
        tap->recordAndRelease();
        counter = std::make_shared<FrameCounter>();
        tap->inEngineThread([this] {
            auto* manager = dynamic_cast<EMS::EngineManager*>(resolver->resolve<Kestrune::Core::IEngine>()->engineManager());
            const std::shared_ptr<FrameCounter> link = counter;
            manager->installSendBuffer([link](const std::shared_ptr<Kestrune::Engine::IEngineConnection>&) {
                return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(link);
            });
        });
        ready = true;
    }

    ~StartedProgram()
    {
        tap.reset();
        resolver.reset();
        deleteMadeNewestFirst(m_before);
    }

    // Runs the loop until no frame has come for `quietMs`; returns the frames that came. The
    // loop sleeps between events and looks at the count every 10 ms, so that the waiting costs
    // next to no CPU time of its own.
    long quiet(int quietMs)
    {
        const long first = counter->frames.load();
        long last = first;
        QElapsedTimer since;
        since.start();
        QEventLoop loop;
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            const long now = counter->frames.load();
            if (now != last) {
                last = now;
                since.restart();
            } else if (since.elapsed() >= quietMs) {
                loop.quit();
            }
        });
        check.start(10);
        loop.exec();
        return last - first;
    }

    // Runs the loop until `expected` more frames than `from` have come, or none for a while.
    void until(long from, long expected)
    {
        QEventLoop loop;
        if (!counter->arm(&loop, from + expected))
            return;
        QElapsedTimer since;
        since.start();
        long last = counter->frames.load();
        QTimer check;
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            const long now = counter->frames.load();
            if (now != last) {
                last = now;
                since.restart();
            } else if (since.elapsed() >= 300) {
                loop.quit();
            }
        });
        check.start(50);
        loop.exec();
        counter->disarm();
    }

    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    bool ready = false;
    QString path;
    QObject owner;
    std::unique_ptr<DependencyResolver> resolver;
    UserInterface::SessionManager* sessions = nullptr;
    KestruneCore::SnapshotManager* snapshotManager = nullptr;
    std::unique_ptr<RecallSessionFile::EngineTap> tap;
    std::shared_ptr<FrameCounter> counter;

private:
    QTemporaryDir m_dir;
    const QObjectList m_before;
};

// Arg: snapshots in the session. The second and the first are recalled in turn.
void BM_RecallThroughTheProgram(benchmark::State& state)
{
    prepareApplication();
    StartedProgram program(int(state.range(0)));
    if (!program.ready) {
        state.SkipWithError("the program did not start");
        return;
    }
    RecallSessionFile::open(program.sessions, program.path);
    program.quiet(500);
    // One recall each way first: how many frames each sends.
    long expected[2] = {0, 0};
    for (const quint16 number : {quint16(2), quint16(1)}) {
        program.snapshotManager->loadSnapshot(number);
        program.snapshotManager->waitForSnapshotLoadToFinish();
        expected[number - 1] = program.quiet(500);
    }

    quint16 target = 2;
    long frames = 0;
    double wall = 0;
    for (auto _ : state) {
        const long from = program.counter->frames.load();
        const double cpu = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        program.snapshotManager->loadSnapshot(target);
        program.snapshotManager->waitForSnapshotLoadToFinish();
        program.until(from, expected[target - 1]);
        state.SetIterationTime(processCpuSeconds() - cpu);
        wall += double(clock.nsecsElapsed()) * 1e-6;
        frames += program.counter->frames.load() - from;
        target = target == 2 ? 1 : 2;
    }
    state.counters["frames/recall"] = double(frames) / double(state.iterations());
    state.counters["wall_ms"] = wall / double(state.iterations());
}
BENCHMARK(BM_RecallThroughTheProgram)->Arg(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Times `requests` (given the iteration's number) from their start to the last frame the
// engine link receives before it has been quiet for 300 ms, in which the scene's thread
// delivers what reaches it as the program's own loop does. "wall_ms" is the time on the clock
// to that frame, and "frames/<unit>" the frames counted per iteration.
template <typename Requests>
void timeToTheLastFrame(benchmark::State& state, StartedProgram& program, const char* unit, Requests requests)
{
    program.counter->stamping.store(true);
    long frames = 0;
    double wall = 0;
    long iteration = 0;
    for (auto _ : state) {
        const long from = program.counter->frames.load();
        const double cpu = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        requests(iteration++);
        program.quiet(300);
        const long sent = program.counter->frames.load() - from;
        if (sent == 0) {
            state.SkipWithError("the requests sent no frame");
            break;
        }
        state.SetIterationTime(program.counter->lastFrameCpu.load() - cpu);
        wall += std::chrono::duration<double, std::milli>(program.counter->lastFrameWall.load() - start).count();
        frames += sent;
    }
    program.counter->stamping.store(false);
    state.counters[std::string("frames/") + unit] = double(frames) / double(state.iterations());
    state.counters["wall_ms"] = wall / double(state.iterations());
}

// The recall asked for as the scene asks for it: the scene's thread does not wait for the
// recall's task, its loop delivers the recall's notices piece by piece as they come. The
// second and the first snapshot are recalled in turn.
void BM_RecallThroughTheProgramsLoop(benchmark::State& state)
{
    prepareApplication();
    StartedProgram program(10);
    if (!program.ready) {
        state.SkipWithError("the program did not start");
        return;
    }
    RecallSessionFile::open(program.sessions, program.path);
    program.quiet(500);
    for (const quint16 number : {quint16(2), quint16(1)}) {
        program.snapshotManager->loadSnapshot(number);
        program.quiet(300);
    }
    timeToTheLastFrame(state, program, "recall", [&program](long iteration) {
        program.snapshotManager->loadSnapshot(iteration % 2 == 0 ? 2 : 1);
    });
}
BENCHMARK(BM_RecallThroughTheProgramsLoop)->UseManualTime()->Unit(benchmark::kMillisecond);

// Arg: when the second of two requests comes. 0: at once, while the first recall's task
// runs, so that the request cancels and waits for it. 1: once the first recall's task has
// ended and the scene's thread has delivered one piece of its notices, so that the rest of
// them, and its end steps, still wait. The session holds three snapshots, each differing
// from the others in every number; from 1, 2 then 3 are asked for, and from 3, 2 then 1.
void BM_SuccessiveRecallsThroughTheProgram(benchmark::State& state)
{
    prepareApplication();
    StartedProgram program(3);
    auto* consoleState =
        program.ready ? program.resolver->resolve<KestruneCore::IConsoleState>(&program.owner) : nullptr;
    if (!consoleState) {
        state.SkipWithError("the program did not start");
        return;
    }
    // Snapshot 3's numbers move by two from snapshot 1's, its switches flip back.
    RecallSessionFile::varySnapshot(program.path, 3);
    RecallSessionFile::varySnapshot(program.path, 3);
    RecallSessionFile::open(program.sessions, program.path);
    program.quiet(500);
    for (const quint16 number : {quint16(2), quint16(3), quint16(1)}) {
        program.snapshotManager->loadSnapshot(number);
        program.snapshotManager->waitForSnapshotLoadToFinish();
        program.quiet(300);
    }
    const bool intoTheTail = state.range(0) == 1;
    timeToTheLastFrame(state, program, "pair", [&](long iteration) {
        program.snapshotManager->loadSnapshot(2);
        if (intoTheTail) {
            QElapsedTimer bound;
            bound.start();
            while (consoleState->snapshotLoading() && bound.elapsed() < 30000)
                QThread::usleep(200);
            QCoreApplication::processEvents();
        }
        program.snapshotManager->loadSnapshot(iteration % 2 == 0 ? 3 : 1);
        program.snapshotManager->waitForSnapshotLoadToFinish();
    });
}
BENCHMARK(BM_SuccessiveRecallsThroughTheProgram)
    ->ArgName("intoTheTail")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Args: snapshots in the session file, and the schema version it is stored at (62: the
// same session as an older version of the program stored it, so that every migration runs
// on the copy that is opened). From the open command to the session loaded in the model.
void BM_OpenThroughTheProgram(benchmark::State& state)
{
    prepareApplication();
    const int snapshots = int(state.range(0));
    StartedProgram program(snapshots);
    if (!program.ready) {
        state.SkipWithError("the program did not start");
        return;
    }
    QString path = program.path;
    if (state.range(1) == 62) {
        path = program.filePath(QStringLiteral("Show62.session"));
        RecallSessionFile::writeSchema62(program.path, path);
    }
    double wall = 0;
    for (auto _ : state) {
        const double cpu = processCpuSeconds();
        QElapsedTimer clock;
        clock.start();
        RecallSessionFile::open(program.sessions, path);
        state.SetIterationTime(processCpuSeconds() - cpu);
        wall += double(clock.nsecsElapsed()) * 1e-6;
        state.PauseTiming();
        if (program.snapshotManager->snapshotCount() != snapshots) {
            state.SkipWithError("the session did not open whole");
            return;
        }
        program.quiet(300);
        state.ResumeTiming();
    }
    state.counters["wall_ms"] = wall / double(state.iterations());
}
BENCHMARK(BM_OpenThroughTheProgram)
    ->Args({10, 99})
    ->Args({10, 62})
    ->Args({100, 99})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& values) {
        return *std::min_element(values.begin(), values.end());
    });

// Arg: the snapshot recalled. The first recall after an open of a session of ten snapshots,
// the open's own recall of snapshot 1 ended and the program left alone for a moment, as a user
// opens a show and fires a cue: from the request to the recall's end. Snapshot 2 is the next
// one; snapshot 6 one further away. "wall_ms" is the time on the clock.
void BM_FirstRecallAfterAnOpen(benchmark::State& state)
{
    prepareApplication();
    StartedProgram program(10);
    if (!program.ready) {
        state.SkipWithError("the program did not start");
        return;
    }
    const auto target = quint16(state.range(0));
    double wall = 0;
    for (auto _ : state) {
        state.PauseTiming();
        RecallSessionFile::open(program.sessions, program.path);
        program.snapshotManager->waitForSnapshotLoadToFinish();
        program.quiet(500);
        state.ResumeTiming();
        const auto begun = std::chrono::steady_clock::now();
        program.snapshotManager->loadSnapshot(target);
        program.snapshotManager->waitForSnapshotLoadToFinish();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begun).count();
        state.SetIterationTime(ms / 1000.0);
        wall += ms;
        state.PauseTiming();
        program.quiet(300);
        state.ResumeTiming();
    }
    state.counters["wall_ms"] = wall / double(state.iterations());
}
BENCHMARK(BM_FirstRecallAfterAnOpen)
    ->ArgName("snapshot")
    ->Arg(2)
    ->Arg(6)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
