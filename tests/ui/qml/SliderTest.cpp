/*
 * Checks the sliders' geometry and drag behaviour in pixels, with synthetic mouse events on small
 * inline QML scenes. The linear slider comes first, then the handles with their labels, and last
 * the logarithmic slider, which wraps a linear one. The common rule is that the handle's top left
 * corner travels over the groove length less one handle size, and the expected positions and
 * values follow from that fraction. The order of press, move and release matters, as the pressed
 * state and the written value depend on it.
 */
#include "ui/scene/CartesianLogarithmicProjection.h"

#include "tests/support/ui/ControlScene.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kHandle = 32; // metrics.controlSizeMedium: handle size and both groove margins

// Expected while the slider is pressed and also while it is highlighted.
const QColor kPressedBackground(60, 60, 60);
const QColor kBackground(30, 30, 30);

TEST(SliderTest, VerticalSliderRestsAtTheBottomForItsMinimumAndReadsTheRangeWhenDragged)
{
    ControlScene scene(R"(
        Slider {
            objectName: "slider"
            x: 100; y: 40
            width: 80; height: 300
            orientation: Qt.Vertical
            sliderMinValue: -100; sliderMaxValue: 100
            value: -100
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* slider = scene.item("slider");
    QQuickItem* handle = scene.item("sliderHandle");
    // The groove is 300 - 64 = 236 long, which leaves the handle 236 - 32 = 204 pixels of travel.
    const double length = 300 - 2 * kHandle;
    // The vertical axis is turned over: the minimum lies at the largest y, here 236.
    EXPECT_EQ(handle->y(), kHandle + length - kHandle);
    EXPECT_EQ(handle->x(), 40 - kHandle / 2);
    QQuickItem* groove = scene.item("sliderGroove");
    // A groove 4 pixels wide in the middle of the 80 pixel width starts at (80 - 4) / 2 = 38.
    EXPECT_EQ(QRectF(groove->x(), groove->y(), groove->width(), groove->height()),
              QRectF(38, kHandle, 4, length));

    slider->setProperty("value", 50);
    // 50 lies three quarters up the range from -100 to 100, so a quarter of the travel remains
    // above: 32 + 0.25 * 204 = 83.
    EXPECT_DOUBLE_EQ(handle->y(), kHandle + 0.25 * (length - kHandle));

    // Up past the top, then down past the bottom.
    const QPoint start = ControlScene::centreOf(handle);
    scene.press(start);
    // 400 pixels is more than the whole travel, so handle and value must both stop at their
    // limits.
    scene.moveTo(start + QPoint(0, -400));
    EXPECT_EQ(handle->y(), kHandle);
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), 100);
    scene.moveTo(start + QPoint(0, 400));
    EXPECT_EQ(handle->y(), kHandle + length - kHandle);
    EXPECT_DOUBLE_EQ(slider->property("value").toDouble(), -100);
    scene.release();
    // Letting go must not make the handle jump; it rests where the value puts it.
    EXPECT_EQ(handle->y(), kHandle + length - kHandle);
}

