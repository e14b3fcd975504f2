// The open of a show of many snapshots, to the model: a session the program makes, saved
// with one snapshot and grown by copying that snapshot with every one of its rows, in every
// per-snapshot table, under new ids and the new snapshot's id. Opened as the working file
// at the program's start (the composition root started, then the start-up load) and through
// the open command of a running program. Next to it, in the same run, a plain scan of every
// row and column of the same file through SQLite's C API.
//
// Time is wall time. "resident_MiB" is the process's resident memory once the show is open;
// "held_MiB" what the open added to it, measured from before the root was started (working
// file) or before the open (open command), with freed heap given back first. Then a show run
// through the open show: recalls of 700 distinct snapshots in turn, wall per recall. And the
// multi-edit's "Select all" on that show, with a fader move and the confirm's store.
#include "bench/QuietApplication.h"
#include "app/DependencyResolver.h"
#include "core/console/ChannelType.h"
#include "core/console/IChannel.h"
#include "core/console/IConsole.h"
#include "core/session/GpioSnapshotTrigger.h"
#include "core/session/ISession.h"
#include "core/session/MultiEditSnapshotModel.h"
#include "core/session/SnapshotManager.h"
#include "database/sqlite/SqlWorker.h"
#include "tests/app/StartedRootFixture.h"
#include "tests/support/FileTimes.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/GrownShow.h"
#include "ui/session/SessionManager.h"
#include "ui/strip/GpioController.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryDir>
#include <QUrl>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

void prepareApplication()
{
    prepareQuietApplication("bench_showopenbench");
}

double settledResidentMiB()
{
    malloc_trim(0);
    return residentMiB();
}

void runEvents(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// The show files, made once per size in the run: the program's own session of one
// snapshot, saved under a name, then grown.
class Shows
{
public:
    static Shows& instance()
    {
        static Shows shows;
        return shows;
    }

    QString pathFor(int snapshots)
    {
        const auto found = m_paths.find(snapshots);
        if (found != m_paths.end())
            return found->second;
        const QString path = m_dir.filePath(QStringLiteral("Show%1.session").arg(snapshots));
        // Dated back, as a show made before the day it is opened.
        if (!saveNewSession(path) || !GrownShow::grow(path, snapshots) || !dateModificationBack(path))
            return {};
        m_paths[snapshots] = path;
        return path;
    }

private:
    bool saveNewSession(const QString& path)
    {
        const QObjectList before = QCoreApplication::instance()->children();
        QObject owner;
        bool saved = false;
        {
            DependencyResolver resolver(QCoreApplication::arguments(), QCoreApplication::instance());
            if (resolver.initialize(QCoreApplication::instance(), false, true)) {
                auto* sessions = resolver.resolve<UserInterface::SessionManager>(&owner);
                auto* manager = resolver.resolve<KestruneCore::SnapshotManager>(&owner);
                sessions->loadAutosaveSession();
                manager->waitForSnapshotLoadToFinish();
                runEvents(300);
                sessions->saveSessionAs(QUrl::fromLocalFile(path));
                saved = QFile::exists(path) && manager->snapshotCount() == 1;
            }
        }
        deleteMadeNewestFirst(before);
        return saved;
    }

    QTemporaryDir m_dir;
    std::map<int, QString> m_paths;
};

bool replaceFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    QFile::remove(to + QStringLiteral("-journal"));
    // As a working file that an earlier run of the program wrote last.
    return QFile::copy(from, to) && dateModificationBack(to);
}

// Every row and column of every table, read as SQLite's C API hands them out.
void BM_PlainScanOfEveryRow(benchmark::State& state)
{
    prepareApplication();
    const QString path = Shows::instance().pathFor(int(state.range(0)));
    if (path.isEmpty()) {
        state.SkipWithError("the show could not be made");
        return;
    }
    long long cells = 0;
    for (auto _ : state) {
        sqlite3* file = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* list = nullptr;
        std::vector<std::string> tables;
        sqlite3_prepare_v2(file, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list, nullptr);
        while (sqlite3_step(list) == SQLITE_ROW)
            tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
        for (const std::string& table : tables) {
            sqlite3_stmt* rows = nullptr;
            sqlite3_prepare_v2(file, ("SELECT * FROM " + table).c_str(), -1, &rows, nullptr);
            const int columns = sqlite3_column_count(rows);
            while (sqlite3_step(rows) == SQLITE_ROW) {
                for (int column = 0; column < columns; ++column) {
                    switch (sqlite3_column_type(rows, column)) {
                    case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(rows, column)); break;
                    case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(rows, column)); break;
                    case SQLITE_TEXT: benchmark::DoNotOptimize(sqlite3_column_text(rows, column)); break;
                    case SQLITE_BLOB: benchmark::DoNotOptimize(sqlite3_column_blob(rows, column)); break;
                    default: break;
                    }
                    ++cells;
                }
            }
            sqlite3_finalize(rows);
        }
        sqlite3_close(file);
    }
    state.counters["cells"] = double(cells) / double(state.iterations());
}

