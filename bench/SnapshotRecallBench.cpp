// One recall of a snapshot that differs from the console in every value the built entity
// loaders recall: from the request, through the recall task on the thread pool and the
// gain ramps run to their end, to the last console message the core-to-engine connector
// sends for it. The console, the loaders, the scope manager and the snapshot manager are
// the real ones; the records are kept in memory.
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

#include <chrono>
#include <memory>

using namespace KestruneCore;
namespace Core = Kestrune::Core;

namespace {

void prepareApplication()
{
    static int argc = 1;
    static char name[] = "bench_snapshotrecallbench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    static const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    Q_UNUSED(previous);
}

// Loaders still to be built (channel bus sends) take their objects and do nothing.
template <typename Entity>
class IgnoringLoader : public Core::IDataLoader<Entity>
{
public:
    void loadDataTo(Entity*, const Core::SnapshotLoadContext&) override {}
    void startMultiEdit() override {}
    void includeForMultiEdit(unsigned long long) override {}
    void removeFromMultiEdit(unsigned long long) override {}
    void endMultiEdit(unsigned long long, bool) override {}
    void clearSnapshotTargets() override {}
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

} // namespace
