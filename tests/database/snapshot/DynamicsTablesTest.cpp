/*
 * Checks how five kinds of snapshot record map to SQLite tables and how their stores read, create,
 * save and delete rows. The mapping tests compare generated SQL and default values without opening
 * a database. The fixture tests open a file seeded with SQL, hand live blocks to the stores, then
 * compare the records, the recorded statements and the rows in the file. A live block serves as a
 * lookup key, and its values reach a record only through a copier. The keyed and multiband stores
 * share the Dynamics table and one id provider, so several tests pin down which rows and ids
 * belong to which store.
 */
#include "database/snapshot/SqlAutomixerDataRepository.h"
#include "database/snapshot/SqlDynamicsProcessorDataRepository.h"
#include "database/snapshot/SqlKeyedDynamicsRepository.h"
#include "database/snapshot/SqlMultiBandDynamicsRepository.h"
#include "database/snapshot/SqlPassbandRepository.h"

#include "common/OscAddress.h"
#include "core/processing/DynamicsProcessor.h"
#include "core/processing/KeyedDynamics.h"
#include "core/processing/MultiBandDynamics.h"
#include "core/processing/Passband.h"
#include "database/sqlite/IdentityProvider.h"

#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/database/snapshot/TableMappingFacts.h"
#include "tests/support/LambdaValueCopier.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingAutomixer.h"
#include "tests/support/RecordingSnapshotChangeListener.h"

#include <cmath>

using namespace KestruneDatabase;
using Kestrune::Common::ValueChangeReason;
using Kestrune::Core::IAutomixer;
using Kestrune::Core::IAutomixerData;
using Kestrune::Database::QueryType;
using Kestrune::Database::SqlAutomixerData;
using Kestrune::Database::SqlAutomixerDataRepository;
using Kestrune::Database::SqLiteRow;
using KestruneCore::ChannelType;
using KestruneCore::DynamicsType;
using KestruneCore::IDynamicsProcessor;
using KestruneCore::IDynamicsProcessorData;
using KestruneCore::IKeyedDynamics;
using KestruneCore::IKeyedDynamicsData;
using KestruneCore::IMultiBandDynamics;
using KestruneCore::IMultiBandDynamicsData;
using KestruneCore::IPassband;
using KestruneCore::IPassbandData;
using KestruneCore::KeyedDynamicsMode;
using KestruneCore::MultiBandDynamicsMode;
using KestruneCore::PassbandType;

