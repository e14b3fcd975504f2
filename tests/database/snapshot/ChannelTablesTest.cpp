/*
 * Checks four repositories that share the table Channel, each reading and writing the rows and
 * columns of its own channel kinds. The mapping tests compare statements and defaults without a
 * file; the fixture tests seed rows, act through live channels and then inspect the recorded
 * statements or the file. The stores draw ids from one counter, so rows of different kinds never
 * collide. Values have a working and a _saved column, except the crossfade time, which has one.
 * Snapshot records keep the two apart until a save, whereas solo session records, stored under
 * snapshot 0, write both at once.
 */
#include "database/snapshot/SqlBusChannelRepository.h"
#include "database/snapshot/SqlControlGroupChannelRepository.h"
#include "database/snapshot/SqlInputChannelRepository.h"
#include "database/snapshot/SqlSoloChannelRepository.h"

#include "database/sqlite/IdentityProvider.h"

#include "tests/database/snapshot/LiveChannels.h"
#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/database/snapshot/TableMappingFacts.h"
#include "tests/support/FakeChannel.h"
#include "tests/support/LambdaValueCopier.h"
#include "tests/support/LogCapture.h"
#include "tests/support/RecordingSnapshotChangeListener.h"

#include <chrono>

using namespace KestruneDatabase;
using namespace std::chrono_literals;
using Kestrune::Core::AutomixerMode;
using Kestrune::Core::ChannelMode;
using Kestrune::Core::EqDynamicsOrder;
using Kestrune::Database::QueryType;
using KestruneCore::BusMode;
using KestruneCore::ChannelType;
using KestruneCore::ControlGroupControlMode;
using KestruneCore::IBusChannel;
using KestruneCore::IBusChannelData;
using KestruneCore::IControlGroupChannel;
using KestruneCore::IControlGroupChannelData;
using KestruneCore::IInputChannel;
using KestruneCore::IInputChannelData;
using KestruneCore::ISoloChannel;
using KestruneCore::ISoloChannelData;
using KestruneCore::SoloBusType;
using KestruneCore::SoloMode;

