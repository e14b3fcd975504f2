/*
 * Drives the session menu's QML through a rendered scene and checks what reaches the session
 * manager, the snapshot manager and the shared view state. Most tests first put snapshots and
 * recalls in place, open the menu with showMenu(), then tap items or trigger actions and read back
 * QML properties, recorded save steps and recorded view calls. Dialogs are answered through
 * fixture helpers, so a test can check what holds before and after the answer. Layout is only up
 * to date after a grab, and recalls or saves may finish later, so many steps draw the scene or run
 * the event loop before they look.
 */
#include "tests/support/QStringPrinter.h"
#include "tests/support/RecordingSnapshotAwareRepository.h"
#include "tests/support/display/TestShot.h"
#include "tests/ui/views/SessionViewsFixture.h"
#include "tests/support/RecordingSnapshotAwareRepository.h"
#include "tests/support/display/TestShot.h"
#include "ui/strip/Channel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>

#include <future>

#include <gtest/gtest.h>

#include <future>
#include <list>

namespace {

// Adds to the shared fixture the helpers that find things in the menu by object name. Actions and
// dialogs are plain QObjects and are looked up with scene.object(), while rows and buttons are
// visual items and need scene.item().
class SessionMenuTest : public SessionViewsFixture
{
protected:
    // The menu of a running program: its first session loaded.
    std::unique_ptr<ProgramViewScene> showMenu()
    {
        // Loading the autosave session leaves entries in steps. Clearing them here lets a test
        // compare steps with an exact list that holds only what its own actions caused.
        if (sessionManager->firstSession()) {
            sessionManager->loadAutosaveSession();
            steps.clear();
        }
        auto scene = showSessionView("SessionMenu.qml", shownView());
        return scene;
    }

    // A click once the scene has placed what changed (columns and rows lay out when drawn).
    static void tap(ProgramViewScene& scene, QQuickItem* item)
    {
        // Without this draw the click could go to where the item was before the last change, for
        // example a row's button that has only just become visible.
        scene.grab();
        scene.click(item);
    }

    // Runs an action without opening the menu that shows it. ASSERT_TRUE needs a function
    // returning void, and when it fails it leaves only this helper: the calling test goes on.
    static void trigger(ProgramViewScene& scene, const char* action)
    {
        QObject* found = scene.object(action);
        ASSERT_TRUE(found) << action;
        QMetaObject::invokeMethod(found, "trigger");
    }

    // A name that isn't found reads as disabled, so a false says most next to a true for the same
    // name, as with "saveSessionAction" in the first test.
    static bool enabled(ProgramViewScene& scene, const char* name)
    {
        QObject* found = scene.object(name);
        return found && found->property("enabled").toBool();
    }

    // Gives an empty string when the object isn't found, so a comparison with a real label fails
    // cleanly instead of dereferencing null.
    static QString text(ProgramViewScene& scene, const char* name)
    {
        QObject* found = scene.object(name);
        return found ? found->property("text").toString() : QString();
    }

    // A row of the snapshot list and an item of it.
    static QQuickItem* row(ProgramViewScene& scene, int index)
    {
        // The byte array behind constData() is a temporary that lives until the end of this
        // statement, long enough for the lookup. Don't keep the pointer in a variable of its own.
        return scene.item(QStringLiteral("snapshotRow%1").arg(index).toLatin1().constData());
    }
    // Rows place their buttons when the scene draws next.
    static QQuickItem* inRow(ProgramViewScene& scene, int index, const char* name)
    {
        // The draw has to come before the row lookup, since it may create or move rows. The result
        // is null when the row or the named item isn't there, which callers that dereference it at
        // once rely on not happening.
        scene.grab();
        QQuickItem* found = row(scene, index);
        return found ? ProgramViewScene::item(found, name) : nullptr;
    }

    // The selection is a row index counted from 0, with -1 for none, while snapshots are numbered
    // from 1. Snapshot 4 is therefore row 3, and the expected values below differ by one from the
    // numbers passed to recall() and record().
    int selected() const { return viewState.selectedSnapshot(); }

    QUrl sessionFile(const QString& name) const { return QUrl::fromLocalFile(sessionFolder.filePath(name)); }

    // A titled session whose file exists, or not.
    QUrl titleSession(const QString& name, bool fileExists)
    {
        // With fileExists false nothing is deleted, so the name must be one the test hasn't
        // created before. "Gone.session" below depends on that.
        const QUrl url = sessionFile(name);
        if (fileExists) {
            // Opening for writing creates an empty file. The QFile closes it at the end of this
            // block, before the session is given its URL and the menu can react to it.
            QFile file(url.toLocalFile());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        menuSession.setFileUrl(url.toString());
        return url;
    }

    // Finds the timer by type among the manager's children, since it has no name here to search
    // by. The tests use its active state to tell that a load has been requested before the load
    // itself runs.
    QTimer* loadTimer() const { return sessionManager->findChild<QTimer*>(); }
};

// Follows a new session from the action through the question to the load. The timer is checked on
// both sides of the answer, which shows that nothing starts until the user confirms.
TEST_F(SessionMenuTest, NewSessionIsConfirmedAndSaveWaitsForATitle)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(scene->root()->property("title").toString(), "Session & Snapshots");
    EXPECT_EQ(text(*scene, "fileAction"), "File...");
    EXPECT_FALSE(enabled(*scene, "saveSessionAction"));
    titleSession(QStringLiteral("Show.session"), true);
    EXPECT_TRUE(enabled(*scene, "saveSessionAction"));

