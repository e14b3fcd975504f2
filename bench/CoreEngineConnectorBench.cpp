// A change of the console model on its way to the engine: the model setter, the connector's
// handler and the console message it emits, on the whole console built from the real
// factories with the connector subscribed through their created signals.
#include "core/effects/IReverbFx.h"
#include "core/processing/IEqualiserBand.h"
#include "tests/support/ConnectedConsoleFixture.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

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

    using ConnectedConsoleFixture::effects;
    using ConnectedConsoleFixture::inputs;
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

} // namespace
