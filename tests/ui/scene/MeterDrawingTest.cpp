#include "ui/scene/MeterTextureProvider.h"
#include "ui/scene/QuickGainReductionMeter.h"
#include "ui/scene/QuickMeter.h"
#include "ui/scene/ReducedOutputMeter.h"

#include "tests/support/ui/FakeMeter.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/NearColour.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

using UserInterface::QuickGainReductionMeter;
using UserInterface::QuickMeter;
using UserInterface::ReducedOutputMeter;

namespace {

// The colour of a gradient image at a fraction of its length from the low end.
QColor gradientAt(const QString& path, double fromLowEnd)
{
    const QImage image(path);
    if (image.width() < image.height()) {
        const int row = qBound(0, int((1.0 - fromLowEnd) * image.height()), image.height() - 1);
        return image.pixelColor(2, row);
    }
    const int column = qBound(0, int(fromLowEnd * image.width()), image.width() - 1);
    return image.pixelColor(column, 2);
}

// The pixels of an upright meter's column that differ from the black window, counted from the
// bottom: how many there are and where the topmost one ends.
struct LitRun
{
    int count = 0;
    int end = 0;
};

LitRun litRun(const QImage& image, int x, int top, int height)
{
    LitRun run;
    for (int along = 0; along < height; ++along) {
        if (QColor(image.pixel(x, top + height - 1 - along)) != QColor(0, 0, 0)) {
            ++run.count;
            run.end = along + 1;
        }
    }
    return run;
}

// The meters are drawn in the one window that holds the meter textures.
class MeterDrawingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!MeterTextureWindow::ready())
            GTEST_SKIP() << "the meter textures were made in a window of an earlier test";
    }

    SceneWindow& window() { return MeterTextureWindow::window(); }

    template <typename Item = QuickMeter>
    std::unique_ptr<ProbedItem<Item>> meter(const QRectF& geometry)
    {
        auto item = std::make_unique<ProbedItem<Item>>();
        item->setPosition(geometry.topLeft());
        item->setSize(geometry.size());
        item->setPeakSize(2);
        item->setBackgroundColor(QColor(20, 20, 20));
        item->setModel(&model);
        window().add(item.get());
        return item;
    }

    QImage drawn()
    {
        EXPECT_TRUE(window().waitForFrame());
        return window().grab();
    }

    FakeMeter model;
};

TEST_F(MeterDrawingTest, VerticalMeterShowsMaskGradientAndPeakMark)
{
    model.set(195, 231);
    auto item = meter(QRectF(20, 20, 10, 240));
    const QImage image = drawn();

    EXPECT_EQ(QColor(image.pixel(25, 80)), QColor(20, 20, 20));     // masked above the value
    EXPECT_EQ(QColor(image.pixel(25, 68)), QColor(255, 255, 255));  // the peak mark
    EXPECT_TRUE(near(image.pixelColor(25, 220), gradientAt(":/img/meter.png", 40.5 / 240)));
    EXPECT_TRUE(near(image.pixelColor(25, 160), gradientAt(":/img/meter.png", 100.5 / 240)));
    EXPECT_EQ(QColor(image.pixel(18, 200)), QColor(0, 0, 0));       // nothing beside the item

    // Full scale: red at the 0 dB end, the peak mark above the top edge cut off there.
    model.set(255, 0);
    const QImage full = drawn();
    EXPECT_TRUE(near(full.pixelColor(25, 22), QColor(255, 0, 0)));
    EXPECT_TRUE(near(full.pixelColor(25, 257), QColor(0, 0, 255)));

    // Below the range, the whole gradient is hidden.
    model.set(100, 100);
    const QImage silent = drawn();
    for (const int y : {22, 68, 140, 257})
        EXPECT_EQ(QColor(silent.pixel(25, y)), QColor(20, 20, 20)) << y;
}