namespace {

// The kind's column is called type in this table, not channelType as in the block tables.
const std::vector<std::string> kChannelKeys{"id", "snapshotId", "channelNumber", "type"};

// Columns with their twins, the crossfade time alone where a kind maps it.
std::vector<std::string> channelColumns(const std::vector<std::string>& beforeCrossfade, bool crossfade,
                                        const std::vector<std::string>& afterCrossfade)
{
    // The order matters, because the statements are compared as text. With gain before and mute
    // after, the result is gain, gain_saved, faderCrossfade, mute, mute_saved.
    std::vector<std::string> columns = twinned(beforeCrossfade);
    if (crossfade)
        columns.push_back("faderCrossfade");
    return concat(columns, twinned(afterCrossfade));
}

// Four record types write to one table, so their statements differ in the columns they name. A
// kind leaves out the columns it does not map, and these keep whatever the table gives them.
TEST(ChannelTableMappingsTest, EachKindWritesItsOwnColumnsOfTheSharedTable)
{
    const std::vector<std::string> common{"name", "stereoMode", "gain"};
    const struct
    {
        MappingFacts facts;
        std::vector<std::string> values;
        // Four keys, two per twinned value and one for the crossfade time: 4 + 2 * 10 + 1 = 25 for
        // an input. The solo kind has no crossfade time, so it comes to 4 + 2 * 7 = 18.
        size_t insertCount;
        // The insert count less the four keys plus the id, so it is three lower for each kind.
        size_t updateCount;
    } kinds[] = {
        {factsOf<SqlInputChannelData>(quint16(3), ChannelType::Input),
         channelColumns(common, true,
                        {"mute", "gangId", "controlGroupMemberIds", "soloTargetBus", "eqDynamicsOrder",
                         "automixerMode", "automixerWeight"}),
         25, 22},
        {factsOf<SqlBusChannelData>(quint16(3), ChannelType::Bus),
         channelColumns(common, true, {"mute", "gangId", "busMode", "soloTargetBus", "eqDynamicsOrder"}), 21, 18},
        {factsOf<SqlControlGroupChannelData>(quint16(3), ChannelType::ControlGroup),
         channelColumns(common, true, {"mute", "controlGroupMemberIds", "controlGroupControlMode"}), 17, 14},
        {factsOf<SqlSoloChannelData>(quint16(1), ChannelType::Solo),
         channelColumns(common, false, {"mute", "soloMode", "preFaderListenEnabled", "eqDynamicsOrder"}), 18, 15},
    };
    for (const auto& kind : kinds) {
        // The table name is the same for all four kinds, so the insert count, which differs for
        // each, tells a failure's kind.
        SCOPED_TRACE(kind.insertCount);
        EXPECT_EQ(kind.facts.table, "Channel");
        EXPECT_EQ(kind.facts.select, "SELECT * FROM Channel");
        EXPECT_EQ(kind.facts.insert, insertOf("Channel", concat(kChannelKeys, kind.values)));
        EXPECT_EQ(kind.facts.update, updateOf("Channel", kind.values));
        EXPECT_EQ(kind.facts.insertNames, parametersOf(concat(kChannelKeys, kind.values)));
        EXPECT_EQ(kind.facts.updateNames, parametersOf(concat({"id"}, kind.values)));
        EXPECT_EQ(kind.facts.insertNames.size(), kind.insertCount);
        EXPECT_EQ(kind.facts.updateNames.size(), kind.updateCount);
    }

    // The control group's statements as the session file's readers know them.
    EXPECT_EQ(kinds[2].facts.insert,
              "INSERT INTO Channel (id, snapshotId, channelNumber, type, name, name_saved, stereoMode, "
              "stereoMode_saved, gain, gain_saved, faderCrossfade, mute, mute_saved, controlGroupMemberIds, "
              "controlGroupMemberIds_saved, controlGroupControlMode, controlGroupControlMode_saved) VALUES (:id, "
              ":snapshotId, :channelNumber, :type, :name, :name_saved, :stereoMode, :stereoMode_saved, :gain, "
              ":gain_saved, :faderCrossfade, :mute, :mute_saved, :controlGroupMemberIds, "
              ":controlGroupMemberIds_saved, :controlGroupControlMode, :controlGroupControlMode_saved)");
    // The crossfade time stands between the gain pair and mute without a _saved partner, which is
    // what keeps it out of saving and reverting.
    EXPECT_EQ(kinds[2].facts.update,
              "UPDATE Channel SET name = :name, name_saved = :name_saved, stereoMode = :stereoMode, stereoMode_saved "
              "= :stereoMode_saved, gain = :gain, gain_saved = :gain_saved, faderCrossfade = :faderCrossfade, mute = "
              ":mute, mute_saved = :mute_saved, controlGroupMemberIds = :controlGroupMemberIds, "
              "controlGroupMemberIds_saved = :controlGroupMemberIds_saved, controlGroupControlMode = "
              ":controlGroupControlMode, controlGroupControlMode_saved = :controlGroupControlMode_saved "
              "WHERE id = :id");
}

// Like the block records, these are built without a repository, from an id, a snapshot id, a
// number and a channel type.
TEST(ChannelTableMappingsTest, NewRecordsHoldTheirKindsDefaultsWithoutUnsavedChanges)
{
    const SqlInputChannelData input(1, 0, 3, ChannelType::Input);
    EXPECT_EQ(input.name(), QString());
    // The comparison above cannot tell an empty string from a null one, since Qt treats the two as
    // equal. This line demands an empty string that is not null.
    EXPECT_FALSE(input.name().isNull());
    EXPECT_EQ(input.stereoMode(), ChannelMode::Mono);
    EXPECT_EQ(input.gain(), 0.0f);
    EXPECT_EQ(input.faderCrossfadeTime(), 0ms);
    EXPECT_FALSE(input.muted());
    EXPECT_EQ(input.gangId(), 0u);
    EXPECT_FALSE(input.controlGroupIds().isNull());
    EXPECT_EQ(input.soloTargetBus(), SoloBusType::SoloBus1);
    EXPECT_EQ(input.eqDynamicsOrder(), EqDynamicsOrder::EqualiserFirst);
    EXPECT_EQ(input.automixerMode(), AutomixerMode::MixerOff);
    EXPECT_EQ(input.automixerWeight(), 0.0f);

    // Built as a matrix output on purpose: the record keeps the type it was given, but its bus
    // mode still starts as Aux, so whoever creates it has to set the mode.
    const SqlBusChannelData bus(1, 0, 3, ChannelType::Matrix);
    EXPECT_EQ(bus.busMode(), BusMode::Aux);
    EXPECT_EQ(bus.soloTargetBus(), SoloBusType::SoloBus1);
    EXPECT_EQ(bus.controlGroupIds(), QString());
    EXPECT_EQ(bus.channelType(), ChannelType::Matrix);

    const SqlControlGroupChannelData group(1, 0, 3, ChannelType::ControlGroup);
    EXPECT_TRUE(group.controlGroupMemberData().empty());
    EXPECT_EQ(group.controlMode(), ControlGroupControlMode::ControlGroup);
    EXPECT_EQ(group.faderCrossfadeTime(), 0ms);

    const SqlSoloChannelData solo(1, 0, 2, ChannelType::Solo);
    EXPECT_TRUE(solo.preFaderListenEnabled());
    EXPECT_EQ(solo.soloMode(), SoloMode::MultiSolo);
    EXPECT_FALSE(solo.muted());
    EXPECT_EQ(solo.eqDynamicsOrder(), EqDynamicsOrder::EqualiserFirst);

    const std::vector<const Kestrune::Database::SqlPropertyList*> lists{
        &input.properties(), &bus.properties(), &group.properties(), &solo.properties()};
    // Properties, not columns, so a twin does not count twice: an input has 10 twinned values and
    // the crossfade time. A bus has 10 although it writes 9 values, as it also holds control group
    // ids that its statements leave out.
    const size_t counts[] = {11, 10, 7, 7};
    for (size_t i = 0; i < lists.size(); ++i) {
        EXPECT_EQ(lists[i]->size(), counts[i]);
        for (const auto* property : *lists[i])
            EXPECT_FALSE(property->hasUnsavedChanges());
    }
}

// The four stores of "Channel" share one id counter, as in the program, and register with
// the worker before the file opens.
class ChannelTablesTest : public SnapshotRepositoryFixture
{
protected:
    // Declared ahead of the stores because members are initialised in order and each store takes a
    // copy of this pointer in its constructor.
    std::shared_ptr<Kestrune::Database::IdentityProvider> channelIds =
        std::make_shared<Kestrune::Database::IdentityProvider>("Channel", &database);
    SqlInputChannelRepository inputs{&database, channelIds};
    SqlBusChannelRepository buses{&database, channelIds};
    SqlControlGroupChannelRepository groups{&database, channelIds};
    SqlSoloChannelRepository solos{&database, channelIds};
    // Not attached here; a test that wants to watch for unsaved changes registers it with a store
    // itself.
    RecordingSnapshotChangeListener listener;
    LiveChannels channels{&state};

