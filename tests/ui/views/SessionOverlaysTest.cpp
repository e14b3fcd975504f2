/*
 * Drives QML overlays of the session views and checks what they show: an indicator for loading and
 * checking a session, a notice about a held session file, and an editor of crossfade times. A test
 * first builds its scene from the fixture and looks items up by object name. It then changes state
 * at the source, with signals or calls on the session manager or by invoking QML methods, and
 * reads back properties, texts and pixels. Steps within a test build on one another, so moving one
 * changes what the later checks start from.
 */
#include "tests/support/QStringPrinter.h"
#include "tests/support/display/TestShot.h"
#include "tests/ui/views/SessionViewsFixture.h"
#include "ui/strip/Channel.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

namespace {

class SessionOverlaysTest : public SessionViewsFixture
{
protected:
    static QString textIn(ControlScene& scene, const char* name) { return textOf(scene.item(name)); }
};

TEST_F(SessionOverlaysTest, LoadIndicatorTellsWhatLoadsAndHowFar)
{
    auto scene = sessionScene("SessionLoadIndicator { objectName: \"indicator\" }");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* indicator = scene->item("indicator");
    // The lambdas read the property afresh at each call; a value stored here would go stale with
    // the next signal.
    auto progress = [indicator] { return indicator->property("snapshotProgress").toDouble(); };
    auto spinner = [indicator] { return indicator->property("showSpinner").toBool(); };
    auto loading = [indicator] { return indicator->property("loadingString").toString(); };
    auto counted = [indicator] { return indicator->property("progressString").toString(); };
    EXPECT_FALSE(indicator->isVisible());

    // The program's first load, of a new session.
    ASSERT_TRUE(sessionManager->firstSession());
    // The indicator picks its text when it is shown, from the session manager's state at that
    // moment, so that state has to be set up before this call.
    QMetaObject::invokeMethod(indicator, "showIndicator");
    EXPECT_TRUE(indicator->isVisible());
    EXPECT_TRUE(spinner());
    EXPECT_EQ(loading(), "Loading snapshots");
    EXPECT_EQ(progress(), 0);

    // Progress is a percentage: 3 of 5 gives 3 / 5 * 100 = 60. Once there is a count to show, the
    // spinner gives way to the progress ring.
    emit sessionManager->snapshotPreLoadingProgress(3, 5);
    EXPECT_DOUBLE_EQ(progress(), 60);
    EXPECT_EQ(counted(), "Loading snapshot 3 of 5");
    EXPECT_FALSE(spinner());
    EXPECT_TRUE(indicator->property("showProgressIndicator").toBool());

    // Two snapshots or fewer: the spinner and a full ring, no count.
    QMetaObject::invokeMethod(indicator, "showIndicator");
    // By the plain formula 1 of 2 would be 50; the expected 100 shows that small loads bypass it.
    emit sessionManager->snapshotPreLoadingProgress(1, 2);
    EXPECT_TRUE(spinner());
    EXPECT_DOUBLE_EQ(progress(), 100);
    EXPECT_TRUE(counted().isEmpty());

    // The end of the snapshots is not the end of the load: the indicator stays up, drops the count
    // and turns to the channel data.
    emit sessionManager->snapshotPreLoadingFinished();
    EXPECT_TRUE(spinner());
    EXPECT_EQ(loading(), "Loading channel data");
    EXPECT_TRUE(counted().isEmpty());

    // Hidden, it resets itself and lets the window pre-load its views.
    emit sessionManager->snapshotPreLoadingProgress(3, 5);
    // Progress and count are filled again just before hiding, so that the empty values checked
    // below come from the reset and not from the previous step.
    QMetaObject::invokeMethod(indicator, "hideIndicator");
    // Hiding need not be complete when the call returns. The macro runs the event loop until the
    // item is invisible or two seconds have passed, and the reset values are read after that.
    QTRY_VERIFY_WITH_TIMEOUT(!indicator->isVisible(), 2000);
    EXPECT_EQ(progress(), 0);
    EXPECT_TRUE(loading().isEmpty());
    EXPECT_TRUE(counted().isEmpty());
    EXPECT_TRUE(views().calls().contains("preloadViews"));

    // A later new session, and a session file.
    sessionManager->loadAutosaveSession();
    // The text for a new session depends on this flag: while it was true the indicator said
    // "Loading snapshots", from here on it says "Creating new session".
    ASSERT_FALSE(sessionManager->firstSession());
    QMetaObject::invokeMethod(indicator, "showIndicator");
    EXPECT_EQ(loading(), "Creating new session");
    QMetaObject::invokeMethod(indicator, "hideIndicator");
    QTRY_VERIFY_WITH_TIMEOUT(!indicator->isVisible(), 2000);
    // The load comes before the indicator is shown, because the file name in the text is taken
    // from the session manager.
    sessionManager->loadSessionFrom(QUrl::fromLocalFile(sessionFolder.filePath("Gala.session")));
    QMetaObject::invokeMethod(indicator, "showIndicator");
    EXPECT_FALSE(spinner());
    EXPECT_EQ(loading(), "Loading snapshot data from\nGala.session");
    QMetaObject::invokeMethod(indicator, "hideIndicator");
    QTRY_VERIFY_WITH_TIMEOUT(!indicator->isVisible(), 2000);
}

// From the choice of a file until its load starts, the file's check: the spinner turns and the
// ring fills as the check's parts end.
TEST_F(SessionOverlaysTest, LoadIndicatorShowsTheCheckOfAChosenFile)
{
    auto scene = sessionScene("SessionLoadIndicator { objectName: \"indicator\" }");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* indicator = scene->item("indicator");
    // Gets the program's first load out of the way, so that the file chosen below is a later load.
    sessionManager->loadAutosaveSession();
    ASSERT_FALSE(sessionManager->firstSession());

    // The check goes on until the window has shown its first part, or for ten seconds: on a
    // busy machine the window's thread may not run for a while.
    const QString checking = QStringLiteral("1|1|25|Checking session file\nGala.session");
    // Shared by two threads: the window's thread sets it when the expected state has been seen,
    // and the check polls it, hence the atomic.
    std::atomic<bool> shownChecking{false};
    files.duringCheck = [&shownChecking](const Kestrune::Database::CheckProgress& report) {
        // One part of four is done, which is the 25 in the expected string. The report comes
        // before the wait, as the indicator could not reach 25 otherwise.
        report(1, 4);
        // The deadline bounds the wait: if the expected state never appears, the check still ends
        // and the test fails at its expectation instead of hanging.
        QDeadlineTimer deadline(10000);
        while (!shownChecking.load() && !deadline.hasExpired())
            QThread::msleep(10);
    };
    // As the window does when the check starts, before the check reports any part.
    const QMetaObject::Connection shown =
        QObject::connect(sessionManager, &UserInterface::SessionManager::checkingSessionFileChanged, [&] {
            // The signal tells of both the start and the end of a check; the indicator is to be
            // shown at the start alone.
            if (sessionManager->checkingSessionFile())
                QMetaObject::invokeMethod(indicator, "showIndicator");
        });
    QStringList seen;
    QTimer during;
    // Samples the indicator as visible, spinner, progress and text, joined by bars. The booleans
    // print as 1 or 0, so a visible indicator with a turning spinner at 25 percent begins with
    // "1|1|25|".
    QObject::connect(&during, &QTimer::timeout, [&] {
        seen << QStringLiteral("%1|%2|%3|%4")
                    .arg(indicator->isVisible())
                    .arg(indicator->property("showSpinner").toBool())
                    .arg(indicator->property("snapshotProgress").toDouble())
                    .arg(indicator->property("loadingString").toString());
        // Releases the waiting check. It compares the whole sample, so a state with the right text
        // but another progress does not end the wait.
        if (seen.last() == checking)
            shownChecking = true;
    });
    // The timer has to run before the load begins, since the samples are taken while
    // loadSessionFrom is still in progress.
    during.start(50);
    sessionManager->loadSessionFrom(QUrl::fromLocalFile(sessionFolder.filePath("Gala.session")));
    during.stop();
    // The lambda refers to a local variable of this test, while the session manager lives until
    // the fixture is destroyed. Cutting the connection keeps a later signal from reaching a
    // variable that is gone.
    QObject::disconnect(shown);
    // On failure the message lists the samples taken, which shows how far the indicator got.
    EXPECT_TRUE(seen.contains(checking)) << seen.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(sessionManager->checkingSessionFile());
}

// While another program holds the session file, a notice names the file and says that the
// changes wait and nothing is lost; it takes no input, so the console below stays in use, and
// goes once the file is free.
TEST_F(SessionOverlaysTest, HeldFileNoticeNamesTheFileTakesNoInputAndGoesWhenTheFileIsFree)
{
    // The black rectangle serves two checks: it is the contrast for the notice's colours, and its
    // mouse area counts the clicks that get through to it.
    auto scene = sessionScene("Rectangle { color: \"black\"; anchors.fill: parent;"
                              " property int clicks: 0;"
                              " MouseArea { anchors.fill: parent; onClicked: parent.clicks++ }"
                              " SessionFileHeldNotice { objectName: \"notice\"; anchors.centerIn: parent } }");
    ASSERT_TRUE(scene->isReady());
    QQuickItem* notice = scene->item("notice");
    QQuickItem* under = notice->parentItem();
    QSignalSpy changed(sessionManager, &UserInterface::SessionManager::heldSessionFileChanged);
    EXPECT_FALSE(notice->isVisible());

    const QString file = QStringLiteral("/home/show/.autosave.session");
    sessionManager->setHeldSessionFile(file);
    // Setting the same path again must not announce a change, so the spy counts one signal for the
    // two calls.
    sessionManager->setHeldSessionFile(file);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(sessionManager->heldSessionFile(), file);
    ASSERT_TRUE(notice->isVisible());
    EXPECT_EQ(textOf(scene->item("sessionFileHeldPath")), file);
    EXPECT_EQ(textOf(scene->item("sessionFileHeldTitle")), "The session file is in use by another program");

    const QImage drawn = scene->grab();
    saveTestShot(drawn, QStringLiteral("session-file-held-notice"));
    // A point one pixel below the middle of the top edge lies on the border, clear of rounded
    // corners.
    const QPoint corner = ControlScene::inWindow(notice, QPointF(notice->width() / 2, 1));
    EXPECT_EQ(drawn.pixelColor(corner).name(), QStringLiteral("#ec7819")) << "its border is drawn";
    EXPECT_NE(drawn.pixelColor(ControlScene::centreOf(notice)), QColor(Qt::black)) << "its face is drawn";

    // Pressed at the notice's centre, where an item that accepted the mouse would keep the click
    // from the area below.
    scene->press(ControlScene::centreOf(notice));
    scene->release();
    EXPECT_EQ(under->property("clicks").toInt(), 1) << "a press on the notice reaches what is below";

    sessionManager->setHeldSessionFile(QString());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(SessionOverlaysTest, CrossfadeEditorSetsOneTimeForThePickedChannels)
{
    auto scene = sessionScene(R"(
        CrossFadeEditor {
            objectName: "editor"
            width: 2560; height: 800
            visible: true
            viewStatus: 2
        }
    )", QSize(2560, 800));
    ASSERT_TRUE(scene->isReady());
    QQuickItem* editor = scene->item("editor");
    EXPECT_EQ(editor->property("title").toString(), "Crossfades");
    EXPECT_FALSE(editor->property("showOkButton").toBool());
    using T = KestruneTypes::StripType;
    // List equality takes order into account, so the strip types must stand in the order the
    // editor declares them.
    EXPECT_EQ(editor->property("excludedStripTypes").toList(),
              (QVariantList{T::StripTypeAux, T::StripTypeGroup, T::StripTypeMaster, T::StripTypeSolo}));
    QQuickItem* rotary = scene->item("crossfadeRotary");
    EXPECT_EQ(rotary->property("rotaryIndex").toInt(), 5);
    // Found as a plain QObject child, because the call is made on the binding and not on the
    // visible rotary.
    QObject* binding = rotary->findChild<QObject*>(QStringLiteral("rotaryIndicatorBinding"));
    ASSERT_TRUE(binding);
    auto time = [editor] { return editor->property("crossfadeTime").toDouble(); };
    auto turn = [binding](int steps) { QMetaObject::invokeMethod(binding, "rotaryRotated", Q_ARG(int, steps)); };

    // Nothing picked: the rotary does nothing.
    turn(5);
    EXPECT_EQ(time(), 0);
    UserInterface::Channel* input = channel(0);
    // The argument goes in as a QVariant holding a QObject pointer: invokeMethod matches parameter
    // types exactly, and an untyped QML parameter is a QVariant.
    QMetaObject::invokeMethod(editor, "addItem", Q_ARG(QVariant, QVariant::fromValue<QObject*>(input)));
    EXPECT_EQ(textOf(scene->item("editingLabel")), "Editing " + input->name() + " crossfade");
    // Unpressed, a step is 0.1 s, so five steps give 0.5 s. Repeated tenths are not exact in
    // binary, hence the tolerance.
    turn(5);
    EXPECT_NEAR(time(), 0.5, 1e-9);
    // Ten steps back from 0.5 would give -0.5; the time stops at 0.
    turn(-10);
    EXPECT_EQ(time(), 0);

    // Pressed, a step is ten times as large; the press rounds to whole seconds, 1.5 up.
    turn(15);
    EXPECT_NEAR(time(), 1.5, 1e-9);
    // Pressing alone already changes the time: 1.5 becomes 2 before any turn. Three steps of 1 s
    // then lead to 5.
    binding->setProperty("pressed", true);
    EXPECT_EQ(time(), 2);
    turn(3);
    EXPECT_NEAR(time(), 5, 1e-9);
    // 5 + 100 would be 105; the time is held at the upper limit of 60, and the unpressed step
    // after it cannot pass that either.
    turn(100);
    EXPECT_EQ(time(), 60);
    binding->setProperty("pressed", false);
    turn(1);
    EXPECT_EQ(time(), 60);

    QMetaObject::invokeMethod(editor, "addItem", Q_ARG(QVariant, QVariant::fromValue<QObject*>(channel(1))));
    EXPECT_EQ(textOf(scene->item("editingLabel")), "Editing 2 crossfades");
    EXPECT_FALSE(scene->item("multipleSnapshotsLabel")->isVisible());
    editor->setProperty("editingMultipleSnapshots", true);
    EXPECT_TRUE(scene->item("multipleSnapshotsLabel")->isVisible());

    // "Reset to 0s" asks, then sets the picked channels to 0 s.
    input->setCrossfadeTime(3);
    QMetaObject::invokeMethod(editor->findChild<QObject*>(QStringLiteral("resetCrossfadesAction")), "trigger");
    // Builds the dialog from what the editor asked the view stack to open; nothing is reset until
    // it is confirmed.
    QObject* question = openedDialog();
    ASSERT_TRUE(question);
    EXPECT_EQ(question->property("title").toString(), "Confirm Reset");
    EXPECT_EQ(question->property("text").toString(), "Reset cross fades on selected channels");
    confirm(question);
    EXPECT_EQ(time(), 0);
    EXPECT_FLOAT_EQ(input->crossfadeTime(), 0);

    // "Confirm Crossfades" hands over the picked channels.
    QSignalSpy done(editor, SIGNAL(selectionDone(QVariant)));
    QTest::mouseClick(scene->window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::centreOf(scene->item("confirmCrossfadesButton")));
    ASSERT_EQ(done.count(), 1);
    // The first front() is the first emission, the second its first argument: the list with the
    // two channels added above.
    EXPECT_EQ(done.front().front().toList().size(), 2);
}

} // namespace
