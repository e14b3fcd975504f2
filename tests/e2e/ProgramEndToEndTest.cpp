#include "tests/e2e/DesktopConsole.h"
#include "tests/e2e/DesktopConsoleTest.h"
#include "tests/e2e/QuitSweep.h"
#include "common/FileHold.h"
#include "core/session/BinaryJson.h"
#include "database/sqlite/SqLiteDatabase.h"
#include "database/sqlite/SqlWorker.h"
#include "tests/support/ProcessStatus.h"
#include "tests/support/QStringPrinter.h"
#include "tests/support/ChosenFileFixtures.h"
#include "tests/support/ForeignRecordLock.h"
#include "tests/support/FileTimes.h"
#include "tests/support/GrownShow.h"
#include "tests/support/SessionFileLock.h"
#include "tests/support/SessionFileRows.h"
#include "tests/support/UnprivilegedUser.h"
#include "tests/support/UnwritableFile.h"
#include "tests/support/display/DrawnAlike.h"
#include "tests/support/display/TestShot.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// The program as a user meets it: the built program, its own main and window, on an X server of
// the test's own, given real pointer and keyboard input, its window read back, its log and its
// files checked. Where the scene puts things is the console's fixed layout: two screens of
// 1280 x 800 side by side, the top bar 96 pixels high over both with a stripe of 4 under it,
// the macro bar over the first screen, the menu button at the left of the last screen.
namespace {

// Where things are in the scene.
namespace at {
// The empty macro bar, and its first button once one is placed.
const QPoint emptyMacroBar(640, 48);
const QPoint firstMacroButton(64, 48);
// The first tile of the macro view ("Session Menu"), below the top bar and the view's margin.
const QPoint sessionMenuTile(88, 228);
// The channel view's first strip: its input block and its output block, which the wheel with
// Ctrl held moves the fader of.
const QPoint firstInputBlock(64, 163);
const QPoint firstFader(64, 735);
// Where that fader is drawn.
const QRect firstFaderStrip(0, 100, 128, 700);
// The session menu: the snapshot list's first row, its "Fire" button once it is selected, and
// "Insert New" at the foot of the column of actions on the right.
const QPoint firstSnapshotRow(1200, 212);
const QPoint insertNewButton(2496, 540);
// The session menu's column of actions on the left: "Update Multiple" ("Confirm" in a
// multi-edit), then "Select all" in a multi-edit.
const QPoint updateMultipleButton(64, 228);
const QPoint selectAllButton(64, 332);
// "Edit" at the head of the session menu's right column.
const QPoint editButton(2496, 229);
// "Yes" of a question such as the one before a delete.
const QPoint confirmYesButton(2111, 424);
const QPoint fireButton(2391, 212);
// The left button of a message with two ("Keep Current" of "Cannot Open Session").
const QPoint keepCurrentButton(1727, 424);
// The presets view's "Add Preset" dialog: its new-group button and "Create"; the view's accept
// button ("Export" while presets are picked for export).
const QPoint newPresetGroupButton(2161, 274);
const QPoint createPresetButton(2111, 458);
const QPoint presetAcceptButton(2496, 726);
// The developer's EXO set-up: the button of each slot, the card kinds (a dozen to a column) and
// "Update Slot setup".
QPoint exoSlotButton(int slot)
{
    return QPoint(72, 163 + 136 * slot);
}
QPoint cardKindEntry(int kind)
{
    return QPoint(270 + 260 * (kind / 12), 155 + 44 * (kind % 12));
}
const QPoint updateSlotButton(994, 163);
} // namespace at

// The moment of the kill-th of kills, in ms after an action began that took span ms to reach
// the file: one moment in each of as many equal stretches of the span and a little past it, at
// random within its stretch.
int killMoment(qint64 span, int kill, int kills)
{
    return int((span * 5 / 4) * (kill + QRandomGenerator::global()->generateDouble()) / kills);
}

// What a failure after that kill says: the kill, its moment after the step that began the
// action, and how long the action took.
std::string killTrace(int kill, int delay, qint64 span, const char* from, const char* action)
{
    return QStringLiteral("kill %1, %2 ms after %3 (%4 took %5 ms)")
        .arg(kill)
        .arg(delay)
        .arg(QLatin1String(from), QLatin1String(action))
        .arg(span)
        .toStdString();
}

// Whether the first input's fader is drawn alike in two images of the scene.
bool faderAlike(const QImage& one, const QImage& other)
{
    return drawnAlike(one.copy(at::firstFaderStrip), other.copy(at::firstFaderStrip));
}

constexpr int kHoldMs = 900;
constexpr int kStillRunningMs = 1500;
// Snapshots added to a session so that its load lasts past a stop signal sent as it starts.
constexpr int kLoadedSnapshotCopies = 30;

QStringList firstInputRows(const QString& workingFile);
QStringList secondInputRows(const QString& workingFile);
void giveEachCueItsOwnLevels(const QString& path);
template <typename Condition>
QStringList firstInputGainsSettled(DesktopConsole& console, Condition condition);
void growShowFiredByB(const QString& path, int snapshots);

class ProgramEndToEndTest : public DesktopConsoleTest
{
protected:
    ProgramEndToEndTest() = default;
    ProgramEndToEndTest(const QString& program, const QString& importPath)
        : DesktopConsoleTest(program, importPath)
    {
    }

    // A message over the scene (the top bar then holds only its title and the address),
    // grabbed once it has settled and kept as a test image under name; false when none came.
    bool messageShown(const char* name, QImage* shown)
    {
        if (!console.waitForScene(
                [](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 2; }))
            return false;
        *shown = console.settledGrab();
        shot(*shown, name);
        return true;
    }

    // The first input's fader moved by the wheel over its output block, Ctrl held, and drawn
    // moved from where the strips show it; the image it is drawn moved in, if asked for.
    void moveFirstFader(const QImage& strips, QImage* moved = nullptr)
    {
        ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
        ASSERT_TRUE(console.waitForScene([&](const QImage& drawn) { return !faderAlike(drawn, strips); }, moved))
            << "the fader moved:\n"
            << console.program().log();
    }

    // A show of `show` snapshots grown from the working file of a first start, with the session
    // menu on the macro bar, started and drawn: the first input's rows of the file (before) and
    // the strips as drawn.
    // With ownLevels each snapshot holds a level of its own on the second input.
    void startGrownShow(int show, QStringList* before, QImage* strips, bool firedByB = false, bool ownLevels = false)
    {
        ASSERT_NO_FATAL_FAILURE(sessionMenuPlacedAndStopped());
        if (firedByB) {
            ASSERT_NO_FATAL_FAILURE(growShowFiredByB(console.workingFile(), show));
        } else {
            ASSERT_TRUE(GrownShow::grow(console.workingFile(), show));
            ASSERT_TRUE(dateModificationBack(console.workingFile()));
        }
        if (ownLevels)
            ASSERT_NO_FATAL_FAILURE(giveEachCueItsOwnLevels(console.workingFile()));
        *before = firstInputRows(console.workingFile());
        ASSERT_EQ(before->size(), show);
        ASSERT_TRUE(console.launch());
        ASSERT_TRUE(console.program().waitForLine(QStringLiteral("Session has number of snapshots: %1").arg(show),
                                                  DesktopConsole::WaitMs))
            << console.program().log();
        ASSERT_TRUE(console.waitUntilUncovered()) << console.program().log();
        *strips = console.settledGrab();
    }

    // The first fader moved: the current snapshot takes the move as an unsaved level, the level
    // it holds once it settles.
    void moveFirstFaderUnsaved(const QStringList& before, const QImage& strips, QString* level)
    {
        ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips));
        const QStringList moved = firstInputGainsSettled(console, [&](const QStringList& rows) {
            return !rows.isEmpty() && rows[0] != before[0].section('|', 0, 1);
        });
        ASSERT_FALSE(moved.isEmpty());
        *level = moved[0].section('|', 1);
    }

    // A multi-edit of every snapshot, "Select all" drawn, the first fader moved: the session menu
    // as drawn before the multi-edit and the level the fader holds.
    void selectAllAndMoveFirstFader(const QStringList& before, const QImage& strips, QImage* menu, QString* level)
    {
        ASSERT_NO_FATAL_FAILURE(openSessionMenu());
        *menu = console.settledGrab();
        ASSERT_TRUE(console.click(at::updateMultipleButton));
        const QImage editing = console.settledGrab();
        ASSERT_TRUE(console.click(at::selectAllButton));
        ASSERT_TRUE(console.waitForScene([&](const QImage& drawn) { return !drawnAlike(drawn, editing); }))
            << console.program().log();
        ASSERT_NO_FATAL_FAILURE(closeAll());
        ASSERT_NO_FATAL_FAILURE(moveFirstFaderUnsaved(before, strips, level));
    }

    // The start after a kill: the working session loads, and a message says that the last run
    // did not end normally and what became of its changes; the user puts it away.
    void startAfterAKill()
    {
        ASSERT_TRUE(console.launch());
        ASSERT_TRUE(console.program().waitForMatch(QRegularExpression(QStringLiteral("Session has number of snapshots: \\d+")),
                                                   DesktopConsole::WaitMs))
            << console.program().log();
        QImage told;
        ASSERT_TRUE(messageShown("last-run-ended", &told)) << console.program().log();
        EXPECT_EQ(console.program().messages().filter(kLastRunLine).size(), 1) << console.program().log();
        // "OK", at the right end of the message's frame.
        ASSERT_TRUE(console.click(at::keepCurrentButton + QPoint(384, 0)));
        ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";
    }

    static inline const QString kLastRunLine = QStringLiteral(
        "WARNING: The last run did not end normally: changes it had not yet stored in the session file were lost; the "
        "session is as the file holds it.");

    // The top bar's entries once at least (or exactly) as many as asked for are drawn.
    QVector<QRect> entriesOnce(int atLeast, QImage* scene = nullptr, bool exactly = false)
    {
        QVector<QRect> entries;
        console.waitForScene(
            [&](const QImage& drawn) {
                entries = DesktopConsole::topBarEntries(drawn);
                return exactly ? entries.size() == atLeast : entries.size() >= atLeast;
            },
            scene);
        return entries;
    }

    // Places "Session Menu" on the empty macro bar, as the README tells a new user to: a press
    // and hold opens "Macros", the tile is dragged onto the bar, "Close All" goes back.
    void placeSessionMenu()
    {
        ASSERT_TRUE(console.waitUntilUncovered());
        ASSERT_TRUE(console.hold(at::emptyMacroBar, kHoldMs));
        // The macro view is open: "Close All" shows beside the menu button.
        ASSERT_GE(entriesOnce(2).size(), 2) << console.program().log();
        console.settledGrab();
        ASSERT_TRUE(console.drag(at::sessionMenuTile, at::firstMacroButton, kHoldMs));
        const QImage placed = console.settledGrab();
        shot(placed, "macro-placed");
        closeAll();
    }

    // The home of a first start that placed "Session Menu" on the macro bar, then stopped
    // (shared by the tests that begin so, see SharedHome).
    void sessionMenuPlacedAndStopped()
    {
        SharedHome::fill(console, QStringLiteral("session-menu"), [this] {
            ASSERT_TRUE(console.start());
            ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
            ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
        });
    }

    void openSessionMenu()
    {
        ASSERT_TRUE(console.waitUntilUncovered());
        ASSERT_TRUE(console.click(at::firstMacroButton));
        // Open: "Close All", "File..." and "Global Scope".
        ASSERT_GE(entriesOnce(4).size(), 4) << console.program().log();
        console.settledGrab();
    }

    // The entries of the open session menu with "File..." unfolded: File..., New, Save, Save
    // as, Load, Global Scope after the menu button and "Close All".
    QVector<QRect> unfoldFile()
    {
        console.waitUntilUncovered();
        const QVector<QRect> folded = entriesOnce(4);
        if (folded.size() < 4)
            return {};
        console.click(folded[2].center());
        return entriesOnce(8);
    }

    void closeAll()
    {
        const QVector<QRect> entries = entriesOnce(2);
        ASSERT_GE(entries.size(), 2);
        ASSERT_TRUE(console.click(entries[1].center()));
        // Only the menu button is left.
        ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 1; }))
            << console.program().log();
    }

    // Opens the presets' "Export" through its entry, and waits until the picker's own "Export"
    // button is drawn: on a busy machine a settled image may still be the presets.
    void openExportPicker(const QPoint& entry)
    {
        const QImage presets = console.settledGrab();
        ASSERT_TRUE(console.click(entry));
        const QRect button(at::presetAcceptButton - QPoint(20, 20), QSize(40, 40));
        ASSERT_TRUE(console.waitForScene([&](const QImage& drawn) { return drawn.copy(button) != presets.copy(button); }))
            << "the export picker:\n"
            << console.program().log();
        console.settledGrab();
    }

    // Opens a file dialog through the entry given, and waits for its window.
    std::optional<DisplayClient::Window> openDialog(const QPoint& entry, const QString& title)
    {
        if (!console.click(entry))
            return std::nullopt;
        return console.waitForWindow(title);
    }

    // Cancels the dialog with Escape; the program runs on, its window still shown.
    void cancelAndExpectRunning(const DisplayClient::Window& dialog)
    {
        ASSERT_TRUE(console.key(QStringLiteral("Escape")));
        ASSERT_TRUE(console.waitForWindowGone(dialog.id)) << dialog.title.toStdString();
        EXPECT_TRUE(console.runsFor(kStillRunningMs)) << "ended after " << dialog.title.toStdString() << ":\n"
                                                      << console.program().log();
        EXPECT_TRUE(console.consoleWindowShown());
    }

    // With the session menu open: "Save as" through "File..." and its dialog, the name typed
    // into the documents folder (the program adds ".session").
    void chooseSaveAs(const QString& name)
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8);
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[5].center(), QStringLiteral("Select Location"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, QDir(console.documents()).filePath(name)));
    }

    // The same, once the program has said that it saved the session there.
    void saveAs(const QString& name)
    {
        ASSERT_NO_FATAL_FAILURE(chooseSaveAs(name));
        const QString saved = QDir(console.documents()).filePath(name + QStringLiteral(".session"));
        ASSERT_TRUE(console.program().waitForLine(QStringLiteral("Saved session to %1").arg(saved), DesktopConsole::WaitMs))
            << console.program().log();
    }

    // With the session menu open: "Load" through "File..." and its dialog, the file chosen, once
    // the program has said that it loaded it.
    void loadChosen(const QString& path)
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8);
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, path));
        ASSERT_TRUE(console.program().waitForMatch(
            QRegularExpression(QStringLiteral("^Loaded session from %1 in \\d+ milliseconds$").arg(QRegularExpression::escape(path))),
            DesktopConsole::WaitMs))
            << console.program().log();
    }

    // Chooses a file in the open dialog by typing its path.
    void choose(const DisplayClient::Window& dialog, const QString& path)
    {
        ASSERT_TRUE(console.key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(console.type(path));
        ASSERT_TRUE(console.key(QStringLiteral("Return")));
        ASSERT_TRUE(console.waitForWindowGone(dialog.id)) << dialog.title.toStdString();
    }

    // After a stop meant to come before the line: the line never came, and the working file is
    // whole with the rows counted as before.
    void expectEndedBeforeWithTheFileWhole(const QString& line, const char* stop, const char* count,
                                           const QStringList& rows)
    {
        EXPECT_TRUE(console.program().messages().filter(line).isEmpty()) << stop << " before it:\n"
                                                                         << console.program().log();
        EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA quick_check"), QStringList{"ok"});
        EXPECT_EQ(SessionFileRows(console.workingFile()).rows(count), rows);
    }
};

TEST_F(ProgramEndToEndTest, StartsShowingTheSessionAndClosingTheWindowEndsIt)
{
    ASSERT_TRUE(console.start());
    const QImage started = console.settledGrab();
    shot(started, "started");
    // The channel view: the top bar's menu button is its only entry, and the strips are drawn.
    const QVector<QRect> entries = DesktopConsole::topBarEntries(started);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_LE(std::abs(entries[0].left() - DesktopConsole::ScreenWidth), 3) << "the menu button on the last screen";
    EXPECT_GT(started.copy(0, 100, DesktopConsole::ScreenWidth, 700).convertToFormat(QImage::Format_Indexed8).colorCount(),
              4);

    ASSERT_TRUE(console.closeConsoleWindow());
    ASSERT_TRUE(console.program().waitForExit()) << console.program().log();
    EXPECT_EQ(console.program().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.program().exitCode(), 0) << console.program().log();
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
}

// Each file dialog of the program opens as a window of its own and is cancelled; the program
// runs on after each, its console window open, until it is told to stop.
TEST_F(ProgramEndToEndTest, EachFileDialogOpensAndCancelsWithTheProgramRunningOn)
{
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());

    struct SessionDialog
    {
        int entry;
        const char* title;
    };
    // File..., New, Save, Save as, Load after the menu button and "Close All".
    for (const SessionDialog& dialog : {SessionDialog{6, "Select Session File"}, SessionDialog{5, "Select Location"}}) {
        SCOPED_TRACE(dialog.title);
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8) << console.program().log();
        const std::optional<DisplayClient::Window> window =
            openDialog(entries[dialog.entry].center(), QString::fromLatin1(dialog.title));
        ASSERT_TRUE(window) << console.program().log();
        shot(console.grab(), dialog.title);
        ASSERT_NO_FATAL_FAILURE(cancelAndExpectRunning(*window));
    }
    ASSERT_NO_FATAL_FAILURE(closeAll());

    // The presets of the first channel: its set-up page, then "Presets".
    ASSERT_TRUE(console.click(at::firstInputBlock));
    QVector<QRect> setup = entriesOnce(12);
    ASSERT_GE(setup.size(), 12) << "the set-up page's ten actions";
    // "Presets" is the ninth action of the set-up page.
    ASSERT_TRUE(console.click(setup[2 + 8].center()));
    // The presets view's actions: New, Update, Rename, Delete, Import, Export.
    QImage presets;
    const QVector<QRect> presetEntries = entriesOnce(8, &presets, true);
    shot(presets, "presets");
    ASSERT_GE(presetEntries.size(), 8);
    std::optional<DisplayClient::Window> import = openDialog(presetEntries[6].center(), QStringLiteral("Select Preset File"));
    ASSERT_TRUE(import) << console.program().log();
    ASSERT_NO_FATAL_FAILURE(cancelAndExpectRunning(*import));

    // Export needs a preset: one made with "New" in a new group, then picked by "Export".
    ASSERT_TRUE(console.click(presetEntries[2].center()));
    ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 2; }))
        << "the \"Add Preset\" dialog";
    console.settledGrab();
    ASSERT_TRUE(console.click(at::newPresetGroupButton));
    ASSERT_TRUE(console.click(at::createPresetButton));
    ASSERT_GE(entriesOnce(8).size(), 8) << "back at the presets";
    console.settledGrab();
    ASSERT_NO_FATAL_FAILURE(openExportPicker(presetEntries[7].center()));
    std::optional<DisplayClient::Window> exported = openDialog(at::presetAcceptButton, QStringLiteral("Export"));
    ASSERT_TRUE(exported) << console.program().log();
    ASSERT_NO_FATAL_FAILURE(cancelAndExpectRunning(*exported));

    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// Copies of the session file's first ordinary snapshot, numbered after it: each row of a
// snapshot's own tables is copied under the copy's id. A session of many snapshots takes a
// while to load.
void addSnapshotCopies(const QString& path, int copies)
{
    QStringList statements;
    {
        SessionFileRows file(path);
        const QStringList source = file.rows("SELECT id FROM Snapshot WHERE number = 1");
        ASSERT_EQ(source.size(), 1);
        const QStringList last = file.rows("SELECT max(id) FROM Snapshot");
        ASSERT_EQ(last.size(), 1);
        const QStringList tables = file.rows("SELECT name FROM sqlite_master WHERE type = 'table'");
        for (int copy = 1; copy <= copies; ++copy) {
            const QString id = QString::number(last[0].toLongLong() + copy);
            for (const QString& table : tables) {
                const QStringList columns =
                    file.rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table).toUtf8().constData());
                const bool snapshotTable = table == QLatin1String("Snapshot");
                if (!snapshotTable && !columns.contains(QStringLiteral("snapshotId")))
                    continue;
                QStringList into;
                QStringList values;
                for (const QString& column : columns) {
                    if (snapshotTable && column == QLatin1String("id"))
                        values << id;
                    else if (snapshotTable && column == QLatin1String("number"))
                        values << QString::number(1 + copy);
                    else if (column == QLatin1String("id"))
                        continue;
                    else if (column == QLatin1String("snapshotId"))
                        values << id;
                    else
                        values << column;
                    into << column;
                }
                statements << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE %4 = %5;")
                                  .arg(table, into.join(','), values.join(','),
                                       snapshotTable ? QStringLiteral("id") : QStringLiteral("snapshotId"), source[0]);
            }
        }
    }
    Kestrune::Database::SqLiteDatabase file(path, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
    file.execute("BEGIN;");
    for (const QString& statement : statements)
        file.execute(statement.toStdString());
    file.execute("COMMIT;");
}

// Save as "show1", load it again, then refuse a file that is no session and keep the current
// one; a stop during a later load, of "show1" grown to many snapshots, stops that load and ends
// the program in order.
TEST_F(ProgramEndToEndTest, SaveAsThenLoadRefuseATextFileAndStopDuringALoad)
{
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());

    const QString show = QDir(console.documents()).filePath(QStringLiteral("show1.session"));
    {
        ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("show1")));
        EXPECT_TRUE(QFileInfo::exists(show));
    }
    {
        ASSERT_NO_FATAL_FAILURE(loadChosen(show));
    }
    const QStringList sessionBefore = SessionFileRows(console.workingFile()).rows("SELECT id, name FROM Session");

    // A text file: "Cannot Open Session" offers a new session or the current one; the current
    // one is kept.
    const QString notes = QDir(console.documents()).filePath(QStringLiteral("notes.txt"));
    {
        QFile file(notes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("set list: intro, verse, chorus\n");
    }
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8);
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, notes));
    }
    // The message on the last screen: its frame with both buttons, "Keep Current" on the left.
    QImage refused;
    ASSERT_TRUE(messageShown("cannot-open-session", &refused)) << console.program().log();
    // Its buttons: "Keep Current" in dark red, "New Session" in dark green to its right.
    const QColor keep = refused.pixelColor(at::keepCurrentButton + QPoint(0, 30));
    EXPECT_GT(keep.red(), 2 * keep.green()) << keep.name().toStdString();
    const QColor offer = refused.pixelColor(at::keepCurrentButton + QPoint(384, 30));
    EXPECT_GT(offer.green(), 2 * offer.red()) << offer.name().toStdString();
    EXPECT_TRUE(console.runsFor(kStillRunningMs)) << console.program().log();
    ASSERT_TRUE(console.click(at::keepCurrentButton));
    ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() >= 4; }))
        << "back at the session menu";
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("Starting load of session from %1").arg(notes)).isEmpty())
        << console.program().log();
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT id, name FROM Session"), sessionBefore);
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});

    // SIGTERM while "show1" loads again, with enough snapshots for the load to be still running
    // when the signal comes.
    ASSERT_NO_FATAL_FAILURE(addSnapshotCopies(show, kLoadedSnapshotCopies));
    const QString loadStart = QStringLiteral("Starting load of session from %1").arg(show);
    const auto loadsStarted = [&] { return console.program().messages().filter(loadStart).size(); };
    const int loads = loadsStarted();
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8);
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, show));
    }
    QDeadlineTimer started(DesktopConsole::WaitMs);
    while (loadsStarted() == loads && !started.hasExpired() && console.runsFor(5)) {
    }
    ASSERT_EQ(loadsStarted(), loads + 1) << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    expectLastStopWithin(QuitSweep::quitBoundMs(console.program()));
    // The signal stopped the load: it had not ended.
    EXPECT_EQ(console.program().messages().filter(QStringLiteral("Session load stopped: the program is shutting down")).size(),
              1)
        << console.program().log();
    EXPECT_TRUE(console.program()
                    .messages()
                    .filter(QRegularExpression(QStringLiteral("^Loaded session from %1 in").arg(QRegularExpression::escape(show))))
                    .size()
                == 1)
        << "only the earlier load ended:\n"
        << console.program().log();
    // The working file is whole and holds a session: the one before or as much of "show1" as
    // the load had stored; the chosen file is as it was.
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT count(*) FROM Session"), QStringList{"1"});
    EXPECT_EQ(SessionFileRows(show).rows("PRAGMA integrity_check"), QStringList{"ok"});
}

// A show large enough for its check to take a while: the scene is covered by the load's
// indicator from the choice, well before the load itself starts, and the file then loads.
TEST_F(ProgramEndToEndTest, ALoadShowsThatItStartedFromTheChoiceOnThroughTheCheckOfTheFile)
{
    constexpr int kCheckedSnapshotCopies = 400;
    // Far less than the check of such a show takes; far more than the step from the end of the
    // check to the start of the load, which the old order showed the indicator at.
    constexpr qint64 kShownBeforeLoadMs = 300;
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const QString show = QDir(console.documents()).filePath(QStringLiteral("checked.session"));
    {
        ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("checked")));
    }
    ASSERT_NO_FATAL_FAILURE(addSnapshotCopies(show, kCheckedSnapshotCopies));

    const QVector<QRect> entries = unfoldFile();
    ASSERT_GE(entries.size(), 8);
    const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
    ASSERT_TRUE(dialog) << console.program().log();
    ASSERT_NO_FATAL_FAILURE(choose(*dialog, show));
    const QString loadStart = QStringLiteral("Starting load of session from %1").arg(show);
    QElapsedTimer clock;
    clock.start();
    qint64 coveredAt = -1;
    qint64 loadStartedAt = -1;
    QImage checking;
    QDeadlineTimer deadline(DesktopConsole::WaitMs);
    while (loadStartedAt < 0 && !deadline.hasExpired()) {
        const QImage drawn = console.grab();
        // Read after the grab: a load not yet started then had not started when it was drawn.
        const bool started = !console.program().messages().filter(loadStart).isEmpty();
        if (started)
            loadStartedAt = clock.elapsed();
        else if (coveredAt < 0 && DesktopConsole::covered(drawn)) {
            coveredAt = clock.elapsed();
            checking = drawn;
        }
        if (!console.runsFor(20))
            break;
    }
    ASSERT_GE(loadStartedAt, 0) << console.program().log();
    ASSERT_GE(coveredAt, 0) << "nothing showed the load before it started:\n" << console.program().log();
    shot(checking, "load-checking");
    EXPECT_GE(loadStartedAt - coveredAt, kShownBeforeLoadMs) << "shown at " << coveredAt << " ms, loaded from " << loadStartedAt
                                                             << " ms";
    ASSERT_TRUE(console.program().waitForMatch(
        QRegularExpression(QStringLiteral("^Loaded session from %1 in \\d+ milliseconds$").arg(QRegularExpression::escape(show))),
        DesktopConsole::WaitMs))
        << console.program().log();
    EXPECT_TRUE(console.waitUntilUncovered()) << "the indicator goes once the load has ended";
}

