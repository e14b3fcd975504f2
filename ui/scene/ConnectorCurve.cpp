/*
 * Draws a row of separate dots along a curve. The setters store a control point or the dot count,
 * emit the new value and ask for a repaint; updatePaintNode then places dot i at an even step of
 * the curve parameter. Its root node holds one child per dot, and these are reused from frame to
 * frame, so only a change of count adds or removes nodes.
 */
#include "ui/scene/ConnectorCurve.h"

#include <QSGGeometryNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

namespace UserInterface {

namespace {
// Points closer than this count as the same control point.
constexpr double kPointTolerance = 1e-12;
constexpr float kDotRadius = 2.0f;
// Four corners and the centre make five positions; the centre and the top corner come twice so
// that one strip closes the diamond.
constexpr int kDotPointCount = 7;
} // namespace

ConnectorCurve::ConnectorCurve(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt never calls updatePaintNode.
    setFlag(ItemHasContents);
}

QPointF ConnectorCurve::p1() const
{
    return m_p1;
}

QPointF ConnectorCurve::p2() const
{
    return m_p2;
}

QPointF ConnectorCurve::p3() const
{
    return m_p3;
}

QPointF ConnectorCurve::p4() const
{
    return m_p4;
}

int ConnectorCurve::segmentCount() const
{
    return m_segmentCount;
}

// Stores p and returns true only when a coordinate moved by more than the tolerance, so the
// setters neither signal nor repaint for rounding noise.
bool ConnectorCurve::setPoint(QPointF& stored, const QPointF& p)
{
    if (std::abs(stored.x() - p.x()) <= kPointTolerance && std::abs(stored.y() - p.y()) <= kPointTolerance)
        return false;
    stored = p;
    return true;
}

void ConnectorCurve::setP1(const QPointF& p)
{
    if (!setPoint(m_p1, p))
        return;
    emit p1Changed(m_p1);
    update();
}

void ConnectorCurve::setP2(const QPointF& p)
{
    if (!setPoint(m_p2, p))
        return;
    emit p2Changed(m_p2);
    update();
}

void ConnectorCurve::setP3(const QPointF& p)
{
    if (!setPoint(m_p3, p))
        return;
    emit p3Changed(m_p3);
    update();
}

void ConnectorCurve::setP4(const QPointF& p)
{
    if (!setPoint(m_p4, p))
        return;
    emit p4Changed(m_p4);
    update();
}

void ConnectorCurve::setSegmentCount(int count)
{
    if (m_segmentCount == count)
        return;
    m_segmentCount = count;
    emit segmentCountChanged(m_segmentCount);
    update();
}

QSGNode* ConnectorCurve::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QRectF bounds = boundingRect();
    QSGNode* root = oldNode ? oldNode : new QSGNode;

    // The setter stores any count; a negative one is treated as no dots here.
    const int count = std::max(m_segmentCount, 0);
    // Taken from the end, so the remaining child i still belongs to dot i.
    while (root->childCount() > count) {
        QSGNode* surplus = root->lastChild();
        root->removeChildNode(surplus);
        delete surplus;
    }
    for (int i = 0; i < count; ++i) {
        // A single dot sits at the start of the curve.
        const double t = count > 1 ? double(i) / (count - 1) : 0.0;
        const double u = 1.0 - t;
        // The four weights sum to 1. With the default points, t = 0.5 gives 3/8 + 1/8 = 0.5 on
        // both axes, the centre of the item.
        const QPointF b = u * u * u * m_p1 + 3 * u * u * t * m_p2 + 3 * u * t * t * m_p3 + t * t * t * m_p4;
        const float x = float(b.x() * bounds.width() + bounds.x());
        const float y = float(b.y() * bounds.height() + bounds.y());
        if (i < root->childCount())
            drawPoint(root->childAtIndex(i), x, y);
        else
            root->appendChildNode(drawPoint(nullptr, x, y));
    }
    return root;
}

QSGNode* ConnectorCurve::drawPoint(QSGNode* dot, float x, float y)
{
    // The cast holds because every child of the root was made by this method.
    auto* node = static_cast<QSGGeometryNode*>(dot);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), kDotPointCount);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        node->setMaterial(new QSGVertexColorMaterial);
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    }
    // A diamond around the centre: white in the middle, clear at the corners.
    QSGGeometry::ColoredPoint2D* points = node->geometry()->vertexDataAsColoredPoint2D();
    const float r = kDotRadius;
    points[0].set(x, y - r, 0, 0, 0, 0);
    points[1].set(x + r, y, 0, 0, 0, 0);
    points[2].set(x, y, 255, 255, 255, 255);
    points[3].set(x, y + r, 0, 0, 0, 0);
    points[4].set(x - r, y, 0, 0, 0, 0);
    points[5].set(x, y, 255, 255, 255, 255);
    points[6].set(x, y - r, 0, 0, 0, 0);
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace UserInterface