TEST_F(MeterDrawingTest, InvertedMetersFillFromTheOtherEnd)
{
    model.set(195, 231);
    auto lying = meter(QRectF(20, 20, 240, 10));
    lying->setOrientation(MeterOrientation::Horizontal);
    auto inverted = meter(QRectF(20, 40, 240, 10));
    inverted->setOrientation(MeterOrientation::InvertedHorizontal);
    auto hanging = meter(QRectF(280, 20, 10, 240));
    hanging->setOrientation(MeterOrientation::InvertedVertical);
    const QImage image = drawn();

    const QString horizontal = QStringLiteral(":/img/meter_horizontal.png");
    // Lying: lit from the left up to x = 120, the peak mark at 192.
    EXPECT_TRUE(near(image.pixelColor(20 + 60, 25), gradientAt(horizontal, 60.5 / 240)));
    EXPECT_EQ(QColor(image.pixel(20 + 160, 25)), QColor(20, 20, 20));
    EXPECT_EQ(QColor(image.pixel(20 + 192, 25)), QColor(255, 255, 255));
    // Turned round: lit from the right, the mark at 240 - 192.
    EXPECT_TRUE(near(image.pixelColor(20 + 180, 45), gradientAt(horizontal, 60.5 / 240)));
    EXPECT_EQ(QColor(image.pixel(20 + 80, 45)), QColor(20, 20, 20));
    EXPECT_EQ(QColor(image.pixel(20 + 48, 45)), QColor(255, 255, 255));
    // Hanging: lit from the top, masked below.
    EXPECT_TRUE(near(image.pixelColor(285, 20 + 40), gradientAt(":/img/meter.png", 40.5 / 240)));
    EXPECT_EQ(QColor(image.pixel(285, 20 + 200)), QColor(20, 20, 20));
    EXPECT_EQ(QColor(image.pixel(285, 20 + 240 - 48)), QColor(255, 255, 255));
}

TEST_F(MeterDrawingTest, DisabledAndShareMetersDrawTheirOwnTextures)
{
    model.set(195, 231);
    auto disabled = meter(QRectF(20, 20, 10, 240));
    disabled->setEnabled(false);
    auto share = meter(QRectF(40, 20, 10, 240));
    share->setMeterType(QuickMeter::ShareMeter);
    auto disabledShare = meter(QRectF(60, 20, 10, 240));
    disabledShare->setMeterType(QuickMeter::ShareMeter);
    disabledShare->setEnabled(false);
    const QImage image = drawn();

    EXPECT_TRUE(near(image.pixelColor(25, 220), gradientAt(":/img/meter_disabled.png", 40.5 / 240)));
    EXPECT_TRUE(near(image.pixelColor(25, 160), gradientAt(":/img/meter_disabled.png", 100.5 / 240)));
    EXPECT_EQ(QColor(image.pixel(45, 200)), QColor(254, 252, 137));
    EXPECT_EQ(QColor(image.pixel(65, 200)), QColor(88, 89, 91));
    // The peak mark belongs to enabled meters only.
    EXPECT_EQ(QColor(image.pixel(45, 68)), QColor(255, 255, 255));
    for (const int x : {25, 65})
        EXPECT_EQ(QColor(image.pixel(x, 68)), QColor(20, 20, 20)) << x;

    disabled->setDrawWhenNotEnabled(false);
    disabled->update();
    const QImage hidden = drawn();
    EXPECT_EQ(QColor(hidden.pixel(25, 220)), QColor(20, 20, 20));
}

TEST_F(MeterDrawingTest, SilentMeterAsksForNoFrames)
{
    model.set(100, 100);
    auto item = meter(QRectF(20, 20, 10, 240));
    ASSERT_TRUE(window().waitForFrame());
    ASSERT_TRUE(window().waitForFrame());   // this frame found it showing nothing
    const int frames = item->frames();

    // Each window frame below draws the meter only if the meter asked for it.
    model.set(134, 134);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames);

    model.set(135, 0);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames + 1);
    // A bar at the bottom of the range still counts as shown: going silent is redrawn.
    model.set(0, 0);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames + 2);
    model.set(0, 0);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames + 2);

    // A peak at the bottom of the range draws no mark, so asks for nothing; one step above,
    // the peak alone is enough.
    model.set(0, 135);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames + 2);
    model.set(0, 136);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames + 3);

    // A hidden meter is redrawn once, as hidden, and then not for its model.
    item->setVisible(false);
    ASSERT_TRUE(window().waitForFrame());
    const int hiddenFrames = item->frames();
    model.set(255, 255);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), hiddenFrames);
}

