/*
 * Checks how a change travels from a mapped property to a listener. A property compares the new
 * value with its current one and calls the notifier it is given only if they differ; a record
 * passes its own notifier, which hands the record on to a typed listener. Saved values form a
 * second copy that save and revert reconcile with the current one, without any report. The last
 * tests cover records: registering properties, reporting only while the record lives, and
 * switching between listeners.
 */
#include "database/snapshot/DataChangedNotifier.h"
#include "database/snapshot/MappedSqlProperty.h"
#include "database/snapshot/MappedSqlValue.h"

#include "tests/database/snapshot/StripTestRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using namespace Kestrune::Database;

namespace {

class CountingNotifier : public IDataChangedNotifier
{
public:
    void notify() override { ++count; }
    int count = 0;
};

// Keeps bare addresses for comparison only, so an entry neither extends a record's life nor may be
// dereferenced after it.
class RecordingListener : public IDataChangeListener<StripTestRecord>
{
public:
    void dataChanged(const std::shared_ptr<StripTestRecord>& record) override { changed.push_back(record.get()); }
    std::vector<StripTestRecord*> changed;
};

// Compares unequal to everything, itself included, which defeats any test for equality.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(MappedSqlPropertyTest, OnlyAChangeOfTheCurrentValueIsReported)
{
    // Starting values, the value set, and what must come out; notifies is the number of reports
    // expected from that single set.
    struct Case
    {
        const char* name;
        float current;
        float saved;
        bool syncSaved;
        float set;
        int notifies;
        float expectedCurrent;
        float expectedSaved;
    };
    const Case cases[] = {
        {"equal value", 2.0f, 2.0f, false, 2.0f, 0, 2.0f, 2.0f},
        {"equal value leaves a differing twin", 2.0f, 1.0f, false, 2.0f, 0, 2.0f, 1.0f},
        {"equal value with sync pulls the twin along", 2.0f, 1.0f, true, 2.0f, 0, 2.0f, 2.0f},
        {"negative zero over zero", 0.0f, 0.0f, false, -0.0f, 0, 0.0f, 0.0f},
        {"new value", 2.0f, 2.0f, false, 3.0f, 1, 3.0f, 2.0f},
        {"new value with sync", 2.0f, 2.0f, true, 3.0f, 1, 3.0f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MappedSqlProperty<float> property(nullptr, c.current);
        // Written directly, since the constructor gives both copies the same value and some cases
        // need them to differ.
        property.savedValue = c.saved;
        if (c.syncSaved)
            property.enableSyncSaved();
        CountingNotifier notifier;
        property.set(c.set, notifier);
        EXPECT_EQ(notifier.count, c.notifies);
        EXPECT_EQ(property.value, c.expectedCurrent);
        EXPECT_EQ(property.savedValue, c.expectedSaved);
        // Needed beside the comparisons above because -0.0 == 0.0: only the sign bit shows whether
        // the negative zero was stored. No case expects a negative result.
        EXPECT_FALSE(std::signbit(property.value)) << "a set that compares equal writes nothing";
    }
}

TEST(MappedSqlPropertyTest, NaNIsAChangeEveryTime)
{
    MappedSqlProperty<float> property(nullptr, kNaN);
    CountingNotifier notifier;
    property.set(kNaN, notifier);
    property.set(kNaN, notifier);
    EXPECT_EQ(notifier.count, 2);
    // Copying NaN from one side to the other still leaves two values that compare unequal, so the
    // second pass answers the same as the first.
    for (int call = 0; call < 2; ++call) {
        EXPECT_TRUE(property.hasUnsavedChanges());
        EXPECT_TRUE(property.revert());
        EXPECT_TRUE(property.save());
    }
}

TEST(MappedSqlPropertyTest, RevertAndSaveAnswerTrueOnceAndNeverNotify)
{
    MappedSqlProperty<QString> property(nullptr, QStringLiteral("Kick"));
    CountingNotifier notifier;
    // A new property starts with both copies equal, so there is nothing to revert or save.
    EXPECT_FALSE(property.revert());
    EXPECT_FALSE(property.save());

    property.set(QStringLiteral("Snare"), notifier);
    EXPECT_TRUE(property.hasUnsavedChanges());
    EXPECT_TRUE(property.revert());
    EXPECT_EQ(property.value, QStringLiteral("Kick"));
    EXPECT_FALSE(property.revert());
    EXPECT_FALSE(property.hasUnsavedChanges());

    property.set(QStringLiteral("Tom"), notifier);
    EXPECT_TRUE(property.save());
    EXPECT_EQ(property.savedValue, QStringLiteral("Tom"));
    EXPECT_FALSE(property.save());
    // Snare and Tom count; the revert to Kick changed the current value as well but reported
    // nothing.
    EXPECT_EQ(notifier.count, 2) << "only the two sets reported";

    // From here a set moves both copies together, so Hat leaves no unsaved change.
    property.enableSyncSaved();
    property.set(QStringLiteral("Hat"), notifier);
    EXPECT_FALSE(property.hasUnsavedChanges());
}

TEST(MappedSqlValueTest, HasNoSavedStateAndReportsChangesOnly)
{
    MappedSqlValue<unsigned long long> value(nullptr, 10);
    CountingNotifier notifier;
    value.set(10, notifier);
    EXPECT_EQ(notifier.count, 0);
    value.set(250, notifier);
    EXPECT_EQ(notifier.count, 1);
    // Without a saved copy there is nothing to keep in step, so this call has no effect on the
    // answers below.
    value.enableSyncSaved();
    EXPECT_FALSE(value.hasUnsavedChanges());
    EXPECT_FALSE(value.revert());
    EXPECT_FALSE(value.save());
    EXPECT_EQ(value.value, 250u);
}

TEST(SqlDataItemTest, PropertiesRegisterInDeclarationOrderAndNullIsIgnored)
{
    StripTestRecord record(7, 3, 1, KestruneCore::ChannelType::Input, 1, StripKind::Channel);
    EXPECT_EQ(record.id(), 7u);
    EXPECT_EQ(record.snapshotId(), 3u);
    ASSERT_EQ(record.properties().size(), 3u);
    // The list holds the addresses of the record's own members, so front is the balance property
    // itself and not a copy.
    EXPECT_EQ(record.properties().front(), &record.balanceProperty());

    record.addProperty(nullptr);
    EXPECT_EQ(record.properties().size(), 3u);
    record.addProperty(&record.balanceProperty());
    ASSERT_EQ(record.properties().size(), 4u);
    EXPECT_EQ(record.properties().back(), &record.balanceProperty()) << "no duplicate check";
}

TEST(SqlDataItemTest, ChangesReachTheListenerOnlyThroughALiveRecordsNotifier)
{
    RecordingListener listener;
    auto record = std::make_shared<StripTestRecord>(1, 2, 3, KestruneCore::ChannelType::Bus, 3, StripKind::Channel);
    record->setBalance(0.5f);
    EXPECT_EQ(record->balance(), 0.5f) << "a record without repository changes silently";

    record->setNotifier(std::make_unique<DataChangedNotifier<StripTestRecord>>(&listener, record));
    // Equal to the balance set above, so it reports nothing; the two entries expected below come
    // from the next two setters.
    record->setBalance(0.5f);
    record->setLcrBlend(0.25f);
    record->setLrmSendGain(-10.0f);
    EXPECT_EQ(listener.changed, (std::vector<StripTestRecord*>{record.get(), record.get()}));

    // Holds the record without owning it: after the reset, notify finds no record and leaves the
    // list at two entries. An owning notifier stored in its own record would keep that record
    // alive for good.
    DataChangedNotifier<StripTestRecord> orphan(&listener, record);
    record.reset();
    orphan.notify();
    EXPECT_EQ(listener.changed.size(), 2u);
}

TEST(SqlDataItemTest, ARecordReportsToTheListenerItWasLastHandedTo)
{
    RecordingListener first;
    RecordingListener second;
    auto record = std::make_shared<StripTestRecord>(1, 2, 3, KestruneCore::ChannelType::Bus, 3, StripKind::Channel);

    // Each binding replaces the one before, whichever of the two calls makes it. The balances 0.5,
    // 0.25 and 0.125 all differ, so each set reports once: to first, then second, then first
    // again.
    record->reportChangesTo<StripTestRecord>(&first, record);
    record->setBalance(0.5f);
    EXPECT_EQ(first.changed, (std::vector<StripTestRecord*>{record.get()}));

    record->setNotifier(std::make_unique<DataChangedNotifier<StripTestRecord>>(&second, record));
    record->setBalance(0.25f);
    record->reportChangesTo<StripTestRecord>(&first, record);
    record->setBalance(0.125f);
    EXPECT_EQ(first.changed, (std::vector<StripTestRecord*>{record.get(), record.get()}));
    EXPECT_EQ(second.changed, (std::vector<StripTestRecord*>{record.get()}));
}

} // namespace
