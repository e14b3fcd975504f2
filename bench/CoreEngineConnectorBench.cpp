// A change of the console model on its way to the engine: the model setter, the connector's
// handler and the console message it emits, on the whole console built from the real
// factories with the connector subscribed through their created signals.
//
// Then every fader moved once, through to the bytes on the engine link: over the program's
// queued path into an engine thread, against the same calls made directly in one thread.
// Their time is the CPU time of every thread of the process.
#include "bench/ProcessCpuClock.h"
#include "common/NullLogger.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/IChannel.h"
#include "core/effects/IReverbFx.h"
#include "core/processing/IEqualiserBand.h"
#include "engine/manager/EngineManager.h"
#include "engine/protocol/ConsoleMessageRelay.h"
#include "engine/protocol/DefaultEngineSendBuffer.h"
#include "engine/protocol/EngineMessenger.h"
#include "engine/protocol/IEngineConnection.h"
#include "tests/support/ConnectedConsoleFixture.h"
#include "tests/support/RecordingExoController.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>

#include <memory>

namespace {

void prepareApplication()
{
    static int argc = 1;
    static char name[] = "bench_coreengineconnectorbench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Q_UNUSED(previous);
}

// The test fixture's console, reached from outside a test.
class ConnectedConsole : public ConnectedConsoleFixture
{
public:
    ConnectedConsole() { buildConsole(); }
    void TestBody() override {}

    // The messages are kept by the fixture; a benchmark only counts them.
    std::size_t drain()
    {
        const std::size_t count = messages.size();
        messages.clear();
        return count;
    }

    using ConnectedConsoleFixture::busChannels;
    using ConnectedConsoleFixture::connector;
    using ConnectedConsoleFixture::effects;
    using ConnectedConsoleFixture::groups;
    using ConnectedConsoleFixture::inputs;
    using ConnectedConsoleFixture::matrices;
    using ConnectedConsoleFixture::solos;

