// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/loading/AutomixerDataLoader.h"
#include "tests/support/FakeAutomixerRecord.h"
#include "tests/support/FakeRepository.h"
#include "tests/support/RecordingAutomixer.h"
#include "tests/support/RecordingScopeManager.h"

#include <gtest/gtest.h>

namespace {

// Checks how the automixer loader moves values between a snapshot record, the session record and a
// live automixer. Each test loads once, which leaves a record for snapshot 4 beside session record
// 0, then changes the snapshot record and loads again. Values the scope manager lets in reach the
// live object and the session record; when it refuses, the snapshot record takes the live values
// instead.
class AutomixerLoaderTest : public ::testing::Test
{
protected:
    static constexpr unsigned long long Snapshot = 4;
    using AutomixerRepository =
        FakeRepository<Kestrune::Core::IAutomixer, Kestrune::Core::IAutomixerData, FakeAutomixerRecord>;

    static Kestrune::Core::SnapshotLoadContext recall() { return Kestrune::Core::SnapshotLoadContext{Snapshot, false, true}; }

    // The switches are stored as the opposite of their live state, so call this again once a
    // recall has changed them.
    void storeOthers(FakeAutomixerRecord& record)
    {
        record.mixerBFloorValue().store(-50.0f);
        record.mixerAFloorValue().store(-60.0f);
        record.mixerBEnabledValue().store(!automixer.mixerBEnabled.value());
        record.mixerAEnabledValue().store(!automixer.mixerAEnabled.value());
    }

    RecordingAutomixer automixer;
    std::shared_ptr<RecordingScopeManager> scopes = std::make_shared<RecordingScopeManager>();
    std::shared_ptr<AutomixerRepository> records = std::make_shared<AutomixerRepository>();
    // Declared last because members initialise in declaration order and the loader takes records
    // and scopes.
    Kestrune::Core::AutomixerDataLoader loader{records, scopes, nullptr};
};

TEST_F(AutomixerLoaderTest, ARecallSetsTheFloorsThenTheSwitchesOrStoresTheLiveOnes)
{
    loader.loadDataTo(&automixer, recall());
    auto record = records->record(&automixer, Snapshot);
    auto session = records->record(&automixer, 0);
    const QStringList rows{"mixerBFloor", "mixerAFloor", "mixerBEnabled", "mixerAEnabled"};

    storeOthers(*record);
    session->writes.clear();
    scopes->calls.clear();
    loader.loadDataTo(&automixer, recall());
    // Recalled values reach the session record only, in row order.
    EXPECT_EQ(session->writes, rows);
    EXPECT_TRUE(record->writes.isEmpty());
    EXPECT_EQ(automixer.mixerAFloor.value(), -60.0f);
    // The copier's own question, then one per row.
    EXPECT_EQ(scopes->calls.size(), 1 + 4);

    storeOthers(*record);
    // The recall above left the live floors at -50 and -60, so the record needs other values for
    // the refused load to overwrite.
    record->mixerBFloorValue().store(-70.0f);
    record->mixerAFloorValue().store(-80.0f);
    scopes->answers["automixer"] = false;
    record->writes.clear();
    loader.loadDataTo(&automixer, recall());
    EXPECT_EQ(record->writes.join(QLatin1Char(' ')).toStdString(), rows.join(QLatin1Char(' ')).toStdString());
    EXPECT_EQ(record->mixerBFloor(), -50.0f);
    EXPECT_EQ(record->mixerAFloor(), -60.0f);
}

// The top of the range is -30: a stored -20 goes live as -30, while the snapshot record keeps its
// -20.
TEST_F(AutomixerLoaderTest, AStoredFloorAboveTheRangeIsClampedInTheSessionRecordOnly)
{
    loader.loadDataTo(&automixer, recall());
    auto record = records->record(&automixer, Snapshot);
    record->mixerAFloorValue().store(-20.0f);

    loader.loadDataTo(&automixer, recall());

    EXPECT_EQ(automixer.mixerAFloor.value(), -30.0f);
    EXPECT_EQ(records->record(&automixer, 0)->mixerAFloor(), -30.0f);
    EXPECT_EQ(record->mixerAFloor(), -20.0f);
}

} // namespace
