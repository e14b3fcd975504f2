/*
 * Checks the layout, scene graph nodes and pixels of an item that draws two analysers back to back
 * from its vertical middle line. The node tests set meter levels on fake analysers, call paint()
 * and read the vertices; passing the root back in updates the same tree, as the next frame would.
 * Each analyser set adds two children, coloured highlight lines and then the bars that hide each
 * row beyond its level, with the right analyser's pair first. The item paints nothing until the
 * meter textures exist, so the fixture asks for them before each test. One test runs the item in a
 * real window and compares pixels.
 */
#include "ui/scene/MeterTextureProvider.h"
#include "ui/scene/Spectrogram.h"

#include "tests/support/ui/FakeSpectrumAnalyzer.h"
#include "tests/support/ui/MeterTextureWindow.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"
#include "tests/ui/scene/MetaObjectExpectations.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using UserInterface::MeterTextureProvider;
using UserInterface::Spectrogram;

namespace {

// An upper limit for the polling waits, in milliseconds; they return as soon as their condition
// holds.
constexpr int kWaitMs = 5000;

using ProbedSpectrogram = ProbedItem<Spectrogram>;

// The cast is unchecked, so the index must name an existing child that is a geometry node.
QSGGeometryNode* childAt(QSGNode* root, int index)
{
    return static_cast<QSGGeometryNode*>(root->childAtIndex(index));
}

// Each row owns two neighbouring vertices, 2 * row and 2 * row + 1, so row 3 uses 6 and 7. Both
// ends must have the same colour, or the line would be drawn as a gradient. A mismatch fails the
// test but still returns the colour of the first end.
QColor rowColour(QSGNode* highlight, int row)
{
    const QSGGeometry::ColoredPoint2D* vertices =
        static_cast<QSGGeometryNode*>(highlight)->geometry()->vertexDataAsColoredPoint2D();
    EXPECT_EQ(QColor(vertices[2 * row].r, vertices[2 * row].g, vertices[2 * row].b, vertices[2 * row].a),
              QColor(vertices[2 * row + 1].r, vertices[2 * row + 1].g, vertices[2 * row + 1].b,
                     vertices[2 * row + 1].a));
    return QColor(vertices[2 * row].r, vertices[2 * row].g, vertices[2 * row].b, vertices[2 * row].a);
}

// The two ends of a row's line, as x from and x to at the row's y.
std::pair<QPointF, QPointF> barLine(QSGNode* bars, int row)
{
    // The bars carry positions without colours, so their vertices are smaller than those of the
    // highlight lines and the two kinds cannot be read through the same type.
    const QSGGeometry::Point2D* vertices = static_cast<QSGGeometryNode*>(bars)->geometry()->vertexDataAsPoint2D();
    return {QPointF(vertices[2 * row].x, vertices[2 * row].y), QPointF(vertices[2 * row + 1].x, vertices[2 * row + 1].y)};
}

std::pair<QPointF, QPointF> highlightLine(QSGNode* highlight, int row)
{
    const QSGGeometry::ColoredPoint2D* vertices =
        static_cast<QSGGeometryNode*>(highlight)->geometry()->vertexDataAsColoredPoint2D();
    return {QPointF(vertices[2 * row].x, vertices[2 * row].y), QPointF(vertices[2 * row + 1].x, vertices[2 * row + 1].y)};
}

TEST(SpectrogramDefaultsTest, StartValuesAndPropertiesAnnounceEachChangeOnce)
{
    Spectrogram item;
    EXPECT_EQ(item.leftSpectrogram(), nullptr);
    EXPECT_EQ(item.rightSpectrogram(), nullptr);
    // Two vertices for each of the 30 rows.
    EXPECT_EQ(item.vertexCount(), 60);
    EXPECT_EQ(item.minEnabledFrequency(), 0.0);
    EXPECT_EQ(item.maxEnabledFrequency(), 20000.0);
    // Both offsets stay at -1 until the item gets a size and is laid out.
    EXPECT_EQ(item.topOffsetY(), -1.0);
    EXPECT_EQ(item.bottomOffsetY(), -1.0);
    EXPECT_EQ(item.highColor(), QColor(Qt::transparent));
    EXPECT_EQ(item.midColor(), QColor(Qt::transparent));
    EXPECT_EQ(item.lowColor(), QColor(Qt::transparent));
    EXPECT_FALSE(item.highRangeActive());
    EXPECT_TRUE(item.midRangeActive());
    EXPECT_FALSE(item.lowRangeActive());
    EXPECT_FALSE(item.ignoreEnabledFrequencies());
    EXPECT_TRUE(item.flags() & QQuickItem::ItemHasContents);

    FakeSpectrumAnalyzer left;
    FakeSpectrumAnalyzer right;
    // Every value differs from the start value checked above, so each one is a real change. The
    // fakes are cast to the base class, so that the variants hold that pointer type and not the
    // fake's own.
    expectEachChangeNotifiedOnce(item, {
        {"leftSpectrogram", QVariant::fromValue(static_cast<UserInterface::SpectrumAnalyzer*>(&left))},
        {"rightSpectrogram", QVariant::fromValue(static_cast<UserInterface::SpectrumAnalyzer*>(&right))},
        {"minEnabledFrequency", 200.0},
        {"maxEnabledFrequency", 5000.0},
        {"highColor", QColor(Qt::red)},
        {"midColor", QColor(Qt::green)},
        {"lowColor", QColor(Qt::blue)},
        {"highRangeActive", true},
        {"midRangeActive", false},
        {"lowRangeActive", true},
        {"ignoreEnabledFrequencies", true},
    });
    // The offsets come out of the layout, so QML can read them but not set them.
    for (const char* name : {"topOffsetY", "bottomOffsetY"})
        EXPECT_FALSE(item.metaObject()->property(item.metaObject()->indexOfProperty(name)).isWritable()) << name;
}

TEST(SpectrogramLayoutTest, RowsSpanTheHeightAndOffsetsAreAnnouncedOnChange)
{
    Spectrogram item;
    QSignalSpy top(&item, &Spectrogram::topOffsetYChanged);
    QSignalSpy bottom(&item, &Spectrogram::bottomOffsetYChanged);
    item.setSize(QSizeF(240, 290));
    // The 30 rows have 29 gaps between them, so 290 / 29 = 10. Half the width is 120 pixels for
    // 120 meter steps, which gives a step width of 1.
    EXPECT_DOUBLE_EQ(item.rowSpacing(), 10.0);
    EXPECT_DOUBLE_EQ(item.stepWidth(), 1.0);
    EXPECT_DOUBLE_EQ(item.topOffsetY(), -2.0);
    EXPECT_DOUBLE_EQ(item.bottomOffsetY(), -2.0);
    // Both offsets go from -1 to -2 in one step, although width and height change together.
    EXPECT_EQ(top.count(), 1);
    EXPECT_EQ(bottom.count(), 1);

    item.setWidth(480);
    item.setHeight(580);
    EXPECT_DOUBLE_EQ(item.stepWidth(), 2.0);
    EXPECT_DOUBLE_EQ(item.rowSpacing(), 20.0);
    // The larger size doubles the spacing and the step width but is not announced as a change of
    // the offsets.
    EXPECT_EQ(top.count(), 1);
    EXPECT_EQ(bottom.count(), 1);

    // No size, no new layout.
    item.setHeight(0);
    EXPECT_DOUBLE_EQ(item.rowSpacing(), 20.0);
}

// A 240 x 290 spectrogram (rows 10 apart, one pixel per meter step) in the window that holds
// the meter textures.
class SpectrogramTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The skip also ends SetUp, and the test body is then not run.
        if (!MeterTextureWindow::ready())
            GTEST_SKIP() << "the meter textures were made in a window of an earlier test";
        item.setSize(QSizeF(240, 290));
    }

    // Declared before the item, so the analysers outlive the item that points to them.
    FakeSpectrumAnalyzer left;
    FakeSpectrumAnalyzer right;
    ProbedSpectrogram item;
};