namespace {

// Key columns that open the insert of the four channel-bound tables. Their order counts, because
// the expected statement is compared as a whole and one check below reads a bound value by its
// position.
const std::vector<std::string> kChannelKeys{"id", "snapshotId", "channelNumber", "channelType"};

TEST(DynamicsTableMappingsTest, StatementsNameTheFilesColumnsThresholdSpellingIncluded)
{
    const struct
    {
        MappingFacts facts;
        std::vector<std::string> keys;
        // Value columns without their partners; twinned() adds the _saved column of each, as in
        // gain and gain_saved.
        std::vector<std::string> values;
        // Literal counts that do not depend on the lists above, so a column missing from both a
        // mapping and its list still shows. For the passband, 5 keys and 4 values in pairs give 5
        // + 8 = 13 for the insert, and 8 plus the id give 9 for the update.
        size_t insertCount;
        size_t updateCount;
    } tables[] = {
        {factsOf<SqlPassbandData>(quint16(5), ChannelType::Input, PassbandType::ChannelFilters),
         concat(kChannelKeys, {"passbandType"}),
         {"highPassEnabled", "highPassFrequency", "lowPassEnabled", "lowPassFrequency"},
         13,
         9},
        {factsOf<SqlDynamicsProcessorData>(quint16(5), ChannelType::Input, DynamicsType::Keyed, quint16(3)),
         concat(kChannelKeys, {"dynamicsType", "processorNumber"}),
         {"gain", "range", "threashold", "knee", "ratio", "attack", "release", "hold"},
         22,
         17},
        {factsOf<SqlKeyedDynamicsData>(quint16(5), ChannelType::Input, DynamicsType::Keyed),
         concat(kChannelKeys, {"dynamicsType"}),
         {"enabled", "mode", "sideChainEnabled"},
         11,
         7},
        {factsOf<SqlMultiBandDynamicsData>(quint16(5), ChannelType::Input, DynamicsType::Keyed),
         concat(kChannelKeys, {"dynamicsType"}),
         {"enabled", "mode"},
         9,
         5},
        {factsOf<SqlAutomixerData>(),
         {"id", "snapshotId"},
         {"mixerAEnabled", "mixerAFloor", "mixerBEnabled", "mixerBFloor"},
         10,
         9},
    };
    for (const auto& t : tables) {
        SCOPED_TRACE(t.facts.table);
        // Keys come first, then the value pairs. The update sets only the pairs and uses the id in
        // its WHERE clause, so a stored row keeps its keys.
        EXPECT_EQ(t.facts.insert, insertOf(t.facts.table, concat(t.keys, twinned(t.values))));
        EXPECT_EQ(t.facts.update, updateOf(t.facts.table, twinned(t.values)));
        EXPECT_EQ(t.facts.insertNames, parametersOf(concat(t.keys, twinned(t.values))));
        EXPECT_EQ(t.facts.insertNames.size(), t.insertCount);
        EXPECT_EQ(t.facts.updateNames.size(), t.updateCount);
    }
    // Index 1 is the processor entry, so reordering the table list breaks this check. The full
    // text also tests the statement helpers themselves, which the comparisons in the loop take for
    // granted.
    EXPECT_EQ(tables[1].facts.update,
              "UPDATE DynamicProcessor SET gain = :gain, gain_saved = :gain_saved, range = :range, range_saved = "
              ":range_saved, threashold = :threashold, threashold_saved = :threashold_saved, knee = :knee, knee_saved "
              "= :knee_saved, ratio = :ratio, ratio_saved = :ratio_saved, attack = :attack, attack_saved = "
              ":attack_saved, release = :release, release_saved = :release_saved, hold = :hold, hold_saved = "
              ":hold_saved WHERE id = :id");

    // The automixer has no key: every record hashes to the seed constant and belongs to it.
    const auto automixerMapping = SqlAutomixerData::createMappings();
    RecordingAutomixer automixer;
    const auto first = std::make_shared<SqlAutomixerData>(1, 3);
    const auto second = std::make_shared<SqlAutomixerData>(2, 5);
    EXPECT_EQ(automixerMapping.objectComparer->hash(first), 0x9e3779b9u);
    // A record and a live automixer must hash alike, or a hash lookup by the live object could
    // miss the record even though equal() accepts the pair.
    EXPECT_EQ(automixerMapping.objectComparer->hash(&automixer), 0x9e3779b9u);
    EXPECT_TRUE(automixerMapping.objectComparer->equal(second, &automixer));
    // Two records are still told apart; these differ in both id (1 and 2) and snapshot (3 and 5).
    EXPECT_FALSE(automixerMapping.objectComparer->equal(first, second));

    // A multiband row is built from the keyed row's key columns but is always of type 0.
    const auto multiband = std::make_shared<SqlMultiBandDynamicsData>(1, 7, 5, ChannelType::Input, DynamicsType::Keyed);
    EXPECT_EQ(multiband->dynamicsType(), DynamicsType::MultiBand);
    // Position 4 is the fifth bound value, after id, snapshotId, channelNumber and channelType.
    // The record was built with Keyed, stored as 1, yet binds 0, the number the multiband store
    // selects by.
    EXPECT_EQ(SqlMultiBandDynamicsData::createMappings().insertQueryBinder->bind(multiband).values().at(4).second,
              QVariant(0));
}

// Builds each record from its keys alone, so the values read back are the ones construction
// leaves. They matter when a row is created: whatever the copier does not set keeps these
// defaults, such as -130 for an automixer floor.
TEST(DynamicsTableMappingsTest, NewRecordsHoldTheirDefaultsAndFollowTheSetterRule)
{
    const SqlPassbandData passband(1, 0, 5, ChannelType::Input, PassbandType::ChannelFilters);
    EXPECT_FALSE(passband.highPassEnabled() || passband.lowPassEnabled());
    EXPECT_EQ(passband.highPassCutoffFrequency(), 0.0f);
    EXPECT_EQ(passband.lowPassCutoffFrequency(), 0.0f);
    SqlKeyedDynamicsData keyed(1, 0, 5, ChannelType::Input, DynamicsType::Keyed);
    EXPECT_FALSE(keyed.enabled());
    EXPECT_EQ(keyed.mode(), KeyedDynamicsMode::Ducker);
    EXPECT_FALSE(keyed.sideChainEnabled());
    const SqlMultiBandDynamicsData multiband(1, 0, 5, ChannelType::Input, DynamicsType::MultiBand);
    EXPECT_FALSE(multiband.enabled());
    EXPECT_EQ(multiband.mode(), MultiBandDynamicsMode::SingleBandCompressor);
    const SqlAutomixerData automixer(1, 0);
    EXPECT_FALSE(automixer.mixerAEnabled() || automixer.mixerBEnabled());
    EXPECT_EQ(automixer.mixerAFloor(), -130.0f);
    EXPECT_EQ(automixer.mixerBFloor(), -130.0f);

    SqlDynamicsProcessorData processor(1, 0, 5, ChannelType::Input, DynamicsType::Keyed, 3);
    // Knee is checked apart from these seven because it is a whole number.
    const std::array<float, 7> values{processor.gain(),   processor.range(),   processor.threshold(), processor.ratio(),
                                      processor.attack(), processor.release(), processor.hold()};
    for (const float value : values)
        EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(processor.knee(), 0);
    // A detached record changes its values and tells nobody.
    processor.setThreshold(-20.0f);
    processor.setKnee(2);
    EXPECT_EQ(processor.threshold(), -20.0f);
    EXPECT_EQ(processor.knee(), 2);
    keyed.enableSideChain(true);
    EXPECT_TRUE(keyed.sideChainEnabled());
}

// Adds the five stores and builders for live blocks to the base fixture. The base is constructed
// first, so &database is valid in the initialisers here. Members are initialised in the order they
// are declared, so dynamicsIds has to stay above the two stores that take it.
class DynamicsTablesTest : public SnapshotRepositoryFixture
{
protected:
    // The composition root's order: the shared provider, the multiband store, the keyed store.
    std::shared_ptr<Kestrune::Database::IdentityProvider> dynamicsIds
        = std::make_shared<Kestrune::Database::IdentityProvider>("Dynamics", &database);
    // Gets the same provider as the keyed store. With a counter each, both could hand out the same
    // id for the one Dynamics table.
    SqlMultiBandDynamicsRepository multibands{&database, dynamicsIds};
    SqlKeyedDynamicsRepository keyeds{&database, dynamicsIds};
    SqlPassbandRepository passbands{&database};
    SqlDynamicsProcessorDataRepository processors{&database};
    SqlAutomixerDataRepository automixers{&database};
    RecordingSnapshotChangeListener listener;
    // Owns the live blocks the builders return, so tests never delete them. It is declared after
    // the stores and is therefore destroyed before them.
    QObject owner;