// The first input channel's fader level in each ordinary snapshot, by number: "number|gain".
QStringList firstInputGains(const QString& workingFile)
{
    return SessionFileRows(workingFile)
        .rows("SELECT s.number, c.gain FROM Channel c JOIN Snapshot s ON s.id = c.snapshotId "
              "WHERE c.type = 0 AND c.channelNumber = (SELECT min(channelNumber) FROM Channel WHERE type = 0) "
              "AND s.number < 65534 ORDER BY s.number");
}

// The rows once the condition holds for them, or as they are when the time is up; the program's
// log is read meanwhile.
template <typename Condition>
QStringList firstInputGainsOnce(DesktopConsole& console, Condition condition)
{
    QDeadlineTimer deadline(SessionFileRows::WriteTimeoutMs);
    QStringList rows = firstInputGains(console.workingFile());
    while (!condition(rows) && !deadline.hasExpired() && console.runsFor(50))
        rows = firstInputGains(console.workingFile());
    return rows;
}

// The rows once the condition holds for them and they stay as they are for a while: a turn of
// the wheel is stored a notch at a time, and a read between two notches sees a level the turn
// only passes through.
template <typename Condition>
QStringList firstInputGainsSettled(DesktopConsole& console, Condition condition)
{
    constexpr int kQuietMs = 2000;
    QDeadlineTimer deadline(SessionFileRows::WriteTimeoutMs);
    QStringList rows = firstInputGains(console.workingFile());
    QElapsedTimer unchanged;
    unchanged.start();
    while (!deadline.hasExpired() && console.runsFor(50)) {
        const QStringList now = firstInputGains(console.workingFile());
        if (now != rows) {
            rows = now;
            unchanged.restart();
        } else if (condition(rows) && unchanged.hasExpired(kQuietMs)) {
            break;
        }
    }
    return rows;
}

// A snapshot inserted, a fader moved, the first snapshot recalled: the fader is back where the
// first snapshot has it, as drawn and as the console holds it. The fader's level is read where
// the console keeps it, in the current snapshot's row of the working file: the same move after
// the recall brings the first snapshot to the level the move brought the second one to, which
// it does only from the level that the recall put back.
TEST_F(ProgramEndToEndTest, RecallingTheFirstSnapshotBringsAMovedFaderBack)
{
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    const QImage strips = console.settledGrab();

    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_TRUE(console.click(at::insertNewButton));
    ASSERT_TRUE(console.program().waitForMatch(QRegularExpression(QStringLiteral("^Creating new snapshot.*")),
                                               DesktopConsole::WaitMs))
        << console.program().log();
    ASSERT_NO_FATAL_FAILURE(closeAll());
    // The new second snapshot is a copy of the first.
    const QStringList inserted = firstInputGainsOnce(console, [](const QStringList& rows) {
        return rows.size() == 2 && rows[0].section('|', 1) == rows[1].section('|', 1);
    });
    ASSERT_EQ(inserted.size(), 2) << inserted.join(' ').toStdString();
    const QString level = inserted[0].section('|', 1);
    ASSERT_EQ(inserted[1], "2|" + level);

    // The desktop's fader: the wheel over the output block with Ctrl held. The second snapshot,
    // the current one, takes the move.
    QImage moved;
    ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips, &moved));
    shot(moved, "fader-moved");
    const QStringList afterMove = firstInputGainsSettled(
        console, [&](const QStringList& rows) { return rows.size() == 2 && rows[1] != "2|" + level; });
    ASSERT_EQ(afterMove.size(), 2);
    ASSERT_NE(afterMove[1], "2|" + level) << "the move is kept in the second snapshot:\n" << console.program().log();
    EXPECT_EQ(afterMove[0], "1|" + level) << "the first keeps its level";
    const QString movedLevel = afterMove[1].section('|', 1);

    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_TRUE(console.click(at::firstSnapshotRow));
    ASSERT_TRUE(console.click(at::fireButton));
    ASSERT_NO_FATAL_FAILURE(closeAll());
    QImage recalled;
    EXPECT_TRUE(console.waitForScene([&](const QImage& drawn) { return faderAlike(drawn, strips); }, &recalled))
        << "the fader is back";
    shot(recalled, "recalled");
    EXPECT_EQ(firstInputGains(console.workingFile()).value(0), "1|" + level) << "the recall stored nothing";

    // The same move again: the first snapshot, now current, goes from the recalled level to the
    // level the move gave the second one.
    ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
    const QStringList movedAgain = firstInputGainsOnce(
        console, [&](const QStringList& rows) { return rows.value(0) == "1|" + movedLevel; });
    EXPECT_EQ(movedAgain.value(0), "1|" + movedLevel) << "the recall brought the console back to " << level.toStdString()
                                                      << ":\n" << movedAgain.join('\n').toStdString();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// The first input's level in every snapshot, saved and current, and the snapshot's mark, as
// the working file has them: "number|gain|gain_saved|mark".
QStringList firstInputRows(const QString& workingFile)
{
    return SessionFileRows(workingFile)
        .rows("SELECT s.number, c.gain, c.gain_saved, s.hasUnsavedChanges FROM Channel c JOIN Snapshot s ON s.id = "
              "c.snapshotId WHERE c.type = 0 AND c.channelNumber = (SELECT min(channelNumber) FROM Channel WHERE type = "
              "0) AND s.number < 65534 ORDER BY s.number");
}

// The second input's level in every snapshot, saved and current: "number|gain|gain_saved".
QStringList secondInputRows(const QString& workingFile)
{
    return SessionFileRows(workingFile)
        .rows("SELECT s.number, c.gain, c.gain_saved FROM Channel c JOIN Snapshot s ON s.id = c.snapshotId WHERE "
              "c.type = 0 AND c.channelNumber = (SELECT min(channelNumber) + 1 FROM Channel WHERE type = 0) AND "
              "s.number < 65534 ORDER BY s.number");
}

// Each snapshot's second input at a level of its own, saved, every snapshot unmarked; the
// live state as the first snapshot has it.
void giveEachCueItsOwnLevels(const QString& path)
{
    Kestrune::Database::SqLiteDatabase file(path, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
    file.execute("BEGIN TRANSACTION;"
                 "UPDATE Channel SET gain = -20.0 - coalesce((SELECT number FROM Snapshot WHERE id = snapshotId AND "
                 "number < 65534 AND id <> 0), 1) / 20.0 WHERE type = 0 AND channelNumber = (SELECT min(channelNumber) "
                 "+ 1 FROM Channel WHERE type = 0);"
                 "UPDATE Channel SET gain_saved = gain WHERE type = 0;"
                 "UPDATE Snapshot SET hasUnsavedChanges = 0;"
                 "COMMIT;");
    ASSERT_TRUE(dateModificationBack(path));
}

// The first input's rows once two reads a while apart find them alike.
QStringList firstInputRowsSettled(DesktopConsole& console)
{
    QStringList rows = firstInputRows(console.workingFile());
    QDeadlineTimer deadline(SessionFileRows::WriteTimeoutMs);
    while (!deadline.hasExpired() && console.runsFor(1000)) {
        const QStringList now = firstInputRows(console.workingFile());
        if (now == rows)
            break;
        rows = now;
    }
    return rows;
}

// "Select all" in the multi-edit of a big show, a fader moved, "Confirm": "Select all" is
// answered at once, "Confirm" too (the menu is drawn back as before the multi-edit, with
// nothing left to wait for), the program holds far less than 1 GB, and every snapshot of the
// file holds the move as its saved level, unmarked, while every other level of each snapshot
// stays its own. A cue far from the current one (beyond those read ahead), recalled right
// after the Confirm, plays the edit, and a later move of the fader keeps the edit as its saved
// level.
TEST_F(ProgramEndToEndTest, AConfirmOfEveryCueIsStoredAtOnceAndARecallFarAwayPlaysTheEdit)
{
    constexpr int kShow = 300;
    constexpr int kRecalled = 40;
    constexpr double kResidentBoundMiB = 1024;
    constexpr qint64 kAnswerWithinMs = 5000;
    QStringList before;
    QImage strips;
    ASSERT_NO_FATAL_FAILURE(startGrownShow(kShow, &before, &strips, true, true));
    const QStringList ownLevels = secondInputRows(console.workingFile());
    ASSERT_EQ(ownLevels.size(), kShow);

    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const QImage menu = console.settledGrab();
    ASSERT_TRUE(console.click(at::updateMultipleButton));
    const QImage editing = console.settledGrab();
    QElapsedTimer pressed;
    pressed.start();
    ASSERT_TRUE(console.click(at::selectAllButton));
    QImage selected;
    ASSERT_TRUE(console.waitForScene([&](const QImage& drawn) { return !drawnAlike(drawn, editing); }, &selected))
        << console.program().log();
    EXPECT_LT(pressed.elapsed(), kAnswerWithinMs) << "every row drawn as selected";
    shot(selected, "select-all");
    ASSERT_NO_FATAL_FAILURE(closeAll());
    QString level;
    ASSERT_NO_FATAL_FAILURE(moveFirstFaderUnsaved(before, strips, &level));
    const QImage atLevel = console.settledGrab();

    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const QImage beforeConfirm = console.settledGrab();
    pressed.restart();
    ASSERT_TRUE(console.click(at::updateMultipleButton));
    const QRect column(0, 180, 128, 300);
    QImage confirmed;
    ASSERT_TRUE(console.waitForScene(
        [&](const QImage& drawn) {
            return drawnAlike(drawn.copy(column), menu.copy(column))
                   && !drawnAlike(drawn.copy(column), beforeConfirm.copy(column));
        },
        &confirmed))
        << "the menu is back to \"Update Multiple\":\n"
        << console.program().log();
    EXPECT_LT(pressed.elapsed(), kAnswerWithinMs);
    shot(confirmed, "confirmed");
    const double resident = residentMiB(console.program().processId());

    // At once, a cue far away.
    ASSERT_NO_FATAL_FAILURE(closeAll());
    ASSERT_TRUE(console.focusConsoleWindow());
    for (int press = 2; press <= kRecalled; ++press)
        ASSERT_TRUE(console.key(QStringLiteral("b")));
    ASSERT_TRUE(console.program().waitForMatch(
        QRegularExpression(QStringLiteral("^Loaded snapshot \"Cue %1\" in .*").arg(kRecalled)), DesktopConsole::WaitMs))
        << console.program().log();
    QImage recalled;
    EXPECT_TRUE(console.waitForScene([&](const QImage& drawn) { return faderAlike(drawn, atLevel); }, &recalled))
        << "the recalled cue plays the edited level";
    shot(recalled, "recalled-after-the-confirm");

    QStringList stored;
    for (int number = 1; number <= kShow; ++number)
        stored << QStringLiteral("%1|%2|%2|0").arg(number).arg(level);
    QStringList rows;
    QDeadlineTimer written(SessionFileRows::WriteTimeoutMs);
    while (rows != stored && !written.hasExpired() && console.runsFor(50))
        rows = firstInputRows(console.workingFile());
    EXPECT_EQ(rows, stored);
    EXPECT_EQ(secondInputRows(console.workingFile()), ownLevels) << "each cue's other levels stay its own";
    EXPECT_LT(resident, kResidentBoundMiB);

    // The edited fader moved on the recalled cue: its saved level stays the edit's.
    const QImage settled = console.settledGrab();
    ASSERT_NO_FATAL_FAILURE(moveFirstFader(settled));
    firstInputGainsSettled(console, [&](const QStringList& gains) {
        return gains.size() >= kRecalled && gains[kRecalled - 1].section('|', 1, 1) != level;
    });
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("DB ERROR")).isEmpty()) << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    rows = firstInputRows(console.workingFile());
    ASSERT_EQ(rows.size(), kShow);
    EXPECT_EQ(rows[kRecalled - 1].section('|', 2, 2), level) << rows[kRecalled - 1].toStdString();
    EXPECT_NE(rows[kRecalled - 1].section('|', 1, 1), level) << "the move is kept";
    rows[kRecalled - 1] = stored[kRecalled - 1];
    EXPECT_EQ(rows, stored);
}

// A quit right after a Confirm of every cue of a big show ends the program in order, the file
// holding the edit in every snapshot; a kill at any moment after the Confirm leaves the file
// with the whole edit or none of it, never a part, and each cue's other levels its own. The
// next start shows what the file holds.
class MultiEditStopEndToEndTest : public ProgramEndToEndTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(MultiEditStopEndToEndTest, AQuitOrAKillRightAfterAConfirmLeavesTheEditInEverySnapshotOrInNone)
{
    constexpr int kShow = 300;
    // SIGTERM (-1), or SIGKILL this many ms after the press.
    const int kill = GetParam();
    QStringList before;
    QImage strips;
    ASSERT_NO_FATAL_FAILURE(startGrownShow(kShow, &before, &strips, false, true));
    const QStringList ownLevels = secondInputRows(console.workingFile());
    QImage menu;
    QString level;
    ASSERT_NO_FATAL_FAILURE(selectAllAndMoveFirstFader(before, strips, &menu, &level));
    const QStringList atConfirm = firstInputRowsSettled(console);
    ASSERT_EQ(atConfirm.size(), kShow);
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_TRUE(console.click(at::updateMultipleButton));
    QStringList stored;
    for (int number = 1; number <= kShow; ++number)
        stored << QStringLiteral("%1|%2|%2|0").arg(number).arg(level);

    if (kill < 0) {
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
        EXPECT_EQ(firstInputRows(console.workingFile()), stored);
    } else {
        console.runsFor(kill);
        console.program().send(SIGKILL);
        ASSERT_TRUE(console.program().waitForExit());
        ASSERT_NO_FATAL_FAILURE(startAfterAKill());
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
        const QStringList after = firstInputRows(console.workingFile());
        EXPECT_TRUE(after == stored || after == atConfirm)
            << "a part of the edit: " << after.filter(QStringLiteral("|%1|%1|0").arg(level)).size() << " of " << kShow;
    }
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(secondInputRows(console.workingFile()), ownLevels);
}

INSTANTIATE_TEST_SUITE_P(Stops, MultiEditStopEndToEndTest, ::testing::Values(-1, 0, 60, 250),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? std::string("Quit") : "KillAfter" + std::to_string(info.param) + "ms";
                         });

// A Load right after a Confirm, of a show made from this one by Save as (the two share their
// row ids): the loaded show is as it was saved, none of the edit's rows reach it, and the
// console plays it.
TEST_F(ProgramEndToEndTest, ALoadRightAfterAConfirmBringsTheOtherShowUntouched)
{
    constexpr int kShow = 200;
    QStringList before;
    QImage strips;
    ASSERT_NO_FATAL_FAILURE(startGrownShow(kShow, &before, &strips, false, true));
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("other")));
    const QString other = QDir(console.documents()).filePath(QStringLiteral("other.session"));
    const QStringList otherRows = firstInputRows(other);
    const QStringList otherLevels = secondInputRows(other);
    ASSERT_EQ(otherRows.size(), kShow);
    ASSERT_NO_FATAL_FAILURE(closeAll());

    QImage menu;
    QString level;
    ASSERT_NO_FATAL_FAILURE(selectAllAndMoveFirstFader(before, strips, &menu, &level));
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_TRUE(console.click(at::updateMultipleButton));
    ASSERT_NO_FATAL_FAILURE(loadChosen(other));
    ASSERT_TRUE(console.waitUntilUncovered()) << console.program().log();
    shot(console.settledGrab(), "loaded-after-the-confirm-menu");
    ASSERT_NO_FATAL_FAILURE(closeAll());
    QImage loaded;
    EXPECT_TRUE(console.waitForScene([&](const QImage& drawn) { return faderAlike(drawn, strips); }, &loaded))
        << "the loaded show's level";
    shot(loaded, "loaded-after-the-confirm");
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("were not stored")).isEmpty())
        << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(firstInputRows(console.workingFile()), otherRows);
    EXPECT_EQ(secondInputRows(console.workingFile()), otherLevels);
    EXPECT_EQ(firstInputRows(other), otherRows) << "the chosen file is untouched";
}

// Whether the first snapshot is marked as holding unsaved changes, as the working file has it.
QStringList firstSnapshotMark(const QString& workingFile)
{
    return SessionFileRows(workingFile).rows("SELECT hasUnsavedChanges FROM Snapshot WHERE number = 1");
}

// A fader moved and left unsaved, the program stopped as usual and started again: the fader
// is drawn where it was left, the working file still holds the move beside the saved level,
// and the session menu still offers "Update" on the current snapshot. A Fire of the snapshot
// then puts the saved level back, and "Update" goes.
TEST_F(ProgramEndToEndTest, AnUnsavedFaderMoveIsStillOfferedForUpdateAfterARestart)
{
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    const QImage strips = console.settledGrab();
    // The first snapshot's row right of its name: "Update" and "Fire" once it is selected.
    const QRect rowActions(at::fireButton.x() - 560, at::firstSnapshotRow.y() - 30, 700, 60);
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);
    ASSERT_EQ(firstSnapshotMark(console.workingFile()), QStringList{"0"});
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_TRUE(console.click(at::firstSnapshotRow));
    const QImage saved = console.settledGrab();
    shot(saved, "saved");
    ASSERT_NO_FATAL_FAILURE(closeAll());

    QImage moved;
    ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips, &moved));
    const QStringList afterMove =
        firstInputGainsSettled(console, [&](const QStringList& rows) { return rows.value(0) != before[0]; });
    ASSERT_NE(afterMove.value(0), before[0]);
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_TRUE(console.click(at::firstSnapshotRow));
    const QImage offered = console.settledGrab();
    shot(offered, "update-offered");
    ASSERT_FALSE(drawnAlike(offered.copy(rowActions), saved.copy(rowActions))) << "\"Update\" is offered";
    ASSERT_NO_FATAL_FAILURE(closeAll());
    moved = console.settledGrab();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(firstInputGains(console.workingFile()), afterMove);
    EXPECT_EQ(firstSnapshotMark(console.workingFile()), QStringList{"1"});

    ASSERT_TRUE(console.start());
    const QImage restarted = console.settledGrab();
    shot(restarted, "restarted");
    EXPECT_TRUE(faderAlike(restarted, moved)) << "the fader where it was left";
    EXPECT_EQ(firstInputGains(console.workingFile()), afterMove);
    EXPECT_EQ(firstSnapshotMark(console.workingFile()), QStringList{"1"});
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_TRUE(console.click(at::firstSnapshotRow));
    const QImage offeredAgain = console.settledGrab();
    shot(offeredAgain, "update-offered-after-restart");
    EXPECT_TRUE(drawnAlike(offeredAgain.copy(rowActions), offered.copy(rowActions))) << "\"Update\" is still offered";

    // The Fire takes the snapshot as it was saved.
    ASSERT_TRUE(console.click(at::fireButton));
    EXPECT_TRUE(console.waitForScene([&](const QImage& drawn) { return drawnAlike(drawn.copy(rowActions), saved.copy(rowActions)); }))
        << "\"Update\" is gone";
    ASSERT_NO_FATAL_FAILURE(closeAll());
    EXPECT_TRUE(console.waitForScene([&](const QImage& drawn) { return faderAlike(drawn, strips); }))
        << "the fader at its saved level";
    EXPECT_EQ(firstInputGainsOnce(console, [&](const QStringList& rows) { return rows == before; }), before);
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// The set-up page of a channel keeps the menu button and "Close All" in sight, and "Close All"
// leads back to the strips.
TEST_F(ProgramEndToEndTest, TheChannelSetupPageLeadsBackToTheStrips)
{
    ASSERT_TRUE(console.start());
    const QImage strips = console.settledGrab();
    const QVector<QRect> stripEntries = DesktopConsole::topBarEntries(strips);
    ASSERT_EQ(stripEntries.size(), 1);

    ASSERT_TRUE(console.click(at::firstInputBlock));
    QImage setup;
    const QVector<QRect> entries = entriesOnce(12, &setup);
    shot(setup, "channel-setup");
    ASSERT_GE(entries.size(), 12) << "the menu button, \"Close All\" and the page's ten actions";
    EXPECT_EQ(entries[0], stripEntries[0]) << "the menu button where it always is";
    EXPECT_TRUE(drawnAlike(setup.copy(entries[0]), strips.copy(entries[0]))) << "and drawn as on the strips";
    EXPECT_LE(entries[1].left() - entries[0].right(), 8) << "\"Close All\" beside it";

    ASSERT_TRUE(console.click(entries[1].center()));
    QImage back;
    ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 1; }, &back));
    back = console.settledGrab();
    shot(back, "back");
    // The strips as they were, but for the first one, which the click selected.
    const QRect otherStrips(128, 100, 2 * DesktopConsole::ScreenWidth - 128, 700);
    EXPECT_TRUE(drawnAlike(back.copy(otherStrips), strips.copy(otherStrips))) << "the strips as they were";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// What happens to the working file at start: Shift held keeps the previous session beside the
// clean one and says where; a working file the user can only read stops the program with a
// message, and the file stays as it was.
namespace storage {

const QString kReadyLine = QStringLiteral("Session has number of snapshots: 1");
// The button of a message with one ("OK", "Close"), at the frame's right end.
const QPoint messageButton = at::keepCurrentButton + QPoint(384, 0);

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ino_t inodeOf(const QString& path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

QStringList homeEntries(const QString& home)
{
    return QDir(home).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace storage

// Whether the system lists a flock of the process on the file.
bool lockListed(const QString& path, qint64 pid)
{
    struct stat file;
    if (::stat(QFile::encodeName(path).constData(), &file) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString inode = QStringLiteral(":%1 ").arg(quint64(file.st_ino));
    for (const QString& line : QString::fromLatin1(locks.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        if (fields.value(1) == QLatin1String("FLOCK") && fields.value(4).toLongLong() == pid
            && fields.value(5).endsWith(inode.trimmed()))
            return true;
    }
    return false;
}

namespace guard {

const QString kRaisedLine = QStringLiteral("A second start asked for this window: it is shown in front");

// Waits until the running program has shown its window for as many second starts.
bool raisedFor(DesktopConsole& console, int secondStarts)
{
    QDeadlineTimer within(5000);
    while (console.program().messages().count(kRaisedLine) < secondStarts && !within.hasExpired() && console.runsFor(20)) {
    }
    return console.program().messages().count(kRaisedLine) == secondStarts;
}

QString alreadyRunningLine(const QString& workingFile, qint64 holder)
{
    return QStringLiteral("CRITICAL: The program is already running on the session file %1 (process %2); this start "
                          "ends and leaves every file as it is")
        .arg(workingFile)
        .arg(holder);
}

// The running program stores its next edit (a fader move) in the working file it had from the
// start, and stop ends it cleanly.
void expectTheNextEditStoredInPlace(DesktopConsole& console, const QStringList& before, ino_t inode,
                                    const std::function<void()>& stop)
{
    ASSERT_TRUE(console.waitUntilUncovered());
    ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
    const QStringList afterMove =
        firstInputGainsSettled(console, [&](const QStringList& rows) { return rows.value(0) != before[0]; });
    ASSERT_NE(afterMove.value(0), before[0]);
    ASSERT_NO_FATAL_FAILURE(stop());
    EXPECT_EQ(storage::inodeOf(console.workingFile()), inode);
    EXPECT_EQ(firstInputGains(console.workingFile()), afterMove);
}

} // namespace guard

TEST_F(ProgramEndToEndTest, AStartWithShiftHeldKeepsThePreviousSessionBesideTheNewOneAndSaysWhere)
{
    // The session of an earlier run, stopped as usual.
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    const QByteArray previous = storage::bytesOf(console.workingFile());
    const QByteArray previousJournal = storage::bytesOf(console.workingFile() + "-journal");
    ASSERT_FALSE(previous.isEmpty());

    ASSERT_TRUE(console.launch({}, QStringLiteral("shift")));
    ASSERT_TRUE(console.program().waitForLine(storage::kReadyLine, DesktopConsole::WaitMs)) << console.program().log();
    // In the documents folder, where the Load dialog of the clean session opens, under a name it
    // lists.
    const QStringList kept = QDir(console.documents()).entryList({"autosave.clean-start-*"}, QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 2) << "the file and its journal: " << kept.join(' ').toStdString();
    const QString keptPath = QDir(console.documents()).filePath(kept[0]);
    EXPECT_EQ(kept[1], kept[0] + "-journal");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^autosave\\.clean-start-\\d{8}-\\d{6}\\.session$")).match(kept[0]).hasMatch())
        << kept[0].toStdString();
    EXPECT_TRUE(storage::homeEntries(console.home()).filter(QStringLiteral("autosave.session.")).isEmpty());
    EXPECT_EQ(storage::bytesOf(keptPath), previous);
    EXPECT_EQ(storage::bytesOf(keptPath + "-journal"), previousJournal);
    EXPECT_TRUE(console.program().messages().contains(
        "Started with a clean session as asked; the previous session file was moved to " + keptPath))
        << console.program().log();
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT count(*) FROM Session"), QStringList{"1"});

    // "Clean Session Started" over the scene, with its one button; read, it goes.
    QImage told;
    ASSERT_TRUE(messageShown("clean-session-started", &told)) << console.program().log();
    const QColor ok = told.pixelColor(storage::messageButton + QPoint(0, 30));
    EXPECT_GT(ok.green(), 2 * ok.red()) << ok.name().toStdString();
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 1; }))
        << "the message read";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(storage::bytesOf(keptPath), previous);
}

// The program killed while a chosen file is copied for its Load: the next start removes the
// unfinished copy it left beside the working file, and the session the user had is there as it
// was; the chosen file is as it was too.
TEST_F(ProgramEndToEndTest, AKillDuringALoadLeavesNoCopyAfterTheNextStartAndTheSessionAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    // A large show to load: the session of the earlier run, with many snapshots more.
    const QString show = QDir(console.documents()).filePath(QStringLiteral("big show.session"));
    ASSERT_TRUE(QFile::copy(console.workingFile(), show));
    ASSERT_NO_FATAL_FAILURE(addSnapshotCopies(show, 4 * kLoadedSnapshotCopies));
    const QByteArray showBytes = storage::bytesOf(show);

    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const char* const sessionRows = "SELECT id, name FROM Session";
    const char* const snapshotRows = "SELECT id, number, name FROM Snapshot ORDER BY id";
    const QStringList sessionBefore = SessionFileRows(console.workingFile()).rows(sessionRows);
    const QStringList snapshotsBefore = SessionFileRows(console.workingFile()).rows(snapshotRows);
    ASSERT_FALSE(snapshotsBefore.isEmpty());
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8);
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, show));
    }
    // Killed as soon as the copy shows beside the working file.
    const auto copies = [&] {
        return storage::homeEntries(console.home()).filter(QRegularExpression(QStringLiteral("^\\.session-")));
    };
    QDeadlineTimer deadline(DesktopConsole::WaitMs);
    while (copies().isEmpty() && !deadline.hasExpired() && console.runsFor(1)) {
    }
    const QStringList left = copies();
    console.program().send(SIGKILL);
    ASSERT_TRUE(console.program().waitForExit());
    ASSERT_FALSE(left.isEmpty()) << console.program().log();
    EXPECT_EQ(console.program().messages().filter(QStringLiteral("Loaded session from")).size(), 0)
        << "killed before the load ended:\n"
        << console.program().log();

    ASSERT_TRUE(console.launch());
    ASSERT_TRUE(console.program().waitForLine(storage::kReadyLine, DesktopConsole::WaitMs)) << console.program().log();
    EXPECT_EQ(copies(), QStringList()) << "left by the kill: " << left.join(' ').toStdString();
    EXPECT_FALSE(console.program().messages().filter(QStringLiteral(", a session file left unfinished by a stopped run")).isEmpty())
        << console.program().log();
    // The session from before the load, whole; the working file was never replaced.
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows(snapshotRows), snapshotsBefore);
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows(sessionRows), sessionBefore);
    EXPECT_EQ(storage::bytesOf(show), showBytes);
    EXPECT_EQ(QDir(console.documents()).entryList({"autosave.*"}, QDir::Files), QStringList()) << "nothing else to keep";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

