/*
 * Checks how the records of six per-block tables map to SQL and how their repositories read and
 * write them. The mapping tests compare statement texts and constructor defaults without opening a
 * file. The fixture tests open a session database, seed rows with raw SQL and reach records
 * through a repository, with a live object as the key. A stored value has a working column and a
 * twin ending in _saved; findData's last argument asks for the working values (true) or the saved
 * ones (false). Such a test calls open() first, and reopen() where values must come back from the
 * file.
 */
#include "database/snapshot/SqlEffectRepository.h"
#include "database/snapshot/SqlGraphicEqualiserRepository.h"
#include "database/snapshot/SqlInsertRepository.h"
#include "database/snapshot/SqlMatrixBusSendRepository.h"
#include "database/snapshot/SqlOutputRepository.h"
#include "database/snapshot/SqlValvoraRepository.h"

#include "database/sqlite/SqLiteException.h"

#include "tests/database/snapshot/LiveBlocks.h"
#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/database/snapshot/TableMappingFacts.h"
#include "tests/support/LambdaValueCopier.h"
#include "tests/support/LogCapture.h"

using namespace KestruneDatabase;
using Kestrune::Database::SqLiteRow;
using KestruneCore::ChannelBusSendPosition;
using KestruneCore::ChannelType;
using KestruneCore::DelayUnit;
using KestruneCore::EffectType;
using KestruneCore::IEffect;
using KestruneCore::IEffectData;
using KestruneCore::IInsert;
using KestruneCore::IInsertData;
using KestruneCore::IMatrixBusSend;
using KestruneCore::IMatrixBusSendData;
using KestruneCore::InsertType;
using KestruneCore::IOutput;
using KestruneCore::IOutputData;

namespace {

// The effect values in column order: offset, last here, comes before echoes in the record interface.
const std::vector<std::string> kEffectValues{
    "effectType", "dryWetMix", "decay", "preDelay", "highPassFrequency", "lowPassFrequency", "modulationRate",
    "modulationDepth", "earlyReflections", "damping", "delay", "feedback", "unit", "globalTapTempoEnabled",
    "lowFrequency", "lowDrive", "midFrequency", "midDrive", "highBoost", "highDrive", "crossFrequency", "leftDelay",
    "rightDelay", "leftModulationRate", "leftModulationDepth", "modulationShape", "width", "echoes", "ramp",
    "spread", "offset"};

// factsOf yields a record type's statement texts and parameter names, and the expected side is put
// together from plain lists of keys and values. twinned() puts a name's _saved partner right after
// it, so bias becomes bias, bias_saved. Keys have no twin, because they identify the row and are
// never saved or reverted.
TEST(BlockTableMappingsTest, EachTableWritesItsKeysOnceAndItsValuesWithTwins)
{
    // Shared by the three tables that hang on a channel. The insert table needs insertType as a
    // fifth key, since one channel has several insert points.
    const std::vector<std::string> channelKeys{"id", "snapshotId", "channelNumber", "channelType"};
    const struct
    {
        MappingFacts facts;
        std::vector<std::string> keys;
        std::vector<std::string> values;
        // Keys plus twice the values: 5 + 2 * 3 = 11 for the insert table.
        size_t insertCount;
        // The id plus twice the values: 1 + 2 * 31 = 63 for the effects. These totals are
        // literals, so they still catch a name that the list helpers drop or double on the
        // expected side.
        size_t updateCount;
    } tables[] = {
        {factsOf<SqlGraphicEqualiserData>(quint16(3)),
         {"id", "snapshotId", "equaliserNumber"},
         {"outputTrim", "enabled", "gangId"},
         9,
         7},
        {factsOf<SqlInsertData>(quint16(5), ChannelType::Input, InsertType::PostInsert),
         concat(channelKeys, {"insertType"}),
         {"enabled", "sendTrim", "returnTrim"},
         11,
         7},
        {factsOf<SqlOutputData>(quint16(5), ChannelType::Input), channelKeys, {"trim", "position"}, 8, 5},
        {factsOf<SqlValvoraData>(quint16(5), ChannelType::Input), channelKeys, {"enabled", "bias", "drive"}, 10, 7},
        {factsOf<SqlMatrixBusSendData>(quint16(3), quint16(7)),
         {"id", "snapshotId", "matrixInputNumber", "matrixBusId"},
         {"enabled", "gain"},
         8,
         5},
        {factsOf<SqlEffectData>(quint16(3)), {"id", "snapshotId", "effectNumber"}, kEffectValues, 65, 63},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.facts.table);
        EXPECT_EQ(t.facts.select, "SELECT * FROM " + t.facts.table);
        EXPECT_EQ(t.facts.insert, insertOf(t.facts.table, concat(t.keys, twinned(t.values))));
        EXPECT_EQ(t.facts.update, updateOf(t.facts.table, twinned(t.values)));
        EXPECT_EQ(t.facts.insertNames, parametersOf(concat(t.keys, twinned(t.values))));
        // Of the keys, an update binds just the id, for its WHERE clause. The snapshot, channel
        // and number columns are absent, so an update cannot move a row to another block or
        // snapshot.
        EXPECT_EQ(t.facts.updateNames, parametersOf(concat({"id"}, twinned(t.values))));
        EXPECT_EQ(t.facts.insertNames.size(), t.insertCount);
        EXPECT_EQ(t.facts.updateNames.size(), t.updateCount);
    }

