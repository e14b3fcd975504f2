/*
 * Checks how a gain value becomes three rectangles: a background over the whole item, a bar from
 * the left edge to the value's position, and a three-pixel mark at the 0 dB position. The first
 * three tests call paint() directly and read the returned nodes, so they need no window. The last
 * one shows the indicator in a window, counts its frames to see when a change leads to a repaint,
 * and reads pixels from a grab.
 */
#include "ui/scene/QuickGainIndicator.h"

#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QSGSimpleRectNode>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using UserInterface::QuickGainIndicator;

namespace {

using Indicator = ProbedItem<QuickGainIndicator>;

// The cast is unchecked, so it holds only while the root's children are rectangle nodes in the
// order background, bar, mark. The order also matters on screen, since later siblings are drawn
// over earlier ones.
QSGSimpleRectNode* rectAt(QSGNode* root, int index)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(index));
}

TEST(GainIndicatorTest, DefaultsDrawBackgroundEmptyBarAndZeroDbMark)
{
    Indicator indicator;
    indicator.setSize(QSizeF(511, 6));
    EXPECT_EQ(indicator.value(), -150.0);
    EXPECT_EQ(indicator.responseCurveType(), 0);
    EXPECT_EQ(indicator.color(), QColor(20, 20, 20));
    EXPECT_EQ(indicator.indicatorColor(), QColor(255, 255, 255));
    EXPECT_EQ(indicator.gapColor(), QColor(30, 30, 30));

    std::unique_ptr<QSGNode> root(indicator.paint());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(rectAt(root.get(), 0)->rect(), QRectF(0, 0, 511, 6));
    EXPECT_EQ(rectAt(root.get(), 0)->color(), QColor(20, 20, 20));
    EXPECT_EQ(rectAt(root.get(), 1)->rect(), QRectF(0, 0, 0, 6));
    EXPECT_EQ(rectAt(root.get(), 1)->color(), QColor(255, 255, 255));
    EXPECT_EQ(rectAt(root.get(), 2)->rect(), QRectF(398, 0, 3, 6));
    EXPECT_EQ(rectAt(root.get(), 2)->color(), QColor(30, 30, 30));

    // Colours reach the nodes on the next frame, which reuses them.
    indicator.setIndicatorColor(Qt::red);
    QSGNode* first = root->firstChild();
    // release() gives the tree to paint() before reset() stores the result. With get() instead,
    // reset() would delete the very root it was given back.
    root.reset(indicator.paint(root.release()));
    EXPECT_EQ(root->firstChild(), first);
    EXPECT_EQ(rectAt(root.get(), 1)->color(), QColor(Qt::red));
}

TEST(GainIndicatorTest, BarFollowsTheLawOfItsTypeAndStaysInsideTheItem)
{
    struct Case
    {
        int type;
        double value;
        double barWidth;
        double markX;
    };
    // The mark starts two pixels before the law's 0 dB position. Type 1 puts 0 dB in the middle,
    // 511 / 2 = 255.5, so the mark is at 253.5; type 2 puts it at five sixths of the width,
    // 425.8333.
    const Case cases[] = {
        {0, 0.0, 400.0, 398.0},
        {0, 20.0, 511.0, 398.0},      // position 613 is cut at the end of the item
        {0, -150.0, 0.0, 398.0},
        {0, -200.0, 0.0, 398.0},      // below the law's bottom: no bar, not a negative one
        {0, std::nan(""), 0.0, 398.0},
        {1, 0.0, 255.5, 253.5},       // the mark moves with the law at once
        {1, 12.0, 511.0, 253.5},
        {2, 0.0, 425.8333, 423.8333},
        {2, -100.0, 0.0, 423.8333},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", value " << c.value);
        Indicator indicator;
        indicator.setSize(QSizeF(511, 6));
        indicator.setResponseCurveType(c.type);
        indicator.setValue(c.value);
        std::unique_ptr<QSGNode> root(indicator.paint());
        EXPECT_NEAR(rectAt(root.get(), 1)->rect().width(), c.barWidth, 1e-3);
        EXPECT_NEAR(rectAt(root.get(), 2)->rect().x(), c.markX, 1e-3);
    }
}

TEST(GainIndicatorTest, MarkFollowsTheWidthAndEmptyItemsDrawNothing)
{
    Indicator indicator;
    indicator.setSize(QSizeF(511, 6));
    indicator.setWidth(1022);
    std::unique_ptr<QSGNode> root(indicator.paint());
    // The 0 dB position doubles with the width, from 400 to 800, so the mark starts at 800 - 2 =
    // 798, but its own width stays 3.
    EXPECT_EQ(rectAt(root.get(), 2)->rect(), QRectF(798, 0, 3, 6));

    indicator.setHeight(0);
    // After release() the test no longer owns the tree, even though paint() returns null.
    EXPECT_EQ(indicator.paint(root.release()), nullptr);
    indicator.setSize(QSizeF(0, 6));
    EXPECT_EQ(indicator.paint(), nullptr);
}

TEST(GainIndicatorTest, InvisibleIndicatorWaitsUntilShownToRepaint)
{
    SceneWindow window(QSize(600, 20));
    auto* indicator = new Indicator;
    indicator->setSize(QSizeF(511, 6));
    window.add(indicator);
    ASSERT_TRUE(window.show());
    ASSERT_GE(indicator->frames(), 1);

    indicator->setVisible(false);
    ASSERT_TRUE(window.waitForFrame());
    // Hiding may itself cost a frame, so the count is taken only after the window has drawn once
    // more.
    const int framesWhileHidden = indicator->frames();
    QSignalSpy valueChanged(indicator, &QuickGainIndicator::valueChanged);
    indicator->setValue(0);
    EXPECT_EQ(valueChanged.count(), 1);
    ASSERT_TRUE(window.waitForFrame());
    EXPECT_EQ(indicator->frames(), framesWhileHidden);

    indicator->setVisible(true);
    ASSERT_TRUE(window.waitForFrame());
    // The value set while hidden costs one repaint on showing; the next window frame must add
    // none.
    EXPECT_EQ(indicator->frames(), framesWhileHidden + 1);
    ASSERT_TRUE(window.waitForFrame());
    EXPECT_EQ(indicator->frames(), framesWhileHidden + 1);

    const QImage image = window.grab();
    EXPECT_EQ(QColor(image.pixel(100, 3)), QColor(255, 255, 255));
    // The bar reaches x = 400 and the mark covers 398 to 401, so pixel 399 lies in both and shows
    // the mark, which is drawn last.
    EXPECT_EQ(QColor(image.pixel(399, 3)), QColor(30, 30, 30));
    EXPECT_EQ(QColor(image.pixel(450, 3)), QColor(20, 20, 20));
    EXPECT_EQ(QColor(image.pixel(100, 10)), QColor(0, 0, 0));

    // A narrower indicator is redrawn at its new width.
    indicator->setWidth(300);
    ASSERT_TRUE(window.waitForFrame());
    EXPECT_EQ(indicator->frames(), framesWhileHidden + 2);
    const QImage narrower = window.grab();
    EXPECT_EQ(QColor(narrower.pixel(400, 3)), QColor(0, 0, 0));
    // At width 300 the 0 dB position is 300 * 400 / 511, about 235, so x = 290 is plain
    // background.
    EXPECT_EQ(QColor(narrower.pixel(290, 3)), QColor(20, 20, 20));
}

} // namespace
