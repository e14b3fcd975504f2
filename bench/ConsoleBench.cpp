// The whole console's channels built the way a session builds them, and a pass that moves
// every fader once. Only the recall scopes are test doubles; every block, socket, meter, bus,
// channel and gang controller with its links is the real one.
#include "core/console/BusFactory.h"
#include "core/console/BusMemberFactory.h"
#include "core/console/BusRepository.h"
#include "core/console/ChannelBusSendFactory.h"
#include "core/console/ChannelBusSendsAndMembersFactory.h"
#include "core/console/ChannelFactory.h"
#include "core/console/ChannelListFactory.h"
#include "core/console/ConsoleLimitMonitor.h"
#include "core/console/ConsoleSettings.h"
#include "core/console/IBusChannel.h"
#include "core/console/IControlGroupChannel.h"
#include "core/console/IInputChannel.h"
#include "core/console/ISoloChannel.h"
#include "core/console/MeterFactory.h"
#include "core/console/MeterStore.h"
#include "core/console/OscAddressBuilderFactory.h"
#include "core/console/SoloController.h"
#include "core/gangs/GangControllerFactory.h"
#include "core/io/AudioReceiverFactory.h"
#include "core/io/AudioSourceFactory.h"
#include "core/io/InternalPort.h"
#include "core/io/LocalSocketFactory.h"
#include "core/io/SocketRegistry.h"
#include "core/processing/DynamicsFactory.h"
#include "core/processing/DynamicsProcessorFactory.h"
#include "core/processing/EqualiserBandFactory.h"
#include "core/processing/EqualiserBandsFactory.h"
#include "core/processing/EqualiserFactory.h"
#include "core/processing/InputFactory.h"
#include "core/processing/InsertFactory.h"
#include "core/processing/OutputFactory.h"
#include "core/processing/PannerFactory.h"
#include "core/processing/PassbandFactory.h"
#include "core/processing/ValvoraFactory.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/RecordingAudioSocketController.h"
#include "tests/support/RecordingScopeFactory.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/RecordingSocketRouteController.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEvent>

#include <sys/resource.h>

#include <memory>
#include <vector>

using namespace KestruneCore;

namespace {

// Sets up the process once, however often it is called: everything here is a function-local
// static, made on the first call and kept to the end of the process. Both benchmarks call it
// first, so either can run alone or in any order.
void prepareApplication()
{
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static like the application itself.
    static int argc = 1;
    static char name[] = "bench_consolebench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    // Initialising a static makes the installation happen once. The handler drops every Qt
    // message, so no log output is timed or mixed into the results; the earlier handler is not put
    // back.
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Q_UNUSED(previous);
}

// The highest resident size of the process so far. Linux gives ru_maxrss in kilobytes, so 204800
// becomes 200.0. The value never falls: a benchmark that runs second also reports the peak of the
// first.
double peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// One console: its factories and, once built, every channel under `owner`.
struct Console
{
    // The body runs once every member below exists. The state gets a plain pointer, while the
    // limits member keeps ownership. The busses go under the owner, apart from the channels that
    // build() makes.
    Console()
    {
        state.limits = limits.get();
        busFactory.createConsoleBusses(&owner);
    }
    // The body runs before any member is destroyed, so the channels go while the state, factories
    // and solo controller they were built with are still there. Without a build() the pointer is
    // null and the delete does nothing.
    ~Console()
    {
        delete channels;
    }

    // Call it once per Console: a second call would overwrite the channels pointer, and the first
    // tree would never be deleted.
    void build()
    {
        channels = new QObject;
        const BusChannelList busList = listFactory.createBusChannels(&state, channels);
        const auto inputs = listFactory.createInputChannels(&state, nullptr, channels);
        const auto matrices = listFactory.createMatrixChannels(&state, channels);
        const auto groups = listFactory.createControlGroupChannels(&state, channels);
        // The solo channels are given every other kind of channel, so those lists must be complete
        // first. Each list has its own pointer type; the range copy converts element by element to
        // the shared interface.
        std::vector<ISoloable*> soloables(inputs.begin(), inputs.end());
        soloables.insert(soloables.end(), busList.busChannels.begin(), busList.busChannels.end());
        soloables.push_back(busList.masterChannel);
        soloables.insert(soloables.end(), matrices.begin(), matrices.end());
        soloables.insert(soloables.end(), groups.begin(), groups.end());
        const auto solos = listFactory.createSoloChannels(&state, soloables, channels);

        // The same channels in the same order as the soloables, with the solo channels added at
        // the end.
        faders.assign(inputs.begin(), inputs.end());
        faders.insert(faders.end(), busList.busChannels.begin(), busList.busChannels.end());
        faders.push_back(busList.masterChannel);
        faders.insert(faders.end(), matrices.begin(), matrices.end());
        faders.insert(faders.end(), groups.begin(), groups.end());
        faders.insert(faders.end(), solos.begin(), solos.end());
    }

