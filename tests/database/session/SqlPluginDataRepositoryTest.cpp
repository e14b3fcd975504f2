/*
 * Checks that plug-in data is stored byte for byte and read back per plug-in id. The repository
 * knows which ids the open file holds: an unknown id is answered with an empty string and saved by
 * INSERT, a known one is saved by UPDATE. That knowledge has to end with the file, which the last
 * test checks. Failed reads are forced by a database wrapper placed between a second repository
 * and the recording one.
 */
#include "database/session/SqlPluginDataRepository.h"

#include "tests/database/session/SessionTableFixture.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <stdexcept>
#include <thread>

using namespace Kestrune::Database;

namespace {

const std::string kInsert = "INSERT INTO PluginData (pluginId, data) VALUES (:pluginId, :data)";
const std::string kUpdate = "UPDATE PluginData SET data = :data WHERE pluginId = :pluginId";
const std::string kDataOf7 = "SELECT data FROM PluginData WHERE pluginId = 7";

class SqlPluginDataRepositoryTest : public SessionTableFixture
{
protected:
    // Counts the loads with exactly this SQL, which shows whether an answer needed the file at
    // all.
    std::size_t loadsOf(const std::string& sql) const
    {
        const auto loads = database.loads();
        return static_cast<std::size_t>(std::count(loads.begin(), loads.end(), sql));
    }

    SqlPluginDataRepository repository{&database};
};

TEST_F(SqlPluginDataRepositoryTest, SavedBytesComeBackExactlyAndAKnownIdIsUpdated)
{
    openSession();
    EXPECT_EQ(repository.loadPluginData(7), "");
    // Id 7 is not in the file, so the empty answer comes without a query.
    EXPECT_EQ(loadsOf(kDataOf7), 0u);

    // The length is given because the data contains a zero byte; without it the array would end
    // after "ab".
    repository.savePluginData(7, QByteArray("ab\0c", 4));
    // Read on the plug-in thread, right after the GUI thread saved.
    std::string loaded;
    std::thread plugins([this, &loaded] { loaded = repository.loadPluginData(7); });
    // The join makes it valid to read loaded on this thread.
    plugins.join();
    EXPECT_EQ(loaded, std::string("ab\0c", 4));

    repository.savePluginData(7, "xyz");
    EXPECT_EQ(database.statements(kInsert).size(), 1u);
    EXPECT_EQ(database.statements(kUpdate).size(), 1u);
    closeSession();
    openSession();
    EXPECT_EQ(repository.loadPluginData(7), "xyz");
}

TEST_F(SqlPluginDataRepositoryTest, NothingIsSavedOrReadWithoutAFile)
{
    LogCapture log;
    repository.savePluginData(7, "lost");
    EXPECT_EQ(repository.loadPluginData(7), "");
    EXPECT_TRUE(database.statements().empty());

}

// Lets every load through but those of plug-in data, which fail as a broken file would.
class FailingDataLoads : public CountingSessionDatabase
{
public:
    using CountingSessionDatabase::CountingSessionDatabase;

    // A result of 0 from rfind means that the SQL starts with this text. Such a load returns a
    // future that already holds the error, so get() throws at once and neither callback runs;
    // other loads go on to the wrapped database.
    std::future<void> load(const std::string& sql, std::function<void(const SqLiteRow&)> onRow,
                           std::function<void()> onDone) override
    {
        if (sql.rfind("SELECT data FROM PluginData", 0) != 0)
            return CountingSessionDatabase::load(sql, std::move(onRow), std::move(onDone));
        std::promise<void> failed;
        failed.set_exception(std::make_exception_ptr(std::runtime_error("disk I/O error")));
        return failed.get_future();
    }
};

TEST_F(SqlPluginDataRepositoryTest, AFailedReadIsLoggedWithItsCauseAndAnswersEmpty)
{
    FailingDataLoads failing(&database);
    SqlPluginDataRepository plugins(&failing);
    openSession("session.db", "INSERT INTO PluginData (pluginId, data) VALUES (7, 'kept');");
    LogCapture log;
    EXPECT_EQ(plugins.loadPluginData(7), "");
    EXPECT_EQ(log.messages(QtCriticalMsg), QStringList{"Unable to load plugin data. Exception was: disk I/O error"});
    // The same row read past the wrapper shows that the data was there and that just the read
    // failed.
    EXPECT_EQ(repository.loadPluginData(7), "kept");
    // The wrapper and its repository are locals and gone before TearDown, so the worker is stopped
    // here, while they can still hear the file close.
    worker->stop();
    worker->wait();
}

TEST_F(SqlPluginDataRepositoryTest, AnIdKnownInOneFileIsNewInTheNext)
{
    openSession("first.db", "INSERT INTO PluginData (pluginId, data) VALUES (7, 'first');");
    EXPECT_EQ(repository.loadPluginData(7), "first");
    closeSession();

    openSession("second.db");
    EXPECT_EQ(repository.loadPluginData(7), "");
    repository.savePluginData(7, "second");
    // An UPDATE would match no row in this file and the data would be lost, hence the INSERT.
    EXPECT_EQ(database.statements(kInsert).size(), 1u);
    EXPECT_TRUE(database.statements(kUpdate).empty());
    EXPECT_EQ(repository.loadPluginData(7), "second");
}

} // namespace