// The program started on the show as its working file: from the root's start to the
// start-up load's end, with every snapshot in the model.
void BM_OpenAsTheWorkingFileAtStart(benchmark::State& state)
{
    prepareApplication();
    const int snapshots = int(state.range(0));
    const QString path = Shows::instance().pathFor(snapshots);
    if (path.isEmpty()) {
        state.SkipWithError("the show could not be made");
        return;
    }
    double resident = 0;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!replaceFile(path, Kestrune::Database::SqlWorker::workingFilePath())) {
            state.SkipWithError("the working file could not be written");
            return;
        }
        const QObjectList before = QCoreApplication::instance()->children();
        const double start = settledResidentMiB();
        state.ResumeTiming();
        const auto begun = std::chrono::steady_clock::now();
        QObject owner;
        auto resolver = std::make_unique<DependencyResolver>(QCoreApplication::arguments(), QCoreApplication::instance());
        if (!resolver->initialize(QCoreApplication::instance(), false, false)) {
            state.SkipWithError("the program did not start");
            return;
        }
        auto* sessions = resolver->resolve<UserInterface::SessionManager>(&owner);
        auto* manager = resolver->resolve<KestruneCore::SnapshotManager>(&owner);
        sessions->loadAutosaveSession();
        const auto ended = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ended - begun).count());
        state.PauseTiming();
        if (manager->snapshotCount() != snapshots) {
            state.SkipWithError("the show did not open whole");
            return;
        }
        manager->waitForSnapshotLoadToFinish();
        runEvents(200);
        const double now = settledResidentMiB();
        resident = std::max(resident, now);
        held = std::max(held, now - start);
        resolver.reset();
        deleteMadeNewestFirst(before);
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = resident;
    state.counters["held_MiB"] = held;
}

// The program's composition root started with its working session loaded, as a running
// program is before the user opens a show; gone with what it made at the end of its scope.
class RunningProgram
{
public:
    RunningProgram()
        : m_before(QCoreApplication::instance()->children())
        , m_resolver(std::make_unique<DependencyResolver>(QCoreApplication::arguments(), QCoreApplication::instance()))
    {
        if (!m_resolver->initialize(QCoreApplication::instance(), false, true))
            return;
        sessions = m_resolver->resolve<UserInterface::SessionManager>(&m_owner);
        manager = m_resolver->resolve<KestruneCore::SnapshotManager>(&m_owner);
        sessions->loadAutosaveSession();
        manager->waitForSnapshotLoadToFinish();
    }

    ~RunningProgram()
    {
        m_resolver.reset();
        deleteMadeNewestFirst(m_before);
    }

    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    bool started() const { return manager != nullptr; }

    template <typename T>
    T* resolve()
    {
        return m_resolver->resolve<T>(&m_owner);
    }

    // Through the open command, to the load's end.
    void open(const QString& path)
    {
        sessions->loadSessionFrom(QUrl::fromLocalFile(path));
        QMetaObject::invokeMethod(sessions, "startSessionLoading");
    }

    // Opens the benchmark's show of that many snapshots, to the end of its first recall; false,
    // with the benchmark's error set, when it cannot.
    static bool openShow(benchmark::State& state, std::unique_ptr<RunningProgram>& program, int snapshots)
    {
        const QString path = Shows::instance().pathFor(snapshots);
        if (path.isEmpty()) {
            state.SkipWithError("the show could not be made");
            return false;
        }
        program = std::make_unique<RunningProgram>();
        if (!program->started()) {
            state.SkipWithError("the program did not start");
            return false;
        }
        program->open(path);
        program->manager->waitForSnapshotLoadToFinish();
        if (program->manager->snapshotCount() != snapshots) {
            state.SkipWithError("the show did not open whole");
            return false;
        }
        return true;
    }

