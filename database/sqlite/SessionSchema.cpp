/*
 * Keeps the table layout of a session file as data and derives the SQL from it, so a new file and
 * an older one brought up to date follow the same list. buildTables() writes the list, tables()
 * builds it once and shares it, and create() turns it into CREATE statements. conform() compares
 * it with the file and adds missing tables, columns and indexes; it drops and rewrites nothing.
 * addColumns() and createIndexes() do so for names the caller picks. rowKey() and writtenWith()
 * are lists of their own, to be kept in step with the tables by hand.
 */
#include "database/sqlite/SessionSchema.h"

#include "database/sqlite/SessionFileException.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqLiteRow.h"
#include "database/sqlite/SqLiteStatement.h"

#include <QVariant>

#include <algorithm>
#include <memory>
#include <utility>

namespace Kestrune {
namespace Database {

namespace {

using Column = SessionSchema::Column;
using Index = SessionSchema::Index;
using Table = SessionSchema::Table;

// Deleting a Snapshot row takes the rows that refer to it along, but SQLite acts on this only
// while the connection has foreign_keys switched on. The opening of the text matters too:
// snapshotKeyIsForeign() recognises the constraint by it.
const char* const kSnapshotReference = "FOREIGN KEY(snapshotId) REFERENCES Snapshot(id) ON DELETE CASCADE";
const char* const kSocketReference = "FOREIGN KEY(socketId) REFERENCES SocketInfo(id) ON DELETE CASCADE";
// The columns pair up by position, so channelType here stands against Channel.type. SQLite skips
// the check for a row in which one of the three is NULL.
const char* const kChannelReference =
    "FOREIGN KEY(snapshotId, channelNumber, channelType) REFERENCES Channel(snapshotId, channelNumber, type) ON DELETE CASCADE";
// Shared by index definitions and rowKey(), as text that fits between the brackets of a column
// list. The order is that of kChannelReference.
const char* const kChannelKeys = "snapshotId, channelNumber, channelType";
// Channel.type of an input channel, as stored since the first session files.
constexpr int kInputChannel = 0;

// INTEGER PRIMARY KEY makes the column another name for SQLite's rowid, so an insert that leaves
// it out gets a number. ALTER TABLE cannot add a primary key, so conform() cannot supply this
// column to a table that lacks it.
Column id()
{
    return {"id", "INTEGER NOT NULL PRIMARY KEY ASC", false};
}

// An INTEGER column without a twin. Session also uses it for settings such as sampleRate, so being
// made here does not prove that a column helps to identify a row.
Column key(const char* name)
{
    return {name, "INTEGER", false};
}

// For a column of a chosen type that is stored once. In Channel, faderCrossfade is made this way
// among neighbours that have twins.
Column plain(const char* name, const char* declaration)
{
    return {name, declaration, false};
}

// The true asks for a twin: definitions() and addColumns() put a second column beside this one,
// its name extended by SavedSuffix and its declaration the same, DEFAULT included. value("gain",
// "REAL") thus stands for two REAL columns.
Column value(const char* name, const char* declaration)
{
    return {name, declaration, true};
}

// The names are part of the file format. conform() finds columns by name, so renaming trim here
// would add a new column to an older file and leave the old values under the old name. A column
// added to the list needs a declaration that ALTER TABLE ADD COLUMN takes: no PRIMARY KEY or
// UNIQUE, and NOT NULL only with a default other than NULL. Rows already in the file then read
// that default, -150.0 for lrmSendGain, or NULL where none is declared, as for trim.
std::vector<Table> buildTables()
{
    // An entry gives name, columns, constraints and indexes, in that order. An index name has to
    // differ from those of the other tables too: SQLite keeps index names in one namespace for the
    // whole file, and createIndexes() would pass over a name that another table already uses.
    return {
        {"Snapshot",
         {id(), key("number"), plain("name", "TEXT"), plain("note", "TEXT"), plain("hasUnsavedChanges", "BOOLEAN"),
          plain("gpoSnapshotBehaviour", "INTEGER")},
         {},
         {}},
        {"SocketInfo",
         {id(), key("socketInfoType"), key("socketType"), key("socketHardwareId"), key("socketNumber"),
          key("controlMode"), key("portType"), key("portNumber"), key("portDeviceType"), key("deviceType"),
          key("deviceNumber"), key("cardType"), key("cardNumber")},
         {},
         {}},
        {"Channel",
         {id(),
          key("snapshotId"),
          key("channelNumber"),
          key("type"),
          value("name", "TEXT"),
          value("stereo", "BOOLEAN"),
          value("busMode", "INTEGER"),
          value("gain", "REAL"),
          value("mute", "BOOLEAN"),
          value("controlGroupMemberIds", "TEXT"),
          value("soloTargetBus", "INTEGER"),
          value("soloMode", "INTEGER"),
          value("preFaderListenEnabled", "BOOLEAN"),
          value("controlGroupControlMode", "INTEGER DEFAULT 0"),
          value("gangId", "INTEGER DEFAULT 0"),
          value("eqDynamicsOrder", "INTEGER DEFAULT 0"),
          plain("faderCrossfade", "INTEGER DEFAULT 0"),
          value("automixerMode", "INTEGER"),
          value("automixerWeight", "REAL"),
          value("stereoMode", "INTEGER DEFAULT 0")},
         {kSnapshotReference},
         // The per-channel tables refer to a channel's row through these three columns,
         // which SQLite accepts only with a unique index on them.
         {{"i1", "snapshotId, channelNumber, type", true}}},
        {"Input",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), value("trim", "REAL"),
          value("gainTrackingEnabled", "BOOLEAN"), value("delay", "REAL"), value("delayEnabled", "BOOLEAN"),
          value("balance", "REAL"), value("width", "REAL"), value("polarity", "INTEGER")},
         {kChannelReference},
         {{"input1", kChannelKeys, false}}},
        {"Equaliser",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), value("enabled", "BOOLEAN")},
         {kChannelReference},
         {{"equaliser1", kChannelKeys, false}}},
        {"EqualiserBand",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), key("bandNumber"), value("name", "TEXT"),
          value("gain", "REAL"), value("frequency", "INTEGER"), value("qvalue", "REAL"), value("bandType", "INTEGER"),
          value("dynamicsEnabled", "BOOLEAN DEFAULT 0"), value("dynamicsMode", "INTEGER DEFAULT 0"),
          value("dynamicsThreshold", "REAL DEFAULT 0"), value("dynamicsRatio", "REAL DEFAULT 0"),
          value("dynamicsAttack", "REAL DEFAULT 0"), value("dynamicsRelease", "REAL DEFAULT 0")},
         {kChannelReference},
         {{"equaliserband1", "snapshotId", false}, {"equaliserband2", kChannelKeys, false}}},
        {"Pan",
         {id(), key("snapshotId"), key("parentId"), key("channelNumber"), key("channelType"), key("panType"),
          value("balance", "REAL"), value("lcrBlend", "REAL DEFAULT 0.0"), value("lrmSendGain", "REAL DEFAULT -150.0")},
         {kChannelReference},
         {{"pan1", "snapshotId", false}, {"pan2", kChannelKeys, false}}},
        {"ChannelBusSend",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), key("busId"),
          value("gainInAuxMode", "REAL"), value("enabledInAuxMode", "BOOLEAN"), value("enabledInGroupMode", "BOOLEAN"),
          value("sendPosition", "INTEGER"), value("panLinked", "BOOLEAN")},
         {kChannelReference},
         {{"cbs2", "snapshotId", false}}},
        {"GraphicEqualiserBand",
         {id(), key("snapshotId"), key("equaliserNumber"), key("bandNumber"), value("gain", "REAL")},
         {kSnapshotReference},
         {{"geqband1", "snapshotId", false}, {"geqband2", "snapshotId, equaliserNumber", false}}},
        {"ReceiverSocket",
         {id(), key("snapshotId"), key("socketId"), value("routedSocketId", "INTEGER")},
         {kSnapshotReference, kSocketReference},
         {{"receiversocket1", "snapshotId", false}}},
        {"SenderSocket",
         {id(), key("snapshotId"), key("socketId"), value("trim", "REAL"), value("gain", "REAL"),
          value("phantomPower", "BOOLEAN"), value("sampleRateConvert", "BOOLEAN"), value("padEnabled", "BOOLEAN"),
          value("socketSwitchedToMic", "BOOLEAN DEFAULT 0"), value("frequency", "INTEGER")},
         {kSnapshotReference, kSocketReference},
         {{"sendersocket1", "snapshotId", false}}},
        {"GraphicEqualiser",
         {id(), key("snapshotId"), key("equaliserNumber"), value("outputTrim", "REAL"), value("enabled", "BOOLEAN"),
          value("gangId", "INTEGER DEFAULT 0")},
         {kSnapshotReference},
         {{"geq1", "snapshotId", false}}},
        {"InsertData",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), key("insertType"),
          value("enabled", "BOOLEAN"), value("sendTrim", "REAL"), value("returnTrim", "REAL")},
         {kChannelReference},
         {{"insertdata1", kChannelKeys, false}}},
        {"Output",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), value("trim", "REAL"),
          value("position", "INTEGER DEFAULT 0")},
         {kChannelReference},
         {{"output1", kChannelKeys, false}}},
        {"Valvora",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), value("bias", "INTEGER"),
          value("drive", "REAL"), value("enabled", "BOOLEAN")},
         {kChannelReference},
         {{"valvora1", kChannelKeys, false}}},
        {"MatrixBusSend",
         {id(), key("snapshotId"), key("matrixInputNumber"), key("matrixBusId"), value("enabled", "BOOLEAN"),
          value("gain", "REAL")},
         {kSnapshotReference},
         {{"matrixbussend1", "snapshotId", false}}},
        {"Effect",
         {id(),
          key("snapshotId"),
          key("effectNumber"),
          value("effectType", "INTEGER"),
          value("dryWetMix", "REAL"),
          value("decay", "REAL"),
          value("preDelay", "REAL"),
          value("highPassFrequency", "INTEGER"),
          value("lowPassFrequency", "INTEGER"),
          value("modulationRate", "REAL"),
          value("modulationDepth", "REAL"),
          value("earlyReflections", "REAL"),
          value("damping", "REAL"),
          value("delay", "REAL"),
          value("feedback", "REAL"),
          value("unit", "INTEGER"),
          value("globalTapTempoEnabled", "BOOLEAN"),
          value("lowFrequency", "REAL"),
          value("lowDrive", "REAL"),
          value("midFrequency", "REAL"),
          value("midDrive", "REAL"),
          value("highBoost", "REAL"),
          value("highDrive", "REAL"),
          value("crossFrequency", "REAL"),
          value("leftDelay", "REAL"),
          value("rightDelay", "REAL"),
          value("leftModulationRate", "REAL"),
          value("leftModulationDepth", "REAL"),
          value("modulationShape", "REAL"),
          value("width", "REAL"),
          value("echoes", "INTEGER"),
          value("ramp", "REAL"),
          value("spread", "REAL"),
          value("offset", "REAL")},
         {kSnapshotReference},
         {{"effect1", "snapshotId", false}}},
        {"Passband",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), key("passbandType"),
          value("highPassEnabled", "BOOLEAN"), value("highPassFrequency", "REAL"), value("lowPassEnabled", "BOOLEAN"),
          value("lowPassFrequency", "REAL")},
         {kChannelReference},
         {{"passband1", "snapshotId", false}, {"passband2", kChannelKeys, false}}},
        {"DynamicProcessor",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), key("dynamicsType"),
          key("processorNumber"), value("gain", "REAL"), value("range", "REAL"), value("threashold", "REAL"),
          value("knee", "INTEGER"), value("ratio", "REAL"), value("attack", "REAL"), value("release", "REAL"),
          value("hold", "REAL")},
         {kChannelReference},
         {{"dynamicsproc1", "snapshotId", false}, {"dynamicsproc2", kChannelKeys, false}}},
        {"Dynamics",
         {id(), key("snapshotId"), key("channelNumber"), key("channelType"), key("dynamicsType"),
          value("enabled", "BOOLEAN"), value("mode", "INTEGER"), value("sideChainEnabled", "BOOLEAN")},
         {},
         {}},
        {"Automixer",
         {id(), key("snapshotId"), value("mixerAEnabled", "BOOLEAN DEFAULT 0"),
          value("mixerBEnabled", "BOOLEAN DEFAULT 0"), value("mixerAFloor", "REAL DEFAULT -130"),
          value("mixerBFloor", "REAL DEFAULT -130")},
         {kSnapshotReference},
         {}},
        {"Session",
         {id(),
          key("defaultSnapshotNumber"),
          plain("name", "TEXT"),
          plain("fileUrl", "TEXT"),
          key("sampleRate"),
          key("syncSource"),
          key("surfaceBrightness"),
          key("overBridgeBrightness"),
          key("screenBrightness"),
          plain("autoSaveOn", "BOOLEAN"),
          plain("crashRecovery", "BOOLEAN"),
          plain("auxesToFadersEnabled", "BOOLEAN"),
          plain("automixerWeightsOnFaders", "BOOLEAN"),
          plain("soloSelectsChannel", "BOOLEAN"),
          plain("soloAssignsAuxesToFaders", "BOOLEAN"),
          plain("soloOnChannelBusSetupSelect", "BOOLEAN"),
          plain("soloOpensCgSpill", "BOOLEAN"),
          plain("soloSoloesCgMembers", "BOOLEAN"),
          key("controlGroupSpillPosition"),
          plain("animateLayerChange", "BOOLEAN"),
          plain("doubleTapFlattensEqBand", "BOOLEAN"),
          plain("disableSnapshotButtons", "BOOLEAN"),
          plain("disableMasterMuteButton", "BOOLEAN"),
          plain("disableMasterFader", "BOOLEAN"),
          key("globalTapTempo"),
          plain("globalTapTempoEnabled", "BOOLEAN"),
          key("masterFaderChannelType"),
          key("masterFaderChannelNumber"),
          key("gpiSnapshotTrigger"),
          plain("attack", "REAL"),
          plain("release", "REAL"),
          plain("peakHold", "REAL"),
          plain("oversTimeout", "REAL"),
          key("exoMadiTransmitModePort1"),
          key("exoMadiTransmitModePort2"),
          key("exoV2424CardOperationModePort1"),
          key("exoV2424CardOperationModePort2")},
         {},
         {}},
        {"Macro", {id(), key("macroIndex"), key("modelIndex")}, {}, {}},
        {"Preset",
         {id(), key("type"), key("subType"), key("creationScope"), plain("name", "TEXT"), plain("presetGroup", "TEXT"),
          plain("notes", "TEXT"), plain("data", "BLOB")},
         {},
         {}},
        {"PluginData", {{"pluginId", "INTEGER NOT NULL PRIMARY KEY", false}, plain("data", "BLOB")}, {}, {}},
        {"ChannelLoadScope",
         {id(),
          key("scopeType"),
          key("channelType"),
          key("channelNumber"),
          plain("loadChannelStereoData", "BOOLEAN"),
          plain("loadChannelInputRouteData", "BOOLEAN"),
          plain("loadChannelNameData", "BOOLEAN"),
          plain("loadChannelMuteData", "BOOLEAN"),
          plain("loadChannelGainData", "BOOLEAN"),
          plain("loadChannelOutputRouteData", "BOOLEAN"),
          plain("loadBusModeData", "BOOLEAN"),
          plain("loadControlGroupMemberData", "BOOLEAN"),
          plain("loadInputTrimData", "BOOLEAN"),
          plain("loadInputDelayData", "BOOLEAN"),
          plain("loadInputBalanceAndWitdthData", "BOOLEAN"),
          plain("loadValvoraData", "BOOLEAN"),
          plain("loadPreInsertData", "BOOLEAN"),
          plain("loadPostInsertData", "BOOLEAN"),
          plain("loadBusGroupSendData", "BOOLEAN"),
          plain("loadBusAuxSendData", "BOOLEAN"),
          plain("loadPanData", "BOOLEAN"),
          plain("loadFilterData", "BOOLEAN"),
          plain("loadEqualiserData", "BOOLEAN"),
          plain("loadMultibandDynamicsData", "BOOLEAN"),
          plain("loadKeyedDynamicsData", "BOOLEAN")},
         {},
         {}},
        {"Scope",
         {id(), key("scopeType"), key("objectType"), key("objectIdentifier"), plain("scopeEnabled", "BOOLEAN")},
         {},
         {}},
        {"UiBanks",
         {id(), key("bankNumber"), key("bankIndex"), plain("name", "TEXT"), plain("masterBank", "BOOLEAN")},
         {},
         {}},
        {"UiChannels",
         {id(), key("channelNumber"), key("channelType"), key("indexInBank"), key("assignedBankNumber"),
          key("pinnedIndex")},
         {},
         {}},
        {"Gang", {id(), key("gangType"), plain("color", "TEXT")}, {}, {}},
    };
}

