/*
 * Checks the five strip tables (equaliser, equaliser band, pan, bus send and graphic equaliser
 * band) from their mappings up to their repositories. The mapping tests compare statement texts,
 * parameter names and the defaults of new records. The fixture tests open a session file with
 * prepared rows, build live objects whose keys match or just miss them, and look the records up
 * through findData or add new ones through createData. Recorded statements show what was written,
 * and direct SELECTs or a reopened file show what was really stored.
 */
#include "database/snapshot/SqlChannelBusSendRepository.h"
#include "database/snapshot/SqlEqualiserBandRepository.h"
#include "database/snapshot/SqlEqualiserRepository.h"
#include "database/snapshot/SqlGraphicEqualiserBandRepository.h"
#include "database/snapshot/SqlPanRepository.h"

#include "common/OscAddress.h"
#include "core/console/ChannelBusSend.h"
#include "core/io/IAudioSource.h"
#include "core/processing/Equaliser.h"
#include "core/processing/EqualiserBand.h"
#include "core/processing/GraphicEqualiserBand.h"
#include "core/processing/Panner.h"
#include "database/sqlite/SchemaMigrator.h"

#include "tests/database/snapshot/SnapshotRepositoryFixture.h"
#include "tests/database/snapshot/TableMappingFacts.h"
#include "tests/database/sqlite/SessionFileFixtures.h"
#include "tests/support/FakeBus.h"
#include "tests/support/LambdaValueCopier.h"

#include <algorithm>

using namespace KestruneDatabase;
using Kestrune::Core::EqualiserBandDynamicsMode;
using Kestrune::Core::IEqualiserBandData;
using Kestrune::Core::IGraphicEqualiserBand;
using Kestrune::Core::IPanner;
using Kestrune::Core::PanType;
using Kestrune::Database::SqLiteRow;
using KestruneCore::ChannelBusSendPosition;
using KestruneCore::ChannelType;
using KestruneCore::EqualiserBandType;
using KestruneCore::IChannelBusSend;
using KestruneCore::IChannelBusSendData;
using KestruneCore::IEqualiser;
using KestruneCore::IEqualiserBand;
using KestruneCore::IEqualiserData;
using KestruneCore::IGraphicEqualiserBandData;
using KestruneCore::IPanData;