// A meter half a pixel a step: a level or peak that moves no edge by a whole pixel asks for no
// frame, and what is drawn is the same whichever way the level got there.
TEST_F(MeterDrawingTest, ChangesThatMoveNoEdgeByAPixelAskForNoFrame)
{
    model.set(195, 231);
    auto item = meter(QRectF(20, 20, 10, 60));
    const QImage first = drawn();
    const int frames = item->frames();

    struct Step
    {
        int value;
        int peak;
        bool redrawn;
    };
    // Value 195 ends the bar at 30 pixels, 196 at 30.5, which is drawn as 30 as well.
    const Step steps[] = {{196, 231, false}, {196, 232, false}, {197, 232, true}, {197, 233, true},
                          {197, 233, false}, {195, 231, true}};
    int expected = frames;
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "value " << step.value << ", peak " << step.peak);
        model.set(step.value, step.peak);
        ASSERT_TRUE(window().waitForFrame());
        expected += step.redrawn ? 1 : 0;
        EXPECT_EQ(item->frames(), expected);
    }
    EXPECT_EQ(drawn(), first);

    // Every edge of the bar lies between two pixel rows: the row below it fully lit, the one
    // above it fully masked.
    model.set(196, 0);
    item->update();
    const QImage image = drawn();
    EXPECT_NE(QColor(image.pixel(25, 20 + 30)), QColor(20, 20, 20));
    EXPECT_EQ(QColor(image.pixel(25, 20 + 29)), QColor(20, 20, 20));
}

TEST_F(MeterDrawingTest, ReplacedModelNoLongerReachesTheMeter)
{
    model.set(195, 231);
    auto item = meter(QRectF(20, 20, 10, 240));
    FakeMeter other;
    other.set(255, 255);
    item->setModel(&other);
    const QImage image = drawn();
    EXPECT_TRUE(near(image.pixelColor(25, 22), QColor(255, 0, 0)));

    const int frames = item->frames();
    model.set(200, 200);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames);
    other.set(200, 200);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames + 1);
}

TEST_F(MeterDrawingTest, ReducedOutputMeterFollowsItsInputMeterOnly)
{
    FakeMeter reduction;
    reduction.set(245, 245);
    model.set(201, 0);
    auto item = meter<ReducedOutputMeter>(QRectF(20, 20, 10, 120));
    item->setReductionModel(&reduction);
    item->setMakeUpGain(3);
    const QImage image = drawn();
    // 197 lights 62 of 120 pixels: masked down to y = 58.
    EXPECT_EQ(QColor(image.pixel(25, 20 + 50)), QColor(20, 20, 20));
    EXPECT_NE(QColor(image.pixel(25, 20 + 66)), QColor(20, 20, 20));

    const int frames = item->frames();
    reduction.set(219, 219);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames);
    model.set(201, 0);
    ASSERT_TRUE(window().waitForFrame());
    EXPECT_EQ(item->frames(), frames + 1);
}

// Most views leave the mask transparent: the meter itself must keep what lies above the level
// unlit, since the engine may send no values at all.
TEST_F(MeterDrawingTest, MeterWithTheDefaultBackgroundLightsOnlyUpToItsLevel)
{
    struct Case
    {
        int value;
        int peak;
        int lit;        // pixels from the bottom, at two a step
        int peakAt;     // the peak mark's pixel from the bottom, or -1
    };
    const Case cases[] = {{0, 0, 0, -1}, {134, 135, 0, -1}, {135, 0, 0, -1}, {195, 0, 120, -1},
                          {255, 0, 240, -1}, {150, 231, 30, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << ", peak " << c.peak);
        model.set(c.value, c.peak);
        auto item = std::make_unique<QuickMeter>();
        item->setPosition(QPointF(20, 20));
        item->setSize(QSizeF(10, 240));
        item->setPeakSize(2);
        item->setModel(&model);
        window().add(item.get());
        const QImage image = drawn();

        const LitRun run = litRun(image, 25, 20, 240);
        if (c.peakAt < 0) {
            EXPECT_EQ(run.count, c.lit);
            EXPECT_EQ(run.end, c.lit);
        } else {
            // The bar up to the level, the two-pixel mark at its own level and nothing between.
            EXPECT_EQ(run.count, c.lit + 2);
            EXPECT_EQ(run.end, c.peakAt + 1);
            EXPECT_EQ(QColor(image.pixel(25, 20 + 240 - c.peakAt)), QColor(255, 255, 255));
            EXPECT_EQ(QColor(image.pixel(25, 20 + 240 - c.peakAt - 5)), QColor(0, 0, 0));
        }
    }

    // A gain-reduction meter: lit by the reduction only, six steps (three dB) of 36.
    FakeMeter reduction;
    reduction.set(249, 0);
    auto gain = std::make_unique<QuickGainReductionMeter>();
    gain->setPosition(QPointF(40, 20));
    gain->setSize(QSizeF(10, 180));
    gain->setModel(&reduction);
    window().add(gain.get());
    const LitRun run = litRun(drawn(), 45, 20, 180);
    EXPECT_EQ(run.count, 30);
    EXPECT_EQ(run.end, 30);
}

} // namespace
