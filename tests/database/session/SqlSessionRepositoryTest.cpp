/*
 * Tests the repository that holds the session record, from creation through changes to closing and
 * reopening the file. createSessionData() makes the record and queues its insert, setters queue an
 * update when the value differs, and loadSessionData() returns the held record or reads the table,
 * giving an expired pointer if there is none. Closing the session drops the held record, so a test
 * that still needs the old object keeps a shared pointer to it. Results are checked on the queued
 * statements and on rows read back with column().
 */
#include "database/session/SqlSessionData.h"
#include "database/session/SqlSessionRepository.h"

#include "tests/database/session/SessionTableFixture.h"

#include <QSignalSpy>
#include <QUrl>

using namespace Kestrune::Database;
using Kestrune::Core::ISessionData;
using KestruneDatabase::SqlSessionData;

namespace {

// The tests look up the recorded insert by this text, so the order of columns and the spaces at
// the ends of the literals matter. Some columns are named differently from their getters:
// inCrashRecoveryMode() is stored in crashRecovery, soloOpensControlGroupSpill() in
// soloOpensCgSpill and soloSoloesControlGroupMembers() in soloSoloesCgMembers.
const std::string kInsert =
    "INSERT INTO Session (id, defaultSnapshotNumber, name, fileUrl, sampleRate, syncSource, surfaceBrightness, "
    "overBridgeBrightness, screenBrightness, autoSaveOn, crashRecovery, auxesToFadersEnabled, "
    "automixerWeightsOnFaders, soloSelectsChannel, soloAssignsAuxesToFaders, soloOnChannelBusSetupSelect, "
    "soloOpensCgSpill, soloSoloesCgMembers, controlGroupSpillPosition, animateLayerChange, doubleTapFlattensEqBand, "
    "disableSnapshotButtons, disableMasterMuteButton, disableMasterFader, globalTapTempo, globalTapTempoEnabled, "
    "masterFaderChannelType, masterFaderChannelNumber, gpiSnapshotTrigger, attack, release, peakHold, oversTimeout, "
    "exoMadiTransmitModePort1, exoMadiTransmitModePort2, exoV2424CardOperationModePort1, "
    "exoV2424CardOperationModePort2) VALUES (:id, :defaultSnapshotNumber, :name, :fileUrl, :sampleRate, "
    ":syncSource, :surfaceBrightness, :overBridgeBrightness, :screenBrightness, :autoSaveOn, :crashRecovery, "
    ":auxesToFadersEnabled, :automixerWeightsOnFaders, :soloSelectsChannel, :soloAssignsAuxesToFaders, "
    ":soloOnChannelBusSetupSelect, :soloOpensCgSpill, :soloSoloesCgMembers, :controlGroupSpillPosition, "
    ":animateLayerChange, :doubleTapFlattensEqBand, :disableSnapshotButtons, :disableMasterMuteButton, "
    ":disableMasterFader, :globalTapTempo, :globalTapTempoEnabled, :masterFaderChannelType, "
    ":masterFaderChannelNumber, :gpiSnapshotTrigger, :attack, :release, :peakHold, :oversTimeout, "
    ":exoMadiTransmitModePort1, :exoMadiTransmitModePort2, :exoV2424CardOperationModePort1, "
    ":exoV2424CardOperationModePort2)";

class SqlSessionRepositoryTest : public SessionTableFixture
{
protected:
    SqlSessionRepository repository{&database};
};

// Runs on a new record and again on the same record read from the reopened file, so a changed
// initial value has to agree in both places.
void expectInitialValues(const ISessionData& data)
{
    EXPECT_EQ(data.defaultSnapshotNumber(), 1);
    EXPECT_EQ(data.fileUrl(), QString());
    EXPECT_FALSE(data.autoSaveOn());
    EXPECT_FALSE(data.inCrashRecoveryMode());
    EXPECT_EQ(data.sampleRate(), Kestrune::Core::SampleRate::SampleRate96kHz);
    EXPECT_EQ(data.syncSource(), Kestrune::SyncSourceOption::SyncSourceInternal);
    EXPECT_EQ(data.surfaceBrightness(), 255);
    EXPECT_EQ(data.overBridgeBrightness(), 255);
    EXPECT_EQ(data.screenBrightness(), 255);
    EXPECT_FALSE(data.auxesToFadersEnabled());
    EXPECT_FALSE(data.automixerWeightsOnFaders());
    EXPECT_FALSE(data.soloSelectsChannel());
    EXPECT_FALSE(data.soloAssignsAuxesToFaders());
    EXPECT_FALSE(data.soloOnChannelBusSetupSelect());
    EXPECT_FALSE(data.soloOpensControlGroupSpill());
    EXPECT_TRUE(data.soloSoloesControlGroupMembers());
    EXPECT_EQ(data.controlGroupSpillPosition(), 2);
    EXPECT_FALSE(data.animateLayerChange());
    EXPECT_TRUE(data.doubleTapFlattensEqBand());
    EXPECT_FALSE(data.disableSnapshotButtons());
    EXPECT_FALSE(data.disableMasterMuteButton());
    EXPECT_FALSE(data.disableMasterFader());
    EXPECT_EQ(data.globalTapTempo(), 250);
    EXPECT_FALSE(data.globalTapTempoEnabled());
    EXPECT_EQ(data.masterFaderChannelType(), KestruneCore::ChannelType::Master);
    EXPECT_EQ(data.masterFaderChannelNumber(), 17);
    EXPECT_EQ(data.gpiSnapshotTrigger(), 0);
    // These are floats that also pass through the database, so they are compared with a small
    // tolerance instead of bit by bit.
    EXPECT_FLOAT_EQ(data.attack(), 0.01f);
    EXPECT_FLOAT_EQ(data.release(), 0.6f);
    EXPECT_FLOAT_EQ(data.peakHold(), 2.0f);
    EXPECT_FLOAT_EQ(data.oversTimeout(), 0.0f);
    EXPECT_EQ(data.exoMadiTransmitModePort1(), Kestrune::Core::MadiTransmitMode::Auto);
    EXPECT_EQ(data.exoMadiTransmitModePort2(), Kestrune::Core::MadiTransmitMode::Auto);
    EXPECT_EQ(data.exoV2424CardOperationModePort1(), Kestrune::Core::ExoV2424CardOperationMode::Cascade);
    EXPECT_EQ(data.exoV2424CardOperationModePort2(), Kestrune::Core::ExoV2424CardOperationMode::Cascade);
}

TEST_F(SqlSessionRepositoryTest, ANewRecordHasIdOneAndTheInitialSettingsAndIsStoredOnce)
{
    openSession();
    // Loading from an empty table gives nothing and does not create a record. That is left to
    // createSessionData().
    EXPECT_TRUE(repository.loadSessionData().expired());

    const std::shared_ptr<ISessionData> created = repository.createSessionData("New Session").lock();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->name(), "New Session");
    expectInitialValues(*created);
    const auto inserts = database.statements(kInsert);
    // Stops the test here if the insert is absent, because front() on an empty list is undefined.
    ASSERT_EQ(inserts.size(), 1u);
    EXPECT_EQ(inserts.front().itemId, 1u);
    EXPECT_EQ(inserts.front().value(":id").toULongLong(), 1u);
    // No second statement of another kind may follow the insert: the initial values go into it and
    // not into later updates.
    EXPECT_EQ(database.statements().size(), 1u);
    EXPECT_EQ(repository.loadSessionData().lock(), created);

