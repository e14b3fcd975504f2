/*
 * Draws a level meter in the Qt Quick scene graph and keeps the frames it asks for few.
 * Properties, size and texture are stored on the GUI thread, and updatePaintNode later turns them
 * into node positions. The textures come from a provider shared by the process, and nothing is
 * drawn until it has made them. A new value only moves rectangles, while a new size, style,
 * orientation or enabled state also marks the background dirty, which makes the next frame hand
 * the texture over again. Each frame records whether it drew a bar and a peak, and later value
 * changes use this to decide whether to repaint.
 */
#include "components/items/QuickMeter.h"

#include "components/items/MeterTextureProvider.h"
#include "ui/scene/OptionalTextureNode.h"

#include <QSGSimpleRectNode>

namespace Quorvel {

namespace {
// Half a turn about the item's centre swaps the ends of the bar, so inverted meters need no
// drawing code of their own.
constexpr qreal kInvertedRotation = 180.0;

// The values are child indices under the root node, so their order must match the order in which
// updatePaintNode appends the children.
enum ChildNode
{
    TextureNode,
    BarMask,
    PeakMark
};

// The cast holds for BarMask and PeakMark only; the child at TextureNode is of another type.
QSGSimpleRectNode* rectAt(QSGNode* root, ChildNode child)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(child));
}
} // namespace

