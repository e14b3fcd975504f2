// What a recall costs the per-snapshot store of the equaliser bands: reading one snapshot of
// 60 channels x 4 bands with its one SELECT, and finding every band's record once the
// snapshot is cached (the recall's look-ups, with nothing to revert).
#include "common/OscAddress.h"
#include "core/processing/EqualiserBand.h"
#include "database/snapshot/SqlEqualiserBandRepository.h"
#include "database/sqlite/SessionSchema.h"
#include "database/sqlite/SqLiteDatabase.h"

#include "tests/support/FakeConsoleState.h"
#include "tests/support/OpenableSqlWorker.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace Kestrune::Database;

namespace {

// Both benchmarks here run the band store against a file in a temporary directory. The fixture
// starts the worker, builds 240 live bands and fills the file with one matching record for each,
// and the benchmarks then ask the store for records by band and snapshot. The first reopens the
// file before each timed request, so the request meets an empty cache; the second fills the cache
// once and times look-ups alone.
constexpr int kChannels = 60;
constexpr int kBands = 4;
// Has to match the 7 written literally into the rows below, or the look-ups ask for a snapshot
// that the file does not hold.
constexpr unsigned long long kSnapshot = 7;

// Wraps the 301 inserts in one transaction, so they share a single commit. Band ids run on across
// the channels: channel 2, band 1 gets id 6, and the last band gets 240.
std::string snapshotRows()
{
    std::string sql = "BEGIN TRANSACTION; INSERT INTO Snapshot(id, number) VALUES (7, 7);";
    int id = 0;
    for (int channel = 1; channel <= kChannels; ++channel) {
        sql += "INSERT INTO Channel(id, snapshotId, channelNumber, type) VALUES (" + std::to_string(channel) + ", 7, "
               + std::to_string(channel) + ", 0);";
        for (int band = 0; band < kBands; ++band)
            sql += "INSERT INTO EqualiserBand(id, snapshotId, channelNumber, channelType, bandNumber, gain, gain_saved)"
                   " VALUES ("
                   + std::to_string(++id) + ", 7, " + std::to_string(channel) + ", 0, " + std::to_string(band)
                   + ", 1.5, 1.5);";
    }
    return sql + "COMMIT;";
}

// The worker on a file holding one snapshot of bands, the store and the live bands.
struct BandStore
{
    // Declared first and so destroyed last: the directory goes only after the worker that uses its
    // file.
    QTemporaryDir dir;
    OpenableSqlWorker worker;
    KestruneDatabase::SqlEqualiserBandRepository repository{&worker};
    FakeConsoleState state;
    std::vector<std::unique_ptr<KestruneCore::EqualiserBand>> bands;

    BandStore()
    {
        worker.start();
        for (int channel = 1; channel <= kChannels; ++channel) {
            for (int band = 0; band < kBands; ++band)
                bands.push_back(std::make_unique<KestruneCore::EqualiserBand>(
                    &state, Common::OscAddress(QStringLiteral("/channel/%1/eq/band/%2").arg(channel).arg(band)),
                    channel, channel, KestruneCore::ChannelType::Input, band, nullptr,
                    std::vector<KestruneCore::EqualiserBandType>{KestruneCore::EqualiserBandType::Bell}));
        }
        const std::string rows = snapshotRows();
        // Only this first opening creates the schema and rows; later ones pass no preparation and
        // find them in place.
        open([rows](SqLiteDatabase& file) {
            SessionSchema::create(file);
            file.execute(rows);
        });
    }

    ~BandStore()
    {
        // Ends the thread before the members it may still use are destroyed.
        worker.stop();
        worker.wait();
    }

    // Opening the file again empties the store's cache.
    void open(OpenableSqlWorker::SchemaPreparation prepare = {})
    {
        worker.openFile(dir.filePath("bench.session"), std::move(prepare)).get();
    }
};

void snapshotLoad(benchmark::State& state)
{
    BandStore store;
    for (auto _ : state) {
        state.PauseTiming();
        store.open();
        state.ResumeTiming();
        // One request stands for the whole snapshot, which is why 240 items are counted per
        // iteration.
        benchmark::DoNotOptimize(store.repository.findData(store.bands.front().get(), kSnapshot, true).lock());
    }
    state.SetItemsProcessed(state.iterations() * kChannels * kBands);
}
BENCHMARK(snapshotLoad)->Unit(benchmark::kMillisecond);

void cachedLookUps(benchmark::State& state)
{
    BandStore store;
    // Fills the cache outside the timed loop.
    store.repository.findData(store.bands.front().get(), kSnapshot, true);
    for (auto _ : state) {
        for (const auto& band : store.bands)
            benchmark::DoNotOptimize(store.repository.findData(band.get(), kSnapshot, false).lock());
    }
    state.SetItemsProcessed(state.iterations() * kChannels * kBands);
}
BENCHMARK(cachedLookUps)->Unit(benchmark::kMicrosecond);

} // namespace
