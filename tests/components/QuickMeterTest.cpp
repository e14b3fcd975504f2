/*
 * Checks how QuickMeter and QuickGainReductionMeter turn a value into a lit gradient, a mask over
 * the rest and a peak mark. The tests share the window that holds the meter textures; the fixture
 * skips a test when that window is not ready, and meter() puts items into it. Geometry is read
 * from the nodes that paint() returns, colours from a grab after a frame, and repaints from the
 * probe's frame count. The plain meter spans 135 to 255, so 240 pixels give two per step; the gain
 * reduction meter spans 219 to 255 and lights from the top of that range.
 */
#include "components/items/MeterTextureProvider.h"
#include "components/items/QuickGainReductionMeter.h"
#include "components/items/QuickMeter.h"

#include "tests/components/ComponentsTextureWindow.h"
#include "tests/components/ComponentsTypes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/NearColour.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"
#include "tests/support/ui/WarningFreeQmlEngine.h"

#include <QSGSimpleRectNode>
#include <QSGSimpleTextureNode>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using Quorvel::MeterOrientation;
using Quorvel::MeterStyle;
using Quorvel::MeterTextureProvider;
using Quorvel::QuickGainReductionMeter;
using Quorvel::QuickMeter;

namespace {

// Child order is drawing order: the gradient first, the mask over it, the peak mark on top. This
// helper and the two after it cast without a check and depend on that order.
QSGSimpleTextureNode* textureOf(QSGNode* root)
{
    return static_cast<QSGSimpleTextureNode*>(root->childAtIndex(0));
}

QSGSimpleRectNode* maskOf(QSGNode* root)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(1));
}

QSGSimpleRectNode* peakOf(QSGNode* root)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(2));
}

// The meters draw in the one window that holds the meter textures; node checks build the
// nodes of a meter in that window directly, colour checks grab the window.
class QuickMeterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!ComponentsTextureWindow::ready())
            GTEST_SKIP() << "the meter textures were made in a window of an earlier test";
    }

    SceneWindow& window() { return ComponentsTextureWindow::window(); }
    MeterTextureProvider& provider() { return *MeterTextureProvider::textureProvider(); }

    // Builds a meter of either class in the shared window. The caller owns the item, and
    // destroying it takes it out of the window, so later tests do not see it. The background is
    // set here, before the first paint, because the nodes keep the colour they were made with.
    template <typename Item = QuickMeter>
    std::unique_ptr<ProbedItem<Item>> meter(const QRectF& geometry,
                                            MeterOrientation::Orientation orientation = MeterOrientation::Vertical)
    {
        auto item = std::make_unique<ProbedItem<Item>>();
        item->setPosition(geometry.topLeft());
        item->setSize(geometry.size());
        item->setOrientation(orientation);
        item->setBackgroundColor(QColor(20, 20, 20));
        window().add(item.get());
        return item;
    }

    QImage drawn()
    {
        EXPECT_TRUE(window().waitForFrame());
        return window().grab();
    }
};