    // The submenu is opened by hand so that its closing can be seen: choosing an entry has to
    // collapse it again.
    QObject* file = scene->object("fileAction");
    file->setProperty("expanded", true);
    trigger(*scene, "newSessionAction");
    EXPECT_FALSE(file->property("expanded").toBool());
    ASSERT_EQ(views().calls().size(), 1);
    // Only the end of the recorded call is compared, which holds the title and the last argument.
    // What comes before it isn't part of this check.
    EXPECT_TRUE(views().calls().front().endsWith("Confirm New Session false"));
    QObject* dialog = openedDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "Confirm New Session");
    EXPECT_EQ(dialog->property("text").toString(),
              "Creating a new session will lose any unsaved changes to this session. Continue?");
    EXPECT_FALSE(loadTimer()->isActive());
    confirm(dialog);
    EXPECT_TRUE(loadTimer()->isActive());
    // Confirming only starts the timer. The macro keeps the event loop running, so the timer can
    // fire and the load can record its step within two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(steps.contains("open clean"), 2000);
}

TEST_F(SessionMenuTest, LoadOpensTheSessionFileDialogWhereTheSessionIs)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    QObject* dialog = scene->object("sessionLoadDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->property("title").toString(), "Select Session File");
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{"Session files (*.session)"});
    EXPECT_TRUE(dialog->property("selectExisting").toBool());
    // The documents folder for an untitled session, the session file otherwise.
    EXPECT_TRUE(dialog->property("folder").toUrl().isEmpty());
    // The dialog exists before the session gets its title, so this also checks that its folder
    // follows a later change of the session's file.
    const QUrl current = titleSession(QStringLiteral("Current.session"), true);
    EXPECT_EQ(dialog->property("folder").toUrl(), current);

    trigger(*scene, "loadSessionAction");
    // The name has a space and a percent sign on purpose. In the URL the percent sign is written
    // as %25, so the manager only reports "50% Mix.session" if the name was decoded exactly once.
    const QUrl chosen = sessionFile(QStringLiteral("50% Mix.session"));
    chooseFile(dialog, chosen);
    EXPECT_FALSE(dialog->property("isOpen").toBool());
    EXPECT_EQ(sessionManager->loadingSessionFilename(), "50% Mix.session");
    EXPECT_TRUE(loadTimer()->isActive());
}

TEST_F(SessionMenuTest, SavingUsesTheFileWhileItExistsAndOtherwiseAsksForALocation)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    QObject* saver = scene->object("sessionSaver");
    QObject* saveAs = scene->object("sessionSaveAsDialog");
    // Both are dereferenced throughout the test, so a missing one has to end it here.
    ASSERT_TRUE(saver && saveAs);
    EXPECT_EQ(saveAs->property("title").toString(), "Select Location");
    EXPECT_FALSE(saveAs->property("selectExisting").toBool());
    EXPECT_EQ(saveAs->property("nameFilters").toStringList(), QStringList{"Session files (*.session)"});

    // The file is there: it is saved to.
    const QUrl show = titleSession(QStringLiteral("Show.session"), true);
    EXPECT_EQ(saver->property("defaultSaveFileName").toString(), "Show");
    trigger(*scene, "saveSessionAction");
    // Once the press has been delivered.
    QTRY_COMPARE_WITH_TIMEOUT(steps, QStringList{"save " + show.toString()}, 2000);
    EXPECT_FALSE(saveAs->property("isOpen").toBool());

    // A titled session whose file is gone goes to the save-as dialog at once, opened at it.
    steps.clear();
    // The title is set but no such file was ever created, which is how a file removed after the
    // last save looks to the menu.
    const QUrl gone = titleSession(QStringLiteral("Gone.session"), false);
    trigger(*scene, "saveSessionAction");
    // No recorded call means no question was put up in between: the save-as dialog is the first
    // thing the user sees.
    EXPECT_TRUE(views().calls().isEmpty());
    EXPECT_EQ(saveAs->property("folder").toUrl(), gone);
    const QUrl other = sessionFile(QStringLiteral("Other.session"));
    chooseFile(saveAs, other);
    EXPECT_EQ(steps, QStringList{"save " + other.toString()});

    // An untitled session asks first; the save-as dialog opens in the documents folder.
    steps.clear();
    menuSession.setFileUrl(QString());
    // Called on the saver itself because the save action is disabled while the session has no
    // title, as the first test checks.
    QMetaObject::invokeMethod(saver, "saveOrShowSessionSaveAsDialog");
    EXPECT_FALSE(saveAs->property("isOpen").toBool());
    QObject* question = openedDialog();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->property("title").toString(), "No Session File");
    EXPECT_EQ(question->property("text").toString(),
              "Session file has been removed. Do you want to save the session to another location?");
    confirm(question);
    EXPECT_TRUE(saveAs->property("folder").toUrl().isEmpty());
    chooseFile(saveAs, other);
    EXPECT_EQ(steps, QStringList{"save " + other.toString()});

    // "Save as" always asks.
    steps.clear();
    // The file exists here, so a plain save would write to it without asking. That is what sets
    // this case apart from the first one above.
    titleSession(QStringLiteral("Show.session"), true);
    trigger(*scene, "saveSessionAsAction");
    EXPECT_TRUE(saveAs->property("isOpen").toBool());
    EXPECT_TRUE(steps.isEmpty());
}

