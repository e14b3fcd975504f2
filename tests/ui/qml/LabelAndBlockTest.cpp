/*
 * Checks small display items one by one: blocks, indicators, arrows, labels, effect slots, buttons
 * and theming rows. Each test loads short QML snippets into scenes of its own, finds the parts by
 * object name and compares size, colour, text or visibility, as loaded or after a property change
 * or mouse press. No console session is involved; expected colours come from literals or from the
 * ConsoleColors palette. Where an item may react over time, the test polls with a limit instead of
 * reading once.
 */
#include "ui/scene/ConsoleColors.h"

#include "tests/support/ui/ControlScene.h"
#include "tests/support/ui/FakeTranslator.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Works for colour properties of other names too, such as currentColor or displayColor. A property
// that does not exist yields an invalid colour, which equals none of the expected ones; item
// itself must not be null.
QColor colorOf(const QQuickItem* item, const char* property = "color")
{
    return item->property(property).value<QColor>();
}

TEST(StripBlockTest, ColourFollowsPressOverrideActiveAndSelectionInThatOrder)
{
    ControlScene scene(R"(
        StripBlock {
            objectName: "block"
            width: 120; height: 60
            shades: ["#100000", "#200000", "#300000", "#400000", "#500000"]
            overrideColor: "blue"
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* block = scene.item("block");
    const auto shown = [&] { return colorOf(block, "currentColor"); };
    // With nothing set the block shows the third of its five shades; selection takes the first and
    // active the second.
    EXPECT_EQ(shown(), QColor("#300000"));
    EXPECT_EQ(colorOf(scene.item("stripBlockBackground")), QColor("#300000"));
    // The flags are added from weakest to strongest and none is cleared, so each new colour proves
    // that the later flag wins over those already set.
    block->setProperty("selected", true);
    EXPECT_EQ(shown(), QColor("#100000"));
    block->setProperty("active", true);
    EXPECT_EQ(shown(), QColor("#200000"));
    block->setProperty("showOverrideColor", true);
    EXPECT_EQ(shown(), QColor(Qt::blue));
    // A press beats even the override and uses the first shade, the same as selection.
    scene.press(QPoint(60, 30));
    EXPECT_EQ(shown(), QColor("#100000"));
    scene.release();
    // With all flags cleared, shade picks from the list, counting from 0: 4 is the last one,
    // #500000.
    block->setProperty("shade", 4);
    block->setProperty("showOverrideColor", false);
    block->setProperty("active", false);
    block->setProperty("selected", false);
    EXPECT_EQ(shown(), QColor("#500000"));
}

TEST(StripBlockTest, RightClicksCountAndWheelsReachTheListBehind)
{
    ControlScene scene(R"(
        property int wheels: 0
        MouseArea {
            anchors.fill: parent
            onWheel: wheels += 1
            StripBlock { objectName: "block"; width: 120; height: 60 }
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* block = scene.item("block");
    // The signal is named by string because the block is known here only as a QQuickItem. The
    // signature must match exactly, including the event argument.
    QSignalSpy clicked(block, SIGNAL(clicked(QQuickMouseEvent*)));
    QTest::mouseClick(scene.window(), Qt::RightButton, Qt::NoModifier, QPoint(60, 30));
    EXPECT_EQ(clicked.count(), 1);
    // 120 is one notch of an ordinary wheel. The block has to let it pass, so the area around it
    // counts one; properties of the snippet's root are read from the window.
    scene.wheel(QPoint(60, 30), QPoint(0, 120));
    EXPECT_EQ(scene.window()->property("wheels").toInt(), 1);
}

TEST(IndicatorTest, ShowRunsTheTimerThatKeepsTheBoxVisible)
{
    ControlScene scene(R"(
        Item {
            anchors.fill: parent
            Indicator { objectName: "indicator"; text: "Saved" }
        }
    )", QSize(1400, 500));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.item("indicator");
    QObject* timer = indicator->findChild<QObject*>("indicatorTimer");
    ASSERT_NE(timer, nullptr);
    QQuickItem* box = scene.item("indicatorBox");
    // The indicator is 1280 wide and sits at the right edge of the 1400 wide window, which leaves
    // x at 120. The height comes from its parent.
    EXPECT_EQ(indicator->width(), 1280);
    EXPECT_EQ(indicator->height(), 500);
    EXPECT_EQ(indicator->x(), 1400 - 1280);
    EXPECT_EQ(box->width(), 320);
    EXPECT_EQ(box->height(), 320);
    // The box is tied to a one-shot timer of 1500 ms that must not run before show.
    EXPECT_EQ(timer->property("interval").toInt(), 1500);
    EXPECT_FALSE(timer->property("repeat").toBool());
    EXPECT_FALSE(timer->property("running").toBool());
    EXPECT_FALSE(box->isVisible());

    QMetaObject::invokeMethod(indicator, "show");
    EXPECT_TRUE(timer->property("running").toBool());
    // The wait ends well before the 1500 ms are over, so the box cannot vanish again in the
    // meantime.
    QTRY_VERIFY_WITH_TIMEOUT(box->isVisible() && box->opacity() == 1.0, 1000);
    // A second show restarts the timer; its end hides the box again.
    QTest::qWait(20);
    QMetaObject::invokeMethod(indicator, "show");
    EXPECT_TRUE(timer->property("running").toBool());
    // Stopping by hand saves waiting for the timeout; the box follows the running state, so it
    // goes either way.
    QMetaObject::invokeMethod(timer, "stop");
    QTRY_VERIFY_WITH_TIMEOUT(!box->isVisible(), 1000);

    EXPECT_FALSE(scene.item("indicatorSubText")->isVisible());
    indicator->setProperty("subText", "to the session");
    QMetaObject::invokeMethod(indicator, "show");
    QTRY_VERIFY_WITH_TIMEOUT(scene.item("indicatorSubText")->isVisible(), 1000);
    EXPECT_EQ(scene.item("indicatorText")->property("text").toString(), "Saved");
    EXPECT_EQ(scene.item("indicatorIcon")->property("source").toUrl().path(), "/img/common/checkmark");
}

TEST(SignalArrowTest, BlocksApartChooseTheArrowAndItsHeight)
{
    ControlScene scene(R"(
        SignalArrow { objectName: "arrow"; startBlock: 2; endBlock: 0.5 }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* arrow = scene.item("arrow");
    QQuickItem* straight = scene.item("signalArrowStraight");
    QQuickItem* curved = scene.item("signalArrowCurved");
    QQuickItem* warning = scene.item("signalArrowWarning");
    EXPECT_EQ(arrow->width(), 64);
    // Height is one block of 64 plus the distance: 2 - 0.5 = 1.5 blocks, so 64 + 96 = 160. With
    // equal blocks it is 64.
    EXPECT_EQ(arrow->height(), 160);
    EXPECT_TRUE(curved->isVisible());
    EXPECT_FALSE(straight->isVisible());
    EXPECT_EQ(curved->opacity(), 1.0);
    EXPECT_FALSE(warning->isVisible());
    EXPECT_EQ(QRectF(curved->x(), curved->y(), curved->width(), curved->height()),
              QRectF(0, 64, 64, 160));

    arrow->setProperty("showWarning", true);
    EXPECT_DOUBLE_EQ(curved->opacity(), 0.3);
    EXPECT_TRUE(warning->isVisible());
    EXPECT_EQ(warning->width(), 32);
    EXPECT_EQ(ControlScene::centreOf(warning), ControlScene::centreOf(curved));

    // showWarning is still set, but without a distance the straight arrow takes over and the
    // warning goes as well.
    arrow->setProperty("endBlock", 2);
    EXPECT_EQ(arrow->height(), 64);
    EXPECT_TRUE(straight->isVisible());
    EXPECT_FALSE(curved->isVisible());
    EXPECT_FALSE(warning->isVisible());
}

TEST(LabelTest, SmallLabelsTakeTheirSizesAndColoursFromTheTheme)
{
    ControlScene scene(R"(
        Column {
            LetterCircle { objectName: "letter"; letter: "A" }
            SafeCircle { objectName: "safe" }
            NumberLabel { objectName: "number"; width: 40; height: 20; text: "12" }
            DoubleLabel { objectName: "double"; width: 100; primaryText: "Input 1"; secondaryText: "Vocal" }
            EmptyStrip { objectName: "empty"; width: 20; height: 20 }
        }
    )");
    ASSERT_TRUE(scene.isReady());
    const ConsoleColors* palette = ConsoleColors::instance();
    QQuickItem* letter = scene.item("letter");
    // The text size follows from this: 0.6 * 24 = 14.4, which the whole-number pixel size keeps as
    // 14. A letterSize set later replaces it.
    EXPECT_EQ(letter->width(), 24);
    EXPECT_EQ(colorOf(letter), palette->lightText());
    QQuickItem* letterText = scene.item("letterCircleText");
    EXPECT_TRUE(letterText->property("font").value<QFont>().bold());
    EXPECT_EQ(colorOf(letterText), palette->background());
    // 60 % of the circle's height unless a size is given.
    EXPECT_EQ(letterText->property("font").value<QFont>().pixelSize(), 14);
    letter->setProperty("letterSize", 20);
    EXPECT_EQ(letterText->property("font").value<QFont>().pixelSize(), 20);

    QQuickItem* safe = scene.item("safe");
    EXPECT_EQ(safe->width(), 6);
    EXPECT_EQ(colorOf(safe), palette->darkRed());
    EXPECT_EQ(scene.item("number")->property("radius").toDouble(), 4);
    EXPECT_EQ(scene.item("numberLabelText")->property("text").toString(), "12");
    EXPECT_EQ(scene.item("doubleLabelPrimary")->property("font").value<QFont>().pixelSize(), 20);
    EXPECT_EQ(scene.item("doubleLabelSecondary")->property("font").value<QFont>().pixelSize(), 14);
    EXPECT_EQ(colorOf(scene.item("empty")), QColor("#181818"));
}

TEST(EffectSlotTest, EmptySlotInvitesAnAssignmentInEditMode)
{
    ControlScene scene(R"(
        Item {
            width: 200; height: 100
            FXEmptyDelegate { objectName: "slot" }
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* slot = scene.item("slot");
    QQuickItem* hint = scene.item("fxEmptyHint");
    EXPECT_EQ(slot->width(), 200);
    EXPECT_EQ(scene.item("fxEmptyText")->property("text").toString(), "Empty");
    EXPECT_EQ(hint->property("text").toString(), "Tap to assign");
    EXPECT_DOUBLE_EQ(hint->opacity(), 0.3);
    slot->setProperty("editMode", true);
    // Polled, as the hint may fade in rather than jump to full opacity.
    QTRY_COMPARE_WITH_TIMEOUT(hint->opacity(), 1.0, 1000);
    // The mouse area's own enabled flag.
    slot->setProperty("enabled", false);
    EXPECT_FALSE(hint->isVisible());

    QQuickItem* background = scene.item("fxEmptyBackground");
    EXPECT_EQ(colorOf(background), ConsoleColors::instance()->channelLightBg());
    // A disabled mouse area takes no press, so it has to be enabled again before the colour under
    // a press can be tested.
    slot->setProperty("enabled", true);
    scene.press(QPoint(100, 50));
    EXPECT_EQ(colorOf(background), ConsoleColors::instance()->channelDarkBg());
    scene.release();
}

TEST(EffectSlotTest, TypeTileCountsWhatIsLeftAndReportsClicks)
{
    ControlScene scene(R"(
        FXTypePickerItem {
            objectName: "tile"
            name: "Reverb"
            iconSource: "qrc:/img/common/checkmark"
            allocationsLeft: 0
        }
    )", QSize(300, 300));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* tile = scene.item("tile");
    QQuickItem* remaining = scene.item("fxTypeRemaining");
    EXPECT_EQ(tile->width(), 128);
    EXPECT_EQ(scene.item("fxTypeCircle")->width(), 128 * 0.9);
    // 0 is a real count and is shown, while the -1 set below hides the line.
    EXPECT_TRUE(remaining->isVisible());
    EXPECT_EQ(remaining->property("text").toString(), "0 Remaining");
    tile->setProperty("allocationsLeft", -1);
    EXPECT_FALSE(remaining->isVisible());
    EXPECT_EQ(scene.item("fxTypeName")->property("text").toString(), "Reverb");

    EXPECT_FALSE(scene.item("fxTypeIconOverlay")->isVisible());
    tile->setProperty("selected", true);
    EXPECT_TRUE(scene.item("fxTypeIconOverlay")->isVisible());
    EXPECT_EQ(colorOf(scene.item("fxTypeCircle")), QColor(Qt::white));

    QSignalSpy pressed(tile, SIGNAL(pressed()));
    QSignalSpy clicked(tile, SIGNAL(clicked()));
    scene.press(QPoint(64, 64));
    EXPECT_DOUBLE_EQ(scene.item("fxTypeCircle")->opacity(), 0.5);
    scene.release();
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    // Disabling the item dims the circle to the same 0.5 as a press does.
    tile->setEnabled(false);
    EXPECT_DOUBLE_EQ(scene.item("fxTypeCircle")->opacity(), 0.5);
}

TEST(PrePostButtonColumnTest, ButtonsAreLabelledColouredBySelectionAndReportTheirOwnPress)
{
    ControlScene scene(R"(
        PrePostButtonColumn {
            objectName: "column"
            title: "Aux 1"
            backgroundColor: "#202020"
            selectedColor: "#00a000"
            preFadeSelected: true
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* column = scene.item("column");
    // The three buttons share one object name and are told apart by their order, so the labels are
    // checked before index 2 is taken as Post.
    const QList<QQuickItem*> buttons = ControlScene::itemsNamed(column, "prePostButton");
    ASSERT_EQ(buttons.size(), 3);
    QStringList labels;
    for (QQuickItem* button : buttons) {
        labels << button->property("label").toString();
        EXPECT_EQ(button->height(), 62);
        EXPECT_EQ(button->width(), 80);
    }
    EXPECT_EQ(labels, (QStringList{"Pre-M", "Pre-F", "Post"}));
    const QList<QQuickItem*> faces = ControlScene::itemsNamed(column, "prePostButtonBackground");
    EXPECT_EQ(faces[0]->property("bgColor").value<QColor>(), QColor("#202020"));
    EXPECT_EQ(faces[1]->property("bgColor").value<QColor>(), QColor("#00a000"));
    EXPECT_EQ(scene.item("prePostTitle")->property("text").toString(), "Aux 1");

    QSignalSpy preMute(column, SIGNAL(preMutePressed()));
    QSignalSpy preFade(column, SIGNAL(preFadePressed()));
    QSignalSpy post(column, SIGNAL(postFadePressed()));
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(buttons[2]));
    EXPECT_EQ(post.count(), 1);
    EXPECT_EQ(preMute.count() + preFade.count(), 0);
}

TEST(TopBarItemTest, FillFollowsActiveHighlightAndPress)
{
    ControlScene scene(R"(
        TopBarMenuItem {
            objectName: "item"
            width: 100; height: 80
            bgColor: "#303030"
            highlightColor: "#0000c0"
            text: "Session"
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* item = scene.item("item");
    QQuickItem* fill = scene.item("topBarFill");
    EXPECT_EQ(fill->height(), 76);
    EXPECT_EQ(colorOf(fill), QColor("#303030"));
    scene.press(QPoint(50, 40));
    // darker(150) divides the brightness by 1.5, so #303030 becomes #202020. The highlight
    // replaces the base colour while the button is held, and the darkening then applies to the
    // highlight.
    EXPECT_EQ(colorOf(fill), QColor("#303030").darker(150));
    item->setProperty("highlightEnabled", true);
    EXPECT_EQ(colorOf(fill), QColor("#0000c0").darker(150));
    scene.release();
    EXPECT_EQ(colorOf(fill), QColor("#0000c0"));
    // The highlight is still on, so the fixed grey shows that an inactive item ignores it.
    item->setProperty("active", false);
    EXPECT_EQ(colorOf(fill), QColor(60, 60, 60));

    QQuickItem* left = scene.item("topBarLeftSeparator");
    EXPECT_EQ(left->width(), 2);
    // Two pixels wide at -1, the separator straddles the item's edge; the right one starts at 100
    // - 1 = 99.
    EXPECT_EQ(left->x(), -1);
    EXPECT_EQ(scene.item("topBarRightSeparator")->x(), 99);
    EXPECT_EQ(scene.item("topBarMenuText")->property("text").toString(), "Session");
}

TEST(ThemingViewTest, IndicatorTakesOnlyItsComponentOfANewKey)
{
    ControlScene scene(R"(
        ThemingViewColorIndicator {
            objectName: "indicator"
            width: 128
            channel: "g"
            displayColor: Qt.rgba(0.2, 0.4, 0.6, 1)
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.item("indicator");
    EXPECT_EQ(indicator->height(), 128);
    // The key differs in all three components, but with channel g only green may pass: red stays
    // 0.2 and blue 0.6.
    indicator->setProperty("key", QColor::fromRgbF(1, 0.5, 0));
    const QColor shown = colorOf(indicator, "displayColor");
    EXPECT_NEAR(shown.redF(), 0.2, 0.01);
    EXPECT_NEAR(shown.greenF(), 0.5, 0.01);
    EXPECT_NEAR(shown.blueF(), 0.6, 0.01);
    // 0.5 * 255 = 127.5 rounds to 128, hex 80. The percentage is taken from the fraction, since
    // 128 / 255 would read 50.2%.
    EXPECT_EQ(scene.item("colorIndicatorHex")->property("text").toString(), "80");
    EXPECT_EQ(scene.item("colorIndicatorPercent")->property("text").toString(), "50.0%");

    QSignalSpy clicked(indicator, SIGNAL(clicked()));
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(64, 64));
    EXPECT_EQ(clicked.count(), 1);
}

TEST(ThemingViewTest, RowsBecomeCurrentOnAClickAndMarkAChangedColour)
{
    ControlScene scene(R"(
        ListView {
            objectName: "list"
            width: 600; height: 300
            currentIndex: 0
            model: ["background", "lightText"]
            delegate: ThemingViewColorItem {
                objectName: "row"
                width: 600
                name: modelData
                newColor: "red"
                originalColor: "red"
            }
        }
    )", QSize(600, 300));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* list = scene.item("list");
    const QList<QQuickItem*> rows = ControlScene::itemsNamed(list, "row");
    // Both rows of 96 fit into the 300 high list, so both delegates exist.
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0]->property("selected").toBool());
    EXPECT_EQ(colorOf(rows[0]), QColor("darkgrey"));
    EXPECT_EQ(colorOf(rows[1]), QColor("grey"));
    EXPECT_EQ(rows[1]->height(), 96);

    QSignalSpy clicked(rows[1], SIGNAL(clicked()));
    // The click both emits the signal and moves the list's currentIndex, from which selected
    // follows.
    QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier, ControlScene::centreOf(rows[1]));
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);
    EXPECT_TRUE(rows[1]->property("selected").toBool());

    QQuickItem* newSwatch = ControlScene::itemsNamed(rows[1], "colorItemNewSwatch").value(0);
    ASSERT_NE(newSwatch, nullptr);
    EXPECT_FALSE(newSwatch->isVisible());
    // New and original colour were both red until now, which kept the swatch hidden.
    rows[1]->setProperty("newColor", QColor(Qt::blue));
    EXPECT_TRUE(newSwatch->isVisible());
    EXPECT_EQ(newSwatch->width(), 128);
}

TEST(TranslationTest, EveryTranslatedTextFollowsTheLanguage)
{
    struct Case
    {
        const char* body;
        int texts;
    };
    // The number is how many texts of the item listen to the translator; adding or removing a
    // translated text means changing it here.
    const Case cases[] = {
        {"FXEmptyDelegate {}", 2},
        {"FXTypePickerItem {}", 1},
        {"SimpleFader {}", 1},
        {"TextDialog {}", 1},
        {"TextInputDialog {}", 2},
        {"ThemingViewColorItem {}", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // A new scene for each case starts the listener count afresh, so one item's texts do not
        // add to the next.
        ControlScene scene(QByteArray("Item { width: 200; height: 100; ") + c.body + " }");
        ASSERT_TRUE(scene.isReady());
        EXPECT_EQ(scene.engine().phrase().listeners(), c.texts);
    }
}

} // namespace