TEST_F(QuickMeterTest, MaskHidesWhatLiesAboveTheValueAtTwoPixelsPerStep)
{
    // Rectangles are in the item's own coordinates, before any rotation, which is why the inverted
    // cases expect the same layout as the plain ones: the mask at the top when upright, at the
    // right when lying.
    struct Case
    {
        MeterOrientation::Orientation orientation;
        int value;
        QRectF mask;
        // The part of the texture drawn, in the item and in the 5 x 112 (112 x 5) image.
        QRectF lit;
        QRectF litImage;
    };
    // For 195 the level is (195 - 135) x 2 = 120 pixels, half of 240, so half of the 112-pixel
    // image is drawn: 56. For 150 it is 30 pixels, or 30 / 240 x 112 = 14. At or below 135 the
    // mask covers everything and the lit part is empty.
    const Case cases[] = {
        {MeterOrientation::Vertical, 195, {0, 0, 10, 120}, {0, 120, 10, 120}, {0, 56, 5, 56}},
        {MeterOrientation::Vertical, 255, {0, 0, 10, 0}, {0, 0, 10, 240}, {0, 0, 5, 112}},
        {MeterOrientation::Vertical, 135, {0, 0, 10, 240}, {}, {}},
        {MeterOrientation::Vertical, 100, {0, 0, 10, 240}, {}, {}},
        {MeterOrientation::InvertedVertical, 195, {0, 0, 10, 120}, {0, 120, 10, 120}, {0, 56, 5, 56}},
        {MeterOrientation::Horizontal, 195, {120, 0, 120, 10}, {0, 0, 120, 10}, {0, 0, 56, 5}},
        {MeterOrientation::Horizontal, 255, {240, 0, 0, 10}, {0, 0, 240, 10}, {0, 0, 112, 5}},
        {MeterOrientation::InvertedHorizontal, 150, {30, 0, 210, 10}, {0, 0, 30, 10}, {0, 0, 14, 5}},
        {MeterOrientation::Horizontal, 100, {0, 0, 240, 10}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", value " << c.value);
        const bool lying = c.orientation == MeterOrientation::Horizontal
                           || c.orientation == MeterOrientation::InvertedHorizontal;
        auto item = meter(lying ? QRectF(0, 0, 240, 10) : QRectF(0, 0, 10, 240), c.orientation);
        item->setValue(c.value);
        EXPECT_FLOAT_EQ(lying ? item->widthMultiplier() : item->heightMultiplier(), 2.0f);
        std::unique_ptr<QSGNode> root(item->paint());
        ASSERT_NE(root, nullptr);
        ASSERT_EQ(root->childCount(), 3);
        EXPECT_EQ(maskOf(root.get())->rect(), c.mask);
        EXPECT_EQ(maskOf(root.get())->color(), QColor(20, 20, 20));
        EXPECT_EQ(textureOf(root.get())->rect(), c.lit);
        if (!c.lit.isEmpty())
            EXPECT_EQ(textureOf(root.get())->sourceRect(), c.litImage);
        EXPECT_EQ(textureOf(root.get())->texture(), provider().texture(c.orientation, MeterStyle::Kestrune, true));
    }
}

TEST_F(QuickMeterTest, PeakMarkIsCentredOnItsLevelAboveTheMinimum)
{
    auto upright = meter({0, 0, 10, 240});
    upright->setPeakSize(4);
    auto lying = meter({0, 0, 240, 10}, MeterOrientation::Horizontal);
    lying->setPeakSize(4);
    // 135 is the bottom of the range, and a peak there draws no mark even though the bar is above
    // it.
    for (auto* item : {upright.get(), lying.get()}) {
        item->setValue(150);
        item->setPeak(135);
    }
    std::unique_ptr<QSGNode> uprightRoot(upright->paint());
    std::unique_ptr<QSGNode> lyingRoot(lying->paint());
    EXPECT_TRUE(peakOf(uprightRoot.get())->rect().isEmpty());
    EXPECT_TRUE(peakOf(lyingRoot.get())->rect().isEmpty());

    // Peak 200 lies (200 - 135) x 2 = 130 pixels from the quiet end. Upright that is y 240 - 130 =
    // 110, and half of the 4-pixel mark above it gives 108; lying it is x 130 - 2 = 128.
    upright->setPeak(200);
    lying->setPeak(200);
    upright->paint(uprightRoot.get());
    lying->paint(lyingRoot.get());
    EXPECT_EQ(peakOf(uprightRoot.get())->rect(), QRectF(0, 108, 10, 4));
    EXPECT_EQ(peakOf(lyingRoot.get())->rect(), QRectF(128, 0, 4, 10));
    EXPECT_EQ(peakOf(uprightRoot.get())->color(), QColor(255, 255, 255));

    upright->setDrawPeak(false);
    upright->paint(uprightRoot.get());
    EXPECT_TRUE(peakOf(uprightRoot.get())->rect().isEmpty());
}

TEST_F(QuickMeterTest, DisabledMeterShowsTheGreyTextureWithoutPeakOrNothingAtAll)
{
    auto item = meter({0, 0, 10, 240});
    item->setValue(195);
    item->setPeak(200);
    item->setPeakSize(2);
    item->setEnabled(false);
    std::unique_ptr<QSGNode> root(item->paint());
    // Disabling swaps the texture and drops the peak but leaves the level where it was: the mask
    // still ends at 120.
    EXPECT_EQ(textureOf(root.get())->texture(), provider().disabledVerticalTexture(MeterStyle::Kestrune));
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 10, 120));
    EXPECT_TRUE(peakOf(root.get())->rect().isEmpty());

    item->setDrawWhenNotEnabled(false);
    item->paint(root.get());
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 10, 240));
    EXPECT_TRUE(peakOf(root.get())->rect().isEmpty());

    // The value and peak set earlier survive being disabled and return with the next paint, the
    // 2-pixel mark at 110 - 1 = 109.
    item->setEnabled(true);
    item->paint(root.get());
    EXPECT_EQ(textureOf(root.get())->texture(), provider().enabledVerticalTexture(MeterStyle::Kestrune));
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 10, 120));
    EXPECT_EQ(peakOf(root.get())->rect(), QRectF(0, 109, 10, 2));
}