    // Copiers that copy nothing, for tests that look only at ids and columns. Records made with
    // them keep their default values.
    LambdaValueCopier<IKeyedDynamics, IKeyedDynamicsData> noKeyedValues{[](IKeyedDynamics*, IKeyedDynamicsData&) {}};
    LambdaValueCopier<IMultiBandDynamics, IMultiBandDynamicsData> noMultibandValues{
        [](IMultiBandDynamics*, IMultiBandDynamicsData&) {}};

    KestruneCore::DynamicsProcessor* processor(quint16 channel, ChannelType type, DynamicsType dynamicsType,
                                               quint16 number)
    {
        return new KestruneCore::DynamicsProcessor(&state, channel, channel, type, dynamicsType, number,
                                                   Common::OscAddress(QStringLiteral("/dynamics")), nullptr, &owner);
    }

    // The passband type is part of the key: one channel can have a crossover, channel filters and
    // a key filter, each with its own row.
    IPassband* passband(quint16 channel, ChannelType type, PassbandType passbandType)
    {
        return new KestruneCore::Passband(&state, passbandType, channel, type,
                                          Common::OscAddress(QStringLiteral("/dynamics")), 20.0f, 20000.0f, &owner);
    }

    // Builds its own processor, number 3, along with the block. Each call returns a new object,
    // and lookups still find the stored row because they compare keys, not addresses.
    IKeyedDynamics* keyedDynamics(quint16 channel, ChannelType type)
    {
        return new KestruneCore::KeyedDynamics(&state, channel, channel, type,
                                               Common::OscAddress(QStringLiteral("/dynamics")),
                                               processor(channel, type, DynamicsType::Keyed, 3), nullptr, nullptr,
                                               &owner);
    }