TEST_F(ProgramEndToEndTest, AWorkingFileTheUserCanOnlyReadShowsSessionStorageFailedAndIsLeftAsItWas)
{
    const UnprivilegedUser user;
    if (!user.unavailable().isEmpty())
        GTEST_SKIP() << user.unavailable().toStdString();
    // The session of an earlier run, then made read-only in a home the user owns.
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    ASSERT_TRUE(QFile::setPermissions(console.workingFile(),
                                      QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    ASSERT_TRUE(user.own(console.home()));
    const QStringList entries = storage::homeEntries(console.home());
    const QByteArray working = storage::bytesOf(console.workingFile());
    const QByteArray journal = storage::bytesOf(console.workingFile() + "-journal");

    console.setLauncher(user.launcher());
    ASSERT_TRUE(console.launch());
    QImage failed;
    ASSERT_TRUE(messageShown("session-storage-failed", &failed)) << console.program().log();
    const QString named = QStringLiteral("CRITICAL: The session file %1 cannot be written: Permission denied")
                              .arg(console.workingFile());
    EXPECT_EQ(console.program().messages().filter(named).size(), 1) << console.program().log();
    const QColor close = failed.pixelColor(storage::messageButton + QPoint(0, 30));
    EXPECT_GT(close.green(), 2 * close.red()) << close.name().toStdString();
    EXPECT_TRUE(console.runsFor(kStillRunningMs)) << "the message waits for the user:\n" << console.program().log();

    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.program().waitForExit()) << console.program().log();
    EXPECT_EQ(console.program().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(console.program().exitCode(), 1) << console.program().log();
    EXPECT_EQ(storage::homeEntries(console.home()), entries);
    EXPECT_EQ(storage::bytesOf(console.workingFile()), working);
    EXPECT_EQ(storage::bytesOf(console.workingFile() + "-journal"), journal);
}

// A second start while the program runs (a double click on the launcher), with a display and
// without, and with Shift held: it touches no file, says "already running" and ends by itself
// with status 2; with a display it shows the running program's window in front and tells so
// in a message that goes by itself. The running program goes on with the same working file
// (the same inode, nothing moved aside) and stores what is done next.
TEST_F(ProgramEndToEndTest, ASecondStartWhileTheProgramRunsEndsByItselfAndTheFirstStoresItsEdits)
{
    ASSERT_TRUE(console.start());
    const QFileInfo working(console.workingFile());
    const ino_t inode = storage::inodeOf(console.workingFile());
    ASSERT_NE(inode, ino_t(0));
    const QStringList homeBefore = storage::homeEntries(console.home());
    ASSERT_TRUE(homeBefore.contains(".autosave.lock")) << homeBefore.join(' ').toStdString();
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);

    // The same home reached through a symbolic link: another path to the same lock file.
    QTemporaryDir links;
    const QString linkedHome = links.path() + QStringLiteral("/home");
    ASSERT_TRUE(QFile::link(console.home(), linkedHome));
    struct Variant
    {
        const char* name;
        bool display;
        const char* heldKeys;
        bool throughLink;
    };
    int secondStarts = 0;
    for (const Variant& variant :
         {Variant{"with a display", true, "", false}, Variant{"with Shift held", true, "shift", false},
          Variant{"without a display", false, "", false}, Variant{"through a link to the home", true, "", true}}) {
        SCOPED_TRACE(variant.name);
        // Something of another program over the console window, which the second start brings
        // to the front again.
        const quint32 cover = console.display().showWindow(QRect(0, 0, 2600, 1000));
        ASSERT_NE(cover, 0u);
        const QString held = QString::fromLatin1(variant.heldKeys);
        if (!held.isEmpty()) {
            ASSERT_TRUE(console.keyDown(held));
        }
        QElapsedTimer elapsed;
        elapsed.start();
        const std::unique_ptr<ProgramRun> second =
            console.startAnother(variant.display, variant.throughLink ? linkedHome : QString());
        bool messageShown = false;
        while (!second->waitForExit(20)) {
            for (const DisplayClient::Window& window : console.display().windowsOf(second->processId()))
                messageShown = messageShown || window.title == QLatin1String("Already Running");
            ASSERT_LT(elapsed.elapsed(), 30000) << "still running:\n" << second->log();
        }
        if (!held.isEmpty())
            console.keyUp(held);
        EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second->exitCode(), 2) << second->log();
        const QString said = QStringLiteral("CRITICAL: The program is already running on the session file %1 (process %2); "
                                            "this start ends and leaves every file as it is")
                                 .arg(variant.throughLink ? QDir(linkedHome).filePath(QStringLiteral(".autosave.session"))
                                                          : console.workingFile())
                                 .arg(console.program().processId());
        EXPECT_EQ(second->messages().filter(said).size(), 1) << second->log();
        EXPECT_EQ(messageShown, variant.display) << second->log();
        // The running program showed its window in front of what covered it.
        EXPECT_TRUE(guard::raisedFor(console, ++secondStarts)) << console.program().log();
        const std::vector<quint32> order = console.display().stackingOrder();
        const auto at = [&order](quint32 window) { return std::find(order.begin(), order.end(), window) - order.begin(); };
        EXPECT_GT(at(console.consoleWindow()), at(cover)) << "the console window in front";
        EXPECT_EQ(second->messages().filter(QStringLiteral("was asked to show its window and has done so")).size(), 1)
            << second->log();
        EXPECT_EQ(storage::homeEntries(console.home()), homeBefore);
        EXPECT_EQ(QDir(console.documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
        EXPECT_EQ(storage::inodeOf(console.workingFile()), inode);
        ASSERT_TRUE(console.runsFor(100)) << console.program().log();
    }

    // The running program stores its next edit in the same file, and its quit.
    ASSERT_NO_FATAL_FAILURE(guard::expectTheNextEditStoredInPlace(console, before, inode, [this] { stopAndExpectCleanEnd(); }));
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
    EXPECT_FALSE(storage::homeEntries(console.home()).contains(".autosave.lock")) << "the lock goes with the program";
}

// Two starts at the same moment, many times over, half of them on a working file that cannot
// be read: one program runs, the other says "already running" and ends; the session, or the
// unreadable file kept aside once, is all there, and no message names a file that is not there.
TEST_F(ProgramEndToEndTest, TwoStartsAtTheSameMomentRunOneProgramAndLoseNothing)
{
    const int rounds = qEnvironmentVariableIntValue("MIXDESK_E2E_ROUNDS") > 0 ? qEnvironmentVariableIntValue("MIXDESK_E2E_ROUNDS") : 6;
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    const QByteArray unreadable("not a session file, but somebody's work");
    const QString home = console.home();
    int keptUnreadable = 0;
    for (int round = 0; round < rounds; ++round) {
        const bool damaged = round % 2 == 1;
        SCOPED_TRACE("round " + std::to_string(round) + (damaged ? ", a damaged working file" : ", an intact one"));
        if (damaged) {
            QFile::remove(console.workingFile());
            QFile::remove(console.workingFile() + "-journal");
            QFile file(console.workingFile());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(unreadable);
        }
        const QStringList sessionBefore =
            damaged ? QStringList() : SessionFileRows(console.workingFile()).rows("SELECT id, name FROM Session");
        const std::unique_ptr<ProgramRun> first = console.startAnother(false);
        const std::unique_ptr<ProgramRun> second = console.startAnother(false);
        // One of them ends by itself; the other runs the session.
        QDeadlineTimer deadline(60000);
        while (first->running() && second->running() && !deadline.hasExpired()) {
            first->readFor(10);
            second->readFor(10);
        }
        ASSERT_FALSE(first->running() && second->running()) << first->log() << "\n----\n" << second->log();
        ProgramRun& refused = first->running() ? *second : *first;
        ProgramRun& running = first->running() ? *first : *second;
        refused.waitForExit();
        EXPECT_EQ(refused.exitCode(), 2) << refused.log();
        EXPECT_EQ(refused.messages().filter(QStringLiteral("already running")).size(), 1) << refused.log();
        ASSERT_TRUE(running.waitForLine(storage::kReadyLine, DesktopConsole::WaitMs)) << running.log();
        running.send(SIGTERM);
        ASSERT_TRUE(running.waitForExit()) << running.log();
        EXPECT_EQ(running.exitCode(), 0) << running.log();

        if (damaged) {
            ++keptUnreadable;
            const QStringList kept = QDir(console.documents()).entryList({"autosave.unreadable-*.session"}, QDir::Files);
            EXPECT_EQ(kept.size(), keptUnreadable) << kept.join(' ').toStdString();
            for (const QString& name : kept)
                EXPECT_EQ(storage::bytesOf(QDir(console.documents()).filePath(name)), unreadable) << name.toStdString();
        } else {
            EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT id, name FROM Session"), sessionBefore);
        }
        EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA integrity_check"), QStringList{"ok"});
        EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
        // Every session file a message names is there.
        const QRegularExpression named(QRegularExpression::escape(home) + QStringLiteral("/[^ ;,:()\"']*session[^ ;,:()\"']*"));
        for (const ProgramRun* run : {first.get(), second.get()}) {
            for (const QString& message : run->messages()) {
                auto matches = named.globalMatch(message);
                while (matches.hasNext()) {
                    QString path = matches.next().captured(0);
                    while (path.endsWith(QLatin1Char('.')))
                        path.chop(1);
                    EXPECT_TRUE(QFileInfo(path).exists() || QFileInfo(path).isSymLink()) << message.toStdString();
                }
            }
        }
        EXPECT_EQ(storage::homeEntries(home).filter(QRegularExpression(QStringLiteral("^\\.session-|lock"))), QStringList());
    }
}

// Two homes whose working file is one file, through a hard or a symbolic link: a start in the
// other home ends by itself, names the running program, asks it for its window and leaves
// every file as it was; the running program stores its edits in the one file.
TEST_F(ProgramEndToEndTest, TwoHomesWhoseWorkingFileIsOneFileRunOneProgram)
{
    ASSERT_TRUE(console.start());
    const ino_t inode = storage::inodeOf(console.workingFile());
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);
    int secondStarts = 0;
    for (const bool hard : {true, false}) {
        SCOPED_TRACE(hard ? "a hard link" : "a symbolic link");
        QTemporaryDir other;
        ASSERT_TRUE(QDir(other.path()).mkpath(QStringLiteral("Documents")));
        const QString linked = QDir(other.path()).filePath(QStringLiteral(".autosave.session"));
        if (hard)
            ASSERT_EQ(::link(QFile::encodeName(console.workingFile()).constData(), QFile::encodeName(linked).constData()), 0);
        else
            ASSERT_TRUE(QFile::link(console.workingFile(), linked));
        const QStringList otherBefore = storage::homeEntries(other.path());
        const std::unique_ptr<ProgramRun> second = console.startAnother(false, other.path());
        ASSERT_TRUE(second->waitForExit(DesktopConsole::WaitMs)) << "two programs on one file:\n" << second->log();
        EXPECT_EQ(second->exitCode(), 2) << second->log();
        EXPECT_EQ(second->messages().filter(guard::alreadyRunningLine(linked, console.program().processId())).size(), 1)
            << second->log();
        EXPECT_TRUE(guard::raisedFor(console, ++secondStarts)) << console.program().log();
        EXPECT_EQ(storage::homeEntries(other.path()), otherBefore);
        EXPECT_EQ(storage::inodeOf(console.workingFile()), inode);
        ASSERT_TRUE(console.runsFor(100)) << console.program().log();
    }

    ASSERT_NO_FATAL_FAILURE(guard::expectTheNextEditStoredInPlace(console, before, inode, [this] { stopAndExpectCleanEnd(); }));
}

// Whatever a lock file that no running program holds was left as, the program starts, says in
// its log what it cleared away, and leaves no lock behind when it ends.
TEST_F(ProgramEndToEndTest, ALockFileThatNoRunningProgramHoldsDoesNotBlockAStart)
{
    const QString lockFile = QDir(console.home()).filePath(QStringLiteral(".autosave.lock"));
    const auto write = [](const QString& path, const QByteArray& bytes, mode_t mode) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        file.close();
        ::chmod(QFile::encodeName(path).constData(), mode);
    };
    struct Left
    {
        const char* name;
        std::function<void()> leave;
        // What the log says of it, if anything.
        QString said;
    };
    const Left cases[] = {
        {"an empty file", [&] { write(lockFile, QByteArray(), 0644); },
         QStringLiteral("The lock file %1, which no running program holds, is taken over (it was empty)").arg(lockFile)},
        {"a folder with a file in it",
         [&] {
             QDir().mkpath(lockFile);
             write(lockFile + QStringLiteral("/notes"), "kept", 0644);
         },
         QStringLiteral("WARNING: The folder %1 in place of the lock file is kept as %1-left-").arg(lockFile)},
        {"a link to nothing", [&] { QFile::link(lockFile + QStringLiteral(".gone"), lockFile); },
         QStringLiteral("WARNING: The entry %1 in place of the lock file (a link) is removed").arg(lockFile)},
        {"a killed program's lock written on another host",
         [&] { write(lockFile, "4242\nTessel\nanother-host.example\n", 0644); },
         QStringLiteral("The lock file %1, which no running program holds, is taken over (it was left by process 4242 on "
                        "another-host.example)")
             .arg(lockFile)},
        {"a lock file nobody may write or read", [&] { write(lockFile, "999999999\nTessel\n\n", 0); }, QString()},
    };
    for (const Left& left : cases) {
        SCOPED_TRACE(left.name);
        left.leave();
        ASSERT_TRUE(console.start());
        if (!left.said.isEmpty())
            EXPECT_EQ(console.program().messages().filter(left.said).size(), 1) << console.program().log();
        EXPECT_TRUE(console.program().messages().filter(QStringLiteral("already running")).isEmpty())
            << console.program().log();
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
        EXPECT_FALSE(QFileInfo::exists(lockFile) || QFileInfo(lockFile).isSymLink()) << "the lock goes with the program";
    }
    const QStringList kept = QDir(console.home()).entryList({".autosave.lock-left-*"}, QDir::Dirs | QDir::Hidden);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(storage::bytesOf(QDir(console.home()).filePath(kept[0] + QStringLiteral("/notes"))), "kept");
}

// Another program's lock: util-linux's flock on the lock file (empty, as such a tool leaves it),
// or a backup tool's record lock over the whole working file. The start names that program,
// says it is no second console and waits, never "already running". Once the program lets go
// the start goes on; SIGTERM ends the wait with status 0 and every file as it was. A stopped
// holder is said to be stopped. A flock on the working file keeps nothing out: the program's
// own hold is a lock of bytes beyond the file's, and it starts at once.
TEST_F(ProgramEndToEndTest, AnotherProgramsLockOnTheLockFileOrTheWorkingFileIsWaitedForAndNamed)
{
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    const QString lockFile = QDir(console.home()).filePath(QStringLiteral(".autosave.lock"));
    struct Case
    {
        const char* name;
        QString locked;
        // util-linux's flock, or a record lock over the whole file.
        bool flock;
        bool stopped;
        // Ends the wait by SIGTERM rather than letting go.
        bool endTheWait;
    };
    const Case cases[] = {
        {"an empty lock file's flock, let go", lockFile, true, false, false},
        {"a record lock on the working file, the wait ended", console.workingFile(), false, false, true},
        {"a stopped holder's record lock on the working file, let go", console.workingFile(), false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!QFileInfo::exists(c.locked)) {
            QFile file(c.locked);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        const QByteArray workingBefore = storage::bytesOf(console.workingFile());
        QProcess flock;
        std::optional<ForeignRecordLock> recordLock;
        qint64 holder = 0;
        QString holderName;
        if (c.flock) {
            // Held by flock alone ("--close"), which ends once its cat has read all its input.
            flock.start(QStringLiteral("flock"),
                        {QStringLiteral("--exclusive"), QStringLiteral("--close"), c.locked, QStringLiteral("cat")});
            ASSERT_TRUE(flock.waitForStarted()) << "util-linux's flock";
            holder = flock.processId();
            holderName = QStringLiteral("flock");
            QDeadlineTimer taken(5000);
            while (!lockListed(c.locked, holder) && !taken.hasExpired())
                QThread::msleep(20);
            ASSERT_TRUE(lockListed(c.locked, holder));
        } else {
            recordLock.emplace(c.locked);
            ASSERT_TRUE(recordLock->holds());
            holder = recordLock->pid();
            holderName = QString::fromLatin1(ForeignRecordLock::ProcessName);
        }
        if (c.stopped)
            ::kill(pid_t(holder), SIGSTOP);

        const std::unique_ptr<ProgramRun> start = console.startAnother(false);
        const QString waiting = QStringLiteral("WARNING: The file %1 is locked by another program (%2, process %3), not "
                                               "by a second console: this start waits until it lets go; SIGTERM or Ctrl+C "
                                               "ends the wait")
                                    .arg(c.locked, holderName)
                                    .arg(holder);
        ASSERT_TRUE(start->waitForLine(waiting, DesktopConsole::WaitMs)) << start->log();
        EXPECT_TRUE(start->readFor(kStillRunningMs)) << "waits:\n" << start->log();
        EXPECT_TRUE(start->messages().filter(QStringLiteral("already running")).isEmpty()) << start->log();
        const QString stoppedLine = QStringLiteral("WARNING: The process %1 that holds %2 is stopped").arg(holder).arg(c.locked);
        EXPECT_EQ(start->messages().filter(stoppedLine).size(), c.stopped ? 1 : 0) << start->log();
        EXPECT_EQ(storage::bytesOf(console.workingFile()), workingBefore) << "no file touched while it waits";

        if (c.endTheWait) {
            start->send(SIGTERM);
            ASSERT_TRUE(start->waitForExit()) << start->log();
            EXPECT_EQ(start->exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(start->exitCode(), 0) << start->log();
            EXPECT_EQ(start->messages()
                          .filter(QStringLiteral("The wait for the other program's lock was ended: the program did not "
                                                 "start and left every file as it is"))
                          .size(),
                      1)
                << start->log();
            EXPECT_EQ(storage::bytesOf(console.workingFile()), workingBefore);
        }
        // The holder lets go.
        if (c.flock) {
            flock.closeWriteChannel();
            if (c.stopped)
                ::kill(pid_t(holder), SIGCONT);
            ASSERT_TRUE(flock.waitForFinished());
        } else {
            recordLock->letGo();
        }
        if (!c.endTheWait) {
            ASSERT_TRUE(start->waitForLine(storage::kReadyLine, DesktopConsole::WaitMs)) << start->log();
            EXPECT_EQ(start->messages().filter(QStringLiteral("The other program has let go of the lock: the start goes on")).size(), 1)
                << start->log();
            start->send(SIGTERM);
            ASSERT_TRUE(start->waitForExit()) << start->log();
            EXPECT_EQ(start->exitCode(), 0) << start->log();
        }
    }

    // A backup tool's flock on the working file: the program starts at once and stores its edits.
    QProcess flock;
    flock.start(QStringLiteral("flock"),
                {QStringLiteral("--exclusive"), QStringLiteral("--close"), console.workingFile(), QStringLiteral("cat")});
    ASSERT_TRUE(flock.waitForStarted());
    QDeadlineTimer taken(5000);
    while (!lockListed(console.workingFile(), flock.processId()) && !taken.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(lockListed(console.workingFile(), flock.processId()));
    ASSERT_TRUE(console.start());
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("locked by another program")).isEmpty())
        << console.program().log();
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);
    ASSERT_NO_FATAL_FAILURE(guard::expectTheNextEditStoredInPlace(console, before, storage::inodeOf(console.workingFile()),
                                                                  [this] { stopAndExpectCleanEnd(); }));
    flock.closeWriteChannel();
    flock.waitForFinished();
}

// Save as onto the working file of another program that runs (in another home) is refused with
// that reason: the other program's file is as it was and it runs on, and this session keeps
// its name, in the file and at the next start.
TEST_F(ProgramEndToEndTest, ASaveAsOntoAnotherRunningProgramsWorkingFileIsRefusedAndChangesNoName)
{
    QTemporaryDir other;
    ASSERT_TRUE(QDir(other.path()).mkpath(QStringLiteral("Documents")));
    const std::unique_ptr<ProgramRun> theirs = console.startAnother(false, other.path());
    ASSERT_TRUE(theirs->waitForLine(storage::kReadyLine, DesktopConsole::WaitMs)) << theirs->log();
    const QString theirFile = QDir(other.path()).filePath(QStringLiteral(".autosave.session"));
    const ino_t theirInode = storage::inodeOf(theirFile);
    ASSERT_NE(theirInode, ino_t(0));

    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const QStringList nameBefore = SessionFileRows(console.workingFile()).rows("SELECT fileUrl FROM Session");
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8);
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[5].center(), QStringLiteral("Select Location"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_TRUE(console.key(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(console.type(theirFile));
        ASSERT_TRUE(console.key(QStringLiteral("Return")));
        // The dialog asks whether the file there is to be replaced: the user says yes.
        QDeadlineTimer deadline(DesktopConsole::WaitMs);
        bool asked = false;
        for (;;) {
            bool open = false;
            for (const DisplayClient::Window& window : console.display().windowsOf(console.program().processId())) {
                open = open || window.id == dialog->id;
                if (window.id != dialog->id && window.title == dialog->title && !asked) {
                    asked = console.key(QStringLiteral("alt+y"));
                }
            }
            if (!open)
                break;
            ASSERT_FALSE(deadline.hasExpired()) << console.program().log();
            ASSERT_TRUE(console.runsFor(50)) << console.program().log();
        }
    }
    const QString reason =
        QStringLiteral("Unable to save session. The file is the working session file of another program that is running: %1")
            .arg(theirFile);
    ASSERT_TRUE(console.program().waitForLine(QStringLiteral("CRITICAL: Unable to save session. The exception was: ") + reason,
                                              DesktopConsole::WaitMs))
        << console.program().log();
    QImage told;
    ASSERT_TRUE(messageShown("save-as-refused", &told)) << console.program().log();
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("Saved session to")).isEmpty()) << console.program().log();
    EXPECT_EQ(storage::inodeOf(theirFile), theirInode);
    EXPECT_EQ(SessionFileRows(theirFile).rows("PRAGMA integrity_check"), QStringList{"ok"});
    EXPECT_TRUE(theirs->readFor(100)) << theirs->log();
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT fileUrl FROM Session"), nameBefore);
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT fileUrl FROM Session"), nameBefore);

    // The next start names the session as it was: untitled.
    ASSERT_TRUE(console.start());
    EXPECT_EQ(console.program().messages().filter(QStringLiteral("Loaded new/unsaved session in")).size(), 1)
        << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    theirs->send(SIGTERM);
    ASSERT_TRUE(theirs->waitForExit()) << theirs->log();
    EXPECT_EQ(theirs->exitCode(), 0) << theirs->log();
    EXPECT_EQ(storage::inodeOf(theirFile), theirInode);
}

// A second start while a file dialog of the program is open (the Load dialog): the console
// window comes to the front and its dialog in front of it, where the user can go on with it.
TEST_F(ProgramEndToEndTest, ASecondStartBringsTheConsoleToTheFrontWithItsOpenDialogInFront)
{
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const QVector<QRect> entries = unfoldFile();
    ASSERT_GE(entries.size(), 8);
    const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
    ASSERT_TRUE(dialog) << console.program().log();
    // Something of another program over both.
    const quint32 cover = console.display().showWindow(QRect(0, 0, 2600, 1000));
    ASSERT_NE(cover, 0u);

    const std::unique_ptr<ProgramRun> second = console.startAnother(false);
    ASSERT_TRUE(second->waitForExit(DesktopConsole::WaitMs)) << second->log();
    EXPECT_EQ(second->exitCode(), 2) << second->log();
    ASSERT_TRUE(guard::raisedFor(console, 1)) << console.program().log();
    const std::vector<quint32> order = console.display().stackingOrder();
    const auto at = [&order](quint32 window) { return std::find(order.begin(), order.end(), window) - order.begin(); };
    EXPECT_GT(at(console.consoleWindow()), at(cover)) << "the console window in front";
    EXPECT_GT(at(dialog->id), at(console.consoleWindow())) << "its dialog in front of it";
    ASSERT_NO_FATAL_FAILURE(cancelAndExpectRunning(*dialog));
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// A show grown by other means than the program: a pan row of the session's first snapshot,
// copied to millions of rows with ids of their own, all for the one panner of one channel.
namespace bloat {

constexpr long long kRepeatedRows = 4000000;
// Shown or refused within this time of the start, or of the choice of the file.
constexpr qint64 kRefusedWithinMs = 15000;
const QString kReason =
    QStringLiteral("holds more than one row for what the program keeps once: 4000000 Pan rows with snapshotId ");

std::string execute(sqlite3* handle, const std::string& sql)
{
    char* error = nullptr;
    const int code = sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, &error);
    const std::string text = error ? error : "";
    sqlite3_free(error);
    return code == SQLITE_OK ? std::string() : "failed: " + text;
}

// The first column of each row of a query.
std::vector<std::string> firstColumn(sqlite3* handle, const std::string& sql)
{
    std::vector<std::string> values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return values;
    while (sqlite3_step(statement) == SQLITE_ROW)
        values.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return values;
}

// Copies one real pan row of the first snapshot, in one transaction, until rows rows hold
// its keys.
void repeatPanRow(const QString& path, long long rows)
{
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
    const std::vector<std::string> columns = firstColumn(handle, "SELECT name FROM pragma_table_info('Pan') WHERE name <> 'id'");
    std::string names;
    std::string quoted;
    for (const std::string& column : columns) {
        names += (names.empty() ? "" : ", ") + column;
        quoted += (quoted.empty() ? "" : " || ', ' || ") + std::string("quote(") + column + ")";
    }
    const std::vector<std::string> values = firstColumn(
        handle, "SELECT " + quoted + " FROM Pan WHERE snapshotId = (SELECT id FROM Snapshot WHERE number = 1) ORDER BY id LIMIT 1");
    ASSERT_EQ(values.size(), 1u) << "a pan row of the first snapshot";
    EXPECT_EQ(execute(handle, "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                                  + std::to_string(rows - 1) + ") INSERT INTO Pan (" + names + ") SELECT " + values[0]
                                  + " FROM n; COMMIT;"),
              "");
    sqlite3_close(handle);
}

} // namespace bloat