    // Copiers that set nothing, so a record created with one holds its kind's defaults. They are
    // members because creation takes a pointer to a copier.
    LambdaValueCopier<IInputChannel, IInputChannelData> noInputValues{[](IInputChannel*, IInputChannelData&) {}};
    LambdaValueCopier<IBusChannel, IBusChannelData> noBusValues{[](IBusChannel*, IBusChannelData&) {}};
    LambdaValueCopier<IControlGroupChannel, IControlGroupChannelData> noGroupValues{
        [](IControlGroupChannel*, IControlGroupChannelData&) {}};
    LambdaValueCopier<ISoloChannel, ISoloChannelData> noSoloValues{[](ISoloChannel*, ISoloChannelData&) {}};

    IInputChannel* input(quint16 number) { return channels.input(number); }
    IBusChannel* bus(quint16 number) { return channels.bus(number); }
    IBusChannel* master() { return channels.master(); }
    IBusChannel* matrix(quint16 number) { return channels.matrix(number); }
    Kestrune::Core::ControlGroupChannel* group(quint16 number) { return channels.group(number); }
    ISoloChannel* solo(quint16 number) { return channels.solo(number); }

    // Picks the recorded statements of one type into a new vector, so the result is a picture of
    // that moment; call it again after further changes.
    std::vector<RecordingSessionDatabase::Statement> updates() const { return statementsOf(QueryType::Update); }
    std::vector<RecordingSessionDatabase::Statement> inserts() const { return statementsOf(QueryType::Insert); }