    // Needs three processors, passed in the number order 0, 2, 1. They share channel and type, so
    // the number alone tells them apart.
    IMultiBandDynamics* multibandDynamics(quint16 channel, ChannelType type)
    {
        return new KestruneCore::MultiBandDynamics(&state, channel, channel, type,
                                                   Common::OscAddress(QStringLiteral("/dynamics")),
                                                   processor(channel, type, DynamicsType::MultiBand, 0),
                                                   processor(channel, type, DynamicsType::MultiBand, 2),
                                                   processor(channel, type, DynamicsType::MultiBand, 1), nullptr,
                                                   nullptr, &owner);
    }

    // Looks up a record and locks it, giving an empty pointer when the snapshot has no matching
    // row. The true argument asks for the current values; the passband test passes false and gets
    // the _saved ones. Snapshot 7 is the default because most seeded rows use it.
    template <typename Repository, typename Entity>
    auto find(Repository& repository, Entity* entity, unsigned long long snapshot = 7)
    {
        return repository.findData(entity, snapshot, true).lock();
    }

    // The interfaces do not serve the id here, so the record is cast back to its concrete class.
    // Pass only a record that exists: the result of the cast is dereferenced at once.
    unsigned long long idOf(const std::shared_ptr<IKeyedDynamicsData>& record)
    {
        return std::dynamic_pointer_cast<SqlKeyedDynamicsData>(record)->id();
    }
    unsigned long long idOf(const std::shared_ptr<IMultiBandDynamicsData>& record)
    {
        return std::dynamic_pointer_cast<SqlMultiBandDynamicsData>(record)->id();
    }
};

TEST_F(DynamicsTablesTest, EachDynamicsStoreReadsOnlyItsKindOfRow)
{
    // Three rows for input 5 differ in dynamicsType: 1 is keyed, 0 is multiband, and 2 is selected
    // by neither store. The Channel row makes a bus that is also number 5, so a match on the
    // number alone would show up as a wrong hit.
    open("INSERT INTO Channel(id, snapshotId, channelNumber, type) VALUES (20, 7, 5, 1);"
         "INSERT INTO Dynamics(id, snapshotId, channelNumber, channelType, dynamicsType, enabled, enabled_saved, mode, "
         "mode_saved, sideChainEnabled, sideChainEnabled_saved) VALUES (1, 7, 5, 0, 1, 1, 0, 1, 1, 1, 1),"
         "(2, 7, 5, 0, 0, 0, 0, 1, 1, NULL, NULL), (3, 7, 5, 0, 2, 1, 1, 0, 0, 0, 0);");
    const auto keyed = find(keyeds, keyedDynamics(5, ChannelType::Input));
    const auto multiband = find(multibands, multibandDynamics(5, ChannelType::Input));
    // Stops the test here if either is empty, since idOf and the checks below dereference both.
    ASSERT_TRUE(keyed && multiband);
    EXPECT_EQ(idOf(keyed), 1u);
    EXPECT_TRUE(keyed->enabled()) << "current and saved stay as stored";
    // Both rows store mode 1, but each store reads it through its own enum: Gate here,
    // MultiBandCompressor for the multiband row.
    EXPECT_EQ(keyed->mode(), KeyedDynamicsMode::Gate);
    EXPECT_TRUE(keyed->sideChainEnabled());
    EXPECT_EQ(idOf(multiband), 2u);
    EXPECT_EQ(multiband->mode(), MultiBandDynamicsMode::MultiBandCompressor);
    EXPECT_FALSE(find(keyeds, keyedDynamics(5, ChannelType::Bus))) << "bus 5 is another channel";
    EXPECT_TRUE(database.statements().empty());
    // Three lookups cause two reads. The bus lookup is answered from the keyed rows already loaded
    // for snapshot 7, even though it finds nothing.
    EXPECT_EQ(database.loads(),
              (std::vector<std::string>{
                  "SELECT * FROM Dynamics WHERE snapshotId = 7 AND dynamicsType = 1",
                  "SELECT * FROM Dynamics WHERE snapshotId = 7 AND dynamicsType = 0",
              }));

    // Row 1 was seeded with enabled 1 and enabled_saved 0, and its other pairs are equal, so one
    // update is enough. It binds 3 value pairs plus the id, which makes 7.
    keyeds.saveSnapshotData(7);
    ASSERT_EQ(database.statements().size(), 1u) << "only the keyed row had an unsaved value";
    EXPECT_EQ(database.statements().front().values.size(), 7u);
}

TEST_F(DynamicsTablesTest, BothDynamicsStoresDrawFromOneCounterThatEachResetsOnClose)
{
    // The highest id sits in another snapshot. Ids are unique across the whole table, so the next
    // one has to be 41 although snapshot 7 is empty.
    open("INSERT INTO Dynamics(id, snapshotId, channelNumber, channelType, dynamicsType) VALUES (40, 3, 6, 0, 1);");
    // A braced list is evaluated from left to right, so the creation order is fixed: keyed,
    // multiband, keyed. Function arguments would give no such guarantee.
    const unsigned long long ids[] = {
        idOf(keyeds.createData(keyedDynamics(5, ChannelType::Input), 7, &noKeyedValues).lock()),
        idOf(multibands.createData(multibandDynamics(5, ChannelType::Input), 7, &noMultibandValues).lock()),
        idOf(keyeds.createData(keyedDynamics(6, ChannelType::Input), 7, &noKeyedValues).lock()),
    };
    EXPECT_EQ(ids[0], 41u);
    EXPECT_EQ(ids[1], 42u);
    EXPECT_EQ(ids[2], 43u);
    const auto inserts = statementsOf(QueryType::Insert);
    ASSERT_EQ(inserts.size(), 3u);
    EXPECT_EQ(inserts[0].values.size(), 11u);
    // Two fewer than the keyed insert, because the multiband mapping does not bind the
    // sideChainEnabled pair. Those columns stay NULL in row 42, as the query below confirms.
    EXPECT_EQ(inserts[1].values.size(), 9u);
    EXPECT_EQ(inserts[1].value(":dynamicsType").toInt(), 0);
    // A new record starts with nothing unsaved: its current and saved values are equal.
    EXPECT_EQ(inserts[0].value(":mode").toInt(), inserts[0].value(":mode_saved").toInt());
    EXPECT_TRUE(single<bool>("SELECT sideChainEnabled IS NULL AND sideChainEnabled_saved IS NULL AS empty FROM "
                             "Dynamics WHERE id = 42",
                             "empty"));

    // Without a reset, the counter would carry on from 43 and give 44 in the new file.
    close();
    open();
    EXPECT_EQ(idOf(multibands.createData(multibandDynamics(5, ChannelType::Input), 7, &noMultibandValues).lock()), 1u)
        << "the provider was reset for the new, empty file";
}

TEST_F(DynamicsTablesTest, ADeletedSnapshotTakesItsDynamicsRowsWithItSoANewSnapshotOfItsIdStartsClean)
{
    // Rows 1 and 2 are a keyed and a multiband row of snapshot 7. Row 3 belongs to snapshot 3 and
    // has to survive both removals.
    open("INSERT INTO Dynamics(id, snapshotId, channelNumber, channelType, dynamicsType, enabled, enabled_saved) "
         "VALUES (1, 7, 5, 0, 1, 1, 1), (2, 7, 5, 0, 0, 1, 1), (3, 3, 5, 0, 1, 1, 1);");
    IKeyedDynamics* keyed5 = keyedDynamics(5, ChannelType::Input);
    // Loads snapshot 7 before the removal, so that the keyed store has a record in memory which
    // must go as well as the row in the file.
    ASSERT_TRUE(find(keyeds, keyed5));

    keyeds.removeSnapshotData(7);
    const auto deletes = statementsOf(QueryType::Delete);
    // One statement covers the snapshot, and it is limited by type. A delete by snapshotId alone
    // would also take the multiband rows from under the other store.
    ASSERT_EQ(deletes.size(), 1u);
    EXPECT_EQ(deletes.front().sql,
              "DELETE FROM Dynamics WHERE snapshotId = :snapshotId AND dynamicsType = :dynamicsType");
    EXPECT_EQ(deletes.front().value(":snapshotId").toULongLong(), 7u);
    EXPECT_EQ(deletes.front().value(":dynamicsType").toInt(), 1);
    // The inner query sorts the ids before they are joined, which gives a fixed text such as 2,3
    // to compare with.
    const std::string remaining = "SELECT group_concat(id) AS ids FROM (SELECT id FROM Dynamics ORDER BY id)";
    EXPECT_EQ(single<QString>(remaining, "ids"), QStringLiteral("2,3")) << "the multiband row is the other store's";
    multibands.removeSnapshotData(7);
    EXPECT_EQ(single<QString>(remaining, "ids"), QStringLiteral("3"));

    // A snapshot created later under id 7 captures the live block instead of the old row.
    LambdaValueCopier<IKeyedDynamics, IKeyedDynamicsData> copier(
        [](IKeyedDynamics* dynamics, IKeyedDynamicsData& data) { data.setEnabled(dynamics->enabled()); });
    // Empty although the record was found earlier, so the removal cleared the loaded records too.
    EXPECT_FALSE(find(keyeds, keyed5));
    const auto fresh = keyeds.createData(keyed5, 7, &copier).lock();
    ASSERT_TRUE(fresh);
    // After reopening, the value has to come from the file rather than from the record just
    // created.
    reopen();
    EXPECT_EQ(find(keyeds, keyed5)->enabled(), keyed5->enabled());
    // Only the new row is left: the old keyed row and the multiband row of snapshot 7 are both
    // gone.
    EXPECT_EQ(single<int>("SELECT COUNT(*) AS n FROM Dynamics WHERE snapshotId = 7", "n"), 1);
}

TEST_F(DynamicsTablesTest, EveryProcessorFindsOnlyItsOwnRow)
{
    open("INSERT INTO Channel(id, snapshotId, channelNumber, type) VALUES (20, 7, 5, 1);");
    // Channel number 5 is the same throughout; channel type, dynamics type and processor number
    // separate the rows. The first and last keys differ only in channel type, the three in the
    // middle only in number.
    const struct
    {
        ChannelType channel;
        DynamicsType type;
        quint16 number;
    } keys[] = {{ChannelType::Input, DynamicsType::Keyed, 3},
                {ChannelType::Input, DynamicsType::MultiBand, 0},
                {ChannelType::Input, DynamicsType::MultiBand, 2},
                {ChannelType::Input, DynamicsType::MultiBand, 1},
                {ChannelType::Bus, DynamicsType::Keyed, 3}};
    std::vector<IDynamicsProcessor*> live;
    for (size_t i = 0; i < std::size(keys); ++i) {
        live.push_back(processor(5, keys[i].channel, keys[i].type, keys[i].number));
        // Gives each row its own threshold, from 0 for the first down to -4 for the last, so a
        // lookup that lands on the wrong row shows a wrong value.
        LambdaValueCopier<IDynamicsProcessor, IDynamicsProcessorData> copier(
            [i](IDynamicsProcessor*, IDynamicsProcessorData& data) { data.setThreshold(-float(i)); });
        ASSERT_TRUE(processors.createData(live.back(), 7, &copier).lock());
    }
    reopen();
    for (size_t i = 0; i < live.size(); ++i) {
        SCOPED_TRACE(i);
        const auto record = find(processors, live[i]);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->threshold(), -float(i));
    }
    // Number 0 exists for multiband but not for keyed, so a match that ignored the dynamics type
    // would find a row here.
    EXPECT_FALSE(find(processors, processor(5, ChannelType::Input, DynamicsType::Keyed, 0)));
    // This store reads all processors of a snapshot at once, with no filter on type, unlike the
    // two Dynamics stores.
    EXPECT_EQ(database.loads().back(), "SELECT * FROM DynamicProcessor WHERE snapshotId = 7 ");