// The grown show as the working file: the start refuses it with its reason within seconds,
// keeps it aside whole and starts clean; with the file put back, SIGTERM or a close of the window
// late in the same check ends the program at once and leaves the file as it was.
TEST_F(ProgramEndToEndTest, AWorkingFileWithMillionsOfRowsForOneKeyIsRefusedWithItsReasonAndAStopOrCloseInItsCheckIsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    ASSERT_NO_FATAL_FAILURE(bloat::repeatPanRow(console.workingFile(), bloat::kRepeatedRows));
    // Last written well before each start below, as a working file an earlier run left.
    ASSERT_TRUE(dateModificationBack(console.workingFile()));
    const QStringList panRows = SessionFileRows(console.workingFile()).rows("SELECT count(*) FROM Pan");

    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(console.launch());
    // The refusal ends the check: the stops below come well before it.
    ASSERT_TRUE(console.program().waitForMatch(QRegularExpression(QStringLiteral(".*The unreadable session file was moved to .*")),
                                               int(std::max<qint64>(0, bloat::kRefusedWithinMs - sinceStart.elapsed()))))
        << "not refused within " << bloat::kRefusedWithinMs << " ms:\n"
        << console.program().log();
    const qint64 refusedMs = sinceStart.elapsed();
    ASSERT_TRUE(console.program().waitForLine(storage::kReadyLine,
                                              int(std::max<qint64>(0, bloat::kRefusedWithinMs - sinceStart.elapsed()))))
        << "no session shown within " << bloat::kRefusedWithinMs << " ms:\n"
        << console.program().log();
    EXPECT_FALSE(console.program().messages().filter(bloat::kReason).isEmpty()) << console.program().log();
    QImage told;
    ASSERT_TRUE(messageShown("session-not-read", &told)) << console.program().log();
    // Kept aside whole, under the name the Load dialog lists.
    const QStringList kept = QDir(console.documents()).entryList({"autosave.unreadable-*.session"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << console.program().log();
    const QString keptPath = QDir(console.documents()).filePath(kept.front());
    EXPECT_EQ(SessionFileRows(keptPath).rows("SELECT count(*) FROM Pan"), panRows);
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 1; }))
        << "the message read";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());

    // The same file as the working file again, and SIGTERM or a close of the window late in its
    // check. How long the check takes varies with the cores other work leaves it: a stop that
    // came after the refusal is tried again earlier, with the file put back.
    const QString refusedLine = QStringLiteral("The unreadable session file was moved to");
    const auto putBack = [&] {
        const QStringList keptNow = QDir(console.documents()).entryList({"autosave.unreadable-*.session"}, QDir::Files);
        ASSERT_LE(keptNow.size(), 1) << keptNow.join(' ').toStdString();
        // None when the last stop came in the check: the file is still the working file.
        if (keptNow.isEmpty())
            return;
        const QString from = QDir(console.documents()).filePath(keptNow.front());
        for (const QString& suffix : {QString(), QStringLiteral("-journal")}) {
            QFile::remove(console.workingFile() + suffix);
            if (QFileInfo::exists(from + suffix)) {
                ASSERT_TRUE(QFile::rename(from + suffix, console.workingFile() + suffix));
            }
        }
    };
    const auto stopInTheCheck = [&](const std::function<void()>& stop, const char* stopped) {
        constexpr int kTries = 4;
        for (int attempt = 1;; ++attempt) {
            ASSERT_NO_FATAL_FAILURE(putBack());
            const qint64 stopAtMs = refusedMs * 2 / 3 / (qint64(1) << (attempt - 1));
            sinceStart.restart();
            ASSERT_TRUE(console.launch());
            while (sinceStart.elapsed() < stopAtMs && console.runsFor(10)) {
            }
            ASSERT_NO_FATAL_FAILURE(stop());
            expectLastStopWithin(QuitSweep::quitBoundMs(console.program()));
            if (console.program().messages().filter(refusedLine).isEmpty() || attempt == kTries)
                break;
            std::cout << stopped << " after the refusal at " << stopAtMs << " ms; again earlier" << std::endl;
        }
        expectEndedBeforeWithTheFileWhole(refusedLine, stopped, "SELECT count(*) FROM Pan", panRows);
    };
    stopInTheCheck([&] { stopAndExpectCleanEnd(); }, "stopped");
    stopInTheCheck(
[&] { closeAndExpectCleanEnd(); }, "closed");
}

// The grown show chosen through Load: "Cannot Open Session" within seconds, with its reason in
// the log, and the session the user had goes on as it was.
TEST_F(ProgramEndToEndTest, LoadingAShowWithMillionsOfRowsForOneKeyIsRefusedWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    const QString show = QDir(console.documents()).filePath(QStringLiteral("grown show.session"));
    ASSERT_TRUE(QFile::copy(console.workingFile(), show));
    ASSERT_NO_FATAL_FAILURE(bloat::repeatPanRow(show, bloat::kRepeatedRows));
    const QStringList panRows = SessionFileRows(show).rows("SELECT count(*) FROM Pan");

    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const QStringList sessionBefore = SessionFileRows(console.workingFile()).rows("SELECT id, name FROM Session");
    const QVector<QRect> entries = unfoldFile();
    ASSERT_GE(entries.size(), 8);
    const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
    ASSERT_TRUE(dialog) << console.program().log();
    QElapsedTimer sinceChoice;
    sinceChoice.start();
    ASSERT_NO_FATAL_FAILURE(choose(*dialog, show));
    QImage refused;
    ASSERT_TRUE(messageShown("cannot-open-grown-show", &refused)) << console.program().log();
    EXPECT_LE(sinceChoice.elapsed(), bloat::kRefusedWithinMs) << console.program().log();
    EXPECT_FALSE(console.program().messages().filter(bloat::kReason).isEmpty()) << console.program().log();
    ASSERT_TRUE(console.click(at::keepCurrentButton));
    ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() >= 4; }))
        << "back at the session menu";
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT id, name FROM Session"), sessionBefore);
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA quick_check"), QStringList{"ok"});
    EXPECT_EQ(SessionFileRows(show).rows("SELECT count(*) FROM Pan"), panRows);
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

namespace bigShow {

// A theatre show: the program's own session grown to this many snapshots.
constexpr int kSnapshots = 700;
const QString kShownLine = QStringLiteral("Session has number of snapshots: %1").arg(kSnapshots);
// Shown within these times of the start, and of the choice in the Load dialog; memory held
// after the open, and after a show run through every snapshot. The times hold for an
// optimised build; a debug build is checked for all the rest.
constexpr qint64 kShownAtStartWithinMs = 4000;
constexpr qint64 kLoadedWithinMs = 8000;
constexpr double kOpenResidentMiB = 600;
constexpr double kAfterShowRunResidentMiB = 1024;
#ifdef NDEBUG
constexpr bool kTimed = true;
#else
constexpr bool kTimed = false;
#endif

// Grows the file to the show, with the general-purpose input set to fire the next snapshot,
// as a show run by a pulse from the stage has it; dated back, as a show made before the day.
void makeShow(const QString& path)
{
    ASSERT_TRUE(GrownShow::grow(path, kSnapshots));
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
    EXPECT_EQ(bloat::execute(handle, "UPDATE Session SET gpiSnapshotTrigger = 65535"), "");
    sqlite3_close(handle);
    ASSERT_TRUE(dateModificationBack(path));
}

} // namespace bigShow

// A show of 700 snapshots as the working file: shown soon after the start in little memory,
// and a SIGTERM in the middle of that load ends the program at once with the show as it was.
TEST_F(ProgramEndToEndTest, AShowOfSevenHundredSnapshotsIsShownSoonAfterTheStartAndAStopInItsLoadIsAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    ASSERT_NO_FATAL_FAILURE(bigShow::makeShow(console.workingFile()));
    const QStringList snapshots = SessionFileRows(console.workingFile()).rows("SELECT count(*) FROM Snapshot");

    QElapsedTimer sinceStart;
    sinceStart.start();
    ASSERT_TRUE(console.launch());
    ASSERT_TRUE(console.program().waitForLine(bigShow::kShownLine, DesktopConsole::WaitMs)) << console.program().log();
    const qint64 shownMs = sinceStart.elapsed();
    ASSERT_TRUE(console.waitUntilUncovered()) << console.program().log();
    const qint64 uncoveredMs = sinceStart.elapsed();
    const double resident = residentMiB(console.program().processId());
    std::cout << "shown after " << shownMs << " ms, uncovered after " << uncoveredMs << " ms, resident " << resident
              << " MiB" << std::endl;
    if (bigShow::kTimed) {
        EXPECT_LE(shownMs, bigShow::kShownAtStartWithinMs) << console.program().log();
    }
    EXPECT_GT(resident, 0);
    EXPECT_LT(resident, bigShow::kOpenResidentMiB);
    shot(console.settledGrab(), "shown");
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());

    // Started again, and stopped halfway through the load.
    sinceStart.restart();
    ASSERT_TRUE(console.launch());
    while (sinceStart.elapsed() < shownMs / 2 && console.runsFor(10)) {
    }
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    expectLastStopWithin(QuitSweep::quitBoundMs(console.program()));
    expectEndedBeforeWithTheFileWhole(bigShow::kShownLine, "stopped", "SELECT count(*) FROM Snapshot", snapshots);
}

// The same show chosen through Load: shown within seconds, the load telling which snapshot it
// is at while the window goes on drawing; a show run recalls every snapshot in turn, each on a
// pulse of the general-purpose input, in less than a gigabyte; a SIGTERM in the middle of a
// second Load ends the program at once with the working file whole.
TEST_F(ProgramEndToEndTest, AShowOfSevenHundredSnapshotsLoadsInSecondsRunsThroughEverySnapshotAndAStopInItsLoadIsAtOnce)
{
    // The show has the session menu on its macro bar, as the session it was made from.
    ASSERT_NO_FATAL_FAILURE(sessionMenuPlacedAndStopped());
    const QString show = QDir(console.documents()).filePath(QStringLiteral("tour.session"));
    ASSERT_TRUE(QFile::copy(console.workingFile(), show));
    ASSERT_NO_FATAL_FAILURE(bigShow::makeShow(show));

    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const QString loadStart = QStringLiteral("Starting load of session from %1").arg(show);
    const QRegularExpression loaded(
        QStringLiteral("^Loaded session from %1 in \\d+ milliseconds$").arg(QRegularExpression::escape(show)));
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8);
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, show));
    }
    QElapsedTimer sinceChoice;
    sinceChoice.start();
    // Grabbed while the load goes on: the indicator's count and ring move between grabs.
    QImage firstGrab;
    QImage lastGrab;
    while (console.program().messages().indexOf(loaded) < 0 && sinceChoice.elapsed() < DesktopConsole::WaitMs) {
        const QImage drawn = console.grab();
        if (console.program().messages().contains(loadStart) && console.program().messages().indexOf(loaded) < 0
            && !drawn.isNull())
            (firstGrab.isNull() ? firstGrab : lastGrab) = drawn;
        if (!console.runsFor(150))
            break;
    }
    ASSERT_GE(console.program().messages().indexOf(loaded), 0) << console.program().log();
    ASSERT_TRUE(console.program().waitForLine(bigShow::kShownLine, DesktopConsole::WaitMs)) << console.program().log();
    const qint64 loadedMs = sinceChoice.elapsed();
    ASSERT_TRUE(console.waitUntilUncovered()) << console.program().log();
    const double resident = residentMiB(console.program().processId());
    std::cout << "loaded after " << loadedMs << " ms, resident " << resident << " MiB" << std::endl;
    if (bigShow::kTimed) {
        EXPECT_LE(loadedMs, bigShow::kLoadedWithinMs) << console.program().log();
    }
    EXPECT_LT(resident, bigShow::kOpenResidentMiB);
    ASSERT_FALSE(firstGrab.isNull()) << "nothing grabbed during the load";
    ASSERT_FALSE(lastGrab.isNull()) << "grabbed only once during the load";
    shot(firstGrab, "loading-first");
    shot(lastGrab, "loading-later");
    EXPECT_FALSE(drawnAlike(firstGrab, lastGrab)) << "the window was drawn anew during the load";

    // The show run: a pulse on the input (B on the keyboard) fires the next snapshot; each is
    // recalled before the next pulse.
    ASSERT_NO_FATAL_FAILURE(closeAll());
    ASSERT_TRUE(console.focusConsoleWindow());
    QElapsedTimer showRun;
    showRun.start();
    for (int number = 2; number <= bigShow::kSnapshots; ++number) {
        ASSERT_TRUE(console.key(QStringLiteral("b")));
        ASSERT_TRUE(console.program().waitForMatch(
            QRegularExpression(QStringLiteral("^Loaded snapshot \"Cue %1\" in .*").arg(number)), DesktopConsole::WaitMs))
            << "snapshot " << number << ":\n"
            << console.program().log();
    }
    const double afterShowRun = residentMiB(console.program().processId());
    std::cout << "show run of " << bigShow::kSnapshots - 1 << " recalls in " << showRun.elapsed() << " ms, resident "
              << afterShowRun << " MiB" << std::endl;
    EXPECT_GT(afterShowRun, 0);
    EXPECT_LT(afterShowRun, bigShow::kAfterShowRunResidentMiB);
    shot(console.settledGrab(), "after-show-run");

    // Load again, and SIGTERM halfway through.
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const int loads = console.program().messages().filter(loadStart).size();
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8);
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[6].center(), QStringLiteral("Select Session File"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, show));
    }
    sinceChoice.restart();
    while (console.program().messages().filter(loadStart).size() == loads && sinceChoice.elapsed() < DesktopConsole::WaitMs
           && console.runsFor(5)) {
    }
    ASSERT_EQ(console.program().messages().filter(loadStart).size(), loads + 1) << console.program().log();
    while (sinceChoice.elapsed() < loadedMs / 2 && console.runsFor(10)) {
    }
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    expectLastStopWithin(QuitSweep::quitBoundMs(console.program()));
    EXPECT_EQ(console.program().messages().indexOf(loaded, console.program().messages().lastIndexOf(loadStart)), -1)
        << "stopped before the end of the load:\n"
        << console.program().log();
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA quick_check"), QStringList{"ok"});
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT count(*) FROM Session"), QStringList{"1"});
    EXPECT_EQ(SessionFileRows(show).rows("PRAGMA quick_check"), QStringList{"ok"});
}

// Another client's lock of a few seconds delays a fader move, which reaches the file once the
// lock goes. A SIGTERM under such a lock, one of a few seconds or one that outlasts the whole
// stop (as a 30 s lock does), ends the program within two seconds of its own time; the file
// never took the move, and the next start writes it there and shows it.
TEST_F(ProgramEndToEndTest, AnotherClientsLockDelaysAFaderMoveAndASigtermUnderItEndsAtOnceButLosesNeither)
{
    constexpr int kLockHeldMs = 3000;
    ASSERT_TRUE(console.start());
    const QImage strips = console.settledGrab();
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);

    {
        SessionFileLock lock(console.workingFile());
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        QImage moved;
        ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips, &moved));
        shot(moved, "moved-while-locked");
        ASSERT_TRUE(console.runsFor(kLockHeldMs));
    }
    QStringList stored =
        firstInputGainsSettled(console, [&](const QStringList& rows) { return rows.value(0) != before[0]; });
    ASSERT_EQ(stored.size(), 1);
    ASSERT_NE(stored[0], before[0]) << "the move reached the file";

    const QString kept = QDir(console.home()).filePath(QStringLiteral(".autosave.kept-changes"));
    struct Case
    {
        const char* name;
        // How long the lock is held from the stop signal on; past the stop, it makes no
        // difference how long.
        int heldAfterSignalMs;
    };
    const Case cases[] = {{"a lock of a few seconds", kLockHeldMs}, {"a lock that outlasts the stop", 0}};
    bool running = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!running)
            ASSERT_TRUE(console.start());
        const QImage settled = console.settledGrab();
        QImage moved;
        {
            SessionFileLock lock(console.workingFile());
            ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
            ASSERT_NO_FATAL_FAILURE(moveFirstFader(settled));
            moved = console.settledGrab();
            QElapsedTimer held;
            held.start();
            ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
            running = false;
            expectLastStopWithin(QuitSweep::quitBoundMs(console.program()));
            EXPECT_TRUE(QFileInfo(kept).isFile()) << console.program().log();
            QThread::msleep(static_cast<unsigned long>(std::max<qint64>(0, c.heldAfterSignalMs - held.elapsed())));
        }
        EXPECT_EQ(firstInputGains(console.workingFile()), stored) << "the file never took the move";
        EXPECT_TRUE(console.program().messages().filter(QStringLiteral("database is locked")).isEmpty())
            << console.program().log();

        ASSERT_TRUE(console.start());
        running = true;
        EXPECT_FALSE(QFileInfo::exists(kept)) << console.program().log();
        EXPECT_EQ(console.program().messages().filter(QStringLiteral("Stored the ")).size(), 1) << console.program().log();
        const QStringList next = firstInputGains(console.workingFile());
        ASSERT_EQ(next.size(), 1);
        EXPECT_NE(next[0], stored[0]) << "the next start wrote the move";
        const QImage shown = console.settledGrab();
        shot(shown, c.heldAfterSignalMs > 0 ? "next-start-after-a-short-lock" : "next-start-after-a-lasting-lock");
        EXPECT_TRUE(faderAlike(shown, moved)) << "and shows it";
        stored = next;
    }
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    expectLastStopWithin(QuitSweep::quitBoundMs(console.program()));
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"})
        << console.program().log();
    EXPECT_EQ(firstInputGains(console.workingFile()), stored);
}

