/*
 * Exercises the basic buttons in small scenes of their own, without the console fixture: press
 * feedback, toggling, exclusive groups, text, images and icons. Each test builds its QML, sends
 * mouse events at fixed points or sets properties from outside, and then reads the items back by
 * object name. Where the drawn result matters, the window is grabbed and a single pixel compared.
 */
#include "tests/support/ui/ControlScene.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(PressButtonTest, FillDimsWhileHeldAndFadesWhenDisabledKeepingItsColour)
{
    ControlScene scene(R"(
        PressButton {
            objectName: "button"
            x: 50; y: 50; width: 100; height: 60
            color: "red"
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* button = scene.item("button");
    QQuickItem* fill = scene.item("pressButtonFill");
    EXPECT_EQ(fill->opacity(), 1.0);
    EXPECT_EQ(fill->property("color").value<QColor>(), QColor(Qt::red));
    // The sampled pixel is the centre of the button: 50 + 100 / 2 = 100 across and 50 + 60 / 2 =
    // 80 down.
    EXPECT_EQ(scene.grab().pixelColor(100, 80), QColor(Qt::red));

    scene.press(ControlScene::centreOf(button));
    // Press and disabled state change the opacity of the fill, not its colour, so a button of any
    // colour gets the same feedback.
    EXPECT_DOUBLE_EQ(fill->opacity(), 0.7);
    EXPECT_TRUE(button->property("containsPress").toBool());
    scene.release();
    EXPECT_EQ(fill->opacity(), 1.0);

    button->setEnabled(false);
    EXPECT_DOUBLE_EQ(fill->opacity(), 0.3);
    // Red at 30 % over the black window.
    const QColor faded = scene.grab().pixelColor(100, 80);
    // 255 * 0.3 is 76.5; the tolerance allows for rounding while blending.
    EXPECT_NEAR(faded.red(), 77, 2);
    EXPECT_EQ(faded.green(), 0);
}

TEST(PressButtonTest, ClickTogglesACheckableButtonBeforeReportingAndHoldPressesAgain)
{
    ControlScene scene(R"(
        PressButton {
            objectName: "button"
            width: 100; height: 60
            checkable: true
            property var events: []
            onClicked: events = events.concat(["clicked " + checked])
            onPressed: events = events.concat(["pressed"])
            onReleased: events = events.concat(["released"])
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* button = scene.item("button");
    // Two clicks take the button through both states. The text recorded by onClicked includes the
    // checked state, so "clicked true" after the first click shows that the toggle came before the
    // signal, and the list also fixes the order of pressed, released and clicked.
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 30));
    EXPECT_EQ(button->property("events").toStringList(),
              (QStringList{"pressed", "released", "clicked true", "pressed", "released",
                           "clicked false"}));

    // Held down past the press-and-hold time: pressed once more.
    button->setProperty("events", QStringList());
    scene.press(QPoint(50, 30));
    // Polled until the second press arrives, for at most three seconds. The button is still down,
    // so no released or clicked may be in the list yet.
    QTRY_COMPARE_WITH_TIMEOUT(button->property("events").toStringList(),
                              (QStringList{"pressed", "pressed"}), 3000);
    scene.release();
}

TEST(PressButtonTest, ButtonsOfAnExclusiveGroupAreCheckedOneAtATime)
{
    ControlScene scene(R"(
        ExclusiveGroup { id: group; objectName: "group" }
        Row {
            PressButton { objectName: "first"; width: 50; height: 50; checkable: true; exclusiveGroup: group }
            PressButton { objectName: "second"; width: 50; height: 50; checkable: true; exclusiveGroup: group }
            PressButton { objectName: "third"; width: 50; height: 50; checkable: true; exclusiveGroup: group }
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* buttons[] = {scene.item("first"), scene.item("second"), scene.item("third")};
    // Takes the state of all three buttons at once, so each comparison also covers the buttons
    // that were not touched.
    const auto checked = [&] {
        QList<bool> states;
        for (QQuickItem* button : buttons)
            states << button->property("checked").toBool();
        return states;
    };
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(25, 25));
    EXPECT_EQ(checked(), (QList<bool>{true, false, false}));
    // The buttons are 50 wide and stand side by side, so x = 25 is the middle of the first and x =
    // 125 that of the third.
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(125, 25));
    EXPECT_EQ(checked(), (QList<bool>{false, false, true}));
    // Checking a button from code has to uncheck the others just as a click does.
    buttons[1]->setProperty("checked", true);
    EXPECT_EQ(checked(), (QList<bool>{false, true, false}));
}

TEST(ButtonTest, TextButtonDarkensWhilePressedInside)
{
    ControlScene scene(R"(
        TextButton { objectName: "button"; width: 120; height: 60; text: "Store" }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* button = scene.item("button");
    // Colours are compared with the palette object that the QML itself uses, so a change of
    // palette does not break the test.
    QObject* colors = scene.engine().rootContext()->contextProperty("colors").value<QObject*>();
    EXPECT_EQ(button->property("color"), colors->property("pushButton"));
    scene.press(QPoint(60, 30));
    EXPECT_EQ(button->property("color"), colors->property("pushButtonPressed"));
    scene.release();
    QQuickItem* text = scene.item("textButtonText");
    EXPECT_EQ(text->property("text").toString(), "Store");
    EXPECT_TRUE(text->property("font").value<QFont>().bold());
    EXPECT_EQ(text->property("font").value<QFont>().pixelSize(), 14);
    // The label is kept 16 narrower than the button, which leaves 104 here.
    EXPECT_EQ(text->width(), 120 - 16);
}

TEST(ButtonTest, ImageButtonIsItsImagePlusAFifthAndRecoloursWithAnOverlay)
{
    ControlScene scene(R"(
        ImageButton {
            objectName: "button"
            imageSource: "qrc:/img/common/checkmark"
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* button = scene.item("button");
    // The image is 48 each way and the button adds a fifth, giving 57.6; the comparison is in
    // doubles because the size is not rounded.
    EXPECT_DOUBLE_EQ(button->width(), 48 * 1.2);
    EXPECT_DOUBLE_EQ(button->height(), 48 * 1.2);
    // Without a text the label takes no height, so an image-only button keeps no empty space for
    // it.
    EXPECT_EQ(scene.item("imageButtonText")->height(), 0);
    EXPECT_TRUE(scene.item("imageButtonImage")->isVisible());
    EXPECT_FALSE(scene.item("imageButtonOverlay")->isVisible());

    button->setProperty("buttonText", "Save");
    QQuickItem* text = scene.item("imageButtonText");
    // Measured from the label's own content height, since that depends on the font in use; 3 is
    // added to it.
    EXPECT_EQ(text->height(), text->property("contentHeight").toDouble() + 3);
    // An overlay colour hides the plain image and shows the coloured overlay instead, so the two
    // are not drawn on top of each other.
    button->setProperty("overlayColor", QColor(Qt::green));
    EXPECT_FALSE(scene.item("imageButtonImage")->isVisible());
    EXPECT_TRUE(scene.item("imageButtonOverlay")->isVisible());
}

TEST(ButtonTest, StyledButtonsAndToggleIcons)
{
    ControlScene scene(R"(
        StyledImageButton {
            objectName: "styled"
            width: 64; height: 64
            iconSource: "qrc:/img/common/cross"
            iconScale: 0.5
        }
        ToggleIcon {
            objectName: "toggle"
            x: 100
            maxSize: 40
            checkedSource: "qrc:/img/common/checkmark"
            uncheckedSource: "qrc:/img/common/cross"
        }
        Controls1.Button {
            objectName: "styledControl"
            x: 200; width: 60; height: 60
            style: ImageButtonStyle { backgroundIconSource: "qrc:/img/common/checkmark"; backgroundColor: "blue" }
        }
    )", QSize(300, 100));
    // The three controls stand at x = 0, 100 and 200 so that clicks and sampled pixels hit one of
    // them alone.
    ASSERT_TRUE(scene.isReady());
    QQuickItem* styled = scene.item("styled");
    QQuickItem* icon = scene.item("styledImageButtonIcon");
    // The scale is applied when drawing and leaves the width alone, so the icon still reports 49
    // at a scale of 0.5.
    EXPECT_EQ(icon->width(), 49);
    EXPECT_EQ(icon->scale(), 0.5);
    EXPECT_EQ(styled->property("radius").toDouble(), 180);
    // The signal is named as text because the item is held as a QQuickItem, which has no clicked
    // signal to take the address of.
    QSignalSpy clicked(styled, SIGNAL(clicked()));
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(32, 32));
    EXPECT_EQ(clicked.count(), 1);

    QQuickItem* toggle = scene.item("toggle");
    // While unchecked the icon takes no width, although its source is already set; checking it
    // gives it the full maxSize of 40 both ways.
    EXPECT_EQ(toggle->width(), 0);
    EXPECT_EQ(toggle->property("source").toUrl().path(), "/img/common/cross");
    toggle->setProperty("checked", true);
    EXPECT_EQ(toggle->width(), 40);
    EXPECT_EQ(toggle->height(), 40);
    EXPECT_EQ(toggle->property("source").toUrl().path(), "/img/common/checkmark");

    // The style draws a round blue face.
    EXPECT_EQ(scene.grab().pixelColor(205, 30), QColor(Qt::blue));
}

} // namespace