    const auto keyed = find(processors, live[0]);
    // Drops the recorded traffic, so the counts below cover only the setters that follow.
    forgetTraffic();
    keyed->setKnee(0);
    keyed->setThreshold(-0.0f);
    EXPECT_TRUE(database.statements().empty()) << "equal knee, and -0.0 equals 0.0";
    // NaN is unequal even to itself, so the second identical call counts as a change too. Two NaN
    // writes and one new knee make the 3 statements expected below.
    keyed->setGain(std::nanf(""));
    keyed->setGain(std::nanf(""));
    keyed->setKnee(3);
    ASSERT_EQ(database.statements().size(), 3u);
    // An update carries the whole record, not just the changed column: 8 value pairs plus the id
    // make 17.
    EXPECT_EQ(database.statements().back().values.size(), 17u);
    EXPECT_EQ(database.statements().back().value(":knee").toInt(), 3);
    // Processor number 3 exists for an input and for a bus, so channelType = 0 is needed to pick
    // the input's row, which was created with threshold 0.
    EXPECT_EQ(single<int>("SELECT threashold_saved FROM DynamicProcessor WHERE processorNumber = 3 AND "
                          "channelType = 0",
                          "threashold_saved"),
              0);
}

TEST_F(DynamicsTablesTest, ThePassbandsOfAChannelsThreeBlocksAreThreeRows)
{
    // The seeded row has passbandType 1, the crossover, and different current and saved
    // frequencies, 80 and 120, so the checks can tell which of the two was read.
    open("INSERT INTO Passband(id, snapshotId, channelNumber, channelType, passbandType, highPassEnabled, "
         "highPassEnabled_saved, highPassFrequency, highPassFrequency_saved) VALUES (1, 7, 5, 0, 1, 1, 0, 80.0, "
         "120.0);");
    const auto crossover = find(passbands, passband(5, ChannelType::Input, PassbandType::Crossover));
    ASSERT_TRUE(crossover);
    EXPECT_TRUE(crossover->highPassEnabled());
    EXPECT_EQ(crossover->highPassCutoffFrequency(), 80.0f);
    EXPECT_FALSE(find(passbands, passband(5, ChannelType::Input, PassbandType::ChannelFilters)));
    EXPECT_EQ(database.loads().back(), "SELECT * FROM Passband WHERE snapshotId = 7 ");
    // The same row read with false gives the saved frequency, 120 instead of 80.
    EXPECT_EQ(passbands.findData(passband(5, ChannelType::Input, PassbandType::Crossover), 7, false)
                  .lock()
                  ->highPassCutoffFrequency(),
              120.0f);

    LambdaValueCopier<IPassband, IPassbandData> copier(
        [](IPassband*, IPassbandData& data) { data.setLowPassCutoffFrequency(9000.0f); });
    IPassband* key = passband(5, ChannelType::Input, PassbandType::KeyFilter);
    ASSERT_TRUE(passbands.createData(key, 7, &copier).lock());
    reopen();
    EXPECT_EQ(find(passbands, key)->lowPassCutoffFrequency(), 9000.0f);
    // The crossover and the key filter make two. Looking for the missing channel filters did not
    // create a row.
    EXPECT_EQ(single<int>("SELECT COUNT(*) AS n FROM Passband WHERE channelNumber = 5", "n"), 2);
}

