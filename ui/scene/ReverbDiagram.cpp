/*
 * Works in two stages. layout() turns the times into pixel widths when a time, the size or the
 * visibility changes, and updatePaintNode() writes those widths into a scene graph tree that it
 * builds once and then reuses. Dragging runs the other way: mouseMoveEvent() changes the width and
 * derives the reverb time from it. While a drag is active, m_draggingActive keeps layout() from
 * overwriting the dragged width.
 */
#include "ui/scene/ReverbDiagram.h"

#include "common/ClampToRange.h"

#include <QMouseEvent>
#include <QSGGeometryNode>
#include <QSGSimpleRectNode>
#include <QSGVertexColorMaterial>

#include <algorithm>
#include <cmath>

namespace UserInterface {

namespace {
// The width after the pre-delay is cut into sections; two sections make one time
// division and the span of the early reflections.
constexpr double kSections = 17.0;
// A section stands for 4250 / 17 = 250 ms, so the division lines are 500 ms apart and the eighth
// marks 4000 ms, one section before the right edge.
constexpr int kTimeDivisions = 8;
constexpr int kDotsPerDivision = 19;
// Sets both the bar spacing and the size of the vertex buffer, two points per bar.
constexpr int kBarCount = 150;
// At this value or below the comb has no gaps; going up towards 0 adds gap positions.
constexpr double kMinEarlyReflections = -150.0;
// How close a bar must come to a gap position to become a gap.
constexpr double kGapTolerance = 3.0;
// The bars decay as steepValue^(kDecayExponent / (bar + 1)).
constexpr double kDecayExponent = 8.0;
// These two limits apply to the filled share of the width, and the steepness is 1 minus that
// share. They keep it off 0 and 1, where all bars would be full height or have no height.
constexpr double kMinSteep = 0.001;
constexpr double kMaxSteep = 0.999;
constexpr float kBarLineWidth = 2.0f;
const QColor kBackgroundColor(30, 30, 30);

// Child indexes in the root node. They have to match the order of the appendChildNode() calls in
// updatePaintNode(), which is also the stacking order: the bars are drawn last, over the blocks.
enum ChildNode
{
    Background,
    TimeSections,
    PreDelayBlock,
    ReverbTimeBlock,
    Bars
};

// With DrawLines each pair of points is a separate segment, so pointCount is twice the number of
// lines. The colour comes from the vertices.
QSGGeometryNode* makeLinesNode(int pointCount, float lineWidth)
{
    auto* node = new QSGGeometryNode;
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_ColoredPoint2D(), pointCount);
    geometry->setDrawingMode(QSGGeometry::DrawLines);
    geometry->setLineWidth(lineWidth);
    node->setGeometry(geometry);
    node->setMaterial(new QSGVertexColorMaterial);
    // Makes the node delete its geometry and material; without these flags they would leak.
    node->setFlags(QSGNode::OwnsGeometry | QSGNode::OwnsMaterial);
    return node;
}

// A block keeps its last rectangle and turns clear when it has nothing to show.
void updateBlock(QSGSimpleRectNode* block, const QRectF& rect, const QColor& color)
{
    if (rect.width() > 0 && rect.height() > 0) {
        block->setRect(rect);
        block->setColor(color);
    } else {
        block->setColor(Qt::transparent);
    }
}
} // namespace

ReverbDiagram::ReverbDiagram(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents);
    setAcceptedMouseButtons(Qt::LeftButton);
}

double ReverbDiagram::reverbTime() const
{
    return m_reverbTime;
}

double ReverbDiagram::preDelay() const
{
    return m_preDelay;
}

double ReverbDiagram::earlyReflections() const
{
    return m_earlyReflections;
}

double ReverbDiagram::wetDryMix() const
{
    return m_wetDryMix;
}

double ReverbDiagram::steepValue() const
{
    return m_steepValue;
}

double ReverbDiagram::minReverbTimeX() const
{
    return m_preDelayWidth;
}

double ReverbDiagram::reverbTimeX() const
{
    return std::max(m_reverbTimeWidth, m_preDelayWidth);
}