    // The order of the members matters. They are initialised from top to bottom, and many take the
    // address or a shared pointer of one above: listFactory needs channelFactory, which needs
    // inputFactory. Moved above what it uses, a factory would be given something not yet
    // constructed.
    FakeConsoleState state;
    std::shared_ptr<Kestrune::Core::ConsoleSettings> settings = std::make_shared<Kestrune::Core::ConsoleSettings>(nullptr);
    std::shared_ptr<Kestrune::Core::ConsoleLimitMonitor> limits =
        std::make_shared<Kestrune::Core::ConsoleLimitMonitor>(settings);
    std::shared_ptr<Kestrune::Core::MeterStore> meterStore = std::make_shared<Kestrune::Core::MeterStore>();
    std::shared_ptr<MeterFactory> meters =
        std::make_shared<MeterFactory>(meterStore, Kestrune::Core::HardwarePlatform::Console);
    std::shared_ptr<RecordingScopeManager> scopes = std::make_shared<RecordingScopeManager>();
    std::shared_ptr<Kestrune::Core::LocalSocketFactory> localSockets =
        std::make_shared<Kestrune::Core::LocalSocketFactory>(
            &state, meters, std::make_shared<Kestrune::Core::InternalPort>(),
            std::make_shared<Kestrune::Core::SocketRegistry>(), std::make_shared<RecordingAudioSocketController>(),
            std::make_shared<RecordingSocketRouteController>(), scopes);
    std::shared_ptr<Kestrune::Core::AudioSourceFactory> sourceFactory =
        std::make_shared<Kestrune::Core::AudioSourceFactory>(localSockets);
    AudioReceiverFactory receiverFactory{localSockets};
    InputFactory inputFactory{meters};
    ValvoraFactory valvoraFactory{meters};
    OutputFactory outputFactory{sourceFactory, meters};
    InsertFactory insertFactory{&receiverFactory, sourceFactory, meters};
    EqualiserBandFactory bandFactory{meters};
    EqualiserBandsFactory bandsFactory{settings, &bandFactory};
    PassbandFactory passbandFactory;
    Kestrune::Core::EqualiserFactory equaliserFactory{&bandsFactory, &passbandFactory, meters, sourceFactory};
    DynamicsProcessorFactory processorFactory{meters};
    DynamicsFactory dynamicsFactory{&processorFactory, &passbandFactory, meters, localSockets};
    std::shared_ptr<Kestrune::Core::PannerFactory> pannerFactory = std::make_shared<Kestrune::Core::PannerFactory>();
    // One repository shared by the bus, sends and list factories and the channel factory's sends,
    // so that they all work on the same busses.
    std::shared_ptr<BusRepository> buses = std::make_shared<BusRepository>();
    BusFactory busFactory{settings, buses};
    ChannelBusSendFactory sendFactory{pannerFactory};
    std::shared_ptr<BusMemberFactory> memberFactory = std::make_shared<BusMemberFactory>();
    std::shared_ptr<ChannelBusSendsAndMembersFactory> sendsFactory =
        std::make_shared<ChannelBusSendsAndMembersFactory>(&sendFactory, buses, memberFactory);
    SoloController soloController;
    ChannelFactory channelFactory{&inputFactory, &valvoraFactory, &outputFactory, &insertFactory,
                                  &equaliserFactory, &dynamicsFactory, pannerFactory, sourceFactory,
                                  &receiverFactory, sendsFactory, std::make_shared<RecordingScopeFactory>(),
                                  &soloController, scopes, std::make_shared<GangControllerFactory>(),
                                  meters, settings};
    OscAddressBuilderFactory builders{settings};
    ChannelListFactory listFactory{&builders, settings, &channelFactory, buses, sendsFactory};
    // Declared after the factories, so its children are destroyed before them.
    QObject owner;
    QObject* channels = nullptr;
    // Borrowed pointers, valid until the destructor deletes the channels.
    std::vector<IChannel*> faders;
};

// Times build() alone: making the factories and busses, and taking the console down, happen while
// the clock is paused.
void BM_BuildWholeConsole(benchmark::State& state)
{
    prepareApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto console = std::make_unique<Console>();
        state.ResumeTiming();
        console->build();
        benchmark::DoNotOptimize(console->faders.data());
        state.PauseTiming();
        console.reset();
        // Meters and other blocks go with deleteLater, which the program's event loop
        // delivers; without it they would pile up from build to build.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The clock must run again before the loop goes round, as the library pauses it itself
        // after the last pass.
        state.ResumeTiming();
    }
    // A sum written by hand, 105, not read from the list; it has to follow any change in what the
    // factories build.
    state.counters["channels"] = 60 + 24 + 1 + 8 + 10 + 2;
    state.counters["peakMB"] = peakResidentMegabytes();
}
BENCHMARK(BM_BuildWholeConsole)->Unit(benchmark::kMillisecond);

// One console serves all passes, built before the timed loop. The time reported is for a whole
// pass; divided by the faders counter it gives the cost of one fader.
void BM_ChangeEveryFaderOnce(benchmark::State& state)
{
    prepareApplication();
    Console console;
    console.build();
    // The first pass sets -20, the second -10, the third -20 again. The exact comparison holds
    // because gain only ever takes these two values.
    float gain = -10.0f;
    for (auto _ : state) {
        // Alternate between two levels so that every pass is a real change.
        gain = gain == -10.0f ? -20.0f : -10.0f;
        for (IChannel* channel : console.faders)
            channel->setFaderGain(gain);
    }
    state.counters["faders"] = static_cast<double>(console.faders.size());
    state.counters["peakMB"] = peakResidentMegabytes();
}
BENCHMARK(BM_ChangeEveryFaderOnce)->Unit(benchmark::kMicrosecond);

} // namespace