    UserInterface::SessionManager* sessions = nullptr;
    KestruneCore::SnapshotManager* manager = nullptr;

private:
    const QObjectList m_before;
    QObject m_owner;
    std::unique_ptr<DependencyResolver> m_resolver;
};

// A running program opens the show through its open command, from the command to the
// load's end. Then, once, every snapshot recalled in turn as a show run does.
void BM_OpenThroughTheOpenCommand(benchmark::State& state)
{
    prepareApplication();
    const int snapshots = int(state.range(0));
    const QString path = Shows::instance().pathFor(snapshots);
    if (path.isEmpty()) {
        state.SkipWithError("the show could not be made");
        return;
    }
    RunningProgram program;
    if (!program.started()) {
        state.SkipWithError("the program did not start");
        return;
    }
    KestruneCore::SnapshotManager* manager = program.manager;
    runEvents(200);
    double resident = 0;
    double held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double start = settledResidentMiB();
        state.ResumeTiming();
        const auto begun = std::chrono::steady_clock::now();
        program.open(path);
        const auto ended = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ended - begun).count());
        state.PauseTiming();
        if (manager->snapshotCount() != snapshots) {
            state.SkipWithError("the show did not open whole");
            return;
        }
        manager->waitForSnapshotLoadToFinish();
        runEvents(200);
        const double now = settledResidentMiB();
        resident = std::max(resident, now);
        held = std::max(held, now - start);
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = resident;
    state.counters["held_MiB"] = held;
    if (state.range(1)) {
        const auto begun = std::chrono::steady_clock::now();
        for (int number = 1; number <= snapshots; ++number) {
            manager->loadSnapshot(quint16(number));
            manager->waitForSnapshotLoadToFinish();
            QCoreApplication::processEvents();
        }
        runEvents(200);
        state.counters["recall_all_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
        state.counters["resident_after_recalls_MiB"] = settledResidentMiB();
    }
}

// A show run through the open show of 700 snapshots: one recall per iteration, from the
// request to the recall's end, the show waiting `pauseMs` between two recalls as an engineer
// waits for the next cue. Arg "step": 1 recalls the next snapshot each time (read ahead while
// the show waits), 7 jumps seven ahead (a snapshot nobody read ahead: read from the file at
// its recall), 0 recalls the first two snapshots in turn (held in memory): the baselines of
// the same run. "resident_MiB" is the process's resident memory after the run.
void BM_ShowRun(benchmark::State& state)
{
    prepareApplication();
    constexpr int snapshots = 700;
    const int step = int(state.range(0));
    const int pauseMs = int(state.range(1));
    std::unique_ptr<RunningProgram> running;
    if (!RunningProgram::openShow(state, running, snapshots))
        return;
    RunningProgram& program = *running;
    KestruneCore::SnapshotManager* manager = program.manager;
    runEvents(300);
    int number = 1;
    for (auto _ : state) {
        number = step == 0 ? (number == 1 ? 2 : 1) : (number - 1 + step) % snapshots + 1;
        const auto begun = std::chrono::steady_clock::now();
        manager->loadSnapshot(quint16(number));
        manager->waitForSnapshotLoadToFinish();
        const auto ended = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ended - begun).count());
        state.PauseTiming();
        runEvents(pauseMs);
        state.ResumeTiming();
    }
    state.counters["resident_MiB"] = settledResidentMiB();
}

// The time at which the recall of the named snapshot was logged as loaded, on whichever
// thread logged it, heard through the program's message handler while it lives; the lines
// go on to the handler before it.
class LoadedLine
{
public:
    explicit LoadedLine(const QString& snapshotName)
        : m_line(QStringLiteral("Loaded snapshot \"%1\" in ").arg(snapshotName))
    {
        s_heard = this;
        m_previous = qInstallMessageHandler(&LoadedLine::handle);
    }
    ~LoadedLine()
    {
        qInstallMessageHandler(m_previous);
        s_heard = nullptr;
    }
    LoadedLine(const LoadedLine&) = delete;
    LoadedLine& operator=(const LoadedLine&) = delete;