    // Every channel with a fader.
    std::vector<KestruneCore::IChannel*> faders() const
    {
        std::vector<KestruneCore::IChannel*> all(inputs.begin(), inputs.end());
        all.insert(all.end(), busChannels.busChannels.begin(), busChannels.busChannels.end());
        all.push_back(busChannels.masterChannel);
        all.insert(all.end(), matrices.begin(), matrices.end());
        all.insert(all.end(), groups.begin(), groups.end());
        all.insert(all.end(), solos.begin(), solos.end());
        return all;
    }
};

// Alternates between two values so that every call is a real change.
template <typename T>
T toggled(T& value, T a, T b)
{
    value = value == a ? b : a;
    return value;
}

void BM_FaderToConsoleMessage(benchmark::State& state)
{
    prepareApplication();
    ConnectedConsole console;
    console.drain();
    KestruneCore::IInputChannel* channel = console.inputs[10];
    float gain = -10.0f;
    std::size_t sent = 0;
    for (auto _ : state) {
        channel->setFaderGain(toggled(gain, -10.0f, -20.0f));
        sent += console.drain();
    }
    state.counters["messages/change"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FaderToConsoleMessage)->Unit(benchmark::kMicrosecond);

void BM_EqualiserBandGainToConsoleMessage(benchmark::State& state)
{
    prepareApplication();
    ConnectedConsole console;
    console.drain();
    KestruneCore::IEqualiserBand* band = console.inputs[10]->equaliser()->band(1);
    float gain = 3.0f;
    std::size_t sent = 0;
    for (auto _ : state) {
        band->setGain(toggled(gain, 3.0f, -3.0f));
        sent += console.drain();
    }
    state.counters["messages/change"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EqualiserBandGainToConsoleMessage)->Unit(benchmark::kMicrosecond);

// Arg 1: the slot runs a reverb, so the change is sent; arg 0: it runs a delay, so the
// connector drops it after reading the type.
void BM_ReverbDecayToConsoleMessage(benchmark::State& state)
{
    prepareApplication();
    ConnectedConsole console;
    KestruneCore::IEffect* effect = console.effects[0];
    effect->setType(state.range(0) ? KestruneCore::EffectType::Reverb_LargeHall
                                   : KestruneCore::EffectType::Delay_StereoDelay);
    console.drain();
    float decay = 1.0f;
    std::size_t sent = 0;
    for (auto _ : state) {
        effect->reverbFx()->setDecay(toggled(decay, 1.0f, 2.0f));
        sent += console.drain();
    }
    state.counters["messages/change"] = static_cast<double>(sent) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReverbDecayToConsoleMessage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

class CountingLink : public Kestrune::Engine::IEngineConnection
{
public:
    void write(const QByteArray& data) override { bytes.fetch_add(data.size()); }

    std::atomic<long> bytes{0};
};

// The engine manager and its messenger over a counting link, as the program builds them, in
// an engine thread of their own or in the calling thread.
class EngineSide
{
public:
    explicit EngineSide(bool ownThread)
    {
        if (ownThread) {
            m_thread.start();
            m_anchor.moveToThread(&m_thread);
        }
        run([this] {
            messenger = std::make_shared<EMS::EngineMessenger>(true, std::make_shared<Common::NullLogger>());
            const std::shared_ptr<CountingLink> target = link;
            messenger->installSendBuffer([target](const std::shared_ptr<Kestrune::Engine::IEngineConnection>&) {
                return std::make_shared<Kestrune::Engine::DefaultEngineSendBuffer>(target);
            });
            manager = std::make_unique<EMS::EngineManager>(true, std::make_shared<Common::NullLogger>(), settings,
                                                           std::make_shared<RecordingExoController>(), messenger);
            manager->startEngineMessaging();
            EMS::EngineManager* engineManager = manager.get();
            relay = std::make_unique<Kestrune::Engine::ConsoleMessageRelay>(
                [engineManager](const EMS::ConsoleMessage& message) { engineManager->processConsoleMessage(message); },
                [engineManager](EMS::MeterMessageType type, float value) { engineManager->processMeterMessage(type, value); });
        });
        flush();
    }

    ~EngineSide()
    {
        run([this] {
            relay.reset();
            manager.reset();
            messenger.reset();
        });
        if (m_thread.isRunning()) {
            m_thread.quit();
            m_thread.wait();
        }
    }

    // Runs `work` in the engine's thread and returns once it is done; what was queued to
    // that thread before has been handled by then.
    template<typename Work>
    void run(Work work)
    {
        QMetaObject::invokeMethod(&m_anchor, work,
                                  m_thread.isRunning() ? Qt::BlockingQueuedConnection : Qt::DirectConnection);
    }

    // Sends what the messenger holds to the link.
    void flush()
    {
        run([this] {
            for (long before = -1; before != link->bytes.load();) {
                before = link->bytes.load();
                messenger->sendMessagesToEngine();
            }
        });
    }

    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    std::shared_ptr<CountingLink> link = std::make_shared<CountingLink>();
    std::shared_ptr<EMS::EngineMessenger> messenger;
    std::unique_ptr<EMS::EngineManager> manager;
    std::unique_ptr<Kestrune::Engine::ConsoleMessageRelay> relay;

private:
    QThread m_thread;
    QObject m_anchor;
};

// Hands the connector's console messages to the engine the way the program does: through
// the relay into the engine thread when it has one, else directly.
void wire(ConnectedConsole& console, EngineSide& engine, bool queued)
{
    if (queued) {
        QObject::connect(&console.connector, &UserInterface::CoreEngineConnector::consoleMessagePending,
                         engine.relay.get(), &Kestrune::Engine::ConsoleMessageRelay::relayConsoleMessage,
                         Qt::DirectConnection);
        return;
    }
    EMS::EngineManager* manager = engine.manager.get();
    QObject::connect(&console.connector, &UserInterface::CoreEngineConnector::consoleMessagePending, manager,
                     [manager](const EMS::ConsoleMessage& message) { manager->processConsoleMessage(message); },
                     Qt::DirectConnection);
}

// Arg 1: over the queued path into the engine thread; arg 0: the same calls made directly.
void BM_EveryFaderOnceToEngineBytes(benchmark::State& state)
{
    prepareApplication();
    const bool queued = state.range(0) != 0;
    ConnectedConsole console;
    EngineSide engine(queued);
    wire(console, engine, queued);
    const std::vector<KestruneCore::IChannel*> faders = console.faders();
    float gain = -10.0f;
    long bytes = 0;
    for (auto _ : state) {
        const long before = engine.link->bytes.load();
        const double cpu = processCpuSeconds();
        toggled(gain, -10.0f, -20.0f);
        for (KestruneCore::IChannel* channel : faders)
            channel->setFaderGain(gain);
        engine.flush();
        state.SetIterationTime(processCpuSeconds() - cpu);
        bytes += engine.link->bytes.load() - before;
        console.drain();
    }
    state.counters["faders"] = double(faders.size());
    state.counters["bytes/pass"] = double(bytes) / double(state.iterations());
}
BENCHMARK(BM_EveryFaderOnceToEngineBytes)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