namespace {

TEST(StripTableMappingsTest, EachTableNamesItsKeysOnceAndItsValuesWithTheirTwins)
{
    const struct
    {
        // Gathered from each mapping: table name, three statement texts and the names bound by
        // both binders. The arguments of factsOf are the record's keys, cast to their exact
        // widths.
        MappingFacts facts;
        std::vector<std::string> keys;
        std::vector<std::string> values;
    } tables[] = {
        {factsOf<SqlEqualiserData>(quint16(5), ChannelType::Input), {"channelNumber", "channelType"}, {"enabled"}},
        {factsOf<SqlEqualiserBandData>(quint16(5), ChannelType::Input, quint8(2)),
         {"channelNumber", "channelType", "bandNumber"},
         {"name", "gain", "frequency", "qvalue", "bandType", "dynamicsEnabled", "dynamicsMode", "dynamicsThreshold",
          "dynamicsRatio", "dynamicsAttack", "dynamicsRelease"}},
        {factsOf<SqlPanData>(quint16(5), ChannelType::Input, quint16(3), PanType::BusSend),
         {"channelNumber", "channelType", "parentId", "panType"},
         {"balance", "lcrBlend", "lrmSendGain"}},
        {factsOf<SqlChannelBusSendData>(quint16(5), ChannelType::Input, quint16(3)),
         {"channelNumber", "channelType", "busId"},
         {"gainInAuxMode", "enabledInAuxMode", "enabledInGroupMode", "sendPosition", "panLinked"}},
        {factsOf<SqlGraphicEqualiserBandData>(quint16(3), quint16(31)), {"equaliserNumber", "bandNumber"}, {"gain"}},
    };
    // Insert and update counts in the order of the tables above. With k keys and v values they are
    // 2 + k + 2v and 1 + 2v; the equaliser band has 3 and 11, hence 27 and 23. A new table needs a
    // new pair at the same index.
    const size_t expectedCounts[][2] = {{6, 3}, {27, 23}, {12, 7}, {15, 11}, {6, 3}};

    for (size_t i = 0; i < std::size(tables); ++i) {
        const auto& t = tables[i];
        SCOPED_TRACE(t.facts.table);
        // The expected column order is id, snapshot, keys, then each value directly followed by
        // its saved twin.
        const std::vector<std::string> insertColumns =
            concat(concat(std::vector<std::string>{"id", "snapshotId"}, t.keys), twinned(t.values));
        EXPECT_EQ(t.facts.select, "SELECT * FROM " + t.facts.table);
        EXPECT_EQ(t.facts.insert, insertOf(t.facts.table, insertColumns));
        EXPECT_EQ(t.facts.update, updateOf(t.facts.table, twinned(t.values)));
        EXPECT_EQ(t.facts.insertNames, parametersOf(insertColumns));
        EXPECT_EQ(t.facts.updateNames, parametersOf(concat(std::vector<std::string>{"id"}, twinned(t.values))));
        EXPECT_EQ(t.facts.insertNames.size(), expectedCounts[i][0]);
        EXPECT_EQ(t.facts.updateNames.size(), expectedCounts[i][1]);
    }

    // Two of the texts as the session file's readers know them.
    EXPECT_EQ(tables[0].facts.insert, "INSERT INTO Equaliser (id, snapshotId, channelNumber, channelType, enabled, "
                                      "enabled_saved) VALUES (:id, :snapshotId, :channelNumber, :channelType, "
                                      ":enabled, :enabled_saved)");
    EXPECT_EQ(tables[4].facts.insert,
              "INSERT INTO GraphicEqualiserBand (id, snapshotId, equaliserNumber, bandNumber, gain, gain_saved) VALUES "
              "(:id, :snapshotId, :equaliserNumber, :bandNumber, :gain, :gain_saved)");
}

TEST(StripTableMappingsTest, NewRecordsHoldTheTableDefaults)
{
    // The arguments are id, snapshot and then the keys; snapshot 0 is used since nothing is stored
    // here.
    const SqlEqualiserBandData band(1, 0, 5, ChannelType::Input, 2);
    EXPECT_EQ(band.name(), QString());
    EXPECT_EQ(band.gain(), 0.0f);
    EXPECT_EQ(band.frequency(), 0);
    EXPECT_EQ(band.QValue(), 0.0f);
    EXPECT_EQ(band.bandType(), EqualiserBandType::Bell);
    EXPECT_FALSE(band.dynamicsEnabled());
    EXPECT_EQ(band.dynamicsMode(), EqualiserBandDynamicsMode::Under);
    EXPECT_EQ(band.dynamicsThreshold(), 0.0f);
    // Ratio, attack and release do not start at zero, unlike what a row without these columns
    // reads back in the band test further down.
    EXPECT_EQ(band.dynamicsRatio(), 3.0f);
    EXPECT_EQ(band.dynamicsAttack(), 0.01f);
    EXPECT_EQ(band.dynamicsRelease(), 0.5f);
    // One registered property for each of the eleven value columns of the table. A new record
    // starts with equal current and saved values, so none reports a change.
    EXPECT_EQ(band.properties().size(), 11u);
    for (const auto* property : band.properties())
        EXPECT_FALSE(property->hasUnsavedChanges());

    const SqlChannelBusSendData send(1, 0, 5, ChannelType::Input, 3);
    EXPECT_EQ(send.gainInAuxMode(), 0.0f);
    EXPECT_FALSE(send.enabledInAuxMode());
    EXPECT_FALSE(send.enabledInGroupMode());
    EXPECT_EQ(send.busSendPosition(), ChannelBusSendPosition::PreFade);
    EXPECT_FALSE(send.isPanLinked());

    const SqlPanData pan(1, 0, 5, ChannelType::Input, 5, PanType::Channel);
    EXPECT_EQ(pan.lrmSendGain(), 0.0f);
    EXPECT_FALSE(SqlEqualiserData(1, 0, 5, ChannelType::Input).enabled());
    EXPECT_EQ(SqlGraphicEqualiserBandData(1, 0, 3, 4).gain(), 0.0f);
}

// Every store registers with the worker before the file opens and outlives it.
class StripTablesTest : public SnapshotRepositoryFixture
{
protected:
    SqlEqualiserRepository equalisers{&database};
    SqlEqualiserBandRepository bands{&database};
    SqlPanRepository pans{&database};
    SqlChannelBusSendRepository sends{&database};
    SqlGraphicEqualiserBandRepository graphicBands{&database};

