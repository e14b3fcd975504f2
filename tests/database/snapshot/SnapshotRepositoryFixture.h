#pragma once

#include "database/sqlite/SessionSchema.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"

#include "tests/support/RecordingSessionDatabase.h"
#include "tests/support/FakeConsoleState.h"
#include "tests/support/OpenableSqlWorker.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

// The real database worker on a session file of the newest schema, seen through a double
// that keeps every load text and every queued statement with its text and type.
// Repositories register before the file opens; the worker stops before they go.
class SnapshotRepositoryFixture : public ::testing::Test
{
protected:
    // Parent rows that the per-channel tables refer to: snapshots 0, 3 and 7 with input
    // channels 5 and 6 and the master.
    static constexpr const char* Parents =
        "INSERT INTO Snapshot(id, number) VALUES (0, 0), (3, 3), (7, 7);"
        "INSERT INTO Channel(id, snapshotId, channelNumber, type) VALUES "
        "(1, 0, 5, 0), (2, 0, 6, 0), (3, 3, 5, 0), (4, 3, 6, 0), (5, 7, 5, 0), (6, 7, 6, 0),"
        "(7, 0, 25, 3), (8, 7, 25, 3);";

    QTemporaryDir dir;
    std::unique_ptr<OpenableSqlWorker> worker = std::make_unique<OpenableSqlWorker>();
    RecordingSessionDatabase database{worker.get()};
    FakeConsoleState state;

    void SetUp() override { worker->start(); }

    void TearDown() override
    {
        worker->stop();
        EXPECT_TRUE(worker->wait(5000));
    }

    // Opens a fresh file (a new name each time) holding the schema, the parents and the seed.
    void open(const std::string& seed = {})
    {
        const std::string sql = std::string(Parents) + seed;
        openFile(dir.filePath(QStringLiteral("session%1.db").arg(++m_files)),
                 [sql](Kestrune::Database::SqLiteDatabase& file) {
                     // One transaction: one sync of the file instead of one per table.
                     file.execute("BEGIN TRANSACTION;");
                     Kestrune::Database::SessionSchema::create(file);
                     file.execute(sql);
                     file.execute("COMMIT;");
                 });
    }

    // Opens the file at the path, prepared as given, and forgets what was logged so far.
    void openFile(const QString& path, OpenableSqlWorker::SchemaPreparation prepare = {})
    {
        m_path = path;
        wait(worker->openFile(path, std::move(prepare)));
        forgetTraffic();
    }

    void forgetTraffic()
    {
        database.clearLoads();
        database.clearStatements();
    }

    std::vector<RecordingSessionDatabase::Statement> statementsOf(Kestrune::Database::QueryType type) const
    {
        std::vector<RecordingSessionDatabase::Statement> matching;
        for (const auto& statement : database.statements()) {
            if (statement.type == type)
                matching.push_back(statement);
        }
        return matching;
    }

    // Closes the open file (writing what was queued) and opens it again as it is.
    void reopen() { openFile(m_path); }

    void close() { wait(worker->closeFile()); }

    // Writes what was queued, then runs the query and hands over each row.
    void rows(const std::string& sql, const std::function<void(const Kestrune::Database::SqLiteRow&)>& onRow)
    {
        wait(worker->flush());
        wait(worker->load(sql, onRow, [] {}));
    }

    template <typename T>
    T single(const std::string& sql, const std::string& column)
    {
        T value{};
        int count = 0;
        rows(sql, [&](const Kestrune::Database::SqLiteRow& row) {
            value = row.value<T>(column);
            ++count;
        });
        EXPECT_EQ(count, 1) << sql;
        return value;
    }

    static void wait(std::future<void> future)
    {
        ASSERT_EQ(future.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        future.get();
    }

private:
    int m_files = 0;
    QString m_path;
};
