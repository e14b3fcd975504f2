/*
 * Checks the scene graph nodes that ConnectorCurve builds for a dotted cubic Bezier curve, and the
 * change signals of its properties. Control points are fractions of the item's size, with y
 * pointing down, and paint() turns them into a root node with one child per dot. Most tests call
 * paint() through ProbedItem and inspect the nodes without a window; the last one renders for real
 * and reads pixels. The tests own the root between paints and must hand it back for an update.
 */
#include "ui/scene/ConnectorCurve.h"

#include "tests/support/ui/ProbedItem.h"
#include "tests/support/ui/QtPrinters.h"
#include "tests/support/ui/SceneWindow.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using UserInterface::ConnectorCurve;

namespace {

using Curve = ProbedItem<ConnectorCurve>;

// The centre of a dot: its third point.
QPointF centreOf(QSGNode* dot)
{
    // The cast is unchecked, so the node must be a geometry node with coloured 2D points and at
    // least three vertices.
    const auto* points = static_cast<QSGGeometryNode*>(dot)->geometry()->vertexDataAsColoredPoint2D();
    return QPointF(points[2].x, points[2].y);
}

// Runs from the bottom left to the top right. Its middle is easy to check: at t = 0.5 both
// coordinates are (p1 + 3 p2 + 3 p3 + p4) / 8 = 0.5, which is (50, 25) in a 100 by 50 item.
void makeSCurve(ConnectorCurve& curve)
{
    curve.setP1(QPointF(0, 1));
    curve.setP2(QPointF(0.5, 1));
    curve.setP3(QPointF(0.5, 0));
    curve.setP4(QPointF(1, 0));
}

TEST(ConnectorCurveTest, DefaultCurveRunsFromCornerToCorner)
{
    Curve curve;
    EXPECT_EQ(curve.p1(), QPointF(0, 0));
    EXPECT_EQ(curve.p2(), QPointF(1, 0));
    EXPECT_EQ(curve.p3(), QPointF(0, 1));
    EXPECT_EQ(curve.p4(), QPointF(1, 1));
    EXPECT_EQ(curve.segmentCount(), 20);

    curve.setSize(QSizeF(100, 50));
    std::unique_ptr<QSGNode> root(curve.paint());
    ASSERT_EQ(root->childCount(), 20);
    EXPECT_EQ(centreOf(root->childAtIndex(0)), QPointF(0, 0));
    EXPECT_EQ(centreOf(root->childAtIndex(19)), QPointF(100, 50));
    // t = 1/19 of the way: B = (3u t^2 + t^3, 3u^2 t + 3u t^2 + t^3).
    const double t = 1.0 / 19, u = 1 - t;
    const QPointF second = centreOf(root->childAtIndex(1));
    EXPECT_FLOAT_EQ(second.x(), float((3 * u * u * t + t * t * t) * 100));
    EXPECT_FLOAT_EQ(second.y(), float((3 * u * t * t + t * t * t) * 50));
}

TEST(ConnectorCurveTest, EachDotIsASoftWhiteDiamond)
{
    Curve curve;
    curve.setSize(QSizeF(100, 50));
    // An odd count puts a dot exactly in the middle: number 10 sits at t = 10 / 20.
    curve.setSegmentCount(21);
    makeSCurve(curve);
    std::unique_ptr<QSGNode> root(curve.paint());
    ASSERT_EQ(root->childCount(), 21);

    auto* dot = static_cast<QSGGeometryNode*>(root->childAtIndex(10));
    EXPECT_EQ(centreOf(dot), QPointF(50, 25));
    const QSGGeometry* geometry = dot->geometry();
    ASSERT_EQ(geometry->vertexCount(), 7);
    EXPECT_EQ(geometry->drawingMode(), QSGGeometry::DrawTriangleStrip);
    EXPECT_NE(dynamic_cast<QSGVertexColorMaterial*>(dot->material()), nullptr);
    // With both flags the node deletes its geometry and material itself, so freeing the root
    // leaves nothing behind.
    EXPECT_TRUE(dot->flags() & QSGNode::OwnsGeometry);
    EXPECT_TRUE(dot->flags() & QSGNode::OwnsMaterial);

    // The diamond reaches 2 pixels from the centre. The strip has to return to the centre at index
    // 5 to close the last quarter; its seven points make five triangles, of which 2-3-4 and 3-4-5
    // cover the same quarter.
    const QPointF expected[] = {{50, 23}, {52, 25}, {50, 25}, {50, 27}, {48, 25}, {50, 25}, {50, 23}};
    const auto* points = geometry->vertexDataAsColoredPoint2D();
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QPointF(points[i].x, points[i].y), expected[i]);
        // Opaque white in the middle and transparent corners make the dot fade outwards when the
        // colours are interpolated.
        const bool centre = i == 2 || i == 5;
        EXPECT_EQ(QColor(points[i].r, points[i].g, points[i].b, points[i].a),
                  centre ? QColor(255, 255, 255, 255) : QColor(0, 0, 0, 0));
    }
}