    // Lists the bound parameters with their leading colon, so a test can check that a column is
    // absent from a statement.
    static std::vector<std::string> namesOf(const RecordingSessionDatabase::Statement& statement)
    {
        std::vector<std::string> names;
        for (const auto& named : statement.values)
            names.push_back(named.first);
        return names;
    }
};

// The number 3 occurs four times in one snapshot, so only the type tells the rows apart. In the
// type column 0 is an input, 1 a bus, 2 a control group, 3 the master, 4 a matrix output and 5 a
// solo channel.
TEST_F(ChannelTablesTest, EachStoreReadsOnlyTheRowsOfItsKinds)
{
    // Snapshot 7 beside the fixture's inputs 5 and 6 and its master: number 3 as an input,
    // a bus, a control group and a matrix output, and solo channel 1.
    open("INSERT INTO Channel(id, snapshotId, channelNumber, type, name, name_saved) VALUES "
         "(20, 7, 3, 0, 'Kick', 'Kick'), (21, 7, 3, 1, 'Aux 3', 'Aux 3'), (22, 7, 3, 2, 'Drums', 'Drums'),"
         "(23, 7, 3, 4, 'Mtx 3', 'Mtx 3'), (24, 7, 1, 5, 'Solo', 'Solo');");

    const auto kick = inputs.findData(input(3), 7, true).lock();
    const auto aux = buses.findData(bus(3), 7, true).lock();
    const auto mtx = buses.findData(matrix(3), 7, true).lock();
    const auto main = buses.findData(master(), 7, true).lock();
    const auto drums = groups.findData(group(3), 7, true).lock();
    const auto soloRecord = solos.findData(solo(1), 7, true).lock();
    ASSERT_TRUE(kick && aux && mtx && main && drums && soloRecord);
    EXPECT_EQ(kick->name(), QStringLiteral("Kick"));
    EXPECT_EQ(aux->name(), QStringLiteral("Aux 3"));
    EXPECT_EQ(mtx->name(), QStringLiteral("Mtx 3")) << "a bus and a matrix output of one number are two records";
    // The seeded rows hold no master. This one is the fixture's own row, found through the bus
    // store because that store also reads type 3.
    EXPECT_EQ(std::dynamic_pointer_cast<SqlBusChannelData>(main)->id(), 8u);
    EXPECT_EQ(drums->name(), QStringLiteral("Drums"));
    EXPECT_EQ(soloRecord->name(), QStringLiteral("Solo"));
    EXPECT_FALSE(buses.findData(bus(5), 7, true).lock()) << "input 5's row is not a bus";
    EXPECT_FALSE(groups.findData(group(5), 7, true).lock());

    // One load per store, in the order the stores were first asked. The bus store answers four
    // lookups, the failed one included, from a single load of the snapshot.
    EXPECT_EQ(database.loads(), (std::vector<std::string>{
                                    "SELECT * FROM Channel WHERE snapshotId = 7 AND type = 0",
                                    "SELECT * FROM Channel WHERE snapshotId = 7 AND type IN (1, 3, 4)",
                                    "SELECT * FROM Channel WHERE snapshotId = 7 AND type = 2",
                                    "SELECT * FROM Channel WHERE snapshotId = 7 AND type = 5",
                                }));
    // Loading must not write anything back, not even for columns that were NULL.
    EXPECT_TRUE(database.statements().empty());
}

// The seeded bus row has the largest id, so the first store to create anything, here the one for
// inputs, must look beyond its own kind to reach 58.
TEST_F(ChannelTablesTest, TheFourStoresDrawTheirIdsFromOneCounterThatEveryCloseResets)
{
    open("INSERT INTO Channel(id, snapshotId, channelNumber, type) VALUES (57, 3, 2, 1);");
    const auto in7 = inputs.createData(input(7), 3, &noInputValues).lock();
    const auto group4 = groups.createData(group(4), 3, &noGroupValues).lock();
    // The session record lies in snapshot 0 while its neighbours lie in 3, yet it takes the next
    // number, as ids are unique across the table and not per snapshot.
    const auto solo2 = solos.findOrCreateSessionData(solo(2), &noSoloValues).lock();
    const auto bus9 = buses.createData(bus(9), 3, &noBusValues).lock();
    ASSERT_TRUE(in7 && group4 && solo2 && bus9);
    EXPECT_EQ(std::dynamic_pointer_cast<SqlInputChannelData>(in7)->id(), 58u) << "after the bus row's 57";
    EXPECT_EQ(std::dynamic_pointer_cast<SqlControlGroupChannelData>(group4)->id(), 59u);
    EXPECT_EQ(std::dynamic_pointer_cast<SqlSoloChannelData>(solo2)->id(), 60u);
    EXPECT_EQ(std::dynamic_pointer_cast<SqlBusChannelData>(bus9)->id(), 61u);
    // The copy in a local gives both iterators the same container, and the lambda counts afresh
    // each time it is called.
    const auto maxReads = [this] {
        const auto loads = database.loads();
        return std::count(loads.begin(), loads.end(), "SELECT MAX(id) AS max_id FROM Channel");
    };
    // The largest id is read for the first creation; the other three just count on from it.
    EXPECT_EQ(maxReads(), 1);

    // Opens a fresh file without the bus row. A counter that survived the close would give 62 here
    // instead of starting from the new file's largest id.
    close();
    open();
    const auto next = groups.createData(group(4), 3, &noGroupValues).lock();
    ASSERT_TRUE(next);
    EXPECT_EQ(std::dynamic_pointer_cast<SqlControlGroupChannelData>(next)->id(), 9u)
        << "the new file's largest id is the fixture's master row";
}

// Sets all eleven values to something other than the default, so a column that is not written or
// not read cannot pass by luck.
TEST_F(ChannelTablesTest, AnInputChannelsValuesComeBackFromTheFileAndLeaveTheOtherKindsColumnsAlone)
{
    open();
    LambdaValueCopier<IInputChannel, IInputChannelData> copier([](IInputChannel*, IInputChannelData& data) {
        data.setName(QStringLiteral("Vox"));
        data.setStereoMode(ChannelMode::Stereo);
        data.setGain(-6.5f);
        data.setFaderCrossfadeTime(1500ms);
        data.setMuted(true);
        data.setGangId(4);
        data.setControlGroupIds(QStringLiteral("1;3"));
        data.setSoloTargetBus(SoloBusType::BothSoloBuses);
        data.setEqDynamicsOrder(EqDynamicsOrder::DynamicsFirst);
        data.setAutomixerMode(AutomixerMode::MixerB);
        data.setAutomixerWeight(-3.0f);
    });
    IInputChannel* vox = input(12);
    const auto created = inputs.createData(vox, 3, &copier).lock();
    ASSERT_TRUE(created);
    ASSERT_EQ(inserts().size(), 1u);
    EXPECT_EQ(inserts().front().value(":type").toInt(), 0);
    EXPECT_EQ(inserts().front().value(":channelNumber").toInt(), 12);
    // The duration is stored as a plain number of milliseconds.
    EXPECT_EQ(inserts().front().value(":faderCrossfade").toULongLong(), 1500u);

    reopen();
    // Asks for the saved values, which proves that creation filled the twins too. The crossfade
    // time has no twin and must come back all the same.
    const auto reread = inputs.findData(vox, 3, false).lock();
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->name(), QStringLiteral("Vox"));
    EXPECT_EQ(reread->stereoMode(), ChannelMode::Stereo);
    EXPECT_EQ(reread->gain(), -6.5f);
    EXPECT_EQ(reread->faderCrossfadeTime(), 1500ms);
    EXPECT_TRUE(reread->muted());
    EXPECT_EQ(reread->gangId(), 4u);
    EXPECT_EQ(reread->controlGroupIds(), QStringLiteral("1;3"));
    EXPECT_EQ(reread->soloTargetBus(), SoloBusType::BothSoloBuses);
    EXPECT_EQ(reread->eqDynamicsOrder(), EqDynamicsOrder::DynamicsFirst);
    EXPECT_EQ(reread->automixerMode(), AutomixerMode::MixerB);
    EXPECT_EQ(reread->automixerWeight(), -3.0f);
    EXPECT_TRUE(updates().empty()) << "saved values were written with the row";

