/*
 * Tests the horizontal and vertical logarithmic sliders with two handles, one for a low and one
 * for a high frequency. A shared fixture builds a slider in its own scene and looks up the
 * handles, and two helpers convert between a frequency and its place on the axis. The tests either
 * set a value and check where the handle rests, or drag a handle and check that the value matches
 * the place where it stopped. Positions are measured along the axis, so a handle's own edge and
 * the margin have to be added or taken off in each conversion.
 */
#include "ui/scene/CartesianLogarithmicProjection.h"

#include "tests/support/ui/ControlScene.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Handles and margins of 32 (metrics.controlSizeMedium) on a 600-pixel slider: the log
// axis from 20 Hz to 20 kHz is 536 pixels long.
constexpr double kHandle = 32;
// The slider's 600 pixels less a margin of 32 at either end.
constexpr double kLength = 536;

double centreFor(double value)
{
    // The result counts from the start of the axis, so callers add the margin. 20 gives 0, 20000
    // gives 536, and 1000 gives about 304, because log10(50) is 0.566 of the three decades.
    return CartesianLogarithmicProjection::xForLogValue(value, kLength, 20000, 20);
}

double valueAt(double position)
{
    // The inverse of centreFor, taking a position without the margin: 0 gives 20 and 536 gives
    // 20000.
    return CartesianLogarithmicProjection::logValueForX(position, kLength, 20000, 20);
}

// Values go through the projection in single precision.
void expectSameValue(const QVariant& value, double expected)
{
    // The tolerance is relative, because a fixed one would be too strict at 20 kHz or too loose at
    // 20 Hz; at 1000 it is 0.01. It needs an expected value above zero.
    EXPECT_NEAR(value.toDouble(), expected, expected * 1e-5);
}

// A dual slider in its own window, with its two handles.
class DualSliderFixture : public ::testing::Test
{
protected:
    DualSliderFixture(const QByteArray& body, const QSize& size) : scene(body, size) {}

    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so the tests may use the three
        // item pointers without checking that the scene loaded.
        ASSERT_TRUE(scene.isReady());
        slider = scene.item("slider");
        low = scene.item("dualSliderLowHandle");
        high = scene.item("dualSliderHighHandle");
    }

    // Owns the items that the three pointers below refer to; they are valid as long as the scene
    // is.
    ControlScene scene;
    QQuickItem* slider = nullptr;
    QQuickItem* low = nullptr;
    QQuickItem* high = nullptr;
};

class DualHandleLogarithmicSliderTest : public DualSliderFixture
{
protected:
    DualHandleLogarithmicSliderTest()
        : DualSliderFixture(R"(
              DualHandleLogarithmicSlider {
                  objectName: "slider"
                  y: 100
                  width: 600; height: 80
                  lowValue: 100; highValue: 1000
              }
          )", QSize(600, 300))
    {
    }

    void expectValuesAtCentres()
    {
        // Half a handle is added to get from the left edge to the centre, then the margin is taken
        // off. For 100 the handle's edge is near 140.9, which gives 140.9 + 16 - 32 = 124.9 on the
        // axis.
        expectSameValue(slider->property("lowValue"), valueAt(low->x() + kHandle / 2 - kHandle));
        expectSameValue(slider->property("highValue"), valueAt(high->x() + kHandle / 2 - kHandle));
    }

};