TEST(ConnectorCurveTest, RootKeepsOneDotPerSegment)
{
    Curve curve;
    curve.setSize(QSizeF(100, 50));
    std::unique_ptr<QSGNode> root(curve.paint());
    QSGNode* firstDot = root->firstChild();

    curve.setSegmentCount(30);
    // The root is released before the call because paint() may return the same node; reset() would
    // otherwise delete the very node it is about to hold.
    root.reset(curve.paint(root.release()));
    EXPECT_EQ(root->childCount(), 30);
    // Growing adds dots behind the existing ones rather than building them all again.
    EXPECT_EQ(root->firstChild(), firstDot);
    EXPECT_EQ(centreOf(root->childAtIndex(29)), QPointF(100, 50));

    curve.setSegmentCount(10);
    root.reset(curve.paint(root.release()));
    EXPECT_EQ(root->childCount(), 10);
    EXPECT_EQ(centreOf(root->childAtIndex(9)), QPointF(100, 50));

    // Zero and negative counts empty the root but still return one, which the next paint can fill
    // again.
    for (int count : {0, -3}) {
        curve.setSegmentCount(count);
        root.reset(curve.paint(root.release()));
        EXPECT_EQ(root->childCount(), 0) << count;
    }

    // One dot sits at the start of the curve rather than nowhere.
    makeSCurve(curve);
    curve.setSegmentCount(1);
    root.reset(curve.paint(root.release()));
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(centreOf(root->firstChild()), QPointF(0, 50));
}

TEST(ConnectorCurveTest, PointsChangeOnlyBeyondATinyTolerance)
{
    ConnectorCurve curve;
    QSignalSpy p1Changed(&curve, &ConnectorCurve::p1Changed);
    QSignalSpy p4Changed(&curve, &ConnectorCurve::p4Changed);
    QSignalSpy countChanged(&curve, &ConnectorCurve::segmentCountChanged);

    curve.setP1(QPointF(1e-13, -1e-13));
    EXPECT_EQ(p1Changed.count(), 0);
    curve.setP1(QPointF(1e-3, 0));
    ASSERT_EQ(p1Changed.count(), 1);
    EXPECT_EQ(p1Changed[0][0].toPointF(), QPointF(1e-3, 0));
    curve.setP4(QPointF(1, 0.5));
    ASSERT_EQ(p4Changed.count(), 1);
    EXPECT_EQ(p4Changed[0][0].toPointF(), QPointF(1, 0.5));

    // Twenty is the default count, so setting it is no change.
    curve.setSegmentCount(20);
    EXPECT_EQ(countChanged.count(), 0);
    curve.setSegmentCount(12);
    ASSERT_EQ(countChanged.count(), 1);
    EXPECT_EQ(countChanged[0][0].toInt(), 12);
}

// The item sits at (10, 10), so its start (0, 50) lands on window pixel (10, 60) and its end (100,
// 0) on (110, 10). The margin of 10 pixels keeps the end dots from being cut off.
TEST(ConnectorCurveTest, DrawsItsDotsInAWindow)
{
    SceneWindow window(QSize(120, 70));
    auto* curve = new ConnectorCurve;
    curve->setPosition(QPointF(10, 10));
    curve->setSize(QSizeF(100, 50));
    curve->setSegmentCount(21);
    makeSCurve(*curve);
    window.add(curve);
    ASSERT_TRUE(window.show());
    const QImage image = window.grab();

    // Dot centres: the start, the middle and the end of the S.
    for (const QPoint& centre : {QPoint(10, 60), QPoint(60, 35), QPoint(110, 10)})
        EXPECT_GT(qGray(image.pixel(centre)), 100) << centre.x() << ", " << centre.y();
    // Between the ends of the S, away from the curve, there is nothing.
    EXPECT_EQ(QColor(image.pixel(20, 15)), QColor(0, 0, 0));
    EXPECT_EQ(QColor(image.pixel(100, 55)), QColor(0, 0, 0));
}

} // namespace