    // Forces an update before the query, so the check below covers the columns touched by the
    // INSERT and by the UPDATE.
    reread->setMuted(false);
    // One expression that is true only if each column of another kind still has what the table
    // gave it when the insert left it out: 0 for the control mode pair and NULL for the rest.
    const std::string others = "SELECT busMode IS NULL AND busMode_saved IS NULL AND soloMode IS NULL AND "
                               "preFaderListenEnabled IS NULL AND stereo IS NULL AND controlGroupControlMode = 0 AND "
                               "controlGroupControlMode_saved = 0 AS untouched FROM Channel WHERE channelNumber = 12";
    EXPECT_TRUE(single<bool>(others, "untouched"));
    EXPECT_EQ(single<int>("SELECT mute FROM Channel WHERE channelNumber = 12", "mute"), 0);
}

// Follows one record through a crossfade change, a revert, a save and a gain change, counting
// statements and listener calls on the way.
TEST_F(ChannelTablesTest, TheCrossfadeTimeIsWrittenButNeverPartOfTheSnapshotsSavedState)
{
    // Input 5 of snapshot 7 from before the automixer columns: they are NULL.
    open("UPDATE Channel SET gain = -2.0, gain_saved = -2.0, faderCrossfade = 100 WHERE id = 5;");
    // Attached before the record is looked up, so a change reported by loading would show up as
    // well.
    inputs.setSnapshotChangeListener(&listener);
    const auto record = inputs.findData(input(5), 7, true).lock();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->automixerMode(), AutomixerMode::MixerOff);
    EXPECT_EQ(record->automixerWeight(), 0.0f);
    EXPECT_EQ(record->faderCrossfadeTime(), 100ms);

    // Written to the file at once like any other value, but the listener stays silent because
    // there is no saved twin to differ from.
    record->setFaderCrossfadeTime(500ms);
    ASSERT_EQ(updates().size(), 1u);
    EXPECT_EQ(updates().front().value(":faderCrossfade").toULongLong(), 500u);
    EXPECT_TRUE(listener.changed().empty()) << "the crossfade time alone is no unsaved change";

    // Asking for the saved values hands back the same record and reverts its twinned values in
    // place. The crossfade time has nothing to go back to and stays at 500.
    EXPECT_EQ(inputs.findData(input(5), 7, false).lock(), record);
    inputs.saveSnapshotData(7);
    EXPECT_EQ(record->faderCrossfadeTime(), 500ms) << "reverting and saving leave it alone";
    // Still the one update from the setter: with no twinned value changed, neither the revert nor
    // the save has anything to write.
    EXPECT_EQ(updates().size(), 1u);

    // The gain was -2 in both columns, so this is the first difference from the saved state, and
    // the listener is told about snapshot 7 once.
    record->setGain(0.0f);
    EXPECT_EQ(listener.changed(), std::vector<unsigned long long>{7});
    EXPECT_EQ(single<int>("SELECT faderCrossfade FROM Channel WHERE id = 5", "faderCrossfade"), 500);
}