double ReverbDiagram::reverbTimeY() const
{
    return m_reverbTimeY;
}

QColor ReverbDiagram::reverbTimeColor() const
{
    return m_reverbTimeColor;
}

QColor ReverbDiagram::preDelayTimeColor() const
{
    return m_preDelayTimeColor;
}

QQuickItem* ReverbDiagram::handle() const
{
    return m_handle;
}

bool ReverbDiagram::draggingActive() const
{
    return m_draggingActive;
}

void ReverbDiagram::setReverbTime(double reverbTime)
{
    // Clamping before the comparison means that 5000 after 4250 is no change.
    reverbTime = Kestrune::Common::clampToRange(reverbTime, 0.0, MaxReverbTime);
    if (m_reverbTime == reverbTime)
        return;
    m_reverbTime = reverbTime;
    // While hidden the value is just stored; itemChange() runs layout() once the diagram is shown.
    if (!isVisible())
        return;
    emit reverbTimeChanged();
    layout();
    // Emitted after layout(), so that a reader of reverbTimeX gets the new width.
    emit reverbTimeXChanged();
    update();
}

void ReverbDiagram::setPreDelay(double preDelay)
{
    preDelay = Kestrune::Common::clampToRange(preDelay, 0.0, MaxPreDelay);
    if (m_preDelay == preDelay)
        return;
    m_preDelay = preDelay;
    if (!isVisible())
        return;
    emit preDelayChanged();
    layout();
    // Also has to follow layout(), which computes the pre-delay width that minReverbTimeX()
    // returns.
    emit minReverbTimeXChanged();
    update();
}

void ReverbDiagram::setEarlyReflections(double earlyReflections)
{
    if (m_earlyReflections == earlyReflections)
        return;
    m_earlyReflections = earlyReflections;
    if (!isVisible())
        return;
    layout();
    emit earlyReflectionsChanged();
    update();
}

void ReverbDiagram::setWetDryMix(double wetDryMix)
{
    if (m_wetDryMix == wetDryMix)
        return;
    m_wetDryMix = wetDryMix;
    if (!isVisible())
        return;
    emit wetDryMixChanged();
    update();
}

// The value holds until the next layout(), which derives the steepness from the block widths
// again. That is why this setter repaints without a layout.
void ReverbDiagram::setSteepValue(double steepValue)
{
    if (!(steepValue > 0.0 && steepValue < 1.0) || m_steepValue == steepValue)
        return;
    m_steepValue = steepValue;
    if (!isVisible())
        return;
    emit steepValueChanged();
    update();
}

void ReverbDiagram::setReverbTimeColor(const QColor& color)
{
    if (m_reverbTimeColor == color)
        return;
    m_reverbTimeColor = color;
    if (!isVisible())
        return;
    emit reverbTimeColorChanged();
    update();
}

void ReverbDiagram::setPreDelayTimeColor(const QColor& color)
{
    if (m_preDelayTimeColor == color)
        return;
    m_preDelayTimeColor = color;
    if (!isVisible())
        return;
    emit preDelayTimeColorChanged();
    update();
}

void ReverbDiagram::setHandle(QQuickItem* handle)
{
    if (m_handle == handle)
        return;
    m_handle = handle;
    // As a child item the handle is positioned in the diagram's own coordinates, which
    // placeHandle() relies on.
    if (m_handle)
        m_handle->setParentItem(this);
    emit handleChanged();
}

// Example: a new item 850 wide with no pre-delay and a reverb time of 2125 ms gets sections of 50,
// a bar spacing of about 5.67, a reverb-time block of 850 / 4250 * 2125 = 425 and a steepness of 1
// - 425 / 850 = 0.5.
void ReverbDiagram::layout()
{
    const double w = width();
    m_sectionWidth = (w - m_preDelayWidth) / kSections;
    m_preDelayWidth = 2.0 * (m_preDelay / MaxPreDelay) * m_sectionWidth;
    m_barSpacing = (w - m_preDelayWidth) / kBarCount;
    if (!m_draggingActive)
        m_reverbTimeWidth = m_reverbTime > 0.0 ? (w - m_preDelayWidth) / MaxReverbTime * m_reverbTime : 0.0;
    m_earlyReflectionsWidth = 2.0 * m_sectionWidth;
    // The longer the reverb, the slower the bars decay. An empty item counts as short.
    m_steepValue = 1.0
                   - Kestrune::Common::clampToRange((m_preDelayWidth + m_reverbTimeWidth) / w, kMinSteep,
                                                    kMaxSteep);
    placeHandle();
}