    // Looks a record up in snapshot 7 unless told otherwise, and asks with true so that current
    // values are kept rather than the saved ones. The repository hands out a weak pointer; lock
    // gives null when no record matches.
    template <typename Repository, typename Entity>
    auto find(Repository& repository, Entity* entity, unsigned long long snapshot = 7)
    {
        return repository.findData(entity, snapshot, true).lock();
    }
};

TEST_F(StripTablesTest, EqualiserRecordsFollowTheLiveSwitchAndItsChannelKind)
{
        open("INSERT INTO Channel(id, snapshotId, channelNumber, type) VALUES (30, 7, 5, 1);"
         "INSERT INTO Equaliser(id, snapshotId, channelNumber, channelType, enabled, enabled_saved) VALUES "
         "(4, 7, 5, 0, 1, 0);");
    // Both equalisers have number 5 and differ only in the channel type. The prepared row has type
    // 0, which is Input.
    KestruneCore::Equaliser input(&state, 5, 5, ChannelType::Input, {}, nullptr, nullptr);
    KestruneCore::Equaliser bus(&state, 5, 5, ChannelType::Bus, {}, nullptr, nullptr);
    // Must come before createData, because the copier reads the switch from the live object at
    // that point.
    bus.setEnabled(true);
    LambdaValueCopier<IEqualiser, IEqualiserData> copier(
        [](IEqualiser* equaliser, IEqualiserData& data) { data.setEnabled(equaliser->enabled()); });

    const auto stored = find(equalisers, &input);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->id(), 4u);
    EXPECT_TRUE(stored->enabled());
    EXPECT_FALSE(find(equalisers, &bus)) << "same number, other kind";
    // Neither the hit nor the miss wrote anything, and the rows inserted by open are not counted.
    EXPECT_TRUE(database.statements().empty());

    const auto created = equalisers.createData(&bus, 7, &copier).lock();
    ASSERT_TRUE(created);
    // A single INSERT already carries the copied value, so the copier ran before the record was
    // written. Current and saved columns both get it, which leaves a new record without unsaved
    // changes.
    ASSERT_EQ(database.statements().size(), 1u);
    EXPECT_TRUE(database.statements().front().value(":enabled").toBool());
    EXPECT_TRUE(database.statements().front().value(":enabled_saved").toBool());
    // The row was loaded with enabled 1 and enabled_saved 0. Setting true is compared with the
    // current value, not the saved one, so there is nothing to write.
    stored->setEnabled(true);
    EXPECT_EQ(database.statements().size(), 1u) << "an unchanged value writes nothing";
}

