#include "common/OscAddress.h"
#include "common/ValueChangeReason.h"
#include "core/loading/InputDataLoader.h"
#include "core/processing/Input.h"
#include "database/snapshot/SqlInputRepository.h"

#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/support/CountingSessionDatabase.h"
#include "tests/support/RecordingScopeManager.h"
#include "tests/support/RecordingSnapshotChangeListener.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::SnapshotLoadContext;
using Kestrune::Database::QueryType;
using KestruneCore::ChannelType;
using KestruneCore::InputPolarity;

namespace {

constexpr unsigned long long StoredSnapshot = 7;
constexpr unsigned long long OtherSnapshot = 3;
constexpr unsigned long long StoredRow = 40;

// Channel 5 in snapshot 7, saved, every value away from the live defaults.
const char* const kStored =
    "INSERT INTO Input(id, snapshotId, channelNumber, channelType, trim, trim_saved, gainTrackingEnabled, "
    "gainTrackingEnabled_saved, delay, delay_saved, delayEnabled, delayEnabled_saved, balance, balance_saved, width, "
    "width_saved, polarity, polarity_saved) VALUES "
    "(40, 7, 5, 0, 6.0, 6.0, 1, 1, 0.25, 0.25, 1, 1, 0.5, 0.5, -0.5, -0.5, 1, 1);";

// The session database as the repository sees it, with a look at each statement queued
// before it is passed on, on the thread that queues it.
class WatchedSessionDatabase : public CountingSessionDatabase
{
public:
    using CountingSessionDatabase::CountingSessionDatabase;

    void execute(Kestrune::Database::QueryId id, Kestrune::Database::SqlQueryParameters&& parameters) override
    {
        if (beforeExecute)
            beforeExecute(parameters);
        CountingSessionDatabase::execute(id, std::move(parameters));
    }

    // Set before any other thread queues a statement.
    std::function<void(const Kestrune::Database::SqlQueryParameters&)> beforeExecute;
};

// The input stage of channel 5 bound to its records in a real session file, recalled through
// its loader.
class RecallRowWritesTest : public SnapshotRepositoryFixture
{
protected:
    void SetUp() override
    {
        SnapshotRepositoryFixture::SetUp();
        open(kStored);
        repository->setSnapshotChangeListener(&listener);
        // The first recall binds the object to its session row.
        loader.loadDataTo(&channel, recall(OtherSnapshot));
        forgetTraffic();
    }

    static SnapshotLoadContext recall(unsigned long long snapshot) { return SnapshotLoadContext{snapshot, false, true}; }

    std::vector<RecordingSessionDatabase::Statement> updatesOf(unsigned long long row) const
    {
        std::vector<RecordingSessionDatabase::Statement> matching;
        for (const auto& statement : statementsOf(QueryType::Update)) {
            if (statement.itemId == row)
                matching.push_back(statement);
        }
        return matching;
    }

    unsigned long long sessionRow()
    {
        const auto record = std::dynamic_pointer_cast<KestruneDatabase::SqlInputData>(
            repository->findOrCreateSessionData(&channel, nullptr).lock());
        return record ? record->id() : 0;
    }

    template <typename T>
    T stored(unsigned long long row, const std::string& column)
    {
        return single<T>("SELECT " + column + " FROM Input WHERE id = " + std::to_string(row), column);
    }

