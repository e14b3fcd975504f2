#include "ui/scene/QuickMeter.h"

#include "ui/scene/MeterRange.h"
#include "ui/scene/MeterTextureProvider.h"
#include "ui/scene/OptionalTextureNode.h"

#include <QSGSimpleRectNode>

#include <algorithm>

namespace UserInterface {

namespace {
constexpr qreal kInvertedRotation = 180.0;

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
} // namespace

QuickMeter::QuickMeter(QQuickItem* parent)
    : QQuickItem(parent)
{
    setFlag(ItemHasContents);

    MeterTextureProvider& provider = MeterTextureProvider::textureProvider();
    provider.createTextures();
    if (provider.texturesCreated())
        updateTexture();
    else
        connect(&provider, &MeterTextureProvider::texturesCreationReady, this,
                &QuickMeter::updateTexture);

    connect(this, &QQuickItem::widthChanged, this, &QuickMeter::updateRange);
    connect(this, &QQuickItem::heightChanged, this, &QuickMeter::updateRange);
    connect(this, &QQuickItem::enabledChanged, this, &QuickMeter::updateTexture);
    connect(this, &QQuickItem::heightChanged, this, &QuickMeter::requestBackgroundUpdate);
    connect(this, &QQuickItem::widthChanged, this, &QuickMeter::requestBackgroundUpdate);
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
    return (value - MeterRange::MinValue) * m_meterRangeWidthMultiplier;
}

float QuickMeter::yForMeterValue(float value) const
{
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
    const float x = (MeterRange::MaxValue - value) * m_meterRangeWidthMultiplier;
    return std::clamp(x, 0.0f, float(width()));
}

float QuickMeter::yBelowFullScale(float value) const
{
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
    if (m_valueDrawn || m_peakDrawn) {
        update();
        return;
    }
    if (!m_model)
        return;
    const int minimum = minimumMeterValue();
    if (m_model->value() >= minimum || m_model->peak() >= minimum)
        update();
}

bool QuickMeter::isLying() const
{
    return m_orientation == MeterOrientation::Horizontal
           || m_orientation == MeterOrientation::InvertedHorizontal;
}

QSGNode* QuickMeter::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    const QRectF bounds = boundingRect();
    if (!m_model || !isComponentComplete() || bounds.width() <= 0 || bounds.height() <= 0
        || !MeterTextureProvider::textureProvider().texturesCreated()) {
        delete oldNode;
        return nullptr;
    }

    const int value = m_model->value();
    const int peak = m_model->peak();

    if (!oldNode) {
        auto* root = new QSGNode;
        auto* gradient = new OptionalTextureNode;
        gradient->setFiltering(QSGTexture::Linear);
        root->appendChildNode(gradient);
        root->appendChildNode(new QSGSimpleRectNode(QRectF(), m_backgroundColor));
        root->appendChildNode(new QSGSimpleRectNode(QRectF(), m_peakColor));
        updateTextureNode(root);
        updateValueNode(root, value);
        m_backgroundDirty = false;
        updatePeakNode(root, peak);
        return root;
    }

    if (m_backgroundDirty)
        updateTextureNode(oldNode);
    updateValueNode(oldNode, value);
    m_backgroundDirty = false;
    updatePeakNode(oldNode, peak);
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

void QuickMeter::updateValueNode(QSGNode* root, int value)
{
    QSGSimpleRectNode* mask = rectOf(root, Mask);
    // Colours set after the nodes exist reach them on the next frame.
    mask->setColor(m_backgroundColor);
    const qreal w = width();
    const qreal h = height();
    const bool shown = isVisible() && m_drawValue && value >= minimumMeterValue()
                       && (isEnabled() || m_drawWhenNotEnabled);
    // The gradient is stretched over the whole item, so its high end lies at the meter's 0 dB
    // end, but only the lit part of it is drawn: the mask alone would leave the gradient
    // showing wherever a view keeps the default transparent background colour.
    QRectF lit;
    if (!shown) {
        mask->setRect(0, 0, w, h);
        m_valueDrawn = false;
    } else if (isLying()) {
        const qreal x = xForMeterValue(value);
        mask->setRect(x, 0, w - x, h);
        lit = QRectF(0, 0, x, h);
        m_valueDrawn = true;
    } else {
        const qreal y = yForMeterValue(value);
        mask->setRect(0, 0, w, y);
        lit = QRectF(0, y, w, h - y);
        m_valueDrawn = true;
    }
    gradientOf(root)->showPart(QSizeF(w, h), lit);
}

void QuickMeter::updatePeakNode(QSGNode* root, int peak)
{
    QSGSimpleRectNode* mark = rectOf(root, PeakMark);
    mark->setColor(m_peakColor);
    const bool shown = m_drawPeak && isVisible() && peak > minimumMeterValue() && isEnabled();
    if (!shown) {
        mark->setRect(0, 0, 0, 0);
        m_peakDrawn = false;
        return;
    }
    if (isLying())
        mark->setRect(xForMeterValue(peak) - m_halfPeakSize, 0, m_peakSize, height());
    else
        mark->setRect(0, yForMeterValue(peak) - m_halfPeakSize, width(), m_peakSize);
    m_peakDrawn = true;
}

} // namespace UserInterface