TEST_F(DualHandleLogarithmicSliderTest, HandlesRestAtTheirValuesOnTheLogAxis)
{
    EXPECT_FLOAT_EQ(slider->property("lowPosition").toFloat(), kHandle + centreFor(100));
    EXPECT_FLOAT_EQ(slider->property("highPosition").toFloat(), kHandle + centreFor(1000));
    EXPECT_FLOAT_EQ(low->x(), kHandle + centreFor(100) - kHandle / 2);
    EXPECT_EQ(low->width(), kHandle);

    slider->setProperty("highValue", 20000);
    // At the top of the range the centre sits at 568, the end of the axis, and the handle's left
    // edge half a handle before it at 552.
    EXPECT_FLOAT_EQ(high->x(), 600 - kHandle - kHandle / 2);
    slider->setProperty("lowValue", 20);
    EXPECT_FLOAT_EQ(low->x(), kHandle / 2);
    // The grooves run from the low margin through both centres to the high margin.
    QQuickItem* lowGroove = scene.item("dualSliderLowGroove");
    QQuickItem* highGroove = scene.item("dualSliderHighGroove");
    EXPECT_EQ(lowGroove->x(), kHandle);
    // At 20 the low centre lies right on the margin, so nothing is left of its groove.
    EXPECT_FLOAT_EQ(lowGroove->width(), 0);
    EXPECT_FLOAT_EQ(highGroove->x() + highGroove->width(), 600 - kHandle);
}

TEST_F(DualHandleLogarithmicSliderTest, HandlesCannotBeDraggedPastEachOther)
{
    // The drag would carry the low centre from about 157 to 657, far beyond the slider; the high
    // handle stops it one handle width short, so the two touch without overlapping.
    scene.drag(ControlScene::centreOf(low), ControlScene::centreOf(low) + QPoint(500, 0));
    EXPECT_FLOAT_EQ(low->x(), high->x() - kHandle);
    expectValuesAtCentres();

    // Apart again, then the high handle to the far left.
    slider->setProperty("lowValue", 100);
    scene.drag(ControlScene::centreOf(high), ControlScene::centreOf(high) - QPoint(500, 0));
    EXPECT_FLOAT_EQ(high->x(), low->x() + kHandle);
    expectValuesAtCentres();
    // The handle that blocks a drag must not be pushed along: its value is still the 100 set
    // before.
    EXPECT_FLOAT_EQ(slider->property("lowValue").toFloat(), 100);
}

TEST_F(DualHandleLogarithmicSliderTest, CentreDragMovesBothUntilEachMeetsItsLimit)
{
    // The handle centres are near 157 and 336, so 246 lies midway between them and clear of both.
    const QPoint centre = ControlScene::inWindow(slider, QPointF(246, 40));
    const double gap = high->x() - low->x();
    scene.press(centre);
    EXPECT_TRUE(slider->property("centerDragPressed").toBool());
    scene.moveTo(centre + QPoint(40, 0));
    EXPECT_FLOAT_EQ(high->x() - low->x(), gap);
    // The pair no longer keeps its gap at the end: the high handle stops at 552 and the low one
    // goes on until it touches it at 520.
    scene.moveTo(centre + QPoint(700, 0));
    EXPECT_FLOAT_EQ(high->x(), 600 - kHandle - kHandle / 2);
    EXPECT_FLOAT_EQ(low->x(), high->x() - kHandle);
    expectValuesAtCentres();
    // Still the same press, now far to the left. The roles swap: the low handle stops at 16 and
    // the high one closes up to 48.
    scene.moveTo(centre - QPoint(700, 0));
    EXPECT_FLOAT_EQ(low->x(), kHandle / 2);
    EXPECT_FLOAT_EQ(high->x(), low->x() + kHandle);
    expectValuesAtCentres();
    scene.release();
    EXPECT_FALSE(slider->property("centerDragPressed").toBool());
}