// The X display goes away under the running program: the X server ended, or gone at once as a
// dropped remote session leaves it, a moment after a fader move. The program ends in order with
// its own status (3), never by a crash: the move is in the working file, marked as cleanly
// closed; under another client's lock that outlasts the stop the move is kept as at any quit,
// and the next start stores it. The lock file goes, and the next start says nothing of a run
// that did not end normally.
TEST_F(ProgramEndToEndTest, ADisplayThatGoesAwayEndsTheProgramInOrderWithItsOwnStatusAndLosesNoMove)
{
    // The status the README gives a program whose display went away.
    constexpr int kDisplayLostStatus = 3;
    const QString said =
        QStringLiteral("WARNING: The display went away: the program stops as on a quit and ends with status 3");
    struct Case
    {
        const char* name;
        int signalNumber;
        bool lockedByAnotherClient;
    };
    const Case cases[] = {{"the X server ended", SIGTERM, false},
                          {"the X server gone at once", SIGKILL, false},
                          {"the X server gone under another client's lasting lock", SIGKILL, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The program of this build, or of the build with the sanitizers (scripts/quit-sweep.sh).
        DesktopConsole own(QuitSweep::program(), QuitSweep::importPath());
        ASSERT_TRUE(own.start());
        const QStringList before = firstInputGains(own.workingFile());
        ASSERT_EQ(before.size(), 1);
        const QImage strips = own.settledGrab();
        std::optional<SessionFileLock> lock;
        if (c.lockedByAnotherClient) {
            lock.emplace(own.workingFile());
            ASSERT_TRUE(lock->held()) << lock->failure().toStdString();
        }
        ASSERT_TRUE(own.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
        ASSERT_TRUE(own.waitForScene([&](const QImage& drawn) { return !faderAlike(drawn, strips); }))
            << own.program().log();
        ASSERT_TRUE(own.endDisplay(c.signalNumber));
        ASSERT_TRUE(own.program().waitForExit(ProgramRun::StopTimeoutMs)) << own.program().log();
        EXPECT_EQ(own.program().exitStatus(), QProcess::NormalExit) << own.program().log();
        EXPECT_EQ(own.program().exitCode(), kDisplayLostStatus) << own.program().log();
        EXPECT_EQ(own.program().messages().filter(said).size(), 1) << own.program().log();
        const std::vector<std::string> misuse = QuitSweep::misuseLines(own.program());
        EXPECT_TRUE(misuse.empty()) << misuse.front() << "\n" << own.program().log();
        EXPECT_FALSE(QFileInfo::exists(QDir(own.home()).filePath(QStringLiteral(".autosave.lock"))))
            << "the lock goes with the program";
        const QString kept = QDir(own.home()).filePath(QStringLiteral(".autosave.kept-changes"));
        if (c.lockedByAnotherClient) {
            EXPECT_TRUE(QFileInfo(kept).isFile()) << own.program().log();
            lock.reset();
            EXPECT_EQ(firstInputGains(own.workingFile()), before) << "the file never took the move";
        } else {
            EXPECT_FALSE(QFileInfo::exists(kept)) << own.program().log();
            EXPECT_EQ(SessionFileRows(own.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
            const QStringList stored = firstInputGains(own.workingFile());
            ASSERT_EQ(stored.size(), 1);
            EXPECT_NE(stored[0], before[0]) << "the move is in the file";
        }

        // The next start, without a display, has the move and nothing to tell of the last run.
        const std::unique_ptr<ProgramRun> next = own.startAnother(false);
        ASSERT_TRUE(next->waitForLine(storage::kReadyLine, DesktopConsole::WaitMs)) << next->log();
        EXPECT_TRUE(next->messages().filter(kLastRunLine).isEmpty()) << next->log();
        EXPECT_EQ(next->messages().filter(QStringLiteral("Stored the ")).size(), c.lockedByAnotherClient ? 1 : 0)
            << next->log();
        next->send(SIGTERM);
        ASSERT_TRUE(next->waitForExit()) << next->log();
        EXPECT_EQ(next->exitCode(), 0) << next->log();
        const QStringList after = firstInputGains(own.workingFile());
        ASSERT_EQ(after.size(), 1);
        EXPECT_NE(after[0], before[0]) << "the move is in the file";
        EXPECT_FALSE(QFileInfo::exists(kept));
    }
}

// Whether the notice of a session file held by another program is drawn: its border, in the
// colour of the snapshot column, at the foot of the last screen.
bool heldFileNoticeDrawn(const QImage& scene)
{
    const QColor border(QStringLiteral("#ec7819"));
    int found = 0;
    for (int y = DesktopConsole::SceneHeight / 2; y < std::min(scene.height(), DesktopConsole::SceneHeight); ++y) {
        for (int x = DesktopConsole::ScreenWidth; x < scene.width(); x += 2) {
            if (scene.pixelColor(x, y) == border)
                ++found;
        }
    }
    return found > 200;
}

// The working file grown to a show of the snapshots given, starting at the first, whose
// general-purpose input fires the next snapshot (B on the keyboard is its pulse); dated back, as
// a show made before the day.
void growShowFiredByB(const QString& path, int snapshots)
{
    ASSERT_TRUE(GrownShow::grow(path, snapshots));
    {
        Kestrune::Database::SqLiteDatabase file(path, Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        file.execute("UPDATE Session SET gpiSnapshotTrigger = 65535, defaultSnapshotNumber = 1;");
    }
    ASSERT_TRUE(dateModificationBack(path));
}

// The window answers while another program holds the file: the lock lasts to the end of the
// block the actions run in, so a window that waited for it would not answer within it at all.
// The bound only catches an answer far later than a busy machine explains.
constexpr qint64 kAnswerUnderLockWithinMs = 15000;

// Another program holds the working file for as long as the test likes (as a backup tool or an
// sqlite3 shell would). Next recalls the snapshots read ahead while the show waited at once (the
// next one at least); the first beyond them waits for its records, and once the program has
// waited a second for the file the screen says so, naming the file, and the window answers
// throughout: a further Next stops the waiting recall, and the session menu opens and closes.
// Once the file is free the notice goes, the snapshot asked for last is recalled, and it reaches
// the file as the current snapshot.
TEST_F(ProgramEndToEndTest, AnotherProgramsLastingLockIsToldOnScreenAndTheWindowAnswersThroughARecall)
{
    // The show reads at most seventeen snapshots ahead (sixteen around the current one, and one
    // more as a recall ends): the recall of one of the first nineteen waits for the file.
    constexpr int kSnapshots = 20;
    // A snapshot read ahead is recalled from memory: far within this, however busy the machine.
    constexpr int kReadAheadRecalledWithinMs = 10000;
    ASSERT_NO_FATAL_FAILURE(sessionMenuPlacedAndStopped());
    ASSERT_NO_FATAL_FAILURE(growShowFiredByB(console.workingFile(), kSnapshots));
    ASSERT_TRUE(console.start());
    ASSERT_FALSE(heldFileNoticeDrawn(console.settledGrab()));
    ASSERT_TRUE(console.focusConsoleWindow());
    const int before = console.program().messages().size();
    const QString heldLine = QStringLiteral("SqlWorker: Another program holds the session file %1; changes wait and "
                                            "are stored once it lets go of it.")
                                 .arg(QDir::toNativeSeparators(console.workingFile()));
    const auto loadedLine = [](int number) {
        return QRegularExpression(QStringLiteral("^Loaded snapshot \"Cue %1\" in .*").arg(number));
    };

    // The first snapshot whose recall waits for the file.
    int waiting = 0;
    {
        SessionFileLock lock(console.workingFile());
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        for (int number = 2; number < kSnapshots && !waiting; ++number) {
            ASSERT_TRUE(console.key(QStringLiteral("b")));
            if (!console.program().waitForMatch(loadedLine(number), kReadAheadRecalledWithinMs))
                waiting = number;
        }
        ASSERT_GT(waiting, 0) << "one recall waits for the file:\n" << console.program().log();
        ASSERT_GT(waiting, 2) << "the next snapshot, read ahead, is recalled at once:\n" << console.program().log();
        QImage held;
        ASSERT_TRUE(console.waitForScene(heldFileNoticeDrawn, &held)) << console.program().log();
        shot(held, "recall-waits");
        EXPECT_TRUE(console.program().messages().contains(heldLine)) << console.program().log();

        // Next again, while the recall still waits.
        ASSERT_TRUE(console.key(QStringLiteral("b")));
        QElapsedTimer answered;
        answered.start();
        ASSERT_NO_FATAL_FAILURE(openSessionMenu());
        ASSERT_NO_FATAL_FAILURE(closeAll());
        EXPECT_LT(answered.elapsed(), kAnswerUnderLockWithinMs) << "the menu opened and closed during a recall";
        EXPECT_TRUE(heldFileNoticeDrawn(console.grab())) << "still told while the file is held";
        EXPECT_EQ(console.program().messages().mid(before).filter(QStringLiteral("Loaded snapshot")).size(), waiting - 2)
            << console.program().log();
    }
    QImage freed;
    EXPECT_TRUE(console.waitForScene([](const QImage& drawn) { return !heldFileNoticeDrawn(drawn); }, &freed))
        << console.program().log();
    shot(freed, "freed");
    ASSERT_TRUE(console.program().waitForMatch(loadedLine(waiting + 1), DesktopConsole::WaitMs))
        << "the snapshot asked for last:\n"
        << console.program().log();
    EXPECT_TRUE(console.program().messages().filter(loadedLine(waiting)).isEmpty()) << console.program().log();
    const QStringList current{QString::number(waiting + 1)};
    EXPECT_EQ(SessionFileRows::rowsOnceEqual(console.workingFile(), "SELECT defaultSnapshotNumber FROM Session", current),
              current)
        << console.program().log();
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("DB ERROR")).isEmpty()) << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// A plug-in asks for a new snapshot while a recall waits for another program's lock on the
// file (the plug-in asks for the recall of the last snapshot, which nothing has read yet, and
// then for a new snapshot after it, as the show's first Next starts). The new snapshot is made
// from the console the recall leaves, so it waits for that recall's end, but not on the
// window's thread: the window answers throughout. Once the file is free the recall ends, and
// the new snapshot is made after it, recalled and stored.
TEST_F(ProgramEndToEndTest, APluginsInsertNewDuringARecallThatWaitsForTheFileLeavesTheWindowAnswering)
{
    constexpr int kSnapshots = 20;
    ASSERT_NO_FATAL_FAILURE(sessionMenuPlacedAndStopped());
    ASSERT_TRUE(QuitSweep::installPlugin(console.home(), "libcore_insert_during_recall.dylib"));
    ASSERT_NO_FATAL_FAILURE(growShowFiredByB(console.workingFile(), kSnapshots));
    ASSERT_TRUE(console.start());
    ASSERT_TRUE(QuitSweep::waitForPluginsStarted(console.program(), 1)) << console.program().log();
    ASSERT_FALSE(heldFileNoticeDrawn(console.settledGrab()));
    ASSERT_TRUE(console.focusConsoleWindow());
    const int before = console.program().messages().size();

    {
        SessionFileLock lock(console.workingFile());
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        ASSERT_TRUE(console.key(QStringLiteral("b")));
        // The notice of the held file comes a second after the recall of 20 began to wait,
        // drawn by a window that does not wait.
        QImage held;
        ASSERT_TRUE(console.waitForScene(heldFileNoticeDrawn, &held)) << console.program().log();
        shot(held, "insert-waits-for-the-recall");
        EXPECT_TRUE(console.program().waitForLine(QStringLiteral("Snapshot creation waits for the recall in progress to end"),
                                                  DesktopConsole::WaitMs))
            << console.program().log();

        QElapsedTimer answered;
        answered.start();
        ASSERT_NO_FATAL_FAILURE(openSessionMenu());
        ASSERT_NO_FATAL_FAILURE(closeAll());
        EXPECT_LT(answered.elapsed(), kAnswerUnderLockWithinMs) << "the menu opened and closed while the Insert New waited";
        EXPECT_TRUE(console.program().messages().mid(before).filter(QStringLiteral("Creating new snapshot")).isEmpty())
            << console.program().log();
    }
    // Once 20 is recalled, the new snapshot is made after it and recalled.
    ASSERT_TRUE(console.program().waitForMatch(
        QRegularExpression(QStringLiteral("^Creating new snapshot with number: %1 and id: .*").arg(kSnapshots + 1)),
        DesktopConsole::WaitMs))
        << console.program().log();
    const QStringList current{QString::number(kSnapshots + 1)};
    EXPECT_EQ(SessionFileRows::rowsOnceEqual(console.workingFile(), "SELECT defaultSnapshotNumber FROM Session", current),
              current)
        << console.program().log();
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT count(*) FROM Snapshot WHERE number BETWEEN 1 AND 65533"),
              current);
    const QStringList after = console.program().messages().mid(before);
    const int recalled = after.indexOf(QRegularExpression(QStringLiteral("^Loaded snapshot \"Cue %1\" in .*").arg(kSnapshots)));
    const int created = after.indexOf(QRegularExpression(QStringLiteral("^Creating new snapshot with number: .*")));
    EXPECT_GE(recalled, 0) << console.program().log();
    EXPECT_LT(recalled, created) << "made once the recall of 20 had ended:\n" << console.program().log();
    EXPECT_TRUE(after.filter(QStringLiteral("DB ERROR")).isEmpty()) << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// A Save as while another program holds the working file: the copy waits for the file, the
// screen says so and the window answers meanwhile; once the file is free the copy is written
// and the notice goes.
TEST_F(ProgramEndToEndTest, ASaveAsDuringAnotherProgramsLastingLockWaitsWithTheWindowAnsweringAndIsWrittenOnceItGoes)
{
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    const QString show = QDir(console.documents()).filePath(QStringLiteral("show1.session"));

    {
        SessionFileLock lock(console.workingFile());
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        ASSERT_NO_FATAL_FAILURE(chooseSaveAs(QStringLiteral("show1")));
        QImage held;
        ASSERT_TRUE(console.waitForScene(heldFileNoticeDrawn, &held)) << console.program().log();
        shot(held, "save-as-waits");

        QElapsedTimer answered;
        answered.start();
        ASSERT_NO_FATAL_FAILURE(closeAll());
        ASSERT_NO_FATAL_FAILURE(openSessionMenu());
        ASSERT_NO_FATAL_FAILURE(closeAll());
        EXPECT_LT(answered.elapsed(), kAnswerUnderLockWithinMs) << "the menu closed, opened and closed during the save";
        EXPECT_FALSE(QFileInfo::exists(show));
        EXPECT_TRUE(console.program().messages().filter(QStringLiteral("Saved session to")).isEmpty())
            << console.program().log();
    }
    ASSERT_TRUE(console.program().waitForLine(QStringLiteral("Saved session to %1").arg(show), DesktopConsole::WaitMs))
        << console.program().log();
    EXPECT_EQ(SessionFileRows(show).rows("PRAGMA integrity_check"), QStringList{"ok"});
    QImage freed;
    EXPECT_TRUE(console.waitForScene([](const QImage& drawn) { return !heldFileNoticeDrawn(drawn); }, &freed))
        << console.program().log();
    shot(freed, "save-as-freed");
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

namespace snapshotActions {

// The session menu's snapshot rows, one under the other, and the actions at their right end once
// a row is selected ("Update" left of "Fire") or the list is edited ("Delete").
constexpr int kRowStep = 65;
QPoint row(int number)
{
    return at::firstSnapshotRow + QPoint(0, kRowStep * (number - 1));
}
QPoint updateButton(int number)
{
    return at::fireButton + QPoint(-64, kRowStep * (number - 1));
}
QPoint deleteButton(int number)
{
    return at::fireButton + QPoint(-128, kRowStep * (number - 1));
}

const char* const kSnapshotCount = "SELECT count(*) FROM Snapshot WHERE number BETWEEN 1 AND 65533";
const char* const kSnapshotNames = "SELECT group_concat(name, ',') FROM (SELECT name FROM Snapshot "
                                   "WHERE number BETWEEN 1 AND 65533 ORDER BY number)";
// The first input's level in the fourth snapshot beside its saved level, and the snapshot's mark.
const char* const kFourthStored =
    "SELECT c.gain = c.gain_saved, s.hasUnsavedChanges FROM Channel c JOIN Snapshot s ON s.id = c.snapshotId "
    "WHERE s.number = 4 AND c.type = 0 AND c.channelNumber = (SELECT min(channelNumber) FROM Channel WHERE type = 0)";

// The first input's level in the fourth snapshot beside that in the first, beside its own saved
// level, and the fourth snapshot's mark.
const char* const kFourthTakesTheFirst =
    "SELECT c4.gain = c1.gain, c4.gain = c4.gain_saved, s4.hasUnsavedChanges FROM Snapshot s4 "
    "JOIN Channel c4 ON c4.snapshotId = s4.id JOIN Snapshot s1 ON s1.number = 1 "
    "JOIN Channel c1 ON c1.snapshotId = s1.id AND c1.type = c4.type AND c1.channelNumber = c4.channelNumber "
    "WHERE s4.number = 4 AND c4.type = 0 AND c4.channelNumber = (SELECT min(channelNumber) FROM Channel WHERE type = 0)";

} // namespace snapshotActions

// Another program holds the working file for good while a snapshot action is asked for: the
// window answers throughout (the session menu closes and opens, a fader moves), the screen tells
// of the held file, and once the file is free the action is in it, and so is the fader's move.
TEST_F(ProgramEndToEndTest, ASnapshotActionDuringAnotherProgramsLastingLockLeavesTheWindowAnsweringAndReachesTheFile)
{
    using namespace snapshotActions;
    constexpr int kSnapshots = 4;
    struct Case
    {
        const char* name;
        // Done before the file is held, with the session menu open; it leaves the menu open.
        std::function<void()> prepare;
        // The action, asked for while the file is held, with the session menu open.
        std::function<void()> act;
        const char* query;
        QStringList stored;
        // Done once the file is free, with the session menu closed; it leaves the menu closed.
        std::function<void()> finish = [] {};
    };
    const auto click = [this](const QPoint& point) { ASSERT_TRUE(console.click(point)); };
    const auto look = [this](const char* name) { shot(console.settledGrab(), name); };
    const std::vector<Case> cases{
        {"insert new", [] {}, [&] { click(at::insertNewButton); }, kSnapshotCount, {"5"}},
        {"update", [] {},
         [&] {
             click(row(4));
             look("update-offered");
             click(updateButton(4));
         },
         kFourthStored, {"1|0"}},
        {"delete", [] {},
         [&] {
             click(at::editButton);
             look("edit");
             click(deleteButton(3));
             look("delete-asked");
             click(at::confirmYesButton);
         },
         kSnapshotNames, {"Snapshot 1,Cue 2,Cue 4"}},
        // The fader moves in the first and the fourth snapshot, and "Confirm" saves both.
        {"update multiple",
         [&] {
             click(at::updateMultipleButton);
             click(row(4));
             look("multi-edit");
             ASSERT_NO_FATAL_FAILURE(closeAll());
             ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
             ASSERT_NO_FATAL_FAILURE(openSessionMenu());
         },
         [&] { click(at::updateMultipleButton); }, kFourthStored, {"1|0"}},
        // The fourth snapshot is added to a multi-edit while the file is held: the fader's move
        // made after it reaches it too, and "Confirm" saves it.
        {"add to a multi-edit", [&] { click(at::updateMultipleButton); },
         [&] {
             click(row(4));
             look("multi-edit-add");
         },
         kFourthTakesTheFirst, {"1|1|0"},
         [&] {
             ASSERT_NO_FATAL_FAILURE(openSessionMenu());
             click(at::updateMultipleButton);
             look("multi-edit-confirmed");
             ASSERT_NO_FATAL_FAILURE(closeAll());
         }},
    };

    ASSERT_NO_FATAL_FAILURE(sessionMenuPlacedAndStopped());
    const QString original = console.workingFile() + QStringLiteral(".original");
    ASSERT_TRUE(GrownShow::grow(console.workingFile(), kSnapshots));
    {
        Kestrune::Database::SqLiteDatabase file(console.workingFile(),
                                                Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
        // The fourth snapshot holds a level not updated yet, and is not read at the start.
        file.execute("UPDATE Session SET defaultSnapshotNumber = 1;"
                     "UPDATE Snapshot SET hasUnsavedChanges = 1 WHERE number = 4;"
                     "UPDATE Channel SET gain = gain_saved - 6 WHERE type = 0 AND snapshotId = "
                     "(SELECT id FROM Snapshot WHERE number = 4);");
    }
    ASSERT_TRUE(dateModificationBack(console.workingFile()));
    ASSERT_TRUE(QFile::copy(console.workingFile(), original));
    const QStringList levels = firstInputGains(console.workingFile());
    ASSERT_EQ(levels.size(), kSnapshots);
    const QString level = levels[0].section('|', 1);

    for (const Case& action : cases) {
        SCOPED_TRACE(action.name);
        QFile::remove(console.workingFile());
        ASSERT_TRUE(QFile::copy(original, console.workingFile()));
        ASSERT_TRUE(dateModificationBack(console.workingFile()));
        ASSERT_TRUE(console.start());
        const QImage strips = console.settledGrab();
        ASSERT_NO_FATAL_FAILURE(openSessionMenu());
        ASSERT_NO_FATAL_FAILURE(action.prepare());
        {
            SessionFileLock lock(console.workingFile());
            ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
            ASSERT_NO_FATAL_FAILURE(action.act());
            QImage held;
            ASSERT_TRUE(console.waitForScene(heldFileNoticeDrawn, &held)) << console.program().log();
            shot(held, "held");
            QElapsedTimer answered;
            answered.start();
            ASSERT_NO_FATAL_FAILURE(closeAll());
            ASSERT_NO_FATAL_FAILURE(openSessionMenu());
            ASSERT_NO_FATAL_FAILURE(closeAll());
            EXPECT_LT(answered.elapsed(), kAnswerUnderLockWithinMs) << "the menu closed, opened and closed";
            ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
            EXPECT_TRUE(console.waitForScene(
                [&](const QImage& drawn) { return !faderAlike(drawn, strips); }))
                << "the fader moved:\n"
                << console.program().log();
            EXPECT_TRUE(heldFileNoticeDrawn(console.grab())) << "still told while the file is held";
        }
        EXPECT_TRUE(console.waitForScene([](const QImage& drawn) { return !heldFileNoticeDrawn(drawn); }))
            << console.program().log();
        ASSERT_NO_FATAL_FAILURE(action.finish());
        EXPECT_EQ(SessionFileRows::rowsOnceEqual(console.workingFile(), action.query, action.stored), action.stored)
            << console.program().log();
        // The move went to the snapshot on the console, whichever it is after the action.
        const QString moved = QStringLiteral("SELECT c.gain <> %1 FROM Channel c JOIN Snapshot s ON s.id = c.snapshotId "
                                             "JOIN Session ON s.number = Session.defaultSnapshotNumber WHERE c.type = 0 "
                                             "AND c.channelNumber = (SELECT min(channelNumber) FROM Channel WHERE type = 0)")
                                  .arg(level);
        EXPECT_EQ(SessionFileRows::rowsOnceEqual(console.workingFile(), moved.toUtf8().constData(), {"1"}),
                  QStringList{"1"})
            << "the fader's move is kept:\n"
            << console.program().log();
        EXPECT_TRUE(console.program().messages().filter(QStringLiteral("DB ERROR")).isEmpty())
            << console.program().log();
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    }
}

namespace quitting {

// The three answers of the question asked at a close while changes are kept: "Quit, Lose
// Them" on the left, "Save As" in the middle, "Wait" on the right.
const QPoint loseButton = at::keepCurrentButton;
const QPoint saveAsButton = at::keepCurrentButton + QPoint(192, 0);
const QPoint waitButton = at::keepCurrentButton + QPoint(384, 0);
// Where the question's text is drawn, in the middle of the last screen.
const QRect questionText(DesktopConsole::ScreenWidth + 300, 250, 680, 150);

QString askedPattern(const QString& workingFile, const QString& reason)
{
    return QStringLiteral("^WARNING: The window was asked to close while (\\d+) statements could not be stored in %1: "
                          "%2; the user is asked what to do$")
        .arg(QRegularExpression::escape(workingFile), QRegularExpression::escape(reason));
}

} // namespace quitting

// Another SQLite client holds a lasting write lock while a fader moves: a close of the window
// asks what to do with the changes the file could not take, and the window stays. "Wait" ends
// the program once the lock goes, with the move in the file; "Quit, Lose Them" ends it at once,
// without it and without a note of a loss, and the file keeps its mark of a run in use: the
// next start says that the last run did not end normally but with changes it could not store.
TEST_F(ProgramEndToEndTest, AWindowCloseWhileAnotherClientLocksTheFileAsksWhatBecomesOfTheChanges)
{
    const QString reason = QStringLiteral("another program holds a lock on it");
    for (const bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "wait" : "quit and lose them");
        ASSERT_TRUE(console.start());
        const QImage strips = console.settledGrab();
        const QStringList before = firstInputGains(console.workingFile());
        ASSERT_EQ(before.size(), 1);
        auto lock = std::make_unique<SessionFileLock>(console.workingFile());
        ASSERT_TRUE(lock->held()) << lock->failure().toStdString();

        ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips));
        ASSERT_TRUE(console.runsFor(Kestrune::Database::SqlWorker::HeldUpByLockMs + 500));
        ASSERT_TRUE(console.closeConsoleWindow());
        QImage asked;
        ASSERT_TRUE(messageShown(wait ? "quit-question" : "quit-question-again", &asked)) << console.program().log();
        EXPECT_FALSE(drawnAlike(asked.copy(quitting::questionText), strips.copy(quitting::questionText)));
        // Its three answers: red "Quit, Lose Them", grey "Save As", green "Wait".
        const QPoint onButton(0, 30);
        const QColor lose = asked.pixelColor(quitting::loseButton + onButton);
        const QColor saveAs = asked.pixelColor(quitting::saveAsButton + onButton);
        const QColor waitColour = asked.pixelColor(quitting::waitButton + onButton);
        EXPECT_GT(lose.red(), 2 * lose.green()) << lose.name().toStdString();
        EXPECT_GT(waitColour.green(), 2 * waitColour.red()) << waitColour.name().toStdString();
        EXPECT_LT(std::abs(saveAs.red() - saveAs.green()), 16) << saveAs.name().toStdString();
        EXPECT_NE(saveAs, strips.pixelColor(quitting::saveAsButton + onButton)) << "drawn over the strips";
        const QRegularExpressionMatch askedLine =
            QRegularExpression(quitting::askedPattern(console.workingFile(), reason))
                .match(console.program().messages().filter(QStringLiteral("asked to close")).value(0));
        ASSERT_TRUE(askedLine.hasMatch()) << console.program().log();
        EXPECT_GE(askedLine.captured(1).toInt(), 1);
        EXPECT_TRUE(console.runsFor(kStillRunningMs)) << "the question keeps the program:\n" << console.program().log();
        EXPECT_TRUE(console.consoleWindowShown());

        if (wait) {
            ASSERT_TRUE(console.click(quitting::waitButton));
            EXPECT_TRUE(console.runsFor(kStillRunningMs)) << "waits for the lock:\n" << console.program().log();
            lock.reset();
            ASSERT_TRUE(console.program().waitForExit()) << console.program().log();
        } else {
            ASSERT_TRUE(console.click(quitting::loseButton));
            ASSERT_TRUE(console.program().waitForExit()) << console.program().log();
            EXPECT_TRUE(console.program().messages().filter(QStringLiteral("waiting up to")).isEmpty())
                << "the lock is not waited for:\n"
                << console.program().log();
            lock.reset();
        }
        EXPECT_EQ(console.program().exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(console.program().exitCode(), 0) << console.program().log();
        const QStringList after = firstInputGains(console.workingFile());
        ASSERT_EQ(after.size(), 1);
        if (wait) {
            EXPECT_NE(after[0], before[0]) << "the move reached the file";
            EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
        } else {
            EXPECT_EQ(after, before) << "the move was let go";
            EXPECT_EQ(console.program()
                          .messages()
                          .filter(QRegularExpression(QStringLiteral("^WARNING: The program quits without the \\d+ "
                                                                    "statements that could not be stored, as the user "
                                                                    "chose$")))
                          .size(),
                      1)
                << console.program().log();
        }
        EXPECT_FALSE(QFileInfo::exists(QDir(console.home()).filePath(".autosave.lost-changes")));
    }
    // The quit that lost them could not store its end either: the file keeps the mark of a run
    // in use, and the next start says that the last run ended with changes it could not store.
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"1"});
    ASSERT_TRUE(console.launch());
    QImage told;
    ASSERT_TRUE(messageShown("last-run-ended-after-quit-losing-them", &told)) << console.program().log();
    EXPECT_EQ(console.program()
                  .messages()
                  .filter(QStringLiteral("The last run did not end normally: it ended with changes it could not store"))
                  .size(),
              1)
        << console.program().log();
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("The previous run ended")).isEmpty())
        << console.program().log();
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// Another client holds a write lock that lets readers in while a fader moves: a close of the
// window asks, "Save As" saves the session with the move where the user chooses, and the
// program ends without waiting for the lock.
TEST_F(ProgramEndToEndTest, AWindowCloseWithChangesTheFileCouldNotTakeSavesThemElsewhere)
{
    ASSERT_TRUE(console.start());
    const QImage strips = console.settledGrab();
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);
    const QString saved = QDir(console.documents()).filePath(QStringLiteral("Rescued.session"));
    {
        SessionFileLock lock(console.workingFile(), SessionFileLock::Immediate);
        ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
        ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips));
        ASSERT_TRUE(console.runsFor(Kestrune::Database::SqlWorker::HeldUpByLockMs + 500));

        ASSERT_TRUE(console.closeConsoleWindow());
        QImage asked;
        ASSERT_TRUE(messageShown("quit-question-save-as", &asked)) << console.program().log();
        const std::optional<DisplayClient::Window> dialog = openDialog(quitting::saveAsButton, QStringLiteral("Select Location"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, saved));
        ASSERT_TRUE(console.program().waitForExit()) << console.program().log();
    }
    EXPECT_EQ(console.program().exitCode(), 0) << console.program().log();
    EXPECT_TRUE(console.program().messages().contains("Saved session to " + saved)) << console.program().log();
    const QStringList rescued = firstInputGains(saved);
    ASSERT_EQ(rescued.size(), 1);
    EXPECT_NE(rescued[0], before[0]) << "the saved session holds the move";
    EXPECT_EQ(firstInputGains(console.workingFile()), before) << "the working file never took it";
    EXPECT_FALSE(QFileInfo::exists(QDir(console.home()).filePath(".autosave.lost-changes")));
}

// A SIGTERM while another client's lock outlasts the quit's wait: the program ends without the
// fader move written. When another client on the same SQLite library then commits to the
// working file once (with nothing else between, or after a start that waited under its lock to
// store them was stopped or killed), or the record of what the stop kept is damaged, nothing of
// it is written: it is set aside, and the next start tells the user on screen what was lost,
// once, and never that it was stored.
TEST_F(ProgramEndToEndTest, ChangesASigtermKeptAreToldLostAtTheNextStartWhenTheyCannotBeStored)
{
    enum class Meanwhile
    {
        AnotherCommit,
        AStartWaitingStoppedThenAnotherCommit,
        AStartWaitingKilledThenAnotherCommit,
        RecordDamaged,
    };
    struct Case
    {
        const char* name;
        Meanwhile meanwhile;
        // The log line's cause.
        const char* cause;
    };
    const char* const changed = "The \\d+ statements [^:]+: the session file is no longer as that stop left it";
    const Case cases[] = {
        {"another client committed once", Meanwhile::AnotherCommit, changed},
        {"a start waiting to store them was stopped, then another client committed once",
         Meanwhile::AStartWaitingStoppedThenAnotherCommit, changed},
        {"a start waiting to store them was killed, then another client committed once",
         Meanwhile::AStartWaitingKilledThenAnotherCommit, changed},
        {"the record is damaged", Meanwhile::RecordDamaged,
         "The statements [^:]+: the record of the changes kept for this start is unreadable \\(.+\\)"},
    };
    int setAside = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(console.start());
        const QImage strips = console.settledGrab();
        const QStringList before = firstInputGains(console.workingFile());
        ASSERT_EQ(before.size(), 1);
        {
            SessionFileLock lock(console.workingFile());
            ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
            ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips));
            ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
        }
        EXPECT_EQ(firstInputGains(console.workingFile()), before) << "the move was not written";
        const QString kept = QDir(console.home()).filePath(".autosave.kept-changes");
        ASSERT_TRUE(QFileInfo(kept).isFile());
        if (c.meanwhile == Meanwhile::AStartWaitingStoppedThenAnotherCommit
            || c.meanwhile == Meanwhile::AStartWaitingKilledThenAnotherCommit) {
            // A client that lets readers in: the start reads and checks the file, then waits to
            // store what the stop kept.
            SessionFileLock lock(console.workingFile(), SessionFileLock::Immediate);
            ASSERT_TRUE(lock.held()) << lock.failure().toStdString();
            ASSERT_TRUE(console.launch());
            ASSERT_TRUE(console.program().waitForMatch(
                QRegularExpression(QStringLiteral("SqlWorker: Another program holds the session file .*")), DesktopConsole::WaitMs))
                << console.program().log();
            console.program().send(c.meanwhile == Meanwhile::AStartWaitingKilledThenAnotherCommit ? SIGKILL : SIGTERM);
            ASSERT_TRUE(console.program().waitForExit()) << console.program().log();
            EXPECT_TRUE(console.program().messages().filter(QStringLiteral("Stored the ")).isEmpty())
                << console.program().log();
            ASSERT_TRUE(QFileInfo(kept).isFile()) << console.program().log();
        }
        if (c.meanwhile == Meanwhile::RecordDamaged) {
            QFile record(kept);
            ASSERT_TRUE(record.resize(record.size() - 2));
        } else {
            // One commit of another client on this same SQLite library: the file is no longer
            // the one the stop left, and holds none of the changes.
            Kestrune::Database::SqLiteDatabase other(console.workingFile(),
                                                     Kestrune::Database::SqLiteDatabase::OpenMode::ReadWriteCreate);
            other.execute("UPDATE Session SET crashRecovery = 1 - crashRecovery");
        }

        ASSERT_TRUE(console.launch());
        QImage told;
        ASSERT_TRUE(messageShown(c.meanwhile == Meanwhile::RecordDamaged ? "changes-lost-unreadable" : "changes-lost", &told))
            << console.program().log();
        EXPECT_FALSE(drawnAlike(told.copy(quitting::questionText), strips.copy(quitting::questionText)));
        const QRegularExpression lostLine(QStringLiteral("^CRITICAL: SqlWorker: %1\\. They were set aside as \\S+$").arg(c.cause));
        EXPECT_EQ(console.program().messages().filter(lostLine).size(), 1) << console.program().log();
        EXPECT_TRUE(console.program().messages().filter(QStringLiteral("were stored by the start before this one")).isEmpty())
            << console.program().log();
        EXPECT_FALSE(QFileInfo::exists(kept)) << "read once";
        EXPECT_EQ(QDir(console.home())
                      .entryList({QStringLiteral(".autosave.kept-changes-set-aside-*")}, QDir::Files | QDir::Hidden)
                      .size(),
                  ++setAside)
            << "set aside, not deleted";
        EXPECT_EQ(firstInputGains(console.workingFile()), before) << "nothing of it written";
        ASSERT_TRUE(console.click(storage::messageButton));
        ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());

        ASSERT_TRUE(console.start());
        EXPECT_TRUE(console.program().messages().filter(lostLine).isEmpty()) << "told once:\n" << console.program().log();
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    }
}

// A SIGTERM on a full disk (the program may write no byte to any file): the fader move is
// neither stored, nor kept for the next start, nor noted as lost, and the file keeps the mark of
// a run in use. The next start, with room again, says on screen that the last run did not end
// normally and ended with changes it could not store.
TEST_F(ProgramEndToEndTest, AStopThatCouldNeitherStoreNorKeepItsChangesIsToldOnScreenAtTheNextStart)
{
    ASSERT_TRUE(console.start());
    const QImage strips = console.settledGrab();
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);
    const pid_t program = pid_t(console.program().processId());
    struct rlimit unbounded;
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, nullptr, &unbounded), 0);
    const struct rlimit full = {0, unbounded.rlim_max};
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, &full, nullptr), 0);
    ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips));
    ASSERT_TRUE(console.program().waitForMatch(
        QRegularExpression(QStringLiteral("CRITICAL: SqlWorker: The session file .* cannot be written: .*")),
        DesktopConsole::WaitMs))
        << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(console.program().messages().filter(QStringLiteral("; nor kept for the next start: ")).size(), 1)
        << console.program().log();
    EXPECT_EQ(firstInputGains(console.workingFile()), before) << "the move was not stored";
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"1"});
    EXPECT_FALSE(QFileInfo::exists(QDir(console.home()).filePath(".autosave.kept-changes")));
    EXPECT_FALSE(QFileInfo::exists(QDir(console.home()).filePath(".autosave.lost-changes")));

    ASSERT_TRUE(console.launch());
    QImage told;
    ASSERT_TRUE(messageShown("last-run-ended-with-changes-not-stored", &told)) << console.program().log();
    EXPECT_FALSE(drawnAlike(told.copy(quitting::questionText), strips.copy(quitting::questionText)));
    EXPECT_EQ(console.program()
                  .messages()
                  .filter(QStringLiteral("WARNING: The last run did not end normally: it ended with changes it could "
                                         "not store in the session file, which were lost; the session is as the file "
                                         "holds it."))
                  .size(),
              1)
        << console.program().log();
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"});
}

