/*
 * Exercises the mapping objects that a table definition builds: reading a row into a record,
 * binding a record to INSERT and UPDATE parameters, and hashing and matching records against live
 * objects. Rows come from SELECTs of literals on an in-memory database, so no table has to exist.
 * The matching tests rest on two different rules: a record meets a live object by its keys, but
 * another record by its id. The last test puts both rules to work in an unordered_set of wrappers,
 * where a live object is used to look up its stored record.
 */
#include "database/snapshot/DataItemWrapper.h"
#include "database/snapshot/SqlTableDefinition.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteException.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include "tests/database/snapshot/StripTestRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <unordered_set>

using namespace Kestrune::Database;
using KestruneCore::ChannelType;

namespace {

// Stands in for the live object; the mapping needs only the getter that pairs with the record's
// key.
struct FakeSlot
{
    quint16 slot = 0;
    quint16 slotNumber() const { return slot; }
};

// An effect-slot shape (one key) and an automixer shape (no key at all).
class SlotRecord : public SqlDataItem<INoData>
{
public:
    SlotRecord(unsigned long long id, unsigned long long snapshotId, quint16 slot)
        : SqlDataItem(id, snapshotId)
        , m_slot(slot)
    {
    }

    // The automixer shape has no key to build from.
    SlotRecord(unsigned long long id, unsigned long long snapshotId)
        : SlotRecord(id, snapshotId, 0)
    {
    }

    quint16 slotNumber() const { return m_slot; }

    // Builds the same table with or without its key column. Record and live types stay the same,
    // so differences in hash, matching and parameter count come from the key alone.
    static SqlTableMapping<SlotRecord, FakeSlot> createMappings(bool keyed)
    {
        using Definition = SqlTableDefinition<SlotRecord, FakeSlot>;
        Definition definition("Slot");
        if (keyed)
            definition
                .withKeys(Definition::idColumn("id", &SlotRecord::id),
                          Definition::functionColumn("snapshotId", &SlotRecord::snapshotId),
                          Definition::keyColumn("slotNumber", &SlotRecord::slotNumber, &FakeSlot::slotNumber))
                .withProperties(Definition::propertyColumn("level", &SlotRecord::m_level));
        else
            definition
                .withKeys(Definition::idColumn("id", &SlotRecord::id),
                          Definition::functionColumn("snapshotId", &SlotRecord::snapshotId))
                .withProperties(Definition::propertyColumn("level", &SlotRecord::m_level));
        return definition.buildMapping();
    }

    const quint16 m_slot;
    MappedSqlProperty<float> m_level{this, 0.0f};
};

// Keeps the binding order, so a comparison with a literal list also checks the order of the
// parameters.
std::vector<std::string> names(const SqlQueryParameters& parameters)
{
    std::vector<std::string> result;
    for (const auto& value : parameters.values())
        result.push_back(value.first);
    return result;
}

class SqlTableMappingTest : public ::testing::Test
{
protected:
    // An in-memory SQLite database lives only as long as its connection, and the fixture is built
    // anew for each test, so no rows carry over between tests.
    SqLiteDatabase database{QStringLiteral(":memory:"), SqLiteDatabase::OpenMode::ReadWriteCreate};
    SqlTableMapping<StripTestRecord, FakeStrip> pan = StripTestRecord::createMappings("Pan");

    // Runs the query and hands its first row to the check. ASSERT_TRUE can only be used in a
    // function returning void, hence the callback instead of a returned row. The statement ends
    // with this call, so a check must not keep the row. If there is no row the check is skipped
    // and the test fails.
    void withRow(const std::string& sql, const std::function<void(const SqLiteRow&)>& check)
    {
        std::unique_ptr<SqLiteStatement> statement = database.prepare(sql);
        ASSERT_TRUE(statement->step()) << sql;
        check(SqLiteRow(*statement));
    }

