#include "tests/e2e/DesktopConsoleTest.h"

#include "database/sqlite/SqLiteDatabase.h"
#include "tests/support/FileTimes.h"
#include "tests/support/GrownShow.h"
#include "tests/support/SessionFileRows.h"
#include "tests/support/display/DrawnAlike.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// A show run as a theatre has it: the general-purpose input set to "Next snapshot", a pulse
// from the stage (B on the keyboard) for each cue, and pulses that come faster than a recall
// when the operator goes through several cues at once.
namespace {

// The snapshots of the show, and the presses of the two bursts: the first ends inside the
// show, the second asks for more snapshots than are left.
constexpr int kSnapshots = 30;
constexpr int kFirstBurst = 18;
constexpr int kSecondBurst = kSnapshots - 1 - kFirstBurst + 3;
// The presses of a burst come at a quarter of the shortest recall the program has logged, and
// never further apart than this: faster than a recall of the Debug program and of the
// optimised one alike.
constexpr int kLongestPressDelayMs = 25;
constexpr int kShortestPressDelayMs = 1;
// How long the program is watched for a recall after the one asked for last.
constexpr int kQuietMs = 1500;

// The first input channel's fader as the channel view draws it, on the first screen.
const QRect kFirstFader(0, 100, 128, 700);

// The session menu as a user reaches it: the empty macro bar that a press and hold opens
// "Macros" from, the "Session Menu" tile there and the bar's first button once it is placed; in
// the menu, the snapshot list's rows one under the other and "Fire" at the right end of the
// selected one.
const QPoint kEmptyMacroBar(640, 48);
const QPoint kSessionMenuTile(88, 228);
const QPoint kFirstMacroButton(64, 48);
constexpr int kHoldMs = 900;
QPoint snapshotRow(int number)
{
    return QPoint(1200, 212 + 65 * (number - 1));
}
QPoint fireButton(int number)
{
    return QPoint(2391, 212 + 65 * (number - 1));
}
// The colour of the selected row.
const QColor kSelectedRow(246, 43, 43);

// Each snapshot's first input fader level, in dB: a level of its own, far enough from its
// neighbours' to be drawn apart.
double levelOf(int number)
{
    return -45.0 + 1.5 * number;
}

// The working file grown to the show: the general-purpose input fires the next snapshot and
// each snapshot holds its own level, saved.
void makeShow(const QString& path)
{
    ASSERT_TRUE(GrownShow::grow(path, kSnapshots));
    Kestrune::Database::SqLiteDatabase file(path, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
    std::string sql = "BEGIN; UPDATE Session SET gpiSnapshotTrigger = 65535, defaultSnapshotNumber = 1;";
    for (int number = 1; number <= kSnapshots; ++number) {
        const std::string level = std::to_string(levelOf(number));
        sql += "UPDATE Channel SET gain = " + level + ", gain_saved = " + level
               + " WHERE type = 0 AND channelNumber = (SELECT min(channelNumber) FROM Channel WHERE type = 0) "
                 "AND snapshotId = (SELECT id FROM Snapshot WHERE number = "
               + std::to_string(number) + ");";
    }
    file.execute(sql + "COMMIT;");
}

// The first input's level in each snapshot and its mark of unsaved changes, as the file holds
// them: "number|gain|gain_saved|mark".
QStringList showRows(const QString& path)
{
    return SessionFileRows(path).rows(
        "SELECT s.number, c.gain, c.gain_saved, s.hasUnsavedChanges FROM Channel c JOIN Snapshot s ON s.id = "
        "c.snapshotId WHERE c.type = 0 AND c.channelNumber = (SELECT min(channelNumber) FROM Channel WHERE type = 0) "
        "AND s.number < 65534 ORDER BY s.number");
}

const QRegularExpression& loadedLine()
{
    static const QRegularExpression loaded(QStringLiteral("^Loaded snapshot \"Cue (\\d+)\" in (\\d+) ms$"));
    return loaded;
}

// The numbers of the cues logged as loaded from the line given on.
QList<int> loadedCues(const QStringList& messages, int from)
{
    QList<int> cues;
    for (int index = from; index < messages.size(); ++index) {
        const QRegularExpressionMatch match = loadedLine().match(messages[index]);
        if (match.hasMatch())
            cues << match.captured(1).toInt();
    }
    return cues;
}

// The shortest time a recall took, as the program logged it; -1 without one.
int shortestRecallMs(const QStringList& messages)
{
    int shortest = -1;
    for (const QString& message : messages) {
        const QRegularExpressionMatch match = loadedLine().match(message);
        if (match.hasMatch() && (shortest < 0 || match.captured(2).toInt() < shortest))
            shortest = match.captured(2).toInt();
    }
    return shortest;
}

class ShowRunEndToEndTest : public DesktopConsoleTest
{
protected:
    // Starts the program on the show and waits until it shows it. The file is dated back, as a
    // show made before the day: one written within the last moments is checked again at its
    // open, which only makes the start longer.
    void startShow()
    {
        ASSERT_TRUE(dateModificationBack(console.workingFile()));
        ASSERT_TRUE(console.launch());
        ASSERT_TRUE(console.program().waitForLine(QStringLiteral("Session has number of snapshots: %1").arg(kSnapshots),
                                                  DesktopConsole::WaitMs))
            << console.program().log();
        ASSERT_TRUE(console.waitUntilUncovered()) << console.program().log();
    }

    // The top bar's entries once at least as many as asked for are drawn.
    QVector<QRect> entriesOnce(int atLeast)
    {
        QVector<QRect> entries;
        console.waitForScene([&](const QImage& drawn) {
            entries = DesktopConsole::topBarEntries(drawn);
            return entries.size() >= atLeast;
        });
        return entries;
    }

    // "Session Menu" placed on the macro bar as the README tells a new user to, and opened.
    void openSessionMenu()
    {
        ASSERT_TRUE(console.hold(kEmptyMacroBar, kHoldMs));
        ASSERT_GE(entriesOnce(2).size(), 2) << "\"Macros\" opens:\n" << console.program().log();
        console.settledGrab();
        ASSERT_TRUE(console.drag(kSessionMenuTile, kFirstMacroButton, kHoldMs));
        const QVector<QRect> entries = entriesOnce(2);
        ASSERT_GE(entries.size(), 2);
        ASSERT_TRUE(console.click(entries[1].center())) << "Close All";
        ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 1; }));
        ASSERT_TRUE(console.click(kFirstMacroButton));
        // Open: "Close All", "File..." and "Global Scope".
        ASSERT_GE(entriesOnce(4).size(), 4) << console.program().log();
        console.settledGrab();
    }

    // The first input's fader as a start on the show draws it with the cue given as its
    // current snapshot and the level of that cue on the console (a start puts back the
    // console as the last run left it): the level alone, drawn as no recall drew it. The show
    // is as it was afterwards.
    QImage faderOfCue(int number)
    {
        const QString file = console.workingFile();
        const char* const console = "snapshotId IN (SELECT id FROM Snapshot WHERE number >= 65534) AND type = 0 AND "
                                    "channelNumber = (SELECT min(channelNumber) FROM Channel WHERE type = 0)";
        const QStringList left = SessionFileRows(file).rows(
            (std::string("SELECT snapshotId || ',' || gain || ',' || gain_saved FROM Channel WHERE ") + console).c_str());
        const auto set = [&file](const std::string& sql) {
            Kestrune::Database::SqLiteDatabase show(file, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
            show.execute("BEGIN;" + sql + "COMMIT;");
        };
        const std::string level = std::to_string(levelOf(number));
        set("UPDATE Session SET defaultSnapshotNumber = " + std::to_string(number) + "; UPDATE Channel SET gain = "
            + level + ", gain_saved = " + level + " WHERE " + console + ";");
        startShow();
        if (::testing::Test::HasFatalFailure())
            return {};
        const QImage drawn = this->console.settledGrab();
        shot(drawn, QStringLiteral("cue-%1").arg(number).toLatin1().constData());
        stopAndExpectCleanEnd();
        std::string back = "UPDATE Session SET defaultSnapshotNumber = 1;";
        for (const QString& row : left) {
            const QStringList values = row.split(QLatin1Char(','));
            back += "UPDATE Channel SET gain = " + values[1].toStdString() + ", gain_saved = " + values[2].toStdString()
                    + " WHERE snapshotId = " + values[0].toStdString() + " AND type = 0 AND channelNumber = (SELECT "
                                                                          "min(channelNumber) FROM Channel WHERE type = 0);";
        }
        set(back);
        return drawn.copy(kFirstFader);
    }

    // A quarter of the shortest recall of this run, within the bounds.
    int pressDelayMs()
    {
        return std::clamp(shortestRecallMs(console.program().messages()) / 4, kShortestPressDelayMs,
                          kLongestPressDelayMs);
    }

    // One press, once the show has waited a moment (the snapshots around the current one read
    // ahead, as before a cue of the show): a recall as the bursts' recalls are.
    void pressOnce(int from)
    {
        ASSERT_TRUE(console.runsFor(kQuietMs));
        ASSERT_TRUE(console.key(QStringLiteral("b")));
        ASSERT_TRUE(console.program().waitForMatch(
            QRegularExpression(QStringLiteral("^Loaded snapshot \"Cue %1\" in .*").arg(from + 1)), DesktopConsole::WaitMs))
            << console.program().log();
    }

    // Presses B the times given, faster than a recall, from the cue given; the program ends on
    // the cue asked for last (or the last one) with its level drawn on the fader as the
    // reference shows it, logs it loaded once, and logs no recall of a cue that was not asked
    // for, none twice, none out of order and none after it. With a reference, some presses
    // came while the recall before them ran.
    void burst(int from, int presses, const QImage& reference = QImage())
    {
        const int expected = std::min(from + presses, kSnapshots);
        const int before = console.program().messages().size();
        ASSERT_TRUE(console.keyRepeated(QStringLiteral("b"), presses, pressDelayMs()));
        ASSERT_TRUE(console.program().waitForMatch(
            QRegularExpression(QStringLiteral("^Loaded snapshot \"Cue %1\" in .*").arg(expected)), DesktopConsole::WaitMs))
            << "cue " << expected << ":\n"
            << console.program().log();
        ASSERT_TRUE(console.runsFor(kQuietMs));
        const QStringList messages = console.program().messages();
        const QList<int> loaded = loadedCues(messages, before);
        ASSERT_FALSE(loaded.isEmpty());
        EXPECT_EQ(loaded.last(), expected) << console.program().log();
        for (int index = 0; index < loaded.size(); ++index) {
            EXPECT_GT(loaded[index], index == 0 ? from : loaded[index - 1]) << "a stale or repeated recall:\n"
                                                                           << console.program().log();
            EXPECT_LE(loaded[index], expected);
        }
        // Every press is either loaded or stopped by the next one; none fails.
        EXPECT_TRUE(messages.mid(before).filter(QStringLiteral("DB ERROR")).isEmpty()) << console.program().log();
        EXPECT_TRUE(messages.mid(before).filter(QStringLiteral("Snapshot recall failed")).isEmpty())
            << console.program().log();
        if (!reference.isNull()) {
            EXPECT_LT(loaded.size(), std::min(presses, kSnapshots - from))
                << "every press came after the recall before it ended, " << pressDelayMs() << " ms apart:\n"
                << console.program().log();
            const QImage drawn = console.settledGrab();
            shot(drawn, QStringLiteral("burst-to-%1").arg(expected).toLatin1().constData());
            EXPECT_TRUE(drawnAlike(drawn.copy(kFirstFader), reference)) << "the fader shows the level of cue " << expected;
        }
    }
};

