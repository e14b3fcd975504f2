#include "database/snapshot/SqlInputRepository.h"
#include "database/snapshot/SqlPanRepository.h"

#include "common/OscAddress.h"
#include "common/StopRequest.h"
#include "core/processing/Input.h"
#include "core/processing/Panner.h"
#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/support/LambdaValueCopier.h"

#include <chrono>
#include <future>
#include <string>

using Kestrune::Common::StopRequest;
using Kestrune::Core::IPanner;
using Kestrune::Core::PanType;
using Kestrune::Database::QueryType;
using KestruneCore::ChannelType;
using KestruneCore::IInput;
using KestruneCore::IInputData;
using KestruneCore::IPanData;
using KestruneDatabase::SqlInputRepository;
using KestruneDatabase::SqlPanRepository;

namespace {

// Rows of one snapshot far beyond what its objects use.
constexpr int kRows = 400000;
// A read of kRows rows that compared each row with the ones before it would take minutes;
// one that costs the same for every row takes a few seconds.
constexpr std::chrono::seconds kReadBound(60);

// Rows of a snapshot as no program run writes them but a file grown by other means may hold
// them: many rows with the keys of one object, or far more rows than the snapshot's objects
// use, each with keys of its own. Each row costs the read no more than the first: the first
// row read for an object is its record, whatever follows, and the object is found.
class RepeatedKeyRowsTest : public SnapshotRepositoryFixture
{
protected:
    SqlPanRepository pans{&database};
    SqlInputRepository inputs{&database};
    Kestrune::Core::Panner ownPan{&state, 5, 5, 5, ChannelType::Input, PanType::Channel};
    KestruneCore::Input channel5{5, 5, ChannelType::Input, &state, Common::OscAddress(QStringLiteral("/channel/5")),
                                 nullptr};

    // Reads the snapshot's rows by looking for the object's record on another thread; a read
    // past the bound is stopped, so that the test ends, and fails.
    template <typename Repository, typename Entity>
    auto findWithinBound(Repository& repository, Entity* entity, unsigned long long snapshot)
    {
        auto found =
            std::async(std::launch::async, [&] { return repository.findData(entity, snapshot, true).lock(); });
        if (found.wait_for(kReadBound) != std::future_status::ready) {
            StopRequest::raise();
            found.wait();
            StopRequest::clear();
            ADD_FAILURE() << "the rows were not read within " << kReadBound.count() << " s";
            return decltype(found.get())();
        }
        return found.get();
    }

    // kRows rows into the table, ids from firstId on, with the columns and the values given
    // (":i" is the row's number, from 1).
    static std::string rowsOf(const std::string& table, const std::string& columns, const std::string& values,
                              int firstId)
    {
        return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kRows)
               + ") INSERT INTO " + table + " (id, " + columns + ") SELECT i + " + std::to_string(firstId - 1) + ", "
               + values + " FROM n;";
    }
};

TEST_F(RepeatedKeyRowsTest, ManyRowsForOneObjectReadInTimeOfTheirNumberAndTheFirstIsTheObjects)
{
    const std::string panColumns = "snapshotId, parentId, channelNumber, channelType, panType, balance, balance_saved";
    struct Case
    {
        const char* name;
        std::string seed;
        float expectedBalance;
    };
    const Case cases[] = {
        // The first row read (the lowest id) holds 0.25; the copies after it 0.5.
        {"one panner's row repeated",
         "INSERT INTO Pan (id, " + panColumns + ") VALUES (10, 7, 5, 5, 0, 0, 0.25, 0.25);"
             + rowsOf("Pan", panColumns, "7, 5, 5, 0, 0, 0.5, 0.5", 11),
         0.25f},
        // Sends of channel 5 to buses that do not exist, each a key of its own.
        {"far more panners than the channel has",
         "INSERT INTO Pan (id, " + panColumns + ") VALUES (10, 7, 5, 5, 0, 0, -0.75, -0.75);"
             + rowsOf("Pan", panColumns, "7, 1000 + i, 5, 0, 1, 0.5, 0.5", 11),
         -0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.seed);
        const auto found = findWithinBound(pans, &ownPan, 7);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->balance(), c.expectedBalance);
        EXPECT_EQ(std::dynamic_pointer_cast<KestruneDatabase::SqlPanData>(found)->id(), 10u);
        // Read once: a second look finds the same record.
        EXPECT_EQ(pans.findData(&ownPan, 7, true).lock(), found);
    }

    // A channel's input row repeated, in a table with no more keys than the channel's.
    const std::string inputColumns = "snapshotId, channelNumber, channelType, trim, trim_saved";
    open("INSERT INTO Input (id, " + inputColumns + ") VALUES (40, 7, 5, 0, 3.0, 3.0);"
         + rowsOf("Input", inputColumns, "7, 5, 0, 1.0, 1.0", 41));
    const auto input = findWithinBound(inputs, static_cast<IInput*>(&channel5), 7);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->trim(), 3.0f);
    // A change goes to the row that was read, and only to it.
    forgetTraffic();
    std::dynamic_pointer_cast<KestruneDatabase::SqlInputData>(input)->setTrim(6.0f);
    const auto updates = statementsOf(QueryType::Update);
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates.front().itemId, 40u);
}

// Two requests that both missed the object's record (a recall on the pool and the GUI thread
// at once) get one record, and the snapshot gets one row for the object.
TEST_F(RepeatedKeyRowsTest, AnObjectsRecordMadeTwiceIsStoredOnce)
{
    open();
    LambdaValueCopier<IPanner, IPanData> copier([](IPanner*, IPanData& data) { data.setBalance(0.75f); });
    const auto first = pans.createData(&ownPan, 3, &copier).lock();
    const auto second = pans.createData(&ownPan, 3, &copier).lock();
    ASSERT_TRUE(first);
    EXPECT_EQ(second, first);
    EXPECT_EQ(statementsOf(QueryType::Insert).size(), 1u);
    EXPECT_EQ(single<int>("SELECT count(*) AS n FROM Pan WHERE snapshotId = 3", "n"), 1);
}

} // namespace
