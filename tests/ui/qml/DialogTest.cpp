/*
 * Tests the text input dialog and the plain text dialog as full-screen items, each in a scene
 * whose view stack records the calls made on it. Keys and clicks go to the window, as a user's
 * would, and the tests then read two results: the number of pops, which tells whether the dialog
 * closed its view, and the okClicked signals, which carry the accepted text. Properties set from
 * outside switch the optional parts on and off.
 */
#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/RecordingViewStack.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Dialogs span one 1280 x 800 screen.
const QSize kScreen(1280, 800);

TEST(TextInputDialogTest, DoneAndReturnAcceptOnlyWhatTheValidatorAccepts)
{
    // The two letters of "ab" are one short of the validator's minimum of three, so the dialog
    // starts out invalid and a single further letter makes it valid.
    ControlScene scene(R"(
        TextInputDialog {
            objectName: "dialog"
            text: "Session name"
            hintText: "Three to eight letters"
            inputText: "ab"
            inputPostfix: ".session"
            validator: RegExpValidator { regExp: /[a-z]{3,8}/ }
            // What the view stack had closed when the text arrived.
            property int popsAtOk: -1
            onOkClicked: popsAtOk = viewStack.pops
        }
    )", kScreen);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.item("dialog");
    QQuickItem* input = scene.item("textInputDialogInput");
    QQuickItem* done = scene.item("textInputDialogDone");
    RecordingViewStack& viewStack = scene.engine().viewStack();
    // The signal is declared in QML and has no C++ member to point to, so the spy connects by the
    // signature string.
    QSignalSpy ok(dialog, SIGNAL(okClicked(QString)));
    EXPECT_EQ(dialog->width(), 1280);
    // Focus may arrive only after the window has become active, hence the wait; the key presses
    // below go to whichever item has the focus.
    QTRY_VERIFY_WITH_TIMEOUT(input->hasActiveFocus(), 1000);
    EXPECT_EQ(scene.item("textInputDialogPostfix")->property("text").toString(), ".session");

    EXPECT_FALSE(dialog->property("validInput").toBool());
    // The buttons are mouse areas: their own enabled flag stops the clicks.
    EXPECT_FALSE(done->property("enabled").toBool());
    EXPECT_DOUBLE_EQ(done->opacity(), 0.5);
    // Both ways to accept are tried on the invalid text, and neither may emit the signal or close
    // the view.
    QTest::keyClick(scene.window(), Qt::Key_Return);
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(done));
    EXPECT_EQ(ok.count(), 0);
    EXPECT_EQ(viewStack.pops(), 0);

    // Acceptable now: the view is closed before the text is handed over.
    input->forceActiveFocus();
    // The letter lands behind the existing text, turning "ab" into "abc".
    QTest::keyClick(scene.window(), Qt::Key_C);
    EXPECT_EQ(dialog->property("inputText").toString(), "abc");
    EXPECT_TRUE(done->property("enabled").toBool());
    EXPECT_EQ(done->opacity(), 1.0);
    QTest::keyClick(scene.window(), Qt::Key_Return);
    ASSERT_EQ(ok.count(), 1);
    // The signal carries the typed text without the ".session" postfix. Taking the entry out also
    // empties the spy, so the next click counts from zero again.
    EXPECT_EQ(ok.takeFirst().at(0).toString(), "abc");
    // The QML handler stored the pop count at the moment of the signal: 1 means the view had
    // already been closed, 0 would mean the text came first.
    EXPECT_EQ(dialog->property("popsAtOk").toInt(), 1);

    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(done));
    EXPECT_EQ(ok.count(), 1);
    EXPECT_EQ(dialog->property("popsAtOk").toInt(), 2);
}

TEST(TextInputDialogTest, CancelShowsOnlyWhenCancellingIsAllowedAndClosesTheView)
{
    // The second input exists to take the focus away from the dialog later in the test.
    ControlScene scene(R"(
        TextInputDialog { objectName: "dialog"; inputText: "x"; visible: true }
        TextInput { objectName: "other"; width: 10; height: 10 }
    )", kScreen);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.item("dialog");
    QQuickItem* cancel = scene.item("textInputDialogCancel");
    QSignalSpy ok(dialog, SIGNAL(okClicked(QString)));
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->property("text").toString(), "Cancel");
    EXPECT_EQ(scene.item("textInputDialogDone")->property("text").toString(), "Done");
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(cancel));
    EXPECT_EQ(scene.engine().viewStack().pops(), 1);
    // The text "x" would be acceptable, as no validator is set, yet cancelling must not hand it
    // over.
    EXPECT_EQ(ok.count(), 0);

    // A tap on the frame stays in the dialog.
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier,
                      ControlScene::inWindow(scene.item("textInputDialogFrame"), QPointF(5, 5)));
    EXPECT_EQ(scene.engine().viewStack().pops(), 1);

    // Shown again, the field takes the focus again.
    QQuickItem* field = scene.item("textInputDialogInput");
    dialog->setVisible(false);
    // With the focus parked on another item, getting it back below can be put down to the dialog
    // being shown.
    scene.item("other")->forceActiveFocus();
    EXPECT_FALSE(field->hasActiveFocus());
    dialog->setVisible(true);
    EXPECT_TRUE(field->hasActiveFocus());

    dialog->setProperty("allowCancelling", false);
    EXPECT_FALSE(cancel->isVisible());
    dialog->setProperty("largeInput", true);
    QQuickItem* input = scene.item("textInputDialogInput");
    EXPECT_EQ(input->property("font").value<QFont>().pixelSize(), 32);
    EXPECT_EQ(input->property("horizontalAlignment").toInt(), int(Qt::AlignHCenter));
}

TEST(TextDialogTest, OkClosesTheViewAndLongTextScrolls)
{
    ControlScene scene(R"(
        TextDialog {
            objectName: "dialog"
            visible: true
            header: "Session saved"
            text: "Short"
        }
    )", kScreen);
    ASSERT_TRUE(scene.isReady());
    QQuickItem* dialog = scene.item("dialog");
    QQuickItem* frame = scene.item("textDialogFrame");
    QQuickItem* flickable = scene.item("textDialogFlickable");
    QQuickItem* okButton = scene.item("textDialogOk");
    // The dialog's margins leave 800 - 8 - 134 = 658 rows, so the middle checked below lies at 8 +
    // 329 = 337.
    EXPECT_EQ(frame->width(), 512);
    EXPECT_EQ(frame->height(), 512);
    // Centred in the dialog's content area: below its top margin (8), above its bottom one
    // (126 + 8).
    EXPECT_EQ(ControlScene::centreOf(frame), QPoint(640, 337));
    EXPECT_EQ(okButton->width(), 128);
    EXPECT_EQ(okButton->property("text").toString(), "OK");
    // The button ends flush with the frame's right edge, which puts its left edge at 512 - 128 =
    // 384.
    EXPECT_EQ(okButton->x() + okButton->width(), 512);
    EXPECT_FALSE(flickable->property("interactive").toBool());
    EXPECT_FALSE(scene.item("textDialogScrollIndicator")->isVisible());

    // Some 4200 characters overflow the frame, which must turn on both flicking and the scroll
    // indicator; the short text needed neither.
    dialog->setProperty("text", QString("A long line of text. ").repeated(200));
    EXPECT_TRUE(flickable->property("interactive").toBool());
    EXPECT_TRUE(scene.item("textDialogScrollIndicator")->isVisible());

    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(okButton));
    EXPECT_EQ(scene.engine().viewStack().pops(), 1);
}

} // namespace