QuickMeter::QuickMeter(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick does not call updatePaintNode for the item.
    setFlag(ItemHasContents);

    MeterTextureProvider* provider = MeterTextureProvider::textureProvider();
    // The textures may exist after this call or have to wait for a running scene graph. In the
    // second case the provider's signal makes the meter fetch its texture later.
    provider->createTextures();
    if (provider->texturesCreated())
        updateTexture();
    else
        connect(provider, &MeterTextureProvider::texturesCreationReady, this, &QuickMeter::updateTexture);

    // Through lambdas, so that a derived meter's own range applies.
    connect(this, &QQuickItem::widthChanged, this, [this] { updateRange(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { updateRange(); });
    connect(this, &QQuickItem::widthChanged, this, &QuickMeter::requestBackgroundUpdate);
    connect(this, &QQuickItem::heightChanged, this, &QuickMeter::requestBackgroundUpdate);
    connect(this, &QQuickItem::enabledChanged, this, &QuickMeter::updateTexture);
    connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::update);
    connect(this, &QuickMeter::valueChanged, this, &QuickMeter::requestValueUpdate);
    connect(this, &QuickMeter::peakChanged, this, &QuickMeter::requestValueUpdate);
}

int QuickMeter::value() const
{
    return m_value;
}

int QuickMeter::peak() const
{
    return m_peak;
}

int QuickMeter::minValue() const
{
    return m_minValue;
}

int QuickMeter::maxValue() const
{
    return m_maxValue;
}

int QuickMeter::peakSize() const
{
    return m_peakSize;
}

QColor QuickMeter::backgroundColor() const
{
    return m_backgroundColor;
}

QColor QuickMeter::peakColor() const
{
    return m_peakColor;
}

MeterOrientation::Orientation QuickMeter::orientation() const
{
    return m_orientation;
}

bool QuickMeter::drawPeak() const
{
    return m_drawPeak;
}

bool QuickMeter::drawWhenNotEnabled() const
{
    return m_drawWhenNotEnabled;
}

MeterStyle::Style QuickMeter::meterStyle() const
{
    return m_meterStyle;
}

float QuickMeter::heightMultiplier() const
{
    return m_heightMultiplier;
}

float QuickMeter::widthMultiplier() const
{
    return m_widthMultiplier;
}

void QuickMeter::setValue(int value)
{
    if (m_value == value)
        return;
    m_value = value;
    if (repaintNeeded())
        update();
    emit valueChanged();
}

void QuickMeter::setPeak(int peak)
{
    if (m_peak == peak)
        return;
    m_peak = peak;
    if (repaintNeeded())
        update();
    emit peakChanged();
}

void QuickMeter::setMinValue(int value)
{
    if (m_minValue == value)
        return;
    m_minValue = value;
    emit minValueChanged();
    if (repaintNeeded())
        update();
}

void QuickMeter::setMaxValue(int value)
{
    if (m_maxValue == value)
        return;
    m_maxValue = value;
    emit maxValueChanged();
    // A meter whose scale hangs from its maximum refits to it; the base range stays.
    updateRange();
    if (repaintNeeded())
        update();
}

void QuickMeter::setPeakSize(int size)
{
    if (m_peakSize == size)
        return;
    m_peakSize = size;
    // Dividing by 2.0 keeps the half pixel: a size of 3 gives 1.5, which centres the mark on the
    // peak's position.
    m_halfPeakSize = size / 2.0;
    emit peakSizeChanged();
}

void QuickMeter::setBackgroundColor(const QColor& color)
{
    if (m_backgroundColor == color)
        return;
    m_backgroundColor = color;
    m_backgroundDirty = true;
    update();
    emit backgroundColorChanged();
}

void QuickMeter::setPeakColor(const QColor& color)
{
    if (m_peakColor == color)
        return;
    m_peakColor = color;
    emit peakColorChanged();
}

void QuickMeter::setOrientation(MeterOrientation::Orientation orientation)
{
    if (m_orientation == orientation)
        return;
    m_orientation = orientation;
    const bool inverted = orientation == MeterOrientation::InvertedVertical
                          || orientation == MeterOrientation::InvertedHorizontal;
    // A meter turned back to upright or lying stands straight again.
    setRotation(inverted ? kInvertedRotation : 0.0);
    emit orientationChanged();
    updateTexture();
}

void QuickMeter::setDrawPeak(bool draw)
{
    if (m_drawPeak == draw)
        return;
    m_drawPeak = draw;
    emit drawPeakChanged();
}

void QuickMeter::setDrawWhenNotEnabled(bool draw)
{
    if (m_drawWhenNotEnabled == draw)
        return;
    m_drawWhenNotEnabled = draw;
    emit drawWhenNotEnabledChanged();
}

void QuickMeter::setMeterStyle(MeterStyle::Style style)
{
    if (m_meterStyle == style)
        return;
    m_meterStyle = style;
    emit meterStyleChanged();
    updateTexture();
}

// At a width of 240 a step is 2 pixels, so 195 over a minimum of 135 gives 120. The result is not
// limited to the item.
float QuickMeter::xForMeterValue(float value) const
{
    return (value - m_minValue) * m_widthMultiplier;
}

// Item coordinates grow downwards, so the level is taken off the height: at a height of 240, value
// 180 over a minimum of 135 gives 240 - 45 * 2 = 150.
float QuickMeter::yForMeterValue(float value) const
{
    return float(height() - (value - m_minValue) * m_heightMultiplier);
}

// The span is the fixed rangeSteps, not the distance between the limits; the default limits, 135
// and 255, are exactly 120 apart.
void QuickMeter::updateRange()
{
    m_heightMultiplier = float(height() / rangeSteps);
    m_widthMultiplier = float(width() / rangeSteps);
    requestBackgroundUpdate();
}

int QuickMeter::minimumMeterValue() const
{
    return m_minValue;
}

// Only the pointer changes here. The dirty flag carries it to the node in the next frame, because
// scene graph nodes belong to the render thread.
void QuickMeter::updateTexture()
{
    m_texture = MeterTextureProvider::textureProvider()->texture(m_orientation, m_meterStyle, isEnabled());
    requestBackgroundUpdate();
}

void QuickMeter::requestBackgroundUpdate()
{
    m_backgroundDirty = true;
    update();
}

void QuickMeter::requestValueUpdate()
{
    if (repaintNeeded())
        update();
}

// The drawn flags cover the frame that has to clear something. With a minimum of 135 and no peak,
// a fall from 200 to 100 still repaints because m_barDrawn is set; that frame resets it, and a
// further fall to 90 asks for nothing.
bool QuickMeter::repaintNeeded() const
{
    // Changes made while hidden are not lost, as visibleChanged asks for a frame when the meter
    // comes back.
    if (!isVisible())
        return false;
    return m_barDrawn || m_peakDrawn || m_value > m_minValue || m_peak > m_minValue;
}

bool QuickMeter::isLying() const
{
    return m_orientation == MeterOrientation::Horizontal
           || m_orientation == MeterOrientation::InvertedHorizontal;
}

// Runs on the render thread while the GUI thread is blocked, which is why it can read the
// properties and write the drawn flags without a lock.
QSGNode* QuickMeter::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (!isComponentComplete() || width() <= 0 || height() <= 0
        || !MeterTextureProvider::textureProvider()->texturesCreated()) {
        // The old node is this method's to free once it returns null. Deleting the root takes its
        // children with it, and a null pointer does no harm.
        delete oldNode;
        return nullptr;
    }

    QSGNode* root = oldNode;
    if (!root) {
        root = new QSGNode;
        auto* texture = new UserInterface::OptionalTextureNode;
        texture->setFiltering(QSGTexture::Linear);
        root->appendChildNode(texture);
        // The colours are those of the moment the nodes are made.
        root->appendChildNode(new QSGSimpleRectNode(QRectF(), m_backgroundColor));
        root->appendChildNode(new QSGSimpleRectNode(QRectF(), m_peakColor));
        root->markDirty(QSGNode::DirtyGeometry);
        // A new texture node has no texture yet, so the flag is forced even if an earlier frame
        // had cleared it.
        m_backgroundDirty = true;
    }
    if (m_backgroundDirty) {
        m_backgroundDirty = false;
        updateTextureNode(root);
    }
    // Both run on every frame, since value, size, visibility and enabled state can change without
    // the background being dirty.
    updateBarMask(root);
    updatePeakMark(root);
    return root;
}

