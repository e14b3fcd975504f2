/*
 * Checks the gain indicator's three rectangles (background, level bar and zero-dB mark), the laws
 * that turn a value into a position, and its signals and repaints. Two tests call paint() directly
 * and read the returned nodes, which needs no window; the other two draw in a SceneWindow, one to
 * count frames and one to compare pixels. Passing the old root back to paint() imitates a later
 * frame. The QML test must register the types before its engine loads the import.
 */
#include "components/items/QuickGainIndicator.h"

#include "tests/components/ComponentsTypes.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"
#include "tests/support/ui/WarningFreeQmlEngine.h"

#include <QSGSimpleRectNode>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using Quorvel::QuickGainIndicator;

namespace {

using Indicator = ProbedItem<QuickGainIndicator>;

// The index is the drawing order: 0 background, 1 bar, 2 mark, so the mark stays visible over a
// bar that passes it. The cast is unchecked and relies on that order.
QSGSimpleRectNode* rectAt(QSGNode* root, int index)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(index));
}

TEST(QuickGainIndicatorTest, DefaultsDrawBackgroundShortBarAndZeroDbMark)
{
    Indicator indicator;
    EXPECT_EQ(indicator.value(), -90.0);
    EXPECT_EQ(indicator.color(), QColor(0, 0, 0));
    EXPECT_EQ(indicator.indicatorColor(), QColor(255, 255, 255));
    EXPECT_EQ(indicator.gapColor(), QColor(40, 40, 40));
    EXPECT_EQ(indicator.responseCurveType(), 0);
    // With no size yet there is nothing to draw, so no nodes are made.
    EXPECT_EQ(indicator.paint(), nullptr);

    indicator.setSize(QSizeF(511, 8));
    // Zero dB lies at 400 of 511 pixels, and the 4-pixel mark is centred on it: 400 - 2 = 398.
    EXPECT_EQ(indicator.zeroDbPosition(), 398.0);
    std::unique_ptr<QSGNode> root(indicator.paint());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 3);
    EXPECT_EQ(rectAt(root.get(), 0)->rect(), QRectF(0, 0, 511, 8));
    EXPECT_EQ(rectAt(root.get(), 0)->color(), QColor(0, 0, 0));
    EXPECT_NEAR(rectAt(root.get(), 1)->rect().width(), 3.333, 1e-3);
    EXPECT_EQ(rectAt(root.get(), 1)->color(), QColor(255, 255, 255));
    EXPECT_EQ(rectAt(root.get(), 2)->rect(), QRectF(398, 0, 4, 8));
    EXPECT_EQ(rectAt(root.get(), 2)->color(), QColor(40, 40, 40));

    // Later frames update the same nodes, colours included.
    QSGNode* first = root->firstChild();
    indicator.setValue(10);
    indicator.setGapColor(Qt::red);
    indicator.paint(root.get());
    EXPECT_EQ(root->firstChild(), first);
    EXPECT_EQ(rectAt(root.get(), 1)->rect(), QRectF(0, 0, 511, 8));
    EXPECT_EQ(rectAt(root.get(), 2)->color(), QColor(Qt::red));
}

TEST(QuickGainIndicatorTest, BarAndMarkFollowTheLawOfTheCurveType)
{
    struct Case
    {
        int type;
        double value;
        double barWidth;
        double markX;
    };
    // At 511 pixels, type 0 puts 0 at 400 and reaches the end at 10; type 1 puts 0 in the middle,
    // 511 / 2 = 255.5, and has no bar at -12; type 2 puts 0 at five sixths, 425.83. The mark's x
    // is the position of 0 less 2.
    const Case cases[] = {
        {0, 0.0, 400.0, 398.0},
        {0, 10.0, 511.0, 398.0},
        {0, 20.0, 511.0, 398.0},  // beyond the law's top the bar stops at the item's end
        {0, -200.0, 0.0, 398.0},  // below its bottom there is no bar
        {1, 0.0, 255.5, 253.5},   // the mark moves with the law at once
        {1, -12.0, 0.0, 253.5},
        {2, 0.0, 425.8333, 423.8333},
        {3, 0.0, 0.0, -2.0},      // an unknown law places everything at its start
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
        // zeroDbPosition() is the mark's left edge, not its centre.
        EXPECT_NEAR(indicator.zeroDbPosition(), c.markX, 1e-3);
    }

    Indicator indicator;
    indicator.setSize(QSizeF(511, 6));
    // A new width alone moves the position: 400 doubles to 800, and less half the mark that gives
    // 798.
    indicator.setWidth(1022);
    EXPECT_EQ(indicator.zeroDbPosition(), 798.0);
}

TEST(QuickGainIndicatorTest, EveryChangeSignalsOnceAndRepaintsEvenWhileHidden)
{
    SceneWindow window(QSize(600, 20));
    auto* indicator = new Indicator;
    indicator->setSize(QSizeF(511, 6));
    window.add(indicator);
    ASSERT_TRUE(window.show());
    ASSERT_GE(indicator->frames(), 1);

    indicator->setVisible(false);
    // Lets the frame caused by hiding pass before the count is taken, so it is not credited to the
    // first change.
    ASSERT_TRUE(window.waitForFrame());
    int frames = indicator->frames();
    QSignalSpy value(indicator, &QuickGainIndicator::valueChanged);
    QSignalSpy color(indicator, &QuickGainIndicator::colorChanged);
    QSignalSpy indicatorColor(indicator, &QuickGainIndicator::indicatorColorChanged);
    QSignalSpy gapColor(indicator, &QuickGainIndicator::gapColorChanged);
    QSignalSpy curve(indicator, &QuickGainIndicator::responseCurveTypeChanged);
    // Each value differs from the default, so the first call of a setter is a real change; the
    // second call repeats the value and must not signal again.
    const std::function<void()> changes[] = {
        [&] { indicator->setValue(0); },
        [&] { indicator->setColor(Qt::blue); },
        [&] { indicator->setIndicatorColor(Qt::green); },
        [&] { indicator->setGapColor(Qt::red); },
        [&] { indicator->setResponseCurveType(1); },
    };
    for (const auto& change : changes) {
        change();
        change();
        ASSERT_TRUE(window.waitForFrame());
        EXPECT_EQ(indicator->frames(), ++frames);
    }
    for (const QSignalSpy* spy : {&value, &color, &indicatorColor, &gapColor, &curve})
        EXPECT_EQ(spy->count(), 1);
}

TEST(QuickGainIndicatorTest, QmlIndicatorDrawsBarMarkAndBackground)
{
    registerComponentsTypes();
    WarningFreeQmlEngine engine;
    SceneWindow window(QSize(600, 20));
    auto* indicator = qobject_cast<QuickGainIndicator*>(
        engine.load("import QtQuick 2.5\nimport Quorvel.Components 3.0\n"
                    "GainIndicator { width: 511; height: 8; value: -10; color: 'blue' }\n"));
    ASSERT_NE(indicator, nullptr);
    window.add(indicator);
    ASSERT_TRUE(window.show());

    const QImage image = window.grab();
    EXPECT_EQ(QColor(image.pixel(100, 4)), QColor(255, 255, 255)); // bar up to position 260
    // 300 lies between bar and mark and 450 beyond the mark, so the item's own blue background
    // shows at both.
    EXPECT_EQ(QColor(image.pixel(300, 4)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(399, 4)), QColor(40, 40, 40));    // mark from 398, 4 wide
    EXPECT_EQ(QColor(image.pixel(450, 4)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(100, 12)), QColor(0, 0, 0));       // nothing below it
}

} // namespace
