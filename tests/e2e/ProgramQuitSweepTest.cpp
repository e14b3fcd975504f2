#include "tests/e2e/DesktopConsole.h"
#include "tests/e2e/QuitSweep.h"
#include "tests/support/SessionFileRows.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ostream>
#include <string>
#include <vector>

// Every quit of the real program, by a termination signal or by closing its window, ends with
// status 0 within its bound and no crash or warning of a lifetime misused, whatever the console
// holds when it is told to quit. Each state is written into the program's own working file
// between two starts, as a session saved with it would hold it; the program then starts on it,
// shows it, and is told to quit, once each way; the file then still holds the state, as the
// program held it to the end. Run against a build with the sanitizers
// (scripts/quit-sweep.sh), a quit that misuses memory fails too.
namespace {

struct HeldState
{
    std::string name;
    // Applied to every snapshot of the working file: each value with its saved twin, so that
    // the console loads it as stored.
    std::vector<std::string> statements;
    // Queries whose rows show that the console held the state to the end: the statements
    // change them, and the working file still has them so after the quit (a start that set the
    // file aside, or wrote another state into it, would not).
    std::vector<std::string> proof;
    // Built test plug-ins laid in the home's plug-in folder.
    std::vector<const char*> plugins = {};
};

// The rows of the proof's queries, one query's rows a line.
QStringList proofRows(const QString& file, const HeldState& state)
{
    const SessionFileRows rows(file);
    QStringList found;
    for (const std::string& query : state.proof)
        found << rows.rows(query.c_str()).join(QLatin1Char(','));
    return found;
}

// For the states that set nothing of the console: the first snapshot's name, which only this
// file holds.
const char* const kNamed = "UPDATE Snapshot SET name = 'Held to the end' WHERE number = 1;";
const char* const kNameProof = "SELECT name FROM Snapshot WHERE number = 1";

// What an effects' turn sets.
const char* const kEffectsProof =
    "SELECT group_concat(effectType || '/' || effectType_saved) FROM (SELECT effectType, effectType_saved FROM Effect "
    "ORDER BY snapshotId, effectNumber)";

void PrintTo(const HeldState& state, std::ostream* out)
{
    *out << state.name;
}

// Sets a value column with its saved twin.
std::string set(const char* table, const std::string& assignments, const char* where = nullptr)
{
    std::string sql = std::string("UPDATE ") + table + " SET " + assignments;
    if (where)
        sql += std::string(" WHERE ") + where;
    return sql + ";";
}

// "a = v" and "a_saved = v" for each pair.
std::string both(std::initializer_list<std::pair<const char*, const char*>> values)
{
    std::string text;
    for (const auto& [column, value] : values) {
        if (!text.empty())
            text += ", ";
        text += std::string(column) + " = " + value + ", " + column + "_saved = " + value;
    }
    return text;
}

// One type of each effect kind: reverb, delay, enhancer, chorus, flanger, phaser, stereo
// thickener, ten-tap delay.
const int kEffectKindTypes[] = {1, 21, 24, 25, 28, 29, 30, 31};
constexpr int kEffectKinds = 8;

// Slot n holds kind (n + turn) modulo the kinds: eight turns put every kind in every slot.
std::string effectsTurned(int turn)
{
    std::string cases = "CASE (effectNumber + " + std::to_string(turn) + ") % " + std::to_string(kEffectKinds);
    for (int kind = 0; kind < kEffectKinds; ++kind)
        cases += " WHEN " + std::to_string(kind) + " THEN " + std::to_string(kEffectKindTypes[kind]);
    cases += " END";
    return set("Effect", "effectType = " + cases + ", effectType_saved = " + cases);
}

std::vector<HeldState> heldStates()
{
    std::vector<HeldState> states{
        {"NothingSet", {kNamed}, {kNameProof}},
        // A multiband compressor holds one of the console's multiband resources; the channel
        // gives it back as it goes.
        {"MultibandCompressorOnTwoChannels",
         {set("Dynamics", both({{"enabled", "1"}, {"mode", "1"}}),
              "dynamicsType = 0 AND channelType = 0 AND channelNumber IN (1, 2)")},
         {"SELECT snapshotId, channelNumber, mode, mode_saved FROM Dynamics WHERE dynamicsType = 0 AND channelType = 0 "
          "AND enabled = 1 AND enabled_saved = 1 ORDER BY snapshotId, channelNumber"}},
        // More multiband compressors than the console has resources for: some wait for one.
        {"MultibandCompressorOnEveryChannel",
         {set("Dynamics", both({{"enabled", "1"}, {"mode", "1"}}), "dynamicsType = 0")},
         {"SELECT enabled, enabled_saved, mode, mode_saved, count(*) FROM Dynamics WHERE dynamicsType = 0 "
          "GROUP BY 1, 2, 3, 4"}},
        // The keyed block in each of its modes (keyed compressor, gate, ducker), the multiband
        // block as a single-band compressor.
        {"EveryKeyedDynamicsMode",
         {set("Dynamics", both({{"enabled", "1"}, {"mode", "channelNumber % 3"}, {"sideChainEnabled", "1"}}),
              "dynamicsType = 1"),
          set("Dynamics", both({{"enabled", "1"}, {"mode", "0"}}), "dynamicsType = 0")},
         {"SELECT dynamicsType, enabled, enabled_saved, mode, mode_saved, sideChainEnabled, sideChainEnabled_saved, "
          "count(*) FROM Dynamics GROUP BY 1, 2, 3, 4, 5, 6, 7"}},
        {"ValvoraOnEveryChannel",
         {set("Valvora", both({{"enabled", "1"}}))},
         {"SELECT enabled, enabled_saved, count(*) FROM Valvora GROUP BY 1, 2"}},
        {"DynamicEqualiserOnEveryBand",
         {set("EqualiserBand", both({{"dynamicsEnabled", "1"}, {"dynamicsMode", "bandNumber % 2"}})),
          set("Equaliser", both({{"enabled", "1"}}))},
         {"SELECT dynamicsEnabled, dynamicsEnabled_saved, dynamicsMode, dynamicsMode_saved, count(*) FROM "
          "EqualiserBand GROUP BY 1, 2, 3, 4",
          "SELECT enabled, enabled_saved, count(*) FROM Equaliser GROUP BY 1, 2"}},
        // Channels 1-4 ganged, graphic equalisers 1-2 ganged.
        {"Gangs",
         {"INSERT INTO Gang (id, gangType, color) VALUES (1, 1, '#ff0000'), (2, 0, '#00ff00');",
          set("Channel", both({{"gangId", "1"}}), "type = 0 AND channelNumber BETWEEN 1 AND 4"),
          set("GraphicEqualiser", both({{"gangId", "2"}}), "equaliserNumber IN (1, 2)")},
         {"SELECT id, gangType, color FROM Gang ORDER BY id",
          "SELECT gangId, gangId_saved, count(*) FROM Channel WHERE gangId != 0 GROUP BY 1, 2",
          "SELECT gangId, gangId_saved, count(*) FROM GraphicEqualiser WHERE gangId != 0 GROUP BY 1, 2"}},
        // Control group 1 holds inputs 1-4 (spilled), control group 2 is a mute group of 5-6.
        {"ControlGroups",
         {set("Channel", both({{"controlGroupMemberIds", "X'01000001020000010300000104000001'"}}),
              "type = 2 AND channelNumber = 1"),
          set("Channel", both({{"controlGroupMemberIds", "X'0500000006000000'"}, {"controlGroupControlMode", "1"}}),
              "type = 2 AND channelNumber = 2")},
         {"SELECT channelNumber, hex(controlGroupMemberIds), hex(controlGroupMemberIds_saved), controlGroupControlMode, "
          "count(*) FROM Channel WHERE type = 2 AND channelNumber IN (1, 2) GROUP BY 1, 2, 3, 4"}},
        {"MatrixSendsAndSolo",
         {set("MatrixBusSend", both({{"enabled", "1"}, {"gain", "-6.0"}})),
          set("Channel", both({{"preFaderListenEnabled", "1"}, {"soloMode", "1"}}), "type = 5")},
         {"SELECT enabled, enabled_saved, gain, gain_saved, count(*) FROM MatrixBusSend GROUP BY 1, 2, 3, 4",
          "SELECT preFaderListenEnabled, preFaderListenEnabled_saved, soloMode, soloMode_saved, count(*) FROM Channel "
          "WHERE type = 5 GROUP BY 1, 2, 3, 4"}},
        {"PluginsLoaded", {kNamed}, {kNameProof}, {"libcore_echo.dylib", "libui_echo.dylib"}},
    };
    for (int turn = 0; turn < kEffectKinds; ++turn)
        states.push_back({"EffectKindsTurned" + std::to_string(turn), {effectsTurned(turn)}, {kEffectsProof}});
    // Everything at once.
    HeldState all{"EverythingAtOnce", {}, {}};
    for (const HeldState& state : states) {
        if (state.name == "MultibandCompressorOnEveryChannel" || state.name.rfind("EffectKindsTurned", 0) == 0)
            continue;
        all.statements.insert(all.statements.end(), state.statements.begin(), state.statements.end());
        for (const std::string& query : state.proof) {
            if (std::find(all.proof.begin(), all.proof.end(), query) == all.proof.end())
                all.proof.push_back(query);
        }
        all.plugins.insert(all.plugins.end(), state.plugins.begin(), state.plugins.end());
    }
    all.statements.push_back(effectsTurned(3));
    all.proof.push_back(kEffectsProof);
    states.push_back(all);
    return states;
}

class ProgramQuitSweepTest : public ::testing::TestWithParam<HeldState>
{
protected:
    ProgramQuitSweepTest()
        : console(QuitSweep::program(), QuitSweep::importPath())
    {
    }