void QuickMeter::updateTextureNode(QSGNode* root)
{
    auto* node = static_cast<UserInterface::OptionalTextureNode*>(root->childAtIndex(TextureNode));
    // A null texture is reported and still handed on. The caller has already cleared the dirty
    // flag, so the warning comes once per background update, not once per frame.
    if (!m_texture)
        qWarning("QuickMeter: Texture not ready");
    node->setOptionalTexture(m_texture);
    node->markDirty(QSGNode::DirtyMaterial);
}

void QuickMeter::updateBarMask(QSGNode* root)
{
    QSGSimpleRectNode* mask = rectAt(root, BarMask);
    const qreal w = width();
    const qreal h = height();
    // A value equal to the minimum counts as shown; in the base meter it gives a bar of no length.
    const bool shown = isVisible() && minimumMeterValue() <= m_value && (isEnabled() || m_drawWhenNotEnabled);
    // The texture spans the whole item but only its lit part is drawn, so a transparent
    // background colour still shows nothing above the level.
    QRectF lit;
    if (!shown) {
        // With no bar the mask covers the whole item and the lit part stays empty.
        mask->setRect(0, 0, w, h);
        m_barDrawn = false;
    } else if (isLying()) {
        // Mask and lit part meet at x: with a width of 240 and x at 120, the left half is lit and
        // the right half masked.
        const qreal x = xForMeterValue(m_value);
        mask->setRect(x, 0, w - x, h);
        lit = QRectF(0, 0, x, h);
        m_barDrawn = true;
    } else {
        const qreal y = yForMeterValue(m_value);
        mask->setRect(0, 0, w, y);
        lit = QRectF(0, y, w, h - y);
        m_barDrawn = true;
    }
    static_cast<UserInterface::OptionalTextureNode*>(root->childAtIndex(TextureNode))->showPart(QSizeF(w, h), lit);
}

void QuickMeter::updatePeakMark(QSGNode* root)
{
    QSGSimpleRectNode* mark = rectAt(root, PeakMark);
    // The peak has to lie above the minimum, so one resting on it leaves no mark.
    const bool shown = m_drawPeak && isVisible() && m_minValue < m_peak && isEnabled();
    if (!shown) {
        // The node is emptied and not removed, which keeps the child indices valid.
        mark->setRect(QRectF());
        m_peakDrawn = false;
        return;
    }
    if (isLying())
        mark->setRect(xForMeterValue(m_peak) - m_halfPeakSize, 0, m_peakSize, height());
    else
        mark->setRect(0, yForMeterValue(m_peak) - m_halfPeakSize, width(), m_peakSize);
    m_peakDrawn = true;
}

} // namespace Quorvel