// Centres the handle on the end of the block: a handle 20 wide goes to x 415 when the block ends
// at 425.
void ReverbDiagram::placeHandle()
{
    if (m_handle)
        m_handle->setX(m_preDelayWidth + m_reverbTimeWidth - m_handle->width() / 2);
}

void ReverbDiagram::itemChange(ItemChange change, const ItemChangeData& value)
{
    if (change == ItemVisibleHasChanged && value.boolValue) {
        layout();
        update();
    }
    QQuickItem::itemChange(change, value);
}

void ReverbDiagram::geometryChanged(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChanged(newGeometry, oldGeometry);
    layout();
    // The handle's y depends on the heights alone, so it is set here and not in placeHandle().
    if (m_handle)
        m_handle->setY(height() / 2 - m_handle->height() / 2);
    update();
}

// The press moves nothing. It records the start for the relative steps in mouseMoveEvent(), so a
// drag can begin anywhere on the diagram.
void ReverbDiagram::mousePressEvent(QMouseEvent* event)
{
    m_lastMouseX = qRound(event->localPos().x());
    m_draggingActive = true;
    event->accept();
    emit draggingActiveChanged();
}

void ReverbDiagram::mouseMoveEvent(QMouseEvent* event)
{
    const int x = qRound(event->localPos().x());
    const int dx = x - m_lastMouseX;
    // Updated even when the step is refused below, so movement past a limit is dropped and turning
    // back takes effect at once.
    m_lastMouseX = x;
    const double candidate = m_reverbTimeWidth + dx;
    const int whole = static_cast<int>(candidate);
    if (whole >= 0 && whole + m_preDelayWidth <= width()) {
        // Keeps the unrounded width; the truncated one serves just for the limit check.
        m_reverbTimeWidth = candidate;
        // Inverts the formula in layout(): with 850 pixels and no pre-delay, dragging 425 on to
        // 442 gives 442 / 0.2 = 2210 ms.
        m_reverbTime = m_reverbTimeWidth / ((width() - m_preDelayWidth) / MaxReverbTime);
        emit reverbTimeChanged();
        placeHandle();
        update();
    }
    event->accept();
}

void ReverbDiagram::mouseReleaseEvent(QMouseEvent* event)
{
    m_draggingActive = false;
    event->accept();
    emit draggingActiveChanged();
}

QSGNode* ReverbDiagram::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (!isComponentComplete()) {
        // The old tree belongs to this method, so it has to be deleted before returning null.
        // Deleting the root takes its children with it.
        delete oldNode;
        return nullptr;
    }
    const QRectF bounds = boundingRect();
    QSGNode* root = oldNode;
    // Built once; later calls change rectangles and vertices in place. The point counts given here
    // have to match what updateTimeSections() and updateBars() write.
    if (!root) {
        root = new QSGNode;
        root->appendChildNode(new QSGSimpleRectNode(bounds, kBackgroundColor));
        root->appendChildNode(makeLinesNode(kTimeDivisions * kDotsPerDivision * 2, 1.0f));
        root->appendChildNode(new QSGSimpleRectNode);
        root->appendChildNode(new QSGSimpleRectNode);
        root->appendChildNode(makeLinesNode(kBarCount * 2, kBarLineWidth));
    }
    static_cast<QSGSimpleRectNode*>(root->childAtIndex(Background))->setRect(bounds);
    updateTimeSections(root->childAtIndex(TimeSections));
    const qreal h = height();
    updateBlock(static_cast<QSGSimpleRectNode*>(root->childAtIndex(PreDelayBlock)),
                QRectF(0, 0, m_preDelayWidth, h), m_preDelayTimeColor);
    updateBlock(static_cast<QSGSimpleRectNode*>(root->childAtIndex(ReverbTimeBlock)),
                QRectF(m_preDelayWidth, 0, m_reverbTimeWidth, h), m_reverbTimeColor);
    updateBars(root->childAtIndex(Bars));
    return root;
}

