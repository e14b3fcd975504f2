/*
 * Holds the settings shared by the EQ graphs and turns a curve or analyser levels into scene graph
 * nodes. Each setter ignores an unchanged value, otherwise stores it, emits its signal and calls
 * update, which schedules a repaint. During that repaint a subclass's updatePaintNode can hand
 * last frame's nodes to the draw methods, which create a node when given null and otherwise
 * rewrite and return the same one. A node must go back to the method that made it, because its
 * geometry and material are assumed to fit, not checked.
 */
#include "ui/scene/AbstractEqItem.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

namespace UserInterface {

namespace {

constexpr float kGeometryLineWidth = 3.0f;
// The bars span the item less 150 pixels at each end.
constexpr double kRtaMargin = 150.0;
// Meter bytes 135 (-60 dB) to 255 (0 dB) fill a bar from 0 to its full height.
constexpr double kRtaFloor = 135.0;
constexpr double kRtaRange = 120.0;
// Full bars reach 5/6 of the upper half.
constexpr double kRtaHeightShare = 0.5 * 5.0 / 6.0;

// The unit vector of v; zero for a zero vector, so that coinciding points give no NaNs.
QPointF unit(const QPointF& v)
{
    const double length = std::hypot(v.x(), v.y());
    return length > 0.0 ? v / length : QPointF(0, 0);
}

// Turns the segment a quarter turn: (10, 0) gives (0, 1), which points down on screen, so a curve
// running left to right has its positive normal below it.
QPointF normalOf(const QPointF& segment)
{
    return unit(QPointF(-segment.y(), segment.x()));
}

} // namespace

AbstractEqItem::AbstractEqItem(QQuickItem* parent)
    : QQuickItem(parent)
{
}

EqGraphModel* AbstractEqItem::graphModel() const
{
    return m_graphModel;
}

void AbstractEqItem::setGraphModel(EqGraphModel* model)
{
    if (m_graphModel == model)
        return;
    // Drops every connection from the old model to this item, or its changes would go on causing
    // repaints.
    if (m_graphModel)
        disconnect(m_graphModel, nullptr, this, nullptr);
    m_graphModel = model;
    if (model)
        connect(model, &EqGraphModel::graphChanged, this, &QQuickItem::update);
    emit graphModelChanged();
    // Without this, a removed model's curve would stay on screen until something else repaints.
    update();
}

QColor AbstractEqItem::curveColor() const
{
    return m_curveColor;
}

void AbstractEqItem::setCurveColor(const QColor& color)
{
    // QColor also compares the colour model, so the same shade given as HSV instead of RGB counts
    // as a change.
    if (m_curveColor == color)
        return;
    m_curveColor = color;
    emit curveColorChanged();
    update();
}

float AbstractEqItem::lineWidth() const
{
    return m_lineWidth;
}

void AbstractEqItem::setLineWidth(float width)
{
    if (m_lineWidth == width)
        return;
    m_lineWidth = width;
    emit lineWidthChanged();
    update();
}

QColor AbstractEqItem::fillColor() const
{
    return m_fillColor;
}

void AbstractEqItem::setFillColor(const QColor& color)
{
    if (m_fillColor == color)
        return;
    m_fillColor = color;
    emit fillColorChanged();
    update();
}

Kestrune::UI::RtaSpectrumAnalyserModel* AbstractEqItem::rtaModel() const
{
    return m_rtaModel;
}

void AbstractEqItem::setRtaModel(Kestrune::UI::RtaSpectrumAnalyserModel* model)
{
    if (m_rtaModel == model)
        return;
    m_rtaModel = model;
    emit rtaModelChanged();
    update();
}

bool AbstractEqItem::drawRta() const
{
    return m_drawRta;
}

void AbstractEqItem::setDrawRta(bool draw)
{
    if (m_drawRta == draw)
        return;
    m_drawRta = draw;
    emit drawRtaChanged();
    update();
}

QColor AbstractEqItem::rtaColour() const
{
    return m_rtaColour;
}

void AbstractEqItem::setRtaColour(const QColor& color)
{
    if (m_rtaColour == color)
        return;
    m_rtaColour = color;
    emit rtaColourChanged();
    update();
}

int AbstractEqItem::rtaBarWidth() const
{
    return m_rtaBarWidth;
}

void AbstractEqItem::setRtaBarWidth(int width)
{
    if (m_rtaBarWidth == width)
        return;
    m_rtaBarWidth = width;
    emit rtaBarWidthChanged();
    update();
}

// Builds a strip with two vertices per point, one on the curve and one lineWidth / 2 away; the
// colours blend between them, which gives the soft edge. Calls with side true and false, each with
// its own node, make up the full line.
QSGGeometryNode* AbstractEqItem::drawLineHalf(QSGGeometryNode* node, const QVector<QPointF>& curve,
                                              const QColor& colour, float lineWidth, bool side) const
{
    const int count = curve.size();
    // One point has no direction, so the node stays but is empty, and the nodes after it keep
    // their index.
    const int vertexCount = count < 2 ? 0 : 2 * count;
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), vertexCount, 0,
                                         QSGGeometry::UnsignedShortType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        geometry->setLineWidth(kGeometryLineWidth);
        node->setGeometry(geometry);
        node->setMaterial(new QSGVertexColorMaterial);
        // Without these flags the geometry and material would outlive the node and leak.
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    } else {
        node->geometry()->allocate(vertexCount);
    }

    if (vertexCount > 0) {
        const double sign = side ? 1.0 : -1.0;
        const double offset = static_cast<double>(lineWidth) * 0.5;
        const auto red = static_cast<uchar>(colour.red());
        const auto green = static_cast<uchar>(colour.green());
        const auto blue = static_cast<uchar>(colour.blue());
        const auto alpha = static_cast<uchar>(colour.alpha());
        // Fetched after allocate, which may replace the vertex memory.
        QSGGeometry::ColoredPoint2D* vertices = node->geometry()->vertexDataAsColoredPoint2D();
        for (int k = 0; k < count; ++k) {
            const QPointF& point = curve.at(k);
            QPointF direction;
            if (k < count - 1) {
                const QPointF previous = k == 0 ? curve.at(1) - curve.at(0) : point - curve.at(k - 1);
                const QPointF next = curve.at(k + 1) - point;
                // Bisects the two normals so that neighbouring pieces meet: for segments (1, 0)
                // and (0, 1) with side true, (0, 1) and (-1, 0) give (-0.71, 0.71). If the curve
                // doubles back, the normals cancel and the outer vertex lands on the curve.
                direction = unit(sign * normalOf(previous) + sign * normalOf(next));
            } else {
                direction = sign * normalOf(point - curve.at(k - 1));
            }
            const QPointF outer = point + direction * offset;
            vertices[2 * k].set(static_cast<float>(point.x()), static_cast<float>(point.y()), red, green, blue, alpha);
            vertices[2 * k + 1].set(static_cast<float>(outer.x()), static_cast<float>(outer.y()), 0, 0, 0, 0);
        }
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

QSGGeometryNode* AbstractEqItem::drawFill(QSGGeometryNode* node, const QVector<QPointF>& curve,
                                          const QColor& colour) const
{
    const int count = curve.size();
    // Only transparent black matches here; another colour with alpha 0 still gets its vertices.
    const bool invisible = colour == QColor(Qt::transparent) || count < 2;
    const int vertexCount = invisible ? 0 : 2 * count;
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), vertexCount);
        geometry->setDrawingMode(QSGGeometry::DrawTriangleStrip);
        node->setGeometry(geometry);
        node->setMaterial(new QSGFlatColorMaterial);
        node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    } else {
        node->geometry()->allocate(vertexCount);
    }
    static_cast<QSGFlatColorMaterial*>(node->material())->setColor(colour);

    const float bottom = static_cast<float>(height());
    QSGGeometry::Point2D* vertices = node->geometry()->vertexDataAsPoint2D();
    for (int k = 0; 2 * k < vertexCount; ++k) {
        const auto x = static_cast<float>(curve.at(k).x());
        const auto y = static_cast<float>(curve.at(k).y());
        vertices[2 * k].set(x, y);
        // A point below the item's bottom pairs with itself; otherwise the fill would turn upwards
        // there.
        vertices[2 * k + 1].set(x, std::max(bottom, y));
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

QSGGeometryNode* AbstractEqItem::geometryChildAt(QSGNode* root, int index)
{
    return static_cast<QSGGeometryNode*>(root->childAtIndex(index));
}

// The bars are made once and belong to the group node; later frames only resize, move and recolour
// them.
QSGNode* AbstractEqItem::drawRtaMovingBars(QSGNode* node, bool hide) const
{
    if (!node) {
        node = new QSGNode;
        for (int i = 0; i < RtaBarCount; ++i) {
            auto* bar = new QSGSimpleRectNode;
            bar->setColor(m_rtaColour);
            node->appendChildNode(bar);
        }
    }

    const double itemHeight = height();
    const double maximumHeight = itemHeight * kRtaHeightShare;
    // At width 1170 this is 870 / 29 = 30, so the left edges run from 150 to 1020.
    const double spacing = (width() - 2 * kRtaMargin) / (RtaBarCount - 1);
    const Kestrune::UI::RtaSpectrumAnalyserModel* model = hide ? nullptr : m_rtaModel.data();
    for (int i = 0; i < RtaBarCount && i < node->childCount(); ++i) {
        const double value = model ? static_cast<double>(model->valueAt(i + FirstRtaBand)) : 0.0;
        // Byte 195 gives 60 / 120 = 0.5; in an item 240 high a full bar is 100, so this one is 50.
        // Bytes below 135, and the 0 used when hidden or without a model, clamp to no height.
        const double barHeight = std::max(0.0, (value - kRtaFloor) / kRtaRange) * maximumHeight;
        auto* bar = static_cast<QSGSimpleRectNode*>(node->childAtIndex(i));
        bar->setColor(m_rtaColour);
        // The negative height makes the rectangle grow upwards: the bar of 50 spans y = 120 to 70.
        bar->setRect(QRectF(kRtaMargin + i * spacing, itemHeight / 2, m_rtaBarWidth, -barHeight));
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace UserInterface
