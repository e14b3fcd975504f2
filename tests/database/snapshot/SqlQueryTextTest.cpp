/*
 * Checks the SQL text that a table definition turns into, and the parameters bound to it. The
 * tests climb from the four spellings of one column name, through the lists that grow inside a
 * SqlQueryText, to whole mappings built with withKeys, withProperties and buildMapping. Expected
 * statements are written out in full, so a changed separator, suffix or column order shows up as a
 * failed comparison. No database is opened here: the tests compare strings and bound values.
 */
#include "database/snapshot/SqlColumnNames.h"
#include "database/snapshot/SqlEqualiserData.h"
#include "database/snapshot/SqlQueryText.h"

#include "tests/database/snapshot/StripTestRecord.h"

#include <gtest/gtest.h>

using namespace Kestrune::Database;

namespace {

// A channel-table shape: the one-column crossfade time sits between two twinned values.
class ChannelLikeRecord : public SqlDataItem<INoData>
{
public:
    // The id and the snapshot go to the base record and only the key is kept here:
    // ChannelLikeRecord(4, 2, 9) is row 4 of snapshot 2 for channel 9.
    ChannelLikeRecord(unsigned long long id, unsigned long long snapshotId, quint16 number)
        : SqlDataItem(id, snapshotId)
        , m_number(number)
    {
    }

    quint16 channelNumber() const { return m_number; }

    static SqlTableMapping<ChannelLikeRecord, FakeStrip> createMappings()
    {
        using Definition = SqlTableDefinition<ChannelLikeRecord, FakeStrip>;
        Definition definition("Channel");
        // The order given here becomes the column order of the INSERT and of the SET list. The id
        // column also supplies the WHERE condition, while snapshotId and channelNumber are
        // inserted but left out of the UPDATE. A key column takes two getters, one for the record
        // and one for the live object.
        definition
            .withKeys(Definition::idColumn("id", &ChannelLikeRecord::id),
                      Definition::functionColumn("snapshotId", &ChannelLikeRecord::snapshotId),
                      Definition::keyColumn("channelNumber", &ChannelLikeRecord::channelNumber,
                                            &FakeStrip::channelNumber))
            .withProperties(Definition::propertyColumn("gain", &ChannelLikeRecord::m_gain),
                            Definition::valueColumn("faderCrossfade", &ChannelLikeRecord::m_faderCrossfade),
                            Definition::propertyColumn("mute", &ChannelLikeRecord::m_mute));
        return definition.buildMapping();
    }

