/*
 * Tests how the equaliser graph items turn model curves and analyser levels into scene graph
 * nodes. Node-level tests call the drawing operations or paint() directly and read vertices,
 * rectangles and colours back; window tests render frames and check single pixels; a last test
 * creates the types from QML. Data runs from the fake equaliser through settle() into the model's
 * curves, and from there into a fill, analyser bars and two half lines. A node returned by one
 * paint is passed to the next, so reuse of nodes is checked as well as their content.
 */
#include "ui/scene/EqGraphModel.h"
#include "ui/scene/EqPassbandItem.h"
#include "ui/scene/ParametricEqItem.h"
#include "ui/strip/RtaSpectrumAnalyserModel.h"
#include "ui/strip/SpectrumAnalyzer.h"

#include "tests/support/ui/FakeSpectrumAnalyzer.h"
#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QmlTestEngine.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"
#include "tests/ui/scene/MetaObjectExpectations.h"
#include "tests/ui/scene/EqGraphFixture.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSGVertexColorMaterial>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>

using UserInterface::EqGraphModel;
using UserInterface::EqGraphPoints;
using UserInterface::EqPassbandItem;
using UserInterface::EqualiserBand;
using UserInterface::ParametricEqItem;

namespace {

// Upper limit for waiting on a frame; qWaitFor() returns as soon as its condition holds, so only a
// failing test takes this long.
constexpr int kWaitMs = 5000;

// The drawing operations within reach of a test.
class DrawingItem : public ParametricEqItem
{
public:
    using AbstractEqItem::drawFill;
    using AbstractEqItem::drawLineHalf;
    using AbstractEqItem::drawRtaMovingBars;
};

using Graph = ProbedItem<ParametricEqItem>;
using PassGraph = ProbedItem<EqPassbandItem>;

// The cast is unchecked: callers must pass the index of a child that really is a geometry node.
QSGGeometryNode* geometryAt(QSGNode* root, int index)
{
    return static_cast<QSGGeometryNode*>(root->childAtIndex(index));
}

QSGSimpleRectNode* barAt(QSGNode* bars, int index)
{
    return static_cast<QSGSimpleRectNode*>(bars->childAtIndex(index));
}

QColor colourOf(const QSGGeometry::ColoredPoint2D& vertex)
{
    return QColor(vertex.r, vertex.g, vertex.b, vertex.a);
}

QPointF positionOf(const QSGGeometry::ColoredPoint2D& vertex)
{
    return QPointF(vertex.x, vertex.y);
}

// The flat-colour fill node drawn for a curve.
void expectFill(QSGNode* node, const QVector<QPointF>& curve, const QColor& colour, float bottom)
{
    // Vertices come in pairs, one on the curve and one straight below it, which a triangle strip
    // joins into a filled area. The ASSERTs return from this helper only; the calling test carries
    // on.
    auto* fill = static_cast<QSGGeometryNode*>(node);
    auto* material = dynamic_cast<QSGFlatColorMaterial*>(fill->material());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->color(), colour);
    const QSGGeometry* geometry = fill->geometry();
    EXPECT_EQ(geometry->drawingMode(), QSGGeometry::DrawTriangleStrip);
    // The single attribute is the position; the colour comes from the material, not from the
    // vertices.
    EXPECT_EQ(geometry->attributeCount(), 1);
    ASSERT_EQ(geometry->vertexCount(), 2 * curve.size());
    const QSGGeometry::Point2D* vertices = geometry->vertexDataAsPoint2D();
    for (int k = 0; k < curve.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(QPointF(vertices[2 * k].x, vertices[2 * k].y), curve.at(k));
        // The lower vertex never lies above the curve: with a bottom of 440, a point at y 443 gets
        // both vertices at 443, so the strip has no height there instead of folding upwards.
        EXPECT_EQ(QPointF(vertices[2 * k + 1].x, vertices[2 * k + 1].y),
                  QPointF(curve.at(k).x(), std::max<double>(bottom, curve.at(k).y())));
    }
}