// One store serves three channel types, so the type it writes must come from the channel passed
// in. Bus 2 and matrix output 2 share a number to show that the type is part of the key.
TEST_F(ChannelTablesTest, BusRowsTakeTheirTypeFromTheChannelAndStoreNoControlGroups)
{
    open();
    const std::pair<IBusChannel*, int> channels[] = {{bus(2), 1}, {master(), 3}, {matrix(2), 4}};
    std::vector<std::shared_ptr<IBusChannelData>> created;
    for (const auto& [channel, type] : channels) {
        created.push_back(buses.createData(channel, 3, &noBusValues).lock());
        ASSERT_TRUE(created.back());
        EXPECT_EQ(inserts().back().value(":type").toInt(), type);
    }
    // Compares pointers: a lookup must return the very record that creation gave out, not a second
    // one for the same row.
    for (size_t i = 0; i < created.size(); ++i)
        EXPECT_EQ(buses.findData(channels[i].first, 3, true).lock(), created[i]);

    // The value lives in memory only. Setting it still causes an update, but one that binds just
    // the mapped columns: the id, 8 pairs and the crossfade time, 18 in all.
    created[0]->setControlGroupIds(QStringLiteral("2"));
    ASSERT_EQ(updates().size(), 1u);
    const std::vector<std::string> names = namesOf(updates().front());
    EXPECT_EQ(names.size(), 18u);
    EXPECT_EQ(std::find(names.begin(), names.end(), ":controlGroupMemberIds"), names.end());
    EXPECT_EQ(created[0]->controlGroupIds(), QStringLiteral("2"));

    // The mode is changed before the reopen so that the matrix row has one value that must
    // survive, next to the bus's control group ids that must not.
    created[2]->setBusMode(BusMode::Matrix);
    reopen();
    const auto matrixRow = buses.findData(channels[2].first, 3, true).lock();
    ASSERT_TRUE(matrixRow);
    EXPECT_EQ(matrixRow->busMode(), BusMode::Matrix);
    // Empty again, since the "2" set above never reached the file.
    EXPECT_EQ(buses.findData(channels[0].first, 3, true).lock()->controlGroupIds(), QString());
}