// Another SQLite client (a backup tool, an sqlite3 shell) has turned the working file to
// write-ahead-log mode and keeps it open, a second one reading it, as the program starts: the
// start opens the file as it is and sets nothing aside, a fader move reaches the file beside
// the clients, and the quit marks the session as closed cleanly.
TEST_F(ProgramEndToEndTest, AWorkingFileInWriteAheadLogModeThatAnotherClientHasOpenIsTheSessionOfTheStart)
{
    ASSERT_NO_FATAL_FAILURE(startedAndStopped());
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);
    SessionFileLock client(console.workingFile(), "PRAGMA journal_mode = WAL; SELECT count(*) FROM Snapshot");
    ASSERT_TRUE(client.held()) << client.failure().toStdString();
    SessionFileLock reader(console.workingFile(), SessionFileLock::Read);
    ASSERT_TRUE(reader.held()) << reader.failure().toStdString();
    // Last written well before the start, as a working file an earlier run left.
    ASSERT_TRUE(dateModificationBack(console.workingFile()));

    ASSERT_TRUE(console.start()) << console.program().log();
    const QImage started = console.settledGrab();
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("moved to")).isEmpty()) << console.program().log();
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("database is locked")).isEmpty())
        << console.program().log();
    EXPECT_TRUE(QDir(console.documents()).entryList({"autosave.unreadable-*"}, QDir::Files).isEmpty());
    EXPECT_EQ(console.program().messages().filter(QStringLiteral("stays in write-ahead-log mode")).size(), 1)
        << console.program().log();
    EXPECT_EQ(DesktopConsole::topBarEntries(started).size(), 1) << "no message covers the console";

    ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
    const QStringList moved =
        firstInputGainsSettled(console, [&](const QStringList& rows) { return rows.value(0) != before[0]; });
    ASSERT_EQ(moved.size(), 1);
    EXPECT_NE(moved[0], before[0]) << "the move reached the file";
    reader.release();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT crashRecovery FROM Session"), QStringList{"0"})
        << console.program().log();
    EXPECT_EQ(firstInputGains(console.workingFile()), moved);
}

// Another SQLite client on the same library (the sqlite3 shell, a script) commits once while the
// program runs: the first fader's level and the snapshot's name. The program logs it once as a
// warning and says so on screen, and keeps the session it shows: the fader stays where the
// console had it, and the next move stores the console's own level and name over the client's,
// which is what the file holds after the quit.
TEST_F(ProgramEndToEndTest, AnotherClientsCommitWhileTheProgramRunsIsToldAndTheConsoleKeepsItsOwn)
{
    constexpr double kFiveStepsUpFromTheBottomDb = -60.0;
    const char* const nameQuery = "SELECT name FROM Snapshot WHERE number = 1";
    const QString line =
        QStringLiteral("WARNING: SqlWorker: Another program changed the session file %1 while this program had it "
                       "open. The console keeps the session as it shows it, and its changes are stored over the other "
                       "program's; the other program's changes are not shown.")
            .arg(QDir::toNativeSeparators(console.workingFile()));
    ASSERT_TRUE(console.start());
    const QImage strips = console.settledGrab();
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);
    const QStringList ownName = SessionFileRows(console.workingFile()).rows(nameQuery);
    ASSERT_EQ(ownName.size(), 1);

    {
        sqlite3* client = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(console.workingFile()).constData(), &client, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        sqlite3_busy_timeout(client, SessionFileRows::WriteTimeoutMs);
        const int code = sqlite3_exec(client,
                                      "BEGIN;"
                                      "UPDATE Channel SET gain = -42.0 WHERE type = 0 AND channelNumber = (SELECT "
                                      "min(channelNumber) FROM Channel WHERE type = 0) AND snapshotId = (SELECT id "
                                      "FROM Snapshot WHERE number = 1);"
                                      "UPDATE Snapshot SET name = 'Renamed elsewhere' WHERE number = 1;"
                                      "COMMIT;",
                                      nullptr, nullptr, nullptr);
        sqlite3_close(client);
        ASSERT_EQ(code, SQLITE_OK);
    }
    const QStringList foreign = firstInputGains(console.workingFile());
    ASSERT_NE(foreign, before);

    QImage told;
    ASSERT_TRUE(messageShown("changed-by-other", &told)) << console.program().log();
    // The message's text fills the middle of the last screen, where the strips were.
    const QRect text(DesktopConsole::ScreenWidth + 300, 250, 680, 150);
    EXPECT_FALSE(drawnAlike(told.copy(text), strips.copy(text)));
    EXPECT_EQ(console.program().messages().filter(line).size(), 1) << console.program().log();
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";
    EXPECT_TRUE(faderAlike(console.settledGrab(), strips)) << "the fader where the console had it";

    ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips));
    const QStringList moved = firstInputGainsSettled(
        console, [&](const QStringList& rows) { return rows.value(0) != foreign.value(0) && rows.value(0) != before.value(0); });
    ASSERT_EQ(moved.size(), 1);
    // The wheel's five steps up take a fader at the console's own level (the default, fully
    // down) to -60 dB; from the client's -42 dB they would have gone above it.
    // The level is the program's single-precision value written as a REAL: compared to a
    // hundredth of a dB, far finer than the 18 dB between the two starting points.
    EXPECT_NEAR(moved[0].section('|', 1).toDouble(), kFiveStepsUpFromTheBottomDb, 0.01)
        << "moved from the console's own level: " << before[0].toStdString() << " -> " << moved[0].toStdString()
        << " (the client's: " << foreign[0].toStdString() << ")";
    EXPECT_EQ(SessionFileRows::rowsOnceEqual(console.workingFile(), nameQuery, ownName), ownName)
        << "the console's own name";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(firstInputGains(console.workingFile()), moved);
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows(nameQuery), ownName);
    EXPECT_EQ(console.program().messages().filter(line).size(), 1) << "told once:\n" << console.program().log();
}

// The working file removed, or moved away, under the running program: the next change writes
// the session it holds, the change included, to a new working file at the usual place, which
// the program holds against a second start and goes on with; a message says so, and the moved
// file is left where the user put it, as it was. The change is there at the next start.
TEST_F(ProgramEndToEndTest, AWorkingFileRemovedOrMovedAwayIsWrittenAnewWithTheLatestChangeAndSaysSo)
{
    const QString away = QDir(console.home()).filePath(QStringLiteral("moved-away.session"));
    struct Case
    {
        const char* name;
        bool moved;
    };
    for (const Case& gone : {Case{"removed", false}, Case{"moved", true}}) {
        SCOPED_TRACE(gone.name);
        ASSERT_TRUE(console.start());
        const QImage strips = console.settledGrab();
        const QStringList before = firstInputGains(console.workingFile());
        ASSERT_EQ(before.size(), 1);
        if (gone.moved)
            ASSERT_TRUE(QFile::rename(console.workingFile(), away));
        else
            ASSERT_TRUE(QFile::remove(console.workingFile()));

        ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
        QImage told;
        ASSERT_TRUE(messageShown(gone.moved ? "written-anew-moved" : "written-anew-removed", &told))
            << console.program().log();
        // The message's text fills the middle of the last screen, where the strips were.
        const QRect text(DesktopConsole::ScreenWidth + 300, 250, 680, 150);
        EXPECT_FALSE(drawnAlike(told.copy(text), strips.copy(text)));
        const QString line = QStringLiteral("SqlWorker: The session file %1 was %2 while the program had it open; the "
                                            "session was written to a new file at %1, which the program goes on with.")
                                 .arg(console.workingFile(),
                                      gone.moved ? "moved to " + away : QStringLiteral("removed"));
        EXPECT_EQ(console.program().messages().filter(line).size(), 1) << console.program().log();
        EXPECT_TRUE(Kestrune::Common::FileHold::heldElsewhere(console.workingFile())) << "held against a second start";

        ASSERT_TRUE(console.click(storage::messageButton));
        ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";
        QImage moved = console.settledGrab();
        // Nothing written for a second, the program finds the file gone on its own: its message
        // may have come up before the wheel reached the console, and took the wheel. The user
        // moves the fader again once the message is read.
        if (faderAlike(moved, strips)) {
            ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips, &moved));
        }
        const QStringList afterMove =
            firstInputGainsSettled(console, [&](const QStringList& rows) { return rows.value(0) != before.value(0); });
        ASSERT_EQ(afterMove.size(), 1);
        EXPECT_NE(afterMove[0], before[0]) << "the move is in the new working file";
        if (gone.moved)
            EXPECT_EQ(firstInputGains(away), before) << "the moved file as it was";
        moved = console.settledGrab();
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
        EXPECT_TRUE(console.program().messages().filter(QStringLiteral("could not be stored")).isEmpty())
            << console.program().log();
        EXPECT_TRUE(console.program().messages().filter(QStringLiteral("cannot be written")).isEmpty())
            << console.program().log();

        ASSERT_TRUE(console.start());
        const QImage restarted = console.settledGrab();
        EXPECT_TRUE(faderAlike(restarted, moved)) << "the fader where it was left";
        EXPECT_EQ(firstInputGains(console.workingFile()), afterMove);
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
        if (gone.moved)
            EXPECT_EQ(firstInputGains(away), before) << "the moved file as it was";
    }
}

// A file the user puts at the working file's path while the program runs is the user's: it is
// neither written into nor replaced, the program keeps the session it holds, and the screen
// says so and that Save As keeps it.
namespace replaced {

const QString kReplacedLine = QStringLiteral("CRITICAL: SqlWorker: The session file %1 was replaced by another file "
                                             "while the program had it open; that file is left as it is. The program "
                                             "keeps the session it holds, and its changes are in no file until the "
                                             "session is saved elsewhere.");
const QString kReason = QStringLiteral("it was moved or removed while the program had it open, and another file was "
                                       "put in its place");

// Puts the file at the path in one step, whatever is there, as mv does.
bool moveOver(const QString& from, const QString& to)
{
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// What the program writes before it puts it in place, or keeps of a file it replaces.
const QRegularExpression kCopyName(QStringLiteral("^\\.session-(new|previous)-"));

QStringList copiesIn(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral(".session-new-*")}, QDir::Files | QDir::Hidden);
}

} // namespace replaced

// The working file moved away is written anew; moved back over the new one (an undo of the
// move), it is the user's choice and stays as it is, though the new file held a later change.
// The screen says what happened instead of a failure to store; a change after it stays out of
// the file, a Save as keeps it, and the close that follows is let through: no change is in no
// file any more.
TEST_F(ProgramEndToEndTest, AWorkingFileMovedBackOverTheOneWrittenAnewStaysAndASaveAsKeepsTheSession)
{
    const QString away = QDir(console.home()).filePath(QStringLiteral("moved-away.session"));
    const QString rescued = QDir(console.documents()).filePath(QStringLiteral("rescued.session"));
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    const QImage strips = console.settledGrab();
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);

    ASSERT_TRUE(QFile::rename(console.workingFile(), away));
    QImage told;
    ASSERT_TRUE(messageShown("moved-away-written-anew", &told)) << console.program().log();
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";
    QImage moved;
    ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips, &moved));
    const QStringList inNewFile =
        firstInputGainsSettled(console, [&](const QStringList& rows) { return rows.value(0) != before.value(0); });
    ASSERT_EQ(inNewFile.size(), 1);
    ASSERT_NE(inNewFile[0], before[0]) << "the move is in the file written anew";

    ASSERT_TRUE(replaced::moveOver(away, console.workingFile()));
    const QByteArray users = storage::bytesOf(console.workingFile());
    ASSERT_TRUE(messageShown("moved-back-replaced", &told)) << console.program().log();
    EXPECT_EQ(console.program().messages().filter(replaced::kReplacedLine.arg(console.workingFile())).size(), 1)
        << console.program().log();
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("Changes are kept and stored once it can be written "
                                                                   "again"))
                    .isEmpty())
        << "no promise that cannot be kept:\n"
        << console.program().log();
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";

    ASSERT_NO_FATAL_FAILURE(moveFirstFader(moved));
    EXPECT_TRUE(console.runsFor(kStillRunningMs));
    EXPECT_EQ(storage::bytesOf(console.workingFile()), users) << "the file moved back is not written into";
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("rescued")));
    ASSERT_NO_FATAL_FAILURE(closeAll());
    const QStringList saved = firstInputGains(rescued);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_NE(saved[0], inNewFile[0]) << "the saved session holds the move made after the file was moved back";
    EXPECT_NE(saved[0], before[0]);

    // Nothing is in no file: the close asks nothing.
    ASSERT_NO_FATAL_FAILURE(closeAndExpectCleanEnd());
    EXPECT_TRUE(console.program().messages().filter(QStringLiteral("asked to close")).isEmpty())
        << console.program().log();
    EXPECT_EQ(storage::bytesOf(console.workingFile()), users) << "the user's file as it was moved back";
    EXPECT_EQ(firstInputGains(console.workingFile()), before);
    EXPECT_FALSE(QFileInfo::exists(QDir(console.home()).filePath(".autosave.lost-changes")));
}

// Another file renamed over the working file while the program runs (mv onto it): it stays as
// it is. A fader move after it is in no file, and the close asks what becomes of it without
// offering "Wait", which could only end if the user removed their own file; "Quit, Lose Them"
// ends the program and leaves the user's file as it was.
TEST_F(ProgramEndToEndTest, AFileMovedOverTheWorkingFileStaysAndTheQuitQuestionOffersNoWait)
{
    ASSERT_TRUE(console.start());
    const QImage strips = console.settledGrab();
    const QString other = QDir(console.home()).filePath(QStringLiteral("other.session"));
    ASSERT_TRUE(QFile::copy(console.workingFile(), other));
    const QByteArray users = storage::bytesOf(other);
    ASSERT_TRUE(replaced::moveOver(other, console.workingFile()));

    QImage told;
    ASSERT_TRUE(messageShown("moved-over-replaced", &told)) << console.program().log();
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_TRUE(console.waitUntilUncovered()) << "the message read";
    ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips));
    EXPECT_TRUE(console.runsFor(kStillRunningMs));

    ASSERT_TRUE(console.closeConsoleWindow());
    QImage asked;
    ASSERT_TRUE(messageShown("quit-question-no-wait", &asked)) << console.program().log();
    const QRegularExpressionMatch askedLine =
        QRegularExpression(quitting::askedPattern(console.workingFile(), replaced::kReason))
            .match(console.program().messages().filter(QStringLiteral("asked to close")).value(0));
    ASSERT_TRUE(askedLine.hasMatch()) << console.program().log();
    EXPECT_GE(askedLine.captured(1).toInt(), 1);
    const QPoint onButton(0, 30);
    const QColor lose = asked.pixelColor(quitting::loseButton + onButton);
    const QColor waitPlace = asked.pixelColor(quitting::waitButton + onButton);
    EXPECT_GT(lose.red(), 2 * lose.green()) << lose.name().toStdString();
    EXPECT_FALSE(waitPlace.green() > 2 * waitPlace.red()) << "no green \"Wait\": " << waitPlace.name().toStdString();

    ASSERT_TRUE(console.click(quitting::loseButton));
    ASSERT_TRUE(console.program().waitForExit()) << console.program().log();
    EXPECT_EQ(console.program().exitCode(), 0) << console.program().log();
    EXPECT_EQ(storage::bytesOf(console.workingFile()), users) << "the user's file as it was put there";
}

// The working file removed under a show whose copy takes a while: the program writes the
// session anew beside the path, and the user puts a file of their own at the path while the
// copy is made. The copy does not take the path: the user's file stays, the copy goes, and the
// screen says that the program keeps the session.
TEST_F(ProgramEndToEndTest, AFilePutAtThePathWhileTheWorkingFileIsWrittenAnewStaysTheUsers)
{
    constexpr int kShow = 400;
    QStringList before;
    QImage strips;
    ASSERT_NO_FATAL_FAILURE(startGrownShow(kShow, &before, &strips));
    const QString users = QDir(console.home()).filePath(QStringLiteral("set-list.txt"));
    const QByteArray own("set list: intro, verse, chorus\n");
    ASSERT_TRUE(replaced::writeFile(users, own));

    ASSERT_TRUE(QFile::remove(console.workingFile()));
    // The copy is looked for as often as the folder can be read, and the user's file put at the
    // path the moment it shows.
    bool putDuringCopy = false;
    QDeadlineTimer deadline(DesktopConsole::WaitMs);
    while (!putDuringCopy && !deadline.hasExpired()) {
        if (!replaced::copiesIn(console.home()).isEmpty()) {
            ASSERT_TRUE(replaced::moveOver(users, console.workingFile()));
            putDuringCopy = true;
        }
    }
    ASSERT_TRUE(putDuringCopy) << "no copy was written:\n" << console.program().log();
    QImage told;
    ASSERT_TRUE(messageShown("put-during-copy-replaced", &told)) << console.program().log();
    EXPECT_EQ(storage::bytesOf(console.workingFile()), own) << "the user's file stays";
    EXPECT_TRUE(replaced::copiesIn(console.home()).isEmpty()) << "the copy goes";
    EXPECT_EQ(console.program()
                  .messages()
                  .filter(QStringLiteral("WARNING: SqlWorker: A file was put at %1 while the session was being written "
                                         "anew there; it is left as it is.")
                              .arg(console.workingFile()))
                  .size(),
              1)
        << console.program().log();
    EXPECT_EQ(console.program().messages().filter(replaced::kReplacedLine.arg(console.workingFile())).size(), 1)
        << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_EQ(storage::bytesOf(console.workingFile()), own) << "the user's file stays";
}

// A working file that is a symbolic link into another folder: a Load writes the file the link
// leads to, the link stays, nothing is left beside either, and the program holds that file
// against a second start.
TEST_F(ProgramEndToEndTest, AWorkingFileThatIsALinkStaysOneThroughALoadAndItsFileIsHeld)
{
    ASSERT_NO_FATAL_FAILURE(sessionMenuPlacedAndStopped());
    const QString shows = QDir(console.home()).filePath(QStringLiteral("shows"));
    ASSERT_TRUE(QDir().mkpath(shows));
    const QString target = QDir(shows).filePath(QStringLiteral("current.session"));
    ASSERT_TRUE(QFile::rename(console.workingFile(), target));
    ASSERT_EQ(::symlink("shows/current.session", QFile::encodeName(console.workingFile()).constData()), 0);
    const QString show = QDir(console.documents()).filePath(QStringLiteral("show1.session"));

    ASSERT_TRUE(console.start()) << console.program().log();
    const QImage strips = console.settledGrab();
    const QStringList before = firstInputGains(target);
    ASSERT_EQ(before.size(), 1);
    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("show1")));
    ASSERT_NO_FATAL_FAILURE(closeAll());
    ASSERT_NO_FATAL_FAILURE(moveFirstFader(strips));
    const QStringList moved =
        firstInputGainsSettled(console, [&](const QStringList& rows) { return rows.value(0) != before.value(0); });
    ASSERT_NE(moved, firstInputGains(show)) << "the working session differs from the one to load";

    ASSERT_NO_FATAL_FAILURE(openSessionMenu());
    ASSERT_NO_FATAL_FAILURE(loadChosen(show));

    EXPECT_TRUE(QFileInfo(console.workingFile()).isSymLink()) << "the link stays a link";
    EXPECT_EQ(QFileInfo(console.workingFile()).symLinkTarget(), target);
    EXPECT_EQ(firstInputGains(target), firstInputGains(show)) << "the file the link leads to holds the load";
    EXPECT_EQ(QDir(shows).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(replaced::kCopyName),
              QStringList())
        << "nothing left beside the file";
    EXPECT_EQ(QDir(console.home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(replaced::kCopyName),
              QStringList())
        << "nothing left beside the link";
    // The hold follows the file the link leads to within a moment.
    QDeadlineTimer deadline(3000);
    while (!Kestrune::Common::FileHold::heldElsewhere(target) && !deadline.hasExpired() && console.runsFor(50)) {
    }
    EXPECT_TRUE(Kestrune::Common::FileHold::heldElsewhere(target)) << "held against a second start";
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    EXPECT_TRUE(QFileInfo(console.workingFile()).isSymLink());
    EXPECT_EQ(firstInputGains(target), firstInputGains(show));
}