TEST_F(SessionMenuTest, TheListNumbersTheSnapshotsAndSelectsTheCurrentOne)
{
    // Snapshot 4 is current but row 0 is selected before the menu exists. The selection found at
    // row 3 later can then only come from the menu's own start-up, not from a value left over.
    recall(4);
    viewState.setSelectedSnapshot(0);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    EXPECT_EQ(text(*scene, "snapshotCountText"), "5 snapshots in total:");
    for (int index = 0; index < kSnapshots; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(textOf(inRow(*scene, index, "snapshotNumber")), QString::number(index + 1));
        EXPECT_EQ(textOf(inRow(*scene, index, "snapshotName")), QStringLiteral("Scene %1").arg(index + 1));
        EXPECT_EQ(inRow(*scene, index, "currentSnapshotHint")->isVisible(), index == 3);
    }
    // On creation the selection is the current snapshot's row.
    EXPECT_EQ(selected(), 3);
    EXPECT_EQ(scene->item("snapshotList")->property("currentIndex").toInt(), 3);
    EXPECT_EQ(colorOf(inRow(*scene, 3, "snapshotNumberSquare")), ConsoleColors::instance()->darkRed());

    // At the end of a recall, and when a session load starts or ends.
    recall(2);
    EXPECT_EQ(selected(), 1);
    // Row 4 is selected by hand so the view state is wrong again. The signal, emitted here as at
    // the end of a load, must bring the selection back to row 1, where snapshot 2 is current.
    viewState.setSelectedSnapshot(4);
    emit menuSession.sessionLoadingStateChanged(false);
    EXPECT_EQ(selected(), 1);

    // The selected row fires its snapshot ("Re-Fire" for the current one) and offers
    // "Update" only with unsaved changes, which other rows show as a hint.
    EXPECT_EQ(textOf(inRow(*scene, 1, "fireSnapshotButton")), "Re-Fire");
    EXPECT_FALSE(inRow(*scene, 1, "updateSnapshotButton")->isVisible());
    EXPECT_FALSE(inRow(*scene, 0, "fireSnapshotButton")->isVisible());
    // Snapshots 1 and 3 are rows 0 and 2. Row 0 stays unselected and shows the hint, while row 2
    // is selected next and has to swap its hint for the "Update" button.
    record(1)->setHasUnsavedChanges(true);
    record(3)->setHasUnsavedChanges(true);
    EXPECT_TRUE(inRow(*scene, 0, "unsavedChangesText")->isVisible());
    tap(*scene, row(*scene, 2));
    EXPECT_EQ(selected(), 2);
    EXPECT_TRUE(inRow(*scene, 2, "updateSnapshotButton")->isVisible());
    EXPECT_FALSE(inRow(*scene, 2, "unsavedChangesText")->isVisible());
    EXPECT_EQ(textOf(inRow(*scene, 2, "fireSnapshotButton")), "Fire");
    QSignalSpy updated(snapshotManager.get(), &KestruneCore::ISnapshotManager::snapshotUpdated);
    tap(*scene, inRow(*scene, 2, "updateSnapshotButton"));
    ASSERT_EQ(updated.count(), 1);
    // The signal carries the snapshot's number, so the button in row 2 reports 3.
    EXPECT_EQ(updated.front().front().toInt(), 3);
    tap(*scene, inRow(*scene, 2, "fireSnapshotButton"));
    // The wait covers the load itself. The events processed after it deliver what the load has
    // queued, and only then are the current number and the button's label looked at.
    snapshotManager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    EXPECT_EQ(coreSnapshot.number(), 3);
    EXPECT_EQ(textOf(inRow(*scene, 2, "fireSnapshotButton")), "Re-Fire");
}