void ReverbDiagram::updateTimeSections(QSGNode* node) const
{
    auto* lines = static_cast<QSGGeometryNode*>(node);
    QSGGeometry::ColoredPoint2D* points = lines->geometry()->vertexDataAsColoredPoint2D();
    // A height of 200 gives a step of 10 and dots at 10, 20 and so on to 190, each a line one
    // pixel long. Below 19 pixels the step is 0 and the dots fall together at the top.
    const int step = static_cast<int>(height() / kDotsPerDivision);
    int index = 0;
    for (int k = 1; k <= kTimeDivisions; ++k) {
        const float x = float(m_preDelayWidth + 2.0 * m_sectionWidth * k);
        for (int j = 1; j <= kDotsPerDivision; ++j) {
            points[index++].set(x, float(j * step), 255, 255, 255, 255);
            points[index++].set(x, float(j * step + 1), 255, 255, 255, 255);
        }
    }
    // Tells the renderer that the vertices changed; writing to the buffer alone does not.
    lines->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);
}

void ReverbDiagram::updateBars(QSGNode* node)
{
    auto* lines = static_cast<QSGGeometryNode*>(node);
    QSGGeometry::ColoredPoint2D* points = lines->geometry()->vertexDataAsColoredPoint2D();
    const double h = height();
    const int bottom = static_cast<int>(h);
    // With no width there is no spacing and no room for gaps.
    const int n = m_barSpacing > 0.0 ? static_cast<int>(m_earlyReflectionsWidth / m_barSpacing) : 0;
    // Number of gap positions in the early-reflection span. With 17 bars there and a value of -75,
    // 17 * 0.5 = 8.5 rounds up to 9 and leaves 8; a value of 0 leaves all 17.
    const int m = n - static_cast<int>(std::ceil(n * m_earlyReflections / kMinEarlyReflections));
    // At the minimum value m is 0, and the lower limit of 1 prevents a division by zero.
    const double gapSpacing = m_earlyReflectionsWidth / std::max(m, 1);
    const bool gaps = m_earlyReflections > kMinEarlyReflections;
    int gap = 1;
    double reverbTimeY = m_reverbTimeY;

    for (int i = 0; i < kBarCount; ++i) {
        const double x = i * m_barSpacing + m_preDelayWidth;
        // With a steepness of 0.5 the first bar reaches 1 - 0.5^8, almost the full height, the
        // eighth exactly half and the last about 4 percent.
        const double top = bottom - (1.0 - std::pow(m_steepValue, kDecayExponent / (i + 1))) * h;
        uchar shade = 255;
        // gap is the number of the next gap position and moves on after a hit. With bars 5.67
        // apart and gaps every 12.5, the bars at 11.3, 22.7 and 39.7 become the first three gaps.
        if (gaps && x < m_preDelayWidth + m_earlyReflectionsWidth
            && std::abs(x - (gap * gapSpacing + m_preDelayWidth)) <= kGapTolerance) {
            // Zero in all four channels makes the bar invisible while its two vertices stay, so
            // the vertex count does not change.
            shade = 0;
            ++gap;
        }
        points[2 * i].set(float(x), float(bottom), shade, shade, shade, shade);
        points[2 * i + 1].set(float(x), float(top), shade, shade, shade, shade);
        if (x - m_reverbTimeWidth <= 1.0)
            reverbTimeY = top;
    }
    lines->markDirty(QSGNode::DirtyGeometry | QSGNode::DirtyMaterial);

    // This runs on each repaint, so the signal is limited to real changes.
    if (reverbTimeY != m_reverbTimeY) {
        m_reverbTimeY = reverbTimeY;
        emit reverbTimeYChanged();
    }
}

} // namespace UserInterface