// A soft half line along the curve: which side it lies on is read off its first offset.
void expectHalfLine(QSGNode* node, const QVector<QPointF>& curve, const QColor& colour, bool below)
{
    auto* line = static_cast<QSGGeometryNode*>(node);
    // The fade needs a colour for each vertex, so a flat-colour material would not do.
    EXPECT_NE(dynamic_cast<QSGVertexColorMaterial*>(line->material()), nullptr);
    const QSGGeometry* geometry = line->geometry();
    ASSERT_EQ(geometry->vertexCount(), 2 * curve.size());
    const QSGGeometry::ColoredPoint2D* vertices = geometry->vertexDataAsColoredPoint2D();
    for (int k = 0; k < curve.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(positionOf(vertices[2 * k]), curve.at(k));
        EXPECT_EQ(colourOf(vertices[2 * k]), colour);
        // The outer vertex is fully transparent, and interpolation between the pair makes the soft
        // edge.
        EXPECT_EQ(colourOf(vertices[2 * k + 1]), QColor(0, 0, 0, 0));
    }
    // The flat start of a curve: the offset points straight down or up.
    EXPECT_EQ(vertices[1].y > vertices[0].y, below);
}

// 32 analyser bands whose meter values a test sets, merged as the EQ view reads them.
class Analyser
{
public:
    void set(int band, int value) { analyzer.set(band, value); }

    // Has to stay declared before model, whose initializer takes its address.
    FakeSpectrumAnalyzer analyzer;
    Kestrune::UI::RtaSpectrumAnalyserModel* model =
        new Kestrune::UI::RtaSpectrumAnalyserModel(&analyzer, nullptr, &analyzer);
};

// A bell of +6 dB at 1 kHz and a 100 Hz high-pass filter on a 1000 x 440 graph.
class EqGraphItemTest : public EqGraphFixture
{
protected:
    // The base constructor has already sized the model and attached the equaliser. settle() then
    // brings the curves up to date, so tests can paint at once without waiting for the timers.
    EqGraphItemTest()
    {
        equaliser.band(0)->setGain(6);
        equaliser.fakePassband()->setHighPassFilterFrequency(100);
        settle();
    }
};

TEST(AbstractEqItemTest, StartsRedWithoutAnalyserAndRepaintsOnEveryChange)
{
    ParametricEqItem item;
    EXPECT_EQ(item.graphModel(), nullptr);
    EXPECT_EQ(item.curveColor(), QColor(255, 0, 0, 255));
    EXPECT_EQ(item.fillColor(), QColor(255, 0, 0, 255));
    EXPECT_EQ(item.lineWidth(), 4.0f);
    EXPECT_EQ(item.rtaModel(), nullptr);
    EXPECT_FALSE(item.drawRta());
    EXPECT_EQ(item.rtaColour(), QColor(255, 255, 255, 70));
    EXPECT_EQ(item.rtaBarWidth(), 25);
    EXPECT_TRUE(item.flags() & QQuickItem::ItemHasContents);
    EXPECT_TRUE(EqPassbandItem().flags() & QQuickItem::ItemHasContents);

    // Each property by name: a new value is announced once, the same value not at all.
    Analyser analyser;
    EqGraphModel model;
    // Each value differs from the default checked above, for instance 2.5 against a line width of
    // 4; an equal value would give no signal to count.
    expectEachChangeNotifiedOnce(item, {
        {"graphModel", QVariant::fromValue(&model)},
        {"curveColor", QColor(Qt::green)},
        {"lineWidth", 2.5f},
        {"fillColor", QColor(Qt::blue)},
        {"rtaModel", QVariant::fromValue(analyser.model)},
        {"drawRta", true},
        {"rtaColour", QColor(Qt::yellow)},
        {"rtaBarWidth", 10},
    });
}