// Bursts of pulses faster than a recall each end on the cue asked for last, with its level
// on the fader as a recall of that cue alone draws it, and the console keeps it as the current
// snapshot: after a restart the fader is drawn where the burst left it, every snapshot's level
// in the file is as it was and none is marked as changed.
TEST_F(ShowRunEndToEndTest, PulsesFasterThanARecallEndOnTheCueAskedForLastWithItsValues)
{
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    ASSERT_NO_FATAL_FAILURE(makeShow(console.workingFile()));
    const QStringList show = showRows(console.workingFile());
    ASSERT_EQ(show.size(), kSnapshots);
    const QImage firstBurstCue = faderOfCue(1 + kFirstBurst);
    ASSERT_FALSE(HasFatalFailure());
    const QImage lastCue = faderOfCue(kSnapshots);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(drawnAlike(firstBurstCue, lastCue)) << "the two cues' levels are drawn apart";

    ASSERT_NO_FATAL_FAILURE(startShow());
    const QImage first = console.settledGrab();
    shot(first, "first-cue");
    ASSERT_FALSE(drawnAlike(first.copy(kFirstFader), firstBurstCue)) << "the first cue's level is drawn apart";
    ASSERT_TRUE(console.focusConsoleWindow());
    ASSERT_NO_FATAL_FAILURE(pressOnce(1));

    ASSERT_NO_FATAL_FAILURE(burst(2, kFirstBurst - 1, firstBurstCue));
    const QStringList current{QString::number(1 + kFirstBurst)};
    EXPECT_EQ(SessionFileRows::rowsOnceEqual(console.workingFile(), "SELECT defaultSnapshotNumber FROM Session", current),
              current)
        << "stored as the current snapshot";

    ASSERT_NO_FATAL_FAILURE(burst(1 + kFirstBurst, kSecondBurst, lastCue));
    const QImage last = console.settledGrab();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());

    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT defaultSnapshotNumber FROM Session"),
              QStringList{QString::number(kSnapshots)});
    EXPECT_EQ(showRows(console.workingFile()), show) << "the recalls stored nothing";

    // The next start recalls the current snapshot afresh: the fader is drawn as the burst
    // left it.
    ASSERT_NO_FATAL_FAILURE(startShow());
    const QImage restarted = console.settledGrab();
    shot(restarted, "restarted");
    EXPECT_TRUE(drawnAlike(restarted.copy(kFirstFader), last.copy(kFirstFader)))
        << "the fader holds the level of the last cue";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// With the session menu open, the operator picks a cue in the snapshot list and the stage runs