TEST_F(SpectrogramTest, RowsOfTheEnabledRangeAreLitInEachHalf)
{
    item.setMinEnabledFrequency(200);
    item.setMaxEnabledFrequency(5000);
    item.setMidColor(QColor(0, 200, 0));
    item.setRightSpectrogram(&right);
    item.setLeftSpectrogram(&left);
    // The test owns the root between frames, and with it the child nodes.
    std::unique_ptr<QSGNode> root(item.paint());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 4);

    // Children 0 and 2 are the highlight lines of the right and the left analyser; their bars are
    // children 1 and 3.
    for (const int child : {0, 2}) {
        SCOPED_TRACE(child);
        QSGGeometryNode* highlight = childAt(root.get(), child);
        EXPECT_NE(dynamic_cast<QSGVertexColorMaterial*>(highlight->material()), nullptr);
        EXPECT_EQ(highlight->geometry()->drawingMode(), QSGGeometry::DrawLines);
        EXPECT_EQ(highlight->geometry()->lineWidth(), 5.0f);
        EXPECT_EQ(highlight->geometry()->vertexCount(), 60);
        for (int row = 0; row < 30; ++row) {
            SCOPED_TRACE(Spectrogram::RowFrequencies[row]);
            // Both ends of the enabled range count as inside, which makes 15 lit rows. The others
            // keep a fully transparent colour.
            const bool lit = row >= 6 && row <= 20;  // 5000 down to 200 Hz
            EXPECT_EQ(rowColour(highlight, row), lit ? QColor(0, 200, 0) : QColor(0, 0, 0, 0));
        }
    }
    // The right analyser's rows light the right half, the left one's the left half.
    EXPECT_EQ(highlightLine(childAt(root.get(), 0), 3), std::make_pair(QPointF(120, 30), QPointF(240, 30)));
    EXPECT_EQ(highlightLine(childAt(root.get(), 2), 29), std::make_pair(QPointF(0, 290), QPointF(120, 290)));
}