TEST(AbstractEqItemTest, HalfLineFadesOutAlongTheNormal)
{
    DrawingItem item;
    // A level segment followed by one falling at 45 degrees covers the three cases: start, bend
    // and end.
    const QVector<QPointF> curve = {{0, 0}, {10, 0}, {20, 10}};
    const QColor colour(10, 20, 30, 200);
    // Passing nullptr asks for a new node, which the test then owns.
    std::unique_ptr<QSGGeometryNode> below(item.drawLineHalf(nullptr, curve, colour, 4, true));
    std::unique_ptr<QSGGeometryNode> above(item.drawLineHalf(nullptr, curve, colour, 4, false));

    const QSGGeometry* geometry = below->geometry();
    EXPECT_EQ(geometry->drawingMode(), QSGGeometry::DrawTriangleStrip);
    EXPECT_EQ(geometry->lineWidth(), 3.0f);
    EXPECT_EQ(geometry->indexCount(), 0);
    EXPECT_EQ(geometry->indexType(), GL_UNSIGNED_SHORT);
    // With both flags set, deleting the node also frees its geometry and material.
    EXPECT_TRUE(below->flags() & QSGNode::OwnsGeometry);
    EXPECT_TRUE(below->flags() & QSGNode::OwnsMaterial);
    expectHalfLine(below.get(), curve, colour, true);
    expectHalfLine(above.get(), curve, colour, false);

    // Offsets of lineWidth / 2: straight down at the flat start, along the mean of the two
    // normals at the bend, along the last segment's normal at the end.
    const double r = std::sqrt(0.5);
    // The normals (0, 1) and (-r, r) add up to (-r, 1 + r), whose length is about 1.848. Scaled to
    // 2, the offset at the bend is about (-0.765, 1.848), giving the point (9.235, 1.848). The end
    // point moves by (-1.414, 1.414) to (18.586, 11.414).
    const double bendLength = std::hypot(-r, 1 + r);
    const QPointF expected[] = {{0, 2}, QPointF(10 - 2 * r / bendLength, 2 * (1 + r) / bendLength),
                                QPointF(20 - 2 * r, 10 + 2 * r)};
    const QSGGeometry::ColoredPoint2D* vertices = geometry->vertexDataAsColoredPoint2D();
    const QSGGeometry::ColoredPoint2D* mirrored = above->geometry()->vertexDataAsColoredPoint2D();
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(vertices[2 * k + 1].x, expected[k].x(), 1e-5);
        EXPECT_NEAR(vertices[2 * k + 1].y, expected[k].y(), 1e-5);
        // The other half: the offset reversed.
        EXPECT_NEAR(mirrored[2 * k + 1].x, 2 * curve.at(k).x() - expected[k].x(), 1e-5);
        // Mirroring through the curve point: where the lower half has (0, 2) for the start, the
        // upper half has (0, -2).
        EXPECT_NEAR(mirrored[2 * k + 1].y, 2 * curve.at(k).y() - expected[k].y(), 1e-5);
    }

    // An existing node is refilled, not replaced; a single point draws nothing.
    QSGGeometryNode* reused = item.drawLineHalf(below.get(), {{0, 5}}, colour, 4, true);
    // A single point has no segment to take a normal from, so the node stays but its vertices go.
    EXPECT_EQ(reused, below.get());
    EXPECT_EQ(reused->geometry()->vertexCount(), 0);
    // The emptied node must be able to grow again: two points give two pairs, four vertices.
    item.drawLineHalf(below.get(), {{0, 5}, {1, 5}}, colour, 4, true);
    EXPECT_EQ(reused->geometry()->vertexCount(), 4);

    // Coinciding points (a graph of no width) give no offsets that are not numbers.
    item.drawLineHalf(below.get(), {{0, 5}, {0, 5}}, colour, 4, true);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(std::isnan(below->geometry()->vertexDataAsColoredPoint2D()[i].x)) << i;
}

TEST(AbstractEqItemTest, FillReachesTheBottomUnlessTransparent)
{
    DrawingItem item;
    // The item's height is the bottom edge that the fill reaches down to.
    item.setSize(QSizeF(100, 440));
    // The middle point lies 3 below the bottom edge, which exercises the case where the fill has
    // no height.
    const QVector<QPointF> curve = {{0, 220}, {50, 443}, {100, 100}};
    std::unique_ptr<QSGGeometryNode> fill(item.drawFill(nullptr, curve, QColor(0, 0, 255)));
    EXPECT_TRUE(fill->flags() & QSGNode::OwnsGeometry);
    EXPECT_TRUE(fill->flags() & QSGNode::OwnsMaterial);
    expectFill(fill.get(), curve, QColor(0, 0, 255), 440);

    // A transparent fill keeps its node and takes over the colour, but drops its vertices.
    EXPECT_EQ(item.drawFill(fill.get(), curve, QColor(Qt::transparent)), fill.get());
    EXPECT_EQ(fill->geometry()->vertexCount(), 0);
    EXPECT_EQ(static_cast<QSGFlatColorMaterial*>(fill->material())->color(), QColor(Qt::transparent));
    item.drawFill(fill.get(), {{0, 220}}, QColor(0, 0, 255));
    EXPECT_EQ(fill->geometry()->vertexCount(), 0);
    // Both shortcuts emptied the geometry; a visible colour and a full curve must bring all the
    // vertices back.
    item.drawFill(fill.get(), curve, QColor(0, 255, 0));
    expectFill(fill.get(), curve, QColor(0, 255, 0), 440);
}