// The working file removed while its folder cannot take a new one: the change is kept and the
// screen says the file cannot be written; a Save as meanwhile holds the change. Once the folder
// takes files again, the session is written anew at its place, and the next start has it.
TEST_F(ProgramEndToEndTest, ASaveAsWhileTheWorkingFileCannotBeWrittenHoldsTheLatestChange)
{
    ASSERT_TRUE(console.start());
    ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
    const QStringList before = firstInputGains(console.workingFile());
    ASSERT_EQ(before.size(), 1);
    const QString show = QDir(console.documents()).filePath(QStringLiteral("show1.session"));
    ASSERT_TRUE(QFile::remove(console.workingFile()));
    {
        UnwritableFile home(console.home());
        ASSERT_TRUE(home.failure().isEmpty()) << home.failure().toStdString();
        ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
        QImage told;
        ASSERT_TRUE(messageShown("changes-not-stored", &told)) << console.program().log();
        const QString reason =
            QStringLiteral("SqlWorker: The session file %1 cannot be written: it was removed while the program had it "
                           "open, and no new file could be written in its place: ")
                .arg(console.workingFile());
        EXPECT_EQ(console.program().messages().filter(reason).size(), 1) << console.program().log();
        ASSERT_TRUE(console.click(storage::messageButton));

        ASSERT_NO_FATAL_FAILURE(openSessionMenu());
        ASSERT_NO_FATAL_FAILURE(saveAs(QStringLiteral("show1")));
        const QStringList saved = firstInputGains(show);
        ASSERT_EQ(saved.size(), 1);
        EXPECT_NE(saved[0], before[0]) << "the saved file holds the change";
        EXPECT_FALSE(QFileInfo::exists(console.workingFile()));
        ASSERT_NO_FATAL_FAILURE(closeAll());
    }
    QImage writtenAnew;
    ASSERT_TRUE(messageShown("written-anew-later", &writtenAnew)) << console.program().log();
    EXPECT_EQ(firstInputGainsOnce(console, [&](const QStringList& rows) { return rows == firstInputGains(show); }),
              firstInputGains(show));
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());

    ASSERT_TRUE(console.start());
    EXPECT_EQ(firstInputGains(console.workingFile()), firstInputGains(show));
    EXPECT_EQ(SessionFileRows(console.workingFile()).rows("SELECT fileUrl FROM Session"),
              QStringList{QUrl::fromLocalFile(show).toString()});
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// What a kill in the middle of a user action leaves: the working file as it was before the
// action or after it, never between. The file is read as the next start reads it, once a
// read-write open has taken back the transaction the kill cut short.
namespace whole {

// The reserved snapshots (crash recovery and session) hold rows of their own.
const char* const kSnapshotIds = "SELECT id FROM Snapshot WHERE id NOT IN (0, 9999) ORDER BY id";
const char* const kSnapshotNumbers = "SELECT number FROM Snapshot WHERE id NOT IN (0, 9999) ORDER BY number";

bool takeBackCutTransaction(const QString& path)
{
    sqlite3* database = nullptr;
    bool read = sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READWRITE, nullptr)
                == SQLITE_OK;
    read = read && sqlite3_exec(database, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(database);
    return read;
}

// How many rows each table with rows per snapshot holds for the snapshot: "table=count ...".
std::string rowCounts(const QString& path, const QString& snapshotId)
{
    const SessionFileRows file(path);
    const QStringList tables = file.rows("SELECT m.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                         "WHERE m.type = 'table' AND p.name = 'snapshotId' ORDER BY m.name");
    QStringList counts;
    for (const QString& table : tables) {
        const QByteArray sql = QStringLiteral("SELECT '%1=' || count(*) FROM \"%1\" WHERE snapshotId = %2")
                                   .arg(table, snapshotId)
                                   .toUtf8();
        counts << file.rows(sql.constData());
    }
    return counts.join(' ').toStdString();
}

std::string numbers(const QString& path)
{
    return SessionFileRows(path).rows(kSnapshotNumbers).join(' ').toStdString();
}

std::string oneToCount(int count)
{
    QStringList numbers;
    for (int number = 1; number <= count; ++number)
        numbers << QString::number(number);
    return numbers.join(' ').toStdString();
}

// The file's contents, one "table=rows:hash" a table, to tell two states of the file apart and
// say where they differ; read in one transaction, so from one state; empty when the file could
// not be read. The rows of the reserved snapshots (the live console's and the crash
// recovery's) and the tables that hold no snapshot's rows count with the stored snapshots'.
// The session's settings row is left out: no action here writes it, and the program may write
// it on its own while an action runs.
QStringList contents(const QString& path)
{
    sqlite3* database = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &database, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(database);
        return {};
    }
    sqlite3_busy_timeout(database, SessionFileRows::WriteTimeoutMs);
    bool read = true;
    const auto rows = [&](const QString& sql) {
        QStringList found;
        sqlite3_stmt* statement = nullptr;
        read = read && sqlite3_prepare_v2(database, sql.toUtf8().constData(), -1, &statement, nullptr) == SQLITE_OK;
        int step = SQLITE_DONE;
        while (read && (step = sqlite3_step(statement)) == SQLITE_ROW) {
            QStringList columns;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
            found << columns.join('|');
        }
        read = read && step == SQLITE_DONE;
        sqlite3_finalize(statement);
        return found;
    };
    rows(QStringLiteral("BEGIN"));
    QStringList digest;
    const QStringList tables =
        rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    for (const QString& table : tables) {
        if (table == QLatin1String("Session"))
            continue;
        const QStringList columns = rows(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        QStringList order;
        for (int column = 1; column <= columns.size(); ++column)
            order << QString::number(column);
        const QStringList found = rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY %2").arg(table, order.join(',')));
        const QByteArray hash = QCryptographicHash::hash(found.join('\n').toUtf8(), QCryptographicHash::Md5).toHex();
        digest << QStringLiteral("%1=%2:%3").arg(table).arg(found.size()).arg(QString::fromLatin1(hash.left(8)));
    }
    rows(QStringLiteral("COMMIT"));
    sqlite3_close(database);
    return read ? digest : QStringList();
}

std::string text(const QStringList& contents)
{
    return contents.join(' ').toStdString();
}

// Whether the file's rollback journal holds a transaction that has begun to change the file and
// not ended: its header, which SQLite writes with the first page it journals and clears at the
// transaction's end, is there. A program killed then leaves it for the next open to take back.
bool transactionInJournal(const QString& path)
{
    static const QByteArray header = QByteArray::fromHex("d9d505f920a163d7");
    QFile journal(path + QStringLiteral("-journal"));
    return journal.open(QIODevice::ReadOnly) && journal.read(header.size()) == header;
}

// The times, from a start, at which the file's journal was first and last seen holding a
// transaction, looked at from a thread of its own until it is stopped; -1 while never seen.
class JournalWatch
{
public:
    explicit JournalWatch(const QString& path)
        : m_watching([this, path] {
            while (!m_stop) {
                const qint64 now = m_clock.elapsed();
                if (transactionInJournal(path)) {
                    if (m_first < 0)
                        m_first = now;
                    m_last = now;
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        })
    {
    }
    ~JournalWatch() { stop(); }
    JournalWatch(const JournalWatch&) = delete;
    JournalWatch& operator=(const JournalWatch&) = delete;

    void stop()
    {
        m_stop = true;
        if (m_watching.joinable())
            m_watching.join();
    }
    qint64 first() const { return m_first; }
    qint64 last() const { return m_last; }

private:
    QElapsedTimer m_clock = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_first{-1};
    std::atomic<qint64> m_last{-1};
    std::thread m_watching;
};

// The tables whose rows differ between two states.
std::string differences(const QStringList& one, const QStringList& other)
{
    QStringList differ;
    for (const QString& table : one) {
        if (!other.contains(table))
            differ << table;
    }
    return differ.join(' ').toStdString();
}

} // namespace whole

// What a user does that a kill may cut: the steps that lead to it (from the console as a start
// shows it), then the one click that does it.
enum class UserAction
{
    InsertNew,
    Delete,
    Update,
    UpdateMultiple,
    CopyToChannels,
};

struct KilledAction
{
    const char* name;
    UserAction action;
    // Snapshots the session holds before the steps.
    int snapshots;
    // Which of the action's runs of kills this is (each run stays within one test's time);
    // the last one ends with the full disk.
    int part;
};

namespace acts {
// The session menu's first row: its "Delete" in edit mode and its "Update" once selected.
const QPoint deleteFirstRow(2263, 214);
const QPoint updateFirstRow(2327, 214);
// The copy view's "Copy To" and the channel picker's "OK", one place at the foot of the right.
const QPoint copyToButton(2495, 728);
const QPoint pickerOkButton(2495, 728);
// Inputs picked as copy targets: the picker lays out twenty a row, 128 pixels each.
constexpr int kCopyTargets = 40;
QPoint pickerInput(int number)
{
    return QPoint(64 + 128 * ((number - 1) % 20), 163 + 128 * ((number - 1) / 20));
}
} // namespace acts

// Each user action killed inside its write, on the default console (a hundred channels, some
// 8000 rows a snapshot): once its journal first holds a transaction, and at moments spread over
// the time from then until the file is as the action leaves it. Every kill leaves the file, the
// live state's rows included, as it was before the action or as the action leaves it when it
// ends, never between, and in each run at least one of them cut a transaction; the next start
// takes that file. Each kill starts from
// the same file, led to the action by the same steps; so does the action on a full disk at the
// end.
class ActionKillEndToEndTest : public ProgramEndToEndTest, public ::testing::WithParamInterface<KilledAction>
{
public:
    // The runs the kills of one action are shared out to: in each, one kill as the write begins
    // and one later.
    static constexpr int kParts = 3;
    static constexpr int kKillsPerPart = 2;
    // How often a run tries the kill as the write begins before it is judged to miss the write.
    static constexpr int kFirstKillTries = 4;

protected:
    static constexpr int kQuietMs = 1500;

    // The file once it has not changed for kQuietMs.
    QStringList quietContents()
    {
        QStringList last = whole::contents(console.workingFile());
        QElapsedTimer unchanged;
        unchanged.start();
        QDeadlineTimer deadline(SessionFileRows::WriteTimeoutMs);
        while (unchanged.elapsed() < kQuietMs && !deadline.hasExpired() && console.runsFor(50)) {
            const QStringList now = whole::contents(console.workingFile());
            if (now != last) {
                last = now;
                unchanged.restart();
            }
        }
        return last;
    }

    // The first input's fader moved, then copied whole ("Full Copy") to the picked inputs; the
    // picker is left open for its "OK".
    void pickCopyTargets()
    {
        ASSERT_TRUE(console.waitUntilUncovered());
        ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
        ASSERT_TRUE(console.click(at::firstInputBlock));
        const QVector<QRect> setup = entriesOnce(12);
        ASSERT_GE(setup.size(), 12);
        console.settledGrab();
        // "Copy Channel".
        ASSERT_TRUE(console.click(setup[9].center()));
        const QVector<QRect> copy = entriesOnce(3, nullptr, true);
        ASSERT_EQ(copy.size(), 3);
        console.settledGrab();
        ASSERT_TRUE(console.click(copy[2].center()));
        console.settledGrab();
        ASSERT_TRUE(console.click(acts::copyToButton));
        console.runsFor(300);
        console.settledGrab();
        for (int input = 2; input <= 1 + acts::kCopyTargets; ++input)
            ASSERT_TRUE(console.click(acts::pickerInput(input)));
        shot(console.settledGrab(), "picked");
    }

    void copyToPickedChannels()
    {
        ASSERT_NO_FATAL_FAILURE(pickCopyTargets());
        ASSERT_TRUE(console.click(acts::pickerOkButton));
        ASSERT_TRUE(console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() != 3; }));
    }

    // From a start to the moment before the action's click; the click's place.
    QPoint leadToAction()
    {
        switch (GetParam().action) {
        case UserAction::InsertNew:
            openSessionMenu();
            return at::insertNewButton;
        case UserAction::Delete:
            openSessionMenu();
            console.click(at::editButton);
            console.settledGrab();
            console.click(acts::deleteFirstRow);
            console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 2; });
            shot(console.settledGrab(), "confirm");
            return at::confirmYesButton;
        case UserAction::Update:
            copyToPickedChannels();
            openSessionMenu();
            console.click(at::firstSnapshotRow);
            shot(console.settledGrab(), "update");
            return acts::updateFirstRow;
        case UserAction::UpdateMultiple:
            openSessionMenu();
            console.click(at::updateMultipleButton);
            console.settledGrab();
            console.click(at::selectAllButton);
            console.settledGrab();
            closeAll();
            copyToPickedChannels();
            openSessionMenu();
            shot(console.settledGrab(), "confirm");
            return at::updateMultipleButton;
        case UserAction::CopyToChannels:
            pickCopyTargets();
            return acts::pickerOkButton;
        }
        return {};
    }

    // The program started on the prepared file and led to the action; the file as it is then.
    QStringList startAndLead(const QString& prepared, QPoint* click)
    {
        const QString file = console.workingFile();
        QFile::remove(file + QStringLiteral("-journal"));
        QFile::remove(file);
        if (!QFile::copy(prepared, file)) {
            ADD_FAILURE() << "no copy of the prepared file";
            return {};
        }
        if (!console.start())
            return {};
        *click = leadToAction();
        if (::testing::Test::HasFatalFailure())
            return {};
        return quietContents();
    }

    void kill()
    {
        console.program().send(SIGKILL);
        ASSERT_TRUE(console.program().waitForExit());
    }
};

TEST_P(ActionKillEndToEndTest, AKillAtAnyMomentOrAFullDiskLeavesTheFileBeforeOrAfterTheAction)
{
    const KilledAction& tried = GetParam();
    const QString file = console.workingFile();
    // The session the action starts from, shared by the runs of the action's kills and by the
    // actions that start from as many snapshots.
    const QString shared = tried.snapshots == 1 ? QStringLiteral("session-menu")
                                                : QStringLiteral("session-menu-%1-snapshots").arg(tried.snapshots);
    SharedHome::fill(console, shared, [&] {
        ASSERT_TRUE(console.start());
        ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
        ASSERT_EQ(SessionFileRows(file).rows(whole::kSnapshotIds).size(), 1);
        if (tried.snapshots > 1) {
            ASSERT_NO_FATAL_FAILURE(openSessionMenu());
            for (int snapshot = 2; snapshot <= tried.snapshots; ++snapshot) {
                ASSERT_TRUE(console.click(at::insertNewButton));
                QDeadlineTimer deadline(DesktopConsole::WaitMs);
                while (SessionFileRows(file).rows(whole::kSnapshotIds).size() < snapshot && !deadline.hasExpired()
                       && console.runsFor(50)) {
                }
                console.settledGrab();
            }
            ASSERT_NO_FATAL_FAILURE(closeAll());
        }
        ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    });
    ASSERT_FALSE(HasFatalFailure());
    const QStringList first = SessionFileRows(file).rows(whole::kSnapshotIds);
    ASSERT_EQ(first.size(), tried.snapshots);
    // Every snapshot has the rows of the first, the one a start makes.
    const std::string shape = whole::rowCounts(file, first[0]);
    QTemporaryDir kept;
    const QString prepared = kept.filePath(QStringLiteral("prepared.session"));
    ASSERT_TRUE(QFile::copy(file, prepared));

    // Once without a kill: the file before the action, after it, and the time from the first
    // transaction the action's write began to the file as the action leaves it, here and now.
    QPoint click;
    const QStringList before = startAndLead(prepared, &click);
    ASSERT_FALSE(before.isEmpty()) << console.program().log();
    whole::JournalWatch journal(file);
    QElapsedTimer clicked;
    clicked.start();
    ASSERT_TRUE(console.click(click));
    QStringList after = before;
    qint64 changed = 0;
    QDeadlineTimer deadline(DesktopConsole::WaitMs);
    while (!deadline.hasExpired() && console.runsFor(5)) {
        const QStringList now = whole::contents(file);
        if (now.isEmpty())
            continue;
        if (now != after) {
            after = now;
            changed = clicked.elapsed();
        } else if (after != before && clicked.elapsed() - changed > 2 * kQuietMs) {
            break;
        }
    }
    journal.stop();
    ASSERT_NE(whole::text(after), whole::text(before)) << "the action changed nothing:\n" << console.program().log();
    // The journal watch started before the click, so its times are a little longer. On a busy
    // machine the watch may not be given a processor while a short write lasts: the time from
    // the click to the file's last change then stands for the write's.
    const qint64 span = journal.first() >= 0 ? std::max<qint64>(1, std::max(journal.last(), changed) - journal.first())
                                             : std::max<qint64>(1, changed);
    ASSERT_NO_FATAL_FAILURE(kill());

    // Kills that cut a transaction, and kills that left the file as before or after the action.
    int inside = 0;
    int cutBefore = 0;
    int cutAfter = 0;
    // The kill as the write begins is tried again while it came too late to cut the write (on a
    // busy machine the killer may wait for a processor longer than the write takes); every run
    // is judged alike.
    int runs = 0;
    int firstKillTriesLeft = kFirstKillTries;
    for (int trial = 0; trial < kKillsPerPart; ++trial, ++runs) {
        // The first as the write begins, the other in this run's share of the stretches.
        const int delay = trial == 0 ? 0 : killMoment(span, tried.part, kParts);
        SCOPED_TRACE(killTrace(trial, delay, span, "the first transaction of the write", "the write"));
        ASSERT_EQ(whole::text(startAndLead(prepared, &click)), whole::text(before)) << "the steps led elsewhere:\n" << console.program().log();
        const pid_t program = pid_t(console.program().processId());
        std::thread killer([program, delay, file] {
            const QDeadlineTimer bound(DesktopConsole::WaitMs);
            while (!whole::transactionInJournal(file) && !bound.hasExpired())
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            ::kill(program, SIGKILL);
        });
        console.click(click);
        killer.join();
        ASSERT_TRUE(console.program().waitForExit());

        // A transaction cut (its journal left holding it) is taken back: the action's write is
        // one transaction, so the file is as before it, or as after it when the cut one came
        // later.
        const bool cut = whole::transactionInJournal(file);
        inside += cut ? 1 : 0;
        ASSERT_TRUE(whole::takeBackCutTransaction(file));
        const QStringList left = whole::contents(file);
        if (left == before)
            ++cutBefore;
        else if (left == after)
            ++cutAfter;
        else
            ADD_FAILURE() << "a part of the action" << (cut ? " (a transaction cut)" : "") << ": "
                          << whole::differences(left, before) << " differ from before, "
                          << whole::differences(left, after) << " from after";
        const QStringList ids = SessionFileRows(file).rows(whole::kSnapshotIds);
        for (const QString& id : ids)
            EXPECT_EQ(whole::rowCounts(file, id), shape) << "snapshot id " << id.toStdString();
        EXPECT_EQ(whole::numbers(file), whole::oneToCount(ids.size()));

        // The next start takes the file as it is, and says that the last run was cut.
        ASSERT_NO_FATAL_FAILURE(startAfterAKill());
        EXPECT_EQ(SessionFileRows(file).rows(whole::kSnapshotIds), ids) << "set aside:\n" << console.program().log();
        ASSERT_NO_FATAL_FAILURE(kill());
        if (trial == 0 && !cut && --firstKillTriesLeft > 0)
            --trial;
    }
    EXPECT_GE(inside, 1) << "no kill came inside the write";
    EXPECT_EQ(cutBefore + cutAfter, runs);
    std::cout << tried.name << ": the write took " << span << " ms; of " << runs << " kills " << inside
              << " cut a transaction; " << cutBefore << " left the file as before the action, " << cutAfter
              << " as after it" << std::endl;
    if (tried.part + 1 < kParts)
        return;

    // A full disk during the action (the program may write no byte to a file): the file stays
    // as it was before the action, the screen says the changes are not stored, and once space
    // returns the whole action reaches the file.
    ASSERT_EQ(whole::text(startAndLead(prepared, &click)), whole::text(before)) << console.program().log();
    const pid_t program = pid_t(console.program().processId());
    struct rlimit unbounded;
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, nullptr, &unbounded), 0);
    const struct rlimit full = {0, unbounded.rlim_max};
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, &full, nullptr), 0);
    ASSERT_TRUE(console.click(click));
    ASSERT_TRUE(console.program().waitForMatch(
        QRegularExpression(QStringLiteral("CRITICAL: SqlWorker: The session file .* cannot be written: .*")),
        DesktopConsole::WaitMs))
        << console.program().log();
    QImage told;
    EXPECT_TRUE(messageShown("full-disk", &told)) << console.program().log();
    EXPECT_EQ(whole::text(whole::contents(file)), whole::text(before)) << "a part of the action stored";
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, &unbounded, nullptr), 0);
    QStringList stored = whole::contents(file);
    deadline = QDeadlineTimer(SessionFileRows::WriteTimeoutMs);
    while (stored != after && !deadline.hasExpired() && console.runsFor(100))
        stored = whole::contents(file);
    EXPECT_EQ(whole::text(stored), whole::text(after)) << "the action once space returned: "
                                                       << whole::differences(stored, after) << "\n"
                                                       << console.program().log();
    ASSERT_TRUE(console.click(storage::messageButton));
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

INSTANTIATE_TEST_SUITE_P(
    EachAction, ActionKillEndToEndTest,
    ::testing::ValuesIn([] {
        const KilledAction actions[] = {{"InsertNew", UserAction::InsertNew, 1, 0},
                                        {"Delete", UserAction::Delete, 3, 0},
                                        {"Update", UserAction::Update, 1, 0},
                                        {"UpdateMultiple", UserAction::UpdateMultiple, 3, 0},
                                        {"CopyToChannels", UserAction::CopyToChannels, 1, 0}};
        std::vector<KilledAction> runs;
        for (const KilledAction& action : actions) {
            for (int part = 0; part < ActionKillEndToEndTest::kParts; ++part) {
                runs.push_back(action);
                runs.back().part = part;
            }
        }
        return runs;
    }()),
    [](const ::testing::TestParamInfo<KilledAction>& info) {
        return std::string(info.param.name) + (info.param.part + 1 < ActionKillEndToEndTest::kParts ? "_Kills" : "_KillsAndFullDisk")
               + std::to_string(info.param.part + 1);
    });

// A Save as of a show of some size killed at moments spread over the time it takes: the
// working file names a file only once that file is whole at its place, so the next start
// never names a file that was never written, and a file at the chosen place is always a whole
// session that carries its own name. A kill while the hidden copy is in the chosen folder
// leaves it there; the next Save as into that folder removes it, each removal logged.
TEST_F(ProgramEndToEndTest, AKillAtAnyMomentOfASaveAsLeavesNoNameOfAFileNeverWritten)
{
    constexpr int kKills = 8;
    ASSERT_NO_FATAL_FAILURE(sessionMenuPlacedAndStopped());
    const QString file = console.workingFile();
    ASSERT_NO_FATAL_FAILURE(addSnapshotCopies(file, kLoadedSnapshotCopies));
    const QStringList untitled = SessionFileRows(file).rows("SELECT fileUrl FROM Session");
    QTemporaryDir kept;
    const QString prepared = kept.filePath(QStringLiteral("prepared.session"));
    ASSERT_TRUE(QFile::copy(file, prepared));
    const QString target = QDir(console.documents()).filePath(QStringLiteral("show.session"));
    const QString named = QUrl::fromLocalFile(target).toString();

    const auto stoppedCopies = [&] {
        return QDir(console.documents())
            .entryList({QStringLiteral(".session-new-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    };
    // From the prepared file to the dialog's Return, with the kill due that long after it
    // (none for a negative time), or once the save's hidden copy is in the chosen folder; the
    // time from the Return to the line that tells it is saved.
    const auto saveAs = [&](int killAfter, bool killAtCopy = false) -> qint64 {
        QFile::remove(file + QStringLiteral("-journal"));
        QFile::remove(file);
        QFile::remove(target);
        if (!QFile::copy(prepared, file) || !console.start())
            return -1;
        openSessionMenu();
        const QVector<QRect> entries = unfoldFile();
        if (entries.size() < 8)
            return -1;
        const std::optional<DisplayClient::Window> dialog =
            openDialog(entries[5].center(), QStringLiteral("Select Location"));
        if (!dialog || !console.key(QStringLiteral("ctrl+a")) || !console.type(target))
            return -1;
        const pid_t program = pid_t(console.program().processId());
        QElapsedTimer pressed;
        pressed.start();
        std::thread killer([program, killAfter, killAtCopy, &stoppedCopies] {
            if (killAtCopy) {
                const QDeadlineTimer bound(DesktopConsole::WaitMs);
                while (stoppedCopies().isEmpty() && !bound.hasExpired())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            } else if (killAfter < 0) {
                return;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(killAfter));
            }
            ::kill(program, SIGKILL);
        });
        console.key(QStringLiteral("Return"));
        killer.join();
        if (killAfter >= 0 || killAtCopy)
            return console.program().waitForExit() ? pressed.elapsed() : -1;
        if (!console.program().waitForLine(QStringLiteral("Saved session to %1").arg(target), DesktopConsole::WaitMs))
            return -1;
        return pressed.elapsed();
    };

    const qint64 span = saveAs(-1);
    ASSERT_GT(span, 0) << console.program().log();
    EXPECT_EQ(SessionFileRows(target).rows("SELECT fileUrl FROM Session"), QStringList{named});
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());

    int unnamed = 0;
    int saved = 0;
    for (int trial = 0; trial < kKills; ++trial) {
        const int delay = killMoment(span, trial, kKills);
        SCOPED_TRACE(killTrace(trial, delay, span, "the Return", "the Save as"));
        ASSERT_GE(saveAs(delay), 0) << console.program().log();
        ASSERT_TRUE(whole::takeBackCutTransaction(file));
        const QStringList name = SessionFileRows(file).rows("SELECT fileUrl FROM Session");
        if (QFileInfo::exists(target)) {
            EXPECT_EQ(SessionFileRows(target).rows("PRAGMA integrity_check"), QStringList{"ok"});
            EXPECT_EQ(SessionFileRows(target).rows("SELECT fileUrl FROM Session"), QStringList{named});
            ++saved;
        } else {
            EXPECT_EQ(name.join(' ').toStdString(), untitled.join(' ').toStdString())
                << "the working file names a file that was never written";
            ++unnamed;
        }

        // The next start names the session as the file does.
        ASSERT_NO_FATAL_FAILURE(startAfterAKill());
        EXPECT_EQ(console.program().messages().filter(QStringLiteral("Loaded new/unsaved session in")).size(),
                  name == untitled ? 1 : 0)
            << console.program().log();
        console.program().send(SIGKILL);
        ASSERT_TRUE(console.program().waitForExit());
    }
    std::cout << "Save as took " << span << " ms; of " << kKills << " kills " << unnamed
              << " left no file at the place chosen, " << saved << " a whole one" << std::endl;

    ASSERT_GE(saveAs(-1, true), 0) << console.program().log();
    const QStringList left = stoppedCopies();
    ASSERT_FALSE(left.isEmpty()) << "the kill came once the hidden copy had gone";
    ASSERT_GE(saveAs(-1), 0) << console.program().log();
    EXPECT_EQ(stoppedCopies().join(QLatin1Char(' ')).toStdString(), "") << console.program().log();
    const QStringList removals =
        console.program().messages().filter(QStringLiteral(" left by a Save as that was stopped before its end"));
    EXPECT_EQ(removals.size(), left.size()) << console.program().log();
    EXPECT_EQ(SessionFileRows(target).rows("SELECT fileUrl FROM Session"), QStringList{named});
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// The user's preset files: the tick of a completed import or export shows only when the
// import or export did what it says; an export replaces an earlier file whole; a file that
// holds no presets, and a folder that cannot take a file, are told in a message that names the
// file and the reason.
class PresetFilesEndToEndTest : public ProgramEndToEndTest
{
protected:
    // Where the presets view shows its tick (the icon and "Presets imported" or "Presets
    // exported" in the middle of the last screen), and its part below the frame of a message.
    static constexpr QRect tickArea() { return QRect(1760, 290, 320, 320); }
    static constexpr QRect tickTextArea() { return QRect(1760, 500, 320, 100); }
    // "OK" of a message with one button.
    static constexpr QPoint messageOkButton() { return QPoint(2111, 424); }

    enum class Shown
    {
        Tick = 1,
        Message = 2,
    };

    // The first channel's presets, with one preset made with "New" in a new group; the top
    // bar's entries (the menu button, "Close All", New, Update, Rename, Delete, Import, Export).
    QVector<QRect> presetsWithOnePreset()
    {
        if (!console.click(at::firstInputBlock))
            return {};
        const QVector<QRect> setup = entriesOnce(12);
        if (setup.size() < 12 || !console.click(setup[2 + 8].center()))
            return {};
        const QVector<QRect> entries = entriesOnce(8, nullptr, true);
        if (entries.size() != 8 || !console.click(entries[2].center()))
            return {};
        console.waitForScene([](const QImage& drawn) { return DesktopConsole::topBarEntries(drawn).size() == 2; });
        console.settledGrab();
        console.click(at::newPresetGroupButton);
        console.click(at::createPresetButton);
        entriesOnce(8, nullptr, true);
        console.settledGrab();
        return entries;
    }

    // The tick is drawn: the middle of the last screen is not as it was before the file was
    // chosen (nothing else is drawn there while the view is on top).
    static bool tickDrawn(const QImage& drawn, const QImage& before)
    {
        return !drawnAlike(drawn.copy(tickArea()), before.copy(tickArea()));
    }

    // What the scene shows once a file was chosen, watched until a tick would have gone (a
    // message is read and put away with "OK"): the tick, the message, or both.
    int watchOutcome(const QImage& before, const char* name)
    {
        int shown = 0;
        bool putAway = false;
        QDeadlineTimer end(4000);
        while (!end.hasExpired() && console.runsFor(20)) {
            const QImage drawn = console.grab();
            const int entries = DesktopConsole::topBarEntries(drawn).size();
            if (entries == 2 && !putAway) {
                // The message over the view; light words below its frame are the tick's.
                const QImage settled = console.settledGrab();
                shot(settled, name);
                shown |= int(Shown::Message);
                if (lightWords(drawn) || lightWords(settled))
                    shown |= int(Shown::Tick);
                putAway = console.click(messageOkButton());
            } else if (entries == 8 && tickDrawn(drawn, before)) {
                if (!(shown & int(Shown::Tick)))
                    shot(drawn, QByteArray(name).append("-tick").constData());
                shown |= int(Shown::Tick);
            }
        }
        return shown;
    }

    // Light words below a message's frame, where only the tick's text can be.
    static bool lightWords(const QImage& drawn)
    {
        const QImage area = drawn.copy(tickTextArea());
        int light = 0;
        for (int y = 0; y < area.height(); ++y) {
            for (int x = 0; x < area.width(); ++x)
                light += area.pixelColor(x, y).lightness() > 90 ? 1 : 0;
        }
        return light > 40;
    }

    // Chooses the file in the dialog the entry opens and tells what the scene showed.
    int chooseAndWatch(const QPoint& entry, const QString& title, const QString& path, const char* name)
    {
        const QImage before = console.settledGrab();
        const std::optional<DisplayClient::Window> dialog = openDialog(entry, title);
        if (!dialog) {
            ADD_FAILURE() << title.toStdString() << console.program().log();
            return 0;
        }
        choose(*dialog, path);
        return watchOutcome(before, name);
    }
};

TEST_F(PresetFilesEndToEndTest, TheTickShowsOnlyForAnImportOrExportThatDidWhatItSays)
{
    ASSERT_TRUE(console.start());
    const QVector<QRect> entries = presetsWithOnePreset();
    ASSERT_EQ(entries.size(), 8) << console.program().log();
    const QPoint importEntry = entries[6].center();
    const QPoint exportEntry = entries[7].center();
    const QDir documents(console.documents());

    // Export over an earlier file: the picker, then its button. The file is replaced whole,
    // and nothing is left beside it.
    const QByteArray earlier("an earlier export that the new one replaces");
    QFile earlierFile(documents.filePath("mine.preset"));
    ASSERT_TRUE(earlierFile.open(QIODevice::WriteOnly));
    earlierFile.write(earlier);
    earlierFile.close();
    const QStringList documentsBefore = storage::homeEntries(documents.path());
    ASSERT_NO_FATAL_FAILURE(openExportPicker(exportEntry));
    EXPECT_EQ(chooseAndWatch(at::presetAcceptButton, QStringLiteral("Export"), documents.filePath("mine"), "exported"),
              int(Shown::Tick));
    const QByteArray exported = storage::bytesOf(documents.filePath("mine.preset"));
    EXPECT_TRUE(exported.startsWith("qbjs")) << exported.left(64).toStdString();
    EXPECT_EQ(storage::homeEntries(documents.path()), documentsBefore);
    EXPECT_EQ(chooseAndWatch(importEntry, QStringLiteral("Select Preset File"), documents.filePath("mine.preset"),
                             "imported"),
              int(Shown::Tick));

    // Files that hold no presets: a text file and an empty one.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } refused[] = {{"notes.preset", "set list: intro, verse, chorus\n"}, {"empty.preset", QByteArray()}};
    for (const auto& file : refused) {
        SCOPED_TRACE(file.name);
        const QString path = documents.filePath(file.name);
        QFile made(path);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write(file.bytes);
        made.close();
        EXPECT_EQ(chooseAndWatch(importEntry, QStringLiteral("Select Preset File"), path, file.name),
                  int(Shown::Message));
        EXPECT_TRUE(console.program().waitForLine(
            QStringLiteral("WARNING: Unable to load file %1 the file is not in corerct format...")
                .arg(QUrl::fromLocalFile(path).toString()),
            DesktopConsole::WaitMs))
            << console.program().log();
    }

    // A folder that takes no file, for root too: /sys.
    ASSERT_FALSE(QFile(QStringLiteral("/sys/exported.preset")).open(QIODevice::WriteOnly)) << "/sys is writable here";
    ASSERT_NO_FATAL_FAILURE(openExportPicker(exportEntry));
    EXPECT_EQ(chooseAndWatch(at::presetAcceptButton, QStringLiteral("Export"), QStringLiteral("/sys/exported"),
                             "unwritable"),
              int(Shown::Message));
    EXPECT_TRUE(console.program().waitForMatch(
        QRegularExpression(QStringLiteral("^WARNING: Unable to create file file:///sys/exported.preset to save presets - .+")),
        DesktopConsole::WaitMs))
        << console.program().log();
    // A folder that is there but takes no file is not called missing: /proc.
    ASSERT_NO_FATAL_FAILURE(openExportPicker(exportEntry));
    EXPECT_EQ(chooseAndWatch(at::presetAcceptButton, QStringLiteral("Export"), QStringLiteral("/proc/exported"),
                             "no-new-files"),
              int(Shown::Message));
    EXPECT_TRUE(console.program().waitForLine(
        QStringLiteral("WARNING: Unable to create file file:///proc/exported.preset to save presets - its folder takes "
                       "no new files"),
        DesktopConsole::WaitMs))
        << console.program().log();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// An 800-byte file, a chain of arrays each referring twice to the one inside, whose sixth
// level's header says object where the values referring to it say array: Qt's reader goes
// by the values and would build billions of values, freezing the scene until the program
// ends for want of memory. Chosen in the import dialog, it is refused at once in a message
// with the reason; the program runs on, and an export still shows its tick.
// A kill at any moment of a preset import leaves the working file with every preset of the
// file or none of them. Each import starts from the same working file, with room for the
// file's presets below the limit.
TEST_F(PresetFilesEndToEndTest, AKillAtAnyMomentOfAnImportLeavesEveryPresetOfTheFileOrNone)
{
    constexpr int kKills = 4;
    constexpr int kPresets = 240;
    const char* const presetCount = "SELECT count(*) FROM Preset";
    ASSERT_TRUE(console.start());
    QVector<QRect> entries = presetsWithOnePreset();
    ASSERT_EQ(entries.size(), 8) << console.program().log();
    const QDir documents(console.documents());

    // A file of many presets: the one made, under as many names.
    ASSERT_NO_FATAL_FAILURE(openExportPicker(entries[7].center()));
    ASSERT_EQ(chooseAndWatch(at::presetAcceptButton, QStringLiteral("Export"), documents.filePath("one"), "exported"),
              int(Shown::Tick));
    const QJsonArray one = Kestrune::Core::BinaryJson::read(storage::bytesOf(documents.filePath("one.preset"))).array();
    ASSERT_EQ(one.size(), 1);
    QJsonArray many;
    for (int preset = 0; preset < kPresets; ++preset) {
        QJsonObject copy = one.at(0).toObject();
        copy.insert(QStringLiteral("name"), QStringLiteral("imported %1").arg(preset));
        many.append(copy);
    }
    const QString file = documents.filePath("many.preset");
    {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(Kestrune::Core::BinaryJson::write(QJsonDocument(many)));
    }
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
    const QString start = documents.filePath("start.session");
    ASSERT_TRUE(QFile::copy(console.workingFile(), start));

    const auto storedCount = [&] { return SessionFileRows(console.workingFile()).rows(presetCount).value(0).toInt(); };
    // The program started on the same working file, with the presets view open; the file
    // chosen for import.
    int count = 0;
    QElapsedTimer chosen;
    const auto importFromTheStart = [&] {
        QFile::remove(console.workingFile() + "-journal");
        ASSERT_TRUE(QFile::remove(console.workingFile()));
        ASSERT_TRUE(QFile::copy(start, console.workingFile()));
        ASSERT_TRUE(console.start());
        entries = presetsWithOnePreset();
        ASSERT_EQ(entries.size(), 8) << console.program().log();
        count = storedCount();
        const std::optional<DisplayClient::Window> dialog =
            openDialog(entries[6].center(), QStringLiteral("Select Preset File"));
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, file));
        chosen.start();
    };

    // One import left to end: how long it takes to reach the file, here and now.
    ASSERT_NO_FATAL_FAILURE(importFromTheStart());
    QDeadlineTimer deadline(DesktopConsole::WaitMs);
    while (storedCount() != count + kPresets && !deadline.hasExpired() && console.runsFor(5)) {
    }
    ASSERT_EQ(storedCount(), count + kPresets) << console.program().log();
    const qint64 span = chosen.elapsed();
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());

    int before = 0;
    int after = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const int delay = killMoment(span, kill, kKills);
        SCOPED_TRACE(killTrace(kill, delay, span, "the choice", "the import"));
        ASSERT_NO_FATAL_FAILURE(importFromTheStart());
        // A negative time would read for ever.
        if (const int remaining = delay - int(chosen.elapsed()); remaining > 0)
            console.runsFor(remaining);
        console.program().send(SIGKILL);
        ASSERT_TRUE(console.program().waitForExit());

        ASSERT_TRUE(whole::takeBackCutTransaction(console.workingFile()));
        const int left = storedCount();
        EXPECT_TRUE(left == count || left == count + kPresets) << left - count << " of the file's " << kPresets;
        (left == count ? before : after) += 1;
    }
    std::cout << "The import took " << span << " ms; of " << kKills << " kills " << before << " came before it reached "
              << "the file, " << after << " after" << std::endl;
}