// The member data is raw bytes held in a std::string. Stored as text it could be cut at a zero
// byte, so the test follows it through the live group, the record, the bound value and the column.
TEST_F(ChannelTablesTest, AControlGroupsMemberWordsTravelAsABlobWithTheirZeroBytes)
{
    open();
    Kestrune::Core::ControlGroupChannel* drums = group(4);
    FakeChannel input3(2, 3, ChannelType::Input, QStringLiteral("Input 3"), nullptr, &state);
    FakeChannel bus2(65, 2, ChannelType::Bus, QStringLiteral("Aux 2"), nullptr, &state);
    input3.addToControlGroup(drums);
    bus2.addToControlGroup(drums);
    drums->removeFromSpillSelection(&bus2);
    drums->setControlMode(ControlGroupControlMode::MuteGroup);
    // The explicit length is needed: without it the string would end at the first zero byte and
    // hold a single character.
    const std::string words("\x03\x00\x00\x01\x02\x00\x01\x00", 8);
    // Ties the literal to what the live group really produces, so the rest of the test does not
    // work with invented data.
    ASSERT_EQ(drums->controlGroupMemberData(), words);

    // Unlike the empty copiers of the fixture, this one reads from the live group, so the record
    // starts with the group's mode and members.
    LambdaValueCopier<IControlGroupChannel, IControlGroupChannelData> copier(
        [](IControlGroupChannel* group, IControlGroupChannelData& data) {
            data.setControlMode(group->controlMode());
            data.setControlGroupMemberData(group->controlGroupMemberData());
        });
    const auto created = groups.createData(drums, 3, &copier).lock();
    ASSERT_TRUE(created);
    ASSERT_EQ(inserts().size(), 1u);
    EXPECT_EQ(inserts().front().value(":type").toInt(), 2);
    EXPECT_EQ(inserts().front().value(":controlGroupMemberIds").toByteArray(), QByteArray(words.data(), 8));

    created->setControlGroupMemberData(words);
    EXPECT_TRUE(updates().empty()) << "the same bytes are no change";
    // Swaps the two halves of four bytes. The record compares bytes, not members, so this counts
    // as a change although the group is the same.
    const std::string reordered("\x02\x00\x01\x00\x03\x00\x00\x01", 8);
    created->setControlGroupMemberData(reordered);
    ASSERT_EQ(updates().size(), 1u) << "the same members in another order are new data";

    reopen();
    const auto reread = groups.findData(drums, 3, true).lock();
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->controlGroupMemberData(), reordered);
    EXPECT_EQ(reread->controlMode(), ControlGroupControlMode::MuteGroup);
    // Both columns must be blobs, and the length of the saved one must be 8. For text, SQLite's
    // length() stops at the first zero character, so a shorter figure would show lost bytes.
    EXPECT_EQ(single<std::string>("SELECT typeof(controlGroupMemberIds) || '/' || typeof(controlGroupMemberIds_saved) "
                                  "|| '/' || length(controlGroupMemberIds_saved) AS kind FROM Channel WHERE type = 2",
                                  "kind"),
              "blob/blob/8");
    // The two channels are locals and the group belongs to the fixture, so they leave the group
    // while they still exist and it keeps no pointer to them.
    input3.removeFromControlGroup(drums);
    bus2.removeFromControlGroup(drums);
}