    // What was stored comes back as it was after the file is opened again.
    closeSession();
    openSession();
    const std::shared_ptr<ISessionData> stored = repository.loadSessionData().lock();
    ASSERT_TRUE(stored);
    EXPECT_NE(stored, created);
    EXPECT_EQ(stored->name(), "New Session");
    expectInitialValues(*stored);
}

TEST_F(SqlSessionRepositoryTest, OnlyAChangedValueIsAnnouncedAndWritten)
{
    openSession();
    const std::shared_ptr<ISessionData> data = repository.createSessionData("Show").lock();
    // The spy needs the signal of the concrete class. The plain pointer owns nothing and stays
    // valid because data holds the record.
    auto* record = dynamic_cast<SqlSessionData*>(data.get());
    ASSERT_NE(record, nullptr);
    QSignalSpy changes(record, &SqlSessionData::dataChanged);
    database.clearStatements();

    // These three values are the ones the record already has: 255 and Master from the initial
    // settings, the name from the creation. Nothing may be signalled or queued for them.
    data->setSurfaceBrightness(255);
    data->setName("Show");
    data->setMasterFaderChannelType(KestruneCore::ChannelType::Master);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(database.statements().empty());

    // The initial tempo is 250, so 120 is a real change and gives exactly one signal and one
    // update.
    data->setGlobalTapTempo(120);
    EXPECT_EQ(changes.count(), 1);
    ASSERT_EQ(database.statements().size(), 1u);
    const auto update = database.statements().front();
    EXPECT_EQ(update.type, QueryType::Update);
    EXPECT_EQ(update.itemId, 1u);
    EXPECT_EQ(update.value(":globalTapTempo").toInt(), 120);

    data->setInCrashRecoveryMode(true);
    data->setSoloOpensControlGroupSpill(true);
    data->setSoloSoloesControlGroupMembers(false);
    data->setSyncSource(Kestrune::SyncSourceOption::SyncSourceExo2);
    data->setFileUrl("file:///show.session");
    // Reads the table itself, which shows that each setter reached the right column, also where
    // the column name is a shortened one.
    EXPECT_EQ(column<bool>("SELECT crashRecovery FROM Session", "crashRecovery"), std::vector<bool>{true});
    EXPECT_EQ(column<bool>("SELECT soloOpensCgSpill FROM Session", "soloOpensCgSpill"), std::vector<bool>{true});
    EXPECT_EQ(column<bool>("SELECT soloSoloesCgMembers FROM Session", "soloSoloesCgMembers"), std::vector<bool>{false});
    // The enum is stored as its number, which is 4 for SyncSourceExo2.
    EXPECT_EQ(column<int>("SELECT syncSource FROM Session", "syncSource"), std::vector<int>{4});
    EXPECT_EQ(column<QString>("SELECT fileUrl FROM Session", "fileUrl"), std::vector<QString>{"file:///show.session"});
}