    // The tube block's statements as the file's readers know them: its values in the order
    // enabled, bias, drive, not the table's.
    EXPECT_EQ(tables[3].facts.insert,
              "INSERT INTO Valvora (id, snapshotId, channelNumber, channelType, enabled, enabled_saved, bias, "
              "bias_saved, drive, drive_saved) VALUES (:id, :snapshotId, :channelNumber, :channelType, :enabled, "
              ":enabled_saved, :bias, :bias_saved, :drive, :drive_saved)");
    // The literal checks pick their table by position, 3 for Valvora and 5 for Effect. A new entry
    // in the middle of the array shifts both.
    EXPECT_EQ(tables[3].facts.update,
              "UPDATE Valvora SET enabled = :enabled, enabled_saved = :enabled_saved, bias = :bias, bias_saved = "
              ":bias_saved, drive = :drive, drive_saved = :drive_saved WHERE id = :id");
    // The effect statement is too long to spell out, so its two ends are checked. rfind with
    // position 0 can match at index 0 alone, which makes it a "starts with" test.
    const std::string& effectUpdate = tables[5].facts.update;
    EXPECT_EQ(effectUpdate.rfind("UPDATE Effect SET effectType = :effectType, effectType_saved = :effectType_saved, "
                                 "dryWetMix = :dryWetMix, ",
                                 0),
              0u);
    // Ends with the last name of kEffectValues and no comma before WHERE, so a column added after
    // offset makes this fail as well as the list comparison.
    const std::string ending = "offset = :offset, offset_saved = :offset_saved WHERE id = :id";
    EXPECT_EQ(effectUpdate.substr(effectUpdate.size() - ending.size()), ending);
}