// A session record has no unsaved state: its setters write the working and the saved column
// together. The test sets values before the autosave state is touched, with it on and with it off
// again, and expects the same each time.
TEST_F(ChannelTablesTest, ASoloChannelsSessionRecordWritesEverySetAtOnceWhateverTheAutosaveState)
{
    open();
    ISoloChannel* solo1 = solo(1);
    // Looks for a stored row under snapshot 0 first and creates one only when there is none, which
    // is why a load comes before the insert.
    const auto record = solos.findOrCreateSessionData(solo1, &noSoloValues).lock();
    ASSERT_TRUE(record);
    EXPECT_EQ(database.loads().front(), "SELECT * FROM Channel WHERE snapshotId = 0 AND type = 5");
    ASSERT_EQ(inserts().size(), 1u);
    EXPECT_EQ(inserts().front().values.size(), 18u);
    EXPECT_EQ(inserts().front().value(":type").toInt(), 5);
    EXPECT_TRUE(inserts().front().value(":preFaderListenEnabled").toBool());
    EXPECT_EQ(inserts().front().value(":soloMode").toInt(), 2);

    record->setGain(-10.0f);
    solos.setAutosaveState(true);
    record->setSoloMode(SoloMode::SingleSolo);
    solos.setAutosaveState(false);
    record->enablePreFaderListen(false);
    // Setting the same value again writes nothing, so four calls give three updates.
    record->enablePreFaderListen(false);
    const auto written = updates();
    ASSERT_EQ(written.size(), 3u);
    // The updates are in the order of the calls, and each _saved parameter already carries the new
    // value without any save.
    EXPECT_EQ(written[0].value(":gain_saved").toFloat(), -10.0f);
    EXPECT_EQ(written[1].value(":soloMode_saved").toInt(), 1);
    EXPECT_FALSE(written[2].value(":preFaderListenEnabled_saved").toBool());
    EXPECT_EQ(written[2].values.size(), 15u);
    // A second call finds the record and returns it, and the insert count stays at 1.
    EXPECT_EQ(solos.findOrCreateSessionData(solo1, &noSoloValues).lock(), record);
    EXPECT_EQ(inserts().size(), 1u);

    reopen();
    // The empty copier has no part in this result: the row exists, so the values come from the
    // file and not from a new record's defaults.
    const auto reread = solos.findOrCreateSessionData(solo1, &noSoloValues).lock();
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->gain(), -10.0f);
    EXPECT_EQ(reread->soloMode(), SoloMode::SingleSolo);
    EXPECT_FALSE(reread->preFaderListenEnabled());
}

// Creation has to be repeatable: a second row for the same channel and snapshot would leave later
// loads with two candidates for one key.
TEST_F(ChannelTablesTest, ASecondCreationForTheSameChannelAndSnapshotGivesTheStoredRecord)
{
    open();
    LogCapture log;
    // Callers create only after finding nothing; one that comes second (two threads that both
    // found nothing) gets the record that is there, and the file no second row.
    const auto stored = inputs.findData(input(5), 7, true).lock();
    ASSERT_TRUE(stored);
    // The copier given here does not matter, because the stored record is returned as it is.
    // Comparing pointers shows that no second object took its place.
    EXPECT_EQ(inputs.createData(input(5), 7, &noInputValues).lock(), stored);
    EXPECT_EQ(single<int>("SELECT COUNT(*) AS n FROM Channel WHERE snapshotId = 7 AND channelNumber = 5", "n"), 1);
    // The repeated call is no error either: it writes nothing and logs no warning.
    EXPECT_TRUE(database.statements().empty());
    EXPECT_TRUE(log.messages(QtWarningMsg).isEmpty());
}

} // namespace