TEST_F(PresetFilesEndToEndTest, AFileNamingAnArrayAnObjectIsRefusedWithItsReasonAndTheProgramRunsOn)
{
    ASSERT_TRUE(console.start());
    const QVector<QRect> entries = presetsWithOnePreset();
    ASSERT_EQ(entries.size(), 8) << console.program().log();
    const QDir documents(console.documents());
    const QString path = documents.filePath("chain.preset");
    QFile made(path);
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.write(ChosenFileFixtures::disagreeingChain(31, 5, ChosenFileFixtures::Disagreement::ObjectHeader));
    made.close();

    EXPECT_EQ(chooseAndWatch(entries[6].center(), QStringLiteral("Select Preset File"), path, "kind-mismatch"),
              int(Shown::Message));
    EXPECT_TRUE(console.program().waitForLine(
        QStringLiteral("WARNING: A preset file of 800 bytes is refused unread: it refers to an array as an object, or "
                       "to an object as an array"),
        DesktopConsole::WaitMs))
        << console.program().log();
    EXPECT_TRUE(console.program().waitForLine(
        QStringLiteral("WARNING: Unable to load file %1 the file is not in corerct format...")
            .arg(QUrl::fromLocalFile(path).toString()),
        DesktopConsole::WaitMs))
        << console.program().log();

    ASSERT_NO_FATAL_FAILURE(openExportPicker(entries[7].center()));
    EXPECT_EQ(chooseAndWatch(at::presetAcceptButton, QStringLiteral("Export"), documents.filePath("mine"), "exported"),
              int(Shown::Tick));
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// Under a file-size limit smaller than the export (the shell's "ulimit -f"), the export is
// refused in a message with the system's reason, the earlier file stays byte for byte and
// nothing is left beside it; the program runs on, and once the limit is gone the same export
// shows its tick. The limit is set on the running program, whose session file it spares.
TEST_F(PresetFilesEndToEndTest, AnExportPastTheFileSizeLimitIsRefusedAndTheProgramRunsOn)
{
    ASSERT_TRUE(console.start());
    const QVector<QRect> entries = presetsWithOnePreset();
    ASSERT_EQ(entries.size(), 8) << console.program().log();
    const QDir documents(console.documents());
    const QString path = documents.filePath("mine.preset");
    const QByteArray earlier("an earlier export");
    QFile earlierFile(path);
    ASSERT_TRUE(earlierFile.open(QIODevice::WriteOnly));
    earlierFile.write(earlier);
    earlierFile.close();
    const QStringList documentsBefore = storage::homeEntries(documents.path());

    const pid_t program = pid_t(console.program().processId());
    struct rlimit unbounded;
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, nullptr, &unbounded), 0);
    const struct rlimit bounded = {rlim_t(earlier.size()), unbounded.rlim_max};
    ASSERT_EQ(::prlimit(program, RLIMIT_FSIZE, &bounded, nullptr), 0);
    ASSERT_NO_FATAL_FAILURE(openExportPicker(entries[7].center()));
    const int shown = chooseAndWatch(at::presetAcceptButton, QStringLiteral("Export"), documents.filePath("mine"),
                                     "too-large");
    ::prlimit(program, RLIMIT_FSIZE, &unbounded, nullptr);
    EXPECT_EQ(shown, int(Shown::Message)) << console.program().log();
    EXPECT_TRUE(console.program().waitForLine(
        QStringLiteral("WARNING: Unable to write file %1 to save presets - File too large")
            .arg(QUrl::fromLocalFile(path).toString()),
        DesktopConsole::WaitMs))
        << console.program().log();
    EXPECT_EQ(storage::bytesOf(path), earlier);
    EXPECT_EQ(storage::homeEntries(documents.path()), documentsBefore);

    ASSERT_NO_FATAL_FAILURE(openExportPicker(entries[7].center()));
    EXPECT_EQ(chooseAndWatch(at::presetAcceptButton, QStringLiteral("Export"), documents.filePath("mine"), "exported"),
              int(Shown::Tick));
    EXPECT_TRUE(storage::bytesOf(path).startsWith("qbjs"));
    ASSERT_NO_FATAL_FAILURE(stopAndExpectCleanEnd());
}

// What the console has open or under way when it is told to quit.
enum class SceneState
{
    MacroViewOpen,
    ChannelSetupPageOpen,
    PresetsPageOpen,
    SessionMenuOpen,
    LoadDialogOpen,
    SaveAsDialogOpen,
    RecallRunning,
    CrossfadeRunning,
    SaveAsRunning,
    LoadRunning,
    // Two emulated cards plugged through the developer's EXO set-up.
    EmulatedCards,
};

struct NamedSceneState
{
    const char* name;
    SceneState state;
    // With EmulatedCards: the first of the two card kinds, counted in the set-up's list; the
    // second follows it.
    int firstCardKind = 0;
};

void PrintTo(const NamedSceneState& state, std::ostream* out)
{
    *out << state.name;
}

// Every quit ends with status 0 and no crash, whatever page, dialog or task the console has open
// when it is told to quit: each state is brought about as a user would, then the program is quit
// by a termination signal and, started again, by closing its window.
class ProgramQuitInSceneTest : public ProgramEndToEndTest,
                               public ::testing::WithParamInterface<NamedSceneState>
{
protected:
    ProgramQuitInSceneTest()
        : ProgramEndToEndTest(QuitSweep::program(), QuitSweep::importPath())
    {
    }

    // The signal meant to quit a running recall is tried this many times, each try this much
    // later after the Fire click begins.
    static constexpr int kSignalTries = 10;
    static constexpr int kSignalStepMs = 30;

    // Every fader of the working file's snapshots moves over ten seconds when recalled.
    static constexpr int kCrossfadeMs = 10000;
    static constexpr const char* slowFaders() { return "UPDATE Channel SET faderCrossfade = 10000;"; }

    // Whether the program logs a line holding the text given after what it had logged when the
    // activity was asked for.
    bool loggedSinceAsked(const QString& text)
    {
        const QDeadlineTimer bound(DesktopConsole::WaitMs);
        while (console.program().messages().mid(m_linesAtAsk).filter(text).isEmpty()) {
            if (bound.hasExpired() || !console.runsFor(20))
                return false;
        }
        return true;
    }


    // The hidden copies of a Save as in the documents folder.
    QStringList copiesUnderWay() const
    {
        return QDir(console.documents())
            .entryList({QStringLiteral(".session-new-*")}, QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    // What the program logged of a running activity since it was asked for, or the time it was
    // quit at, tells that the quit fell inside the activity: it stopped the recall or the load,
    // came while the Save as copy was being written, or within the crossfade.
    void expectQuitInsideTheActivity(SceneState state, QuitSweep::Way way, qint64 quitAfterFireMs)
    {
        const QStringList messages = console.program().messages();
        const QStringList sinceFire = messages.mid(m_linesAtAsk);
        const QRegularExpression loaded(QStringLiteral("^Loaded snapshot .*"));
        switch (state) {
        case SceneState::RecallRunning:
            // A window close reaches the program through the display, after a recall of this
            // console (a tenth of a second in the Debug build) has ended; the optimised program
            // ends the recall before a signal sent after the Fire arrives.
            if (way == QuitSweep::Way::WindowClose || !messages.contains(QStringLiteral("Build type: Debug")))
                return;
            EXPECT_EQ(sinceFire
                          .filter(QRegularExpression(
                              QStringLiteral("^Recall of snapshot \"[^\"]*\" stopped after \\d+ ms: the program is stopping$")))
                          .size(),
                      1)
                << "the quit stopped no recall:\n" << console.program().log();
            EXPECT_TRUE(sinceFire.filter(loaded).isEmpty()) << console.program().log();
            return;
        case SceneState::CrossfadeRunning:
            EXPECT_EQ(sinceFire.filter(loaded).size(), 1) << "the crossfade began with the recall's end:\n"
                                                          << console.program().log();
            EXPECT_LT(quitAfterFireMs, kCrossfadeMs) << "the crossfade had ended";
            return;
        case SceneState::SaveAsRunning:
            EXPECT_TRUE(m_copyAtQuit) << "the quit came with no Save as copy under way:\n" << console.program().log();
            return;
        case SceneState::LoadRunning:
            EXPECT_EQ(sinceFire.filter(QRegularExpression(QStringLiteral("^Session load stopped.*: the program is shutting down$")))
                          .size(),
                      1)
                << "the quit stopped no load:\n" << console.program().log();
            EXPECT_TRUE(sinceFire.filter(QStringLiteral("Loaded session from")).isEmpty()) << console.program().log();
            return;
        default:
            return;
        }
    }

    // Brings the state about on the started program. The session menu is placed on the macro
    // bar at the first start; the working file keeps it for the later ones.
    void bringAbout(SceneState state, bool firstStart)
    {
        ASSERT_TRUE(console.waitUntilUncovered());
        switch (state) {
        case SceneState::MacroViewOpen:
            ASSERT_TRUE(console.hold(at::emptyMacroBar, kHoldMs));
            ASSERT_GE(entriesOnce(2).size(), 2) << console.program().log();
            return;
        case SceneState::ChannelSetupPageOpen:
        case SceneState::PresetsPageOpen: {
            ASSERT_TRUE(console.click(at::firstInputBlock));
            const QVector<QRect> setup = entriesOnce(12);
            ASSERT_GE(setup.size(), 12) << console.program().log();
            if (state == SceneState::PresetsPageOpen) {
                ASSERT_TRUE(console.click(setup[2 + 8].center()));
                ASSERT_EQ(entriesOnce(8, nullptr, true).size(), 8) << console.program().log();
            }
            return;
        }
        case SceneState::EmulatedCards:
            ASSERT_NO_FATAL_FAILURE(plugCards(GetParam().firstCardKind));
            return;
        default:
            break;
        }
        if (firstStart) {
            ASSERT_NO_FATAL_FAILURE(placeSessionMenu());
        }
        ASSERT_NO_FATAL_FAILURE(openSessionMenu());
        const QString show = QDir(console.documents()).filePath(QStringLiteral("show.session"));
        switch (state) {
        case SceneState::SessionMenuOpen:
            return;
        case SceneState::EmulatedCards:
            FAIL() << "the cards are plugged without the session menu";
        case SceneState::LoadDialogOpen:
        case SceneState::SaveAsDialogOpen: {
            const QVector<QRect> entries = unfoldFile();
            ASSERT_GE(entries.size(), 8) << console.program().log();
            const bool load = state == SceneState::LoadDialogOpen;
            m_dialog = openDialog(entries[load ? 6 : 5].center(),
                                  load ? QStringLiteral("Select Session File") : QStringLiteral("Select Location"));
            ASSERT_TRUE(m_dialog) << console.program().log();
            return;
        }
        case SceneState::RecallRunning:
        case SceneState::CrossfadeRunning:
            // A second snapshot, then the first fired: the quit comes while it is recalled. For
            // the crossfade the second snapshot's fader is moved first, so that the recall has a
            // fader to move back, and the quit comes while it moves.
            m_linesAtAsk = console.program().messages().size();
            ASSERT_TRUE(console.click(at::insertNewButton));
            // The new snapshot is recalled as it is made.
            ASSERT_TRUE(loggedSinceAsked(QStringLiteral("Loaded snapshot "))) << console.program().log();
            if (state == SceneState::RecallRunning) {
                ASSERT_TRUE(console.click(at::firstSnapshotRow));
                m_linesAtAsk = console.program().messages().size();
                if (m_signalAfterFireMs < 0) {
                    ASSERT_TRUE(console.click(at::fireButton));
                    return;
                }
                // A recall of this console lasts about a tenth of a second, less than the click
                // itself takes to return (xdotool ends some time after it has let go of the
                // button): the signal is sent while the click is under way.
                m_quitting.emplace(console.program());
                const pid_t program = pid_t(console.program().processId());
                const int delay = m_signalAfterFireMs;
                std::thread signal([program, delay] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
                    ::kill(program, SIGTERM);
                });
                const bool clicked = console.click(at::fireButton);
                signal.join();
                ASSERT_TRUE(clicked);
                return;
            }
            ASSERT_NO_FATAL_FAILURE(closeAll());
            ASSERT_TRUE(console.wheel(at::firstFader, 5, QStringLiteral("ctrl")));
            ASSERT_TRUE(console.runsFor(kHoldMs));
            ASSERT_NO_FATAL_FAILURE(openSessionMenu());
            ASSERT_TRUE(console.click(at::firstSnapshotRow));
            m_linesAtAsk = console.program().messages().size();
            m_fired.start();
            ASSERT_TRUE(console.click(at::fireButton));
            // The recall ends; the faders go on moving.
            ASSERT_TRUE(loggedSinceAsked(QStringLiteral("Loaded snapshot "))) << console.program().log();
            return;
        case SceneState::SaveAsRunning:
        case SceneState::LoadRunning: {
            if (state == SceneState::LoadRunning && !QFileInfo::exists(show)) {
                // A show that takes a while to load: saved once, grown by copies of its snapshot.
                ASSERT_NO_FATAL_FAILURE(
                    chooseFrom(5, QStringLiteral("Select Location"), QDir(console.documents()).filePath("show")));
                ASSERT_TRUE(console.program().waitForLine(QStringLiteral("Saved session to %1").arg(show),
                                                          DesktopConsole::WaitMs))
                    << console.program().log();
                ASSERT_NO_FATAL_FAILURE(addSnapshotCopies(show, kLoadedSnapshotCopies));
            }
            const bool load = state == SceneState::LoadRunning;
            m_linesAtAsk = console.program().messages().size();
            ASSERT_NO_FATAL_FAILURE(chooseFrom(load ? 6 : 5,
                                               load ? QStringLiteral("Select Session File") : QStringLiteral("Select Location"),
                                               load ? show
                                                    : QDir(console.documents()).filePath(QStringLiteral("saved-%1").arg(++m_saves))));
            if (!load) {
                // The copy of the grown working file is being written.
                const QDeadlineTimer bound(DesktopConsole::WaitMs);
                while (copiesUnderWay().isEmpty() && !bound.hasExpired())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                m_copyAtQuit = !copiesUnderWay().isEmpty();
            }
            return;
        }
        default:
            FAIL() << "no such state";
        }
    }

    // Plugs a card of the kind given into the first slot and one of the next kind into the
    // second, each once the card control has taken the one before.
    void plugCards(int firstKind)
    {
        ASSERT_TRUE(console.focusConsoleWindow());
        ASSERT_TRUE(console.key(QStringLiteral("ctrl+shift+d")));
        // The set-up is open: "Close All" beside the menu button.
        ASSERT_GE(entriesOnce(2).size(), 2) << console.program().log();
        console.settledGrab();
        for (int slot : {0, 1}) {
            ASSERT_TRUE(console.click(at::exoSlotButton(slot)));
            ASSERT_TRUE(console.click(at::cardKindEntry(firstKind + slot)));
            ASSERT_TRUE(console.click(at::updateSlotButton));
            ASSERT_TRUE(console.program().waitForMatch(
                QRegularExpression(QStringLiteral("^EXO %1 EXO card changed to: .+$").arg(slot + 1)), DesktopConsole::WaitMs))
                << "kind " << firstKind + slot << " in slot " << slot + 1 << ":\n" << console.program().log();
        }
        shot(console.settledGrab(), "cards");
    }

    // Chooses the file in the dialog that the entry of "File..." opens.
    void chooseFrom(int entry, const QString& title, const QString& path)
    {
        const QVector<QRect> entries = unfoldFile();
        ASSERT_GE(entries.size(), 8) << console.program().log();
        const std::optional<DisplayClient::Window> dialog = openDialog(entries[entry].center(), title);
        ASSERT_TRUE(dialog) << console.program().log();
        ASSERT_NO_FATAL_FAILURE(choose(*dialog, path));
    }

    // Closing the console window while a file dialog is open: the dialog holds every other
    // window of the program, as a modal dialog does on any desktop, so the close is refused and
    // the program runs on with the dialog. Once the dialog is cancelled, the close quits.
    void closeOverTheDialog()
    {
        ASSERT_TRUE(console.closeConsoleWindow());
        ASSERT_TRUE(console.runsFor(kStillRunningMs)) << "ended by a close the dialog holds:\n" << console.program().log();
        ASSERT_TRUE(console.waitForWindow(m_dialog->title, 0)) << "the dialog went with the refused close";
        ASSERT_NO_FATAL_FAILURE(cancelAndExpectRunning(*m_dialog));
        m_dialog.reset();
    }

    // Whether the program logged that a quit stopped the recall fired.
    bool recallStopped()
    {
        return !console.program()
                    .messages()
                    .mid(m_linesAtAsk)
                    .filter(QRegularExpression(
                        QStringLiteral("^Recall of snapshot \"[^\"]*\" stopped after \\d+ ms: the program is stopping$")))
                    .isEmpty();
    }

    // The signal that quits a running recall is sent this long after the Fire click begins
    // (none when negative); the clock of that quit.
    int m_signalAfterFireMs = -1;
    std::optional<StopClock> m_quitting;
    int m_saves = 0;
    std::optional<DisplayClient::Window> m_dialog;
    QElapsedTimer m_fired;
    int m_linesAtAsk = 0;
    bool m_copyAtQuit = false;
};

TEST_P(ProgramQuitInSceneTest, EveryQuitEndsWithStatusZeroAndNoMisuse)
{
    const SceneState state = GetParam().state;
    if (state == SceneState::CrossfadeRunning) {
        ASSERT_NO_FATAL_FAILURE(QuitSweep::startedAndQuit(console));
        const QString applied = QuitSweep::apply(console.workingFile(), {slowFaders()});
        ASSERT_TRUE(applied.isEmpty()) << applied.toStdString();
    }
    if (state == SceneState::SaveAsRunning) {
        // A working file of some size: its copy takes a while.
        ASSERT_NO_FATAL_FAILURE(QuitSweep::startedAndQuit(console));
        ASSERT_NO_FATAL_FAILURE(addSnapshotCopies(console.workingFile(), kLoadedSnapshotCopies));
    }
    bool firstStart = true;
    for (int run = 0; run < QuitSweep::runsPerWay(); ++run) {
        for (const QuitSweep::Way way : {QuitSweep::Way::Signal, QuitSweep::Way::WindowClose}) {
            SCOPED_TRACE(testing::Message() << "run " << run << ", " << QuitSweep::name(way));
            // The signal meant to come inside a recall is sent a little later at each try, until
            // one comes inside it; every try's quit is judged.
            const bool signalInRecall = state == SceneState::RecallRunning && way == QuitSweep::Way::Signal;
            for (int attempt = 0;; ++attempt) {
                ASSERT_TRUE(console.start(state == SceneState::EmulatedCards ? QStringList{QStringLiteral("--developer")}
                                                                              : QStringList{}));
                m_dialog.reset();
                m_copyAtQuit = false;
                m_quitting.reset();
                m_signalAfterFireMs = signalInRecall ? attempt * kSignalStepMs : -1;
                ASSERT_NO_FATAL_FAILURE(bringAbout(state, firstStart));
                firstStart = false;
                if (m_dialog && way == QuitSweep::Way::WindowClose) {
                    ASSERT_NO_FATAL_FAILURE(closeOverTheDialog());
                }
                const qint64 quitAfterFireMs = m_fired.isValid() ? m_fired.elapsed() : 0;
                if (m_quitting) {
                    ASSERT_NO_FATAL_FAILURE(QuitSweep::expectCleanEndOfQuit(console, way, *m_quitting));
                } else {
                    ASSERT_NO_FATAL_FAILURE(QuitSweep::quitAndExpectCleanEnd(console, way));
                }
                EXPECT_EQ(SessionFileRows(console.workingFile()).rows("PRAGMA quick_check"), QStringList{"ok"});
                if (signalInRecall && !recallStopped() && attempt + 1 < kSignalTries)
                    continue;
                expectQuitInsideTheActivity(state, way, quitAfterFireMs);
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    SceneStates, ProgramQuitInSceneTest,
    ::testing::Values(NamedSceneState{"MacroViewOpen", SceneState::MacroViewOpen},
                      NamedSceneState{"ChannelSetupPageOpen", SceneState::ChannelSetupPageOpen},
                      NamedSceneState{"PresetsPageOpen", SceneState::PresetsPageOpen},
                      NamedSceneState{"SessionMenuOpen", SceneState::SessionMenuOpen},
                      NamedSceneState{"LoadDialogOpen", SceneState::LoadDialogOpen},
                      NamedSceneState{"SaveAsDialogOpen", SceneState::SaveAsDialogOpen},
                      NamedSceneState{"RecallRunning", SceneState::RecallRunning},
                      NamedSceneState{"CrossfadeRunning", SceneState::CrossfadeRunning},
                      NamedSceneState{"SaveAsRunning", SceneState::SaveAsRunning},
                      NamedSceneState{"LoadRunning", SceneState::LoadRunning},
                      // Every kind of card, two at a time: AMM and MADI, MADI over copper and line
                      // inputs, ... EXO RAZID and AVB.
                      NamedSceneState{"EmulatedCards1And2", SceneState::EmulatedCards, 1},
                      NamedSceneState{"EmulatedCards3And4", SceneState::EmulatedCards, 3},
                      NamedSceneState{"EmulatedCards5And6", SceneState::EmulatedCards, 5},
                      NamedSceneState{"EmulatedCards7And8", SceneState::EmulatedCards, 7},
                      NamedSceneState{"EmulatedCards9And10", SceneState::EmulatedCards, 9},
                      NamedSceneState{"EmulatedCards11And12", SceneState::EmulatedCards, 11},
                      NamedSceneState{"EmulatedCards13And14", SceneState::EmulatedCards, 13},
                      NamedSceneState{"EmulatedCards15And16", SceneState::EmulatedCards, 15}),
    [](const ::testing::TestParamInfo<NamedSceneState>& info) { return std::string(info.param.name); });

} // namespace