// The working file says "in use" until a normal quit; a copy saved from it is a closed
// session and reads back as one, while the working file keeps its mark.
TEST_F(SqlSessionRepositoryTest, ASavedCopyIsNotMarkedForCrashRecovery)
{
    openSession();
    const std::shared_ptr<ISessionData> data = repository.createSessionData("Show").lock();
    ASSERT_TRUE(data);
    data->setInCrashRecoveryMode(true);
    const QString target = dir.filePath(QStringLiteral("show.session"));
    // get() waits until the copy has been written and throws again here if saving failed. Without
    // the wait the copy could be opened before it is complete.
    ASSERT_NO_THROW(worker->saveAs(QUrl::fromLocalFile(target)).get());

    // The working file is still the open one at this point, so this row and the record in memory
    // must both keep the mark.
    EXPECT_EQ(column<bool>("SELECT crashRecovery FROM Session", "crashRecovery"), std::vector<bool>{true});
    EXPECT_TRUE(data->inCrashRecoveryMode());
    closeSession();
    openSession("show.session");
    const std::shared_ptr<ISessionData> saved = repository.loadSessionData().lock();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name(), "Show");
    EXPECT_FALSE(saved->inCrashRecoveryMode());
}

TEST_F(SqlSessionRepositoryTest, AnotherFileBringsItsOwnRecordAndTheOldOneIsLetGo)
{
    openSession("first.db", "INSERT INTO Session (id, name, masterFaderChannelNumber) VALUES (1, 'First', 25);");
    // Kept as a weak pointer on purpose: a shared one would keep the record alive, and the check
    // after closing could not show that the repository has let go of it.
    std::weak_ptr<ISessionData> first = repository.loadSessionData();
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(first.lock()->name(), "First");
    // 25 differs from the initial 17, so the number can only have come from the file.
    EXPECT_EQ(first.lock()->masterFaderChannelNumber(), 25);

    closeSession();
    EXPECT_TRUE(first.expired());
    openSession("second.db");
    EXPECT_TRUE(repository.loadSessionData().expired());
    // Taken after one look-up in the empty second file, so the next look-up has to add exactly one
    // load.
    const std::size_t loads = database.loads().size();
    EXPECT_TRUE(repository.loadSessionData().expired());
    // An empty table is asked again: nothing is held.
    EXPECT_EQ(database.loads().size(), loads + 1);
}

TEST_F(SqlSessionRepositoryTest, WithoutAFileTheRecordLivesInMemoryAndNothingIsWritten)
{
    EXPECT_TRUE(repository.loadSessionData().expired());
    const std::shared_ptr<ISessionData> data = repository.createSessionData("Offline").lock();
    ASSERT_TRUE(data);
    // A real change, from 255 to 10, and still no statement, as no session was opened in this
    // test. The creation queued none either.
    data->setScreenBrightness(10);
    EXPECT_TRUE(database.statements().empty());
    EXPECT_EQ(repository.loadSessionData().lock(), data);
}

} // namespace
