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
// Faster than any recall of the Debug program.
constexpr int kPressDelayMs = 25;
// How long the program is watched for a recall after the one asked for last.
constexpr int kQuietMs = 1500;

// The first input channel's fader as the channel view draws it, on the first screen.
const QRect kFirstFader(0, 100, 128, 700);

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

// The numbers of the cues logged as loaded from the line given on.
QList<int> loadedCues(const QStringList& messages, int from)
{
    static const QRegularExpression loaded(QStringLiteral("^Loaded snapshot \"Cue (\\d+)\" in \\d+ ms$"));
    QList<int> cues;
    for (int index = from; index < messages.size(); ++index) {
        const QRegularExpressionMatch match = loaded.match(messages[index]);
        if (match.hasMatch())
            cues << match.captured(1).toInt();
    }
    return cues;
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

    // Presses B the times given, faster than a recall, from the cue given; the program ends on
    // the cue asked for last (or the last one), logs it loaded once, and logs no recall of a
    // cue that was not asked for, none twice, none out of order and none after it.
    void burst(int from, int presses)
    {
        const int expected = std::min(from + presses, kSnapshots);
        const int before = console.program().messages().size();
        ASSERT_TRUE(console.keyRepeated(QStringLiteral("b"), presses, kPressDelayMs));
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
    }
};

// Bursts of pulses faster than a recall each end on the cue asked for last, with its level
// on the fader, and the console keeps it as the current snapshot: after a restart the fader
// is drawn where the burst left it, every snapshot's level in the file is as it was and none
// is marked as changed.
TEST_F(ShowRunEndToEndTest, PulsesFasterThanARecallEndOnTheCueAskedForLastWithItsValues)
{
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    ASSERT_NO_FATAL_FAILURE(makeShow(console.workingFile()));
    const QStringList show = showRows(console.workingFile());
    ASSERT_EQ(show.size(), kSnapshots);

    ASSERT_NO_FATAL_FAILURE(startShow());
    const QImage first = console.settledGrab();
    shot(first, "first-cue");
    ASSERT_TRUE(console.focusConsoleWindow());

    ASSERT_NO_FATAL_FAILURE(burst(1, kFirstBurst));
    const QImage inside = console.settledGrab();
    shot(inside, "first-burst");
    EXPECT_FALSE(drawnAlike(inside.copy(kFirstFader), first.copy(kFirstFader))) << "the fader moved";
    const QStringList current{QString::number(1 + kFirstBurst)};
    EXPECT_EQ(SessionFileRows::rowsOnceEqual(console.workingFile(), "SELECT defaultSnapshotNumber FROM Session", current),
              current)
        << "stored as the current snapshot";

    ASSERT_NO_FATAL_FAILURE(burst(1 + kFirstBurst, kSecondBurst));
    const QImage last = console.settledGrab();
    shot(last, "last-cue");
    EXPECT_FALSE(drawnAlike(last.copy(kFirstFader), inside.copy(kFirstFader))) << "the fader moved";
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

} // namespace