TEST(AbstractEqItemTest, AnalyserBarsGrowUpFromTheMiddle)
{
    DrawingItem item;
    item.setSize(QSizeF(590, 240));
    Analyser analyser;
    // The first two bands are at full level yet must appear in no bar: bar i shows band i + 2, so
    // 30 bars serve 32 bands.
    analyser.set(0, 255);
    analyser.set(1, 255);
    analyser.set(2, 255);
    analyser.set(3, 135);
    analyser.set(4, 195);
    analyser.set(5, 100);
    analyser.set(31, 243);
    item.setRtaModel(analyser.model);

    std::unique_ptr<QSGNode> bars(item.drawRtaMovingBars(nullptr, false));
    ASSERT_EQ(bars->childCount(), 30);
    // Heights fit (value - 135) * 100 / 120, not going below 0. Band 2 at 255 gives 100, band 3 at
    // 135 gives 0, band 4 at 195 gives 50, and band 5 at 100 would be negative and stays at 0.
    const double expectedHeights[] = {100, 0, 50, 0};
    for (int i = 0; i < 30; ++i) {
        SCOPED_TRACE(i);
        QSGSimpleRectNode* bar = barAt(bars.get(), i);
        EXPECT_EQ(bar->color(), QColor(255, 255, 255, 70));
        EXPECT_DOUBLE_EQ(bar->rect().x(), 150 + 10 * i);
        // Each bar starts at half the item's height, 240 / 2.
        EXPECT_DOUBLE_EQ(bar->rect().y(), 120);
        // Bars are 25 wide but only 10 apart, so neighbours overlap.
        EXPECT_DOUBLE_EQ(bar->rect().width(), 25);
        // Bar 29 shows band 31: (243 - 135) * 100 / 120 = 90.
        const double height = i < 4 ? expectedHeights[i] : i == 29 ? 90 : 0;
        // The rectangle's height is negative, which makes it extend upwards from its y; the sign
        // is turned for the comparison.
        EXPECT_NEAR(-bar->rect().height(), height, 1e-9);
    }

    // Hidden, or without an analyser, every bar is flat; a reused node keeps its bars.
    QSGNode* first = bars->firstChild();
    // The second argument hides the bars even though the analyser still holds its levels.
    EXPECT_EQ(item.drawRtaMovingBars(bars.get(), true), bars.get());
    EXPECT_EQ(bars->firstChild(), first);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(barAt(bars.get(), i)->rect().height(), 0.0) << i;
    // Without a model the levels are gone too, although this call does not ask for hidden bars.
    item.setRtaModel(nullptr);
    item.drawRtaMovingBars(bars.get(), false);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(barAt(bars.get(), i)->rect().height(), 0.0) << i;
}