    // Nothing while the line has not come.
    std::optional<std::chrono::steady_clock::time_point> loggedAt() const
    {
        const long long ticks = m_loggedAt.load();
        if (ticks < 0)
            return std::nullopt;
        return std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(ticks));
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LoadedLine* heard = s_heard.load();
        if (heard && message.startsWith(heard->m_line) && heard->m_loggedAt.load() < 0)
            heard->m_loggedAt.store(std::chrono::steady_clock::now().time_since_epoch().count());
        if (heard && heard->m_previous)
            heard->m_previous(type, context, message);
    }

    static inline std::atomic<LoadedLine*> s_heard{nullptr};
    const QString m_line;
    QtMessageHandler m_previous = nullptr;
    std::atomic<long long> m_loggedAt{-1};
};

// The whole show of 700 snapshots run through at `pressesPerSecond` pulses of the
// general-purpose input set to "Next snapshot", from the first cue to the last, through the
// same entry point a pulse (or B on the desktop) takes, the window's events delivered between
// two presses. The iteration's time is the lag from the last press (when it was due, however
// late the window's thread took it) until the last cue's recall is logged as loaded. "resident_before_MiB" is the process's resident memory with
// the show open on its first cue, "resident_peak_MiB" its highest during the run and
// "resident_after_MiB" once the run has ended and the show has waited half a second, all as
// the process holds them (freed heap not given back); "last_cue" the cue the console ends on.
// Under `taskset -c 0` the program's threads share one core, as on a busy machine: the file is
// then read more slowly than the presses come.
void BM_ShowRunBurst(benchmark::State& state)
{
    prepareApplication();
    constexpr int snapshots = 700;
    const int pressesPerSecond = int(state.range(0));
    std::unique_ptr<RunningProgram> running;
    if (!RunningProgram::openShow(state, running, snapshots))
        return;
    RunningProgram& program = *running;
    KestruneCore::SnapshotManager* manager = program.manager;
    auto* gpio = program.resolve<Kestrune::UI::GpioController>();
    manager->session()->setGpiSnapshotTrigger(quint16(Kestrune::Core::GpioSnapshotTrigger::GpiFireNext));
    manager->loadSnapshot(1);
    manager->waitForSnapshotLoadToFinish();
    runEvents(1000);
    const double before = residentMiB();
    double peak = before;
    double lag = 0;
    for (auto _ : state) {
        LoadedLine lastCue(manager->getSnapshotNameForNumber(snapshots));
        const auto spacing = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(1.0 / pressesPerSecond));
        const auto begun = std::chrono::steady_clock::now();
        auto lastPress = begun;
        for (int press = 1; press < snapshots; ++press) {
            const auto due = begun + spacing * (press - 1);
            while (std::chrono::steady_clock::now() < due)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            // Pressed when due: a window's thread held up by the press before takes it late.
            lastPress = due;
            gpio->gpiTriggered();
            if (press % 30 == 0)
                peak = std::max(peak, residentMiB());
        }
        while (!lastCue.loggedAt() && std::chrono::steady_clock::now() - lastPress < std::chrono::seconds(120)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            peak = std::max(peak, residentMiB());
        }
        if (!lastCue.loggedAt()) {
            state.SkipWithError("the last cue was not recalled");
            return;
        }
        lag = std::chrono::duration<double>(*lastCue.loggedAt() - lastPress).count();
        state.SetIterationTime(lag);
    }
    runEvents(500);
    state.counters["lag_s"] = lag;
    state.counters["last_cue"] = manager->currentSnapshotNumber();
    state.counters["resident_before_MiB"] = before;
    state.counters["resident_peak_MiB"] = std::max(peak, residentMiB());
    state.counters["resident_after_MiB"] = residentMiB();
}