TEST_F(SpectrogramTest, RangesOutsideTheEnabledOneTakeTheirColours)
{
    item.setRightSpectrogram(&right);
    item.setHighColor(QColor(200, 0, 0));
    item.setMidColor(QColor(0, 200, 0));
    item.setLowColor(QColor(0, 0, 200));
    item.setHighRangeActive(true);
    item.setLowRangeActive(true);
    // This range leaves out just the outermost rows: row 0 lies above 16000 Hz and row 29 below 30
    // Hz, while rows 1 and 28 are still inside.
    item.setMinEnabledFrequency(30);
    item.setMaxEnabledFrequency(16000);
    std::unique_ptr<QSGNode> root(item.paint());
    QSGNode* highlight = root->childAtIndex(0);
    EXPECT_EQ(rowColour(highlight, 0), QColor(200, 0, 0));
    EXPECT_EQ(rowColour(highlight, 1), QColor(0, 200, 0));
    EXPECT_EQ(rowColour(highlight, 28), QColor(0, 200, 0));
    EXPECT_EQ(rowColour(highlight, 29), QColor(0, 0, 200));

    // Ranges switched off fall through to the next one or to nothing; later frames follow.
    item.setHighRangeActive(false);
    item.setMidRangeActive(false);
    item.setIgnoreEnabledFrequencies(true);
    // The root goes back in as the old node, so this frame recolours the existing children and the
    // highlight pointer stays valid.
    item.paint(root.get());
    EXPECT_EQ(root->childAtIndex(0), highlight);
    // With the high and the mid range off, nothing is left to colour rows 0 and 1. Row 29 keeps
    // its colour because the low range is still active.
    EXPECT_EQ(rowColour(highlight, 0), QColor(0, 0, 0, 0));
    EXPECT_EQ(rowColour(highlight, 1), QColor(0, 0, 0, 0));
    EXPECT_EQ(rowColour(highlight, 29), QColor(0, 0, 200));
}

