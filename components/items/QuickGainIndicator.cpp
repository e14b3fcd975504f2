#include "components/items/QuickGainIndicator.h"

#include <QSGNode>

namespace Quorvel {

namespace {
constexpr double kInitialValue = -90.0;
const QColor kInitialColor(0, 0, 0);
const QColor kInitialIndicatorColor(255, 255, 255);
const QColor kInitialGapColor(40, 40, 40);
} // namespace

QuickGainIndicator::QuickGainIndicator(QQuickItem* parent)
    : QQuickItem(parent)
{
    m_drawing.value = kInitialValue;
    m_drawing.color = kInitialColor;
    m_drawing.indicatorColor = kInitialIndicatorColor;
    m_drawing.gapColor = kInitialGapColor;
    updateZeroDbPosition();
    connect(this, &QQuickItem::widthChanged, this, &QuickGainIndicator::updateZeroDbPosition);
    setFlag(ItemHasContents);
}

double QuickGainIndicator::value() const
{
    return m_drawing.value;
}

QColor QuickGainIndicator::color() const
{
    return m_drawing.color;
}

QColor QuickGainIndicator::indicatorColor() const
{
    return m_drawing.indicatorColor;
}

QColor QuickGainIndicator::gapColor() const
{
    return m_drawing.gapColor;
}

int QuickGainIndicator::responseCurveType() const
{
    return m_drawing.responseCurveType;
}

double QuickGainIndicator::zeroDbPosition() const
{
    return m_drawing.zeroDbPosition;
}

void QuickGainIndicator::setValue(double value)
{
    if (m_drawing.value == value)
        return;
    m_drawing.value = value;
    emit valueChanged();
    update();
}

void QuickGainIndicator::setColor(const QColor& color)
{
    if (m_drawing.color == color)
        return;
    m_drawing.color = color;
    emit colorChanged();
    update();
}

void QuickGainIndicator::setIndicatorColor(const QColor& color)
{
    if (m_drawing.indicatorColor == color)
        return;
    m_drawing.indicatorColor = color;
    emit indicatorColorChanged();
    update();
}

void QuickGainIndicator::setGapColor(const QColor& color)
{
    if (m_drawing.gapColor == color)
        return;
    m_drawing.gapColor = color;
    emit gapColorChanged();
    update();
}

void QuickGainIndicator::setResponseCurveType(int type)
{
    if (m_drawing.responseCurveType == type)
        return;
    m_drawing.responseCurveType = type;
    // The 0 dB mark belongs to the law, so it moves with it at once.
    updateZeroDbPosition();
    emit responseCurveTypeChanged();
    update();
}

void QuickGainIndicator::updateZeroDbPosition()
{
    m_drawing.updateZeroDbPosition(width());
}

QSGNode* QuickGainIndicator::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    if (!isComponentComplete()) {
        delete oldNode;
        return nullptr;
    }
    return m_drawing.paint(oldNode, size());
}

} // namespace Quorvel