    std::shared_ptr<StripTestRecord> record(unsigned long long id, unsigned long long snapshot, quint16 number,
                                            ChannelType type, quint16 parent, StripKind kind)
    {
        return std::make_shared<StripTestRecord>(id, snapshot, number, type, parent, kind);
    }
};

TEST_F(SqlTableMappingTest, ARowBecomesARecordWithBothValuesAndNoReport)
{
    // The aliases stand in for the table's columns. Current and saved balance differ on purpose,
    // 6.0 against 1.0, so swapped columns would be noticed.
    withRow("SELECT 12 AS id, 7 AS snapshotId, 70005 AS channelNumber, 3 AS channelType, 5 AS parentId, "
            "-2 AS panType, 6.0 AS balance, 1.0 AS balance_saved, 0.5 AS lcrBlend, 0.5 AS lcrBlend_saved, "
            "-20.0 AS lrmSendGain, -30.0 AS lrmSendGain_saved",
            [this](const SqLiteRow& row) {
                const std::shared_ptr<StripTestRecord> loaded = pan.createDataItem(row);
                EXPECT_EQ(loaded->id(), 12u);
                EXPECT_EQ(loaded->snapshotId(), 7u);
                // Channel numbers are cut to 16 bits: 70005 - 65536 = 4469.
                EXPECT_EQ(loaded->channelNumber(), 70005 & 0xFFFF);
                EXPECT_EQ(loaded->channelType(), ChannelType::Master);
                EXPECT_EQ(loaded->stripKind(), StripKind::Negative);
                EXPECT_EQ(loaded->balance(), 6.0f);
                EXPECT_EQ(loaded->balanceProperty().savedValue, 1.0f);
                // Loading keeps the difference between 6.0 and 1.0 visible as an unsaved change,
                // yet leaves syncSaved off.
                EXPECT_TRUE(loaded->balanceProperty().hasUnsavedChanges());
                EXPECT_FALSE(loaded->balanceProperty().syncSaved);
                EXPECT_EQ(loaded->lrmSendGain(), -20.0f);
            });
}

TEST_F(SqlTableMappingTest, ARowWithoutOneSavedColumnFails)
{
    withRow("SELECT 1 AS id, 7 AS snapshotId, 1 AS channelNumber, 0 AS channelType, 1 AS parentId, 0 AS panType, "
            "6.0 AS balance, 1.0 AS balance_saved, 0.5 AS lcrBlend, 0.5 AS lcrBlend_saved, -20.0 AS lrmSendGain",
            [this](const SqLiteRow& row) {
                // The row has all the columns but the last twin, so a single missing saved column
                // is enough to make the load throw. ADD_FAILURE is reached only if nothing was
                // thrown.
                try {
                    pan.createDataItem(row);
                    ADD_FAILURE() << "the row has no lrmSendGain_saved";
                } catch (const SqLiteException& error) {
                    EXPECT_EQ(error.errorCode(), -1);
                    // A find from the back limited to position 0 returns 0 only if the message
                    // starts with this text; the rest of the message is left open.
                    EXPECT_EQ(std::string(error.what()).rfind("Unable to find column: ", 0), 0u) << error.what();
                }
            });
}

TEST_F(SqlTableMappingTest, BindersBindIdKeysAndBothValuesInColumnOrder)
{
    auto strip = record(21, 4, 5, ChannelType::Input, 3, StripKind::Send);
    // The two values are written straight into the property and differ, so a binder that used one
    // of them twice would fail below.
    strip->balanceProperty().value = 0.75f;
    strip->balanceProperty().savedValue = -0.25f;

    const SqlQueryParameters insert = pan.insertQueryBinder->bind(strip);
    EXPECT_EQ(insert.itemId(), 21u);
    EXPECT_EQ(names(insert), (std::vector<std::string>{":id", ":snapshotId", ":channelNumber", ":channelType",
                                                       ":parentId", ":panType", ":balance", ":balance_saved",
                                                       ":lcrBlend", ":lcrBlend_saved", ":lrmSendGain",
                                                       ":lrmSendGain_saved"}));
    EXPECT_EQ(insert.values().at(0).second.toULongLong(), 21u);
    EXPECT_EQ(insert.values().at(1).second.toULongLong(), 4u);
    // Index 5 is :panType, after the id, the snapshot and three keys; the enumeration is bound as
    // its number, and Send is 1.
    EXPECT_EQ(insert.values().at(5).second.toInt(), 1);
    EXPECT_EQ(insert.values().at(6).second.toFloat(), 0.75f);
    EXPECT_EQ(insert.values().at(7).second.toFloat(), -0.25f);

    // Keys and snapshot are missing here because an UPDATE does not change them. The id is bound
    // first although it stands last in the SQL text, which works because the parameters are named.
    const SqlQueryParameters update = pan.updateQueryBinder->bind(strip);
    EXPECT_EQ(update.itemId(), 21u);
    EXPECT_EQ(names(update), (std::vector<std::string>{":id", ":balance", ":balance_saved", ":lcrBlend",
                                                       ":lcrBlend_saved", ":lrmSendGain", ":lrmSendGain_saved"}));
}

// The hash is taken from the keys on both sides, so a stored record and its live object hash
// alike. Equality depends on the pairing: record against live object compares the keys, record
// against record compares the id.
TEST_F(SqlTableMappingTest, RecordsAndLiveObjectsHashAndMatchByKeys)
{
    const FakeStrip send{5, ChannelType::Input, 3, StripKind::Send};
    FakeStrip live = send;
    const auto stored = record(1, 7, 5, ChannelType::Input, 3, StripKind::Send);
    const auto sameKeysOtherSnapshot = record(2, 0, 5, ChannelType::Input, 3, StripKind::Send);
    const auto& comparer = *pan.objectComparer;

    EXPECT_EQ(comparer.hash(stored), comparer.hash(&live));
    EXPECT_EQ(comparer.hash(stored), comparer.hash(sameKeysOtherSnapshot)) << "the snapshot never changes a hash";
    EXPECT_TRUE(comparer.equal(stored, &live));
    // Both records hold the same four keys, but ids 1 and 2 differ.
    EXPECT_FALSE(comparer.equal(stored, sameKeysOtherSnapshot)) << "records match by id only";
    // The reverse case: the snapshot and the four keys all differ, but both records have id 1, so
    // they are equal.
    EXPECT_TRUE(comparer.equal(stored, record(1, 9, 8, ChannelType::Bus, 1, StripKind::Channel)));
    EXPECT_FALSE(comparer.equal(stored, nullptr));
    EXPECT_FALSE(comparer.equal(nullptr, &live));

    const struct
    {
        const char* name;
        FakeStrip other;
    } differing[] = {
        {"channel number", {6, ChannelType::Input, 3, StripKind::Send}},
        {"channel type", {5, ChannelType::Bus, 3, StripKind::Send}},
        {"parent", {5, ChannelType::Input, 4, StripKind::Send}},
        {"kind alone", {5, ChannelType::Input, 3, StripKind::Channel}},
    };
    // Each entry changes exactly one of the four keys of the stored strip, so a key left out of
    // the comparison or of the hash is named by the trace.
    for (const auto& c : differing) {
        SCOPED_TRACE(c.name);
        // The table is const, so a local copy supplies the plain FakeStrip pointer.
        FakeStrip other = c.other;
        EXPECT_FALSE(comparer.equal(stored, &other));
        EXPECT_NE(comparer.hash(stored), comparer.hash(&other));
    }
}

TEST_F(SqlTableMappingTest, HashesFoldEachKeyAfterTheSnapshotsZero)
{
    const auto keyless = SlotRecord::createMappings(false);
    const auto keyed = SlotRecord::createMappings(true);
    FakeSlot slot3{3};
    FakeSlot slot9{9};

    // The records differ in id, snapshot and slot, so equal hashes below show that none of the
    // three enters a keyless hash.
    const auto a = std::make_shared<SlotRecord>(1, 0, 3);
    const auto b = std::make_shared<SlotRecord>(2, 5, 9);
    for (const auto& stored : {a, b}) {
        EXPECT_EQ(keyless.objectComparer->hash(stored), 0x9E3779B9u);
        // Without keys there is nothing to tell live objects apart, so a record matches whichever
        // one it is given; only null is refused.
        EXPECT_TRUE(keyless.objectComparer->equal(stored, &slot3));
        EXPECT_TRUE(keyless.objectComparer->equal(stored, &slot9));
    }
    EXPECT_EQ(keyless.objectComparer->hash(&slot9), 0x9E3779B9u);
    EXPECT_FALSE(keyless.objectComparer->equal(a, nullptr));

    // A record and a live object with slot 3 must give one result, written here in two ways:
    // 0x9e3779b9 ^ 0x2853a3c66a is 0x28cd94bfd3, the value expected on the next line.
    EXPECT_EQ(keyed.objectComparer->hash(a), 0x9e3779b9ull ^ (0x2853a3c667ull + 3));
    EXPECT_EQ(keyed.objectComparer->hash(&slot3), 0x28cd94bfd3ull);
    // The INSERT binds id, snapshot, slot, level and its saved twin; the UPDATE drops snapshot and
    // slot, which leaves 3.
    EXPECT_EQ(keyed.insertQueryBinder->bind(a).values().size(), 5u);
    EXPECT_EQ(keyed.updateQueryBinder->bind(a).values().size(), 3u);
}

TEST_F(SqlTableMappingTest, NegativeEnumerationKeysAreSignExtendedIntoTheHash)
{
    using Key = KeyFunctionBinding<StripTestRecord, FakeStrip, decltype(&StripTestRecord::stripKind),
                                   decltype(&FakeStrip::stripKind), StripKind>;
    // Negative is -2, and widening to 64 bits keeps the sign: 2^64 - 2 is 0xFFFFFFFFFFFFFFFE. Zero
    // extension from a narrower type would give another number and so another hash.
    EXPECT_EQ(Key::widen(StripKind::Negative), 0xFFFFFFFFFFFFFFFEull);
    EXPECT_EQ(Key::widen(StripKind::Send), 1u);
}

TEST_F(SqlTableMappingTest, WrappersFindARecordByItsLiveObjectAndDropSecondCopiesById)
{
    using Wrapper = DataItemWrapper<StripTestRecord, FakeStrip>;
    // A plain pointer: the mapping keeps the comparer, so it must outlive the wrappers in the set.
    // Here the mapping is a fixture member and the set is local.
    const auto* comparer = pan.objectComparer.get();
    std::unordered_set<Wrapper, Wrapper::Hash> set;
    const auto channel = record(1, 7, 5, ChannelType::Input, 5, StripKind::Channel);
    const auto send = record(2, 7, 5, ChannelType::Input, 3, StripKind::Send);
    EXPECT_TRUE(set.insert(Wrapper(channel, comparer)).second);
    EXPECT_TRUE(set.insert(Wrapper(send, comparer)).second);
    // A second object with id 2 and the same keys. The equal keys lead it to the same hash and the
    // equal id then makes it a duplicate, so insert refuses it.
    EXPECT_FALSE(set.insert(Wrapper(record(2, 7, 5, ChannelType::Input, 3, StripKind::Send), comparer)).second);

    FakeStrip live{5, ChannelType::Input, 3, StripKind::Send};
    const auto found = set.find(Wrapper(&live, comparer));
    ASSERT_NE(found, set.end());
    // Both stored records have channel number 5 and type Input; parent 3 and the kind Send pick
    // the second one.
    EXPECT_EQ(found->item, send);
    FakeStrip missing{5, ChannelType::Bus, 3, StripKind::Send};
    EXPECT_EQ(set.find(Wrapper(&missing, comparer)), set.end());
    // Two live wrappers are unequal even for the same object, so a live wrapper serves to look up
    // a record, not another live wrapper.
    EXPECT_FALSE(Wrapper(&live, comparer) == Wrapper(&live, comparer));
}

} // namespace