TEST_F(SpectrogramTest, BarsCoverEachRowBeyondItsLevel)
{
    // Row r reads meter 31 - r, so meter 31 is the top row and meter 2 is row 29. Level 135 is the
    // floor, at the middle line, and 255 is full level, at the outer edge.
    right.set(31, 195);
    right.set(30, 135);
    right.set(29, 100);
    right.set(28, 255);
    right.set(2, 243);
    left.set(31, 195);
    left.set(2, 255);
    item.setRightSpectrogram(&right);
    item.setLeftSpectrogram(&left);
    std::unique_ptr<QSGNode> root(item.paint());

    QSGGeometryNode* rightBars = childAt(root.get(), 1);
    EXPECT_EQ(static_cast<QSGFlatColorMaterial*>(rightBars->material())->color(), QColor(20, 20, 20));
    EXPECT_EQ(rightBars->geometry()->drawingMode(), QSGGeometry::DrawLines);
    EXPECT_EQ(rightBars->geometry()->lineWidth(), 8.0f);
    EXPECT_EQ(rightBars->geometry()->attributeCount(), 1);
    // Level 195 is 195 - 135 = 60 steps above the floor, so the bar starts 60 pixels right of the
    // middle, at 180, and hides the rest of the half.
    EXPECT_EQ(barLine(rightBars, 0), std::make_pair(QPointF(180, 0), QPointF(240, 0)));
    EXPECT_EQ(barLine(rightBars, 1), std::make_pair(QPointF(120, 10), QPointF(240, 10)));
    // Level 100 lies below the floor and is clamped to it, so the bar starts at the middle and not
    // left of it.
    EXPECT_EQ(barLine(rightBars, 2), std::make_pair(QPointF(120, 20), QPointF(240, 20)));
    // At full level the line has no length, so nothing of the row is hidden.
    EXPECT_EQ(barLine(rightBars, 3), std::make_pair(QPointF(240, 30), QPointF(240, 30)));
    // 243 - 135 = 108 steps, and 120 + 108 = 228.
    EXPECT_EQ(barLine(rightBars, 29), std::make_pair(QPointF(228, 290), QPointF(240, 290)));

    QSGGeometryNode* leftBars = childAt(root.get(), 3);
    // The left half is mirrored: 60 steps from the middle lead to 120 - 60 = 60, and the bar runs
    // on to 0. Row 1 was not set on this analyser and reads as silence.
    EXPECT_EQ(barLine(leftBars, 0), std::make_pair(QPointF(60, 0), QPointF(0, 0)));
    EXPECT_EQ(barLine(leftBars, 1), std::make_pair(QPointF(120, 10), QPointF(0, 10)));
    EXPECT_EQ(barLine(leftBars, 29), std::make_pair(QPointF(0, 290), QPointF(0, 290)));

    // Each frame reads the meters again.
    right.set(31, 255);
    item.paint(root.get());
    EXPECT_EQ(barLine(rightBars, 0), std::make_pair(QPointF(240, 0), QPointF(240, 0)));
}

TEST_F(SpectrogramTest, MissingMetersReadAsSilence)
{
    // Ten meters fill the ten top rows; the rows below have no meter. A meter that is gone
    // reads as silence too.
    FakeSpectrumAnalyzer small(10);
    // All meters are at full level, so a row that reads as silence stands out. With ten meters,
    // row r reads meter 9 - r, which makes the removed meter 8 row 1.
    small.setAll(255);
    small.removeMeter(8);
    item.setRightSpectrogram(&small);
    std::unique_ptr<QSGNode> root(item.paint());
    QSGNode* bars = root->childAtIndex(1);
    EXPECT_EQ(barLine(bars, 0), std::make_pair(QPointF(240, 0), QPointF(240, 0)));
    EXPECT_EQ(barLine(bars, 1), std::make_pair(QPointF(120, 10), QPointF(240, 10)));
    // Row 9 reads meter 0, the last one there is.
    EXPECT_EQ(barLine(bars, 9), std::make_pair(QPointF(240, 90), QPointF(240, 90)));
    for (int row = 10; row < 30; ++row)
        EXPECT_EQ(barLine(bars, row).first, QPointF(120, 10 * row)) << row;
}