// Builds the records directly from an id, a snapshot id and the block's keys, with no repository
// involved, so what they hold comes from their constructors alone.
TEST(BlockTableMappingsTest, NewRecordsHoldTheirTablesDefaultsWithoutUnsavedChanges)
{
    const SqlGraphicEqualiserData equaliser(1, 0, 3);
    EXPECT_EQ(equaliser.outputTrim(), 0.0f);
    // The equaliser is the one block here that starts switched on; the insert, the tube block and
    // the matrix send start off.
    EXPECT_TRUE(equaliser.enabled());
    EXPECT_EQ(equaliser.gangId(), 0u);
    const SqlInsertData insert(1, 0, 5, ChannelType::Input, InsertType::RecordingInsert);
    EXPECT_FALSE(insert.enabled());
    EXPECT_EQ(insert.sendTrim(), 0.0f);
    EXPECT_EQ(insert.returnTrim(), 0.0f);
    const SqlOutputData output(1, 0, 5, ChannelType::Input);
    EXPECT_EQ(output.trim(), 0.0f);
    EXPECT_EQ(static_cast<int>(output.position()), 0);
    const SqlValvoraData valvora(7, 3, 12, ChannelType::Input);
    EXPECT_FALSE(valvora.enabled());
    EXPECT_EQ(valvora.bias(), 0);
    EXPECT_EQ(valvora.drive(), 0.0f);
    const SqlMatrixBusSendData send(1, 0, 3, 7);
    EXPECT_FALSE(send.enabled());
    EXPECT_EQ(send.gain(), 0.0f);

    const SqlEffectData effect(1, 0, 3);
    EXPECT_EQ(effect.type(), EffectType::None);
    EXPECT_EQ(effect.highPassFrequency(), 20);
    EXPECT_EQ(effect.lowPassFrequency(), 20000);
    EXPECT_EQ(effect.earlyReflections(), -150.0f);
    EXPECT_EQ(effect.damping(), 100.0f);
    EXPECT_EQ(effect.lowFrequency(), 30.0f);
    EXPECT_EQ(effect.midFrequency(), 200.0f);
    EXPECT_EQ(effect.crossFrequency(), 2000.0f);
    EXPECT_EQ(effect.leftDelay(), 0.004f);
    EXPECT_EQ(effect.rightDelay(), 0.004f);
    EXPECT_EQ(effect.leftModulationRate(), 0.05f);
    EXPECT_EQ(effect.width(), -1.0f);
    EXPECT_EQ(effect.unit(), DelayUnit::Unit_Ms);
    EXPECT_FALSE(effect.globalTapTempoEnabled());
    // Together these checks cover the whole record: 14 values tested one by one above, 16 zeros
    // here and echoes below make the 31 properties counted at the end. A new property breaks that
    // count until its default is added.
    const float zeros[]
        = {effect.dryWetMix(),       effect.decay(),     effect.preDelay(),  effect.modulationRate(),
           effect.modulationDepth(), effect.delay(),     effect.feedback(),  effect.lowDrive(),
           effect.midDrive(),        effect.highBoost(), effect.highDrive(), effect.leftModulationDepth(),
           effect.modulationShape(), effect.ramp(),      effect.spread(),    effect.offset()};
    for (const float zero : zeros)
        EXPECT_EQ(zero, 0.0f);
    EXPECT_EQ(effect.echoes(), 0);
    EXPECT_EQ(effect.properties().size(), 31u);

    // The lists belong to the records above, so the vector holds pointers and the records must
    // stay in scope while it is walked.
    const std::vector<const Kestrune::Database::SqlPropertyList*> lists{&equaliser.properties(),
                                                                                   &insert.properties(),
                                                                                   &output.properties(),
                                                                                   &valvora.properties(),
                                                                                   &send.properties(),
                                                                                   &effect.properties()};
    // A default must count as already saved. Otherwise a record nobody has touched would report
    // unsaved changes from the moment it is created.
    for (const auto* list : lists) {
        for (const auto* property : *list)
            EXPECT_FALSE(property->hasUnsavedChanges());
    }
}

// The repositories are members, so they exist before a test body calls open(). They share the
// database of the base fixture, and blocks supplies the live objects that serve as lookup keys.
class BlockTablesTest : public SnapshotRepositoryFixture
{
protected:
    SqlGraphicEqualiserRepository graphicEqualisers{&database};
    SqlInsertRepository inserts{&database};
    SqlOutputRepository outputs{&database};
    SqlValvoraRepository valvoras{&database};
    SqlMatrixBusSendRepository matrixSends{&database};
    SqlEffectRepository effects{&database};
    LiveBlocks blocks{&state};

    // Asks for the working values and turns the repository's weak pointer into a shared one, which
    // is null when the snapshot has no matching row. Tests that need the saved values call
    // findData with false themselves. The default snapshot, 7, is the one most seeded rows here
    // belong to.
    template <typename Repository, typename Entity>
    auto find(Repository& repository, Entity* entity, unsigned long long snapshot = 7)
    {
        return repository.findData(entity, snapshot, true).lock();
    }
};

