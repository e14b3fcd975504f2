/*
 * Checks reusable QML controls one at a time, each in a small scene built from inline source. The
 * tests find items by object name, drive them with mouse events or property writes, and compare
 * the resulting geometry, colours and signals with values worked out from the sizes in the source.
 * No scene is shared, so the tests can run in any order. Within a drag test the order does matter,
 * since later coordinates depend on where the earlier drag left the item.
 */
#include "ui/scene/CartesianLogarithmicProjection.h"

#include "tests/support/ui/ControlScene.h"

#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(ControlLoadTest, EveryControlLoadsWithItsDefaultsWithoutWarnings)
{
    const char* names[] = {"MouseScrollControl", "Fader", "SimpleFader", "Slider",
                           "SliderHandle", "SliderHandleWithTip", "LogarithmicSlider",
                           "DualHandleLogarithmicSlider", "VerticalLogarithmicDualSlider",
                           "ScrollBar", "DraggablePoint", "DraggableRectangle",
                           "ValueProportionIndicator", "PressButton", "ImageButton",
                           "TextButton", "StyledImageButton", "ToggleIcon", "LetterCircle",
                           "SafeCircle", "NumberLabel", "DoubleLabel", "Indicator", "StripBlock",
                           "SignalArrow", "EmptyStrip", "PrePostButtonColumn", "FXEmptyDelegate",
                           "FXTypePickerItem", "TopBarItem", "TopBarMenuItem", "TextDialog",
                           "TextInputDialog", "ThemingViewColorIndicator", "ThemingViewColorItem",
                           "Pot", "Rotary", "RotaryIndicator", "RotaryControlColumn",
                           "CircularProgressBar"};
    // A fresh scene for each name keeps controls from affecting one another. The trace adds the
    // control's name to a failure, and the non-fatal check lets the loop go on to the rest.
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // The name is wrapped in a QByteArray because two C strings cannot be joined with +.
        ControlScene scene(QByteArray(name) + " { objectName: \"control\"; width: 200; height: 200 }");
        EXPECT_TRUE(scene.isReady());
    }
}

TEST(ScrollBarTest, HandleShowsAndMovesTheListPosition)
{
    ControlScene scene(R"(
        ListView {
            id: list
            objectName: "list"
            width: 200; height: 300
            model: 20
            delegate: Rectangle { width: 200; height: 50 }
        }
        ScrollBar {
            objectName: "scrollBar"
            x: 200
            width: 64; height: 300
            listView: list
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* list = scene.item("list");
    QQuickItem* handle = scene.item("scrollBarHandle");
    // 1000 of content in 300: 700 hidden; the handle (80 high) travels 220.
    ASSERT_EQ(list->property("contentHeight").toDouble(), 1000);
    EXPECT_TRUE(handle->isVisible());
    EXPECT_EQ(handle->width(), 64);
    EXPECT_EQ(handle->height(), 80);
    EXPECT_EQ(handle->y(), 0);
    list->setProperty("contentY", 350);
    // Half of the hidden content gives half of the travel: 350 * 220 / 700 = 110.
    EXPECT_DOUBLE_EQ(handle->y(), 350.0 * 220 / 700);

    const QPoint start = ControlScene::centreOf(handle);
    scene.press(start);
    scene.moveTo(start + QPoint(0, 55));
    // Derived from the handle's actual position and not from the 55 pixels of mouse travel, so
    // distance used up before the drag starts does not matter.
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), handle->y() * 700 / 220);
    // Goes far past the end of the track. The handle must stop at 220, which puts the list at its
    // last position, 700.
    scene.moveTo(start + QPoint(0, 400));
    EXPECT_EQ(handle->y(), 220);
    EXPECT_DOUBLE_EQ(list->property("contentY").toDouble(), 700);
    scene.release();

    // Five rows of 50 make 250, which fits in the 300 high list, so there is nothing to scroll.
    list->setProperty("model", 5);
    EXPECT_FALSE(handle->isVisible());
}