TEST_F(DynamicsTablesTest, EveryAutomixerRowBelongsToTheOneAutomixer)
{
    // The B columns are left out, so the file fills them with the defaults of the schema.
    open("INSERT INTO Automixer(id, snapshotId, mixerAEnabled, mixerAEnabled_saved, mixerAFloor, mixerAFloor_saved) "
         "VALUES (4, 7, 1, 1, -20.0, -60.0);");
    RecordingAutomixer automixer;
    // Gives the live automixer B values that differ from the stored row. If a lookup read the live
    // object, the floor below would be -50 instead of -130.
    automixer.mixerBEnabled.setValue(true, false, ValueChangeReason::Direct);
    automixer.mixerBFloor.setValue(-50.0f, false, ValueChangeReason::Direct);
    automixers.setSnapshotChangeListener(&listener);

    const auto stored = find(automixers, static_cast<IAutomixer*>(&automixer));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->mixerAFloor(), -20.0f) << "-20 is outside the automixer's limits and read as it is";
    EXPECT_EQ(stored->mixerBFloor(), -130.0f) << "the schema's default";
    EXPECT_EQ(database.loads().back(), "SELECT * FROM Automixer WHERE snapshotId = 7 ");

    // Snapshot 3 predates the table: its first recall stores the automixer as it is now.
    EXPECT_FALSE(find(automixers, static_cast<IAutomixer*>(&automixer), 3));
    // Copies only mixer B, so mixer A of the new record shows what creation sets by itself.
    LambdaValueCopier<IAutomixer, IAutomixerData> copier([](IAutomixer* live, IAutomixerData& data) {
        data.setMixerBEnabled(live->mixerBEnabled.value());
        data.setMixerBFloor(live->mixerBFloor.value());
    });
    const auto created = automixers.createData(&automixer, 3, &copier).lock();
    ASSERT_TRUE(created);
    EXPECT_FALSE(created->mixerAEnabled()) << "nothing but the copier reads the automixer";
    const auto insert = statementsOf(QueryType::Insert).front();
    // The copier calls plain setters, yet the _saved columns hold the copied values, so a new row
    // has nothing unsaved.
    EXPECT_TRUE(insert.value(":mixerBEnabled_saved").toBool());
    EXPECT_EQ(insert.value(":mixerBFloor_saved").toFloat(), -50.0f);
    EXPECT_EQ(insert.values.size(), 10u);

    // The session record is stored like the others, but changes to it do not reach the listener.
    // Its setter also writes the new value to the _saved column straight away.
    const auto session = automixers.findOrCreateSessionData(&automixer, &copier).lock();
    ASSERT_TRUE(session);
    session->setMixerAFloor(-40.0f);
    EXPECT_TRUE(listener.changed().empty());
    EXPECT_EQ(statementsOf(QueryType::Update).back().value(":mixerAFloor_saved").toFloat(), -40.0f);
    stored->setMixerAFloor(std::nanf(""));
    stored->setMixerAFloor(std::nanf(""));
    // One update comes from the session record and two from the repeated NaN, which never equals
    // the value already held.
    EXPECT_EQ(statementsOf(QueryType::Update).size(), 3u);
    // Only the two changes to snapshot 7 are reported, one entry each; the session change adds
    // none.
    EXPECT_EQ(listener.changed(), (std::vector<unsigned long long>{7, 7}));
}