// The row leaves out enabled and gangId, so both are NULL. Its number 65537 is 65536 + 1, and the
// low 16 bits leave 1, which is the equaliser the lookup asks for.
TEST_F(BlockTablesTest, AGraphicEqualiserRowReadsNullsAsZeroAndKeepsTheLow16BitsOfItsNumber)
{
    open("INSERT INTO GraphicEqualiser(id, snapshotId, equaliserNumber, outputTrim, outputTrim_saved) VALUES "
         "(3, 7, 65537, 4.5, 4.5);");
    const auto stored = find(graphicEqualisers, blocks.graphicEqualiser(1));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->equaliserNumber(), 1);
    EXPECT_EQ(stored->outputTrim(), 4.5f);
    EXPECT_FALSE(stored->enabled()) << "a NULL switch is off, whatever a new record says";
    EXPECT_EQ(stored->gangId(), 0u);
    // Asking for another snapshot triggers a load limited to that snapshot, so the miss is an
    // answer from the file and not just from the records loaded for snapshot 7.
    EXPECT_FALSE(find(graphicEqualisers, blocks.graphicEqualiser(12), 12));
    EXPECT_EQ(database.loads().back(), "SELECT * FROM GraphicEqualiser WHERE snapshotId = 12 ");
}

// Creates one record per insert point on the same channel. If insertType were missing from the
// lookup key, the three would fall together into one record.
TEST_F(BlockTablesTest, TheThreeInsertPointsOfAChannelAreThreeRows)
{
    open();
    const InsertType points[] = {InsertType::PreInsert, InsertType::PostInsert, InsertType::RecordingInsert};
    std::vector<IInsert*> live;
    for (const InsertType point : points) {
        live.push_back(blocks.insert(5, ChannelType::Input, point));
        // Gives each point its own send trim, 1, 2 and 3, and switches on just the middle one, so
        // a mix-up between the points shows in the values read back.
        LambdaValueCopier<IInsert, IInsertData> copier([point](IInsert*, IInsertData& data) {
            data.setSendTrim(static_cast<float>(point) + 1.0f);
            data.setEnabled(point == InsertType::PostInsert);
        });
        ASSERT_TRUE(inserts.createData(live.back(), 7, &copier).lock());
    }
    // The live objects stay valid across the reopen and find the rows again, although the records
    // created before it came from the earlier session.
    reopen();
    for (size_t i = 0; i < live.size(); ++i) {
        const auto reread = find(inserts, live[i]);
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->sendTrim(), static_cast<float>(i) + 1.0f);
        EXPECT_EQ(reread->enabled(), i == 1);
        EXPECT_EQ(std::dynamic_pointer_cast<SqlInsertData>(reread)->insertType(), points[i]);
    }
    EXPECT_FALSE(find(inserts, blocks.insert(5, ChannelType::Bus, InsertType::PreInsert))) << "bus 5 has none";
    // Counting distinct ids in the file shows that the three rows also got separate identities,
    // which the lookups by key would not reveal.
    EXPECT_EQ(single<int>("SELECT COUNT(DISTINCT id) AS n FROM InsertData WHERE channelNumber = 5", "n"), 3);
}