TEST_F(QuickMeterTest, InvertedOrientationsTurnTheMeterAndColoursStayWithTheirNodes)
{
    auto item = meter({0, 0, 10, 240});
    QSignalSpy orientationChanged(item.get(), &QuickMeter::orientationChanged);
    item->setOrientation(MeterOrientation::InvertedVertical);
    EXPECT_EQ(item->rotation(), 180.0);
    item->setOrientation(MeterOrientation::InvertedHorizontal);
    EXPECT_EQ(item->rotation(), 180.0);
    item->setOrientation(MeterOrientation::Horizontal);
    EXPECT_EQ(item->rotation(), 0.0);
    // The step between the two inverted orientations leaves the rotation at 180 yet still counts
    // as a change, hence three signals.
    EXPECT_EQ(orientationChanged.count(), 3);

    item->setPeakSize(2);
    item->setValue(200);
    item->setPeak(220);
    std::unique_ptr<QSGNode> root(item->paint());
    // Colours go into the nodes when they are made; painting again with the existing root leaves
    // both as they were.
    item->setBackgroundColor(Qt::red);
    item->setPeakColor(Qt::green);
    item->paint(root.get());
    EXPECT_EQ(maskOf(root.get())->color(), QColor(20, 20, 20));
    EXPECT_EQ(peakOf(root.get())->color(), QColor(255, 255, 255));
    // A meter made after the change takes the new colours.
    auto later = meter({0, 0, 10, 240});
    later->setBackgroundColor(Qt::red);
    later->setPeakColor(Qt::green);
    later->setPeak(220);
    std::unique_ptr<QSGNode> laterRoot(later->paint());
    EXPECT_EQ(maskOf(laterRoot.get())->color(), QColor(Qt::red));
    EXPECT_EQ(peakOf(laterRoot.get())->color(), QColor(Qt::green));
}

TEST_F(QuickMeterTest, SilentMeterIsNotRepaintedUntilItHasSomethingToShow)
{
    auto silent = meter({20, 20, 10, 240});
    silent->setValue(100);
    ASSERT_TRUE(window().waitForFrame());
    // The second wait lets a repaint still pending from the set-up pass, so that the count below
    // is stable.
    ASSERT_TRUE(window().waitForFrame());
    const int frames = silent->frames();
    ASSERT_GE(frames, 1);

    silent->setValue(120);
    silent->setPeak(135);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(silent->frames(), frames);

    silent->setValue(136);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(silent->frames(), frames + 1);

    // At the minimum the bar counts as drawn, so falling below it repaints once more.
    silent->setValue(135);
    ASSERT_TRUE(window().waitForFrame());
    silent->setValue(100);
    ASSERT_TRUE(window().waitForFrame());
    // Two more than after 136: one for the fall to 135, one for leaving it. From 100 to 110 the
    // meter stays silent throughout, and the count does not move.
    EXPECT_EQ(silent->frames(), frames + 3);
    silent->setValue(110);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(silent->frames(), frames + 3);
}