TEST_F(StripTablesTest, EqualiserBandsRoundTripTheirBandNumberAndOldRowsReadZeroDynamics)
{
        // A row from before the band's dynamic EQ, and one whose band number overflows a byte.
    open("INSERT INTO EqualiserBand(id, snapshotId, channelNumber, channelType, bandNumber, name, name_saved, gain, "
         "gain_saved, frequency, frequency_saved, qvalue, qvalue_saved, bandType, bandType_saved) VALUES "
         "(8, 7, 5, 0, 1, 'Low', 'Low', 3.0, 3.0, 120, 120, 0.7, 0.7, 1, 1), (9, 7, 5, 0, 258, '', '', 0, 0, 0, 0, "
         "0, 0, 0, 0);");
    // Builds a live band of channel 5 whose number is the only thing that varies; the number also
    // goes into the OSC address.
    auto band = [this](quint8 number) {
        return std::make_unique<KestruneCore::EqualiserBand>(
            &state, Common::OscAddress(QStringLiteral("/channel/5/eq/band/%1").arg(number)), 5, 5, ChannelType::Input,
            number, nullptr, std::vector<EqualiserBandType>{EqualiserBandType::Bell});
    };
    const auto low = band(1);
    const auto second = band(2);
    const auto third = band(3);

    const auto old = find(bands, low.get());
    ASSERT_TRUE(old);
    EXPECT_EQ(old->name(), QStringLiteral("Low"));
    EXPECT_EQ(old->QValue(), 0.7f);
    EXPECT_EQ(old->bandType(), EqualiserBandType::LowShelf);
    // The row names no dynamics columns, so they read as zero and the mode becomes Over, whereas a
    // new record starts with Under and a ratio of 3.
    EXPECT_EQ(old->dynamicsMode(), EqualiserBandDynamicsMode::Over);
    EXPECT_EQ(old->dynamicsRatio(), 0.0f);
    EXPECT_EQ(old->dynamicsAttack(), 0.0f);
    EXPECT_EQ(old->dynamicsRelease(), 0.0f);
    // Band numbers are read as 8 bits: 258 - 256 = 2, so row 9 belongs to the second band.
    const auto overflowed = find(bands, second.get());
    ASSERT_TRUE(overflowed) << "258 keeps its low byte";
    EXPECT_EQ(overflowed->id(), 9u);

    // Fills in just three of the eleven values and ignores the live band; the others keep the
    // defaults of a new record.
    LambdaValueCopier<IEqualiserBand, IEqualiserBandData> copier([](IEqualiserBand*, IEqualiserBandData& data) {
        data.setName(QStringLiteral("Air"));
        data.setQValue(2.5f);
        data.setDynamicsEnabled(true);
    });
    ASSERT_TRUE(bands.createData(third.get(), 7, &copier).lock());
    // Reopening makes the lookup below read the stored row instead of the record created a moment
    // ago.
    reopen();
    const auto reread = find(bands, third.get());
    ASSERT_TRUE(reread) << "the band number was stored, not NULL";
    EXPECT_EQ(reread->bandNumber(), 3);
    EXPECT_EQ(reread->name(), QStringLiteral("Air"));
    EXPECT_EQ(reread->QValue(), 2.5f);
    EXPECT_TRUE(reread->dynamicsEnabled());
    // Not set by the copier, so the default 3 of the new record was written and read back, unlike
    // the 0 of the old row.
    EXPECT_EQ(reread->dynamicsRatio(), 3.0f);
    // Read with plain SQL to show that the saved twin was stored along with the current value.
    EXPECT_EQ(single<float>("SELECT qvalue_saved FROM EqualiserBand WHERE bandNumber = 3", "qvalue_saved"), 2.5f);
}

TEST_F(StripTablesTest, PannersAreToldApartByAllFourKeys)
{
        // Channel 5's own panner written before the LCR blend and LRM send gain existed.
    open("INSERT INTO Pan(id, snapshotId, parentId, channelNumber, channelType, panType, balance, balance_saved) "
         "VALUES (3, 7, 5, 5, 0, 0, 0.25, -0.5);");
    // The first number after the state is the parent: the channel itself for its own panner, the
    // bus for a send. The own panner and the one to bus 5 therefore agree in three keys and differ
    // only in the pan type.
    Kestrune::Core::Panner own(&state, 5, 5, 5, ChannelType::Input, PanType::Channel);
    Kestrune::Core::Panner toBus3(&state, 3, 5, 5, ChannelType::Input, PanType::BusSend);
    Kestrune::Core::Panner toBus5(&state, 5, 5, 5, ChannelType::Input, PanType::BusSend);
    LambdaValueCopier<IPanner, IPanData> copier([](IPanner*, IPanData& data) { data.setBalance(0.75f); });

    const auto stored = find(pans, &own);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->balance(), 0.25f);
    // The row leaves both newer values out and they come back as 0 and -150, not as the 0 that a
    // new record holds for the send gain.
    EXPECT_EQ(stored->lcrBlend(), 0.0f);
    EXPECT_EQ(stored->lrmSendGain(), -150.0f);
    EXPECT_FALSE(find(pans, &toBus5)) << "the pan type alone tells a send to bus 5 from the channel";

    const auto send = pans.createData(&toBus3, 7, &copier).lock();
    ASSERT_TRUE(send);
    // The cast reaches the key getters of the concrete record, to see that all four were taken
    // from the live panner.
    const auto record = std::dynamic_pointer_cast<SqlPanData>(send);
    EXPECT_EQ(record->channelNumber(), 5);
    EXPECT_EQ(record->channelType(), ChannelType::Input);
    EXPECT_EQ(record->parentId(), 3);
    EXPECT_EQ(record->panType(), PanType::BusSend);
    // This compares pointers: the lookup returns the very record that was created, and the new
    // send does not displace the channel's own record.
    EXPECT_EQ(find(pans, &toBus3), send);
    EXPECT_EQ(find(pans, &own), stored);
    // Only the creation has written so far; the lookups before and after it add no statement.
    ASSERT_EQ(database.statements().size(), 1u);
    EXPECT_EQ(database.statements().front().value(":parentId").toInt(), 3);
    EXPECT_EQ(database.statements().front().value(":panType").toInt(), 1);
}

