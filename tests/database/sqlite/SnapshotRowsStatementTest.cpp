/*
 * Checks which SQL texts count as the program's own, using the mappings of one record type. The
 * row writer makes three update texts from a record with two changed values, and these, with small
 * additions, must be accepted. A list of near misses, held against the same registered insert and
 * update, must be refused.
 */
#include "database/sqlite/SnapshotRowsStatement.h"

#include "database/snapshot/SqlInputData.h"
#include "database/snapshot/SqlPropertyWrites.h"
#include "database/sqlite/SqlQueryParameters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Kestrune::Database::SnapshotRowsStatement;
using Kestrune::Database::SqlPropertyWrites;
using Kestrune::Database::SqlQueryParameters;
using KestruneDatabase::SqlInputData;

// The texts the program makes for the rows of many snapshots are known for its own against the
// statements it registers; any other text, however close, is not.
TEST(SnapshotRowsStatementTest, OnlyTheTextsTheProgramMakesAreKnownForItsOwn)
{
    const auto mapping = SqlInputData::createMappings();
    const std::vector<std::string> registered{mapping.insertText, mapping.updateText};
    auto record = std::make_shared<SqlInputData>(0, 0, 3, KestruneCore::ChannelType::Input);
    std::string written;
    std::string writtenSaved;
    {
        // The setters run while writes is alive, and the text expected below sets just trim and
        // width, the two values they changed.
        const SqlPropertyWrites writes;
        record->setTrim(-6.0f);
        record->setWidth(0.5f);
        SqlQueryParameters parameters(0, 8);
        written = mapping.rowsWriter->writtenUpdate(mapping.tableName, *record, writes, false, "7, 8", parameters);
        // The second text gets parameters of its own, so values bound for the first do not mix
        // with its own.
        SqlQueryParameters again(0, 8);
        writtenSaved = mapping.rowsWriter->writtenUpdate(mapping.tableName, *record, writes, true, "7", again);
    }
    const std::string saved = mapping.rowsWriter->saveUpdate(mapping.tableName, "7, 8, 9");
    ASSERT_EQ(written, "UPDATE Input SET trim = :trim, width = :width WHERE snapshotId IN (7, 8) AND channelNumber = "
                       ":channelNumber AND channelType = :channelType");
    // A trailing space, or one more condition comparing channelType with literals, must not make a
    // text foreign.
    for (const std::string& made : {written, writtenSaved, saved, saved + " ", saved + " AND channelType = 0",
                                    saved + " AND channelType IN (1, 2, 3)"}) {
        SCOPED_TRACE(made);
        EXPECT_TRUE(SnapshotRowsStatement::madeByProgram(made, registered));
    }
    // Each entry departs from an accepted shape in its own way: :width given to trim, a saved
    // column filled from another column, a subquery inside IN, no WHERE at all, or an OR that
    // would widen the rows reached.
    const std::vector<std::string> others{
        "UPDATE Input SET trim = :trim WHERE snapshotId IN (7); DROP TABLE Input",
        "UPDATE Input SET trim = :trim WHERE snapshotId IN (SELECT id FROM Snapshot)",
        "UPDATE Input SET trim = :width WHERE snapshotId IN (7)",
        "UPDATE Input SET trim_saved = width WHERE snapshotId IN (7)",
        "UPDATE Input SET id = :id WHERE snapshotId IN (7)",
        "UPDATE Input SET noSuchValue = :noSuchValue WHERE snapshotId IN (7)",
        "UPDATE Output SET trim = :trim WHERE snapshotId IN (7)",
        "UPDATE Input SET trim = :trim WHERE snapshotId IN (7) AND channelNumber = :channelType",
        "UPDATE Input SET trim = :trim WHERE snapshotId IN (7) AND noSuchKey = :noSuchKey",
        "UPDATE Input SET trim = :trim WHERE snapshotId IN (7) OR 1 = 1",
        "UPDATE Input SET trim = :trim WHERE snapshotId IN (7) AND channelType = 0 AND 1",
        "DELETE FROM Input WHERE snapshotId IN (7)",
        "UPDATE Input SET trim = :trim",
        "UPDATE Input SET trim_saved = trim WHERE snapshotId IN (7) AND (trim IS NOT width_saved)",
        "UPDATE Input SET trim_saved = trim WHERE snapshotId IN (7) AND (trim IS NOT trim_saved OR 1)",
    };
    for (const std::string& other : others) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(SnapshotRowsStatement::madeByProgram(other, registered));
    }
}