// The row names neither position nor position_saved, so both are NULL and must read as 0 without
// losing the trim stored beside them.
TEST_F(BlockTablesTest, AnOutputRowFromBeforeThePositionColumnsReadsPositionZero)
{
    open("INSERT INTO Output(id, snapshotId, channelNumber, channelType, trim, trim_saved) VALUES (1, 7, 5, 0, -2.0, "
         "-2.0);");
    IOutput* channel5 = blocks.output(5, ChannelType::Input);
    const auto old = find(outputs, channel5);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->trim(), -2.0f);
    EXPECT_EQ(static_cast<int>(old->position()), 0);
    EXPECT_FALSE(find(outputs, blocks.output(5, ChannelType::Master)));

    // The setter writes straight away. The update carries the new working value 2 while the saved
    // twin stays 0, and that difference is what marks the change as unsaved.
    old->setPosition(ChannelBusSendPosition::PreMute);
    ASSERT_EQ(database.statements().size(), 1u);
    EXPECT_EQ(database.statements().front().value(":position").toInt(), 2);
    EXPECT_EQ(database.statements().front().value(":position_saved").toInt(), 0);
    // An update sends the whole record, not just the changed value: the id, the trim pair and the
    // position pair make 5.
    EXPECT_EQ(database.statements().front().values.size(), 5u);
    EXPECT_EQ(single<int>("SELECT position FROM Output WHERE id = 1", "position"), 2);
}

// Seeds awkward values: 65541 is 65536 + 5, enabled is neither 0 nor 1, and bias_saved is left
// NULL while bias is 4.
TEST_F(BlockTablesTest, TubeBlockValuesAreStoredAsGivenAndReadLeniently)
{
    open("INSERT INTO Valvora(id, snapshotId, channelNumber, channelType, enabled, enabled_saved, bias, drive, "
         "drive_saved) VALUES (1, 7, 65541, 0, 2, 0, 4, 10.0, 10.0);");
    KestruneCore::IValvora* channel5 = blocks.valvora(5, ChannelType::Input);
    const auto stored = find(valvoras, channel5);
    ASSERT_TRUE(stored) << "65541 reads as channel 5";
    EXPECT_TRUE(stored->enabled()) << "2 is on";
    EXPECT_EQ(stored->bias(), 4);
    EXPECT_FALSE(find(valvoras, blocks.valvora(5, ChannelType::Bus)));

    // Both values are kept without being limited or rounded, and the reopen makes sure they are
    // compared with what reached the file.
    stored->setBias(9);
    stored->setDrive(80.0f);
    reopen();
    const auto reread = find(valvoras, channel5);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->bias(), 9);
    EXPECT_EQ(reread->drive(), 80.0f);
    // The two setters changed the working columns only, so the saved bias is still what the NULL
    // was read as, not 4 or 9.
    EXPECT_EQ(valvoras.findData(channel5, 7, false).lock()->bias(), 0) << "a NULL saved bias";
}

// The matrix input comes first in the key and the bus id second; the bus id, too, is cut to 16
// bits, 65537 giving 1. Snapshot 12 gets a row of its own because the send created below belongs
// to it.
TEST_F(BlockTablesTest, AMatrixSendIsKeyedByItsInputAndItsBusId)
{
    open("INSERT INTO Snapshot(id, number) VALUES (12, 12);"
         "INSERT INTO MatrixBusSend(id, snapshotId, matrixInputNumber, matrixBusId, gain, gain_saved) VALUES "
         "(1, 7, 3, 65537, -6.0, -6.0);");
    IMatrixBusSend* toBus1 = blocks.matrixBusSend(3, 1);
    const auto stored = find(matrixSends, toBus1);
    ASSERT_TRUE(stored) << "65537 reads as bus 1";
    EXPECT_EQ(stored->gain(), -6.0f);
    // The same two numbers swapped must miss, which catches a key that mixes up input and bus.
    EXPECT_FALSE(find(matrixSends, blocks.matrixBusSend(1, 3)));

    IMatrixBusSend* toBus7 = blocks.matrixBusSend(3, 7);
    LambdaValueCopier<IMatrixBusSend, IMatrixBusSendData> copier(
        [](IMatrixBusSend*, IMatrixBusSendData& data) { data.setEnabled(true); });
    ASSERT_TRUE(matrixSends.createData(toBus7, 12, &copier).lock());
    // Creation writes the copier's values into both columns of a pair, so enabled_saved is already
    // true and a new row starts with nothing unsaved.
    const auto insert = database.statements().back();
    EXPECT_EQ(insert.value(":snapshotId").toULongLong(), 12u);
    EXPECT_EQ(insert.value(":matrixInputNumber").toInt(), 3);
    EXPECT_EQ(insert.value(":matrixBusId").toInt(), 7);
    EXPECT_TRUE(insert.value(":enabled_saved").toBool());
    EXPECT_EQ(insert.values.size(), 8u);
}