// A show longer than the list: a run of recalls (a GPI pulse at each cue) with the menu open.
// With the pointer resting on the list, or a row the user picked, the rows stay where they are
// and the selection with them; Fire fires the picked row, and once the pointer has left an
// unpicked selection goes to the current snapshot, which the list brings into view.
TEST_F(SessionMenuTest, ARunOfRecallsLeavesTheRowsUnderThePointerAndThePickedRowInPlace)
{
    // The fixture's own snapshots are there already, so the loop adds just the numbers after
    // kSnapshots. Forty rows are more than the list can show at once, without which it would have
    // nothing to scroll.
    constexpr int kShow = 40;
    for (int number = kSnapshots + 1; number <= kShow; ++number)
        addSnapshot(number);
    // Snapshot 12 is far enough down that the list must scroll to show it when the menu opens,
    // which the check on openedAt confirms.
    recall(12);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    ASSERT_EQ(snapshotModel->count(), kShow);
    QQuickItem* list = scene->item("snapshotList");
    // Where the list rests once its moves have ended.
    const auto restingContentY = [&] {
        // The start value of -1 makes the first reading differ in practice, so two equal readings
        // 50 ms apart are needed to call the list at rest. After 40 tries, about two seconds, the
        // last reading is returned even if the list is still moving.
        qreal last = -1;
        for (int tries = 0; tries < 40; ++tries) {
            scene->grab();
            QTest::qWait(50);
            const qreal now = list->property("contentY").toReal();
            if (now == last)
                break;
            last = now;
        }
        return last;
    };
    // Moves the pointer without pressing, so the list sees it hovering and no row is picked.
    const auto pointAt = [&](QQuickItem* item) { QTest::mouseMove(&scene->view(), scene->windowPoint(item)); };
    // Both ends are included: runFrom(13, 24) makes twelve recalls. Drawing after each one gives
    // the list the chance to scroll every time, as it would on a real screen.
    const auto runFrom = [&](int first, int last) {
        for (int number = first; number <= last; ++number) {
            recall(number);
            scene->grab();
        }
    };

    const qreal openedAt = restingContentY();
    ASSERT_GT(openedAt, 0.0) << "the list opens at the current snapshot, far down a long show";
    ASSERT_EQ(selected(), 11);

    // The pointer rests on a row, nothing clicked: the run scrolls nothing and selects nothing.
    pointAt(row(*scene, 12));
    // The pointer is on row 12 while row 11 is selected, so the checks below can tell a held
    // selection from one that went to the row under the pointer. Without the hold, the selection
    // would end at row 23.
    runFrom(13, 24);
    ASSERT_EQ(coreSnapshot.number(), 24);
    EXPECT_EQ(restingContentY(), openedAt) << "the list scrolled under the pointer";
    EXPECT_EQ(selected(), 11);
    EXPECT_TRUE(inRow(*scene, 11, "fireSnapshotButton")->isVisible());

    // The pointer leaves the list: the selection and the view go to the current snapshot.
    pointAt(scene->item("insertNewButton"));
    // Snapshot 24 is row 23. Leaving the list is enough to move the selection there, with no
    // further recall.
    EXPECT_EQ(selected(), 23);
    const qreal followedAt = restingContentY();
    EXPECT_GT(followedAt, openedAt);
    // A row far out of view may have no item at all, so finding this one is part of showing that
    // the list scrolled to it.
    ASSERT_TRUE(row(*scene, 23));
    EXPECT_TRUE(inRow(*scene, 23, "currentSnapshotHint")->isVisible());

    // A row the user picks holds the list and the selection through a run, the pointer gone.
    pointAt(row(*scene, 20));
    // The picked row is neither the current one, 23, nor one that a later recall in this test
    // lands on, so a selection that stays at 20 can only come from the click.
    tap(*scene, row(*scene, 20));
    EXPECT_EQ(selected(), 20);
    EXPECT_EQ(restingContentY(), followedAt) << "a click scrolled the row from under the pointer";
    pointAt(scene->item("insertNewButton"));
    // Recalls 25 and 26 make row 25 current while row 20 stays picked. The two marks are then on
    // different rows and can be checked apart.
    runFrom(25, 26);
    ASSERT_EQ(coreSnapshot.number(), 26);
    EXPECT_EQ(restingContentY(), followedAt);
    EXPECT_EQ(selected(), 20);
    const QImage held = scene->grab();
    saveTestShot(held, QStringLiteral("session-menu-picked-row-held-through-a-run"));
    // The picked row is drawn selected and the current one keeps its mark.
    EXPECT_EQ(colorOf(row(*scene, 20)), ConsoleColors::instance()->sessionMenu());
    EXPECT_EQ(colorOf(inRow(*scene, 25, "snapshotNumberSquare")), ConsoleColors::instance()->darkRed());
    QQuickItem* fire = inRow(*scene, 20, "fireSnapshotButton");
    ASSERT_TRUE(fire->isVisible());
    EXPECT_EQ(textOf(fire), "Fire");

    pointAt(fire);
    tap(*scene, fire);
    snapshotManager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    // Row 20 holds snapshot 21. Had Fire gone by the current snapshot, the number would still be
    // 26.
    EXPECT_EQ(coreSnapshot.number(), 21) << "Fire fired another row than the picked one";
    EXPECT_EQ(selected(), 20);
    EXPECT_EQ(restingContentY(), followedAt);
}

