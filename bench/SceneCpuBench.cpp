// What the running console costs in CPU: the whole console started as the program starts it
// (composition root, root window, working session) in a temporary home, then measured while
// nothing changes, while the engine layer takes synthetic meter blocks at 60 Hz (the desktop's
// meters ignore them) and while every meter of the scene moves at 60 Hz. Each repetition runs the event loop
// for a while and reports the process's CPU time, and that of its main threads, as a
// percentage of one core. Run under a display (xvfb-run); the scene graph is the software
// one unless QT_QUICK_BACKEND says otherwise.
#include "app/ConsoleApplication.h"
#include "app/DependencyResolver.h"
#include "app/RootScene.h"
#include "engine/manager/EngineManager.h"
#include "engine/manager/IEngine.h"
#include "engine/protocol/MeterList.h"
#include "tests/support/ui/FakeMeter.h"
#include "ui/scene/QuickMeter.h"
#include "ui/session/SessionManager.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMap>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>

namespace {

constexpr int kSettleMs = 5000;
constexpr int kWindowMs = 5000;
constexpr int kMeterIntervalMs = 16;

// CPU seconds of the whole process, of its main thread and of its other threads by name.
struct CpuTimes
{
    double process = 0;
    double main = 0;
    QMap<QString, double> threads;
};

double ticksToSeconds(const QByteArray& utime, const QByteArray& stime)
{
    return double(utime.toLongLong() + stime.toLongLong()) / double(::sysconf(_SC_CLK_TCK));
}

CpuTimes cpuTimes()
{
    CpuTimes times;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(task + QStringLiteral("/stat")));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const int nameStart = line.indexOf('(');
        const int nameEnd = line.lastIndexOf(')');
        if (nameStart < 0 || nameEnd < nameStart)
            continue;
        const QString name = QString::fromUtf8(line.mid(nameStart + 1, nameEnd - nameStart - 1));
        // utime and stime are fields 14 and 15; the list starts at field 3.
        const QList<QByteArray> fields = line.mid(nameEnd + 2).split(' ');
        const double seconds = ticksToSeconds(fields.value(11), fields.value(12));
        if (task.toLongLong() == ::getpid())
            times.main = seconds;
        else
            times.threads[name] += seconds;
    }
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        times.process = ticksToSeconds(fields.value(11), fields.value(12));
    }
    return times;
}

void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The console as the program runs it, with its window shown and the working session loaded.
class RunningConsole
{
public:
    explicit RunningConsole(ConsoleApplication& app)
        : m_resolver(QCoreApplication::arguments(), &app)
    {
        if (!m_resolver.initialize(&app, false, false))
            qFatal("SceneCpuBench: the composition root did not start");
        m_scene = std::make_unique<RootScene>(m_resolver, app);
        if (!m_scene->sessionManager() || !m_scene->load())
            qFatal("SceneCpuBench: the root window did not load");
        m_scene->sessionManager()->loadAutosaveSession();
        // What the scene makes after the load (buffered rows, images) is made by now.
        runEventLoopFor(kSettleMs);
    }

    ~RunningConsole()
    {
        m_resolver.shutdown();
        m_scene.reset();
    }

    QQuickWindow* window() const { return m_scene->window(); }

    EMS::EngineManager* engineManager()
    {
        const auto engine = m_resolver.resolve<Kestrune::Core::IEngine>();
        return engine ? dynamic_cast<EMS::EngineManager*>(engine->engineManager()) : nullptr;
    }

private:
    DependencyResolver m_resolver;
    std::unique_ptr<RootScene> m_scene;
};

RunningConsole* gConsole = nullptr;

// Runs the loop for the measuring window and reports the CPU used as percent of one core:
// the whole process, the scene (main) thread and the other threads of the console.
void measure(benchmark::State& state)
{
    for (auto _ : state) {
        const CpuTimes before = cpuTimes();
        QElapsedTimer wall;
        wall.start();
        runEventLoopFor(kWindowMs);
        const double seconds = wall.nsecsElapsed() / 1e9;
        const CpuTimes after = cpuTimes();
        const auto percent = [seconds](double used) { return 100.0 * used / seconds; };
        state.counters["process_%"] = percent(after.process - before.process);
        state.counters["scene_thread_%"] = percent(after.main - before.main);
        for (const char* name : {"EngineThread", "DatabaseThread", "CoreThread", "QQmlThread"})
            state.counters[std::string(name) + "_%"] =
                percent(after.threads.value(QString::fromLatin1(name)) - before.threads.value(QString::fromLatin1(name)));
    }
}