TEST(DraggablePointTest, DragsOnBothAxesFromItsTouchAreaAndForwardsTheMouse)
{
    ControlScene scene(R"(
        DraggablePoint {
            id: point
            objectName: "point"
            x: 100; y: 100
            width: 20; height: 20
            property var events: []
            onPressed: events = events.concat(["pressed " + mouse.x])
            onClicked: events = events.concat(["clicked"])
            onDoubleClicked: events = events.concat(["double"])
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* point = scene.item("point");
    QQuickItem* area = scene.item("draggablePointArea");
    QQuickItem* glow = scene.item("draggablePointGlow");
    // The area reaches 32 pixels beyond the point on each side: 20 + 2 * 32 = 84.
    EXPECT_EQ(QRectF(area->x(), area->y(), area->width(), area->height()),
              QRectF(-32, -32, 84, 84));

    // Pressed 25 pixels left of the point, outside the circle but inside its touch area.
    EXPECT_FALSE(glow->isVisible());
    scene.press(QPoint(85, 110));
    EXPECT_TRUE(point->property("touched").toBool());
    EXPECT_TRUE(glow->isVisible());
    // The drag begins past the threshold and moves the point from there on.
    scene.moveTo(QPoint(105, 90), 1);
    scene.moveTo(QPoint(165, 30));
    scene.release();
    EXPECT_FALSE(point->property("touched").toBool());
    EXPECT_EQ(point->position(), QPointF(160, 40));
    // mouse.x is relative to the touch area, whose left edge is at 100 - 32 = 68, so a press at 85
    // reports 17. The drag must not also count as a click.
    EXPECT_EQ(point->property("events").toStringList(), QStringList{"pressed 17"});

    QTest::mouseDClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(170, 50));
    // The area now starts at 160 - 32 = 128, so 170 reports 42. The second press of the pair ends
    // in "double" and not in another "clicked".
    EXPECT_EQ(point->property("events").toStringList(),
              (QStringList{"pressed 17", "pressed 42", "clicked", "pressed 42", "double"}));
}

TEST(DraggableRectangleTest, TouchAreaGrowsAcrossTheDragAxisAndTheRectangleDragsItself)
{
    ControlScene scene(R"(
        DraggableRectangle {
            objectName: "rectangle"
            x: 100; y: 100
            width: 10; height: 100
            drag.axis: Drag.XAxis
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* rectangle = scene.item("rectangle");
    QQuickItem* area = scene.item("draggableRectangleArea");
    // Only the width grows, 10 + 2 * 32 = 74, because the drag runs along X. The height stays at
    // 100.
    EXPECT_EQ(QRectF(area->x(), area->y(), area->width(), area->height()),
              QRectF(-32, 0, 74, 100));
    EXPECT_EQ(rectangle->property("color").value<QColor>(), QColor(140, 140, 140));

    // The signals are declared in QML and have no C++ member pointer, so the spies need the string
    // form.
    QSignalSpy pressed(rectangle, SIGNAL(pressed()));
    QSignalSpy doubleClicked(rectangle, SIGNAL(doubleClicked()));
    scene.press(QPoint(80, 150));
    scene.moveTo(QPoint(100, 150), 1);
    // The mouse moves 100 in both directions after the threshold step, yet only x may change, from
    // 100 to 200.
    scene.moveTo(QPoint(200, 250));
    scene.release();
    EXPECT_EQ(rectangle->position(), QPointF(200, 100));
    EXPECT_EQ(pressed.count(), 1);
    QTest::mouseDClick(scene.window(), Qt::LeftButton, Qt::NoModifier, QPoint(205, 150));
    EXPECT_EQ(doubleClicked.count(), 1);

    // Dragged up and down instead (Drag.YAxis), the area grows at the top and bottom.
    ASSERT_TRUE(QQmlProperty(rectangle, "drag.axis", qmlContext(rectangle)).write(2));
    EXPECT_EQ(QRectF(area->x(), area->y(), area->width(), area->height()),
              QRectF(0, -32, 10, 164));
}

TEST(ValueProportionIndicatorTest, FillsFromTheLeftInProportionToTheValue)
{
    ControlScene scene(R"(
        ValueProportionIndicator {
            objectName: "indicator"
            width: 200; height: 20
            value: 25
            fillColor: "red"
            backgroundColor: "blue"
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* indicator = scene.item("indicator");
    // With 0 to 100 as the default range, 25 fills a quarter of the 200 pixels.
    EXPECT_EQ(scene.item("valueProportionFill")->width(), 50);
    const QImage image = scene.grab();
    // Samples two pixels to either side of the edge at 50, clear of the boundary itself.
    EXPECT_EQ(image.pixelColor(48, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(52, 10), QColor(Qt::blue));

    // Widening the range to -100..100 moves the same value further along: (25 + 100) / 200 * 200 =
    // 125.
    indicator->setProperty("minValue", -100);
    EXPECT_EQ(scene.item("valueProportionFill")->width(), 125);
}

TEST(LogSeriesLabelDelegateTest, EachMarkIsCentredAtItsTimeOnTheLogAxis)
{
    ControlScene scene(R"(
        Item {
            width: 400; height: 40
            Repeater {
                model: ListModel {
                    ListElement { timeInSeconds: 0.01 }
                    ListElement { timeInSeconds: 0.1 }
                    ListElement { timeInSeconds: 2 }
                }
                delegate: LogSeriesLabelDelegate {
                    objectName: "mark"
                    minValue: 0.001
                    maxValue: 10
                }
            }
        }
    )");
    ASSERT_TRUE(scene.isReady());
    const QList<QQuickItem*> marks = ControlScene::itemsNamed(scene.window()->contentItem(), "mark");
    // Fatal, because the loop below indexes three marks. It also pairs them by position with the
    // times in the model.
    ASSERT_EQ(marks.size(), 3);
    const double times[] = {0.01, 0.1, 2};
    // Times below one second appear in milliseconds, so 0.01 reads 10.0 and 0.1 reads 100, while 2
    // stays in seconds. Only the start of each text is compared.
    const char* texts[] = {"10.0", "100", "2"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(times[i]);
        // Compares centres, since x alone would shift with the width of each label. The expected
        // position comes from the C++ projection, called with the same width and limits as the
        // QML, and the tolerance absorbs rounding.
        EXPECT_NEAR(marks[i]->x() + marks[i]->width() / 2,
                    CartesianLogarithmicProjection::xForLogValue(times[i], 400, 10, 0.001f), 1e-3);
        EXPECT_TRUE(marks[i]->property("text").toString().startsWith(texts[i]));
        EXPECT_EQ(marks[i]->property("font").value<QFont>().pixelSize(), 14);
    }
}

} // namespace