    DesktopConsole console;
};

TEST_P(ProgramQuitSweepTest, EveryQuitEndsWithStatusZeroAndNoMisuse)
{
    const HeldState& state = GetParam();
    // The first start writes the working file the state goes into.
    ASSERT_NO_FATAL_FAILURE(QuitSweep::startedAndQuit(console));

    ASSERT_FALSE(state.proof.empty());
    const QStringList untouched = proofRows(console.workingFile(), state);
    {
        const QString applied = QuitSweep::apply(console.workingFile(), state.statements);
        ASSERT_TRUE(applied.isEmpty()) << applied.toStdString();
    }
    const QStringList held = proofRows(console.workingFile(), state);
    ASSERT_NE(held, untouched) << "the proof does not see the state: " << held.join('\n').toStdString();
    for (const char* plugin : state.plugins)
        ASSERT_TRUE(QuitSweep::installPlugin(console.home(), plugin)) << plugin;

    for (int run = 0; run < QuitSweep::runsPerWay(); ++run) {
        for (const QuitSweep::Way way : {QuitSweep::Way::Signal, QuitSweep::Way::WindowClose}) {
            SCOPED_TRACE(testing::Message() << "run " << run << ", " << QuitSweep::name(way));
            ASSERT_TRUE(console.start());
            if (!state.plugins.empty()) {
                ASSERT_TRUE(QuitSweep::waitForPluginsStarted(console.program(), int(state.plugins.size())))
                    << console.program().log();
            }
            ASSERT_NO_FATAL_FAILURE(QuitSweep::quitAndExpectCleanEnd(console, way));
            EXPECT_EQ(proofRows(console.workingFile(), state).join('\n').toStdString(), held.join('\n').toStdString())
                << console.program().log();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HeldStates, ProgramQuitSweepTest, ::testing::ValuesIn(heldStates()),
                         [](const ::testing::TestParamInfo<HeldState>& info) { return info.param.name; });

} // namespace