void IdleScene(benchmark::State& state)
{
    measure(state);
}

// The level of a moving meter at a tick: climbing and falling over two seconds, each meter
// a step apart from the one before, as meters fed by the engine do (the desktop's own meters
// never move).
int movingLevel(int tick, int offset)
{
    const int phase = (tick + offset) % 120;
    return 135 + (phase < 60 ? phase * 2 : (120 - phase) * 2);
}

void collectMeters(QQuickItem* item, QList<UserInterface::QuickMeter*>& meters)
{
    if (auto* meter = qobject_cast<UserInterface::QuickMeter*>(item))
        meters << meter;
    for (QQuickItem* child : item->childItems())
        collectMeters(child, meters);
}

// With SCENECPUBENCH_GRAB set to a path prefix, the meters stop at one moment of their
// movement and the window, as the display shows it, is saved twice: after the frames drawn
// piecemeal while the meters moved (<prefix>-frames.png) and after a resize has made the window
// draw everything anew (<prefix>-full.png). Two builds' full images show whether the meters
// look the same; one build's two images, whether its piecemeal frames left anything behind.
void grabStoppedMeters(const std::vector<FakeMeter*>& meters)
{
    const QString prefix = qEnvironmentVariable("SCENECPUBENCH_GRAB");
    if (prefix.isEmpty())
        return;
    constexpr int kStopTick = 77;
    constexpr int kPeakAbove = 20;
    for (size_t i = 0; i < meters.size(); ++i) {
        const int level = movingLevel(kStopTick, int(i));
        meters[i]->set(level, std::min(255, level + kPeakAbove));
    }
    runEventLoopFor(500);
    QQuickWindow* window = gConsole->window();
    const auto grab = [window](const QString& path) {
        window->screen()->grabWindow(window->winId()).save(path);
    };
    grab(prefix + QStringLiteral("-frames.png"));
    const int width = window->width();
    window->setWidth(width - 1);
    runEventLoopFor(500);
    window->setWidth(width);
    runEventLoopFor(500);
    grab(prefix + QStringLiteral("-full.png"));
}

// Every meter item of the window shows a moving meter, each one stepped at 60 Hz.
void SceneMetersAt60Hz(benchmark::State& state)
{
    QObject owner;
    std::vector<FakeMeter*> meters;
    QList<UserInterface::QuickMeter*> items;
    collectMeters(gConsole->window()->contentItem(), items);
    for (UserInterface::QuickMeter* item : items) {
        auto* meter = new FakeMeter(&owner);
        item->setModel(meter);
        meters.push_back(meter);
    }
    int tick = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&meters, &tick] {
        ++tick;
        for (size_t i = 0; i < meters.size(); ++i) {
            const int level = movingLevel(tick, int(i));
            meters[i]->set(level, level);
        }
    });
    timer.start(kMeterIntervalMs);
    runEventLoopFor(1000);
    measure(state);
    state.counters["meters"] = double(meters.size());
    timer.stop();
    grabStoppedMeters(meters);
}

void MetersAt60Hz(benchmark::State& state)
{
    EMS::EngineManager* engine = gConsole->engineManager();
    if (!engine) {
        state.SkipWithError("no engine manager");
        return;
    }
    QMetaObject::invokeMethod(
        engine, [engine] { engine->startTestMeters(kMeterIntervalMs); }, Qt::BlockingQueuedConnection);
    int meters = 0;
    QMetaObject::invokeMethod(
        engine, [engine, &meters] { meters = engine->meterList() ? engine->meterList()->meterCount() : 0; },
        Qt::BlockingQueuedConnection);
    runEventLoopFor(1000);
    measure(state);
    state.counters["meters"] = meters;
    QMetaObject::invokeMethod(
        engine, [engine] { engine->stopTestMeters(); }, Qt::BlockingQueuedConnection);
    runEventLoopFor(1000);
}

double minimum(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

} // namespace

BENCHMARK(IdleScene)->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond)->ComputeStatistics("min", minimum);
BENCHMARK(MetersAt60Hz)->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond)->ComputeStatistics("min", minimum);
// Last: the meter items keep the moving meters.
BENCHMARK(SceneMetersAt60Hz)->Iterations(1)->Repetitions(5)->Unit(benchmark::kSecond)->ComputeStatistics("min", minimum);

int main(int argc, char** argv)
{
    // A home of its own: the working session is made there and goes with it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    ConsoleApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        RunningConsole console(app);
        gConsole = &console;
        benchmark::RunSpecifiedBenchmarks();
        gConsole = nullptr;
    }
    return 0;
}