TEST_F(StripTablesTest, TheMastersPanComesBackAfterAnOldFileIsMigrated)
{
        const QString path = dir.filePath(QStringLiteral("v84.session"));
    // The baseline's master pan (balance 0.5) and bus 17 with a send panner of channel 5.
    SessionFileFixtures::writeBaseline(path, 84,
                  "INSERT INTO Pan (id, snapshotId, parentId, channelNumber, channelType, panType, balance, "
                  "balance_saved) VALUES (9, 1, 17, 5, 0, 1, -0.75, -0.75);");
    // The migration runs on the file while it is being opened, before the repositories look
    // anything up.
    openFile(path,
             [](Kestrune::Database::SqLiteDatabase& file) { Kestrune::Database::SchemaMigrator().migrate(file); });

    Kestrune::Core::Panner master(&state, 25, 25, 25, ChannelType::Master, PanType::Channel);
    // Calls findData directly because the baseline uses snapshot 1 and the saved value is wanted,
    // which is what false asks for.
    const auto recalled = pans.findData(&master, 1, false).lock();
    ASSERT_TRUE(recalled) << "the master's own panner row follows the master to 25";
    EXPECT_EQ(recalled->balance(), 0.5f);

    // Looked up under the old parent 17: had the migration moved this row to 25, there would be no
    // match.
    Kestrune::Core::Panner sendToBus17(&state, 17, 5, 5, ChannelType::Input, PanType::BusSend);
    const auto send = pans.findData(&sendToBus17, 1, false).lock();
    ASSERT_TRUE(send) << "a send panner's parent 17 is left alone";
    EXPECT_EQ(send->balance(), -0.75f);
}