// The rows of the first input's fader, in every snapshot, that hold `gain` as their saved
// value in the working file.
long long snapshotsWithGain(float gain)
{
    sqlite3* file = nullptr;
    const QByteArray path = Kestrune::Database::SqlWorker::workingFilePath().toUtf8();
    if (sqlite3_open_v2(path.constData(), &file, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(file);
        return -1;
    }
    sqlite3_busy_timeout(file, 10000);
    sqlite3_stmt* count = nullptr;
    long long found = -1;
    if (sqlite3_prepare_v2(file,
                           "SELECT COUNT(*) FROM Channel WHERE type = 0 AND channelNumber = 1 AND snapshotId <> 0 "
                           "AND gain = ?1 AND gain_saved = ?1",
                           -1, &count, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_double(count, 1, double(gain));
        if (sqlite3_step(count) == SQLITE_ROW)
            found = sqlite3_column_int64(count, 0);
    }
    sqlite3_finalize(count);
    sqlite3_close(file);
    return found;
}

// "Select all" in the multi-edit of the open show of 700 snapshots, from the press to its
// end, the show read ahead around the current snapshot as it is after a recall. Then the
// first input's fader moved and the edit confirmed. "confirm_s" is the confirm's wall time
// (the press to its return), "in_file_s" the time from the press until every snapshot's row
// holds the moved fader as saved in the working file; "resident_peak_MiB" the process's
// resident memory at its highest from the press until then, "resident_after_MiB" after it;
// "stored_snapshots" the snapshots whose saved fader is the moved one in the working file.
void BM_MultiEditSelectAll(benchmark::State& state)
{
    prepareApplication();
    constexpr int snapshots = 700;
    std::unique_ptr<RunningProgram> running;
    if (!RunningProgram::openShow(state, running, snapshots))
        return;
    RunningProgram& program = *running;
    KestruneCore::SnapshotManager* manager = program.manager;
    auto* console = program.resolve<KestruneCore::IConsole>();
    runEvents(500);
    double peak = 0;
    double confirm = 0;
    double inFile = 0;
    float gain = -40.0f;
    for (auto _ : state) {
        manager->beginMultiEdit();
        const auto begun = std::chrono::steady_clock::now();
        manager->addAllSnapshotsToMultiEdit();
        const auto ended = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(ended - begun).count());
        state.PauseTiming();
        peak = std::max(peak, residentMiB());
        auto* model = manager->multiEditSnapshotModel();
        KestruneCore::IChannel* fader = console->session()->getChannelFor(KestruneCore::ChannelType::Input, 1);
        if (model->count() != snapshots || !fader) {
            state.SkipWithError("not every snapshot was selected");
            return;
        }
        gain += 1.0f;
        fader->setFaderGain(gain);
        runEvents(50);
        const auto confirmed = std::chrono::steady_clock::now();
        manager->endMultiEdit(true);
        confirm = std::chrono::duration<double>(std::chrono::steady_clock::now() - confirmed).count();
        // Until every member's row holds the edit in the file, as another reader of it sees it.
        while (snapshotsWithGain(gain) < snapshots
               && std::chrono::steady_clock::now() - confirmed < std::chrono::seconds(60)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            peak = std::max(peak, residentMiB());
        }
        inFile = std::chrono::duration<double>(std::chrono::steady_clock::now() - confirmed).count();
        peak = std::max(peak, residentMiB());
        state.ResumeTiming();
    }
    runEvents(500);
    state.counters["confirm_s"] = confirm;
    state.counters["in_file_s"] = inFile;
    state.counters["resident_peak_MiB"] = peak;
    state.counters["resident_after_MiB"] = settledResidentMiB();
    state.counters["stored_snapshots"] = double(snapshotsWithGain(gain));
}

double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

BENCHMARK(BM_PlainScanOfEveryRow)
    ->ArgName("snapshots")
    ->Arg(10)
    ->Arg(100)
    ->Arg(700)
    ->Iterations(1)
    ->Repetitions(3)
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAsTheWorkingFileAtStart)
    ->ArgName("snapshots")
    ->Arg(10)
    ->Arg(100)
    ->Arg(700)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThroughTheOpenCommand)
    ->ArgNames({"snapshots", "recallAll"})
    ->Args({10, 0})
    ->Args({100, 0})
    ->Args({700, 0})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenThroughTheOpenCommand)
    ->ArgNames({"snapshots", "recallAll"})
    ->Args({700, 1})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_MultiEditSelectAll)->Iterations(1)->Repetitions(2)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ShowRun)
    ->ArgNames({"step", "pauseMs"})
    ->Args({0, 300})
    ->Args({1, 300})
    ->Args({1, 1000})
    ->Args({7, 300})
    ->Args({1, 0})
    ->Iterations(40)
    ->Repetitions(3)
    ->UseManualTime()
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowRunBurst)
    ->ArgName("pressesPerSecond")
    ->Arg(30)
    ->Iterations(1)
    ->Repetitions(3)
    ->UseManualTime()
    ->ComputeStatistics("min", minimum)
    ->Unit(benchmark::kMillisecond);

} // namespace