// Puts a comma and a space between the items and none at either end: "a" and "b" give "a, b", and
// an empty list gives an empty text.
std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) {
        // The separator depends on text being there already, not on the position, so an empty item
        // at the front would get none after it.
        if (!text.empty())
            text += ", ";
        text += item;
    }
    return text;
}

// SQLite binds values, not names, so the names go into the statement as text. addColumns() takes
// the column names and declarations from the schema and looks the table up there first.
void addColumn(SqLiteDatabase& database, const std::string& table, const std::string& name,
               const std::string& declaration)
{
    database.execute("ALTER TABLE " + table + " ADD COLUMN " + name + " " + declaration + ";");
}

} // namespace

// Returns the columns that together tell one row of a table from another, ready for use as a
// column list: for Pan "snapshotId, channelNumber, channelType, parentId, panType". buildTables()
// declares no unique index over the keys listed here, so SQLite itself does not turn down a second
// row with the same key.
std::string SessionSchema::rowKey(const std::string& table)
{
    // Channel's own key is held by its unique index i1.
    static const std::vector<std::pair<std::string, std::string>> keys = {
        {"Input", kChannelKeys},
        {"Equaliser", kChannelKeys},
        {"EqualiserBand", std::string(kChannelKeys) + ", bandNumber"},
        {"Pan", std::string(kChannelKeys) + ", parentId, panType"},
        {"ChannelBusSend", std::string(kChannelKeys) + ", busId"},
        {"GraphicEqualiserBand", "snapshotId, equaliserNumber, bandNumber"},
        {"ReceiverSocket", "snapshotId, socketId"},
        {"SenderSocket", "snapshotId, socketId"},
        {"GraphicEqualiser", "snapshotId, equaliserNumber"},
        {"InsertData", std::string(kChannelKeys) + ", insertType"},
        {"Output", kChannelKeys},
        {"Valvora", kChannelKeys},
        {"MatrixBusSend", "snapshotId, matrixInputNumber, matrixBusId"},
        {"Effect", "snapshotId, effectNumber"},
        {"Passband", std::string(kChannelKeys) + ", passbandType"},
        {"DynamicProcessor", std::string(kChannelKeys) + ", dynamicsType, processorNumber"},
        {"Dynamics", std::string(kChannelKeys) + ", dynamicsType"},
        {"Automixer", "snapshotId"},
    };
    const auto found = std::find_if(keys.begin(), keys.end(), [&table](const auto& key) { return key.first == table; });
    // An empty text means that no key is listed, as for Session. Unlike table(), this does not
    // throw for a name the schema lacks, so a misspelt name looks just like a table without a key.
    return found == keys.end() ? std::string() : found->second;
}

