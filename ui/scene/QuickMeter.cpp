/*
 * Draws a meter from its model in two stages. Model and property changes ask for a frame, and
 * frameFor() turns value and peak into rounded rectangles; updatePaintNode() then copies those
 * into three scene graph nodes. The last drawn rectangles are kept, so a model change that would
 * look the same asks for no frame. Texture and size changes instead set a dirty flag, which makes
 * the next frame hand the texture to the gradient node again. Subclasses change the scale through
 * the virtual position, range and minimum methods.
 */
#include "ui/scene/QuickMeter.h"

#include "ui/scene/MeterRange.h"
#include "ui/scene/MeterTextureProvider.h"
#include "ui/scene/OptionalTextureNode.h"

#include <QQuickWindow>
#include <QSGSimpleRectNode>

#include <algorithm>
#include <cmath>

namespace UserInterface {

namespace {
constexpr qreal kInvertedRotation = 180.0;

// The values are child indexes, so they must match the order in which updatePaintNode() appends
// the nodes; the casts below do not check the type.
enum ChildNode
{
    Gradient,
    Mask,
    PeakMark
};

OptionalTextureNode* gradientOf(QSGNode* root)
{
    return static_cast<OptionalTextureNode*>(root->childAtIndex(Gradient));
}

QSGSimpleRectNode* rectOf(QSGNode* root, ChildNode child)
{
    return static_cast<QSGSimpleRectNode*>(root->childAtIndex(child));
}

// A node marked changed is repainted with all that lies below it: one that did not move is
// left alone.
void setRectIfChanged(QSGSimpleRectNode* node, const QRectF& rect)
{
    if (node->rect() != rect)
        node->setRect(rect);
}
} // namespace

QuickMeter::QuickMeter(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag Qt Quick never calls updatePaintNode().
    setFlag(ItemHasContents);

    MeterTextureProvider& provider = MeterTextureProvider::textureProvider();
    provider.createTextures();
    // The textures may already exist or arrive later; in the second case the signal fetches them,
    // and until then updatePaintNode() draws nothing.
    if (provider.texturesCreated())
        updateTexture();
    else
        connect(&provider, &MeterTextureProvider::texturesCreationReady, this,
                &QuickMeter::updateTexture);

    // Connecting to the virtual method runs a subclass's override. The multipliers stay 0 until
    // the first size change, and the override need not ask for a frame, as requestBackgroundUpdate
    // is connected to the same signals.
    connect(this, &QQuickItem::widthChanged, this, &QuickMeter::updateRange);
    connect(this, &QQuickItem::heightChanged, this, &QuickMeter::updateRange);
    connect(this, &QQuickItem::enabledChanged, this, &QuickMeter::updateTexture);
    connect(this, &QQuickItem::heightChanged, this, &QuickMeter::requestBackgroundUpdate);
    connect(this, &QQuickItem::widthChanged, this, &QuickMeter::requestBackgroundUpdate);
    // requestValueUpdate() ignores a hidden meter, so this update catches up with what the model
    // did meanwhile.
    connect(this, &QQuickItem::visibleChanged, this, &QQuickItem::update);
    connect(this, &QuickMeter::drawPeakChanged, this, &QuickMeter::requestValueUpdate);
    connect(this, &QuickMeter::drawValueChanged, this, &QuickMeter::requestValueUpdate);
}

IMeter* QuickMeter::model() const
{
    return m_model;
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

bool QuickMeter::drawValue() const
{
    return m_drawValue;
}

QuickMeter::MeterType QuickMeter::meterType() const
{
    return m_meterType;
}

bool QuickMeter::drawWhenNotEnabled() const
{
    return m_drawWhenNotEnabled;
}

void QuickMeter::setModel(IMeter* model)
{
    if (m_model == model)
        return;
    // Drops the connections from the old model, which would otherwise go on triggering this meter.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (m_model)
        connect(m_model, &IMeter::meterStateChanged, this, &QuickMeter::requestValueUpdate);
    emit modelChanged();
    requestValueUpdate();
}

void QuickMeter::setPeakSize(int size)
{
    if (m_peakSize == size)
        return;
    m_peakSize = size;
    // Kept as a fraction so that an odd mark is centred on its value: size 3 gives 1.5.
    m_halfPeakSize = size * 0.5;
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
    // The inverted orientations share the geometry of the normal ones and turn the whole item by
    // half a circle, so an inverted vertical meter fills from the top.
    const bool inverted = orientation == MeterOrientation::InvertedVertical
                          || orientation == MeterOrientation::InvertedHorizontal;
    setRotation(inverted ? kInvertedRotation : 0.0);
    emit orientationChanged();
    updateTexture();
}

void QuickMeter::setDrawPeak(bool drawPeak)
{
    if (m_drawPeak == drawPeak)
        return;
    m_drawPeak = drawPeak;
    emit drawPeakChanged();
}

void QuickMeter::setDrawValue(bool drawValue)
{
    if (m_drawValue == drawValue)
        return;
    m_drawValue = drawValue;
    emit drawValueChanged();
}

void QuickMeter::setMeterType(MeterType type)
{
    if (m_meterType == type)
        return;
    m_meterType = type;
    emit meterTypeChanged();
    updateTexture();
}

void QuickMeter::setDrawWhenNotEnabled(bool draw)
{
    if (m_drawWhenNotEnabled == draw)
        return;
    m_drawWhenNotEnabled = draw;
    emit drawWhenNotEnabledChanged();
}

float QuickMeter::meterRangeHeightMultiplier() const
{
    return m_meterRangeHeightMultiplier;
}

void QuickMeter::setMeterRangeHeightMultiplier(float multiplier)
{
    m_meterRangeHeightMultiplier = multiplier;
}

float QuickMeter::meterRangeWidthMultiplier() const
{
    return m_meterRangeWidthMultiplier;
}

void QuickMeter::setMeterRangeWidthMultiplier(float multiplier)
{
    m_meterRangeWidthMultiplier = multiplier;
}

float QuickMeter::xForMeterValue(float value) const
{
    // The lowest value gives 0, and a value a full range above it gives the item's width.
    return (value - MeterRange::MinValue) * m_meterRangeWidthMultiplier;
}

float QuickMeter::yForMeterValue(float value) const
{
    // Item coordinates grow downwards, so the lowest value gives y = height and the whole item is
    // masked.
    return float(height() - (value - MeterRange::MinValue) * m_meterRangeHeightMultiplier);
}

void QuickMeter::updateRange()
{
    fitMultipliers(MeterRange::Range);
    requestBackgroundUpdate();
}

int QuickMeter::minimumMeterValue() const
{
    return MeterRange::MinValue;
}

float QuickMeter::xBelowFullScale(float value) const
{
    // With 36 steps over a width of 72, value 237 is 18 steps below 255 and gives 36. Value 200
    // would give 110 and is limited to 72.
    const float x = (MeterRange::MaxValue - value) * m_meterRangeWidthMultiplier;
    return std::clamp(x, 0.0f, float(width()));
}

float QuickMeter::yBelowFullScale(float value) const
{
    // Value 255 gives y = height, so nothing is lit; lower values light the meter from the bottom
    // upwards until y reaches 0.
    const float y = float(height() - (MeterRange::MaxValue - value) * m_meterRangeHeightMultiplier);
    return std::clamp(y, 0.0f, float(height()));
}

void QuickMeter::fitMultipliers(float steps)
{
    m_meterRangeHeightMultiplier = float(height() / steps);
    m_meterRangeWidthMultiplier = float(width() / steps);
}

void QuickMeter::updateTexture()
{
    // The choice depends on orientation, type and enabled state, so a change of any of these must
    // come back through here.
    m_texture = MeterTextureProvider::textureProvider().texture(m_orientation, m_meterType, isEnabled());
    requestBackgroundUpdate();
}

void QuickMeter::requestBackgroundUpdate()
{
    m_backgroundDirty = true;
    update();
}

void QuickMeter::requestValueUpdate()
{
    if (!isVisible())
        return;
    // Most changes of a level move no edge by a whole pixel; a frame would draw the same.
    if (!m_model) {
        // Without a model, one more frame is needed to remove the old nodes. That frame clears
        // m_frameDrawn, and further requests end here.
        if (m_frameDrawn)
            update();
        return;
    }
    // The comparison works on rounded positions, so it needs the same frameFor() that painting
    // uses. If nothing was drawn last time, m_drawnFrame is out of date and the request goes
    // through.
    if (m_frameDrawn && frameFor(m_model->value(), m_model->peak()) == m_drawnFrame)
        return;
    update();
}

bool QuickMeter::isLying() const
{
    return m_orientation == MeterOrientation::Horizontal
           || m_orientation == MeterOrientation::InvertedHorizontal;
}

qreal QuickMeter::onDevicePixel(qreal position) const
{
    // Edges between device pixels would make the software renderer repaint, around every moving
    // edge, a one-pixel strip that it cannot merge with those of the meters beside it: a row of
    // meters at different levels then makes a changed region of a band for every pixel row,
    // which costs more than drawing the meters, and the strips left bits of old bars on screen.
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // At a ratio of 1.5, position 10.4 is 15.6 device pixels, rounds to 16 and returns as about
    // 10.67.
    return std::round(position * ratio) / ratio;
}

QuickMeter::Frame QuickMeter::frameFor(int value, int peak) const
{
    Frame frame;
    const qreal w = width();
    const qreal h = height();
    // The gradient is stretched over the whole item, so its high end lies at the meter's 0 dB
    // end, but only the lit part of it is drawn: the mask alone would leave the gradient
    // showing wherever a view keeps the default transparent background colour.
    frame.valueShown = isVisible() && m_drawValue && value >= minimumMeterValue()
                       && (isEnabled() || m_drawWhenNotEnabled);
    // With no value to show, the mask covers the whole item and the lit part stays empty.
    if (!frame.valueShown) {
        frame.masked = QRectF(0, 0, w, h);
    } else if (isLying()) {
        const qreal x = onDevicePixel(xForMeterValue(value));
        frame.masked = QRectF(x, 0, w - x, h);
        frame.lit = QRectF(0, 0, x, h);
    } else {
        // In a meter 100 high with y = 30, the mask covers 0 to 30 and the gradient shows from 30
        // to 100.
        const qreal y = onDevicePixel(yForMeterValue(value));
        frame.masked = QRectF(0, 0, w, y);
        frame.lit = QRectF(0, y, w, h - y);
    }

    // Unlike the value, a peak exactly at the minimum draws no mark, and a disabled meter shows
    // none even when drawWhenNotEnabled is set.
    frame.peakShown = m_drawPeak && isVisible() && peak > minimumMeterValue() && isEnabled();
    if (frame.peakShown) {
        // Only the leading edge is rounded, after half the size is taken off; the mark then
        // extends by the full peak size.
        if (isLying())
            frame.peakMark = QRectF(onDevicePixel(xForMeterValue(peak) - m_halfPeakSize), 0, m_peakSize, h);
        else
            frame.peakMark = QRectF(0, onDevicePixel(yForMeterValue(peak) - m_halfPeakSize), w, m_peakSize);
    }
    return frame;
}

QSGNode* QuickMeter::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QRectF bounds = boundingRect();
    // Nothing can be drawn without a model, a finished item, a real area and the textures.
    // Clearing m_frameDrawn keeps later requests from being compared with a frame that is gone.
    if (!m_model || !isComponentComplete() || bounds.width() <= 0 || bounds.height() <= 0
        || !MeterTextureProvider::textureProvider().texturesCreated()) {
        m_frameDrawn = false;
        delete oldNode;
        return nullptr;
    }

    const Frame frame = frameFor(m_model->value(), m_model->peak());
    // Stored for requestValueUpdate(), which measures the next change against it.
    m_drawnFrame = frame;
    m_frameDrawn = true;

    if (!oldNode) {
        // The children belong to the root by default, so deleting the root in the branch above
        // frees them all.
        auto* root = new QSGNode;
        auto* gradient = new OptionalTextureNode;
        gradient->setFiltering(QSGTexture::Linear);
        root->appendChildNode(gradient);
        root->appendChildNode(new QSGSimpleRectNode(QRectF(), m_backgroundColor));
        root->appendChildNode(new QSGSimpleRectNode(QRectF(), m_peakColor));
        // New nodes need the texture at once, whatever the dirty flag says.
        updateTextureNode(root);
        updateValueNode(root, frame);
        m_backgroundDirty = false;
        updatePeakNode(root, frame);
        return root;
    }

    if (m_backgroundDirty)
        updateTextureNode(oldNode);
    updateValueNode(oldNode, frame);
    m_backgroundDirty = false;
    updatePeakNode(oldNode, frame);
    return oldNode;
}

void QuickMeter::updateTextureNode(QSGNode* root) const
{
    OptionalTextureNode* gradient = gradientOf(root);
    if (!m_texture)
        qWarning("QuickMeter: Texture not ready");
    gradient->setOptionalTexture(m_texture);
    gradient->markDirty(QSGNode::DirtyMaterial);
}

void QuickMeter::updateValueNode(QSGNode* root, const Frame& frame)
{
    QSGSimpleRectNode* mask = rectOf(root, Mask);
    // Colours set after the nodes exist reach them on the next frame.
    mask->setColor(m_backgroundColor);
    setRectIfChanged(mask, frame.masked);
    gradientOf(root)->showPart(size(), frame.lit);
}

void QuickMeter::updatePeakNode(QSGNode* root, const Frame& frame)
{
    QSGSimpleRectNode* mark = rectOf(root, PeakMark);
    mark->setColor(m_peakColor);
    // A peak that is not shown has an empty rectangle, which hides the mark while the node stays
    // in place for the next frame.
    setRectIfChanged(mark, frame.peakMark);
}

} // namespace UserInterface
