#pragma once

#include "database/sqlite/SqlWorker.h"

#include <QString>

#include <functional>
#include <future>

// The database worker with its file opening and closing reachable directly, so tests and
// benchmarks can run it on a file of their own with the schema they need. Header-only:
// benchmarks include it without linking the test support library.
class OpenableSqlWorker : public Kestrune::Database::SqlWorker
{
public:
    using SchemaPreparation = Kestrune::Database::SqlWorker::SchemaPreparation;
    using Kestrune::Database::SqlWorker::queueJob;

    explicit OpenableSqlWorker(bool cleanStart = false)
        : SqlWorker(cleanStart)
    {
    }

    std::future<void> openFile(const QString& path, SchemaPreparation prepareSchema = {})
    {
        return queueJob([this, path, prepareSchema] { openDatabase(path, prepareSchema); });
    }

    std::future<void> closeFile()
    {
        return queueJob([this] { closeDatabase(); });
    }

    // Writes every statement handed in so far, so that a later load reads it.
    std::future<void> flush()
    {
        return queueJob([this] { flushStatements(); });
    }
};
