// First, so that every printer made below sees it.
#include "tests/support/QStringPrinter.h"

#include "core/loading/EntityToDataStorageMapping.h"
#include "tests/core/loading/LoaderTestEntity.h"

#include <gtest/gtest.h>

using Kestrune::Core::DataLoadScope;
using Kestrune::Core::EntityToDataStorageMapping;
using Kestrune::Core::MappingData;

namespace {

class EntityToDataStorageMappingTest : public ::testing::Test
{
protected:
    std::shared_ptr<FakeLoaderTestRecord> record(unsigned long long snapshotId)
    {
        auto made = std::make_shared<FakeLoaderTestRecord>();
        made->snapshotId = snapshotId;
        made->journal = &journal;
        return made;
    }

    void writeLevel(DataLoadScope scope, float level)
    {
        data->forEachTarget(scope, [level](ILoaderTestData& target) { target.setLevel(level); });
    }

    QStringList journal;
    std::shared_ptr<MappingData<ILoaderTestData>> data = std::make_shared<MappingData<ILoaderTestData>>();
    EntityToDataStorageMapping<LoaderTestEntity, ILoaderTestData> mapping{data, {}};
};

TEST_F(EntityToDataStorageMappingTest, RecordAddedTwiceIsWrittenTwiceAndRemovedWithItsEmptyNeighbours)
{
    auto session = record(0);
    auto snapshot = record(4);
    auto other = record(6);
    auto expired = record(8);
    mapping.setMainTarget(session);
    mapping.addTarget(snapshot);
    mapping.addTarget({});
    mapping.addTarget(other);
    mapping.addTarget(expired);
    mapping.addTarget(snapshot);
    expired.reset();

    writeLevel(DataLoadScope::Recalled, 1.0f);
    EXPECT_EQ(journal, (QStringList{"0:level", "4:level", "6:level"}));
    journal.clear();
    snapshot->setLevel(0.0f);
    snapshot->writes.clear();
    writeLevel(DataLoadScope::Recalled, 2.0f);
    // The second entry of the snapshot record writes again (an equal value changes nothing).
    EXPECT_EQ(snapshot->writes, (QStringList{"level"}));

    // Removing an empty reference changes nothing; removing the record takes both of its
    // entries and every empty or expired one, and keeps the order of the rest.
    mapping.removeTarget({});
    EXPECT_EQ(data->additionalTargets.size(), 5u);
    mapping.removeTarget(snapshot);
    ASSERT_EQ(data->additionalTargets.size(), 1u);
    EXPECT_EQ(data->additionalTargets[0].lock(), other);
}

TEST_F(EntityToDataStorageMappingTest, OnlyRecalledObjectsWriteTheirSnapshotTargets)
{
    auto session = record(0);
    mapping.addTarget(record(4));
    const auto snapshot = data->additionalTargets[0].lock();
    EXPECT_FALSE(snapshot);

    auto kept = record(4);
    mapping.clearTargets();
    mapping.addTarget(kept);
    // Re-targeting leaves that one record, as clearing and adding do.
    mapping.addTarget(record(5));
    mapping.retarget(kept);
    ASSERT_EQ(data->additionalTargets.size(), 1u);
    EXPECT_EQ(data->additionalTargets[0].lock(), kept);
    // No main target yet: only the snapshot target of a recalled object is written.
    EXPECT_FALSE(mapping.hasMainTarget());
    writeLevel(DataLoadScope::Recalled, 1.0f);
    EXPECT_EQ(journal, (QStringList{"4:level"}));

    mapping.setMainTarget(session);
    EXPECT_TRUE(mapping.hasMainTarget());
    for (auto scope : {DataLoadScope::SessionOnly, DataLoadScope::SnapshotNotRecalled}) {
        journal.clear();
        writeLevel(scope, float(int(scope)));
        EXPECT_EQ(journal, (QStringList{"0:level"}));
    }
    session.reset();
    EXPECT_FALSE(mapping.hasMainTarget());
}

} // namespace