// An Update whose snapshot's records are still being read (another program holds the file)
// leaves the menu answering: the button is drawn dimmed and takes no second press until the
// save has been made.
TEST_F(SessionMenuTest, AnUpdateWaitingForItsSnapshotsRecordsIsDrawnDimmedUntilItIsSaved)
{
    QStringList storeLog;
    const auto store = std::make_shared<RecordingSnapshotAwareRepository>(QStringLiteral("store"), &storeLog);
    std::list<std::promise<void>> reads;
    // Each read gets a future whose promise stays open in the list, so the update waits for as
    // long as the test wants. This stands for a file that can't be read yet.
    store->load = [&reads] {
        reads.emplace_back();
        return reads.back().get_future();
    };
    snapshotManager->addRepository(store);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    record(3)->setHasUnsavedChanges(true);
    tap(*scene, row(*scene, 2));
    QQuickItem* update = inRow(*scene, 2, "updateSnapshotButton");
    ASSERT_TRUE(update->isVisible());
    // The button's rectangle in scene coordinates is taken once and cut out of both pictures, so
    // the later comparison sees the same area before and after the press and nothing of the rest
    // of the menu.
    const QRect drawnAt = update->mapRectToScene(QRectF(0, 0, update->width(), update->height())).toRect();
    const QImage offered = scene->grab().copy(drawnAt);
    QSignalSpy updated(snapshotManager.get(), &KestruneCore::ISnapshotManager::snapshotUpdated);

    tap(*scene, update);
    const QImage waiting = scene->grab();
    saveTestShot(waiting, QStringLiteral("session-menu-update-waits-for-records"));
    EXPECT_FALSE(update->property("enabled").toBool());
    EXPECT_NE(waiting.copy(drawnAt), offered) << "drawn dimmed";
    // Pressed while the first read is still open. The store's log has to keep its single entry for
    // snapshot 3, and no update may be announced yet.
    tap(*scene, update);
    EXPECT_EQ(updated.count(), 0);
    EXPECT_EQ(storeLog, QStringList{"store load 3"}) << "a second press asks for nothing";

    // Cleared before the promises are fulfilled, so that no read started from now on can add
    // another promise that the loop below would leave open.
    store->load = nullptr;
    for (std::promise<void>& read : reads)
        read.set_value();
    QElapsedTimer waited;
    waited.start();
    // The loop ends as soon as the manager is idle and gives up after five seconds. A save that
    // never comes then fails the count below instead of hanging the test.
    while (snapshotManager->busy() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(updated.count(), 1);
    EXPECT_EQ(updated.front().front().toInt(), 3);
    EXPECT_TRUE(update->property("enabled").toBool());
}

TEST_F(SessionMenuTest, InsertNewCreatesAfterTheSelectionOrAtTheEnd)
{
    recall(1);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* insert = scene->item("insertNewButton");
    // Snapshot 1 is current but row 1 is selected, so the place of the new snapshot shows which of
    // the two the button goes by. It lands at row 2, and "Scene 3" moves from row 2 to row 3.
    tap(*scene, row(*scene, 1));
    tap(*scene, insert);
    ASSERT_EQ(snapshotModel->count(), 6);
    EXPECT_EQ(listedNames().at(0), "Scene 1");
    EXPECT_EQ(listedNames().at(1), "Scene 2");
    EXPECT_EQ(listedNames().at(3), "Scene 3");
    EXPECT_EQ(selected(), 2);

    // With none selected it goes to the end; the new snapshot becomes the current one, and
    // the selection follows it once the manager has announced it.
    QTRY_COMPARE_WITH_TIMEOUT(coreSnapshot.number(), quint16(3), 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(selected(), 2);
    // With no selection the new snapshot goes behind the six that are there, to row 6 with number
    // 7. "Scene 5" staying at row 5 shows that nothing was pushed down.
    viewState.setSelectedSnapshot(-1);
    tap(*scene, insert);
    ASSERT_EQ(snapshotModel->count(), 7);
    EXPECT_EQ(listedNames().at(5), "Scene 5");
    QTRY_COMPARE_WITH_TIMEOUT(coreSnapshot.number(), quint16(7), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(selected(), 6, 2000);

    // Not while editing, nor in multi-edit mode.
    tap(*scene, scene->item("editButton"));
    EXPECT_FALSE(enabledOf(insert));
    tap(*scene, scene->item("editButton"));
    EXPECT_TRUE(enabledOf(insert));
    snapshotManager->beginMultiEdit();
    EXPECT_FALSE(enabledOf(insert));
    snapshotManager->endMultiEdit(false);
    EXPECT_TRUE(enabledOf(insert));
}

// A confirmed multi-edit is done when Confirm is pressed: the menu is back at once to
// "Update Multiple", ready for the next one, and no member was read to get there.
TEST_F(SessionMenuTest, AConfirmedMultiEditIsDoneAtOnceWithoutReadingItsMembers)
{
    recall(2);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    QStringList storeLog;
    const auto store = std::make_shared<RecordingSnapshotAwareRepository>(QStringLiteral("a"), &storeLog);
    ASSERT_TRUE(snapshotState.currentSnapshot());
    // The store claims records for the current snapshot, so the multi-edit has a member that this
    // store would have to read if the confirm did any reading.
    store->held = {snapshotState.currentSnapshot()->snapshotId()};
    snapshotManager->addRepository(store);

    tap(*scene, scene->item("updateMultipleButton"));
    ASSERT_TRUE(snapshotManager->multiEditActive());
    tap(*scene, scene->item("selectAllButton"));
    // A live edit of the snapshot on the console.
    const std::shared_ptr<KestruneCore::ISnapshotData> current = snapshotState.currentSnapshot()->data().lock();
    ASSERT_TRUE(current);
    current->setHasUnsavedChanges(true);
    // The button can't confirm until a member has unsaved changes. The edit made above takes a
    // moment to reach the menu, so this waits for it before reading the label and pressing.
    QTRY_VERIFY_WITH_TIMEOUT(enabled(*scene, "updateMultipleButton"), 5000);
    EXPECT_EQ(textOf(scene->item("updateMultipleButton")), "Confirm");
    tap(*scene, scene->item("updateMultipleButton"));

    // Looked at straight after the press with no wait in between, since being done at once is the
    // point. Adding a wait here would let a slow confirm pass.
    EXPECT_FALSE(snapshotManager->multiEditActive());
    EXPECT_FALSE(snapshotManager->busy());
    EXPECT_EQ(textOf(scene->item("updateMultipleButton")), "Update Multiple");
    EXPECT_TRUE(enabled(*scene, "updateMultipleButton"));
    // The log entries start with the store's name "a", so filtering by "a load" finds any read it
    // was asked for. The whole log is printed if there was one.
    EXPECT_TRUE(storeLog.filter(QStringLiteral("a load")).isEmpty()) << storeLog.join('\n').toStdString();
    EXPECT_EQ(storeLog.filter(QStringLiteral("a forget")).size(), 1) << "the members written in the file";
    saveTestShot(scene->grab(), QStringLiteral("multi-edit-confirmed"));
}

TEST_F(SessionMenuTest, EditModeDeletesRenamesAndReordersSnapshots)
{
    recall(2);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* edit = scene->item("editButton");
    EXPECT_EQ(textOf(edit), "Edit");
    tap(*scene, edit);
    EXPECT_TRUE(snapshotManager->editCurrent());
    // Edit mode drops the selection, which also takes the fire button off the rows.
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(textOf(edit), "Done");
    // Row 1 is snapshot 2, the current one, and has no delete button. Other rows, such as row 0,
    // do.
    EXPECT_FALSE(inRow(*scene, 1, "deleteSnapshotButton")->isVisible());
    EXPECT_TRUE(inRow(*scene, 0, "deleteSnapshotButton")->isVisible());
    EXPECT_FALSE(inRow(*scene, 0, "fireSnapshotButton")->isVisible());

    // Delete asks first.
    tap(*scene, inRow(*scene, 4, "deleteSnapshotButton"));
    QObject* question = openedDialog();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->property("title").toString(), "Confirm delete");
    EXPECT_EQ(question->property("text").toString(), "Do you really want to delete 'Scene 5?'");
    EXPECT_EQ(snapshotModel->count(), 5);
    confirm(question);
    EXPECT_EQ(snapshotModel->count(), 4);

    // Rename: at most 31 characters; an empty name changes nothing.
    tap(*scene, inRow(*scene, 0, "renameSnapshotButton"));
    QObject* naming = openedDialog();
    ASSERT_TRUE(naming);
    EXPECT_EQ(naming->property("text").toString(), "Set Snapshot Name");
    EXPECT_EQ(naming->property("hintText").toString(), "Enter New Snapshot Name");
    EXPECT_EQ(naming->property("inputText").toString(), "Scene 1");
    EXPECT_EQ(naming->property("maximumLength").toInt(), 31);
    // The empty name goes first, while "Scene 1" is still there to be kept. The valid name after
    // it shows that the refusal didn't block renaming.
    enterText(naming, QString());
    EXPECT_EQ(record(1)->name(), "Scene 1");
    enterText(openedDialog(), "Opening");
    EXPECT_EQ(record(1)->name(), "Opening");

    // Dragging the first row over the third exchanges them step by step.
    QSignalSpy next(snapshotManager.get(), &KestruneCore::SnapshotManager::hasNextSnapshotChanged);
    QSignalSpy previous(snapshotManager.get(), &KestruneCore::SnapshotManager::hasPreviousSnapshotChanged);
    QQuickItem* handle = inRow(*scene, 0, "snapshotDragArea");
    // Both points are worked out before the press, because the rows change places during the drag
    // and a later lookup could give another position.
    const QPoint start = scene->windowPoint(handle);
    const QPoint target = scene->windowPoint(inRow(*scene, 2, "snapshotDragArea"));
    // The pointer moves in ten equal steps instead of one jump, so it passes over the second row
    // on its way to the third and each exchange can happen in turn.
    QTest::mousePress(&scene->view(), Qt::LeftButton, Qt::NoModifier, start);
    for (int step = 1; step <= 10; ++step)
        QTest::mouseMove(&scene->view(), start + (target - start) * step / 10);
    QTest::mouseRelease(&scene->view(), Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(listedNames(), (QStringList{"Scene 2", "Scene 3", "Opening", "Scene 4"}));
    // Moving a row from index 0 to index 2 takes two exchanges, and each of them announces the
    // neighbours once. A single move to the end position would give a count of 1.
    EXPECT_EQ(next.count(), 2);
    EXPECT_EQ(previous.count(), 2);

    // Done selects the current snapshot again.
    tap(*scene, edit);
    EXPECT_FALSE(snapshotManager->editCurrent());
    // The expected row is read from the snapshot because the drag has moved it: "Scene 2" went
    // from row 1 to row 0. indexInSession() counts from 1, hence the subtraction.
    EXPECT_EQ(selected(), currentSnapshot->indexInSession() - 1);
}

TEST_F(SessionMenuTest, ColumnsFollowTheMultiEditUndoAndAutosaveStates)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    QQuickItem* multiple = scene->item("updateMultipleButton");
    QQuickItem* undo = scene->item("undoRecallButton");
    QQuickItem* redo = scene->item("redoRecallButton");
    EXPECT_EQ(textOf(undo), "Undo Snapshot\nRecall");
    EXPECT_EQ(textOf(redo), "Redo Snapshot\nRecall");
    EXPECT_FALSE(enabledOf(undo));
    // Two recalls give undo somewhere to go: from 3 back to 1. Redo stays disabled until that undo
    // has been made, and then leads to 3 again.
    recall(1);
    recall(3);
    EXPECT_TRUE(enabledOf(undo));
    EXPECT_FALSE(enabledOf(redo));
    tap(*scene, undo);
    snapshotManager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    EXPECT_EQ(coreSnapshot.number(), 1);
    EXPECT_TRUE(enabledOf(redo));
    tap(*scene, redo);
    snapshotManager->waitForSnapshotLoadToFinish();
    QCoreApplication::processEvents();
    EXPECT_EQ(coreSnapshot.number(), 3);

    // Multi-edit: "Confirm" once a member has unsaved changes; "Select all" and "Cancel".
    EXPECT_EQ(textOf(multiple), "Update Multiple");
    tap(*scene, multiple);
    ASSERT_TRUE(snapshotManager->multiEditActive());
    EXPECT_EQ(textOf(multiple), "Confirm");
    // "Confirm" is shown from the start of the multi-edit but can't be pressed, as no member has
    // unsaved changes yet.
    EXPECT_FALSE(enabledOf(multiple));
    EXPECT_FALSE(scene->item("gpoButton")->isVisible());
    EXPECT_FALSE(undo->isVisible());
    EXPECT_FALSE(enabledOf(scene->item("editButton")));
    EXPECT_FALSE(enabledOf(scene->item("autoUpdateButton")));
    // During a multi-edit a tap on a row makes its snapshot a member instead of selecting it, and
    // a second tap takes it out. Rows 1 and 4 stand for numbers 2 and 5.
    tap(*scene, row(*scene, 1));
    tap(*scene, row(*scene, 4));
    EXPECT_TRUE(snapshotManager->multiEditSnapshotModel()->contains(2));
    EXPECT_TRUE(snapshotManager->multiEditSnapshotModel()->contains(5));
    EXPECT_EQ(colorOf(row(*scene, 1)), ConsoleColors::instance()->lightGrey());
    tap(*scene, row(*scene, 4));
    EXPECT_FALSE(snapshotManager->multiEditSnapshotModel()->contains(5));
    tap(*scene, scene->item("selectAllButton"));
    EXPECT_EQ(snapshotManager->multiEditSnapshotModel()->count(), kSnapshots);
    tap(*scene, scene->item("cancelMultiEditButton"));
    EXPECT_FALSE(snapshotManager->multiEditActive());
    EXPECT_TRUE(scene->item("gpoButton")->isVisible());

    // GPO and global scope open their set-up views.
    views().clearCalls();
    // The list was cleared just before, so the comparison below covers exactly these two openings
    // and their order.
    tap(*scene, scene->item("gpoButton"));
    trigger(*scene, "globalScopeAction");
    EXPECT_EQ(views().calls(), (QStringList{"openView GPOSetupMenu.qml GPO Setup false",
                                            "openView GlobalScopeSetupView.qml Global Scope false"}));

    // AutoUpdate shows and toggles the session's autosave.
    QQuickItem* autoUpdate = scene->item("autoUpdateButton");
    EXPECT_EQ(textOf(autoUpdate), "AutoUpdate:\nOn");
    tap(*scene, autoUpdate);
    EXPECT_FALSE(menuSession.autoSave);
    EXPECT_EQ(textOf(autoUpdate), "AutoUpdate:\nOff");
    // Only the button is locked by this. It is a separate state from the autosave setting that the
    // tap above switched off.
    menuSession.setAutosaveTemporaryDisable(true);
    EXPECT_FALSE(enabledOf(autoUpdate));
}

TEST_F(SessionMenuTest, ConfirmedCrossfadesGoToThePickedChannels)
{
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    tap(*scene, scene->item("crossfadesButton"));
    ASSERT_EQ(views().calls().size(), 1);
    EXPECT_TRUE(views().calls().front().endsWith("Cross Fades false"));
    // Outside a multi-edit the editor starts with the stored times shown. The same editor opened
    // in a multi-edit below gets both flags the other way round.
    EXPECT_EQ(views().openedProperties().last(),
              (QVariantMap{{"editingMultipleSnapshots", false}, {"showStoredTimes", true}}));
    QObject* editor = openedDialog();
    ASSERT_TRUE(editor);
    UserInterface::Channel* first = channel(0);
    UserInterface::Channel* second = channel(1);
    editor->setProperty("selectedItems", QVariantList{QVariant::fromValue<QObject*>(first),
                                                      QVariant::fromValue<QObject*>(second)});
    // 2.5, like 4.0 further down, has an exact float value, so the change from double to float on
    // the way to the channel adds no rounding.
    editor->setProperty("crossfadeTime", 2.5);
    QMetaObject::invokeMethod(editor, "accept");
    EXPECT_FLOAT_EQ(first->crossfadeTime(), 2.5f);
    EXPECT_FLOAT_EQ(second->crossfadeTime(), 2.5f);
    QObject* indicator = scene->object("crossfadeIndicator");
    EXPECT_EQ(indicator->property("text").toString(), "Crossfade times saved");
    EXPECT_EQ(indicator->property("subText").toString(), "to snapshot(s)");
    EXPECT_TRUE(scene->object("indicatorTimer")->property("running").toBool());

    // In multi-edit mode without unsaved changes the multi-edit ends unsaved.
    snapshotManager->beginMultiEdit();
    tap(*scene, scene->item("crossfadesButton"));
    EXPECT_EQ(views().openedProperties().last(),
              (QVariantMap{{"editingMultipleSnapshots", true}, {"showStoredTimes", false}}));
    editor = openedDialog();
    ASSERT_TRUE(editor);
    // Only the first channel is picked this time. No snapshot has unsaved changes, so accepting
    // the times also closes the multi-edit, with nothing to save.
    editor->setProperty("selectedItems", QVariantList{QVariant::fromValue<QObject*>(first)});
    editor->setProperty("crossfadeTime", 4.0);
    QMetaObject::invokeMethod(editor, "accept");
    EXPECT_FLOAT_EQ(first->crossfadeTime(), 4.0f);
    EXPECT_FALSE(snapshotManager->multiEditActive());
}

TEST_F(SessionMenuTest, RowsMarkTheGpoBehaviourAndLeavingTheMenuEndsEditing)
{
    recall(2);
    record(1)->setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour::GpoOn);
    record(3)->setGpoSnapshotBehaviour(Kestrune::Core::GpoSnapshotBehaviour::GpoOff);
    auto scene = showMenu();
    ASSERT_TRUE(scene->isReady());
    // One entry for each of the first three rows. The empty one is for snapshot 2, whose behaviour
    // was left as it was, and means that the icon has to be hidden.
    const QString expected[] = {"qrc:/img/gpio/gpo_on", "", "qrc:/img/gpio/gpo_off"};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        QQuickItem* icon = inRow(*scene, index, "snapshotGpoIcon");
        EXPECT_EQ(icon->isVisible(), !expected[index].isEmpty());
        if (!expected[index].isEmpty())
            EXPECT_EQ(icon->property("source").toUrl().toString(), expected[index]);
    }

    tap(*scene, scene->item("editButton"));
    ASSERT_TRUE(snapshotManager->editCurrent());
    // Setting the status by hand stands for leaving the menu while its scene stays alive. Edit
    // mode has to end without a press on "Done", and the selection returns to row 1 for snapshot
    // 2.
    scene->root()->setProperty("viewStatus", CachedStatus);
    EXPECT_FALSE(snapshotManager->editCurrent());
    EXPECT_EQ(selected(), 1);
}

TEST_F(SessionMenuTest, SnapshotButtonIsSquareAndDimsWhilePressed)
{
    // The button is given a height but no width, so a width of 64 can only come from the button
    // making itself square.
    auto scene = sessionScene("SnapshotButton { objectName: \"button\"; height: 64; text: \"Fire\"; iconScale: 0.5 }",
                              QSize(200, 200));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* button = scene->item("button");
    EXPECT_EQ(button->width(), 64);
    EXPECT_EQ(scene->item("snapshotButtonIcon")->width(), 16);
    EXPECT_EQ(textOf(scene->item("snapshotButtonText")), "Fire");
    EXPECT_EQ(scene->item("snapshotButtonIcon")->property("source").toUrl().toString(), "qrc:/img/common/white-arrow");
    QQuickItem* content = scene->item("snapshotButtonContent");
    EXPECT_EQ(content->opacity(), 1.0);
    // Press and release are sent separately, which leaves time to read the opacity while the
    // button is held down.
    scene->press(ControlScene::centreOf(button));
    EXPECT_EQ(content->opacity(), 0.5);
    scene->release();
    EXPECT_EQ(content->opacity(), 1.0);
}

} // namespace
