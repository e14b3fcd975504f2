/*
 * Draws a small graphic equaliser through the Qt Quick scene graph. Setters store a value and emit
 * its signal, and those that affect band positions or bar lengths also refresh the cached spacing
 * and gain scale; update() only schedules a repaint. In the next frame updatePaintNode builds or
 * reuses a root node and has one draw function refresh each of its children. Gains are not cached
 * but read from the model during that call, while Qt keeps the GUI thread blocked.
 */
#include "ui/scene/GEQItem.h"

#include "ui/strip/GraphicEqBandModel.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>

#include <cmath>

namespace UserInterface {

namespace {

// The children of the item's root node, in drawing order.
enum Child
{
    // The values are child indices, so they must match the order of the appendChildNode calls in
    // updatePaintNode, which casts each child to its node type without a check. Later children are
    // painted over earlier ones.
    Background,
    Highlight,
    Bars,
    ChildCount
};

// Bands closer to 0 dB than this are drawn as a short tick across the 0 dB line.
constexpr double kFlatGain = 0.3;
// The tick is this many dB long at the gain scale, a third above the line and two below.
constexpr double kTickLength = 0.29;
// Without a fixed bar height, the full scale takes this share of half the item's height.
constexpr double kHeightShare = 0.95;

} // namespace

GEQItem::GEQItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt does not call updatePaintNode.
    setFlag(ItemHasContents);
    // The enabled state chooses between the band colour and the disabled colour.
    connect(this, &QQuickItem::enabledChanged, this, &QQuickItem::update);
}

GraphicEqBandModel* GEQItem::bandModel() const
{
    return m_bandModel;
}

void GEQItem::setBandModel(GraphicEqBandModel* model)
{
    if (m_bandModel == model)
        return;
    // The QPointer is already null if the old model was destroyed. A model that still lives must
    // be disconnected, or its changes would go on repainting this item.
    if (m_bandModel)
        disconnect(m_bandModel, nullptr, this, nullptr);
    m_bandModel = model;
    if (model) {
        // Each band is a line with two end points, so 31 bands need 62 vertices.
        m_vertexCount = 2 * model->rowCount();
        // Any data change repaints the whole item, whichever rows it names.
        connect(model, &QAbstractItemModel::dataChanged, this, &QQuickItem::update);
    }
    emit bandModelChanged();
    updateLayoutParameters();
    update();
}

int GEQItem::highlightMinIndex() const
{
    return m_highlightMinIndex;
}

void GEQItem::setHighlightMinIndex(int index)
{
    if (m_highlightMinIndex == index)
        return;
    m_highlightMinIndex = index;
    emit highlightMinIndexChanged();
    update();
}

int GEQItem::highlightMaxIndex() const
{
    return m_highlightMaxIndex;
}

void GEQItem::setHighlightMaxIndex(int index)
{
    if (m_highlightMaxIndex == index)
        return;
    m_highlightMaxIndex = index;
    emit highlightMaxIndexChanged();
    update();
}

int GEQItem::maxGain() const
{
    return m_maxGain;
}

void GEQItem::setMaxGain(int gain)
{
    if (m_maxGain == gain)
        return;
    m_maxGain = gain;
    emit maxGainChanged();
    updateLayoutParameters();
    update();
}

double GEQItem::barWidth() const
{
    return m_barWidth;
}

void GEQItem::setBarWidth(double width)
{
    // Narrowed before the comparison, because a double such as 2.3 differs from its stored float
    // and would count as a change each time it is set.
    const auto stored = static_cast<float>(width);
    if (m_barWidth == stored)
        return;
    m_barWidth = stored;
    emit barWidthChanged();
    update();
}

bool GEQItem::active() const
{
    return m_active;
}

void GEQItem::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    update();
}

QColor GEQItem::bandColor() const
{
    return m_bandColor;
}

void GEQItem::setBandColor(const QColor& color)
{
    if (m_bandColor == color)
        return;
    m_bandColor = color;
    emit bandColorChanged();
    update();
}

QColor GEQItem::backgroundColor() const
{
    return m_backgroundColor;
}

void GEQItem::setBackgroundColor(const QColor& color)
{
    if (m_backgroundColor == color)
        return;
    m_backgroundColor = color;
    emit backgroundColorChanged();
    // This colour is drawn only while the item is inactive; a change made while it is active shows
    // at the repaint that setActive requests.
    if (!m_active)
        update();
}

QColor GEQItem::activeColor() const
{
    return m_activeColor;
}