TEST_F(SpectrogramTest, ChildrenFollowTheAnalysersSet)
{
    EXPECT_EQ(item.paint(), nullptr);

    // Only a left analyser: its highlight rows and bars.
    item.setLeftSpectrogram(&left);
    std::unique_ptr<QSGNode> root(item.paint());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->childCount(), 2);
    // The outer x tells the halves apart: a left highlight line starts at 0 and a right one at
    // 120, while a bar ends at 0 on the left and at 240 on the right.
    EXPECT_EQ(highlightLine(root->childAtIndex(0), 0).first, QPointF(0, 0));
    EXPECT_EQ(barLine(root->childAtIndex(1), 0).second, QPointF(0, 0));

    // The right analyser comes first once set; removing it drops its children again.
    item.setRightSpectrogram(&right);
    // The root is kept, and the right pair is placed ahead of the left one although it was set
    // later.
    EXPECT_EQ(item.paint(root.get()), root.get());
    ASSERT_EQ(root->childCount(), 4);
    EXPECT_EQ(highlightLine(root->childAtIndex(0), 0).first, QPointF(120, 0));
    EXPECT_EQ(barLine(root->childAtIndex(1), 0).second, QPointF(240, 0));
    EXPECT_EQ(highlightLine(root->childAtIndex(2), 0).first, QPointF(0, 0));
    EXPECT_EQ(barLine(root->childAtIndex(3), 0).second, QPointF(0, 0));
    item.setLeftSpectrogram(nullptr);
    item.paint(root.get());
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(highlightLine(root->childAtIndex(0), 0).first, QPointF(120, 0));

    // An analyser deleted under the item is dropped, not read.
    {
        // Destroyed at the end of this block while still set on the item, so the next paint has to
        // manage without it.
        FakeSpectrumAnalyzer gone;
        item.setLeftSpectrogram(&gone);
        item.paint(root.get());
        ASSERT_EQ(root->childCount(), 4);
    }
    EXPECT_EQ(item.paint(root.get()), root.get());
    EXPECT_EQ(root->childCount(), 2);

    // Neither analyser, or invisible: no node.
    item.setRightSpectrogram(nullptr);
    // An item that returns no node has to delete the old one itself. The test therefore gives up
    // the root here, or the unique_ptr would delete it a second time.
    EXPECT_EQ(item.paint(root.release()), nullptr);
    item.setRightSpectrogram(&right);
    item.setVisible(false);
    EXPECT_EQ(item.paint(new QSGNode), nullptr);
}

TEST(SpectrogramTexturesTest, NothingIsDrawnBeforeTheMeterTextures)
{
    // The textures are made once per process, so the first half can be tested only while no
    // earlier test has asked for them.
    if (MeterTextureProvider::textureProvider().texturesCreated())
        GTEST_SKIP() << "needs a process whose meter textures are not made yet";
    FakeSpectrumAnalyzer right;
    ProbedSpectrogram item;
    item.setSize(QSizeF(240, 290));
    item.setRightSpectrogram(&right);
    EXPECT_EQ(item.paint(), nullptr);

    // Item and analyser stay as they were; the textures alone make the difference to the second
    // paint.
    ASSERT_TRUE(MeterTextureWindow::ready());
    std::unique_ptr<QSGNode> root(item.paint());
    EXPECT_NE(root, nullptr);
}

