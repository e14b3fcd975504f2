/*
 * Builds SQLite session files in chosen versions and states, and reads them back as text, bytes,
 * names or hashes so that they can be compared. The functions that build a database from a path
 * open their own connection and close it on return, so the file can then be copied, damaged or
 * opened again. Baseline files come from the fixed SQL scripts below, whereas the newest-schema
 * files all start from writeNewest, which takes its schema from SchemaMigrator and so follows it
 * when it changes. The damaging helpers copy a finished file to a second path and then cut the
 * copy or put noise into it, which leaves the source usable for further cases. Nothing is shared
 * between calls but the constant scripts and the files themselves.
 */
#pragma once

#include "database/sqlite/SchemaMigrator.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

// Session files as older versions of the program wrote them, built from scripts, and
// helpers to look into a file without the worker.
namespace SessionFileFixtures {

// The full schema of version 84: the tables and columns that versions 86 to 98 add are
// missing, and the master channel is still number 17.
const char* const kBaseline84Schema = R"SQL(
CREATE TABLE Snapshot (id INTEGER NOT NULL PRIMARY KEY ASC, number INTEGER, name TEXT, note TEXT,
  hasUnsavedChanges BOOLEAN, gpoSnapshotBehaviour INTEGER);
CREATE TABLE SocketInfo (id INTEGER NOT NULL PRIMARY KEY ASC, socketInfoType INTEGER, socketType INTEGER,
  socketHardwareId INTEGER, socketNumber INTEGER, controlMode INTEGER, portType INTEGER, portNumber INTEGER,
  portDeviceType INTEGER, deviceType INTEGER, deviceNumber INTEGER, cardType INTEGER, cardNumber INTEGER);
CREATE TABLE Channel (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER, type INTEGER,
  name TEXT, name_saved TEXT, stereo BOOLEAN, stereo_saved BOOLEAN, busMode INTEGER, busMode_saved INTEGER,
  gain REAL, gain_saved REAL, mute BOOLEAN, mute_saved BOOLEAN, controlGroupMemberIds TEXT,
  controlGroupMemberIds_saved TEXT, soloTargetBus INTEGER, soloTargetBus_saved INTEGER, soloMode INTEGER,
  soloMode_saved INTEGER, preFaderListenEnabled BOOLEAN, preFaderListenEnabled_saved BOOLEAN,
  controlGroupControlMode INTEGER DEFAULT 0, controlGroupControlMode_saved INTEGER DEFAULT 0,
  gangId INTEGER DEFAULT 0, gangId_saved INTEGER DEFAULT 0, eqDynamicsOrder INTEGER DEFAULT 0,
  eqDynamicsOrder_saved INTEGER DEFAULT 0, faderCrossfade INTEGER DEFAULT 0, stereoMode INTEGER DEFAULT 0,
  stereoMode_saved INTEGER DEFAULT 0,
  FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE);
CREATE UNIQUE INDEX i1 ON Channel(snapshotId, channelNumber, type);
CREATE TABLE Input (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, trim REAL, trim_saved REAL, gainTrackingEnabled BOOLEAN, gainTrackingEnabled_saved BOOLEAN,
  delay REAL, delay_saved REAL, delayEnabled BOOLEAN, delayEnabled_saved BOOLEAN, balance REAL, balance_saved REAL,
  width REAL, width_saved REAL, polarity INTEGER, polarity_saved INTEGER,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX input1 ON Input(snapshotId, channelNumber, channelType);
CREATE TABLE Equaliser (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, enabled BOOLEAN, enabled_saved BOOLEAN,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX equaliser1 ON Equaliser(snapshotId, channelNumber, channelType);
CREATE TABLE EqualiserBand (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, bandNumber INTEGER, name TEXT, name_saved TEXT, gain REAL, gain_saved REAL,
  frequency INTEGER, frequency_saved INTEGER, qvalue REAL, qvalue_saved REAL, bandType INTEGER,
  bandType_saved INTEGER,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX equaliserband1 ON EqualiserBand(snapshotId);
CREATE INDEX equaliserband2 ON EqualiserBand(snapshotId, channelNumber, channelType);
CREATE TABLE Pan (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, parentId INTEGER, channelNumber INTEGER,
  channelType INTEGER, panType INTEGER, balance REAL, balance_saved REAL,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX pan1 ON Pan(snapshotId);
CREATE INDEX pan2 ON Pan(snapshotId, channelNumber, channelType);
CREATE TABLE ChannelBusSend (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, busId INTEGER, gainInAuxMode REAL, gainInAuxMode_saved REAL, enabledInAuxMode BOOLEAN,
  enabledInAuxMode_saved BOOLEAN, enabledInGroupMode BOOLEAN, enabledInGroupMode_saved BOOLEAN,
  sendPosition INTEGER, sendPosition_saved INTEGER, panLinked BOOLEAN, panLinked_saved BOOLEAN,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX cbs2 ON ChannelBusSend(snapshotId);
CREATE TABLE GraphicEqualiserBand (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, equaliserNumber INTEGER,
  bandNumber INTEGER, gain REAL, gain_saved REAL,
  FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE);
CREATE INDEX geqband1 ON GraphicEqualiserBand(snapshotId);
CREATE INDEX geqband2 ON GraphicEqualiserBand(snapshotId, equaliserNumber);
CREATE TABLE ReceiverSocket (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, socketId INTEGER,
  routedSocketId INTEGER, routedSocketId_saved INTEGER,
  FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE,
  FOREIGN KEY(socketId) REFERENCES SocketInfo(id) ON DELETE CASCADE);
CREATE INDEX receiversocket1 ON ReceiverSocket(snapshotId);
CREATE TABLE SenderSocket (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, socketId INTEGER, trim REAL,
  trim_saved REAL, gain REAL, gain_saved REAL, phantomPower BOOLEAN, phantomPower_saved BOOLEAN,
  sampleRateConvert BOOLEAN, sampleRateConvert_saved BOOLEAN, padEnabled BOOLEAN, padEnabled_saved BOOLEAN,
  socketSwitchedToMic BOOLEAN DEFAULT 0, socketSwitchedToMic_saved BOOLEAN DEFAULT 0, frequency INTEGER,
  frequency_saved INTEGER,
  FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE,
  FOREIGN KEY(socketId) REFERENCES SocketInfo(id) ON DELETE CASCADE);
CREATE INDEX sendersocket1 ON SenderSocket(snapshotId);
CREATE TABLE GraphicEqualiser (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, equaliserNumber INTEGER,
  outputTrim REAL, outputTrim_saved REAL, enabled BOOLEAN, enabled_saved BOOLEAN, gangId INTEGER DEFAULT 0,
  gangId_saved INTEGER DEFAULT 0,
  FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE);
CREATE INDEX geq1 ON GraphicEqualiser(snapshotId);
CREATE TABLE InsertData (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, insertType INTEGER, enabled BOOLEAN, enabled_saved BOOLEAN, sendTrim REAL,
  sendTrim_saved REAL, returnTrim REAL, returnTrim_saved REAL,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX insertdata1 ON InsertData(snapshotId, channelNumber, channelType);
CREATE TABLE Output (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, trim REAL, trim_saved REAL,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX output1 ON Output(snapshotId, channelNumber, channelType);
CREATE TABLE Valvora (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, bias INTEGER, bias_saved INTEGER, drive REAL, drive_saved REAL, enabled BOOLEAN,
  enabled_saved BOOLEAN,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX valvora1 ON Valvora(snapshotId, channelNumber, channelType);
CREATE TABLE MatrixBusSend (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, matrixInputNumber INTEGER,
  matrixBusId INTEGER, enabled BOOLEAN, enabled_saved BOOLEAN, gain REAL, gain_saved REAL,
  FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE);
CREATE INDEX matrixbussend1 ON MatrixBusSend(snapshotId);
CREATE TABLE Effect (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, effectNumber INTEGER,
  effectType INTEGER, effectType_saved INTEGER, dryWetMix REAL, dryWetMix_saved REAL, decay REAL, decay_saved REAL,
  preDelay REAL, preDelay_saved REAL, highPassFrequency INTEGER, highPassFrequency_saved INTEGER,
  lowPassFrequency INTEGER, lowPassFrequency_saved INTEGER, modulationRate REAL, modulationRate_saved REAL,
  modulationDepth REAL, modulationDepth_saved REAL, earlyReflections REAL, earlyReflections_saved REAL,
  damping REAL, damping_saved REAL, delay REAL, delay_saved REAL, feedback REAL, feedback_saved REAL,
  unit INTEGER, unit_saved INTEGER, globalTapTempoEnabled BOOLEAN, globalTapTempoEnabled_saved BOOLEAN,
  lowFrequency REAL, lowFrequency_saved REAL, lowDrive REAL, lowDrive_saved REAL, midFrequency REAL,
  midFrequency_saved REAL, midDrive REAL, midDrive_saved REAL, highBoost REAL, highBoost_saved REAL,
  highDrive REAL, highDrive_saved REAL, crossFrequency REAL, crossFrequency_saved REAL,
  FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE);
CREATE INDEX effect1 ON Effect(snapshotId);
CREATE TABLE Passband (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, passbandType INTEGER, highPassEnabled BOOLEAN, highPassEnabled_saved BOOLEAN,
  highPassFrequency REAL, highPassFrequency_saved REAL, lowPassEnabled BOOLEAN, lowPassEnabled_saved BOOLEAN,
  lowPassFrequency REAL, lowPassFrequency_saved REAL,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX passband1 ON Passband(snapshotId);
CREATE INDEX passband2 ON Passband(snapshotId, channelNumber, channelType);
CREATE TABLE DynamicProcessor (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, dynamicsType INTEGER, processorNumber INTEGER, gain REAL, gain_saved REAL, range REAL,
  range_saved REAL, threashold REAL, threashold_saved REAL, knee INTEGER, knee_saved INTEGER, ratio REAL,
  ratio_saved REAL, attack REAL, attack_saved REAL, release REAL, release_saved REAL, hold REAL, hold_saved REAL,
  FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE);
CREATE INDEX dynamicsproc1 ON DynamicProcessor(snapshotId);
CREATE INDEX dynamicsproc2 ON DynamicProcessor(snapshotId, channelNumber, channelType);
CREATE TABLE Dynamics (id INTEGER NOT NULL PRIMARY KEY ASC, snapshotId INTEGER, channelNumber INTEGER,
  channelType INTEGER, dynamicsType INTEGER, enabled BOOLEAN, enabled_saved BOOLEAN, mode INTEGER,
  mode_saved INTEGER, sideChainEnabled BOOLEAN, sideChainEnabled_saved BOOLEAN);
CREATE TABLE Session (id INTEGER NOT NULL PRIMARY KEY ASC, defaultSnapshotNumber INTEGER, name TEXT, fileUrl TEXT,
  sampleRate INTEGER, syncSource INTEGER, surfaceBrightness INTEGER, overBridgeBrightness INTEGER,
  screenBrightness INTEGER, autoSaveOn BOOLEAN, crashRecovery BOOLEAN, auxesToFadersEnabled BOOLEAN,
  soloSelectsChannel BOOLEAN, soloAssignsAuxesToFaders BOOLEAN, soloOnChannelBusSetupSelect BOOLEAN,
  soloOpensCgSpill BOOLEAN, soloSoloesCgMembers BOOLEAN, controlGroupSpillPosition INTEGER,
  animateLayerChange BOOLEAN, doubleTapFlattensEqBand BOOLEAN, disableSnapshotButtons BOOLEAN,
  disableMasterMuteButton BOOLEAN, disableMasterFader BOOLEAN, globalTapTempo INTEGER,
  globalTapTempoEnabled BOOLEAN, masterFaderChannelType INTEGER, masterFaderChannelNumber INTEGER,
  gpiSnapshotTrigger INTEGER, attack REAL, release REAL, peakHold REAL, oversTimeout REAL,
  exoMadiTransmitModePort1 INTEGER, exoMadiTransmitModePort2 INTEGER, exoV2424CardOperationModePort1 INTEGER,
  exoV2424CardOperationModePort2 INTEGER);
CREATE TABLE Macro (id INTEGER NOT NULL PRIMARY KEY ASC, macroIndex INTEGER, modelIndex INTEGER);
CREATE TABLE Preset (id INTEGER NOT NULL PRIMARY KEY ASC, type INTEGER, subType INTEGER, creationScope INTEGER,
  name TEXT, presetGroup TEXT, notes TEXT, data BLOB);
CREATE TABLE PluginData (pluginId INTEGER NOT NULL PRIMARY KEY, data BLOB);
CREATE TABLE ChannelLoadScope (id INTEGER NOT NULL PRIMARY KEY ASC, scopeType INTEGER, channelType INTEGER,
  channelNumber INTEGER, loadChannelStereoData BOOLEAN, loadChannelInputRouteData BOOLEAN,
  loadChannelNameData BOOLEAN, loadChannelMuteData BOOLEAN, loadChannelGainData BOOLEAN,
  loadChannelOutputRouteData BOOLEAN, loadBusModeData BOOLEAN, loadControlGroupMemberData BOOLEAN,
  loadInputTrimData BOOLEAN, loadInputDelayData BOOLEAN, loadInputBalanceAndWitdthData BOOLEAN,
  loadValvoraData BOOLEAN, loadPreInsertData BOOLEAN, loadPostInsertData BOOLEAN, loadBusGroupSendData BOOLEAN,
  loadBusAuxSendData BOOLEAN, loadPanData BOOLEAN, loadFilterData BOOLEAN, loadEqualiserData BOOLEAN,
  loadMultibandDynamicsData BOOLEAN, loadKeyedDynamicsData BOOLEAN);
CREATE TABLE Scope (id INTEGER NOT NULL PRIMARY KEY ASC, scopeType INTEGER, objectType INTEGER,
  objectIdentifier INTEGER, scopeEnabled BOOLEAN);
CREATE TABLE UiBanks (id INTEGER NOT NULL PRIMARY KEY ASC, bankNumber INTEGER, bankIndex INTEGER, name TEXT,
  masterBank BOOLEAN);
CREATE TABLE UiChannels (id INTEGER NOT NULL PRIMARY KEY ASC, channelNumber INTEGER, channelType INTEGER,
  indexInBank INTEGER, assignedBankNumber INTEGER, pinnedIndex INTEGER);
CREATE TABLE Gang (id INTEGER NOT NULL PRIMARY KEY ASC, gangType INTEGER, color TEXT);
)SQL";

// A session as such a version left it: two snapshots and the crash-recovery one, the
// master (type 3) and bus 17 (type 1) side by side, an input channel, and rows in the
// tables that later versions extend.
const char* const kBaselineRows = R"SQL(
INSERT INTO Snapshot VALUES (0, 65535, 'Crash recovery', '', 0, 0), (1, 1, 'Verse', 'first', 0, 0),
  (2, 2, 'Chorus', '', 0, 0);
INSERT INTO SocketInfo VALUES (1, 1, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0), (2, 2, 2, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0);
INSERT INTO Channel (id, snapshotId, channelNumber, type, name, name_saved) VALUES
  (1, 1, 17, 3, 'Master', 'Master'), (2, 1, 17, 1, 'Bus 17', 'Bus 17'), (3, 1, 5, 0, 'Vocal', 'Vocal'),
  (4, 2, 17, 3, 'Master', 'Master');
INSERT INTO Input (id, snapshotId, channelNumber, channelType, trim, trim_saved) VALUES (1, 1, 5, 0, 6.0, 6.0);
INSERT INTO EqualiserBand (id, snapshotId, channelNumber, channelType, bandNumber, name, name_saved, gain, gain_saved)
  VALUES (1, 1, 5, 0, 1, 'Low', 'Low', 3.0, 3.0);
INSERT INTO Pan (id, snapshotId, parentId, channelNumber, channelType, panType, balance, balance_saved) VALUES
  (1, 1, 17, 17, 3, 0, 0.5, 0.5), (2, 1, 5, 5, 0, 0, -0.25, -0.25);
INSERT INTO Output (id, snapshotId, channelNumber, channelType, trim, trim_saved) VALUES
  (1, 1, 17, 3, -2.0, -2.0), (2, 1, 17, 1, 1.0, 1.0);
INSERT INTO Valvora (id, snapshotId, channelNumber, channelType, bias, bias_saved) VALUES
  (1, 1, 17, 3, 4, 4), (2, 1, 17, 1, 7, 7), (3, 2, 17, 3, 5, 5);
INSERT INTO DynamicProcessor (id, snapshotId, channelNumber, channelType, dynamicsType, processorNumber, gain)
  VALUES (1, 1, 17, 3, 0, 0, 2.0);
INSERT INTO Dynamics (id, snapshotId, channelNumber, channelType, dynamicsType, enabled, mode) VALUES
  (1, 1, 17, 3, 1, 1, 2);
INSERT INTO GraphicEqualiser (id, snapshotId, equaliserNumber, outputTrim, outputTrim_saved) VALUES (1, 1, 3, 1.5, 1.5);
INSERT INTO Effect (id, snapshotId, effectNumber, effectType, effectType_saved) VALUES (1, 1, 2, 65, 65);
INSERT INTO ReceiverSocket VALUES (1, 1, 1, 2, 2);
INSERT INTO SenderSocket (id, snapshotId, socketId, trim, trim_saved) VALUES (1, 1, 2, 10.0, 10.0);
INSERT INTO Session (id, name, masterFaderChannelType, masterFaderChannelNumber) VALUES (1, 'Gig', 3, 17);
INSERT INTO UiChannels VALUES (1, 17, 3, 0, 1, -1), (2, 17, 1, 4, 2, -1);
INSERT INTO ChannelLoadScope (id, scopeType, channelType, channelNumber, loadChannelGainData) VALUES (1, 0, 3, 17, 1);
)SQL";

// Version 62 lacks what versions 64 and 70 added, and the graphic-equaliser gang columns.
const char* const kBaseline62Changes = R"SQL(
ALTER TABLE Dynamics DROP COLUMN sideChainEnabled;
ALTER TABLE Dynamics DROP COLUMN sideChainEnabled_saved;
DROP INDEX equaliserband1;
DROP INDEX equaliserband2;
DROP INDEX dynamicsproc1;
DROP INDEX dynamicsproc2;
ALTER TABLE GraphicEqualiser DROP COLUMN gangId;
ALTER TABLE GraphicEqualiser DROP COLUMN gangId_saved;
)SQL";

using Kestrune::Database::SqLiteDatabase;
using Kestrune::Database::SqLiteRow;
using Kestrune::Database::SqLiteStatement;

// Stores the number in the database header's user_version field. SQLite keeps this field for the
// application and gives it no meaning of its own, so setting it changes neither tables nor rows.
inline void setVersion(SqLiteDatabase& file, int version)
{
    file.execute("PRAGMA user_version = " + std::to_string(version) + ";");
}

// A session file of the baseline version (62 or 84) with its rows, plus extra SQL.
inline void writeBaseline(const QString& path, int version, const std::string& extra = {})
{
    // The path must not already hold these tables: the script creates them without IF NOT EXISTS,
    // so a second run on the same file would fail at the first one.
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // The tables come first, with the unique index on Channel(snapshotId, channelNumber, type)
    // among them. The composite foreign keys of Input, Pan and others refer to those three
    // columns, and SQLite needs a unique index on the columns such a key refers to.
    file.execute(kBaseline84Schema);
    // The script inserts parents before children: snapshots and sockets, then channels, then the
    // rows that name a channel. It therefore also loads on a connection that enforces foreign
    // keys.
    file.execute(kBaselineRows);
    // Version 62 is made by taking things away from the version 84 tables, after the rows are in,
    // so the rows stay and lose only the dropped columns. Any other number keeps the version 84
    // schema and is merely stamped with that number.
    if (version == 62)
        file.execute(kBaseline62Changes);
    // Runs after the version 62 changes, so the caller's SQL must fit the schema of the requested
    // version. For version 62, for example, it cannot name GraphicEqualiser.gangId.
    file.execute(extra);
    // Stamped last, so the version argument holds even if the extra SQL sets user_version itself.
    setVersion(file, version);
}

// A file of any version holding one unrelated table, or none.
inline void writeVersion(const QString& path, int version, bool withTable = true)
{
    // Only the version number and the presence of a table matter here. The schema does not match
    // the number, so such a file suits checks that look at the version or at whether the file has
    // tables, not ones that read session data.
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // The table shares no name with the session schema. Without it the version is all that is
    // written, which gives a file that carries a number but has no schema entries.
    if (withTable)
        file.execute("CREATE TABLE Other (id INTEGER PRIMARY KEY);");
    // Set in both cases, so a file with a table and one without differ in their schema but not in
    // their version.
    setVersion(file, version);
}

// The first column of the first row, as text ("" when there is no row).
inline std::string scalar(SqLiteDatabase& file, const std::string& sql)
{
    // Wrapping the query as a scalar subquery gives its result the fixed name v, by which the row
    // is read below. The inner query must therefore select a single column and carry no closing
    // semicolon. If it finds several rows the first one counts, and if it finds none the subquery
    // is NULL, so the outer SELECT still yields a row.
    std::unique_ptr<SqLiteStatement> statement = file.prepare("SELECT (" + sql + ") AS v");
    if (!statement->step())
        return {};
    // The row reads from the statement, so the value is taken out as a string of its own before
    // the statement is destroyed at the end of the function.
    return SqLiteRow(*statement).value<std::string>("v");
}

// The file may be one a running program writes: its lock is waited for, as long as a write
// of the program may take.
inline std::string scalar(const QString& path, const std::string& sql)
{
    // An upper bound, not a delay: a file that nobody has locked is read at once.
    constexpr auto kLockWait = std::chrono::seconds(5);
    // Opened read-only, so looking into a file that another connection is writing cannot change
    // its content.
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
    // The end time is fixed once, so repeated waits within this call share the five seconds
    // instead of starting afresh. The steady clock keeps the bound right even if the system time
    // is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + kLockWait;
    // The callback answers whether there is time left, and holds its own copy of the deadline, so
    // it does not depend on this function's local variable.
    file.setLockWait([deadline] { return std::chrono::steady_clock::now() < deadline; });
    // The other overload does the reading. The text is returned by value, so it outlives the
    // connection, which closes here.
    return scalar(file, sql);
}

// A file at the newest schema, as the program creates it, holding enough snapshots that
// their table spans many pages below an interior root page. A small page size keeps the
// file small where it is checked in as a seed.
inline void writeNewest(const QString& path, int pageSize = 4096, int snapshots = 120)
{
    // The path should be new or empty, because both the page size and the creation of the schema
    // depend on a database without content.
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // Must come before the schema is created: SQLite fixes the page size when it writes the first
    // page, and a later change has no effect without a VACUUM. The value has to be a power of two
    // from 512 to 65536, otherwise SQLite ignores it and keeps its default.
    file.execute("PRAGMA page_size = " + std::to_string(pageSize) + ";");
    Kestrune::Database::SchemaMigrator().createNewest(file);
    // The recursive query counts from 1 up to the wanted number, so with 3 it inserts ids 1, 2 and
    // 3, each with a number equal to its id. Its starting row is there regardless, so 0 would
    // still insert one snapshot. The printf repeats the letter n 150 times as the note. With the
    // default 120 rows the notes alone take 18000 bytes, which needs at least five pages of 4096
    // bytes.
    file.execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                 + std::to_string(snapshots)
                 + ") INSERT INTO Snapshot (id, number, name, note) "
                   "SELECT i, i, 'Snapshot ' || i, printf('%.*c', 150, 'n') FROM n;");
}

// A file at the newest schema whose snapshot table was rebuilt by hand, as the sqlite3 shell
// does it with legacy_alter_table on: renamed, made again empty with the same columns, and
// the old one dropped. The other tables' foreign keys still name "Snapshot", but the rows
// they refer to are gone: channels of snapshots 1 and 2 and an effect of snapshot 3 remain,
// with an input of a channel that is still there.
inline void writeRowsOfMissingSnapshots(const QString& path, int pageSize = 4096)
{
    // Creates snapshots 1 to 3, the parents of the rows inserted next. That connection is closed
    // before this function opens its own, and the page size stays as set because it is stored in
    // the file.
    writeNewest(path, pageSize, 3);
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // These rows go in while their snapshots still exist, so the foreign keys are met at this
    // point. Only the first channel, number 1 of snapshot 1, gets an input. Its gain of -50
    // differs from its saved gain of -150, so a reader that mixes up the two columns shows.
    file.execute("INSERT INTO Channel (id, snapshotId, channelNumber, type, gain, gain_saved) VALUES "
                 "(1, 1, 1, 0, -50.0, -150.0), (2, 1, 2, 0, 0.0, 0.0), (3, 2, 1, 0, -10.0, -10.0);"
                 "INSERT INTO Input (id, snapshotId, channelNumber, channelType, trim, trim_saved) VALUES "
                 "(1, 1, 1, 0, 6.0, 6.0);"
                 "INSERT INTO Effect (id, snapshotId, effectNumber, effectType, effectType_saved) VALUES "
                 "(1, 3, 1, 65, 65);");
    file.execute("PRAGMA foreign_keys = OFF; PRAGMA legacy_alter_table = ON;"
                 "ALTER TABLE Snapshot RENAME TO SnapshotOld;"
                 "CREATE TABLE Snapshot (id INTEGER NOT NULL PRIMARY KEY ASC, number INTEGER, name TEXT, note TEXT, "
                 "hasUnsavedChanges BOOLEAN, gpoSnapshotBehaviour INTEGER);"
                 "DROP TABLE SnapshotOld;");
}

// A file at the newest schema with rows the program never leaves: dynamics rows of a snapshot
// that is gone (their table has no foreign key), and a snapshot whose input channels lack
// their inputs, beside one whose channel has its input and panner.
inline void writeRowsTheProgramNeverLeaves(const QString& path, int pageSize = 4096)
{
    // Gives snapshots 1 to 3. Snapshot 1 gets no further rows, snapshot 2 becomes the incomplete
    // one and snapshot 3 the complete one.
    writeNewest(path, pageSize, 3);
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadWriteCreate);
    // Snapshot 2 has channels 3 and 1 of type 0, both with a panner but no input, and channel 17
    // of type 3. They are inserted with channel 3 first, so row order differs from channel order.
    // Snapshot 3 has channel 1 with panner, input and dynamics. The last Dynamics row names
    // snapshot 7, which does not exist; it can be inserted even with foreign keys enforced,
    // because that table declares none.
    file.execute("INSERT INTO Channel (id, snapshotId, channelNumber, type) VALUES "
                 "(1, 2, 3, 0), (2, 2, 1, 0), (3, 2, 17, 3), (4, 3, 1, 0);"
                 "INSERT INTO Pan (snapshotId, parentId, channelNumber, channelType, panType) VALUES "
                 "(2, 3, 3, 0, 0), (2, 1, 1, 0, 0), (3, 1, 1, 0, 0);"
                 "INSERT INTO Input (snapshotId, channelNumber, channelType) VALUES (3, 1, 0);"
                 "INSERT INTO Dynamics (snapshotId, channelNumber, channelType, dynamicsType) VALUES "
                 "(3, 1, 0, 1), (7, 1, 0, 1);");
}

// A file at the newest schema whose snapshots 2 and 3 are numbered outside the 16 bits the
// program keeps a snapshot's number in: 70000 and -1.
inline void writeSnapshotNumbersBeyondSixteenBits(const QString& path, int pageSize = 4096)
{
    // Snapshot 1 keeps its number 1, so the file also holds one snapshot whose number is in range.
    writeNewest(path, pageSize, 3);
    // Cut to 16 unsigned bits, 70000 would become 4464 and -1 would become 65535, the number that
    // the baseline rows give the crash-recovery snapshot. Only the number changes, not the id that
    // other tables refer to. The unnamed connection closes at the end of this statement.
    SqLiteDatabase(path, SqLiteDatabase::OpenMode::ReadWriteCreate)
        .execute("UPDATE Snapshot SET number = 70000 WHERE id = 2; UPDATE Snapshot SET number = -1 WHERE id = 3;");
}

// The content of a session file as text: its version, every schema entry, and every row of
// every table in row order, each value quoted as SQL would write it. Two files with the
// same text hold the same schema and the same stored values, whatever their pages.
inline std::string dump(const QString& path)
{
    // One connection serves the whole dump, opened read-only so that comparing a file does not
    // alter it.
    SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
    // The version lies in the header and not in any table, so it has to be added separately for
    // two files that differ only in it to give different texts.
    std::string text = "version " + scalar(file, "SELECT user_version FROM pragma_user_version") + "\n";
    std::vector<std::string> tables;
    {
        // Sorting by type and name makes the text independent of the order in which the entries
        // were created. The sql column is NULL for indexes SQLite makes by itself, and quote turns
        // that into the word NULL, so these entries are listed too.
        std::unique_ptr<SqLiteStatement> schema =
            file.prepare("SELECT type, name, tbl_name, quote(sql) AS sql FROM sqlite_master ORDER BY type, name");
        // Made once before the loop: the row reads whatever record the statement currently stands
        // on, so each step gives it new values.
        const SqLiteRow row(*schema);
        while (schema->step()) {
            const std::string type = row.value<std::string>("type");
            const std::string name = row.value<std::string>("name");
            text += type + " " + name + " on " + row.value<std::string>("tbl_name") + ": "
                    + row.value<std::string>("sql") + "\n";
            // The names are only collected here. The tables are read after the block has ended and
            // the schema statement is finished.
            if (type == "table")
                tables.push_back(name);
        }
    }
    for (const std::string& table : tables) {
        // Builds the expression that turns a row into one line. For a table with columns id and
        // name it is quote("id") || ',' || quote("name"). Because quote writes NULL as a bare
        // word, text in quotes and blobs in hexadecimal, a NULL, an empty text and a zero stay
        // distinct.
        const std::string columns = scalar(
            file, "SELECT group_concat('quote(\"' || name || '\")', ' || '','' || ') FROM pragma_table_info('" + table
                      + "')");
        // Row order is rowid order, not the order of pages in the file, so a file whose pages were
        // rearranged gives the same text. Every table read here must have a rowid. The table's
        // name is written even when it holds no rows.
        text += table + ":\n"
                + scalar(file, "SELECT group_concat(line, char(10)) FROM (SELECT " + columns + " AS line FROM \""
                                   + table + "\" ORDER BY rowid)")
                + "\n";
    }
    return text;
}

// An unreadable file and an empty one both give an empty array, so a caller that must tell them
// apart has to check that the file exists.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Truncating first means that content shorter than the old leaves no remainder behind. If the file
// cannot be opened, nothing is written and the caller is not told.
inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Overwrites bytes of a file in place with a fixed noise pattern.
inline void overwrite(const QString& path, qint64 offset, int length)
{
    // The whole file is read, changed in memory and written back, so no database connection should
    // have it open meanwhile.
    QByteArray bytes = readAll(path);
    // Stops at the end of the content, so the file never grows and an offset beyond the end
    // changes nothing. The noise depends only on the position within the range: it begins 0x5A,
    // 0x7F, 0x10. As 37 is odd, any 256 bytes in a row hold each byte value once, and then the
    // pattern repeats, so damaged files are the same on each run.
    for (int i = 0; i < length && offset + i < bytes.size(); ++i)
        bytes[int(offset + i)] = char(0x5A ^ (i * 37));
    writeAll(path, bytes);
}

// The damaged files a session file may arrive as. Each keeps a valid header that claims the
// newest version, so only reading the body shows the damage.
inline void writeTruncatedNewest(const QString& path, const QString& newest)
{
    // An SQLite file header is exactly 100 bytes and includes the page size and user_version. The
    // version can therefore still be read from the bytes, but not even the first page is complete.
    writeAll(path, readAll(newest).left(100));
}

// Page 1 holds the schema table; its b-tree page header follows the 100-byte file header.
inline void writeBrokenSchemaPage(const QString& path, const QString& newest)
{
    writeAll(path, readAll(newest));
    // Starting at 100 leaves the file header, and with it the version, intact. The page header
    // takes 8 bytes on a leaf page and 12 on an interior page, so 12 covers either. The first
    // noise byte, 0x5A, replaces the page type, and it is none of the four types SQLite knows (2,
    // 5, 10 and 13).
    overwrite(path, 100, 12);
}

// Noise over the last page but one, which belongs to the snapshots inserted last.
inline void writeBrokenInnerPage(const QString& path, const QString& newest)
{
    // The copy comes first because the page size and count are read from it below, while it is
    // still whole.
    writeAll(path, readAll(newest));
    int pageSize = 0;
    int pageCount = 0;
    {
        // The connection lives only in this block, so it is closed before the file is changed
        // underneath it.
        SqLiteDatabase file(path, SqLiteDatabase::OpenMode::ReadOnly);
        // Asked of the file instead of assumed, since writeNewest lets its caller choose the page
        // size. An answer that is not a number makes stoi throw, so a wrong source file is noticed
        // here.
        pageSize = std::stoi(scalar(file, "SELECT page_size FROM pragma_page_size"));
        pageCount = std::stoi(scalar(file, "SELECT page_count FROM pragma_page_count"));
    }
    // SQLite numbers pages from 1, so page n starts at (n - 1) * pageSize, and the last but one at
    // (pageCount - 2) * pageSize. With 40 pages of 4096 bytes that is page 39 at offset 155648.
    // The file needs at least three pages, because with two this would be page 1 and the header
    // would be lost. The product is computed in 64 bits so that it does not overflow an int.
    overwrite(path, qint64(pageCount - 2) * pageSize, pageSize);
}

// A worker job's failure text, "" when it succeeded, "still running" past the bound.
inline std::string outcome(std::future<void> job, std::chrono::seconds bound = std::chrono::seconds(10))
{
    // Anything but ready counts as still running, which includes a deferred task that has not been
    // started. The future belongs to this function and is destroyed on return. If it came from
    // std::async, its destructor waits for the task, so the bound then limits the verdict but not
    // the time the call takes.
    if (job.wait_for(bound) != std::future_status::ready)
        return "still running";
    try {
        // Rethrows here whatever exception the job stored. Those not derived from std::exception
        // are not caught below and reach the caller.
        job.get();
        return {};
    } catch (const std::exception& error) {
        // Copied into the returned string before the exception object is destroyed.
        return error.what();
    }
}

// Gives the 32 raw bytes of the digest, not hexadecimal text. A file that cannot be opened gives
// an empty array, whereas an empty file still has a full digest, so the two differ here, unlike in
// readAll.
inline QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Sorted by name, so two listings compare equal whatever order the file system returns. Hidden
// names are included, which matters for files whose names begin with a dot, and subfolders are
// listed but not entered. Without QDir::System, broken links, sockets and devices are left out. A
// folder that does not exist gives an empty list.
inline QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace SessionFileFixtures