TEST_F(DualHandleLogarithmicSliderTest, ClicksNameTheirAreaAndPressingLightensTheBackground)
{
    QSignalSpy lowClicks(slider, SIGNAL(lowControlClicked()));
    QSignalSpy centreClicks(slider, SIGNAL(centreControlClicked()));
    QSignalSpy highClicks(slider, SIGNAL(highControlClicked()));
    const auto click = [&](double x) {
        QTest::mouseClick(scene.window(), Qt::LeftButton, Qt::NoModifier,
                          ControlScene::inWindow(slider, QPointF(x, 40)));
    };
    // The five clicks run from left to right. A handle's area reaches past the handle itself, so
    // 15 pixels towards the middle still count as low or high; hence two low, one centre and two
    // high clicks.
    click(5);
    click(low->x() + kHandle + 15);
    click(246);
    click(high->x() - 15);
    click(595);
    EXPECT_EQ(lowClicks.count(), 2);
    EXPECT_EQ(centreClicks.count(), 1);
    EXPECT_EQ(highClicks.count(), 2);

    // A corner free of handles and grooves, so the grabbed pixel shows the plain background.
    const QPoint backgroundPoint = ControlScene::inWindow(slider, QPointF(5, 5));
    EXPECT_EQ(scene.grab().pixelColor(backgroundPoint), QColor(30, 30, 30));
    scene.press(ControlScene::centreOf(high));
    EXPECT_TRUE(slider->property("highControlPressed").toBool());
    EXPECT_EQ(scene.grab().pixelColor(backgroundPoint), QColor(60, 60, 60));
    scene.release();
    // The highlight property gives the same lighter grey without a press, so it is checked after
    // the release.
    slider->setProperty("lowControlHighlight", true);
    EXPECT_EQ(scene.grab().pixelColor(backgroundPoint), QColor(60, 60, 60));
}

TEST_F(DualHandleLogarithmicSliderTest, LabelsOfCloseHandlesMoveApart)
{
    const auto offsets = [&] {
        return std::make_pair(slider->property("lowLabelOffset").toDouble(),
                              slider->property("highLabelOffset").toDouble());
    };
    // Far apart: no offsets.
    EXPECT_EQ(offsets(), std::make_pair(0.0, 0.0));

    // Close together in the middle: each moves half the overlap (minimum distance 60).
    slider->setProperty("lowValue", 1000);
    slider->setProperty("highValue", 1200);
    // The labels need 60 pixels between the handles' facing edges. Values set as properties are
    // not held to the drag limits: at 1000 and 1200 the handles are about 14 pixels apart and
    // overlap, so the space between them is -18 and about 78 are lacking, 39 for each label.
    double overlap = 60 - (high->x() - low->x() - kHandle);
    ASSERT_GT(overlap, 0);
    EXPECT_NEAR(offsets().first, -overlap / 2, 1e-9);
    EXPECT_NEAR(offsets().second, overlap / 2, 1e-9);

    // Near the right edge only the low label moves, by the whole overlap.
    slider->setProperty("highValue", 20000);
    // The high value was raised first, so that the low one stays below it at each step.
    slider->setProperty("lowValue", 17000);
    overlap = 60 - (high->x() - low->x() - kHandle);
    EXPECT_NEAR(offsets().first, -overlap, 1e-9);
    EXPECT_EQ(offsets().second, 0);

    // Near the left edge only the high label moves, by the whole overlap.
    slider->setProperty("lowValue", 20);
    slider->setProperty("highValue", 25);
    overlap = 60 - (high->x() - low->x() - kHandle);
    EXPECT_EQ(offsets().first, 0);
    EXPECT_NEAR(offsets().second, overlap, 1e-9);
}

class VerticalLogarithmicDualSliderTest : public DualSliderFixture
{
protected:
    VerticalLogarithmicDualSliderTest()
        : DualSliderFixture(R"(
              VerticalLogarithmicDualSlider {
                  objectName: "slider"
                  x: 100
                  width: 100; height: 600
                  lowValue: 100; highValue: 1000
              }
          )", QSize(300, 600))
    {
    }

    void expectValuesAtCentres()
    {
        // Window y grows downwards while the values grow upwards, so the distance from the top of
        // the axis is taken from its length. The low handle at 100 has its top near 427, and 536 -
        // (427 + 16 - 32) is about 125, the place of 100.
        expectSameValue(slider->property("lowValue"),
                        valueAt(kLength - (low->y() + kHandle / 2 - kHandle)));
        expectSameValue(slider->property("highValue"),
                        valueAt(kLength - (high->y() + kHandle / 2 - kHandle)));
    }

    // A handle height plus metrics.marginMedium.
    static constexpr double kSpacing = kHandle + 6;

};