const std::vector<SessionSchema::WrittenWith>& SessionSchema::writtenWith()
{
    // An input channel's input (trim, delay, polarity) and its panner are made with the
    // channel's own row, in one pass, whenever a snapshot gets the channel. The other rows are
    // not required: objects that later versions added (the automixer, for one) have none in a
    // snapshot kept from an older file until it is recalled, and the program makes them then.
    static const std::vector<std::pair<std::string, std::string>> channel = {
        {"snapshotId", "snapshotId"}, {"channelNumber", "channelNumber"}, {"channelType", "type"}};
    // In the column pairs the dependent table's column comes first and Channel's second; they
    // differ only in channelType against type. The pairs must be defined above this list, which
    // copies them when it is built.
    static const std::vector<WrittenWith> all = {
        {"Input", "Channel", "type", kInputChannel, "input channel", "channelNumber", channel},
        {"Pan", "Channel", "type", kInputChannel, "input channel", "channelNumber", channel},
    };
    return all;
}

// Tells whether a constraint of the table has a foreign key that starts with the snapshot column.
// A table without constraints gives false even if it has a snapshotId, as Dynamics does.
bool SessionSchema::snapshotKeyIsForeign(const Table& table)
{
    // The bracket is left open on purpose of the match: the text fits a key of the snapshot column
    // alone as well as one where more columns follow, as in kChannelReference.
    const std::string reference = std::string("FOREIGN KEY(") + SnapshotColumn;
    // rfind() with position 0 looks at the start of the text only, so a mention further along does
    // not count. One match is enough: SenderSocket passes by its first constraint, whatever its
    // second one refers to.
    return std::any_of(table.constraints.begin(), table.constraints.end(),
                       [&reference](const std::string& constraint) { return constraint.rfind(reference, 0) == 0; });
}