void GEQItem::setActiveColor(const QColor& color)
{
    if (m_activeColor == color)
        return;
    m_activeColor = color;
    emit activeColorChanged();
    if (m_active)
        update();
}

QColor GEQItem::highlightColor() const
{
    return m_highlightColor;
}

void GEQItem::setHighlightColor(const QColor& color)
{
    if (m_highlightColor == color)
        return;
    m_highlightColor = color;
    emit highlightColorChanged();
}

QColor GEQItem::disabledColor() const
{
    return m_disabledColor;
}

void GEQItem::setDisabledColor(const QColor& color)
{
    if (m_disabledColor == color)
        return;
    m_disabledColor = color;
    emit disabledColorChanged();
}

double GEQItem::verticalOffset() const
{
    return m_verticalOffset;
}

void GEQItem::setVerticalOffset(double offset)
{
    setLayoutValue(m_verticalOffset, offset, &GEQItem::verticalOffsetChanged);
}

double GEQItem::maxBandBarHeight() const
{
    return m_maxBandBarHeight;
}

void GEQItem::setMaxBandBarHeight(double height)
{
    setLayoutValue(m_maxBandBarHeight, height, &GEQItem::maxBandBarHeightChanged);
}

double GEQItem::leftMargin() const
{
    return m_leftMargin;
}

void GEQItem::setLeftMargin(double margin)
{
    setLayoutValue(m_leftMargin, margin, &GEQItem::leftMarginChanged);
}

double GEQItem::rightMargin() const
{
    return m_rightMargin;
}

void GEQItem::setRightMargin(double margin)
{
    setLayoutValue(m_rightMargin, margin, &GEQItem::rightMarginChanged);
}

double GEQItem::highlightBottomMargin() const
{
    return m_highlightBottomMargin;
}

void GEQItem::setHighlightBottomMargin(double margin)
{
    if (m_highlightBottomMargin == margin)
        return;
    // Moves only the lower edge of the highlight, so spacing and gain scale need no refresh.
    m_highlightBottomMargin = margin;
    emit highlightBottomMarginChanged();
    update();
}

int GEQItem::vertexCount() const
{
    return m_vertexCount;
}

double GEQItem::bandSpacing() const
{
    return m_bandSpacing;
}

double GEQItem::gainScale() const
{
    return m_gainScale;
}

void GEQItem::updateBandGain(const QModelIndex&, const QModelIndex&)
{
    update();
}

void GEQItem::setLayoutValue(double& field, double value, void (GEQItem::*changed)())
{
    if (field == value)
        return;
    field = value;
    // The signal goes out before the layout is refreshed, so a directly connected handler still
    // reads the previous bandSpacing() and gainScale().
    emit(this->*changed)();
    updateLayoutParameters();
    update();
}

void GEQItem::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    // An empty size keeps the last layout, since updatePaintNode draws nothing for it.
    if (newGeometry.width() > 0 && newGeometry.height() > 0) {
        updateLayoutParameters();
        update();
    }
}

void GEQItem::updateLayoutParameters()
{
    const int bands = m_vertexCount / 2;
    // A width of 330 with margins of 10 and 31 bands gives a spacing of 10. Band 0 then stands one
    // spacing inside the left margin, at 20, and band 30 at 320, where the right margin begins.
    m_bandSpacing = (width() - m_leftMargin - m_rightMargin) / bands;
    // A fixed bar height is the length of one bar at m_maxGain: 48 pixels for 12 dB give 4 per dB.
    // Otherwise a height of 120 gives 120 * 0.95 / 24 = 4.75 per dB, so a 12 dB bar takes 57 of
    // the 60 pixels above the middle.
    m_gainScale = m_maxBandBarHeight > 0 ? m_maxBandBarHeight / m_maxGain
                                         : height() * kHeightShare / (2.0 * m_maxGain);
}

