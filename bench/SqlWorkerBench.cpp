// Statements per second through the database worker against a bare SQLite loop writing
// the same UPDATEs in one transaction, so the worker's overhead reads as a ratio.
#include "database/sqlite/IDatabaseObserver.h"
#include "database/sqlite/IQueryRepository.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"

#include "tests/support/OpenableSqlWorker.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

using namespace Kestrune::Database;

namespace {

// Two ways of writing the same UPDATEs are timed: through the worker, which is handed statements
// by query id and then waited for, and through a prepared statement stepped directly on a SQLite
// connection. Both start from the same table and run rounds of 1000 statements, cycling through a
// given number of rows. Each is measured with 1000 different rows and with ten.
constexpr int kStatementsPerRound = 1000;
constexpr int kRows = 1000;
const std::string kUpdate = "UPDATE Item SET value = :value WHERE id = :id";

std::string tableWithRows()
{
    // The first row is written here so that every later one can start with a comma. Ids run from 1
    // to 1000, so each UPDATE finds its row as long as items does not exceed kRows.
    std::string sql = "CREATE TABLE Item(id INTEGER PRIMARY KEY, value REAL); INSERT INTO Item(id, value) VALUES (1, 0)";
    for (int id = 2; id <= kRows; ++id)
        sql += ", (" + std::to_string(id) + ", 0)";
    return sql + ";";
}

// The query id is usable only between the opening and the closing of the database, so the
// benchmark reads it after the opening has been waited for.
class UpdateRegistrar : public IDatabaseObserver
{
public:
    QueryId update;

    void databaseOpen(IQueryRepository* queries) override { update = queries->registerQuery(QueryType::Update, kUpdate); }
    void databaseClosed() override { update = QueryId(); }
};

// items: how many different rows the round's UPDATEs touch; fewer rows, more merging.
void workerUpdates(benchmark::State& state, int items)
{
    QTemporaryDir dir;
    UpdateRegistrar registrar;
    OpenableSqlWorker worker;
    worker.registerObserver(&registrar);
    worker.start();
    const std::string schema = tableWithRows();
    // Waiting here also keeps the schema, captured by reference, alive while the preparation uses
    // it.
    worker.openFile(dir.filePath("bench.db"), [&schema](SqLiteDatabase& file) { file.execute(schema); }).get();

    float value = 0.0f;
    for (auto _ : state) {
        for (int index = 0; index < kStatementsPerRound; ++index) {
            // With ten items, index 23 gives id 4, and each row is written 100 times a round.
            const unsigned long long id = 1 + index % items;
            SqlQueryParameters parameters(id, 2);
            parameters.bind<float>(":value", value += 1.0f);
            parameters.bind<unsigned long long>(":id", id);
            worker.execute(registrar.update, std::move(parameters));
        }
        // A load runs after every statement handed in before it.
        worker.load("SELECT 1 AS one", [](const SqLiteRow&) {}, [] {}).get();
    }
    state.SetItemsProcessed(state.iterations() * kStatementsPerRound);

    // The worker's thread has to end before the registrar and the directory, both used through it,
    // go out of scope.
    worker.stop();
    worker.wait();
}

void bareUpdates(benchmark::State& state, int items)
{
    QTemporaryDir dir;
    sqlite3* database = nullptr;
    sqlite3_open(dir.filePath("bench.db").toUtf8().constData(), &database);
    sqlite3_exec(database, tableWithRows().c_str(), nullptr, nullptr, nullptr);
    // Keeps the journal file between commits instead of deleting it each time.
    sqlite3_exec(database, "PRAGMA journal_mode = PERSIST", nullptr, nullptr, nullptr);
    sqlite3_stmt* update = nullptr;
    sqlite3_prepare_v2(database, kUpdate.c_str(), -1, &update, nullptr);
    const int valueIndex = sqlite3_bind_parameter_index(update, ":value");
    const int idIndex = sqlite3_bind_parameter_index(update, ":id");

    double value = 0.0;
    for (auto _ : state) {
        // One transaction per round, so the 1000 updates pay for a single commit.
        sqlite3_exec(database, "BEGIN TRANSACTION;", nullptr, nullptr, nullptr);
        for (int index = 0; index < kStatementsPerRound; ++index) {
            // A statement that has been stepped must be reset before it takes new values.
            sqlite3_reset(update);
            sqlite3_bind_double(update, valueIndex, value += 1.0);
            sqlite3_bind_int64(update, idIndex, 1 + index % items);
            sqlite3_step(update);
        }
        sqlite3_exec(database, "COMMIT;", nullptr, nullptr, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * kStatementsPerRound);

    // SQLite refuses to close a connection that still has an unfinalized statement.
    sqlite3_finalize(update);
    sqlite3_close(database);
}

} // namespace

// Wall-clock time is used because the worker executes on its own thread, whose work the calling
// thread's CPU time would miss.
BENCHMARK_CAPTURE(workerUpdates, distinct_items, kRows)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareUpdates, distinct_items, kRows)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(workerUpdates, ten_items_merged, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(bareUpdates, ten_items, 10)->UseRealTime()->Unit(benchmark::kMillisecond);