TEST_F(EqGraphItemTest, ParametricGraphDrawsFillBarsAndBothHalvesOfTheTotal)
{
    Graph graph;
    graph.setSize(QSizeF(1000, 440));
    // With no graph model there is nothing to draw, and no node is made.
    EXPECT_EQ(graph.paint(), nullptr);

    graph.setGraphModel(&model);
    graph.setFillColor(QColor(0, 0, 255, 128));
    std::unique_ptr<QSGNode> root(graph.paint());
    ASSERT_NE(root, nullptr);
    // The order of the children is also the drawing order: fill, bars, lower half line, upper half
    // line. The line therefore lies over the bars, and the bars over the fill.
    ASSERT_EQ(root->childCount(), 4);
    const QVector<QPointF>& total = model.totalCurve();
    expectFill(root->childAtIndex(0), total, QColor(0, 0, 255, 128), 440);
    ASSERT_EQ(root->childAtIndex(1)->childCount(), 30);
    expectHalfLine(root->childAtIndex(2), total, QColor(255, 0, 0), true);
    expectHalfLine(root->childAtIndex(3), total, QColor(255, 0, 0), false);

    // Later frames refill the same nodes with the current curve.
    QSGNode* fill = root->childAtIndex(0);
    equaliser.band(0)->setGain(-6);
    // Changing the gain alone leaves the curves to the timers; this recalculates them before the
    // next paint.
    settle();
    graph.setCurveColor(QColor(0, 255, 0));
    EXPECT_EQ(graph.paint(root.get()), root.get());
    EXPECT_EQ(root->childAtIndex(0), fill);
    expectFill(fill, model.totalCurve(), QColor(0, 0, 255, 128), 440);
    expectHalfLine(root->childAtIndex(2), model.totalCurve(), QColor(0, 255, 0), true);

    // A root that is not the graph's own is given up.
    root->removeChildNode(root->childAtIndex(3));
    // With three children instead of four the node does not have the expected layout. release()
    // ends the test's ownership, because paint() returns nullptr rather than the node.
    EXPECT_EQ(graph.paint(root.release()), nullptr);
}

TEST_F(EqGraphItemTest, PassbandGraphFillsTheActiveFiltersAndLinesBoth)
{
    // With the high-pass filter off, the active curve holds just the low-pass filter, while the
    // other curve still includes both. The fill and the line can then be told apart.
    equaliser.fakePassband()->setHighPassFilterEnabled(false);
    equaliser.fakePassband()->setLowPassFilterFrequency(10000);
    settle();
    PassGraph graph;
    graph.setSize(QSizeF(1000, 440));
    EXPECT_EQ(graph.paint(), nullptr);
    graph.setGraphModel(&model);
    std::unique_ptr<QSGNode> root(graph.paint());
    // No analyser bars here: just the fill and the two half lines.
    ASSERT_EQ(root->childCount(), 3);
    // If both curves were equal, the checks below could not show which one each node uses.
    ASSERT_NE(model.activePassFilterCurve(), model.passFilterCurve());
    expectFill(root->childAtIndex(0), model.activePassFilterCurve(), QColor(255, 0, 0), 440);
    expectHalfLine(root->childAtIndex(1), model.passFilterCurve(), QColor(255, 0, 0), true);
    expectHalfLine(root->childAtIndex(2), model.passFilterCurve(), QColor(255, 0, 0), false);

    graph.setFillColor(Qt::transparent);
    EXPECT_EQ(graph.paint(root.get()), root.get());
    // Only the fill disappears; the line keeps two vertices for each curve point.
    EXPECT_EQ(geometryAt(root.get(), 0)->geometry()->vertexCount(), 0);
    EXPECT_EQ(geometryAt(root.get(), 1)->geometry()->vertexCount(), 2 * model.passFilterCurve().size());

    root->removeChildNode(root->childAtIndex(2));
    EXPECT_EQ(graph.paint(root.release()), nullptr);
}