TEST(SliderTest, HorizontalSliderPlacesTheHandleByTheValueFractionAndDragsAtOnce)
{
    ControlScene scene(R"(
        Slider {
            objectName: "slider"
            y: 100
            width: 264; height: 80
            sliderMinValue: -100; sliderMaxValue: 100
            value: 0
            grooveCenterOffset: 10
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* slider = scene.item("slider");
    QQuickItem* handle = scene.item("sliderHandle");
    const double length = 264 - 2 * kHandle;
    // The groove is 200 long and the travel 168, so the middle value puts the handle at 32 + 84 =
    // 116.
    EXPECT_EQ(handle->x(), kHandle + 0.5 * (length - kHandle));
    // The offset moves the handle down from the middle of the height: 40 + 10 - 16 = 34.
    EXPECT_EQ(handle->y(), 40 + 10 - kHandle / 2);
    QQuickItem* fill = scene.item("sliderGrooveFill");
    EXPECT_EQ(fill->x(), kHandle);
    // The fill ends under the handle's centre: 116 + 16 - 32 = 100 pixels.
    EXPECT_EQ(fill->width(), handle->x() + kHandle / 2 - kHandle);

    // No threshold: after the first move of a pixel, a move of 10 pixels moves the handle
    // by 10.
    QSignalSpy released(slider, SIGNAL(released()));
    const QPoint start = ControlScene::centreOf(handle);
    scene.press(start);
    scene.moveTo(start + QPoint(1, 0), 1);
    // The first move only starts the drag, and its one pixel is not made up for later.
    EXPECT_EQ(handle->x(), kHandle + 0.5 * (length - kHandle));
    scene.moveTo(start + QPoint(11, 0), 1);
    EXPECT_EQ(handle->x(), kHandle + 0.5 * (length - kHandle) + 10);
    // 10 of 168 pixels of travel, times the range of 200, is about 11.9; the drag began at value
    // 0, so this is the value itself.
    EXPECT_NEAR(slider->property("value").toDouble(), (10 / (length - kHandle)) * 200, 1e-9);
    EXPECT_EQ(released.count(), 0);
    scene.release();
    EXPECT_EQ(released.count(), 1);
}

TEST(SliderTest, BackgroundLightensWhilePressedOrHighlightedAndChildrenLieOverIt)
{
    ControlScene scene(R"(
        Slider {
            objectName: "slider"
            width: 264; height: 100
            value: 50
            Rectangle {
                objectName: "child"
                x: 0; y: 0; width: 10; height: 10
                color: "red"
            }
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* slider = scene.item("slider");
    // Lies below the handle and the groove, so only the background colour is sampled here.
    const QPoint backgroundPoint(100, 90);
    EXPECT_EQ(scene.grab().pixelColor(backgroundPoint), kBackground);
    EXPECT_EQ(scene.grab().pixelColor(5, 5), QColor(Qt::red));

    slider->setProperty("highlight", true);
    EXPECT_EQ(scene.grab().pixelColor(backgroundPoint), kPressedBackground);
    slider->setProperty("highlight", false);

    // The highlight is off again by now, so a lighter background can only come from the press.
    scene.press(ControlScene::centreOf(scene.item("sliderHandle")));
    EXPECT_TRUE(slider->property("pressed").toBool());
    EXPECT_EQ(scene.grab().pixelColor(backgroundPoint), kPressedBackground);
    scene.release();
    EXPECT_EQ(scene.grab().pixelColor(backgroundPoint), kBackground);
}

TEST(SliderTest, DefaultHandleShowsTheValueLabelWithTheSlidersUnit)
{
    ControlScene scene(R"(
        Slider {
            objectName: "slider"
            y: 100
            width: 264; height: 80
            sliderMinValue: -20; sliderMaxValue: 20
            value: -3
            unit: Unit.Decibel
            minValueText: "-20"
            maxValueText: "20"
            title: "Gain"
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* slider = scene.item("slider");
    QQuickItem* label = scene.item("sliderHandleLabel");
    EXPECT_EQ(label->property("valueText").toString(), "-3.0");
    EXPECT_EQ(label->property("unitText").toString(), "dB");
    // Overrides the label alone; the text must then show this number although the value is still
    // -3.
    slider->setProperty("valueLabel", 0);
    EXPECT_EQ(label->property("valueText").toString(), "0.0");
    EXPECT_EQ(label->property("valueTextSize").toInt(), 24);
    EXPECT_EQ(label->property("unitTextSize").toInt(), 20);

    // The texts sit beside the groove's ends, the title under it.
    QQuickItem* groove = scene.item("sliderGroove");
    QQuickItem* minText = scene.item("sliderMinValueText");
    QQuickItem* maxText = scene.item("sliderMaxValueText");
    QQuickItem* title = scene.item("sliderTitle");
    EXPECT_LE(minText->x() + minText->width(), groove->x());
    EXPECT_GE(maxText->x(), groove->x() + groove->width());
    EXPECT_GT(title->y(), groove->y() + groove->height());
}

TEST(SliderHandleTest, LabelSitsOnTheSideItsPositionNames)
{
    ControlScene scene(R"(
        SliderHandle {
            objectName: "handle"
            x: 150; y: 150
            label: 1500
            unit: Unit.Frequency
            labelCenterOffset: 6
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* handle = scene.item("handle");
    QQuickItem* label = scene.item("sliderHandleLabel");
    QQuickItem* background = scene.item("sliderHandleLabelBackground");
    EXPECT_EQ(handle->width(), 30);
    // From 1500 Hz the formatting switches to kHz and two decimals.
    EXPECT_EQ(label->property("valueText").toString(), "1.50");
    EXPECT_EQ(label->property("unitText").toString(), "kHz");
    const double w = label->width();
    const double h = label->height();
    // With an empty label the positions below would prove nothing.
    ASSERT_GT(w, 0);
    EXPECT_EQ(background->width(), w + 5);
    EXPECT_EQ(background->height(), h + 5);

    // Left by default: 4 pixels (metrics.marginSmall) away, centred plus the offset.
    struct Case
    {
        int position;
        QPointF at;
    };
    // The positions are left, right, above and below. The offset of 6 always acts along the
    // handle's edge: downwards for the two at the sides, to the right for the two above and below.
    const Case cases[] = {
        {2, {-w - 4, (30 - h) / 2 + 6}},
        {3, {30 + 4, (30 - h) / 2 + 6}},
        {0, {(30 - w) / 2 + 6, -h - 4}},
        {1, {(30 - w) / 2 + 6, 30 + 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        handle->setProperty("labelPosition", c.position);
        EXPECT_EQ(label->position(), c.at);
    }
}

TEST(SliderHandleTest, HandleWithTipStandsTheTipOnTheCircleAndTheValueAboveIt)
{
    ControlScene scene(R"(
        SliderHandleWithTip {
            objectName: "handle"
            x: 150; y: 150
            label: 0.5
            unit: Unit.Percent
        }
    )");
    ASSERT_TRUE(scene.isReady());
    QQuickItem* handle = scene.item("handle");
    QQuickItem* tip = scene.item("sliderHandleTip");
    QQuickItem* label = scene.item("sliderHandleLabel");
    EXPECT_EQ(handle->width(), kHandle);
    // The tip is 6 wide and centred on the 32 wide handle, (32 - 6) / 2 = 13. It spans y from -28
    // to 4 and so reaches 4 pixels into the handle.
    EXPECT_EQ(QRectF(tip->x(), tip->y(), tip->width(), tip->height()),
              QRectF(13, -kHandle + 4, 6, kHandle));
    EXPECT_EQ(label->y() + label->height(), tip->y() - 8);
    // The label takes a fraction and shows it as a percentage, 0.5 as 50.
    EXPECT_EQ(label->property("valueText").toString(), "50");
    EXPECT_EQ(label->property("unitText").toString(), "%");
}

TEST(LogarithmicSliderTest, InnerSliderFollowsTheLogAxisAtAnyWidthAndDragsWriteTheValueBack)
{
    ControlScene scene(R"(
        LogarithmicSlider {
            objectName: "slider"
            y: 100
            width: 300; height: 80
            minValue: 20; maxValue: 20000
            value: 1000
        }
    )", QSize(700, 300));
    ASSERT_TRUE(scene.isReady());
    QQuickItem* slider = scene.item("slider");
    QQuickItem* inner = scene.item("logarithmicSliderInner");
    // The inner slider's scale ends at 1000. The value 1000 is 50 times the minimum and the
    // maximum is 1000 times it, which gives ln 50 / ln 1000 * 1000, about 566.
    const double expected = std::log(50.0) / std::log(1000.0) * 1000;
    EXPECT_NEAR(inner->property("value").toDouble(), expected, 0.01);
    // The inner value is a share of the axis, so a new width must not change it.
    slider->setWidth(600);
    EXPECT_NEAR(inner->property("value").toDouble(), expected, 0.01);
    slider->setProperty("value", 20000);
    EXPECT_NEAR(inner->property("value").toDouble(), 1000, 0.01);

    QSignalSpy pressedChanges(slider, SIGNAL(pressedChanged()));
    const QPoint start = ControlScene::centreOf(scene.item("sliderHandle"));
    scene.press(start);
    EXPECT_TRUE(slider->property("pressed").toBool());
    // The handle starts at the maximum, so the drag has to go left to change anything.
    scene.moveTo(start + QPoint(-200, 0));
    const double step = inner->property("value").toDouble();
    EXPECT_LT(step, 1000);
    // Turns the inner step into a pixel on the 600 wide axis before asking the projection for the
    // value there. The projection takes the maximum before the minimum.
    const double expectedValue =
        CartesianLogarithmicProjection::logValueForX(600.0f / 1000 * step, 600, 20000, 20);
    // The tolerance is relative, as the calculation passes through float.
    EXPECT_NEAR(slider->property("value").toDouble(), expectedValue, expectedValue * 1e-5);
    // A value set from outside during the drag leaves the inner slider alone.
    slider->setProperty("value", 100);
    // Otherwise the handle would slip away under the finger.
    EXPECT_EQ(inner->property("value").toDouble(), step);
    scene.release();
    // One change for the press and one for the release; neither the moves nor the value set in
    // between add any.
    EXPECT_EQ(pressedChanges.count(), 2);
}

} // namespace