// Uses two slots: slot 3 comes from a seeded row whose number is 65536 + 3, and slot 5 is created
// in snapshot 3, changed and read back.
TEST_F(BlockTablesTest, AnEffectSlotRoundTripsEveryValueAndItsNumberKeepsItsLow16Bits)
{
    open("INSERT INTO Effect(id, snapshotId, effectNumber) VALUES (1, 7, 65539);");
    IEffect* slot3 = blocks.effect(3);
    ASSERT_TRUE(find(effects, slot3)) << "65539 reads as slot 3";

    IEffect* slot5 = blocks.effect(5);
    LambdaValueCopier<IEffect, IEffectData> copier([](IEffect*, IEffectData& data) {
        data.setType(static_cast<EffectType>(4));
        data.setUnit(DelayUnit::Unit_BPM);
        data.enableGlobalTapTempo(true);
        data.setEchoes(6);
        data.setHighPassFrequency(80);
        data.setOffset(0.25f);
        data.setSpread(0.75f);
    });
    const auto created = effects.createData(slot5, 3, &copier).lock();
    ASSERT_TRUE(created);
    EXPECT_EQ(database.statements().back().values.size(), 65u);
    // Makes the working offset 0.5 while the saved one stays at the 0.25 given at creation. The
    // two checks at the end of the test depend on that gap.
    created->setOffset(0.5f);
    EXPECT_EQ(database.statements().back().values.size(), 63u);

    reopen();
    const auto reread = find(effects, slot5, 3);
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->effectNumber(), 5);
    EXPECT_EQ(static_cast<int>(reread->type()), 4);
    EXPECT_EQ(reread->unit(), DelayUnit::Unit_BPM);
    EXPECT_TRUE(reread->globalTapTempoEnabled());
    EXPECT_EQ(reread->echoes(), 6);
    EXPECT_EQ(reread->highPassFrequency(), 80);
    EXPECT_EQ(reread->spread(), 0.75f);
    // The copier left this value alone, so the record's default must have been written with the
    // row; a default that is not zero shows that it was.
    EXPECT_EQ(reread->earlyReflections(), -150.0f);
    EXPECT_EQ(reread->offset(), 0.5f);
    // Comes after the working values are checked, since asking for the saved ones puts 0.25 back
    // in place of 0.5.
    EXPECT_EQ(effects.findData(slot5, 3, false).lock()->offset(), 0.25f);
}

// A NULL reads as zero, but a column that does not exist is an error: reading it as zero would
// hide that the file has the wrong layout.
TEST_F(BlockTablesTest, AnEffectTableWithoutTheOffsetColumnFailsTheLoadInsteadOfReadingZero)
{
    open("INSERT INTO Effect(id, snapshotId, effectNumber) VALUES (1, 7, 3);");
    // The column goes before the first lookup, so the first load of the effects already meets the
    // shorter table. The statement returns no rows, hence the empty callbacks, and wait() holds
    // the test until the worker has run it.
    wait(worker->load(
        "ALTER TABLE Effect DROP COLUMN offset", [](const SqLiteRow&) {}, [] {}));
    // Capture starts after the setup, so the single warning counted below comes from the lookup.
    LogCapture log;
    EXPECT_FALSE(find(effects, blocks.effect(3)));
    ASSERT_EQ(log.messages(QtWarningMsg).size(), 1);
    EXPECT_TRUE(log.messages(QtWarningMsg).front().contains("Unable to find column: \\\"offset\\\""))
        << log.messages(QtWarningMsg).front().toStdString();
    // The same failure reaches the caller in two ways: a lookup logs it and returns nothing, while
    // an explicit load hands back a future whose get() rethrows it.
    EXPECT_THROW(effects.loadSnapshotData(7).get(), Kestrune::Database::SqLiteException);
}

} // namespace