TEST_F(EqGraphItemTest, BarsFollowTheAnalyserOnlyWhileShown)
{
    Analyser analyser;
    // Band 2 is the first one shown, so its level is read from bar 0.
    analyser.set(2, 255);
    Graph graph;
    graph.setSize(QSizeF(590, 240));
    graph.setGraphModel(&model);
    graph.setRtaModel(analyser.model);

    // Off from the start: the first frame draws flat bars.
    std::unique_ptr<QSGNode> root(graph.paint());
    QSGNode* bars = root->childAtIndex(1);
    // The analyser is attached and band 2 is at full level, but drawRta is still false.
    EXPECT_EQ(barAt(bars, 0)->rect().height(), 0.0);

    graph.setDrawRta(true);
    graph.paint(root.get());
    EXPECT_DOUBLE_EQ(barAt(bars, 0)->rect().height(), -100.0);
    graph.setRtaColour(QColor(0, 255, 255, 90));
    // The new level and the new colour both arrive with the next paint: (195 - 135) * 100 / 120 =
    // 50.
    analyser.set(2, 195);
    graph.paint(root.get());
    EXPECT_DOUBLE_EQ(barAt(bars, 0)->rect().height(), -50.0);
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(barAt(bars, i)->color(), QColor(0, 255, 255, 90)) << i;

    // Switched off: flat once, then left alone.
    graph.setDrawRta(false);
    graph.paint(root.get());
    EXPECT_EQ(barAt(bars, 0)->rect().height(), 0.0);
    graph.setRtaColour(QColor(255, 255, 0, 90));
    // A made-up rectangle serves as a marker: had the paint below touched the bars, it would have
    // been overwritten.
    barAt(bars, 5)->setRect(QRectF(1, 2, 3, 4));
    graph.paint(root.get());
    EXPECT_EQ(barAt(bars, 5)->rect(), QRectF(1, 2, 3, 4));
    // The colour set while the bars were off has not reached them either.
    EXPECT_EQ(barAt(bars, 0)->color(), QColor(0, 255, 255, 90));
}