    const quint16 m_number;
    MappedSqlProperty<float> m_gain{this, 0.0f};
    // Mapped through valueColumn, so it has no saved column. A stray twin here would shift mute
    // and mute_saved in the statements.
    MappedSqlValue<unsigned long long> m_faderCrossfade{this, 0};
    MappedSqlProperty<bool> m_mute{this, false};
};

// The suffix belongs to the column name and the colon to the parameter, so the saved parameter of
// balance is ":balance_saved".
TEST(SqlColumnNamesTest, EveryColumnHasFourSpellings)
{
    const struct
    {
        const char* name;
        const char* saved;
        const char* parameter;
        const char* savedParameter;
    } cases[] = {
        {"balance", "balance_saved", ":balance", ":balance_saved"},
        {"id", "id_saved", ":id", ":id_saved"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.name);
        const SqlColumnNames names(expected.name);
        EXPECT_EQ(names.column, expected.name);
        EXPECT_EQ(names.savedColumn, expected.saved);
        EXPECT_EQ(names.parameter, expected.parameter);
        EXPECT_EQ(names.savedParameter, expected.savedParameter);
    }
}

TEST(SqlQueryTextTest, ListsAreJoinedByCommaAndBlankAndTheLastKeyConditionHolds)
{
    SqlQueryText text("Pan");
    // The first entry gets no separator; the second is preceded by a comma and a blank. One call
    // extends both lists, which keeps the nth parameter matched to the nth column.
    text.addInsertColumn("id", ":id");
    EXPECT_EQ(text.insertColumns, "id");
    EXPECT_EQ(text.insertParameters, ":id");
    text.addInsertColumn("snapshotId", ":snapshotId");
    EXPECT_EQ(text.insertColumns, "id, snapshotId");
    EXPECT_EQ(text.insertParameters, ":id, :snapshotId");

    const SqlColumnNames balance("balance");
    text.addUpdateAssignment(balance.column, balance.parameter);
    EXPECT_EQ(text.updateAssignments, "balance = :balance");
    text.addUpdateAssignment(balance.savedColumn, balance.savedParameter);
    EXPECT_EQ(text.updateAssignments, "balance = :balance, balance_saved = :balance_saved");

    // The second call replaces the first condition instead of joining it with AND, so the UPDATE
    // ends in "WHERE id = :id" and snapshotId leaves no trace in it.
    text.setKeyCondition(SqlColumnNames("snapshotId"));
    text.setKeyCondition(SqlColumnNames("id"));
    EXPECT_EQ(text.keyCondition, "id = :id");
    EXPECT_EQ(text.selectAllQuery(), "SELECT * FROM Pan");
    EXPECT_EQ(text.updateQuery(), "UPDATE Pan SET balance = :balance, balance_saved = :balance_saved WHERE id = :id");
    EXPECT_EQ(text.insertQuery(), "INSERT INTO Pan (id, snapshotId) VALUES (:id, :snapshotId)");
}

TEST(SqlQueryTextTest, TableDefinitionsComposeTheThreeStatements)
{
    const auto pan = StripTestRecord::createMappings("Pan");
    EXPECT_EQ(pan.tableName, "Pan");
    EXPECT_EQ(pan.selectText, "SELECT * FROM Pan");
    // Six key columns appear once and three properties twice, which makes 6 + 3 * 2 = 12 columns
    // and as many parameters.
    EXPECT_EQ(pan.insertText,
              "INSERT INTO Pan (id, snapshotId, channelNumber, channelType, parentId, panType, balance, balance_saved, "
              "lcrBlend, lcrBlend_saved, lrmSendGain, lrmSendGain_saved) VALUES (:id, :snapshotId, :channelNumber, "
              ":channelType, :parentId, :panType, :balance, :balance_saved, :lcrBlend, :lcrBlend_saved, :lrmSendGain, "
              ":lrmSendGain_saved)");
    EXPECT_EQ(pan.updateText,
              "UPDATE Pan SET balance = :balance, balance_saved = :balance_saved, lcrBlend = :lcrBlend, "
              "lcrBlend_saved = :lcrBlend_saved, lrmSendGain = :lrmSendGain, lrmSendGain_saved = :lrmSendGain_saved "
              "WHERE id = :id");

    const auto equaliser = KestruneDatabase::SqlEqualiserData::createMappings();
    EXPECT_EQ(equaliser.insertText, "INSERT INTO Equaliser (id, snapshotId, channelNumber, channelType, enabled, "
                                    "enabled_saved) VALUES (:id, :snapshotId, :channelNumber, :channelType, :enabled, "
                                    ":enabled_saved)");
    EXPECT_EQ(equaliser.updateText,
              "UPDATE Equaliser SET enabled = :enabled, enabled_saved = :enabled_saved WHERE id = :id");
    // In SQLite, IS NOT treats NULL as a comparable value, so a row with NULL on just one side
    // still counts as unsaved; with != the comparison would yield NULL and the row could be
    // missed.
    EXPECT_EQ(pan.unsavedSnapshotsText, "SELECT DISTINCT snapshotId FROM Pan WHERE (balance IS NOT balance_saved OR "
                                        "lcrBlend IS NOT lcrBlend_saved OR lrmSendGain IS NOT lrmSendGain_saved)");
}

TEST(SqlQueryTextTest, AOneColumnValueKeepsItsPlaceWithoutATwin)
{
    const auto channel = ChannelLikeRecord::createMappings();
    EXPECT_EQ(channel.insertText,
              "INSERT INTO Channel (id, snapshotId, channelNumber, gain, gain_saved, faderCrossfade, mute, mute_saved) "
              "VALUES (:id, :snapshotId, :channelNumber, :gain, :gain_saved, :faderCrossfade, :mute, :mute_saved)");
    EXPECT_EQ(channel.updateText, "UPDATE Channel SET gain = :gain, gain_saved = :gain_saved, faderCrossfade = "
                                  ":faderCrossfade, mute = :mute, mute_saved = :mute_saved WHERE id = :id");
    // A value without a twin is never unsaved.
    EXPECT_EQ(channel.unsavedSnapshotsText,
              "SELECT DISTINCT snapshotId FROM Channel WHERE (gain IS NOT gain_saved OR mute IS NOT mute_saved)");

    auto record = std::make_shared<ChannelLikeRecord>(4, 2, 9);
    // Set on the member directly, so the binder has a value other than the default 0 to pick up.
    record->m_faderCrossfade.value = 1500;
    const SqlQueryParameters update = channel.updateQueryBinder->bind(record);
    std::vector<std::string> names;
    for (const auto& value : update.values())
        names.push_back(value.first);
    EXPECT_EQ(names, (std::vector<std::string>{":id", ":gain", ":gain_saved", ":faderCrossfade", ":mute",
                                               ":mute_saved"}));
    // Index 3 is the fourth entry, after :id, :gain and :gain_saved.
    EXPECT_EQ(update.values().at(3).second.toULongLong(), 1500u);
    // Three keys, two twinned properties and one single column: 3 + 2 * 2 + 1 = 8.
    EXPECT_EQ(channel.insertQueryBinder->bind(record).values().size(), 8u);
}

} // namespace