// Null when the table has no such column. A twin is not found under its own name, since it exists
// only as the flag of its base column. The pointer leads into the table's own list and is good for
// as long as that list is unchanged.
const SessionSchema::Column* SessionSchema::Table::column(const std::string& columnName) const
{
    const auto found = std::find_if(columns.begin(), columns.end(),
                                    [&columnName](const Column& candidate) { return candidate.name == columnName; });
    return found == columns.end() ? nullptr : &*found;
}

// Null when the table has no such index; the pointer is bound to the table's list as in column().
const SessionSchema::Index* SessionSchema::Table::index(const std::string& indexName) const
{
    const auto found = std::find_if(indexes.begin(), indexes.end(),
                                    [&indexName](const Index& candidate) { return candidate.name == indexName; });
    return found == indexes.end() ? nullptr : &*found;
}

const std::vector<SessionSchema::Table>& SessionSchema::tables()
{
    // Built at the first call, which C++ lets one thread do while others wait, and never changed
    // afterwards. References and pointers from table(), column() and index() therefore stay good
    // until the program ends.
    static const std::vector<Table> all = buildTables();
    return all;
}

// For names that must be known: the result is a reference, so there is no empty answer and an
// unknown name throws. The comparison minds upper and lower case, although SQLite does not in
// table names.
const SessionSchema::Table& SessionSchema::table(const std::string& name)
{
    for (const Table& candidate : tables()) {
        if (candidate.name == name)
            return candidate;
    }
    throw SessionFileException("The session schema has no table " + name);
}