TEST_F(QuickMeterTest, DrawsGradientMaskAndPeakInTheWindow)
{
    // The meters stand side by side without overlapping, the uprights from y 20 to 260 and the
    // lying one below at 270, so a sampled pixel belongs to one meter.
    auto upright = meter({20, 20, 10, 240});
    upright->setPeakSize(4);
    upright->setValue(195);
    upright->setPeak(231);
    auto share = meter({40, 20, 10, 240});
    share->setMeterStyle(MeterStyle::Share);
    share->setValue(255);
    auto shareDisabled = meter({60, 20, 10, 240});
    shareDisabled->setMeterStyle(MeterStyle::Share);
    shareDisabled->setValue(255);
    shareDisabled->setEnabled(false);
    auto shareLyingDisabled = meter({80, 270, 120, 10}, MeterOrientation::Horizontal);
    shareLyingDisabled->setMeterStyle(MeterStyle::Share);
    shareLyingDisabled->setValue(255);
    shareLyingDisabled->setEnabled(false);
    auto disabled = meter({100, 20, 10, 240});
    disabled->setValue(255);
    disabled->setEnabled(false);
    const QImage image = drawn();

    EXPECT_EQ(QColor(image.pixel(25, 80)), QColor(20, 20, 20));         // masked above 195
    EXPECT_EQ(QColor(image.pixel(25, 68)), QColor(255, 255, 255));      // peak at 231: y 68
    // The flat rectangles above are compared exactly; gradient pixels go through near(), as the
    // 112-pixel image is stretched to another length.
    EXPECT_TRUE(near(image.pixelColor(25, 258), QColor(0, 0, 255)));    // blue at the quiet end
    EXPECT_TRUE(near(image.pixelColor(45, 21), QColor(254, 252, 137)));
    EXPECT_TRUE(near(image.pixelColor(45, 258), QColor(254, 252, 137)));
    EXPECT_TRUE(near(image.pixelColor(65, 140), QColor(88, 89, 91)));
    EXPECT_TRUE(near(image.pixelColor(140, 275), QColor(254, 252, 137)));
    EXPECT_TRUE(near(image.pixelColor(105, 21), QColor(183, 183, 183)));
    EXPECT_TRUE(near(image.pixelColor(105, 258), QColor(55, 55, 56)));
}

// Views that keep the mask transparent show the window behind the unlit part: nothing above
// the level may be lit, whatever the background colour.
TEST_F(QuickMeterTest, TransparentMaskLightsOnlyUpToTheLevel)
{
    struct Case
    {
        MeterOrientation::Orientation orientation;
        int value;
        int lit; // pixels from the quiet end, at two pixels a step
    };
    const Case cases[] = {
        {MeterOrientation::Vertical, 0, 0},   {MeterOrientation::Vertical, 135, 0},
        {MeterOrientation::Vertical, 195, 120}, {MeterOrientation::Vertical, 255, 240},
        {MeterOrientation::Horizontal, 0, 0}, {MeterOrientation::Horizontal, 165, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", value " << c.value);
        const bool lying = c.orientation == MeterOrientation::Horizontal;
        auto item = meter(lying ? QRectF(20, 20, 240, 10) : QRectF(20, 20, 10, 240), c.orientation);
        // This comes before the first frame, so the mask node is made transparent. It then hides
        // nothing, and only the size of the texture node keeps the part above the level dark.
        item->setBackgroundColor(Qt::transparent);
        item->setValue(c.value);
        item->setPeak(0);
        const QImage image = drawn();
        // Lit pixels form one run from the quiet end: as many as the level, the last one at it.
        int lit = 0;
        // One past the last lit pixel. It equals the count only when the lit pixels are unbroken
        // from the quiet end: 60 of them plus a stray one at 100 would give 61 and 101.
        int end = 0;
        for (int along = 0; along < 240; ++along) {
            // The position counts from the quiet end: the left edge when lying, the bottom row
            // when upright, where 0 is y 259.
            const QPoint pixel = lying ? QPoint(20 + along, 25) : QPoint(25, 20 + 239 - along);
            if (QColor(image.pixel(pixel)) != QColor(0, 0, 0)) {
                ++lit;
                end = along + 1;
            }
        }
        EXPECT_EQ(lit, c.lit);
        EXPECT_EQ(end, c.lit);
    }
}

TEST_F(QuickMeterTest, MissingTextureIsReportedAndLeavesTheGradientOut)
{
    LogCapture log;
    auto item = meter({20, 20, 10, 240});
    item->setMeterStyle(static_cast<MeterStyle::Style>(7));
    item->setValue(255);
    std::unique_ptr<QSGNode> root(item->paint());
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.contains(QtWarningMsg, QStringLiteral("QuickMeter: Texture not ready")));
    EXPECT_EQ(textureOf(root.get())->texture(), nullptr);
    // A blocked subtree is skipped by the renderer, so the node without a texture is not drawn.
    EXPECT_TRUE(root->childAtIndex(0)->isSubtreeBlocked());

    // Drawn in the window it shows nothing of a gradient.
    const QImage image = drawn();
    // At 255 the mask is empty, so the black is the window itself showing through.
    EXPECT_EQ(QColor(image.pixel(25, 140)), QColor(0, 0, 0));
}