TEST_F(DynamicsTablesTest, AMissingColumnFailsTheLoadAndNoRecordIsMadeUntilARereadSucceeds)
{
    open("INSERT INTO Automixer(id, snapshotId) VALUES (4, 7);");
    // Removes a column the mapping expects and waits until that is done, so the first lookup
    // already meets the changed table. The row and completion callbacks have nothing to do.
    wait(worker->load(
        "ALTER TABLE Automixer DROP COLUMN mixerBFloor_saved", [](const SqLiteRow&) {}, [] {}));
    RecordingAutomixer automixer;
    LambdaValueCopier<IAutomixer, IAutomixerData> copier([](IAutomixer*, IAutomixerData&) {});
    {
        // Captures messages only within this block, which holds both failing requests; they log
        // one warning each.
        LogCapture log;
        EXPECT_FALSE(find(automixers, static_cast<IAutomixer*>(&automixer)));
        // With the rows unread, the store cannot know that snapshot 7 already has row 4. Creating
        // a record anyway could add a second row for it, so the caller gets an expired pointer and
        // no insert is sent.
        EXPECT_TRUE(automixers.createData(&automixer, 7, &copier).expired());
        const QStringList warnings = log.messages(QtWarningMsg);
        ASSERT_EQ(warnings.size(), 2);
        EXPECT_TRUE(warnings.front().startsWith("DB ERROR \"in load all data for snapshot 7\"  >>> Database reported "
                                                "error:  \"Unable to find column: "))
            << warnings.front().toStdString();
    }
    EXPECT_TRUE(database.statements().empty());
    // A failed load is not remembered as an empty snapshot; otherwise createData would skip the
    // second read and store a new row.
    EXPECT_EQ(database.loads().size(), 2u) << "each request reads again";
}

} // namespace