    WatchedSessionDatabase watched{&database};
    std::shared_ptr<KestruneDatabase::SqlInputRepository> repository =
        std::make_shared<KestruneDatabase::SqlInputRepository>(&watched);
    std::shared_ptr<RecordingScopeManager> scopes = std::make_shared<RecordingScopeManager>();
    Kestrune::Core::InputDataLoader loader{repository, scopes, nullptr};
    KestruneCore::Input channel{5, 5, ChannelType::Input, &state, Common::OscAddress(QStringLiteral("/channel/5")),
                                nullptr};
    RecordingSnapshotChangeListener listener;
};

TEST_F(RecallRowWritesTest, ARecallWritesTheSessionRowOnceWithEveryValueAndALaterEditAtOnce)
{
    ASSERT_NE(channel.trimProperty.value(), 6.0f);
    ASSERT_FALSE(channel.delayEnabledProperty.value());
    ASSERT_NE(channel.widthProperty.value(), -0.5f);

    loader.loadDataTo(&channel, recall(StoredSnapshot));

    EXPECT_EQ(channel.trimProperty.value(), 6.0f);
    EXPECT_EQ(channel.polarityProperty.value(), InputPolarity::BothReversed);
    EXPECT_TRUE(channel.gainTrackingEnabledProperty.value());
    EXPECT_TRUE(channel.delayEnabledProperty.value());
    EXPECT_EQ(channel.delayProperty.value(), 0.25f);
    EXPECT_EQ(channel.balanceProperty.value(), 0.5f);
    EXPECT_EQ(channel.widthProperty.value(), -0.5f);
    const unsigned long long session = sessionRow();
    ASSERT_EQ(statementsOf(QueryType::Update).size(), 1u) << "one row write for seven changed values";
    const auto written = updatesOf(session);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written.front().value(":trim").toFloat(), 6.0f);
    EXPECT_EQ(written.front().value(":width").toFloat(), -0.5f);
    EXPECT_EQ(written.front().value(":balance").toFloat(), 0.5f) << "the last value copied is in the row";
    EXPECT_EQ(stored<float>(session, "trim"), 6.0f);
    EXPECT_EQ(stored<float>(session, "trim_saved"), 6.0f);
    EXPECT_EQ(stored<int>(session, "polarity"), int(InputPolarity::BothReversed));
    EXPECT_TRUE(stored<bool>(session, "gainTrackingEnabled"));
    EXPECT_TRUE(stored<bool>(session, "delayEnabled"));
    EXPECT_EQ(stored<float>(session, "delay"), 0.25f);
    EXPECT_EQ(stored<float>(session, "width"), -0.5f);
    EXPECT_EQ(stored<float>(session, "balance"), 0.5f);
    EXPECT_TRUE(listener.changed().empty()) << "the session row keeps its saved values in step";

    // An edit outside a recall is queued by the setter itself, in both rows.
    forgetTraffic();
    channel.trimProperty.setValue(-3.0f, false, ValueChangeReason::Direct);
    ASSERT_EQ(updatesOf(session).size(), 1u);
    ASSERT_EQ(updatesOf(StoredRow).size(), 1u);
    EXPECT_EQ(updatesOf(StoredRow).front().value(":trim").toFloat(), -3.0f);
    EXPECT_EQ(listener.changed(), std::vector<unsigned long long>{StoredSnapshot});
    channel.delayProperty.setValue(0.5f, false, ValueChangeReason::Direct);
    EXPECT_EQ(updatesOf(session).size(), 2u);
    EXPECT_EQ(stored<float>(session, "trim"), -3.0f);
    EXPECT_EQ(stored<float>(session, "delay"), 0.5f);
    EXPECT_EQ(stored<float>(StoredRow, "trim"), -3.0f);
    EXPECT_EQ(stored<float>(StoredRow, "trim_saved"), 6.0f);
    EXPECT_EQ(stored<float>(StoredRow, "delay"), 0.5f);
}

TEST_F(RecallRowWritesTest, ValuesTheScopesRefuseGoBackIntoTheRecalledRowOnceAndReportItChanged)
{
    const float liveTrim = channel.trimProperty.value();
    const float liveDelay = channel.delayProperty.value();
    scopes->answers[QStringLiteral("inputTrim")] = false;
    scopes->answers[QStringLiteral("inputDelay")] = false;

    loader.loadDataTo(&channel, recall(StoredSnapshot));

    EXPECT_EQ(channel.trimProperty.value(), liveTrim);
    EXPECT_EQ(channel.widthProperty.value(), -0.5f);
    const auto recalledRow = updatesOf(StoredRow);
    ASSERT_EQ(recalledRow.size(), 1u) << "four values written back, one row write";
    EXPECT_EQ(recalledRow.front().value(":trim").toFloat(), liveTrim);
    EXPECT_EQ(recalledRow.front().value(":delay").toFloat(), liveDelay);
    EXPECT_EQ(updatesOf(sessionRow()).size(), 1u);
    EXPECT_EQ(listener.changed(), std::vector<unsigned long long>{StoredSnapshot});
    EXPECT_EQ(stored<float>(StoredRow, "trim"), liveTrim);
    EXPECT_EQ(stored<float>(StoredRow, "trim_saved"), 6.0f);
    EXPECT_FALSE(stored<bool>(StoredRow, "delayEnabled"));
    EXPECT_EQ(stored<int>(StoredRow, "polarity"), int(channel.polarityProperty.value()));
    EXPECT_EQ(stored<float>(sessionRow(), "width"), -0.5f);
}

