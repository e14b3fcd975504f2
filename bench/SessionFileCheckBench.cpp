// The checks of a chosen session file's copy before it may take the working file's place,
// for a copy already at the newest schema: it is read whole, and (when older) migrated and
// read whole again. The baseline reads the unchanged copy a second time, as the checks did
// before; both run on the same file in the same program. Each round copies the file into
// memory first, as opening it does.
#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteBackup.h"
#include "database/sqlite/SqLiteDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

using namespace Kestrune::Database;

namespace {

// A session file at the newest schema, made once for the program.
const QString& newestSessionFile()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("newest.session"));
        SqLiteDatabase database(file, SqLiteDatabase::OpenMode::ReadWriteCreate);
        SchemaMigrator().createNewest(database);
        return file;
    }();
    return path;
}

double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

} // namespace

namespace {

// The chosen file copied into memory, as the open copies it beside the working file.
std::unique_ptr<SqLiteDatabase> copyOf(const QString& path)
{
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
    auto copy = std::make_unique<SqLiteDatabase>(QStringLiteral(":memory:"), SqLiteDatabase::OpenMode::ReadWriteCreate);
    SqLiteBackup(*copy, file).copyAll();
    return copy;
}

} // namespace

static void BM_SessionFileCheck(benchmark::State& state)
{
    const QString& path = newestSessionFile();
    const SchemaMigrator migrator;
    for (auto _ : state) {
        const auto copy = copyOf(path);
        migrator.migrateChecked(*copy);
    }
}

// The same steps with the copy read whole again after a migration that changed nothing.
static void BM_SessionFileCheckReadingTwice(benchmark::State& state)
{
    const QString& path = newestSessionFile();
    const SchemaMigrator migrator;
    for (auto _ : state) {
        const auto copy = copyOf(path);
        SchemaMigrator::checkReadable(*copy);
        migrator.migrate(*copy);
        SchemaMigrator::checkReadable(*copy);
        if (SchemaMigrator::version(*copy) != SchemaMigrator::newestVersion)
            throw std::runtime_error("the copy is not at the newest version");
    }
}

BENCHMARK(BM_SessionFileCheckReadingTwice)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", minimum);
BENCHMARK(BM_SessionFileCheck)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minimum);