// on meanwhile: the row stays where it was, still selected, and its "Fire" fires that cue.
TEST_F(ShowRunEndToEndTest, ACuePickedInTheSessionMenuStaysInPlaceThroughARunAndFires)
{
    constexpr int kPicked = 5;
    constexpr int kRun = 14;
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    ASSERT_NO_FATAL_FAILURE(makeShow(console.workingFile()));
    ASSERT_NO_FATAL_FAILURE(startShow());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());

    ASSERT_TRUE(console.click(snapshotRow(kPicked)));
    ASSERT_TRUE(console.waitForScene([&](const QImage& drawn) { return drawn.pixelColor(snapshotRow(kPicked)) == kSelectedRow; }))
        << "the picked row is drawn selected";
    const QImage picked = console.settledGrab();
    shot(picked, "picked");
    // The list's rows as drawn from the second (the first loses its mark of the current cue),
    // the picked one among them.
    const QRect rows(204, snapshotRow(2).y() - 30, 1600, 7 * 65);

    ASSERT_TRUE(console.focusConsoleWindow());
    ASSERT_NO_FATAL_FAILURE(burst(1, kRun));
    const QImage ran = console.settledGrab();
    shot(ran, "after-the-run");
    EXPECT_EQ(ran.pixelColor(snapshotRow(kPicked)).name(), kSelectedRow.name())
        << "the picked row is still selected where it was";
    EXPECT_TRUE(drawnAlike(ran.copy(rows), picked.copy(rows))) << "the list did not move";

    const int before = console.program().messages().size();
    ASSERT_TRUE(console.click(fireButton(kPicked)));
    ASSERT_TRUE(console.program().waitForMatch(
        QRegularExpression(QStringLiteral("^Loaded snapshot \"Cue %1\" in .*").arg(kPicked)), DesktopConsole::WaitMs))
        << console.program().log();
    EXPECT_EQ(loadedCues(console.program().messages(), before), QList<int>{kPicked}) << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

} // namespace