// A recall of a snapshot with an unsaved value reverts the value on the recalling thread and
// reports the record changed at once, while the scene may edit the same object. The recall
// first takes the snapshot's records out of the object's targets, under the lock the scene's
// writes take: an edit made during the report writes the session row only, and the recalled
// row reads no value of the scene's while the recalling thread writes it. The threads wait for
// each other with relaxed atomics only, which order nothing for the race detector.
TEST_F(RecallRowWritesTest, ARecallOfUnsavedValuesRevertsThemWhileTheSceneEditsTheObject)
{
    loader.loadDataTo(&channel, recall(StoredSnapshot));
    channel.trimProperty.setValue(-3.0f, false, ValueChangeReason::Direct);
    ASSERT_EQ(stored<float>(StoredRow, "trim"), -3.0f);
    ASSERT_EQ(stored<float>(StoredRow, "trim_saved"), 6.0f);
    const unsigned long long session = sessionRow();
    const std::size_t changesBefore = listener.changed().size();
    forgetTraffic();

    static thread_local bool recalling = false;
    std::atomic<bool> reporting{false};
    std::atomic<bool> edited{false};
    bool paused = false;
    const auto waitFor = [](const std::atomic<bool>& flag) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!flag.load(std::memory_order_relaxed)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            // Sleeps rather than spins: a spinning thread's accesses would push its earlier
            // ones out of the detector's history, and a report needs both stacks.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    // The reverted row's report, on the recalling thread, waits for one edit of the scene.
    watched.beforeExecute = [&](const Kestrune::Database::SqlQueryParameters& parameters) {
        if (!recalling || paused || parameters.itemId() != StoredRow)
            return;
        paused = true;
        reporting.store(true, std::memory_order_relaxed);
        waitFor(edited);
    };
    bool sceneEdited = false;
    std::thread scene([&] {
        sceneEdited = waitFor(reporting);
        if (sceneEdited)
            channel.widthProperty.setValue(0.25f, false, ValueChangeReason::Direct);
        edited.store(true, std::memory_order_relaxed);
    });
    std::thread recaller([&] {
        recalling = true;
        // As a recall starts on its worker.
        loader.onSnapshotLoadStarted();
        loader.loadDataTo(&channel, recall(StoredSnapshot));
    });
    recaller.join();
    scene.join();
    watched.beforeExecute = nullptr;

    ASSERT_TRUE(paused) << "the reverted row was reported";
    ASSERT_TRUE(sceneEdited) << "the scene edited during the report";
    bool sessionTookTheEdit = false;
    for (const auto& update : updatesOf(session))
        sessionTookTheEdit = sessionTookTheEdit || update.value(":width").toFloat() == 0.25f;
    EXPECT_TRUE(sessionTookTheEdit);
    EXPECT_EQ(channel.trimProperty.value(), 6.0f);
    EXPECT_EQ(channel.widthProperty.value(), -0.5f);
    EXPECT_EQ(stored<float>(StoredRow, "trim"), 6.0f) << "the unsaved value was reverted";
    EXPECT_EQ(stored<float>(StoredRow, "width"), -0.5f) << "the edit during the report stayed out of the row";
    EXPECT_EQ(stored<float>(StoredRow, "width_saved"), -0.5f);
    EXPECT_EQ(listener.changed().size(), changesBefore) << "the recalled snapshot has no unsaved value";

    // Bound to the recalled row again, the scene's edits reach it.
    channel.widthProperty.setValue(0.25f, false, ValueChangeReason::Direct);
    EXPECT_EQ(stored<float>(StoredRow, "width"), 0.25f);
}

} // namespace