TEST_F(VerticalLogarithmicDualSliderTest, HandlesRestAtTheirValuesFromTheBottomUp)
{
    EXPECT_EQ(slider->property("grooveHeight").toDouble(), kLength);
    EXPECT_FLOAT_EQ(slider->property("highHandlePosition").toFloat(),
                    kHandle + kLength - centreFor(1000));
    EXPECT_FLOAT_EQ(slider->property("lowHandlePosition").toFloat(),
                    kHandle + kLength - centreFor(100));
    // The handle position counts from the top and lowPosition from the bottom; for 100 they are
    // about 443 and 157 and add up to the height of 600.
    EXPECT_FLOAT_EQ(slider->property("lowPosition").toFloat(),
                    600 - slider->property("lowHandlePosition").toFloat());

    // Without values the slider spans the whole range, so the high handle rests at the very top
    // and the low one at the very bottom.
    ControlScene defaults(R"(
        VerticalLogarithmicDualSlider { objectName: "slider"; width: 100; height: 600 }
    )", QSize(100, 600));
    ASSERT_TRUE(defaults.isReady());
    QQuickItem* other = defaults.item("slider");
    EXPECT_EQ(other->property("lowValue").toDouble(), 20);
    EXPECT_EQ(other->property("highValue").toDouble(), 20000);
    EXPECT_FLOAT_EQ(defaults.item("dualSliderHighHandle")->y(), kHandle / 2);
    EXPECT_FLOAT_EQ(defaults.item("dualSliderLowHandle")->y(), 600 - kHandle - kHandle / 2);
}

TEST_F(VerticalLogarithmicDualSliderTest, HandlesKeepAHandleAndAMarginApart)
{
    scene.drag(ControlScene::centreOf(high), ControlScene::centreOf(high) + QPoint(0, 500));
    EXPECT_FLOAT_EQ(high->y(), low->y() - kSpacing);
    expectValuesAtCentres();

    // The first drag left the handles at their closest, so the high one goes back up to give the
    // low one room to travel.
    slider->setProperty("highValue", 1000);
    scene.drag(ControlScene::centreOf(low), ControlScene::centreOf(low) - QPoint(0, 500));
    EXPECT_FLOAT_EQ(low->y(), high->y() + kSpacing);
    expectValuesAtCentres();
}

TEST_F(VerticalLogarithmicDualSliderTest, CentreDragPressesBothAndStopsEachAtItsLimit)
{
    // Between the handles, whose facing edges are near y 280 and 427.
    const QPoint centre = ControlScene::inWindow(slider, QPointF(50, 350));
    scene.press(centre);
    EXPECT_TRUE(slider->property("lowControlPressed").toBool());
    EXPECT_TRUE(slider->property("highControlPressed").toBool());
    EXPECT_EQ(scene.grab().pixelColor(ControlScene::inWindow(slider, QPointF(5, 5))),
              QColor(60, 60, 60));
    // No threshold: the first pixels move the pair.
    const double gap = low->y() - high->y();
    const double highStart = high->y();
    scene.moveTo(centre + QPoint(0, 3), 1);
    EXPECT_FLOAT_EQ(high->y(), highStart + 3);
    EXPECT_FLOAT_EQ(low->y() - high->y(), gap);

    // Downwards the low handle meets the end first, at 552, and the high one stops 38 above it at
    // 514; the way back up mirrors this, with 16 and 54.
    scene.moveTo(centre + QPoint(0, 600));
    EXPECT_FLOAT_EQ(low->y(), 600 - kHandle - kHandle / 2);
    EXPECT_FLOAT_EQ(high->y(), low->y() - kSpacing);
    expectValuesAtCentres();
    scene.moveTo(centre - QPoint(0, 600));
    EXPECT_FLOAT_EQ(high->y(), kHandle - kHandle / 2);
    EXPECT_FLOAT_EQ(low->y(), high->y() + kSpacing);
    scene.release();
    EXPECT_FALSE(slider->property("lowControlPressed").toBool());
    EXPECT_FALSE(slider->property("highControlPressed").toBool());
}

} // namespace