TEST_F(EqGraphItemTest, WindowShowsTheCurveAndDropsItWithTheModel)
{
    SceneWindow window(QSize(1000, 440));
    auto* graph = new Graph;
    graph->setSize(QSizeF(1000, 440));
    graph->setCurveColor(QColor(0, 255, 0));
    graph->setFillColor(QColor(0, 0, 255));
    graph->setGraphModel(&model);
    window.add(graph);
    ASSERT_TRUE(window.show());
    const QImage drawn = window.grab();

    // The bell peaks at +6 dB (row 160) over column 552; the high-pass filter pulls the
    // left end down below the bottom. The line is opaque only on the curve itself.
    int peakGreen = 0;
    // The line fades away from the curve and the peak need not fall on a pixel centre, so the
    // greenest of five rows is taken, with a threshold well under 255.
    for (int row = 158; row <= 162; ++row)
        peakGreen = std::max(peakGreen, QColor(drawn.pixel(552, row)).green());
    EXPECT_GE(peakGreen, 150);
    // Column 552 is blue below the peak and black above it. At column 990 the curve is back near 0
    // dB, row 220, so row 210 is black and row 230 blue.
    EXPECT_EQ(QColor(drawn.pixel(552, 300)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(drawn.pixel(552, 150)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(drawn.pixel(990, 210)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(drawn.pixel(990, 230)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(drawn.pixel(10, 430)), QColor(0, 0, 0));

    // A new curve from the model reaches the screen without any other repaint.
    const int frames = graph->frames();
    // settle() is left out on purpose here: the model's own timers and signals have to carry the
    // change to the item.
    equaliser.band(0)->setGain(-6);
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->frames() > frames; }, kWaitMs));
    ASSERT_TRUE(window.waitForFrame());
    const QImage cut = window.grab();
    // Gain -6 dB moves the curve to about row 280, so row 250, blue before, is now background, and
    // row 290 is still filled.
    EXPECT_EQ(QColor(cut.pixel(552, 250)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(cut.pixel(552, 290)), QColor(0, 0, 255));

    // The model's signals no longer reach an item that has let go of it, and the drawing
    // goes with the model at once.
    const int before = graph->frames();
    graph->setGraphModel(nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return graph->frames() > before; }, kWaitMs));
    ASSERT_TRUE(window.waitForFrame());
    const QImage removed = window.grab();
    EXPECT_EQ(QColor(removed.pixel(552, 290)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(removed.pixel(552, 220)), QColor(0, 0, 0));
    const int after = graph->frames();
    // Emitted by hand: if the item were still connected, this would schedule a repaint, and the
    // wait below gives it time to happen.
    emit model.graphChanged();
    QTest::qWait(100);
    EXPECT_EQ(graph->frames(), after);
}

TEST_F(EqGraphItemTest, AnalyserKeepsTheGraphRepaintingEveryFrame)
{
    SceneWindow window(QSize(590, 240));
    auto* graph = new Graph;
    graph->setSize(QSizeF(590, 240));
    // Without a fill, pixels that no bar covers stay black.
    graph->setFillColor(Qt::transparent);
    graph->setGraphModel(&model);
    graph->setDrawRta(true);
    window.add(graph);
    ASSERT_TRUE(window.show());
    const int frames = graph->frames();
    // Frames keep coming with drawRta on even though no analyser is attached yet.
    EXPECT_TRUE(QTest::qWaitFor([&] { return graph->frames() >= frames + 5; }, kWaitMs));

    // With an analyser its bars show in the analyser colour.
    Analyser analyser;
    for (int band = 0; band < 32; ++band)
        analyser.set(band, 255);
    graph->setRtaColour(QColor(255, 255, 255));
    graph->setRtaModel(analyser.model);
    ASSERT_TRUE(window.waitForFrame());
    // The second wait covers a frame that had already begun when the analyser was attached.
    ASSERT_TRUE(window.waitForFrame());
    const QImage bars = window.grab();
    // At full level the bars span rows 20 to 120. Column 160 lies in the first bar, 150 to 175,
    // and column 460 in the last, 440 to 465; row 10 is above the bars and column 470 to their
    // right.
    EXPECT_EQ(QColor(bars.pixel(160, 100)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(bars.pixel(160, 10)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(bars.pixel(460, 100)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(bars.pixel(470, 100)), QColor(0, 0, 0));

    // Switched off, the frames stop once the bars are flat.
    graph->setDrawRta(false);
    ASSERT_TRUE(window.waitForFrame());
    // Lets frames already requested run out before the count is taken.
    QTest::qWait(50);
    const int settled = graph->frames();
    QTest::qWait(100);
    EXPECT_EQ(graph->frames(), settled);
    EXPECT_EQ(QColor(window.grab().pixel(160, 100)), QColor(0, 0, 0));
}

TEST(EqGraphQmlTest, GraphsAndModelAreQmlTypes)
{
    QmlTestEngine engine;
    // In "graphModel: graphModel" the right side is the id, since ids are looked up before
    // properties of the object itself. The two readonly-style checks at the end use the model's
    // coordinate functions with the ranges from EqRange.
    QObject* root = engine.load(R"(
        import QtQuick 2.15
        import kestrune 1.0
        import Kestrune.Components 1.0
        import Kestrune.Ranges 1.0
        Item {
            width: 400; height: 200
            EqGraphModel { id: graphModel; objectName: "model"; width: 400; height: 200 }
            EqGraph {
                objectName: "graph"; anchors.fill: parent; graphModel: graphModel
                curveColor: colors.lightText; lineWidth: 3; drawRta: false; rtaBarWidth: 10
            }
            PassbandGraph { objectName: "passband"; anchors.fill: parent; graphModel: graphModel; fillColor: "transparent" }
            property real centre: graphModel.xCoordinateForFrequency(1000, width, EqRange.VisualMaxFrequency, EqRange.VisualMinFrequency)
            property real row: graphModel.yCoordinateForGain(0, height, EqRange.VisualMaxGain, EqRange.VisualMinGain)
        })");
    ASSERT_NE(root, nullptr);
    // The typed lookup also proves which C++ class stands behind each QML name; another class
    // would give nullptr.
    auto* model = root->findChild<EqGraphModel*>("model");
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->width(), 400.0f);
    auto* graph = root->findChild<ParametricEqItem*>("graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->graphModel(), model);
    EXPECT_EQ(graph->lineWidth(), 3.0f);
    auto* passband = root->findChild<EqPassbandItem*>("passband");
    ASSERT_NE(passband, nullptr);
    EXPECT_EQ(passband->graphModel(), model);
    EXPECT_EQ(passband->fillColor(), QColor(Qt::transparent));
    // The frequency axis is logarithmic: 1000 Hz is 125 times the lowest visible frequency and the
    // highest is 6250 times it, so the column is 400 * 4.828 / 8.740, about 221.
    EXPECT_NEAR(root->property("centre").toDouble(), 400 * std::log(125.0) / std::log(6250.0), 1e-3);
    // A gain of 0 lies in the middle of a symmetric range, row 100 of 200.
    EXPECT_EQ(root->property("row").toDouble(), 100.0);
}

} // namespace