TEST_F(QuickMeterTest, GainReductionLightsFiveStepsPerPixelFromTheTopOfTheRange)
{
    struct Case
    {
        int value;
        double lit;
    };
    // 180 pixels over 219 to 255 give 180 / 36 = 5 pixels per step, and reduction is counted down
    // from 255: 243 lights (255 - 243) x 5 = 60. At 219 the meter is full, and lower values down
    // to 0 keep it full.
    const Case cases[] = {{255, 0}, {243, 60}, {219, 180}, {150, 180}, {0, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto lying = meter<QuickGainReductionMeter>({0, 0, 180, 10}, MeterOrientation::Horizontal);
        auto upright = meter<QuickGainReductionMeter>({0, 0, 10, 180});
        lying->setValue(c.value);
        upright->setValue(c.value);
        EXPECT_FLOAT_EQ(lying->widthMultiplier(), 5.0f);
        std::unique_ptr<QSGNode> lyingRoot(lying->paint());
        std::unique_ptr<QSGNode> uprightRoot(upright->paint());
        // The mask starts where the lit part ends.
        EXPECT_EQ(maskOf(lyingRoot.get())->rect(), QRectF(c.lit, 0, 180 - c.lit, 10));
        EXPECT_EQ(maskOf(uprightRoot.get())->rect(), QRectF(0, 0, 10, 180 - c.lit));
    }

    // Below 0 nothing is lit; a new maximum refits the scale.
    auto item = meter<QuickGainReductionMeter>({0, 0, 180, 10}, MeterOrientation::Horizontal);
    // -1 is treated differently from 0: it lights nothing, while 0 lights the whole meter.
    item->setValue(-1);
    std::unique_ptr<QSGNode> root(item->paint());
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(0, 0, 180, 10));
    // The range is now 219 to 249, 30 steps, so the scale becomes 180 / 30 = 6 without a resize;
    // 244 then lights (249 - 244) x 6 = 30.
    item->setMaxValue(249);
    EXPECT_FLOAT_EQ(item->widthMultiplier(), 6.0f);
    item->setValue(244);
    item->paint(root.get());
    EXPECT_EQ(maskOf(root.get())->rect(), QRectF(30, 0, 150, 10));
}

TEST_F(QuickMeterTest, GainReductionHangsFromTheTopWhenInverted)
{
    auto hanging = meter<QuickGainReductionMeter>({150, 20, 10, 180}, MeterOrientation::InvertedVertical);
    hanging->setValue(243);
    const QImage image = drawn();
    // 243 lights 60 pixels. Turned by 180 degrees, they run from y 20 to 80 instead of ending at
    // the bottom, so 30 and 75 are lit while 100 and 185 show the mask.
    EXPECT_EQ(QColor(image.pixel(155, 100)), QColor(20, 20, 20));
    EXPECT_EQ(QColor(image.pixel(155, 185)), QColor(20, 20, 20));
    EXPECT_NE(QColor(image.pixel(155, 30)), QColor(20, 20, 20));
    EXPECT_NE(QColor(image.pixel(155, 75)), QColor(20, 20, 20));
}

TEST_F(QuickMeterTest, QmlMeterTakesItsPropertiesWithoutWarnings)
{
    registerComponentsTypes();
    WarningFreeQmlEngine engine;
    auto* item = qobject_cast<QuickMeter*>(
        engine.load("import QtQuick 2.5\nimport Quorvel.Components 3.0\n"
                    "Meter { width: 10; height: 240; value: 195; peak: 200; peakSize: 4;\n"
                    "        orientation: MeterOrientation.InvertedVertical; meterStyle: MeterStyle.Vantrel;\n"
                    "        backgroundColor: '#141414' }\n"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->orientation(), MeterOrientation::InvertedVertical);
    EXPECT_EQ(item->meterStyle(), MeterStyle::Vantrel);
    EXPECT_EQ(item->rotation(), 180.0);
    EXPECT_EQ(item->peakSize(), 4);
    EXPECT_FLOAT_EQ(item->heightMultiplier(), 2.0f);
    EXPECT_EQ(item->yForMeterValue(195), 120.0f);
    window().add(item);
    const QImage image = drawn();
    // Turned, the bar grows downwards from the top.
    EXPECT_NE(QColor(image.pixel(5, 60)), QColor(20, 20, 20));
    EXPECT_EQ(QColor(image.pixel(5, 180)), QColor(20, 20, 20));
    // The window outlives this test, so the item is taken out of it by hand, before the engine
    // goes.
    delete item;
}

} // namespace
