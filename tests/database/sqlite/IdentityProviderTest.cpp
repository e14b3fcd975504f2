/*
 * Checks how ids for new rows are handed out: the table's largest id is read on first use, later
 * ids are counted on from it, and a reset brings the next read. The fixture starts a worker that
 * opens a session file in a temporary folder, and a counting database on top of that worker lists
 * the load queries. Tests compare both the ids and that list, which shows whether an id came from
 * the file or from memory.
 */
#include "database/sqlite/IdentityProvider.h"
#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SqLiteDatabase.h"

#include "tests/support/CountingSessionDatabase.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OpenableSqlWorker.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

using namespace Kestrune::Database;

namespace {

const std::string kMaxIdQuery = "SELECT MAX(id) AS max_id FROM Preset";

class IdentityProviderTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    std::unique_ptr<OpenableSqlWorker> worker = std::make_unique<OpenableSqlWorker>();
    // Holds a bare pointer to the worker, so it is declared after it and destroyed before it.
    CountingSessionDatabase database{worker.get()};

    void SetUp() override { worker->start(); }

    void TearDown() override
    {
        worker->stop();
        // The worker has to be finished before the fixture destroys it; one that still runs after
        // five seconds fails the test.
        EXPECT_TRUE(worker->wait(5000));
    }

    // Opens a fresh session file holding table Preset with the given ids.
    void open(const std::string& ids)
    {
        // Each call uses the same path, so the table may be there already and creating it again
        // must not fail.
        std::string sql = "CREATE TABLE IF NOT EXISTS Preset(id INTEGER PRIMARY KEY, name TEXT);";
        if (!ids.empty())
            sql += "INSERT INTO Preset(id) VALUES " + ids + ";";
        std::future<void> opened =
            worker->openFile(dir.filePath("session.db"), [sql](SqLiteDatabase& file) { file.execute(sql); });
        // An ASSERT in this helper leaves the helper, not the test that called it.
        ASSERT_EQ(opened.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        // Rethrows what went wrong while opening the file or running the SQL.
        opened.get();
    }
};

TEST_F(IdentityProviderTest, ContinuesAfterTheLargestIdReadOnFirstUse)
{
    IdentityProvider provider("Preset", &database);
    // Making a provider reads nothing; the first id does.
    EXPECT_TRUE(database.loads().empty());

    open("");
    EXPECT_EQ(provider.getNextIdentity(), 1u);
    EXPECT_EQ(provider.getNextIdentity(), 2u);

    // The file now holds 41, yet the provider goes on from its own 2 to 3. After the reset it
    // reads 41 and gives 42.
    open("(7), (41)");
    EXPECT_EQ(provider.getNextIdentity(), 3u) << "the table is read again only after a reset";
    provider.reset();
    EXPECT_EQ(provider.getNextIdentity(), 42u);

    open("(100)");
    provider.reset();
    EXPECT_EQ(provider.getNextIdentity(), 101u);
    EXPECT_EQ(database.loads(), std::vector<std::string>(3, kMaxIdQuery));
}

TEST_F(IdentityProviderTest, ThreadsShareOneReadAndGetDistinctIds)
{
    open("(5)");
    IdentityProvider provider("Preset", &database);
    constexpr int kPerThread = 200;
    // Holds both threads back until go is set, so that their calls overlap, the first read
    // included.
    std::promise<void> go;
    std::shared_future<void> start = go.get_future().share();
    std::vector<unsigned long long> first, second;
    auto take = [&provider, start](std::vector<unsigned long long>& ids) {
        start.wait();
        for (int i = 0; i < kPerThread; ++i)
            ids.push_back(provider.getNextIdentity());
    };
    std::thread a(take, std::ref(first));
    std::thread b(take, std::ref(second));
    go.set_value();
    a.join();
    b.join();

    // A set drops duplicates, so 400 entries mean that no id was given twice. With 5 as the
    // largest stored id they must run from 6 to 405, which also leaves no room for a gap.
    std::set<unsigned long long> all(first.begin(), first.end());
    all.insert(second.begin(), second.end());
    EXPECT_EQ(all.size(), 2u * kPerThread);
    EXPECT_EQ(*all.begin(), 6u);
    EXPECT_EQ(*all.rbegin(), 5u + 2 * kPerThread);
    EXPECT_EQ(database.loads().size(), 1u);
}

TEST_F(IdentityProviderTest, AFailedReadThrowsAndIsTriedAgain)
{
    struct Case
    {
        const char* table;
        bool open;
        const char* reason;
        // Loads expected for each attempt; 0 means that the name is refused before a query is
        // sent.
        size_t loads;
    };
    const Case cases[] = {
        {"Preset", false, "Unable to execute the load command as the database is not open.", 1},
        {"Missing", true, "no such table: Missing", 1},
        {"Preset; DROP TABLE Preset", true, "Not a table name: \"Preset; DROP TABLE Preset\"", 0},
    };
    // The order matters: the case without a file has to run before another case opens one, since
    // the worker keeps it open from then on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        if (c.open)
            open("");
        CountingSessionDatabase counted(worker.get());
        IdentityProvider provider(c.table, &counted);
        const std::string text = std::string("Unable to get identity for table ") + c.table
            + " The exception was: " + c.reason;
        // The second round shows that a failure is not remembered: it throws, logs one critical
        // message and counts its loads again.
        for (size_t attempt = 1; attempt <= 2; ++attempt) {
            LogCapture capture;
            try {
                provider.getNextIdentity();
                FAIL() << "an id was handed out without a read";
            } catch (const SessionFileException& error) {
                EXPECT_EQ(error.what(), text);
            }
            EXPECT_EQ(capture.messages(QtCriticalMsg), QStringList{QString::fromStdString(text)});
            EXPECT_EQ(counted.loads().size(), c.loads * attempt);
        }
    }

    // Once the file is there, the next call reads it.
    CountingSessionDatabase counted(worker.get());
    IdentityProvider provider("Preset", &counted);
    // The cases above left the file open, so it is closed to make the first call fail. The same
    // provider must then recover and give 3 + 1 = 4.
    std::future<void> closed = worker->closeFile();
    ASSERT_EQ(closed.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_THROW(provider.getNextIdentity(), SessionFileException);
    open("(3)");
    EXPECT_EQ(provider.getNextIdentity(), 4u);
}

} // namespace