TEST_F(StripTablesTest, BusSendsKeepTheirPositionColumnAndAnUntouchedPanLink)
{
        open("INSERT INTO ChannelBusSend(id, snapshotId, channelNumber, channelType, busId, gainInAuxMode, "
         "gainInAuxMode_saved, enabledInAuxMode, enabledInAuxMode_saved, enabledInGroupMode, enabledInGroupMode_saved, "
         "sendPosition, sendPosition_saved, panLinked, panLinked_saved) VALUES "
         "(6, 7, 65541, 0, 2, -3.0, -3.0, 1, 1, 0, 0, 2, 0, 1, 1);");
    // The buses are declared before the sends that are handed their addresses, so they are
    // destroyed after them.
    FakeBus bus2(2);
    FakeBus bus3(3);
    KestruneCore::ChannelBusSend stored(Common::OscAddress(QStringLiteral("/channel/5/bussend/2")), 5,
                                        ChannelType::Input, 5, &bus2, nullptr, &state);
    KestruneCore::ChannelBusSend live(Common::OscAddress(QStringLiteral("/channel/5/bussend/3")), 5, ChannelType::Input,
                                      5, &bus3, nullptr, &state);
    // Set before createData, whose copier reads these four values from the live send.
    live.setGainInAuxMode(-10.0f);
    live.setEnabledInAuxMode(true);
    live.setEnabledInGroupMode(false);
    live.setBusSendPosition(ChannelBusSendPosition::PreMute);
    // Copies four of the five values. The pan link is left out, so a new record keeps its default
    // false.
    LambdaValueCopier<IChannelBusSend, IChannelBusSendData> copier(
        [](IChannelBusSend* send, IChannelBusSendData& data) {
            data.setGainInAuxMode(send->gainInAuxMode());
            data.setEnabledInAuxMode(send->enabledInAuxMode());
            data.setEnabledInGroupMode(send->enabledInGroupMode());
            data.setBusSendPosition(send->busSendPosition());
        });

    // Channel numbers are read as 16 bits: 65541 - 65536 = 5. The position is 2 with 0 saved, and
    // the lookup returns the current one, PreMute.
    const auto loaded = find(sends, &stored);
    ASSERT_TRUE(loaded) << "channel number 65541 reads as 5";
    EXPECT_EQ(loaded->busSendPosition(), ChannelBusSendPosition::PreMute);
    EXPECT_TRUE(loaded->isPanLinked());
    EXPECT_EQ(loaded->gainInAuxMode(), -3.0f);

    const auto created = sends.createData(&live, 7, &copier).lock();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->gainInAuxMode(), -10.0f);
    EXPECT_TRUE(created->enabledInAuxMode());
    EXPECT_FALSE(created->enabledInGroupMode());
    EXPECT_EQ(created->busSendPosition(), ChannelBusSendPosition::PreMute);
    EXPECT_FALSE(created->isPanLinked());
    ASSERT_EQ(database.statements().size(), 1u);
    // PreMute is stored as 2, in the saved column as well, since a new record starts out saved.
    EXPECT_EQ(database.statements().front().value(":sendPosition").toInt(), 2);
    EXPECT_EQ(database.statements().front().value(":sendPosition_saved").toInt(), 2);

    // A setter on a created record writes through to its row, so the SELECT sees the link without
    // another createData.
    created->setPanLinked(true);
    EXPECT_EQ(single<int>("SELECT panLinked FROM ChannelBusSend WHERE busId = 3", "panLinked"), 1);
}

TEST_F(StripTablesTest, GraphicEqualiserBandsMatchTheirBandsNumber)
{
        open("INSERT INTO GraphicEqualiserBand(id, snapshotId, equaliserNumber, bandNumber, gain, gain_saved) VALUES "
         "(2, 7, 3, 300, 3.5, 1.0);");
    // Each of the other two bands misses by one key. Number 44 is what 300 would become if it were
    // cut to a byte (300 - 256), so it would match row 2 by mistake.
    Kestrune::Core::GraphicEqualiserBand band300(&state, 3, 300, 1000.0f);
    Kestrune::Core::GraphicEqualiserBand otherEqualiser(&state, 4, 300, 1000.0f);
    Kestrune::Core::GraphicEqualiserBand otherBand(&state, 3, 44, 1000.0f);

    const auto stored = find(graphicBands, static_cast<IGraphicEqualiserBand*>(&band300));
    ASSERT_TRUE(stored) << "a 16-bit band number is kept whole";
    // The row holds 3.5 as current and 1.0 as saved gain; the lookup with true returns the current
    // one and writes nothing.
    EXPECT_EQ(stored->gain(), 3.5f);
    EXPECT_FALSE(find(graphicBands, static_cast<IGraphicEqualiserBand*>(&otherEqualiser)));
    EXPECT_FALSE(find(graphicBands, static_cast<IGraphicEqualiserBand*>(&otherBand)));
    EXPECT_TRUE(database.statements().empty());

    // With false the record goes back to its saved gain, from 3.5 to 1.0, and this change is
    // written to the file, which accounts for the one statement.
    const auto reverted = graphicBands.findData(&band300, 7, false).lock();
    EXPECT_EQ(reverted->gain(), 1.0f);
    EXPECT_EQ(database.statements().size(), 1u);
}

} // namespace