// Lists what goes between the brackets of CREATE TABLE. Pan gives 13 items: six single columns,
// three values with their twins, and one constraint.
std::vector<std::string> SessionSchema::definitions(const Table& table)
{
    std::vector<std::string> items;
    for (const Column& column : table.columns) {
        items.push_back(column.name + " " + column.declaration);
        // The twin follows its base column directly and repeats the whole declaration, so both
        // start from the same default.
        if (column.twin)
            items.push_back(column.name + SavedSuffix + " " + column.declaration);
    }
    // SQLite's grammar takes table constraints only after the last column, so they are appended
    // once the loop is done.
    items.insert(items.end(), table.constraints.begin(), table.constraints.end());
    return items;
}

// Has no IF NOT EXISTS, so SQLite reports an error when the table is already there. Gang, for one,
// becomes "CREATE TABLE Gang (id INTEGER NOT NULL PRIMARY KEY ASC, gangType INTEGER, color
// TEXT);".
std::string SessionSchema::createTableStatement(const Table& table)
{
    return "CREATE TABLE " + table.name + " (" + joined(definitions(table)) + ");";
}

// Gives "CREATE INDEX pan1 ON Pan(snapshotId);" for Pan's first index. createIndexes() edits this
// text and relies on the word INDEX, followed by a space, standing ahead of the names.
std::string SessionSchema::createIndexStatement(const Table& table, const Index& index)
{
    return std::string(index.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + index.name + " ON " + table.name
        + "(" + index.columns + ");";
}

// Meant for a file that has none of the tables, since one that exists makes its CREATE fail. No
// transaction is opened here, so a caller that wants all tables or none has to hold one.
void SessionSchema::create(SqLiteDatabase& database)
{
    for (const Table& table : tables())
        createTable(database, table);
}

// Can be run again after it was cut short: what is already there is found and passed over, and a
// table left without its indexes gets them on the next run. Only names are compared, so a column
// with another type, or a table without its foreign keys, stays as the file has it.
void SessionSchema::conform(SqLiteDatabase& database)
{
    for (const Table& table : tables()) {
        if (!hasTable(database, table.name)) {
            // Brings the indexes along, so nothing is left to do for this table.
            createTable(database, table);
            continue;
        }
        std::vector<std::string> columns;
        for (const Column& column : table.columns)
            columns.push_back(column.name);
        // Columns come before indexes, because an index may name a column that the file has only
        // just been given.
        addColumns(database, table.name, columns);
        std::vector<std::string> indexes;
        for (const Index& index : table.indexes)
            indexes.push_back(index.name);
        createIndexes(database, table.name, indexes);
    }
}

// Looks for a real table in the main database; a view of that name does not count. The name is
// compared as a value, so upper and lower case matter here.
bool SessionSchema::hasTable(SqLiteDatabase& database, const std::string& table)
{
    std::unique_ptr<SqLiteStatement> statement =
        database.prepare("SELECT count(*) AS tables FROM sqlite_master WHERE type = 'table' AND name = :name");
    statement->bind(":name", QVariant(QString::fromStdString(table)));
    // count(*) without grouping yields one row even when nothing matches, so there is a row to
    // read after this step and its result is not needed.
    statement->step();
    return SqLiteRow(*statement).value<int>("tables") > 0;
}

// Names the columns the file really has, twins included, and not those of the schema. A table that
// does not exist gives an empty list.
std::vector<std::string> SessionSchema::columnNames(SqLiteDatabase& database, const std::string& table)
{
    std::unique_ptr<SqLiteStatement> statement = database.prepare("SELECT name FROM pragma_table_info(:table)");
    statement->bind(":table", QVariant(QString::fromStdString(table)));
    // Made once, ahead of the first step: it reads through the statement, so value() inside the
    // loop gives the name from the row just stepped to.
    const SqLiteRow row(*statement);
    std::vector<std::string> names;
    while (statement->step())
        names.push_back(row.value<std::string>("name"));
    return names;
}

// The table has to exist before its indexes can name it. For Channel the index is more than a
// matter of speed: without i1, SQLite reports a foreign key mismatch when rows are written to the
// per-channel tables with foreign keys on.
void SessionSchema::createTable(SqLiteDatabase& database, const Table& table)
{
    database.execute(createTableStatement(table));
    for (const Index& index : table.indexes)
        database.execute(createIndexStatement(table, index));
}

// Adds those of the named columns, and of their twins, that the file lacks. Callers give base
// names only, each one once: the file's columns are read a single time, so a missing column named
// twice would be added twice, which SQLite refuses.
void SessionSchema::addColumns(SqLiteDatabase& database, const std::string& table,
                               const std::vector<std::string>& columns)
{
    // A table the file does not have is passed over in silence. This comes before the schema is
    // asked, so even a name unknown to the schema does not throw here unless the file has such a
    // table.
    if (!hasTable(database, table))
        return;
    // The class name is needed because the parameter table hides the function of that name.
    const Table& definition = SessionSchema::table(table);
    const std::vector<std::string> present = columnNames(database, table);
    const auto missing = [&present](const std::string& name) {
        return std::find(present.begin(), present.end(), name) == present.end();
    };
    for (const std::string& name : columns) {
        const Column* column = definition.column(name);
        // Thrown in the middle of the loop: columns named earlier in the list have been added by
        // then.
        if (!column)
            throw SessionFileException("The session schema has no column " + table + "." + name);
        // Base and twin are looked for separately, as a file may have one without the other. With
        // gangId present and its twin missing, only the twin is added.
        if (missing(column->name))
            addColumn(database, table, column->name, column->declaration);
        // A new twin starts at the declared default and not at the base column's value: a row
        // whose gangId is 3 gets 0 in the twin. Nothing here copies values across.
        if (column->twin && missing(column->name + SavedSuffix))
            addColumn(database, table, column->name + SavedSuffix, column->declaration);
    }
}

// Works like addColumns(), with the same silent return for a table the file lacks and an exception
// for an index the schema lacks. Naming an index twice does no harm here, since the second
// statement finds it there.
void SessionSchema::createIndexes(SqLiteDatabase& database, const std::string& table,
                                  const std::vector<std::string>& indexes)
{
    if (!hasTable(database, table))
        return;
    const Table& definition = SessionSchema::table(table);
    for (const std::string& name : indexes) {
        const Index* index = definition.index(name);
        if (!index)
            throw SessionFileException("The session schema has no index " + name + " on " + table);
        // IF NOT EXISTS belongs right after the word INDEX, and the 6 is the length of that word
        // with its space. In "CREATE UNIQUE INDEX i1" the word starts at 14, so the text goes in
        // at 20; without UNIQUE it goes in at 13.
        std::string statement = createIndexStatement(definition, *index);
        // An index of that name that the file already has stays as it is.
        statement.insert(statement.find("INDEX ") + 6, "IF NOT EXISTS ");
        // Because SQLite looks only at the name, a changed definition under an old name reaches
        // new files alone; a change meant for older files needs a new index name. A unique index
        // also fails if the table already holds rows that are equal in its columns.
        database.execute(statement);
    }
}

} // namespace Database
} // namespace Kestrune