QSGNode* GEQItem::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QRectF bounds = boundingRect();
    // Both highlight indices start at -1, so the whole item, bars included, stays blank until both
    // are set.
    if (!m_bandModel || !isComponentComplete() || bounds.width() <= 0 || bounds.height() <= 0
        || m_highlightMinIndex < 0 || m_highlightMaxIndex < 0) {
        // Qt leaves the old node to the item when null is returned, so it must be deleted here.
        delete oldNode;
        return nullptr;
    }

    QSGNode* root = oldNode;
    // The draw functions find their nodes by index, so a root with another number of children is
    // rebuilt.
    if (root && root->childCount() != ChildCount) {
        delete root;
        root = nullptr;
    }
    if (!root) {
        updateLayoutParameters();
        root = new QSGNode;
        auto* background = new QSGSimpleRectNode;
        auto* highlight = new QSGSimpleRectNode;
        auto* bars = new QSGGeometryNode;
        // The vertex count is fixed when the node is built, and drawGEQGainBars takes its loop
        // bound from this geometry.
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), m_vertexCount);
        // Every pair of vertices is a line of its own, so neighbouring bars are not joined.
        geometry->setDrawingMode(QSGGeometry::DrawLines);
        bars->setGeometry(geometry);
        bars->setMaterial(new QSGFlatColorMaterial);
        // With these flags, deleting the node also frees its geometry and material.
        bars->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
        root->appendChildNode(background);
        root->appendChildNode(highlight);
        root->appendChildNode(bars);
        root->markDirty(QSGNode::DirtyGeometry);
    }
    drawBackground(static_cast<QSGSimpleRectNode*>(root->childAtIndex(Background)));
    drawHighlight(static_cast<QSGSimpleRectNode*>(root->childAtIndex(Highlight)));
    drawGEQGainBars(static_cast<QSGGeometryNode*>(root->childAtIndex(Bars)));
    return root;
}

void GEQItem::drawBackground(QSGSimpleRectNode* node) const
{
    node->setRect(boundingRect());
    node->setColor(m_active ? m_activeColor : m_backgroundColor);
}

void GEQItem::drawHighlight(QSGSimpleRectNode* node) const
{
    // An inactive item hides the highlight by colour and keeps the node, because the root must
    // retain all its children.
    node->setColor(m_active ? m_highlightColor : QColor(Qt::transparent));
    if (m_highlightMinIndex < 0 || m_highlightMaxIndex >= m_vertexCount / 2)
        return;
    // The highlight reaches half a spacing beyond its outer bars. With spacing 10 and left margin
    // 10, bands 0 to 7 stand at 20 to 90 and the highlight runs from 15 to 95.
    const double left = (m_highlightMinIndex + 0.5) * m_bandSpacing + m_leftMargin;
    const double right = (m_highlightMaxIndex + 1.5) * m_bandSpacing + m_leftMargin;
    node->setRect(QRectF(QPointF(left, 0), QPointF(right, height() - m_highlightBottomMargin)));
}

void GEQItem::drawGEQGainBars(QSGGeometryNode* node) const
{
    const QColor colour = isEnabled() ? m_bandColor : m_disabledColor;
    static_cast<QSGFlatColorMaterial*>(node->material())->setColor(colour);
    QSGGeometry* geometry = node->geometry();
    geometry->setLineWidth(m_barWidth);

    const auto red = static_cast<uchar>(colour.red());
    const auto green = static_cast<uchar>(colour.green());
    const auto blue = static_cast<uchar>(colour.blue());
    const auto alpha = static_cast<uchar>(colour.alpha());
    // Rows grow downwards, so a positive offset lowers the 0 dB line.
    const double zeroLine = height() * 0.5 + m_verticalOffset;
    const double scale = m_gainScale;
    QSGGeometry::ColoredPoint2D* vertices = geometry->vertexDataAsColoredPoint2D();
    for (int band = 0; 2 * band + 1 < geometry->vertexCount(); ++band) {
        const float gain = m_bandModel->data(m_bandModel->index(band, 0), GraphicEqBandModel::GainRole).toFloat();
        const auto x = static_cast<float>((band + 1) * m_bandSpacing + m_leftMargin);
        double top = zeroLine;
        // A boost ends above the line and a cut below it: with the line at 60 and 4.75 pixels per
        // dB, +6 dB ends at 31.5.
        double bottom = zeroLine - gain * scale;
        // A bar near 0 dB would have almost no length. At 4.75 pixels per dB the tick runs from
        // about 0.7 above the line to 1.4 below.
        if (std::abs(gain) < kFlatGain) {
            top = zeroLine - 0.5 * kTickLength * scale;
            bottom = zeroLine + kTickLength * scale;
        }
        vertices[2 * band].set(x, static_cast<float>(top), red, green, blue, alpha);
        vertices[2 * band + 1].set(x, static_cast<float>(bottom), red, green, blue, alpha);
    }
    // The scene graph does not notice vertices written in place or a changed material colour, so
    // both must be marked.
    node->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
}

} // namespace UserInterface
