#pragma once

#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"

#include "tests/support/OpenableSqlWorker.h"
#include "tests/support/RecordingSessionDatabase.h"
#include "tests/support/TemporaryHome.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A running database worker on session files of the newest schema in a temporary folder,
// seen through a database that records every queued statement. Repositories made by a
// test register with `database` before the first file opens; the worker is stopped in
// TearDown, while they still live, so that they hear the last file close.
class SessionTableFixture : public ::testing::Test
{
protected:
    void SetUp() override { worker->start(); }

    void TearDown() override
    {
        worker->stop();
        worker->wait();
    }

    // Opens (creating when new) the file of that name, then runs the given SQL in it before
    // any repository hears of it.
    void openSession(const std::string& name = "session.db", const std::string& rows = {})
    {
        const QString path = dir.filePath(QString::fromStdString(name));
        std::future<void> opened = worker->openFile(path, [rows](Kestrune::Database::SqLiteDatabase& file) {
            if (Kestrune::Database::SchemaMigrator::version(file) == 0)
                Kestrune::Database::SchemaMigrator().createNewest(file);
            if (!rows.empty())
                file.execute(rows);
        });
        ASSERT_NO_THROW(opened.get());
    }

    void closeSession() { ASSERT_NO_THROW(worker->closeFile().get()); }

    // The values of one column of the query's rows, read after every queued statement.
    template <typename T>
    std::vector<T> column(const std::string& sql, const std::string& name)
    {
        std::vector<T> values;
        worker->load(sql, [&values, &name](const Kestrune::Database::SqLiteRow& row) { values.push_back(row.value<T>(name)); },
                     [] {})
            .get();
        return values;
    }

    TemporaryHome home;
    QTemporaryDir dir;
    std::unique_ptr<OpenableSqlWorker> worker = std::make_unique<OpenableSqlWorker>();
    RecordingSessionDatabase database{worker.get()};
};
