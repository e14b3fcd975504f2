// The check of a session file the user chose, for a file already at the newest schema: it is
// copied into memory, read whole, and (when older) migrated and read whole again. The
// baseline reads the unchanged copy a second time, as the check did before; both run on the
// same file in the same program.
#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteBackup.h"
#include "database/sqlite/SqLiteDatabase.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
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

static void BM_SessionFileCheck(benchmark::State& state)
{
    const QString& path = newestSessionFile();
    const SchemaMigrator migrator;
    for (auto _ : state) {
        if (!migrator.canOpen(path))
            throw std::runtime_error("the newest session file does not pass its check");
    }
}

// The same steps with the copy read whole again after a migration that changed nothing.
static void BM_SessionFileCheckReadingTwice(benchmark::State& state)
{
    const QString& path = newestSessionFile();
    const SchemaMigrator migrator;
    for (auto _ : state) {
        SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
        if (!SchemaMigrator::canBeMigrated(SchemaMigrator::version(file)))
            throw std::runtime_error("the newest session file has another version");
        SqLiteDatabase copy(QStringLiteral(":memory:"), SqLiteDatabase::OpenMode::ReadWriteCreate);
        SqLiteBackup(copy, file).copyAll();
        SchemaMigrator::checkReadable(copy);
        migrator.migrate(copy);
        SchemaMigrator::checkReadable(copy);
        if (SchemaMigrator::version(copy) != SchemaMigrator::newestVersion)
            throw std::runtime_error("the copy is not at the newest version");
    }
}

BENCHMARK(BM_SessionFileCheckReadingTwice)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ComputeStatistics("min", minimum);
BENCHMARK(BM_SessionFileCheck)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ComputeStatistics("min", minimum);