TEST_F(SpectrogramTest, WindowDrawsEveryFrameWhileVisibleWithAnAnalyser)
{
    SceneWindow& window = MeterTextureWindow::window();
    // The window gets a plain pointer, and the item stays owned by the test.
    auto shown = std::make_unique<ProbedSpectrogram>();
    shown->setSize(QSizeF(240, 290));
    shown->setMidColor(QColor(200, 0, 0));
    right.setAll(255);
    right.set(30, 135);
    window.add(shown.get());
    ASSERT_TRUE(window.waitForFrame());
    const int idle = shown->frames();
    QTest::qWait(50);
    // Without an analyser the item does not ask for new frames; one more is allowed for a frame
    // already on its way.
    EXPECT_LE(shown->frames(), idle + 1);

    shown->setRightSpectrogram(&right);
    // Setting the analyser is enough: the item now keeps itself drawing, although no level
    // changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->frames() >= idle + 5; }, kWaitMs));
    const QImage image = window.grab();
    // Row 2 lies at y = 20 and x = 200 is in the right half. The default range of 0 to 20000 Hz
    // gives the row the mid colour, and at full level no bar covers it.
    EXPECT_EQ(QColor(image.pixel(200, 20)), QColor(200, 0, 0));   // a lit row at full level
    EXPECT_EQ(QColor(image.pixel(200, 10)), QColor(20, 20, 20));  // a row at -60 dB, covered
    EXPECT_EQ(QColor(image.pixel(60, 20)), QColor(0, 0, 0));      // no left analyser

    // Hidden, it stops; shown again with an analyser, it draws again.
    shown->setVisible(false);
    ASSERT_TRUE(window.waitForFrame());
    ASSERT_TRUE(window.waitForFrame());
    // Counted after two further frames, so that one begun before the item was hidden does not pass
    // for drawing while hidden.
    const int hidden = shown->frames();
    QTest::qWait(100);
    EXPECT_LE(shown->frames(), hidden + 1);
    shown->setVisible(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->frames() >= hidden + 5; }, kWaitMs));

    // Without analysers the drawing goes.
    shown->setRightSpectrogram(nullptr);
    // The removal shows on screen only after another frame, so the test waits before it grabs the
    // picture.
    ASSERT_TRUE(window.waitForFrame());
    ASSERT_TRUE(window.waitForFrame());
    EXPECT_EQ(QColor(window.grab().pixel(200, 20)), QColor(0, 0, 0));
}

TEST(SpectrogramQmlTest, SpectrogramIsAComponentsType)
{
    QmlTestEngine engine;
    QObject* root = engine.load(R"(
        import QtQuick 2.15
        import Kestrune.Components 1.0
        Item {
            width: 240; height: 290
            Spectrogram {
                id: spectrogram; objectName: "spectrogram"; anchors.fill: parent
                minEnabledFrequency: 200; maxEnabledFrequency: 5000; midColor: colors.background
                lowRangeActive: true; rightSpectrogram: null
            }
            property real sliderTop: spectrogram.topOffsetY
            property real sliderBottom: spectrogram.bottomOffsetY
        })");
    ASSERT_NE(root, nullptr);
    auto* spectrogram = root->findChild<Spectrogram*>("spectrogram");
    ASSERT_NE(spectrogram, nullptr);
    EXPECT_EQ(spectrogram->minEnabledFrequency(), 200.0);
    // The scene does not declare colors, so this value comes from what the engine supplies.
    EXPECT_EQ(spectrogram->midColor(), QColor(20, 20, 20));
    EXPECT_TRUE(spectrogram->lowRangeActive());
    // The two slider properties are bindings. They follow the change signals, so they show the
    // laid-out -2 and not the start value -1.
    EXPECT_EQ(root->property("sliderTop").toDouble(), -2.0);
    EXPECT_DOUBLE_EQ(root->property("sliderBottom").toDouble(), -2.0);
}

} // namespace
